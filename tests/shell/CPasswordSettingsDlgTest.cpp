/*
 * Drives the password settings dialog against the application's settings and checks which entries
 * it saves, which it refuses and what it tells the user. Some tests create the dialog directly and
 * press OK on it; the others reach it through the main window's padlock and work inside its modal
 * loop. Boxes are answered by replies queued before the press, so a reply still pending afterwards
 * means that no box appeared. The dialog holds a pointer to the settings of the fixture's app, so
 * each test reads the outcome straight from there. Where one test runs several cases, it sets the
 * stored values again before opening the next dialog.
 */
#include "AppFixture.h"
#include "ClippedText.h"
#include "StepsInModal.h"

#include "settings/Velmo2Settings.h"
#include "shell/CPasswordSettingsDlg.h"
#include "shell/CVelmo2Dlg.h"
#include "platform/widgets/CBalloonHelp.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {

// Shared steps for the tests below: opening the dialog, filling it in and reading what it
// answered. The helpers tell a null QString, which leaves a field alone, from an empty one, which
// is typed into it.
class CPasswordSettingsDlgTest : public AppFixture {
protected:
    // The dialog on the settings as they are, shown without a modal loop.
    std::unique_ptr<CPasswordSettingsDlg> open()
    {
        // The settings pointer is set before Create, so the fields and the visibility of the
        // current password field come from the settings as they stand at that moment. A test has
        // to store its password and idle time before it calls this.
        auto dialog = std::make_unique<CPasswordSettingsDlg>();
        dialog->settings = &app->settings;
        dialog->Create();
        return dialog;
    }
    // Fills the fields and presses OK; the message or the balloon it showed,
    // or an empty text when it closed without one.
    static QString pressOk(CPasswordSettingsDlg& dialog, const QString& current, const QString& password,
        const QString& confirmation, const QString& idleSeconds)
    {
        // Null and empty differ here: QString() skips the field, while "" is written into it. For
        // the new password an empty text is how a removal is entered, so a case must not swap one
        // for the other.
        if (!current.isNull())
            dialog.SetDlgItemText(CPasswordSettingsDlg::CurrentPassword, current);
        if (!password.isNull()) {
            dialog.SetDlgItemText(CPasswordSettingsDlg::Password, password);
            dialog.SetDlgItemText(CPasswordSettingsDlg::Confirmation, confirmation);
        }
        dialog.SetDlgItemText(CPasswordSettingsDlg::IdleSeconds, idleSeconds);
        // Earlier leftovers are dropped first, so exactly one reply is queued when OK is pressed.
        // The count afterwards then tells whether a box used it: 0 means one was shown, 1 means
        // none.
        Dialog::clearPreAnswers();
        Dialog::answerNextModal(IDOK);
        dialog.pressButton(IDOK);
        const QString balloon = balloonAt(dialog);
        // A refusal may come as a box, which uses up the reply, or as a balloon, which does not,
        // so either one counts as told. A question answered here would count as well, and the
        // check below would then fail if the dialog closed.
        const bool told = Dialog::pendingPreAnswers() == 0 || !balloon.isEmpty();
        Dialog::clearPreAnswers();
        EXPECT_EQ(dialog.isEnded(), !told);
        if (!balloon.isEmpty())
            return balloon;
        // The last shown text is read only when a box took the reply; otherwise it would not
        // belong to this press.
        return told ? Dialog::lastShownText() : QString();
    }
    // The words of the balloon shown on a field of the dialog, which closes.
    static QString balloonAt(const CPasswordSettingsDlg& dialog)
    {
        QString words;
        // Every balloon under the dialog is closed, including those not visible, so none is left
        // to be read after a later press. If several were visible, the words of the last one found
        // would be returned.
        for (CBalloonHelp* balloon : dialog.findChildren<CBalloonHelp*>()) {
            if (balloon->isVisible())
                words = balloon->content();
            balloon->closeBalloon();
        }
        return words;
    }
    static QString security(const char* key) { return Translate("Security", key); }
};

} // namespace

