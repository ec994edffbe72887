// A copy of the office's file taken up from the database page of the
// settings is read whole before the program writes its own identity into
// it: meanwhile a small window over the settings says the file is being
// checked, whole and uncut on a laptop's screen, in English and in Hebrew.
#include "ClippedText.h"
#include "Journey.h"
#include "ScopedSeam.h"

#include "app/DataFileIdentity.h"
#include "app/EveryPageCheckShown.h"
#include "core/DirectionalIsolate.h"
#include "ui/ChooseFileToOpen.h"

#include <QCursor>
#include <QLabel>

namespace {

// The wait window as it came up over the window the user works in.
class WaitWindowSeen : public QObject {
public:
    WaitWindowSeen() { qApp->installEventFilter(this); }
    ~WaitWindowSeen() override { qApp->removeEventFilter(this); }
    int shown = 0;
    QString words;
    QStringList clipped;
    bool waitCursor = false;
    bool overTheSettings = false;
    bool rightToLeft = false;
    std::function<void(QWidget&)> look;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType()
            || watched->objectName() != QLatin1String(EveryPageCheckWindowName))
            return false;
        auto* window = static_cast<QWidget*>(watched);
        ++shown;
        // Looked at once it is placed, while the check goes on.
        QMetaObject::invokeMethod(
            window, [this, window] { lookAt(*window); }, Qt::QueuedConnection);
        return false;
    }

private:
    void lookAt(QWidget& window)
    {
        if (auto* label = window.findChild<QLabel*>())
            words = label->text();
        clipped = FindClippedText(&window);
        const QCursor* cursor = QGuiApplication::overrideCursor();
        waitCursor = cursor && cursor->shape() == Qt::WaitCursor;
        overTheSettings = window.parentWidget() && window.parentWidget()->inherits("CSettingsMainDlg");
        rightToLeft = window.layoutDirection() == Qt::RightToLeft;
        if (look)
            look(window);
    }
};

class FileCheckWaitJourney : public JourneyTest { };

TEST_P(FileCheckWaitJourney, ACopyTakenUpFromTheSettingsIsCheckedUnderAWindowThatSaysSo)
{
    app->SaveSettings(); // the office's file keeps the language of the run, and so will its copy
    const QString office = app->currentDatabasePath();
    const QString identity = DataFileIdentityOf(office);
    ASSERT_FALSE(identity.isEmpty());
    QDir().mkpath(data.file("laptop"));
    const QString copy = data.file("laptop/Velmora2.dat");
    ASSERT_TRUE(QFile::copy(office, copy));

    WaitWindowSeen seen;
    seen.look = [](QWidget& window) { expectWhole(window, "the wait window"); };
    const testsupport::ScopedSeam chosen(ChooseFileToOpenAnswer, std::function<QString()>([&] { return copy; }));
    openThrough(*main, CVelmo2Dlg::Settings, [&](Dialog& window) {
        auto* settingsWindow = qobject_cast<CSettingsMainDlg*>(&window);
        ASSERT_NE(settingsWindow, nullptr);
        settingsWindow->databasePage()->pressButton(CSettingsPageDb::OpenExternal);
    });

    EXPECT_EQ(seen.shown, 1);
    EXPECT_EQ(
        seen.words, Translate("Global", "DB_CHECKING_FILE").arg(IsolateLeftToRight(QDir::toNativeSeparators(copy))));
    EXPECT_EQ(seen.clipped.join(" / ").toStdString(), "");
    EXPECT_TRUE(seen.waitCursor);
    EXPECT_TRUE(seen.overTheSettings);
    EXPECT_EQ(seen.rightToLeft, GetParam().hebrew);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the wait cursor outlived the check";
    EXPECT_EQ(QDir::cleanPath(app->currentDatabasePath()), QDir::cleanPath(copy));
    const DataFileIdentityLine line = DataFileIdentityLineOf(copy);
    EXPECT_NE(line.identity, identity) << "the copy holds an identity of its own";
    EXPECT_EQ(line.former, QStringList({identity}));
    EXPECT_EQ(DataFileIdentityOf(office), identity);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, FileCheckWaitJourney,
    testing::Values(JourneyGround {false, false}, JourneyGround {true, false}), JourneyName);

} // namespace
