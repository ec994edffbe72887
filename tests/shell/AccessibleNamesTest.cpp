// Every window of the program, opened in English and in Hebrew: a button that
// shows no words (a picture, a colour, "...") carries a name that a screen
// reader can say; every input a reader reaches is named by its own label, in
// the window's language, by no group's title and by no name another input of
// the window bears.
#include "AppFixture.h"
#include "EveryWindow.h"
#include "Journey.h"

#include "bookkeeping/CBookKeepingDlg.h"
#include "bookkeeping/ReceiptWindows.h"
#include "receipts/CBkReceiptsDlg.h"
#include "ui/CDoubleListBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSet>

#include <algorithm>

namespace {

class AccessibleNamesTest : public WindowTest { };

// Words a screen reader can say: a letter or a digit somewhere.
bool saysSomething(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

bool saysInHebrew(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Hebrew; });
}

// The buttons without words and without a name among those the window shows.
QStringList namelessButtons(const QWidget& window, bool hebrew)
{
    // A Hebrew window's names are read in Hebrew, not in the form's English.
    const auto named = [hebrew](const QString& name) { return saysSomething(name) && (!hebrew || saysInHebrew(name)); };
    QStringList nameless;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // Parts Qt builds inside its own controls (a tab bar's arrows, a
        // spin box's steps) are named by Qt's accessibility, not here; the
        // program's own controls (its number boxes' arrows) are checked.
        const QWidget* holder = button->parentWidget();
        const bool insideQt = holder && QByteArray(holder->metaObject()->className()).startsWith('Q');
        const bool ours = !button->objectName().isEmpty() || button->property("ctrlId").isValid() || !insideQt;
        const QString heard
            = QAccessible::queryAccessibleInterface(const_cast<QAbstractButton*>(button))->text(QAccessible::Name);
        if (!ours || !button->isVisibleTo(&window) || saysSomething(button->text()) || named(heard))
            continue;
        nameless << QStringLiteral("%1 %2 in %3 (id %4, text \"%5\", name \"%6\")")
                        .arg(QString::fromLatin1(button->metaObject()->className()), button->objectName(),
                            QString::fromLatin1(holder ? holder->metaObject()->className() : ""),
                            button->property("ctrlId").toString(), button->text(), heard);
    }
    return nameless;
}

bool isInput(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
        return true;
    default:
        return false;
    }
}

// A name as it is compared: without the mnemonic, the colon and the spaces
// around it.
QString heardAs(QString name)
{
    name.remove(u'&');
    name = name.trimmed();
    while (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed().toCaseFolded();
}

QString describe(const QAccessibleInterface& input)
{
    const QObject* object = input.object();
    return QStringLiteral("%1 %2 (id %3) \"%4\"")
        .arg(QString::fromLatin1(object ? object->metaObject()->className() : "?"),
            object ? object->objectName() : QString(), object ? object->property("ctrlId").toString() : QString(),
            input.text(QAccessible::Name));
}

// The inputs a reader reaches from an interface: those in sight, without the
// parts inside an input (a combo box's list, a spin box's edit).
void collectInputs(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& inputs)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child || child->state().invisible)
            continue;
        if (isInput(child->role()))
            inputs.push_back(child);
        else
            collectInputs(child, inputs);
    }
}

// The titles of the group boxes around an input that hold other fields too:
// a group's title names none of them (that of a group holding one field alone,
// beside its buttons, is that field's label).
QStringList sharedGroupTitles(const QObject* object, const std::vector<QAccessibleInterface*>& inputs)
{
    QStringList titles;
    for (const QObject* p = object ? object->parent() : nullptr; p; p = p->parent()) {
        auto* group = qobject_cast<const QGroupBox*>(p);
        if (!group || group->title().trimmed().isEmpty())
            continue;
        const auto inGroup = std::count_if(inputs.begin(), inputs.end(), [group](QAccessibleInterface* input) {
            const QAccessible::Role role = input->role();
            const bool captioned = role == QAccessible::PushButton || role == QAccessible::CheckBox
                || role == QAccessible::RadioButton;
            return !captioned && input->object() && group->isAncestorOf(qobject_cast<QWidget*>(input->object()));
        });
        if (inGroup > 1)
            titles << heardAs(group->title());
    }
    return titles;
}

// How many items a list shows, as the widget holds them.
int itemsShown(const QObject* list)
{
    if (auto* painted = qobject_cast<const CDoubleListBox*>(list))
        return painted->itemCount();
    if (auto* view = qobject_cast<const QAbstractItemView*>(list))
        return view->model() ? view->model()->rowCount(view->rootIndex()) : 0;
    return 0;
}

// Whether a reader can walk the items of a list, one by one.
bool itemsHeard(QAccessibleInterface& list)
{
    for (int i = 0; i < list.childCount(); ++i) {
        QAccessibleInterface* item = list.child(i);
        const QAccessible::Role role = item ? item->role() : QAccessible::NoRole;
        if (role == QAccessible::ListItem || role == QAccessible::Row || role == QAccessible::Cell
            || role == QAccessible::TreeItem)
            return true;
    }
    return false;
}

