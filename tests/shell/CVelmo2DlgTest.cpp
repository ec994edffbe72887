/*
 * Exercises the main window: password prompts and idle lock, exit confirmation, start-up notices,
 * automatic backup and the buttons that open other windows. Modal boxes are answered either by
 * answers queued with Dialog::answerNextModal, where a pending count of zero proves the boxes came
 * up, or by typeAtEachPrompt, which types into each prompt and returns what it showed. Timer ticks
 * are mostly made by calling OnTimer directly, so a minute of idling takes no time, while the
 * backup and the page check need the event loop and are waited for. Settings and answers that
 * steer start-up must be in place before open(), because Create() already acts on them.
 */
#include "AppFixture.h"
#include "ClippedText.h"
#include "DamagedDataFile.h"
#include "TypeAtEachPrompt.h"

#include "app/ProductTitle.h"
#include "settings/Velmo2Settings.h"
#include "platform/widgets/CBalloonHelp.h"
#include "platform/widgets/CButtonST.h"
#include "shell/CAboutDlg.h"
#include "shell/CSettingsMainDlg.h"
#include "shell/CSettingsPageReports.h"
#include "shell/CVelmo2Dlg.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QTest>

namespace {

// The main window with its timer handler in reach of the tests.
class TestMainWindow : public CVelmo2Dlg {
public:
    using CVelmo2Dlg::OnTimer;
};

class CVelmo2DlgTest : public AppFixture {
protected:
    // The app is told of the window before Create(), which may already ask for the password. The
    // caller owns the window; the app is handed only a raw pointer, so the result must be kept for
    // as long as the test uses it.
    std::unique_ptr<TestMainWindow> open()
    {
        auto window = std::make_unique<TestMainWindow>();
        app->setMainWindow(window.get());
        window->Create();
        return window;
    }
};

TEST_F(CVelmo2DlgTest, IdleLockAsksAfterTimeoutPlusOneSeconds)
{
    app->settings.SetIdlePassword("Secret");
    app->settings.IdleTimeOut = 60;
    Dialog::answerNextModal(IDOK, "secret"); // wrong case: told, and asked again
    Dialog::answerNextModal(IDOK, "Secret");
    auto window = open();
    // Both answers were used inside Create(): the first prompt refused "secret", the second took
    // "Secret". The last text shown is therefore the wrong-password one, not the opening question.
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Security", "PASSWORD_WRONG"));
    EXPECT_FALSE(window->isEnded());
    EXPECT_FALSE(window->firstPrompt());
    EXPECT_EQ(window->idleCounter(), 0);
    EXPECT_TRUE(window->isTimerRunning(CVelmo2Dlg::IdleTimer));

    // With a limit of 60, ticks 1 to 60 only raise the counter. The next one finds the limit
    // passed, asks, and puts the counter back to 0.
    for (int tick = 1; tick <= 60; ++tick) {
        window->OnTimer(CVelmo2Dlg::IdleTimer);
        EXPECT_EQ(window->idleCounter(), tick);
    }
    Dialog::answerNextModal(IDOK, "Secret");
    window->OnTimer(CVelmo2Dlg::IdleTimer); // the 61st second asks
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Security", "ASK_PASSWORD_IDLE"));
    EXPECT_EQ(window->idleCounter(), 0);

    // At the lock as at the start, and for an empty answer as well.
    Dialog::answerNextModal(IDOK, "");
    Dialog::answerNextModal(IDOK, "Secret");
    // Setting the counter by hand saves sixty ticks; the single tick that follows acts as the
    // 61st.
    window->idleCounter() = 60;
    window->OnTimer(CVelmo2Dlg::IdleTimer);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Security", "PASSWORD_WRONG"));
    EXPECT_FALSE(window->isEnded());

    // Input resets the count.
    window->idleCounter() = 2;
    QTest::mouseMove(window.get(), QPoint(10, 10));
    QTest::keyClick(window.get(), Qt::Key_Shift);
    // The counter started at 2, so a 0 here can only come from the mouse or key input.
    EXPECT_EQ(window->idleCounter(), 0);
}

// In Hebrew as the office uses it, at the start and at the lock: the box
// says the password was wrong and its field is empty for the next try.
TEST_F(CVelmo2DlgTest, AWrongPasswordIsToldOnScreenWithAnEmptyField)
{
    useHebrew();
    app->settings.SetIdlePassword("Secret");
    app->settings.IdleTimeOut = 60;
    const auto security = [](const char* key) { return Translate("Security", key); };
    std::unique_ptr<TestMainWindow> window;
    // The window is opened inside the callback because Create() doesn't return until the prompts
    // are answered. Each entry pairs a prompt's text with what its field held when it appeared, so
    // the empty second string proves that "xyz" was not left there.
    QList<ShownPrompt> shown = typeAtEachPrompt({"xyz", "Secret"}, [&] { window = open(); });
    EXPECT_EQ(shown,
        (QList<ShownPrompt> {{security("ASK_PASSWORD_FIRST"), ""}, {security("PASSWORD_WRONG"), ""}}));
    // The comparisons above use Translate() on both sides and would agree in any language. This
    // literal pins down that the Hebrew text is really loaded.
    EXPECT_EQ(security("PASSWORD_WRONG"), u"הסיסמה שהוקלדה שגויה. נא להקליד את הסיסמה שוב:");
    ASSERT_FALSE(window->isEnded());

    window->idleCounter() = 60;
    // A beginning of the password and an empty answer are both refused, so three answers make
    // three prompts: the lock question, then the wrong-password text twice.
    shown = typeAtEachPrompt({"Secre", "", "Secret"}, [&] { window->OnTimer(CVelmo2Dlg::IdleTimer); });
    EXPECT_EQ(shown,
        (QList<ShownPrompt> {{security("ASK_PASSWORD_IDLE"), ""}, {security("PASSWORD_WRONG"), ""},
            {security("PASSWORD_WRONG"), ""}}));
    EXPECT_FALSE(window->isEnded());
    EXPECT_EQ(window->idleCounter(), 0);
}

// A session that started without a password and set one: its first lock is
// a lock, not a start.
TEST_F(CVelmo2DlgTest, TheFirstLockAfterAPasswordIsSetSaysTheProgramWasLocked)
{
    app->settings.IdleTimeOut = 60;
    auto window = open();
    // Set only after open(), so no prompt came at the start and the lock below is the first prompt
    // of the session. It must still use the idle text rather than the start-up one.
    app->settings.SetIdlePassword("Secret");
    window->idleCounter() = 60;
    const QList<ShownPrompt> shown
        = typeAtEachPrompt({"Secret"}, [&] { window->OnTimer(CVelmo2Dlg::IdleTimer); });
    EXPECT_EQ(shown, (QList<ShownPrompt> {{Translate("Security", "ASK_PASSWORD_IDLE"), ""}}));
    EXPECT_FALSE(window->isEnded());
}

// Older files hold idle times of a few seconds; they lock after a minute.
TEST_F(CVelmo2DlgTest, AStoredIdleTimeUnderAMinuteLocksAfterAMinute)
{
    app->settings.SetIdlePassword("Secret");
    app->settings.IdleTimeOut = 5;
    Dialog::answerNextModal(IDOK, "Secret");
    auto window = open();
    ASSERT_EQ(Dialog::pendingPreAnswers(), 0);
    // If the stored 5 were taken as the limit, this tick would lock. Instead the counter only
    // moves on to 6, and the prompt comes on the tick after 60.
    window->idleCounter() = 5;
    QList<ShownPrompt> shown = typeAtEachPrompt({}, [&] { window->OnTimer(CVelmo2Dlg::IdleTimer); });
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(window->idleCounter(), 6);
    window->idleCounter() = 60;
    shown = typeAtEachPrompt({"Secret"}, [&] { window->OnTimer(CVelmo2Dlg::IdleTimer); });
    EXPECT_EQ(shown.size(), 1);
    EXPECT_FALSE(window->isEnded());
}

TEST_F(CVelmo2DlgTest, CancelledPasswordEndsTheWindow)
{
    app->settings.SetIdlePassword("Secret");
    Dialog::answerNextModal(IDCANCEL);
    auto window = open();
    // The cancel is taken inside Create(), so open() returns a window that has already ended but
    // still exists to be asked for its result.
    EXPECT_TRUE(window->isEnded());
    EXPECT_EQ(window->endResult(), IDCANCEL);
}

// The lock comes while the bookkeeping window is open from the main window:
// both are covered while the password is asked; Cancel ends them both, and a
// right password uncovers them.
TEST_F(CVelmo2DlgTest, TheIdleLockCoversEveryWindowAndCancelEndsThemAll)
{
    app->settings.SetIdlePassword("Secret");
    app->settings.IdleTimeOut = 60;
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "password given");
        Dialog::answerNextModal(IDOK, "Secret");
        auto window = open();
        QStringList covered;
        bool uncoveredAfter = false;
        // The two nested timers follow the nested modal loops. The press of BookKeeping below
        // blocks in that window's loop, which runs this callback; OnTimer then blocks in the
        // password prompt, whose loop runs the inner callback. Each must therefore be queued
        // before the call that blocks.
        QTimer::singleShot(0, [&] {
            // Inside the bookkeeping window's own modal loop, a second later.
            QWidget* books = QApplication::activeModalWidget();
            QTimer::singleShot(0, [&, books] {
                for (QWidget* shown : {static_cast<QWidget*>(window.get()), books}) {
                    const auto* curtain = shown->findChild<QWidget*>("lockCurtain", Qt::FindDirectChildrenOnly);
                    // A curtain counts only when it is a direct child, visible and as large as its
                    // window. A window that is partly covered is left out of the list and fails
                    // the comparison below.
                    if (curtain && curtain->isVisible() && curtain->geometry() == shown->rect())
                        covered << shown->metaObject()->className();
                }
                auto* prompt = qobject_cast<Dialog*>(QApplication::activeModalWidget());
                ASSERT_NE(prompt, nullptr);
                if (!cancel)
                    prompt->SetDlgItemText(4001, "Secret");
                // Ends the prompt, which lets the blocked OnTimer call return in the outer
                // callback.
                prompt->pressButton(cancel ? IDCANCEL : IDOK);
            });
            window->idleCounter() = 60;
            window->OnTimer(CVelmo2Dlg::IdleTimer);
            // Checked after the lock is over in both rounds: the curtains must be gone from the
            // windows whether they go on or have ended.
            uncoveredAfter = !books->findChild<QWidget*>("lockCurtain") && !window->findChild<QWidget*>("lockCurtain");
            // After a right password the bookkeeping window stays open, so the test closes it to
            // let the button press return. After Cancel the lock has ended it already.
            if (!cancel)
                qobject_cast<Dialog*>(books)->EndDialog(IDCANCEL);
        });
        window->pressButton(CVelmo2Dlg::BookKeeping); // returns once the bookkeeping window has ended
        // TestMainWindow has no Q_OBJECT of its own, so its meta object gives the base class name.
        // The order is that of the loop in the callback, main window first.
        EXPECT_EQ(covered, (QStringList {"CVelmo2Dlg", "CBookKeepingDlg"}));
        EXPECT_TRUE(uncoveredAfter);
        EXPECT_EQ(window->isEnded(), cancel);
    }
}

