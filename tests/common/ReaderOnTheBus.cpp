#include "ReaderOnTheBus.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QTest>

#include <memory>

namespace {

const QString kEvents = QStringLiteral("org.a11y.atspi.Event.Object");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");

// A reader speaks up for what comes into view only when it is a notice: an
// alert (a message box, a balloon), at-spi's role 2.
constexpr uint kAlertRole = 2;

// What a reader says of a notice: its name, and its description when that
// adds words (a reader says nothing twice).
QString wordsOf(const QString& name, const QString& description)
{
    if (description.isEmpty() || description == name)
        return name;
    return name.isEmpty() ? description : name + u' ' + description;
}

} // namespace

ReaderOnTheBus::ReaderOnTheBus() : bus_(QStringLiteral("none")) { }

ReaderOnTheBus::~ReaderOnTheBus()
{
    if (bus_.isConnected())
        QDBusConnection::disconnectFromBus(bus_.name());
}

QString ReaderOnTheBus::listen()
{
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 20000))
        return QStringLiteral("the program tells no reader anything: the case runs only on the accessibility bus");
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected())
        return QStringLiteral("no session bus: the case runs only on the accessibility bus");
    const QDBusMessage asked = session.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
        QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    if (asked.type() != QDBusMessage::ReplyMessage || asked.arguments().isEmpty())
        return QStringLiteral("the accessibility bus has no address: ") + asked.errorMessage();
    bus_ = QDBusConnection::connectToBus(asked.arguments().front().toString(), QStringLiteral("reader-on-the-bus"));
    if (!bus_.isConnected())
        return QStringLiteral("cannot reach the accessibility bus: ") + bus_.lastError().message();
    const auto heard = [this](const QString& interface, const QString& signal) {
        return bus_.connect(QString(), QString(), interface, signal, this, SLOT(hear(QDBusMessage)));
    };
    if (!heard(kEvents, QStringLiteral("StateChanged")) || !heard(kEvents, QStringLiteral("PropertyChange")))
        return QStringLiteral("cannot listen to the events: ") + bus_.lastError().message();
    // A program sends the events some reader asked the registry for, and no others.
    const QDBusMessage registered = bus_.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"),
        QStringLiteral("/org/a11y/atspi/registry"), QStringLiteral("org.a11y.atspi.Registry"),
        QStringLiteral("RegisterEvent"))
        << QStringLiteral("object:"));
    if (registered.type() != QDBusMessage::ReplyMessage)
        return QStringLiteral("the registry took no listener: ") + registered.errorMessage();
    // The program learns of the listener when it next reads its events: until
    // it sends one, the reader would hear nothing.
    if (!heardBack())
        return QStringLiteral("the program never told the reader anything");
    said_.clear();
    return QString();
}

// A change of the application's name, harmless, sent until it comes back
// over the bus: what the program sent before it has come too, since the bus
// keeps the order of what one sender sends one receiver.
bool ReaderOnTheBus::heardBack()
{
    const int before = echoes_;
    return QTest::qWaitFor(
        [&] {
            QAccessibleEvent changed(qApp, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&changed);
            return echoes_ > before;
        },
        10000);
}

void ReaderOnTheBus::hear(const QDBusMessage& event)
{
    const QList<QVariant> arguments = event.arguments();
    if (arguments.size() < 2)
        return;
    const QString kind = arguments[0].toString();
    if (event.member() == u"PropertyChange") {
        if (kind == u"accessible-name" && event.path() == kRoot)
            ++echoes_;
        return;
    }
    if (arguments[1].toInt() != 1)
        return;
    if (kind == u"showing" || kind == u"focused")
        sayOnceRead(event.service(), event.path(), kind);
}

// Asks the program over the bus for the object's role, name and
// description, as a reader does, and says what it makes of them.
void ReaderOnTheBus::sayOnceRead(const QString& sender, const QString& path, const QString& kind)
{
    const auto ask = [&](const QString& interface, const QString& method, const QVariantList& arguments) {
        QDBusMessage question = QDBusMessage::createMethodCall(sender, path, interface, method);
        question.setArguments(arguments);
        return bus_.asyncCall(question);
    };
    const auto property = [&](const char* name) {
        return ask(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
            {kAccessible, QString::fromLatin1(name)});
    };
    struct Answers {
        QDBusPendingReply<uint> role;
        QDBusPendingReply<QDBusVariant> name;
        QDBusPendingReply<QDBusVariant> description;
        int left = 3;
    };
    auto answers = std::make_shared<Answers>(Answers {ask(kAccessible, QStringLiteral("GetRole"), {}),
        property("Name"), property("Description")});
    asked_ += 3;
    for (const QDBusPendingCall& call : {QDBusPendingCall(answers->role), QDBusPendingCall(answers->name),
             QDBusPendingCall(answers->description)}) {
        auto* watcher = new QDBusPendingCallWatcher(call, this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, answers, kind](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            --asked_;
            if (--answers->left > 0)
                return;
            const QString name = answers->name.value().variant().toString();
            if (kind == u"focused")
                said_ << QStringLiteral("focus: ") + name;
            else if (answers->role.value() == kAlertRole)
                said_ << QStringLiteral("notice: ") + wordsOf(name, answers->description.value().variant().toString());
        });
    }
}

bool ReaderOnTheBus::waitToSay(const QString& line, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return said_.contains(line); }, timeoutMs);
}

bool ReaderOnTheBus::catchUp()
{
    return heardBack() && QTest::qWaitFor([this] { return asked_ == 0; }, 10000);
}
