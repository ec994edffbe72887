// The diary driven through its controls: the Shabbat it opens on, stepping
// and picking, the windows it opens with their help topics and its Shabbat,
// and Enter pressing the focused button only.
#include "EventsReportFixture.h"

#include "ScopedSeam.h"
#include "calendar/LocalClock.h"
#include "calendar/WeeklyReadings.h"
#include "core/DirectionalIsolate.h"
#include "schedule/CDiaryDlg.h"
#include "schedule/DiaryWindows.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/ListHelpers.h"

#include <QLineEdit>
#include <QTest>

namespace {

using Dlg = CDiaryDlg;
using testsupport::ScopedSeam;

// Each test opens a diary with the clock set to a chosen day, presses its buttons by id, and reads
// back the Shabbat and the texts shown. Windows the diary would open are met either by a replaced
// opener function or by an answer queued beforehand, so no test waits for a user.
class CDiaryDlgTest : public EventsReportFixture {
protected:
    // The clock is set before the dialog is built, because the Shabbat it opens on is worked out
    // from today. Arguments run day, month, year, while QDate takes them the other way round. The
    // caller owns the dialog.
    std::unique_ptr<CDiaryDlg> open(int day, int month, int year)
    {
        LocalClock::setToday(QDate(year, month, day));
        auto dialog = std::make_unique<CDiaryDlg>(nullptr, &app->database);
        dialog->Create();
        return dialog;
    }
    static QString shown(const CDiaryDlg& d) { return stored(d.shownDate()); }
    // A date picker that answers with the day, or cancels without one.
    static std::function<bool(QWidget*, CivilDate&)> picking(std::optional<CivilDate> answer)
    {
        // The answer is captured by value, since the returned function outlives this call. On a
        // cancel the date is left untouched and false is returned, which is how the dialog learns
        // that nothing was picked.
        return [answer](QWidget*, CivilDate& date) {
            if (answer)
                date = *answer;
            return answer.has_value();
        };
    }
};

TEST_F(CDiaryDlgTest, OpensOnTheComingShabbatWithItsDateAndReading)
{
    const struct {
        QDate today;
        const char* shabbat;
    } cases[] = {
        {QDate(2026, 5, 9), "2026-05-09"}, // a Shabbat shows itself
        {QDate(2026, 5, 3), "2026-05-09"}, // Sunday
        {QDate(2026, 5, 8), "2026-05-09"}, // Friday
        {QDate(2026, 5, 10), "2026-05-16"}, // the day after
    };
    for (const auto& c : cases) {
        auto dialog = open(c.today.day(), c.today.month(), c.today.year());
        EXPECT_EQ(shown(*dialog), c.shabbat) << c.today.toString().toStdString();
        // The expected texts are built from the Shabbat shown and not from today, so on 3 May both
        // must describe 9 May.
        const HebrewDate shabbat = dialog->shownDate();
        EXPECT_EQ(dialog->GetDlgItemText(Dlg::DateText), FormatDualDate(false, QChar(u' '), HebrewToCivil(shabbat)));
        EXPECT_EQ(dialog->GetDlgItemText(Dlg::Reading), QString::fromUtf16(ParashaNameOfHebrewDate(shabbat, true, 1)));
    }
}

TEST_F(CDiaryDlgTest, StepsAWeekAndPicksTheShabbatOnOrAfterTheChosenDay)
{
    // 9 May 2026 is itself a Shabbat, so one step forward gives 16 May and two steps back from
    // there give 2 May.
    auto dialog = open(9, 5, 2026);
    dialog->pressButton(Dlg::NextShabbat);
    EXPECT_EQ(shown(*dialog), "2026-05-16");
    dialog->pressButton(Dlg::PrevShabbat);
    dialog->pressButton(Dlg::PrevShabbat);
    EXPECT_EQ(shown(*dialog), "2026-05-02");

    const struct {
        std::optional<CivilDate> picked;
        const char* shabbat;
    } picks[] = {
        {CivilDate(20, 5, 2026), "2026-05-23"}, // a Wednesday: three days later
        {CivilDate(30, 5, 2026), "2026-05-30"}, // a Shabbat
        {std::nullopt, "2026-05-30"}, // cancelled: nothing changes
    };
    // All the picks run on one dialog and their order matters: the cancelled one expects 30 May
    // because the pick before it left the diary there.
    for (const auto& pick : picks) {
        ScopedSeam picker(DatePicker, picking(pick.picked));
        dialog->pressButton(Dlg::PickDate);
        EXPECT_EQ(shown(*dialog), pick.shabbat);
    }
}

TEST_F(CDiaryDlgTest, TheCalendarsFirstAndLastDaysDoNotHang)
{
    auto dialog = open(9, 5, 2026);
    HebrewDate lastShabbat = kLastHebrewDate;
    // Walks back day by day from the calendar's last day. If that day is a Shabbat the loop does
    // not run, and the block below is skipped because no day lies beyond the last Shabbat.
    while (!IsHebrewShabbat(lastShabbat))
        lastShabbat = PrevHebrewDay(lastShabbat);
    if (lastShabbat != kLastHebrewDate) {
        // Past the last Shabbat nothing follows: the shown Shabbat stays.
        ScopedSeam picker(DatePicker, picking(HebrewToCivil(kLastHebrewDate)));
        dialog->pressButton(Dlg::PickDate);
        EXPECT_EQ(shown(*dialog), "2026-05-09");
    }
    {
        ScopedSeam picker(DatePicker, picking(HebrewToCivil(lastShabbat)));
        dialog->pressButton(Dlg::PickDate);
        EXPECT_EQ(dialog->shownDate(), lastShabbat);
        // With no later Shabbat to reach, the step must end and leave the date as it was. A search
        // that ran on until it met a Shabbat would find none here.
        dialog->pressButton(Dlg::NextShabbat);
        EXPECT_EQ(dialog->shownDate(), lastShabbat);
    }
    {
        // The calendar begins on a Monday; its first Shabbat has none before it.
        ScopedSeam picker(DatePicker, picking(kFirstCivilDate));
        dialog->pressButton(Dlg::PickDate);
        const HebrewDate firstShabbat = dialog->shownDate();
        // Day 1 is a Monday, so the first Shabbat falls five days later, on day 6 of month 1 of
        // year 1.
        EXPECT_EQ(firstShabbat, HebrewDate(6, 1, 1));
        dialog->pressButton(Dlg::PrevShabbat);
        EXPECT_EQ(dialog->shownDate(), firstShabbat);
    }
}

TEST_F(CDiaryDlgTest, TheWeeksEventsAndTheReportOpenOnTheDiarysShabbat)
{
    auto dialog = open(6, 5, 2026);
    // Moves from 9 May to 16 May, so that a window which worked out its own Shabbat from today
    // would show a different date and fail.
    dialog->pressButton(Dlg::NextShabbat);
    const QString date = dialog->GetDlgItemText(Dlg::DateText);
    app->helpTopic = "Diary.htm";
    for (int id : {Dlg::WeeksEvents, Dlg::EventsReport}) {
        // The answer is queued before the press because a modal window would otherwise hold up the
        // test. A count of 0 afterwards proves that a window did open and used it.
        Dialog::answerNextModal(IDCANCEL);
        dialog->pressButton(id);
        EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << id;
        EXPECT_EQ(Dialog::lastShownText(), date) << id;
        // Whatever topic the opened window had, the diary's own must be back once it closes.
        EXPECT_EQ(app->helpTopic, "Diary.htm") << id;
    }
    EXPECT_EQ(shown(*dialog), "2026-05-16");
}

TEST_F(CDiaryDlgTest, InstalledWindowsRunOverTheOpenConnectionWithTheirHelpTopic)
{
    struct Run {
        QString topic;
        bool open = false;
        int runs = 0;
    };
    // Declared before the seams, as the recording functions keep references to these and write
    // into them when a button is pressed.
    Run letters, cards, details, export_;
    auto recording = [this](Run& run) {
        return [this, &run](QWidget*, AutoOpenDatabase* database) {
            run.topic = app->helpTopic;
            // Checked while the opener runs: it must be handed the fixture's own database object,
            // with its connection open at that moment.
            run.open = database == &app->database && SQLite::Database::IsOpen(database->GetDatabase());
            ++run.runs;
        };
    };
    ScopedSeam l(DiaryWindows::Letters, recording(letters));
    ScopedSeam m(DiaryWindows::MemberCards, recording(cards));
    ScopedSeam s(DiaryWindows::SynagogueDetails, recording(details));
    ScopedSeam e(DiaryWindows::OpenFormatExport, recording(export_));
    app->helpTopic = "Diary.htm";
    auto dialog = open(6, 5, 2026);
    const struct {
        // Letters and member cards run under a topic of their own, while the other two keep the
        // diary's.
        int id;
        Run* run;
        const char* topic;
    } buttons[] = {{Dlg::Letters, &letters, "Letters.htm"}, {Dlg::MemberCards, &cards, "Member Cards.htm"},
        {Dlg::SynagogueDetails, &details, "Diary.htm"}, {Dlg::OpenFormatExport, &export_, "Diary.htm"}};
    for (const auto& button : buttons) {
        EXPECT_TRUE(dialog->IsDlgItemEnabled(button.id)) << button.id;
        dialog->pressButton(button.id);
        // A count of 1 in the button's own record shows that it reached its own opener: a Letters
        // button wired to the cards would leave this at 0.
        EXPECT_EQ(button.run->runs, 1) << button.id;
        EXPECT_EQ(button.run->topic, button.topic) << button.id;
        EXPECT_TRUE(button.run->open) << button.id;
        EXPECT_EQ(app->helpTopic, "Diary.htm") << button.id;
    }
}

TEST_F(CDiaryDlgTest, AButtonWhoseWindowIsNotInstalledIsDisabledAndSaysSo)
{
    // An empty Opener stands for a window that is not installed.
    ScopedSeam l(DiaryWindows::Letters, DiaryWindows::Opener());
    ScopedSeam m(DiaryWindows::MemberCards, DiaryWindows::Opener());
    ScopedSeam s(DiaryWindows::SynagogueDetails, DiaryWindows::Opener());
    ScopedSeam e(DiaryWindows::OpenFormatExport, DiaryWindows::Opener());
    auto dialog = open(6, 5, 2026);
    for (int id : {Dlg::Letters, Dlg::MemberCards, Dlg::SynagogueDetails, Dlg::OpenFormatExport}) {
        EXPECT_FALSE(dialog->IsDlgItemEnabled(id)) << id;
        EXPECT_EQ(dialog->item(id)->toolTip(), Translate("MainWindow", "NOT_BUILT_YET")) << id;
    }
    // These buttons do not depend on the four openers, so they stay enabled while all four are
    // empty.
    for (int id : {Dlg::GreetingCards, Dlg::WeeksEvents, Dlg::EventsReport, Dlg::PickDate, Dlg::Back})
        EXPECT_TRUE(dialog->IsDlgItemEnabled(id)) << id;
}

// The three picture buttons carry no caption: a screen reader names them by
// the words their tips show, in the language of the program.
TEST_F(CDiaryDlgTest, ThePictureButtonsHaveNamesInBothLanguages)
{
    // English comes first because nothing in the loop switches back from Hebrew.
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        if (hebrew)
            useHebrew();
        auto dialog = open(3, 5, 2026);
        QStringList names;
        for (int id : {Dlg::PrevShabbat, Dlg::NextShabbat, Dlg::PickDate}) {
            const QWidget* button = dialog->item(id);
            EXPECT_FALSE(button->accessibleName().isEmpty()) << id;
            EXPECT_EQ(button->accessibleName(), button->toolTip()) << id;
            names << button->accessibleName();
        }
        // removeDuplicates returns how many entries it removed, so 0 means that the three names
        // differ.
        EXPECT_EQ(names.removeDuplicates(), 0) << "each its own name";
        if (hebrew)
            EXPECT_TRUE(HasRightToLeftLetters(names.join(u' '))) << names.join(u',').toStdString();
    }
}