TEST_F(CVelmo2DlgTest, NoPasswordNoPromptButTheCounterWraps)
{
    app->settings.IdleTimeOut = 60;
    Dialog::answerNextModal(IDCANCEL); // would end the window if a prompt came
    auto window = open();
    EXPECT_EQ(Dialog::pendingPreAnswers(), 1);
    // Sixty ticks bring the counter to 60 and the 61st wraps it to 0, as at a lock but without a
    // prompt. The queued cancel stays unused, which the count of 1 confirms.
    for (int tick = 0; tick < 61; ++tick)
        window->OnTimer(CVelmo2Dlg::IdleTimer);
    EXPECT_EQ(window->idleCounter(), 0);
    EXPECT_FALSE(window->isEnded());
    EXPECT_EQ(Dialog::pendingPreAnswers(), 1);
    // The unused cancel must not be left to answer some later box.
    Dialog::clearPreAnswers();

    // A limit of 0 turns the idle lock off: the timer is not started and the counter rests at -1
    // instead of 0.
    app->settings.IdleTimeOut = 0;
    auto quiet = open();
    EXPECT_FALSE(quiet->isTimerRunning(CVelmo2Dlg::IdleTimer));
    EXPECT_EQ(quiet->idleCounter(), -1);
}

TEST_F(CVelmo2DlgTest, ExitNeedsTwoPressesWithinFiveSeconds)
{
    auto window = open();
    window->pressButton(CVelmo2Dlg::Exit);
    EXPECT_FALSE(window->isEnded());
    EXPECT_TRUE(window->exitArmed());
    EXPECT_TRUE(window->isTimerRunning(CVelmo2Dlg::ExitTimer));
    ASSERT_NE(window->balloon(), nullptr);

    window->OnTimer(CVelmo2Dlg::ExitTimer); // five seconds later
    EXPECT_FALSE(window->exitArmed());
    EXPECT_FALSE(window->isTimerRunning(CVelmo2Dlg::ExitTimer));
    // The timer has disarmed the exit, so this press counts as a first one and arms it again. Only
    // the next press, with no timer tick between, ends the window.
    window->pressButton(CVelmo2Dlg::Exit);
    EXPECT_FALSE(window->isEnded()) << "a late press only asks again";

    window->pressButton(CVelmo2Dlg::Exit);
    EXPECT_TRUE(window->isEnded());
    EXPECT_EQ(window->endResult(), IDOK);
}