// PasswordProblem returns an empty text for an acceptable pair. The comparison is case sensitive,
// two empty texts pass because that is how a password is removed, and a leading blank is refused
// even when both texts agree, while a blank between words is allowed.
TEST_F(CPasswordSettingsDlgTest, PasswordRules)
{
    EXPECT_EQ(CPasswordSettingsDlg::PasswordProblem("Secret", "Secret"), "");
    EXPECT_EQ(CPasswordSettingsDlg::PasswordProblem("", ""), "") << "no password";
    EXPECT_EQ(
        CPasswordSettingsDlg::PasswordProblem("Secret", "secret"), Translate("Security", "ASK_PASSWORD_DO_NOT_MATCH"));
    EXPECT_EQ(CPasswordSettingsDlg::PasswordProblem(" Secret", " Secret"), Translate("Security", "PASSWORD_BLANKS"));
    EXPECT_EQ(CPasswordSettingsDlg::PasswordProblem("   ", "   "), Translate("Security", "PASSWORD_BLANKS"));
    EXPECT_EQ(CPasswordSettingsDlg::PasswordProblem("two words", "two words"), "");
}

TEST_F(CPasswordSettingsDlgTest, StoredPasswordIsNeverShownAndStaysWhenUntouched)
{
    app->settings.SetIdlePassword("Secret");
    // The stored form is kept for two checks: the field must show neither it nor the plain
    // password, and saving only a new time must leave it exactly as it was.
    const QString stored = app->settings.IdlePassword;
    const auto dialog = open();
    EXPECT_NE(dialog->GetDlgItemText(CPasswordSettingsDlg::Password), "Secret");
    EXPECT_NE(dialog->GetDlgItemText(CPasswordSettingsDlg::Password), stored);
    // The idle time changes to 90 while a password is set, so the current password has to be typed
    // even though the password itself stays.
    dialog->SetDlgItemText(CPasswordSettingsDlg::CurrentPassword, "Secret");
    dialog->SetDlgItemText(CPasswordSettingsDlg::IdleSeconds, "90");
    dialog->pressButton(IDOK);
    EXPECT_EQ(dialog->endResult(), IDOK);
    EXPECT_EQ(app->settings.IdlePassword, stored);
    EXPECT_EQ(app->settings.IdleTimeOut, 90);
}

TEST_F(CPasswordSettingsDlgTest, MismatchKeepsTheDialogOpen)
{
    CPasswordSettingsDlg dialog;
    dialog.settings = &app->settings;
    dialog.Create();
    dialog.SetDlgItemText(CPasswordSettingsDlg::Password, "Secret");
    dialog.SetDlgItemText(CPasswordSettingsDlg::Confirmation, "SECRET");
    Dialog::answerNextModal(IDOK);
    dialog.pressButton(IDOK);
    EXPECT_FALSE(dialog.isEnded());
    EXPECT_EQ(Dialog::lastShownText(), Translate("Security", "ASK_PASSWORD_DO_NOT_MATCH"));
    // The mismatch empties the confirmation only. The new password stays in its field, which is
    // why the second attempt types nothing but the confirmation.
    EXPECT_EQ(dialog.GetDlgItemText(CPasswordSettingsDlg::Confirmation), "");
    EXPECT_FALSE(app->settings.HasIdlePassword());

    dialog.SetDlgItemText(CPasswordSettingsDlg::Confirmation, "Secret");
    // Emptying the time while a new password is being set brings up the question about the lock,
    // so the next reply must be Yes for the dialog to save and close.
    dialog.SetDlgItemText(CPasswordSettingsDlg::IdleSeconds, "");
    Dialog::answerNextModal(IDYES); // no lock while the program is open
    dialog.pressButton(IDOK);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Security", "IDLE_TIME_EMPTY_PROMPT"));
    EXPECT_TRUE(dialog.isEnded());
    EXPECT_TRUE(app->settings.CheckIdlePassword("Secret"));
    EXPECT_FALSE(app->settings.CheckIdlePassword("secret"));
    EXPECT_EQ(app->settings.IdleTimeOut, 0);
}

