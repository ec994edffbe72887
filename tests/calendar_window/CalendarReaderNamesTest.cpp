// The names a screen reader says for the perpetual calendar's inputs, in the
// program's language: each field and each arrow by what it moves, no two
// alike, none the title of its group, and the times of the day by its caption;
// the arrows of the monthly report it opens too.
#include "CalendarWindowFixture.h"

#include "calendar_window/CVEKCalendar.h"
#include "calendar_window/CVEKDlg.h"
#include "calendar_window/CVEKReportMonthlyDlg.h"
#include "calendar_window/CalendarMenu.h"
#include "calendar_window/CVEKTimesEventsDlg.h"
#include "calendar_window/CalendarGridAccessible.h"
#include "calendar_window/DeltaSpinButton.h"

#include <QAccessible>
#include <QGroupBox>
#include <QSet>
#include <QTimer>
#include <QToolButton>

namespace {

class CalendarReaderNamesTest : public CalendarWindowFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        CalendarWindowFixture::SetUp();
        if (GetParam())
            useHebrew();
    }
    static QString heard(QObject* object)
    {
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(object);
        return read ? read->text(QAccessible::Name) : QStringLiteral("<no interface>");
    }
};

TEST_P(CalendarReaderNamesTest, EveryInputIsNamedByWhatItMoves)
{
    const bool hebrew = GetParam();
    struct Named {
        int id;
        const char16_t* english;
        const char16_t* hebrew;
    };
    // The month lists too: Qt's own combo box on Linux would say the month
    // it shows, not what the list is for.
    const Named fields[] = {
        {CVEKDlg::HebrewDay, u"Hebrew day", u"יום בתאריך העברי"},
        {CVEKDlg::HebrewMonth, u"Hebrew month", u"חודש בתאריך העברי"},
        {CVEKDlg::CivilMonth, u"Civil month", u"חודש בתאריך הלועזי"},
        {CVEKDlg::HebrewYear, u"Hebrew year", u"שנה בתאריך העברי"},
        {CVEKDlg::CivilDay, u"Civil day", u"יום בתאריך הלועזי"},
        {CVEKDlg::CivilYear, u"Civil year", u"שנה בתאריך הלועזי"},
    };
    const Named arrows[] = {
        {CVEKDlg::HebrewDaySpin, u"Next Hebrew day", u"היום הבא בתאריך העברי"},
        {CVEKDlg::HebrewYearSpin, u"Next Hebrew year", u"השנה הבאה בתאריך העברי"},
        {CVEKDlg::HebrewDecadeSpin, u"Ten Hebrew years later", u"עשר שנים קדימה בתאריך העברי"},
        {CVEKDlg::CivilDaySpin, u"Previous civil day", u"היום הקודם בתאריך הלועזי"},
        {CVEKDlg::CivilYearSpin, u"Previous civil year", u"השנה הקודמת בתאריך הלועזי"},
        {CVEKDlg::CivilDecadeSpin, u"Ten civil years earlier", u"עשר שנים אחורה בתאריך הלועזי"},
    };
    CVEKDlg calendar(nullptr, 1);
    calendar.Create();
    for (const Named& field : fields)
        EXPECT_EQ(heard(calendar.item(field.id)), QString::fromUtf16(hebrew ? field.hebrew : field.english));
    // Up arrows of the Hebrew row, down arrows of the civil one.
    for (const Named& arrow : arrows) {
        auto* spin = qobject_cast<DeltaSpinButton*>(calendar.item(arrow.id));
        QToolButton* button = arrow.id == CVEKDlg::HebrewDaySpin || arrow.id == CVEKDlg::HebrewYearSpin
                || arrow.id == CVEKDlg::HebrewDecadeSpin
            ? spin->upButton()
            : spin->downButton();
        EXPECT_EQ(heard(button), QString::fromUtf16(hebrew ? arrow.hebrew : arrow.english));
    }

    QSet<QString> groups;
    for (const QGroupBox* group : calendar.findChildren<QGroupBox*>())
        groups.insert(group->title());
    QStringList names;
    for (int id : {CVEKDlg::HebrewDay, CVEKDlg::HebrewMonth, CVEKDlg::HebrewYear, CVEKDlg::CivilDay,
             CVEKDlg::CivilMonth, CVEKDlg::CivilYear}) {
        names << heard(calendar.item(id));
    }
    for (const DeltaSpinButton* spin : calendar.findChildren<DeltaSpinButton*>())
        names << heard(spin->upButton()) << heard(spin->downButton());
    names << heard(calendar.grid());
    EXPECT_EQ(names.size(), 6 + 12 + 1);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << names.join(u'|').toStdString();
    for (const QString& name : names) {
        EXPECT_FALSE(groups.contains(name)) << name.toStdString();
        EXPECT_FALSE(name.trimmed().isEmpty());
    }
}