TEST_F(CVelmo2DlgTest, ClosedBalloonDisarmsTheExit)
{
    auto window = open();
    window->pressButton(CVelmo2Dlg::Exit);
    ASSERT_TRUE(window->exitArmed());
    // closeBalloon is called by its name, so renaming it or making it no longer invokable breaks
    // this test at run time, not when compiling.
    QMetaObject::invokeMethod(window->balloon(), "closeBalloon");
    // Delivers what is waiting in the event queue before the check, so the disarming may come at
    // once or through a posted event.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->exitArmed());
}

TEST_F(CVelmo2DlgTest, EnterAndEscapeDoNotClose)
{
    auto window = open();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_FALSE(window->isEnded());
    window->close(); // the close box does
    EXPECT_TRUE(window->isEnded());
    // The close box ends the window with IDCANCEL, while the Exit button pressed twice gives IDOK.
    EXPECT_EQ(window->endResult(), IDCANCEL);
}

TEST_F(CVelmo2DlgTest, WelcomeBoxOnceWhenSwitchedOn)
{
    // Written before open(), because the window decides while it is created whether to start the
    // welcome timer.
    Profile::WriteProfileInt("ShowWelcome", 1);
    auto window = open();
    ASSERT_TRUE(window->isTimerRunning(CVelmo2Dlg::WelcomeTimer));
    Dialog::answerNextModal(IDOK);
    window->OnTimer(CVelmo2Dlg::WelcomeTimer);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "the about box was shown";
    EXPECT_FALSE(window->isTimerRunning(CVelmo2Dlg::WelcomeTimer));
    EXPECT_EQ(app->helpTopic, "Main.htm");
    window.reset();
    // The switch is still on here; what holds the timer back is the app's welcomeShown flag, which
    // outlives the window.
    EXPECT_FALSE(open()->isTimerRunning(CVelmo2Dlg::WelcomeTimer))
        << "another language opens the main window anew in the same run";

    // With the flag cleared, only the switch set to 0 can keep the timer from starting, so this
    // tests the switch by itself.
    app->welcomeShown = false; // the next run
    Profile::WriteProfileInt("ShowWelcome", 0);
    EXPECT_FALSE(open()->isTimerRunning(CVelmo2Dlg::WelcomeTimer));
}