// What is wrong with the names a reader hears of a window's inputs.
QStringList misnamedInputs(QWidget& window, const WindowInLanguage& param)
{
    std::vector<QAccessibleInterface*> inputs;
    collectInputs(QAccessible::queryAccessibleInterface(&window), inputs);
    QStringList faults;
    QMap<QString, QString> firstWithName;
    for (QAccessibleInterface* input : inputs) {
        const QString name = input->text(QAccessible::Name);
        // A reader says the kind of the control beside its name.
        const QString heard = QString::number(int(input->role())) + u' ' + heardAs(name);
        if (!saysSomething(name))
            faults << QStringLiteral("no name: ") + describe(*input);
        else if (param.hebrew && !saysInHebrew(name))
            faults << QStringLiteral("not in Hebrew: ") + describe(*input);
        else if (sharedGroupTitles(input->object(), inputs).contains(heardAs(name)))
            faults << QStringLiteral("named after its group: ") + describe(*input);
        else if (firstWithName.contains(heard))
            faults << QStringLiteral("same name as %1: %2").arg(firstWithName.value(heard), describe(*input));
        else
            firstWithName.insert(heard, describe(*input));
        if (itemsShown(input->object()) > 0 && !itemsHeard(*input))
            faults << QStringLiteral("items not heard: ") + describe(*input);
    }
    return faults;
}

bool isList(QAccessible::Role role)
{
    return role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree;
}

// The words a window shows that may head a list: its labels, its groups'
// titles, its own title and those of its pages in sight (a tab's caption), as
// names are compared.
QSet<QString> headingsShown(QWidget& window)
{
    QSet<QString> shown {heardAs(window.windowTitle())};
    for (const Dialog* page : window.findChildren<Dialog*>())
        if (page->isVisibleTo(&window) && !page->isWindow())
            shown << heardAs(page->windowTitle());
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisibleTo(&window))
            shown << heardAs(label->text());
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        if (group->isVisibleTo(&window))
            shown << heardAs(group->title());
    return shown;
}

// A list was heard by no name even beside its label: each is now named by a
// heading the window shows (its label, its group's title, the window's title),
// else by the name given to it; one among namesakes after what tells it apart.
TEST_P(AccessibleNamesTest, EveryListIsHeardByAHeadingTheWindowShows)
{
    std::vector<QAccessibleInterface*> inputs;
    collectInputs(QAccessible::queryAccessibleInterface(window.get()), inputs);
    const QSet<QString> shown = headingsShown(*window);
    for (QAccessibleInterface* input : inputs) {
        const auto* list = qobject_cast<const QWidget*>(input->object());
        if (!isList(input->role()) || !list)
            continue;
        const QString heard = heardAs(input->text(QAccessible::Name));
        const QString own = heard.section(QStringLiteral(": "), -1);
        const bool given = !list->accessibleName().isEmpty() && heard == heardAs(list->accessibleName());
        EXPECT_TRUE(shown.contains(own) || given) << describe(*input).toStdString();
    }
}

// The text of an editable combo box was heard by no name: as a reader
// reaches it, among the combo box's parts, it is heard as the combo box.
TEST_P(AccessibleNamesTest, TheTextOfAnEditableComboBoxIsHeardAsTheComboBox)
{
    for (QComboBox* combo : window->findChildren<QComboBox*>()) {
        if (!combo->isEditable() || !combo->isVisibleTo(window.get()))
            continue;
        QAccessibleInterface* whole = QAccessible::queryAccessibleInterface(combo);
        ASSERT_NE(whole, nullptr);
        QAccessibleInterface* text = nullptr;
        for (int i = 0; i < whole->childCount(); ++i)
            if (QAccessibleInterface* part = whole->child(i); part && part->object() == combo->lineEdit())
                text = part;
        ASSERT_NE(text, nullptr) << describe(*whole).toStdString();
        EXPECT_TRUE(saysSomething(whole->text(QAccessible::Name))) << describe(*whole).toStdString();
        EXPECT_EQ(text->text(QAccessible::Name), whole->text(QAccessible::Name));
    }
}

TEST_P(AccessibleNamesTest, EveryButtonWithoutWordsHasAName)
{
    const QStringList nameless = namelessButtons(*window, GetParam().hebrew);
    EXPECT_TRUE(nameless.isEmpty()) << nameless.join(QLatin1Char('\n')).toStdString();
}

// The bookkeeping window shows one tab at a time: each tab's buttons, shown,
// the receipts tab as the program installs it at start-up.
class BookkeepingTabNames : public WindowTest {
protected:
    void SetUp() override
    {
        InstallReceiptsPane();
        WindowTest::SetUp();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        MakeReceiptsPane = nullptr;
        PrintReceiptThroughPane = nullptr;
    }
};

