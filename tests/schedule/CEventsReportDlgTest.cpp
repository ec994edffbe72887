// The events report window driven through its controls: what it opens with,
// how its date steps, and what it remembers when it closes.
#include "EventsReportFixture.h"

#include "calendar/Holidays.h"
#include "core/LanguageDocument.h"
#include "schedule/CDiaryDlg.h"
#include "schedule/CEventsReportDlg.h"
#include "CursorAtEachStatement.h"
#include "StepsInModal.h"
#include "core/SQLiteDatabase.h"
#include "ui/CPrintPreviewDlg.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

#include <sqlite3.h>

namespace {

using D = CEventsReportDlg;

class CEventsReportDlgTest : public EventsReportFixture {
protected:
    std::unique_ptr<CEventsReportDlg> open(HebrewDate day)
    {
        auto dialog = std::make_unique<CEventsReportDlg>(nullptr, &app->database);
        dialog->SetHebrewDate(day);
        dialog->Create();
        return dialog;
    }
    EventReportSettings& saved() { return app->settings.EventReportSettings; }
    static QString shown(const CEventsReportDlg& d) { return stored(d.reportDate()); }

    // Opens the report with the diary's button, as the user does, runs the
    // steps in it while it is shown, and closes it with Esc.
    void fromTheDiary(const std::function<void(CEventsReportDlg&)>& steps)
    {
        CDiaryDlg diary(nullptr, &app->database);
        diary.Create();
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* report = qobject_cast<CEventsReportDlg*>(QApplication::activeModalWidget());
            if (report && QTest::qWaitForWindowExposed(report)) {
                steps(*report);
                ran = true;
            }
            if (report)
                QTest::keyClick(report, Qt::Key_Escape);
        });
        diary.pressButton(CDiaryDlg::EventsReport);
        EXPECT_TRUE(ran) << "the report did not open";
    }
};

// The three ways a user chooses a period: a click, the arrow keys from the
// period chosen, and a screen reader's action on the radio button.
struct PeriodChoice {
    const char* way;
    std::function<void(CEventsReportDlg&, int from, int to)> choose;
};

QRadioButton* radio(CEventsReportDlg& dialog, int id) { return qobject_cast<QRadioButton*>(dialog.item(id)); }

// Where a press checks the radio button: its circle, on the side its direction puts it.
QPoint circleOf(QRadioButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button).center();
}

const PeriodChoice kPeriodChoices[] = {
    {"a click",
        [](CEventsReportDlg& d, int, int to) {
            QTest::mouseClick(radio(d, to), Qt::LeftButton, Qt::NoModifier, circleOf(radio(d, to)));
        }},
    {"the arrow keys",
        [](CEventsReportDlg& d, int from, int to) {
            radio(d, from)->setFocus();
            const int steps = (to - from) > 0 ? to - from : from - to;
            for (int step = 0; step < steps; ++step)
                QTest::keyClick(QApplication::focusWidget(), to > from ? Qt::Key_Down : Qt::Key_Up);
        }},
    {"a screen reader",
        [](CEventsReportDlg& d, int, int to) {
            QAccessibleInterface* button = QAccessible::queryAccessibleInterface(radio(d, to));
            ASSERT_TRUE(button && button->actionInterface());
            const QStringList actions = button->actionInterface()->actionNames();
            ASSERT_FALSE(actions.isEmpty());
            button->actionInterface()->doAction(actions.first()); // what the reader offers for it
        }},
};

// "Show event description" serves the year pages only: it is there to tick
// for a year however the year was chosen, in either language, and greyed
// again for one Shabbat.
TEST_F(CEventsReportDlgTest, TheDescriptionsCanBeTickedForAYearHoweverItIsChosen)
{
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        for (const PeriodChoice& choice : kPeriodChoices) {
            for (const int year : {int(D::HebrewYear), int(D::CivilYear)}) {
                SCOPED_TRACE(std::string(choice.way) + (hebrew ? ", in Hebrew, " : ", in English, ")
                    + (year == D::HebrewYear ? "a Hebrew year" : "a civil year"));
                fromTheDiary([&](CEventsReportDlg& report) {
                    ASSERT_FALSE(report.IsDlgItemEnabled(D::ShowDescription));
                    choice.choose(report, D::OneShabbat, year);
                    ASSERT_TRUE(report.IsDlgButtonChecked(year));
                    EXPECT_TRUE(report.IsDlgItemEnabled(D::ShowDescription));
                    choice.choose(report, year, D::OneShabbat);
                    ASSERT_TRUE(report.IsDlgButtonChecked(D::OneShabbat));
                    EXPECT_FALSE(report.IsDlgItemEnabled(D::ShowDescription));
                });
            }
        }
    }
}