// The notice of a damaged page comes while the main window is up: the
// welcome box waits for the page check, never opens over the notice, and is
// not shown at all over a damaged file. A new office has no backup yet, and
// the notice says what to do then.
TEST_F(CVelmo2DlgTest, TheDamageNoticeComesFirstAndTheWelcomeNeverCoversIt)
{
    const struct {
        const char* what;
        bool damaged;
    } cases[] = {{"a damaged file", true}, {"a sound file", false}}; // the sound one's backup comes after
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app->databasePathOverride = data.file(QStringLiteral("office%1.dat").arg(++n));
        // The first open makes the new file, so that receipts can be added and, in the first case,
        // the page damaged before it is opened again.
        delete app->OpenDatabase();
        testsupport::AddReceipts(app->databasePathOverride);
        if (c.damaged)
            testsupport::DamageRowsPageOf(app->databasePathOverride, "receipts");
        delete app->OpenDatabase(); // the next start, on a file with data
        QStringList notices;
        bool welcomeOverNotice = false;
        // Waits inside the message box, so a welcome box that wanted to open over the notice has
        // time to do so. It would use up the one queued answer, and a pending count of 0 here
        // gives that away. The function holds references to this round's locals and must be
        // replaced before they go out of scope.
        CVelmo2App::ShowMessageBox = [&](QWidget*, const QString& text, int) {
            notices << text;
            // The welcome box, had it opened now, would have taken the answer.
            QTest::qWait(400);
            welcomeOverNotice = Dialog::pendingPreAnswers() == 0;
            return IDOK;
        };
        Profile::WriteProfileInt("ShowWelcome", 1);
        app->welcomeShown = false;
        // The damaged case leaves its answer unused, so the count is cleared before one is queued
        // again; otherwise the sound case would start with two.
        Dialog::clearPreAnswers();
        Dialog::answerNextModal(IDOK); // for the welcome box
        auto window = open();
        // The page check goes on after open() has returned. The further wait below gives the
        // welcome box time to open once the check is over, or to show that it stays away.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !app->pagesBeingChecked(); }, 30000));
        QTest::qWait(400);
        EXPECT_FALSE(welcomeOverNotice);
        EXPECT_EQ(notices,
            c.damaged ? QStringList({testsupport::NamingTheFile(
                Translate("Global", "DB_PAGES_DAMAGED_NO_BACKUP"), app->databasePathOverride)})
                      : QStringList());
        // Damaged: the welcome box never came, so its answer is still waiting. Sound: it came
        // after the check and took it.
        EXPECT_EQ(Dialog::pendingPreAnswers(), c.damaged ? 1 : 0) << "the welcome box once the file is known sound";
        EXPECT_FALSE(window->isTimerRunning(CVelmo2Dlg::WelcomeTimer));
        CVelmo2App::ShowMessageBox = [](QWidget*, const QString&, int) { return 1; };
        app->setMainWindow(nullptr); // the pass ends with its window
    }
}