TEST_P(BookkeepingTabNames, EveryTabNamesItsButtonsWithoutWords)
{
    auto* bookkeeping = dynamic_cast<CBookKeepingDlg*>(window.get());
    ASSERT_NE(bookkeeping, nullptr);
    for (int tab = 0; tab < BkPaneCount; ++tab) {
        bookkeeping->OnTabChanged(tab);
        QCoreApplication::processEvents();
        const QStringList nameless = namelessButtons(*window, GetParam().hebrew);
        EXPECT_TRUE(nameless.isEmpty()) << "tab " << tab << ":\n" << nameless.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_P(BookkeepingTabNames, EveryTabNamesItsInputs)
{
    auto* bookkeeping = dynamic_cast<CBookKeepingDlg*>(window.get());
    ASSERT_NE(bookkeeping, nullptr);
    for (int tab = 0; tab < BkPaneCount; ++tab) {
        bookkeeping->OnTabChanged(tab);
        QCoreApplication::processEvents();
        const QStringList misnamed = misnamedInputs(*window, GetParam());
        EXPECT_TRUE(misnamed.isEmpty()) << "tab " << tab << ":\n" << misnamed.join(QLatin1Char('\n')).toStdString();
    }
}

std::vector<WindowInLanguage> bookkeepingInBothLanguages()
{
    std::vector<WindowInLanguage> cases = EveryWindowInBothLanguages();
    std::erase_if(cases, [](const WindowInLanguage& c) { return QByteArray(c.window->name) != "Bookkeeping"; });
    return cases;
}

TEST_P(AccessibleNamesTest, EveryInputIsNamedByItsOwnLabelAndNoOtherInputSharesIt)
{
    const QStringList faults = misnamedInputs(*window, GetParam());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// A list of a window opened from the main window, and the heading it is heard by:
// the label or group the window shows, or the window's own title (none named).
struct ListHeading {
    int button;
    const char* list;
    const char* heading;
};

class ListNamesJourney : public JourneyTest { };

QString headingText(const Dialog& window, const char* heading)
{
    if (!*heading)
        return window.windowTitle();
    const QObject* shown = window.findChild<QObject*>(QString::fromLatin1(heading));
    if (auto* label = qobject_cast<const QLabel*>(shown))
        return label->text();
    if (auto* group = qobject_cast<const QGroupBox*>(shown))
        return group->title();
    return QString();
}

TEST_P(ListNamesJourney, AReaderHearsEachListByTheHeadingTheWindowShows)
{
    const ListHeading lists[] = {
        {CVelmo2Dlg::MembersIndex, "queueList", "queueLabel"},
        {CVelmo2Dlg::MembersIndex, "grid", ""},
        {CVelmo2Dlg::Members, "queueList", "queuesGroup"},
        {CVelmo2Dlg::ManageQueues, "kindList", "kindLabel"},
        {CVelmo2Dlg::ManageQueues, "grid", ""},
        {CVelmo2Dlg::QueueAliot, "grid", ""},
        {CVelmo2Dlg::MemberPreferences, "grid", ""},
        {CVelmo2Dlg::BankAccounts, "accountList", ""},
    };
    QAccessible::setActive(true); // as when a reader is attached
    for (const ListHeading& expected : lists) {
        SCOPED_TRACE(expected.list);
        openThrough(*main, expected.button, [&](Dialog& window) {
            SCOPED_TRACE(window.windowTitle().toStdString());
            auto* list = window.findChild<QWidget*>(QString::fromLatin1(expected.list));
            ASSERT_NE(list, nullptr);
            const QString heading = headingText(window, expected.heading);
            ASSERT_TRUE(saysSomething(heading));
            const QString heard = QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name);
            EXPECT_EQ(heardAs(heard), heardAs(heading)) << heard.toStdString();
            if (GetParam().hebrew)
                EXPECT_TRUE(saysInHebrew(heard)) << heard.toStdString();
        });
    }
    QAccessible::setActive(false);
}

// Every control Tab stops at is heard by a name: a holder that only scrolls
// others takes no stop of its own.
TEST_P(AccessibleNamesTest, EveryTabStopHasAName)
{
    QStringList nameless;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisibleTo(window.get()))
            continue;
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(widget);
        if (heard && saysSomething(heard->text(QAccessible::Name)))
            continue;
        nameless << QStringLiteral("%1 %2 in %3")
                        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
                            QString::fromLatin1(
                                widget->parentWidget() ? widget->parentWidget()->metaObject()->className() : ""));
    }
    EXPECT_TRUE(nameless.isEmpty()) << nameless.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Journeys, ListNamesJourney,
    testing::Values(JourneyGround {false, false}, JourneyGround {true, false}), JourneyName);

INSTANTIATE_TEST_SUITE_P(
    EveryWindow, AccessibleNamesTest, testing::ValuesIn(EveryWindowInBothLanguages()), WindowTestName);

INSTANTIATE_TEST_SUITE_P(
    Bookkeeping, BookkeepingTabNames, testing::ValuesIn(bookkeepingInBothLanguages()), WindowTestName);

} // namespace