TEST_F(CEventsReportDlgTest, OpensWithChiuvsForOneShabbatAndTheSavedOptions)
{
    EventReportSettings s;
    s.IgnoreBirthDates = s.ShowOnlyPayingMembers = s.IgnoreChiuvs = s.UseParashaForBirthday = true;
    s.IgnoreWomenEvents = false;
    s.EventsPrecedeShabbat = false;
    s.ConsiderChiuvsBothShabbats = s.IncludeHolidays = s.ShowEventDescription = true;
    saved() = s;
    // A weekday before Pesach: the date moves to the Shabbat while holidays are not yet ticked.
    auto dialog = open(civil(30, 3, 2026));
    EXPECT_EQ(shown(*dialog), "2026-04-04");
    EXPECT_TRUE(dialog->IsDlgButtonChecked(D::TypeChiuvs));
    EXPECT_TRUE(dialog->IsDlgButtonChecked(D::OneShabbat));
    EXPECT_FALSE(dialog->IsDlgItemEnabled(D::ShowDescription));
    const struct {
        int id;
        bool on;
    } boxes[] = {{D::IgnoreBirthdays, true}, {D::OnlyPaying, true}, {D::IgnoreChiuvs, true},
        {D::ParashaAsBirthday, true}, {D::IgnoreWomen, false}, {D::IgnoreAnniversaries, false}, {D::IgnorePrefs, false},
        {D::EventsBefore, true}, {D::EventsAfter, false}, {D::ChiuvsAfter, true}, {D::BothShabbats, true},
        {D::IncludeHolidays, true}, {D::ShowDescription, true}};
    for (const auto& box : boxes)
        EXPECT_EQ(dialog->IsDlgButtonChecked(box.id) != 0, box.on) << box.id;

    // Closing with nothing changed stores the same options, the disabled box included.
    dialog->pressButton(IDOK);
    EXPECT_TRUE(dialog->isEnded());
    EXPECT_EQ(saved(), s);
}

TEST_F(CEventsReportDlgTest, WithHolidaysTheDateStopsOnTheHolidayAndShowsItsName)
{
    auto dialog = open(civil(28, 3, 2026));
    const QString reading = dialog->GetDlgItemText(D::Reading);
    EXPECT_FALSE(reading.isEmpty());
    dialog->CheckDlgButton(D::IncludeHolidays, 1);
    dialog->pressButton(D::NextDate);
    EXPECT_EQ(shown(*dialog), "2026-04-02");
    EXPECT_EQ(
        dialog->GetDlgItemText(D::Reading), QString::fromUtf16(YomTovNameOfHebrewDate(civil(2, 4, 2026), 1, true)));
    dialog->pressButton(D::PrevDate);
    EXPECT_EQ(shown(*dialog), "2026-03-28");
    EXPECT_EQ(dialog->GetDlgItemText(D::Reading), reading);

    // Without holidays the holiday is passed over.
    dialog->CheckDlgButton(D::IncludeHolidays, 0);
    dialog->pressButton(D::NextDate);
    EXPECT_EQ(shown(*dialog), "2026-04-04");
}

TEST_F(CEventsReportDlgTest, AHolidayShownWithoutHolidaysHasNoReportDateBeforeIt)
{
    member(1, "Dan", "Levi", 0);
    personal(1, PersonalDates::Obligation, civil(31, 3, 2026));
    auto dialog = open(civil(28, 3, 2026));
    dialog->CheckDlgButton(D::IncludeHolidays, 1);
    dialog->pressButton(D::NextDate);
    dialog->BuildReport();
    EXPECT_EQ(dialog->report().lineCount, 1);

    dialog->CheckDlgButton(D::IncludeHolidays, 0);
    EXPECT_EQ(stored(dialog->reportDate()), "2026-04-02");
    dialog->BuildReport();
    EXPECT_EQ(dialog->report().lineCount, 0);
}

TEST_F(CEventsReportDlgTest, SteppingStopsAtTheCalendarsEnds)
{
    auto last = open(kLastHebrewDate);
    last->pressButton(D::NextDate);
    EXPECT_EQ(last->reportDate(), kLastHebrewDate);
    auto first = open(kFirstHebrewDate);
    const HebrewDate firstShabbat = first->reportDate();
    first->pressButton(D::PrevDate);
    EXPECT_EQ(first->reportDate(), firstShabbat);
}

TEST_F(CEventsReportDlgTest, AQueueTypeDeletedSinceLeavesNoneAndStoresNothing)
{
    run("insert into queue_type (id, desc) values(40, 'Arvit of the youth')");
    const int types = value("select count(*) from queue_type").toInt();
    saved().FilterByQueueType = 40;
    auto kept = open(civil(9, 5, 2026));
    EXPECT_EQ(kept->queueList()->count(), types + 1);
    EXPECT_EQ(kept->queueList()->currentText(), "Arvit of the youth");
    kept->pressButton(IDOK);
    EXPECT_EQ(saved().FilterByQueueType, 40);

    saved().FilterByQueueType = 90;
    auto gone = open(civil(9, 5, 2026));
    EXPECT_EQ(gone->queueList()->currentText(), Translate("Global", "NONE"));
    gone->pressButton(IDOK);
    EXPECT_EQ(saved().FilterByQueueType, 0);
}