TEST_F(CVelmo2DlgTest, TitleShowsTheDatabaseGivenOnTheCommandLine)
{
    auto window = open();
    window->UpdateTitle("/data/other.dat");
    EXPECT_EQ(window->windowTitle(), "Velmora 2 - /data/other.dat");
    // An empty path leaves the product name alone, without the dash.
    window->UpdateTitle(QString());
    EXPECT_EQ(window->windowTitle(), "Velmora 2");
    app->settings.SynagogueName = "Beth El";
    app->settings.Synagogue_Format = 2;
    // Opened anew because the heading is filled from the settings when the window is created.
    auto titled = open();
    EXPECT_EQ(titled->GetDlgItemText(CVelmo2Dlg::SynagogueTitle), "Beth El Synagogue");
}

TEST_F(CVelmo2DlgTest, AHebrewTitleIsolatesTheDatabasePath)
{
    useHebrew();
    auto window = open();
    window->UpdateTitle("/tmp/vt/test.dat");
    // U+2066 and U+2069 enclose the path as left-to-right text. Without them the slashes and name
    // parts could be shown in another order inside a Hebrew title.
    EXPECT_EQ(window->windowTitle(), GetProductName() + QStringLiteral(" - \u2066/tmp/vt/test.dat\u2069"));
    EXPECT_EQ(window->shownDatabasePath, "/tmp/vt/test.dat"); // the path itself stays plain
}

TEST_F(CVelmo2DlgTest, NoWebAddressShowsWhileTheProductHasNone)
{
    auto window = open();
    EXPECT_EQ(GetProductCaption(false), GetProductName()) << "nothing after the name on paper";
    auto* link = qobject_cast<QLabel*>(window->item(1462));
    ASSERT_NE(link, nullptr);
    // isHidden() is true only for a widget that is itself hidden, while isVisible() would also be
    // false because a parent, such as an unselected page, isn't shown.
    EXPECT_TRUE(link->isHidden());
    EXPECT_TRUE(link->text().isEmpty());
    // "Visit our website:" and "for updates..." with nothing between them
    for (const char* caption : {"visitLabel", "updatesLabel"}) {
        auto* label = window->findChild<QLabel*>(QLatin1String(caption));
        ASSERT_NE(label, nullptr) << caption;
        EXPECT_TRUE(label->isHidden()) << caption;
    }
    CSettingsMainDlg settings(window.get(), &app->database);
    settings.Create();
    QWidget* hideAddress = settings.reportsPage()->item(CSettingsPageReports::HideWebsite);
    ASSERT_NE(hideAddress, nullptr);
    EXPECT_TRUE(hideAddress->isHidden()) << "no address to hide";
    settings.EndDialog(IDCANCEL);
    CAboutDlg about(window.get());
    about.Create();
    for (int id : {int(CAboutDlg::Website), int(CAboutDlg::SupportMail)}) {
        auto* line = qobject_cast<QLabel*>(about.item(id));
        ASSERT_NE(line, nullptr) << id;
        // Being hidden isn't enough: the line's text must not contain "example" either.
        EXPECT_TRUE(line->isHidden() && !line->text().contains("example")) << id;
    }
}