TEST_F(CDiaryDlgTest, EnterPressesTheFocusedButtonAndNeverCloses)
{
    member(1, "Dan", "Levi", 0);
    personal(1, PersonalDates::Birthday, civil(7, 5, 2026));
    // With a sender's name set no question comes first, so the single queued answer goes to the
    // preview.
    app->settings.SynagogueName = QStringLiteral("Ohel Yaakov");
    auto dialog = open(6, 5, 2026);

    QWidget* cards = dialog->item(Dlg::GreetingCards);
    cards->setFocus();
    Dialog::answerNextModal(IDOK); // the preview
    QTest::keyClick(cards, Qt::Key_Return);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    ASSERT_NE(dialog->preview(), nullptr);
    // Stops the test here if the list is empty, since the next line reads row 0. The one birthday,
    // 7 May, falls in the week of Shabbat 9 May and gives one card.
    ASSERT_EQ(dialog->cardRows().size(), 1u);
    EXPECT_EQ(dialog->cardRows()[0].lastName, "Levi");

    auto* reading = qobject_cast<QLineEdit*>(dialog->item(Dlg::Reading));
    reading->setFocus();
    QTest::keyClick(reading, Qt::Key_Return);
    // The keypad's Enter is a different key code from Return, so both are tried on an edit that
    // has nothing to press.
    QTest::keyClick(reading, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(dialog->isEnded());

    // Back is the one place here where Enter ends the dialog, because it presses the focused
    // button and that button closes the window.
    dialog->item(Dlg::Back)->setFocus();
    QTest::keyClick(dialog->item(Dlg::Back), Qt::Key_Return);
    EXPECT_TRUE(dialog->isEnded());
}

// Each card names the synagogue as its sender: without a name the user is
// asked first, and No prints nothing.
TEST_F(CDiaryDlgTest, CardsWithoutASenderAreAskedAbout)
{
    member(1, "Dan", "Levi", 0);
    personal(1, PersonalDates::Birthday, civil(7, 5, 2026));
    // A name of spaces alone counts as no name.
    app->settings.SynagogueName = QStringLiteral("  ");
    auto dialog = open(6, 5, 2026);
    for (int answer : {IDNO, IDYES}) {
        Dialog::answerNextModal(answer); // the question
        Dialog::answerNextModal(IDOK); // a preview, were it opened
        dialog->pressButton(Dlg::GreetingCards);
        // No uses up the question's answer and leaves the preview's, so 1 remains. Yes goes on to
        // the preview, which takes the second, so 0 remain.
        EXPECT_EQ(Dialog::pendingPreAnswers(), answer == IDNO ? 1 : 0) << answer;
        if (answer == IDNO)
            EXPECT_EQ(Dialog::lastShownText(), Translate("Diary", "CARDS_WITHOUT_SENDER"));
        // Drops the answer left over after No. Otherwise the next pass would give that IDOK to its
        // question in place of IDYES.
        Dialog::clearPreAnswers();
    }
}

TEST_F(CDiaryDlgTest, AWeekWithoutEventsSaysSoInsteadOfABlankPreview)
{
    useHebrew();
    auto dialog = open(6, 5, 2026);
    Dialog::answerNextModal(IDOK); // the message
    Dialog::answerNextModal(IDOK); // a preview, were it opened
    dialog->pressButton(Dlg::GreetingCards);
    // Two answers were queued and one is left: the message took the first and no preview came for
    // the second.
    EXPECT_EQ(Dialog::pendingPreAnswers(), 1);
    // Guards the comparison below, which would also hold if the text were missing and both sides
    // were empty.
    EXPECT_FALSE(Translate("Diary", "NO_GREETING_CARDS").isEmpty());
    EXPECT_EQ(Dialog::lastShownText(), Translate("Diary", "NO_GREETING_CARDS"));
}

} // namespace