TEST_F(CEventsReportDlgTest, EscapeStoresTheOptionsLikeBack)
{
    auto dialog = open(civil(9, 5, 2026));
    dialog->pressButton(D::HebrewYear);
    EXPECT_TRUE(dialog->IsDlgItemEnabled(D::ShowDescription));
    dialog->CheckDlgButton(D::ShowDescription, 1);
    dialog->pressButton(D::OneShabbat);
    EXPECT_FALSE(dialog->IsDlgItemEnabled(D::ShowDescription));
    dialog->CheckDlgButton(D::IgnoreWomen, 0);
    dialog->CheckDlgButton(D::ChiuvsBefore, 1);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isEnded());
    EXPECT_TRUE(saved().ShowEventDescription);
    EXPECT_FALSE(saved().IgnoreWomenEvents);
    EXPECT_FALSE(saved().ChiuvsPrecedeShabbat);
    EXPECT_TRUE(saved().EventsPrecedeShabbat);
}

TEST_F(CEventsReportDlgTest, TheReportFollowsTheTypeAndPeriod)
{
    member(1, "Dan", "Levi", 0);
    personal(1, PersonalDates::Birthday, civil(5, 5, 2026));
    personal(1, PersonalDates::Obligation, civil(6, 5, 2026));
    auto dialog = open(civil(9, 5, 2026));
    const struct {
        int type;
        int period;
        int lines;
    } cases[] = {{D::TypeChiuvs, D::OneShabbat, 1}, {D::TypeEvents, D::OneShabbat, 1}, {D::TypeBoth, D::OneShabbat, 2},
        {D::TypeBoth, D::HebrewYear, 3}, {D::TypeChiuvs, D::CivilYear, 2}};
    for (const auto& c : cases) {
        dialog->CheckDlgButton(c.type, 1);
        dialog->CheckDlgButton(c.period, 1);
        dialog->BuildReport();
        EXPECT_EQ(dialog->report().lineCount, c.lines) << c.type << " " << c.period;
    }
}

// A period with nothing to list says so instead of a blank preview; one
// with a line opens the preview.
TEST_F(CEventsReportDlgTest, AnEmptyReportSaysSoInsteadOfABlankPage)
{
    useHebrew();
    auto dialog = open(civil(9, 5, 2026));
    Dialog::answerNextModal(IDOK); // the message
    Dialog::answerNextModal(IDOK); // a preview, were it opened
    dialog->pressButton(D::Print);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 1);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Diary", "NO_EVENTS_TO_PRINT"));
    Dialog::clearPreAnswers();

    member(1, "Dan", "Levi", 0);
    personal(1, PersonalDates::Obligation, civil(6, 5, 2026));
    Dialog::answerNextModal(IDOK); // the preview
    dialog->pressButton(D::Print);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
}

// A year of a large congregation takes seconds to gather before the
// preview: the wait cursor shows meanwhile, and is gone when the preview
// waits for the user, as when the message of an empty report does.
TEST_F(CEventsReportDlgTest, TheReportIsGatheredUnderTheWaitCursor)
{
    member(1, "Dan", "Levi", 0);
    personal(1, PersonalDates::Obligation, civil(6, 5, 2026));
    auto dialog = open(civil(9, 5, 2026));
    dialog->pressButton(D::TypeBoth);
    dialog->pressButton(D::HebrewYear);
    CursorAtEachStatement cursors(db);
    std::optional<bool> waitingWhileShown;
    const bool shown = StepsInModal<CPrintPreviewDlg>([&] { dialog->pressButton(D::Print); },
        [&](CPrintPreviewDlg& preview) {
            cursors.stop(); // what the preview reads while the user looks is the user's own wait
            waitingWhileShown = QGuiApplication::overrideCursor() != nullptr;
            preview.pressButton(CPrintPreviewDlg::ID_CLOSE);
        });
    ASSERT_TRUE(shown);
    ASSERT_FALSE(cursors.shapes.isEmpty());
    EXPECT_EQ(cursors.shapes.count(Qt::WaitCursor), cursors.shapes.size()) << "statements without the wait cursor";
    EXPECT_EQ(waitingWhileShown, false);

    run("delete from member_prefs");
    cursors.shapes.clear();
    cursors.start();
    std::optional<bool> waitingAtMessage;
    StepsInModal<Dialog>([&] { dialog->pressButton(D::Print); },
        [&](Dialog& message) {
            cursors.stop();
            waitingAtMessage = QGuiApplication::overrideCursor() != nullptr;
            message.pressButton(IDOK);
        });
    ASSERT_FALSE(cursors.shapes.isEmpty());
    EXPECT_EQ(cursors.shapes.count(Qt::WaitCursor), cursors.shapes.size());
    EXPECT_EQ(waitingAtMessage, false);
}

} // namespace