TEST_F(CVelmo2DlgTest, EveryCommandButtonIsThere)
{
    auto window = open();
    // The ids are written out as numbers, so an id that changes fails here. Only presence is
    // checked, not visibility: 1462 is in the list although it is hidden while there is no web
    // address.
    for (int id : {1301, 1216, 1222, 1091, 1201, 1075, 1338, 1225, 1474, 1043, 1033, 1403, 1032, 1342, 1000, 1113, 1462,
             57670, 57671})
        EXPECT_NE(window->item(id), nullptr) << id;
}

TEST_F(CVelmo2DlgTest, EveryCaptionFitsItsButtonInBothLanguages)
{
    // English comes first, since nothing in the loop switches back from Hebrew. The window is
    // opened again in each round to get its captions in that language.
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        auto window = open();
        const auto buttons = window->findChildren<CButtonST*>();
        ASSERT_FALSE(buttons.isEmpty());
        for (const CButtonST* button : buttons) {
            const QSize caption = button->captionSize();
            // Asks for 8 pixels to spare across and 4 down: a caption 92 wide and 16 high needs a
            // button of at least 100 by 20.
            EXPECT_LE(caption.width() + 8, button->width()) << button->text().toStdString();
            EXPECT_LE(caption.height() + 4, button->height()) << button->text().toStdString();
        }
    }
}

TEST_F(CVelmo2DlgTest, PasswordSettingsStartOrStopTheIdleTimer)
{
    app->settings.IdleTimeOut = 0;
    auto window = open();
    ASSERT_FALSE(window->isTimerRunning(CVelmo2Dlg::IdleTimer));
    Dialog::answerNextModal(IDOK); // the fields as they are; OK
    app->settings.IdleTimeOut = 0;
    window->pressButton(CVelmo2Dlg::PasswordSettings);
    // Closing the password settings with OK must not start the timer while the limit is 0, and the
    // counter must stay at -1.
    EXPECT_FALSE(window->isTimerRunning(CVelmo2Dlg::IdleTimer));
    EXPECT_EQ(window->idleCounter(), -1);
}

TEST_F(CVelmo2DlgTest, AutomaticBackupWhenDueButNotForANewFile)
{
    app->settings.Backup_Mode = 1;
    app->newDatabaseFile = true;
    auto window = open();
    // The backup is started from the event loop, so the loop has to run for a moment before a
    // missing folder proves anything.
    QTest::qWait(50);
    EXPECT_FALSE(QDir(data.file("Backups")).exists());

    app->newDatabaseFile = false;
    window = open();
    const QDate today = QDate::currentDate();
    // The date is stored once the backup is done, which makes it the sign to wait for before
    // counting files.
    QTRY_COMPARE_WITH_TIMEOUT(app->settings.Backup_Last, today.toString("yyyy-MM-dd"), 5000);
    EXPECT_EQ(QDir(data.file("Backups")).entryList({"*.dat"}, QDir::Files).size(), 1);
    // Backup_Last now holds today's date, so a third window on the same day must leave the count
    // at one.
    window = open();
    QTest::qWait(50);
    EXPECT_EQ(QDir(data.file("Backups")).entryList({"*.dat"}, QDir::Files).size(), 1) << "once a day";
}