// A day of the month is said with its Hebrew date as it is spoken: the
// numerals with their geresh or gershayim and the month after "ב", as the
// civil month is said; in English as the calendar writes it.
TEST_P(CalendarReaderNamesTest, ADayIsSaidWithItsHebrewDateAsItIsSpoken)
{
    const struct {
        CivilDate day;
        const char16_t* english;
        const char16_t* hebrew;
    } days[] = {
        {{11, 12, 2026}, u"Friday, 1st in Teveth, year 5787, 11 December 2026",
            u"יום שישי, א' בטבת ה'תשפ\"ז, 11 בדצמבר 2026"},
        {{2, 4, 2026}, u"Thursday, 15th in Nisan, year 5786, 2 April 2026",
            u"יום חמישי, ט\"ו בניסן ה'תשפ\"ו, 2 באפריל 2026"},
        {{24, 3, 2024}, u"Sunday, 14th in Adar B, year 5784, 24 March 2024",
            u"יום ראשון, י\"ד באדר ב ה'תשפ\"ד, 24 במרץ 2024"},
        {{6, 10, 2024}, u"Sunday, 4th in Tishrei, year 5785, 6 October 2024",
            u"יום ראשון, ד' בתשרי ה'תשפ\"ה, 6 באוקטובר 2024"},
        {{3, 10, 2024}, u"Thursday, 1st in Tishrei, year 5785, 3 October 2024",
            u"יום חמישי, א' בתשרי ה'תשפ\"ה, 3 באוקטובר 2024"},
    };
    for (const auto& day : days) {
        const QString said = CalendarDayWords(day.day);
        EXPECT_EQ(said, QString::fromUtf16(GetParam() ? day.hebrew : day.english)) << said.toStdString();
    }
}

TEST_P(CalendarReaderNamesTest, TheTimesAndEventsAreNamedByTheirCaptions)
{
    const bool hebrew = GetParam();
    CVEKDlg calendar(nullptr, 0);
    calendar.Create();
    CVEKTimesEventsDlg* pane = calendar.timesEventsPane();
    EXPECT_EQ(heard(pane->item(CVEKTimesEventsDlg::Times)),
        hebrew ? QString::fromUtf16(u"זמני היום") : QStringLiteral("Times of the Day"));
    EXPECT_EQ(heard(pane->item(CVEKTimesEventsDlg::Events)),
        hebrew ? QString::fromUtf16(u"אירועי היום") : QStringLiteral("Today's Events"));
}

// The monthly report's four pairs of arrows, as its Reports command opens it:
// each arrow says which bound it moves and by how much.
TEST_P(CalendarReaderNamesTest, TheMonthlyReportsArrowsSayWhatTheyMove)
{
    const bool hebrew = GetParam();
    CVEKDlg calendar(nullptr, 0);
    calendar.Create();
    QStringList names;
    QTimer::singleShot(0, [&] {
        auto* report = qobject_cast<CVEKReportMonthlyDlg*>(QApplication::activeModalWidget());
        if (!report)
            return;
        for (int id : {CVEKReportMonthlyDlg::FirstYearSpin, CVEKReportMonthlyDlg::FirstDecadeSpin,
                 CVEKReportMonthlyDlg::LastYearSpin, CVEKReportMonthlyDlg::LastDecadeSpin}) {
            auto* spin = qobject_cast<DeltaSpinButton*>(report->item(id));
            names << heard(spin->upButton()) << heard(spin->downButton());
        }
        report->EndDialog(IDCANCEL);
    });
    calendar.dispatchCommand(CalendarMenu::MonthlyReport);
    ASSERT_EQ(names.size(), 8) << "the Reports command opened no monthly report";
    EXPECT_EQ(names.first(), hebrew ? QString::fromUtf16(u"מחודש - שנה קדימה") : QStringLiteral("From - next year"));
    EXPECT_EQ(names.last(),
        hebrew ? QString::fromUtf16(u"עד חודש - עשר שנים אחורה") : QStringLiteral("To - ten years earlier"));
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << names.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, CalendarReaderNamesTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Hebrew" : "English"; });

} // namespace