// Anyone at a program left unlocked could set a password of their own, or
// remove it, or switch the lock off.
TEST_F(CPasswordSettingsDlgTest, WhileAPasswordIsSetNothingChangesWithoutTheCurrentOne)
{
    // Each row starts from the password "Secret" and 300 seconds. In "removal, current right" the
    // empty password is typed into both fields, the save is accepted, no password remains and the
    // time stays 300. In "nothing changed" the fields are left alone and 300 is typed again, so
    // the missing current password is not held against it.
    struct Case {
        const char* name;
        QString current;
        QString password; // null: the fields left alone
        QString idleSeconds;
        bool accepted;
        const char* afterwards; // the password that opens the program then, or "" for none
        int idleTimeOut;
    } const cases[] = {
        {"a new one, current not typed", "", "Other", "300", false, "Secret", 300},
        {"a new one, current wrong", "secret", "Other", "300", false, "Secret", 300},
        {"a new one, current right", "Secret", "Other", "300", true, "Other", 300},
        {"removal, current wrong", "Secre", "", "300", false, "Secret", 300},
        {"removal, current right", "Secret", "", "300", true, "", 300},
        {"lock switched off, current not typed", "", QString(), "0", false, "Secret", 300},
        {"lock lengthened, current right", "Secret", QString(), "3600", true, "Secret", 3600},
        {"nothing changed", "", QString(), "300", true, "Secret", 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An accepted row changes the shared settings, for instance to "Other", so both values are
        // put back before the dialog is opened. The current password field is shown only when a
        // password is already stored by then.
        app->settings.SetIdlePassword("Secret");
        app->settings.IdleTimeOut = 300;
        const auto dialog = open();
        EXPECT_TRUE(dialog->item(CPasswordSettingsDlg::CurrentPassword)->isVisible());
        const QString told = pressOk(*dialog, c.current, c.password, c.password, c.idleSeconds);
        EXPECT_EQ(told, c.accepted ? QString() : security("CURRENT_PASSWORD_WRONG"));
        // A refused current password is cleared, so it has to be typed again from the start.
        if (!c.accepted)
            EXPECT_EQ(dialog->GetDlgItemText(CPasswordSettingsDlg::CurrentPassword), "");
        const QString afterwards = QString::fromUtf8(c.afterwards);
        EXPECT_EQ(app->settings.HasIdlePassword(), !afterwards.isEmpty());
        if (!afterwards.isEmpty())
            EXPECT_TRUE(app->settings.CheckIdlePassword(afterwards));
        EXPECT_EQ(app->settings.IdleTimeOut, c.idleTimeOut);
    }
    app->settings.SetIdlePassword(QString());
    EXPECT_FALSE(open()->item(CPasswordSettingsDlg::CurrentPassword)->isVisible()) << "nothing to ask without one";
}

// One second locked the program whenever the hand left the mouse; "-5" or
// a number too large to read switched the lock off without a word.
TEST_F(CPasswordSettingsDlgTest, TheIdleTimeIsZeroOrAMinuteToADayAndOtherTextIsRefused)
{
    // The rows sit on both sides of each limit: 59 is too short and 60 passes, 86400 passes and
    // 86401 does not. Blanks around a number are ignored, so " 900 " stores 900, but a sign or a
    // decimal point is refused. Too short has a message of its own; every other refusal here
    // shares one.
    struct Case {
        const char* typed;
        const char* refusal; // nullptr: accepted
        int stored;
    } const cases[] = {
        {"1", "IDLE_TIME_TOO_SHORT", 0},
        {"59", "IDLE_TIME_TOO_SHORT", 0},
        {"60", nullptr, 60},
        {"0", nullptr, 0},
        {"", nullptr, 0},
        {" 900 ", nullptr, 900},
        {"86400", nullptr, 86400},
        {"86401", "IDLE_TIME_NOT_SECONDS", 0},
        {"-5", "IDLE_TIME_NOT_SECONDS", 0},
        {"abc", "IDLE_TIME_NOT_SECONDS", 0},
        {"99999999999", "IDLE_TIME_NOT_SECONDS", 0},
        {"90.5", "IDLE_TIME_NOT_SECONDS", 0},
        {"+90", "IDLE_TIME_NOT_SECONDS", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Starting from 0 makes a refused entry visible: the stored time must still be 0
        // afterwards. No password is set in this test, so an empty time is saved as 0 without the
        // question.
        app->settings.IdleTimeOut = 0;
        const auto dialog = open();
        const bool accepted = c.refusal == nullptr;
        const QString told = pressOk(*dialog, QString(), QString(), QString(), c.typed);
        EXPECT_EQ(told, accepted ? QString() : security(c.refusal));
        EXPECT_EQ(app->settings.IdleTimeOut, c.stored);
        if (!accepted)
            EXPECT_EQ(dialog->GetDlgItemText(CPasswordSettingsDlg::IdleSeconds), c.typed) << "kept to be corrected";
    }
}

// An emptied time switches the lock off as 0 does, though nobody typed 0:
// under a password the dialog says so and asks; without one nothing locks
// either way, and a typed 0 was meant.
TEST_F(CPasswordSettingsDlgTest, AnEmptiedTimeUnderAPasswordAsksBeforeTheLockGoes)
{
    // What counts is the password as it will be after saving, not before: a new password with an
    // empty time is asked about although none was stored, and removing the password with an empty
    // time is not. Blanks alone count as an empty time.
    struct Case {
        const char* name;
        bool passwordSet;
        QString current, password; // password null: the fields left alone
        const char* typedTime;
        bool asked;
    } const cases[] = {
        {"a password set, the time emptied", true, "Secret", QString(), "", true},
        {"a password set, blanks left in the time", true, "Secret", QString(), "  ", true},
        {"a new password, the time emptied", false, "", "New one", "", true},
        {"a password set, 0 typed", true, "Secret", QString(), "0", false},
        {"the password removed, the time emptied", true, "Secret", "", "", false},
        {"no password, the time emptied", false, "", QString(), "", false},
    };
    for (const Case& c : cases) {
        // Each row runs with both replies. In the rows that are not asked, the reply must make no
        // difference.
        for (int answer : {IDNO, IDYES}) {
            SCOPED_TRACE(std::string(c.name) + (answer == IDYES ? ", Yes" : ", No"));
            app->settings.SetIdlePassword(c.passwordSet ? "Secret" : "");
            app->settings.IdleTimeOut = 300;
            const auto dialog = open();
            dialog->SetDlgItemText(CPasswordSettingsDlg::CurrentPassword, c.current);
            if (!c.password.isNull()) {
                dialog->SetDlgItemText(CPasswordSettingsDlg::Password, c.password);
                dialog->SetDlgItemText(CPasswordSettingsDlg::Confirmation, c.password);
            }
            dialog->SetDlgItemText(CPasswordSettingsDlg::IdleSeconds, c.typedTime);
            Dialog::clearPreAnswers();
            Dialog::answerNextModal(answer);
            dialog->pressButton(IDOK);
            // If the question was shown it used the reply and 0 are left; otherwise the 1 queued
            // above is still there.
            EXPECT_EQ(Dialog::pendingPreAnswers(), c.asked ? 0 : 1);
            Dialog::clearPreAnswers();
            if (c.asked)
                EXPECT_EQ(Dialog::lastShownText(), security("IDLE_TIME_EMPTY_PROMPT"));
            // Saved means either nothing was asked or the answer was Yes. For the row with blanks
            // left in the time, No gives false: the dialog stays open, 300 remains stored, and the
            // time field has the focus with its two blanks still in it.
            const bool kept = !c.asked || answer == IDYES;
            EXPECT_EQ(dialog->isEnded(), kept);
            EXPECT_EQ(app->settings.IdleTimeOut, kept ? 0 : 300);
            if (!kept) {
                EXPECT_EQ(dialog->focusWidget(), dialog->item(CPasswordSettingsDlg::IdleSeconds));
                EXPECT_EQ(dialog->GetDlgItemText(CPasswordSettingsDlg::IdleSeconds), c.typedTime);
            }
        }
    }
}

// From the main window's padlock, in Hebrew: the emptied time is told in the
// question's words, No keeps the lock, Yes saves without it and stops the count.
TEST_F(CPasswordSettingsDlgTest, TheMainWindowsDialogAsksInHebrewBeforeAnEmptiedTimeSwitchesTheLockOff)
{
    useHebrew();
    app->settings.SetIdlePassword("Secret");
    app->settings.IdleTimeOut = 300;
    // This has to be queued before Create, because the main window asks for the stored password
    // while it is being created.
    Dialog::answerNextModal(IDOK, "Secret"); // the prompt at start
    CVelmo2Dlg window;
    app->setMainWindow(&window);
    window.Create();
    ASSERT_FALSE(window.isEnded());
    ASSERT_TRUE(window.isTimerRunning(CVelmo2Dlg::IdleTimer));
    QString asked;
    bool stayedAfterNo = false;
    // The button press opens the dialog modally, so the steps run while it is still up. What they
    // see is copied into the locals above, because the dialog cannot be asked once the press has
    // returned.
    const bool reached = StepsInModal<CPasswordSettingsDlg>([&] { window.pressButton(CVelmo2Dlg::PasswordSettings); },
        [&](CPasswordSettingsDlg& shown) {
            auto* dialog = &shown;
            dialog->SetDlgItemText(CPasswordSettingsDlg::CurrentPassword, "Secret");
            dialog->SetDlgItemText(CPasswordSettingsDlg::IdleSeconds, "");
            Dialog::answerNextModal(IDNO);
            dialog->pressButton(IDOK);
            // Read between the two presses, so it holds the question that was answered No and not
            // anything shown by the second press.
            asked = Dialog::lastShownText();
            stayedAfterNo = !dialog->isEnded() && app->settings.IdleTimeOut == 300;
            Dialog::answerNextModal(IDYES);
            dialog->pressButton(IDOK);
        });
    ASSERT_TRUE(reached) << "the padlock opened no window";
    EXPECT_EQ(asked,
        QString::fromUtf8("הזמן שב\"בקשת\u00A0סיסמה\u00A0לאחר\" ריק: התוכנה לא תינעל בזמן שהיא פתוחה, והסיסמה "
                          "תידרש רק בהפעלתה.\nהאם לשמור את ההגדרות ללא נעילה?"));
    EXPECT_TRUE(stayedAfterNo);
    EXPECT_EQ(app->settings.IdleTimeOut, 0);
    EXPECT_TRUE(app->settings.CheckIdlePassword("Secret"));
    // The password is still set, but with a time of 0 the idle timer that ran when the window
    // opened must have stopped.
    EXPECT_FALSE(window.isTimerRunning(CVelmo2Dlg::IdleTimer));
    window.EndDialog(IDCANCEL);
}

// From the main window's padlock, in Hebrew, at the size the dialog opens with.
TEST_F(CPasswordSettingsDlgTest, TheMainWindowsDialogAsksTheCurrentPasswordAndSaysWhatZeroMeans)
{
    useHebrew();
    app->settings.SetIdlePassword("Secret");
    app->settings.IdleTimeOut = 300;
    Dialog::answerNextModal(IDOK, "Secret"); // the prompt at start
    CVelmo2Dlg window;
    app->setMainWindow(&window);
    window.Create();
    ASSERT_FALSE(window.isEnded());
    QStringList seen;
    QStringList clipped;
    QString firstTold;
    const bool reached = StepsInModal<CPasswordSettingsDlg>([&] { window.pressButton(CVelmo2Dlg::PasswordSettings); },
        [&](CPasswordSettingsDlg& shown) {
            auto* dialog = &shown;
            // Only visible labels are collected, so a text that exists but is hidden from the user
            // does not satisfy the checks below. They and the clipped texts are gathered before
            // anything is typed.
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                if (label->isVisible())
                    seen << label->text();
            clipped = FindClippedText(dialog);
            // The first press leaves the current password empty on purpose, to get the refusal;
            // the second types all three fields and queues no reply, as no box is expected.
            dialog->SetDlgItemText(CPasswordSettingsDlg::Password, "New one");
            dialog->SetDlgItemText(CPasswordSettingsDlg::Confirmation, "New one");
            Dialog::answerNextModal(IDOK);
            dialog->pressButton(IDOK);
            firstTold = Dialog::lastShownText();
            dialog->SetDlgItemText(CPasswordSettingsDlg::CurrentPassword, "Secret");
            dialog->SetDlgItemText(CPasswordSettingsDlg::Password, "New one");
            dialog->SetDlgItemText(CPasswordSettingsDlg::Confirmation, "New one");
            dialog->pressButton(IDOK);
        });
    ASSERT_TRUE(reached) << "the padlock opened no window";
    // The & is part of the label's text, marking the shortcut letter, so the comparison includes
    // it.
    EXPECT_TRUE(seen.contains(u"סיסמה &נוכחית:")) << seen.join('\n').toStdString();
    EXPECT_TRUE(seen.contains(
        u"0: התוכנה אינה ננעלת בזמן שהיא פתוחה, והסיסמה נדרשת רק בהפעלתה. כל זמן אחר: 60 עד 86400 שניות (יממה)."))
        << seen.join('\n').toStdString();
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
    EXPECT_EQ(firstTold, security("CURRENT_PASSWORD_WRONG"));
    EXPECT_TRUE(app->settings.CheckIdlePassword("New one"));
    window.EndDialog(IDCANCEL);
}

// The field shows the time the lock uses, so that OK never refuses a number
// the program wrote itself.
TEST_F(CPasswordSettingsDlgTest, TheFieldShowsTheTimeTheLockUses)
{
    // Stored values outside the allowed range are brought to the nearest usable one when shown: 5
    // becomes 60 and 100000 becomes 86400, while -5 becomes 0, which means no lock.
    struct Case {
        int stored;
        const char* shown;
    } const cases[] = {{5, "60"}, {59, "60"}, {60, "60"}, {0, "0"}, {-5, "0"}, {600, "600"}, {100000, "86400"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        app->settings.IdleTimeOut = c.stored;
        const auto dialog = open();
        EXPECT_EQ(dialog->GetDlgItemText(CPasswordSettingsDlg::IdleSeconds), c.shown);
        // The dialog's field and the time the lock works with must agree, so IdleLockSeconds has
        // to apply the same limits to the stored number.
        EXPECT_EQ(app->settings.IdleLockSeconds(), QString::fromLatin1(c.shown).toInt());
        EXPECT_EQ(pressOk(*dialog, QString(), QString(), QString(),
                      dialog->GetDlgItemText(CPasswordSettingsDlg::IdleSeconds)),
            QString());
    }
}

// A new file: the user only sets a password, from the main window, in Hebrew.
TEST_F(CPasswordSettingsDlgTest, ANewFilesPasswordIsSetWithoutTouchingTheTime)
{
    useHebrew();
    // The test relies on untouched settings: the stored time must be the one a newly constructed
    // Velmo2Settings has, which the checks below expect to be 600.
    ASSERT_EQ(app->settings.IdleTimeOut, Velmo2Settings().IdleTimeOut);
    CVelmo2Dlg window;
    app->setMainWindow(&window);
    window.Create();
    QString shownTime;
    QString told;
    const bool reached = StepsInModal<CPasswordSettingsDlg>([&] { window.pressButton(CVelmo2Dlg::PasswordSettings); },
        [&](CPasswordSettingsDlg& shown) {
            auto* dialog = &shown;
            shownTime = dialog->GetDlgItemText(CPasswordSettingsDlg::IdleSeconds);
            // The time is handed back just as the dialog showed it, and the current password is
            // null because none is set yet.
            told = pressOk(*dialog, QString(), "Secret", "Secret", shownTime);
        });
    ASSERT_TRUE(reached) << "the padlock opened no window";
    EXPECT_EQ(told, QString());
    EXPECT_EQ(shownTime, "600");
    EXPECT_TRUE(app->settings.CheckIdlePassword("Secret"));
    EXPECT_EQ(app->settings.IdleTimeOut, 600);
    // Setting the password from the open main window must leave the idle timer running straight
    // away, without the program being started again.
    EXPECT_TRUE(window.isTimerRunning(CVelmo2Dlg::IdleTimer));
    window.EndDialog(IDCANCEL);
}