TEST_F(CVelmo2DlgTest, TheAutomaticBackupRunsBesideTheShownWindowWithItsProgress)
{
    // A thousand rows of 8000 random bytes make about 8 MB, or some 1950 pages of 4096 bytes. That
    // gives the copy several steps to show and is why a maximum above 1500 can be expected below.
    execute("create table pictures (body blob); insert into pictures select randomblob(8000) from (with recursive "
            "n(i) as (select 1 union all select i+1 from n where i < 1000) select i from n)");
    app->settings.Backup_Mode = 1;
    app->newDatabaseFile = false;
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        if (hebrew)
            useHebrew();
        // Makes a backup due again in the second round, which runs on the same day as the first.
        app->settings.Backup_Last.clear();
        struct Drawn {
            bool windowShown;
            bool boxShown;
            QString label;
            int value;
            int maximum;
            bool backupLastEmpty;
        };
        // Declared before the window, so they are destroyed after it and stay valid for as long as
        // its bar can report a change.
        QList<Drawn> drawn;
        QStringList clipped;
        // Built by hand rather than with open(), because the bar must be connected before Create()
        // sets the backup going. The bar and its box exist from the constructor on.
        auto window = std::make_unique<TestMainWindow>();
        app->setMainWindow(window.get());
        // What the window draws each time the bar moves.
        auto* bar = window->findChild<QProgressBar*>();
        ASSERT_NE(bar, nullptr);
        auto* box = bar->parentWidget();
        const auto record = [&] {
            // Clipped text is looked for at the first movement only, when the box is up with its
            // label.
            if (drawn.isEmpty())
                clipped = FindClippedText(window.get());
            drawn << Drawn {window->isVisible(), box->isVisible(), box->findChild<QLabel*>()->text(), bar->value(),
                bar->maximum(), app->settings.Backup_Last.isEmpty()};
        };
        QObject::connect(bar, &QProgressBar::valueChanged, record);
        window->Create();
        EXPECT_FALSE(box->isVisible()) << "the window comes first";
        QTRY_COMPARE_WITH_TIMEOUT(app->settings.Backup_Last, QDate::currentDate().toString("yyyy-MM-dd"), 10000);
        ASSERT_GE(drawn.size(), 3);
        for (const Drawn& step : drawn) {
            EXPECT_TRUE(step.windowShown) << "the window is there before the copy";
            EXPECT_TRUE(step.boxShown);
            EXPECT_EQ(step.label, Translate("Backup", "BACKUP_UNDER_WAY"));
            EXPECT_TRUE(step.backupLastEmpty) << "done only when the copy is made and checked";
        }
        EXPECT_TRUE(clipped.isEmpty()) << clipped.join(u'\n').toStdString();
        // At some step the bar must stand at its full page count. The size limit keeps a short or
        // empty run, where value and maximum might be equal by chance, from passing.
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
            [](const Drawn& step) { return step.maximum > 1500 && step.value == step.maximum; }))
            << "every page copied is counted";
        // A QProgressBar with both minimum and maximum at 0 shows a busy bar without a percentage.
        EXPECT_EQ(drawn.last().maximum, 0) << "the check of the copy shows as work under way";
        EXPECT_FALSE(box->isVisible()) << "gone when the backup is made";
        EXPECT_EQ(window->balloon(), nullptr);
    }
    // One backup for each language. No name filter is used here, so a leftover of any other name
    // would be counted too.
    EXPECT_EQ(QDir(data.file("Backups")).entryList(QDir::Files).size(), 2) << "no partial copy left";
}

TEST_F(CVelmo2DlgTest, FeeReminderOnlyForTheDefaultDatabase)
{
    // The reminder is due every 1 January by the civil calendar, and the last charge dates from
    // 2001, so it is overdue on whatever day the test runs.
    execute("insert into member_fees (id, desc, remind, remind_month, remind_day, remind_heb) values (1, 'Yearly', 1, "
            "1, 1, 0)");
    execute("insert into fee_charges (date, fee_id) values ('2001-01-01', 1)");
    app->settings.FeesRemind = true;
    auto withPath = std::make_unique<TestMainWindow>();
    // Naming a path before Create() marks the window as working on a file given from outside, and
    // the overdue fee then brings no balloon. open() gives no path, so the same data does bring
    // one.
    withPath->UpdateTitle(data.file("Velmora2.dat"));
    withPath->Create();
    EXPECT_EQ(withPath->balloon(), nullptr);

    auto window = open();
    ASSERT_NE(window->balloon(), nullptr);
    auto* balloon = qobject_cast<CBalloonHelp*>(window->balloon());
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->title(), Translate("Velmo2", "REMINDER"));
    EXPECT_TRUE(balloon->content().contains("Yearly - "));
}

