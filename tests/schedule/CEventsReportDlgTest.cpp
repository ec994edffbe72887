// The events report window driven through its controls: what it opens with,
// how its date steps, and what it remembers when it closes.
#include "EventsReportFixture.h"

#include "calendar/Holidays.h"
#include "core/LanguageDocument.h"
#include "schedule/CEventsReportDlg.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QTest>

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
};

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
        {D::ParashaAsBirthday, true}, {D::IgnoreWomen, false}, {D::IgnoreAnniversaries, false},
        {D::IgnorePrefs, false}, {D::EventsBefore, true}, {D::EventsAfter, false}, {D::ChiuvsAfter, true},
        {D::BothShabbats, true}, {D::IncludeHolidays, true}, {D::ShowDescription, true}};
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
    EXPECT_EQ(dialog->GetDlgItemText(D::Reading),
        QString::fromUtf16(YomTovNameOfHebrewDate(civil(2, 4, 2026), 1, true)));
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

} // namespace