TEST_F(CVelmo2DlgTest, StartUpBalloonsAppearOnTheScreenOnceTheWindowIsShown)
{
    app->settings.Backup_Mode = 1;
    app->newDatabaseFile = false;
    // A file where the backups folder should be: the automatic backup fails.
    QFile blocker(data.file("Backups"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto window = open();
    // The balloon object comes first and is shown later, so the test waits for each in turn.
    QTRY_VERIFY_WITH_TIMEOUT(window->balloon() != nullptr, 5000);
    // QPointer turns null if the balloon is deleted while events are processed, which the wait
    // below checks before asking whether it is visible.
    QPointer<CBalloonHelp> balloon = qobject_cast<CBalloonHelp*>(window->balloon());
    ASSERT_FALSE(balloon.isNull());
    EXPECT_EQ(balloon->content(), Translate("Backup", "BACKUP_ERROR"));
    QTRY_VERIFY_WITH_TIMEOUT(balloon && balloon->isVisible(), 2000);
    const QRect screen = window->screen()->availableGeometry();
    // The whole frame must lie within the usable screen area, not just the corner that points at
    // the window.
    EXPECT_TRUE(screen.contains(balloon->frameGeometry()))
        << balloon->frameGeometry().x() << "," << balloon->frameGeometry().y();
}

} // namespace

// The fixture lives in the unnamed namespace closed above, but its names stay usable to the end of
// the file.
TEST_F(CVelmo2DlgTest, TheMembersButtonOpensTheMemberRecord)
{
    auto window = open();
    ASSERT_TRUE(window->IsDlgItemEnabled(CVelmo2Dlg::Members));
    // Queued before the press, because the button handler doesn't return until the window it opens
    // has been closed.
    Dialog::answerNextModal(IDCANCEL); // the member record, closed at once
    window->pressButton(CVelmo2Dlg::Members);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "the member record was shown";
    EXPECT_EQ(app->helpTopic, "Main.htm");
}

TEST_F(CVelmo2DlgTest, TheMembersIndexButtonOpensTheIndex)
{
    auto window = open();
    ASSERT_TRUE(window->IsDlgItemEnabled(CVelmo2Dlg::MembersIndex));
    Dialog::answerNextModal(IDCANCEL); // the index, closed at once
    window->pressButton(CVelmo2Dlg::MembersIndex);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "the index was shown";
    // The pending count shows only that some window came up; the caption shows that it was the
    // index.
    EXPECT_EQ(Dialog::lastShownCaption(), "Members Index");
}

TEST_F(CVelmo2DlgTest, TheQueueButtonOpensTheSuggestionWindow)
{
    auto window = open();
    ASSERT_TRUE(window->IsDlgItemEnabled(CVelmo2Dlg::QueueAliot));
    Dialog::answerNextModal(IDCANCEL); // the suggestion window, closed at once
    window->pressButton(CVelmo2Dlg::QueueAliot);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "the suggestion window was shown";
    // Looks for a part of the caption, so further text around it does no harm.
    EXPECT_TRUE(Dialog::lastShownCaption().contains("Aliyot and Kibbudim Queue")) << Dialog::lastShownCaption().toStdString();
    EXPECT_EQ(app->helpTopic, "Main.htm");
}

TEST_F(CVelmo2DlgTest, TheDiaryButtonOpensTheDiary)
{
    auto window = open();
    ASSERT_TRUE(window->IsDlgItemEnabled(CVelmo2Dlg::Diary));
    Dialog::answerNextModal(IDCANCEL); // the diary, closed at once
    window->pressButton(CVelmo2Dlg::Diary);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "the diary was shown";
    EXPECT_TRUE(Dialog::lastShownCaption().contains("Synagogue's Diary")) << Dialog::lastShownCaption().toStdString();
    // The main window's help topic must be in force once the diary is closed.
    EXPECT_EQ(app->helpTopic, "Main.htm");
}

TEST_F(CVelmo2DlgTest, ThePresentationButtonOpensTheDesigner)
{
    auto window = open();
    ASSERT_TRUE(window->IsDlgItemEnabled(CVelmo2Dlg::Presentation));
    Dialog::answerNextModal(IDCANCEL); // the designer, closed at once
    window->pressButton(CVelmo2Dlg::Presentation);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "the designer was shown";
    // Cancel doesn't discard this switch: it is written to the settings table even when the
    // designer is closed at once.
    EXPECT_EQ(scalar("select value from settings where name='presentor_fit_text_for_resolution'"), 0)
        << "closing stored the fit-text switch";
    EXPECT_EQ(app->helpTopic, "Main.htm");
}
