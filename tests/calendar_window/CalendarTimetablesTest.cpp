/*
 * Prints the calendar window's daily, weekly and yearly timetables into a PDF and checks the pages
 * read back from it. The tests that print set a date on a window, or keep the one it opens with,
 * send it a menu command through the fixture's print method and get one string per page. Some then
 * open the same PDF again for its title, the places of its words or its framed boxes, which has to
 * happen before the next print replaces it. The sun table tests also look at the cells the window
 * keeps for the year. The last test needs no window: it checks how a number of items is laid out
 * in rows.
 */
#include "CalendarWindowFixture.h"
#include "PrintedFrames.h"
#include "PrintedPages.h"
#include "PrintedWords.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewNumeral.h"
#include "calendar_window/CVEKDlg.h"
#include "calendar_window/CalendarMenu.h"
#include "calendar_window/CalendarTimetables.h"
#include "ui/PrinterDefaults.h"

#include <QFileInfo>
#include <QSet>

namespace {

using namespace CalendarMenu;

// Keeps the printer defaults from leaking between tests: they are reached through static calls, so
// an orientation set in one test would otherwise still hold in the next.
class CalendarTimetablesTest : public CalendarWindowFixture {
protected:
    void SetUp() override
    {
        CalendarWindowFixture::SetUp();
        PrinterDefaults::reset();
    }
    void TearDown() override
    {
        PrinterDefaults::reset();
        CalendarWindowFixture::TearDown();
    }
    QStringList print(CVEKDlg& window, UINT command)
    {
        // Each print goes to the same file, which printThrough removes first, so a command that
        // prints nothing cannot be answered with the pages of the one before.
        return printed::printThrough(data.file("timetable.pdf"), [&] { window.dispatchCommand(int(command)); });
    }
    static int countOf(const QString& text, const QRegularExpression& pattern)
    {
        // Matches do not overlap: each search goes on from the end of the match before it.
        int count = 0;
        for (auto it = pattern.globalMatch(text); it.hasNext(); it.next())
            ++count;
        return count;
    }
};

TEST_F(CalendarTimetablesTest, EveryTimetableIsOnePageTitledWithThePlaceAndTheClock)
{
    struct Case {
        UINT command;
        const char* title;
    };
    const Case cases[] = {
        {DailyReport, "Daily Timetable"},
        {WeeklyReport, "Weekly Timetable"},
        {YearlyReport, "Shabbat Times of the Year"},
        {YearlySunset, "Sunset Times of the Year"},
        {YearlySunrise, "Sunrise Times of the Year"},
        {YearlyDawn, "Dawn Times of the Year"},
    };
    CVEKDlg window(nullptr, 0);
    window.Create();
    for (const Case& c : cases) {
        const QStringList pages = print(window, c.command);
        // An assertion that ends the test, because pages[0] below would be out of range on an
        // empty list.
        ASSERT_EQ(pages.size(), 1) << c.title;
        EXPECT_TRUE(pages[0].contains(c.title)) << pages[0].toStdString();
        EXPECT_TRUE(pages[0].contains("Standard time - Jerusalem (40)")) << c.title;
    }
    // The same window prints again after the clock is switched, so the heading has to follow the
    // setting at the time of printing.
    window.dispatchCommand(DaylightSaving1);
    const QStringList pages = print(window, DailyReport);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("Daylight saving time - Jerusalem (40)"));
}

// Every timetable in both languages, on a day of many events, and the
// Shabbatot of a year whose molads' lines run longest (5787): every word
// whole, clear of its neighbours and large enough to read.
TEST_F(CalendarTimetablesTest, EveryTimetablePrintsLegiblyInBothLanguages)
{
    const struct {
        CivilDate day;
        std::vector<UINT> commands;
    } cases[] = {
        {CivilDate(31, 12, 2024), {DailyReport, WeeklyReport, YearlyReport, YearlySunset, YearlySunrise,
                                      YearlyDawn}}, // Chanukah and Rosh Chodesh Tevet
        {CivilDate(1, 1, 2027), {YearlyReport}},
    };
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        // The window is built inside the loop, after the language is set. English comes first
        // because the loop only ever switches to Hebrew and not back.
        CVEKDlg window(nullptr, 0);
        window.Create();
        for (const auto& c : cases) {
            window.SetCivilDate(c.day);
            for (UINT command : c.commands) {
                ASSERT_EQ(print(window, command).size(), 1) << command;
                // The page count comes from the text; legibility needs the position and size of
                // each word, so the file is read a second time.
                EXPECT_TRUE(PrintsLegibly(readPdfWords(data.file("timetable.pdf"))))
                    << (hebrew ? "Hebrew " : "English ") << command << " of " << c.day.year;
            }
        }
    }
}

// Each timetable of each day, week or year prints into a file of its own
// name, in both languages: the second print does not offer the first's file.
TEST_F(CalendarTimetablesTest, EachTimetableIsPrintedUnderTheNameOfWhatItHolds)
{
    // The name of the synagogue is expected at the front of each English file name, before the
    // title of the timetable.
    app->settings.SynagogueName = QStringLiteral("Ohel Yaakov");
    const struct {
        UINT command;
        QString march2025, october2025; // the English names' ends for 14/03/2025 and 20/10/2025
    } cases[] = {
        {DailyReport, "Daily Timetable - 14-03-2025", "Daily Timetable - 20-10-2025"},
        {WeeklyReport, "Weekly Timetable 09-03-2025 - 15-03-2025", "Weekly Timetable 19-10-2025 - 25-10-2025"},
        {YearlyReport, "Shabbat Times of the Year - ", "Shabbat Times of the Year - "},
        {YearlySunset, "Sunset Times of the Year - ", "Sunset Times of the Year - "},
        {YearlySunrise, "Sunrise Times of the Year - ", "Sunrise Times of the Year - "},
        {YearlyDawn, "Dawn Times of the Year - ", "Dawn Times of the Year - "},
    };
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        CVEKDlg window(nullptr, 0);
        window.Create();
        QStringList names;
        for (const CivilDate day : {CivilDate(14, 3, 2025), CivilDate(20, 10, 2025)}) {
            window.SetCivilDate(day);
            for (const auto& c : cases) {
                ASSERT_EQ(print(window, c.command).size(), 1) << c.command;
                const QString name = PdfTitle(data.file("timetable.pdf"));
                // The title inside the PDF and the file name the preview offered have to agree, so
                // either can stand for the other in the checks below.
                EXPECT_EQ(QFileInfo(CPrintPreviewDlg::lastOfferedFile()).completeBaseName(), name);
                names << name;
                // The Hebrew names are held only to the agreement above and to being distinct.
                if (hebrew)
                    continue;
                const QString end = day.month == 3 ? c.march2025 : c.october2025;
                EXPECT_TRUE(name.startsWith("Ohel Yaakov - " + end)) << name.toStdString();
                // Relies on the order of the command ids: the yearly ones must be numbered from
                // YearlyReport up, and the daily and weekly ones below it, as their names carry
                // civil dates and no Hebrew year.
                if (c.command >= YearlyReport)
                    EXPECT_TRUE(name.contains(day.month == 3 ? "5785" : "5786")) << name.toStdString();
            }
        }
        // Six commands on two days give twelve names for each language; a set smaller than the
        // list means that two prints share a name.
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << names.join(" | ").toStdString();
    }
}

TEST_F(CalendarTimetablesTest, TheDailyTimetableListsTheTimesAndTheEventsOfTheDay)
{
    CVEKDlg window(nullptr, 0);
    window.Create();
    window.SetCivilDate(CivilDate(14, 3, 2025)); // Purim
    const QStringList pages = print(window, DailyReport);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    EXPECT_TRUE(page.contains("14/03/2025")) << page.toStdString();
    EXPECT_TRUE(page.contains(QRegularExpression("Sunrise\\s+\\d\\d:\\d\\d")));
    EXPECT_TRUE(page.contains("Year 5785 since the Creation")) << "the events box as shown";
    // indexOf gives -1 for a text that is absent, which would pass as the smaller number, so this
    // comparison leans on the Sunrise check above.
    EXPECT_LT(page.indexOf("Sunrise"), page.indexOf("since the Creation"));
}

TEST_F(CalendarTimetablesTest, TheShabbatTimetableListsEveryFridayOfTheYearOnAPortraitPage)
{
    // Landscape is set on purpose, as the opposite of the page this report prints on; only then
    // does the last check show that the earlier orientation was restored.
    PrinterDefaults::SetOrientation(DMORIENT_LANDSCAPE);
    CVEKDlg window(nullptr, 0);
    window.Create();
    window.SetCivilDate(CivilDate(1, 1, 2025)); // 5785
    int fridays = 0;
    // Counts the Fridays by walking the year day by day until the date turns to 5786, apart from
    // the report's own reckoning. Weekday 6 is Friday, and the comparison adds 1 or 0.
    for (HebrewDate day(1, 1, 5785); day.year == 5785; day = NextHebrewDay(day))
        fridays += DayNumberWeekday(HebrewDayNumber(day)) == 6;
    const QStringList pages = print(window, YearlyReport);
    ASSERT_EQ(pages.size(), 1);
    // Four times in a row stand for one Friday's line, so the number of matches can be compared
    // with the number of Fridays.
    const QRegularExpression fourTimes("\\d\\d:\\d\\d\\s+\\d\\d:\\d\\d\\s+\\d\\d:\\d\\d\\s+\\d\\d:\\d\\d");
    EXPECT_EQ(countOf(pages[0], fourTimes), fridays) << pages[0].toStdString();
    // 1 Tishrei 5785 was a Thursday, 3 October 2024, so its first Friday is the 2nd.
    EXPECT_TRUE(pages[0].contains("Tishrei 2nd")) << "the first Friday of 5785";
    EXPECT_TRUE(pages[0].contains("Shabbat Mevarchim")) << "with the molad after the reading";
    EXPECT_EQ(PrinterDefaults::GetOrientation(), DMORIENT_LANDSCAPE) << "set back after the portrait page";
}

TEST_F(CalendarTimetablesTest, ALeapYearSunTableHasFourteenColumnsAndEmptyThirtiethDays)
{
    CVEKDlg window(nullptr, 0);
    window.Create();
    window.SetCivilDate(CivilDate(1, 1, 2024)); // 5784, a leap year
    const QStringList pages = print(window, YearlySunset);
    ASSERT_EQ(pages.size(), 1);
    // The dot does not match a line break here, so the headings from Day to Elul must stand on one
    // line of the extracted text: the day column and thirteen months.
    EXPECT_TRUE(pages[0].contains(QRegularExpression("Day\\s+Tishrei\\s+Heshvan.*Adar A\\s+Adar B\\s+Nisan.*Elul")))
        << pages[0].toStdString();
    EXPECT_EQ(PrinterDefaults::GetOrientation(), DMORIENT_PORTRAIT) << "set back after the landscape page";

    const auto& cells = window.timetables().yearCells();
    // There is a cell for each of 30 days in each of 13 months, 390 in all, whether or not the day
    // exists. 5784 has 383 days, so seven cells, the 30th of its short months, stay empty.
    ASSERT_EQ(cells.size(), 30u * 13u);
    for (const CalendarTimetables::YearCell& cell : cells) {
        const bool exists = cell.day <= HebrewMonthLength(5784, cell.month);
        // Checks both directions at once: a day that exists must have a text, and one that does
        // not must have none.
        EXPECT_EQ(cell.text.isEmpty(), !exists) << cell.day << "/" << cell.month;
        if (exists) {
            EXPECT_TRUE(cell.text.contains(QRegularExpression("^\\d\\d:\\d\\d (Su|Mo|Tu|We|Th|Fr|Sa)$")))
                << cell.text.toStdString();
        }
    }
}

TEST_F(CalendarTimetablesTest, TheHebrewSunTableLabelsItsDaysWithHebrewNumerals)
{
    useHebrew();
    CVEKDlg window(nullptr, 0);
    window.Create();
    window.SetCivilDate(CivilDate(1, 1, 2024));
    const QStringList pages = print(window, YearlySunrise);
    ASSERT_EQ(pages.size(), 1);
    // 15 and 16 are the numerals written out of pattern, as 9 and 6 or 9 and 7, not 10 and 5 or 10
    // and 6.
    for (int day : {1, 15, 16, 29, 30})
        EXPECT_TRUE(pages[0].contains(HebrewNumeral(day))) << day;
    EXPECT_TRUE(pages[0].contains("אדר ב")) << pages[0].toStdString();
    const auto& cells = window.timetables().yearCells();
    EXPECT_TRUE(cells.front().text.endsWith(" ש")) << "1 Tishrei 5784 was a Shabbat";
}

TEST_F(CalendarTimetablesTest, TheWeeklyTimetableRunsSundayToShabbatAcrossTheYearsTurn)
{
    CVEKDlg window(nullptr, 0);
    window.Create();
    // The week runs from 29 September to 5 October 2024, and 1 Tishrei 5785 is its Thursday, so
    // both the civil month and the Hebrew year change within it.
    window.SetCivilDate(CivilDate(2, 10, 2024)); // Wednesday, 29 Elul 5784
    const QStringList pages = print(window, WeeklyReport);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    int from = 0;
    for (const char* day : {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}) {
        // Each search starts where the last name was found, which enforces the order of the days;
        // a name that is missing or comes too early gives -1 and fails.
        const int at = int(page.indexOf(day, from));
        EXPECT_GE(at, from) << day;
        from = at;
    }
    EXPECT_TRUE(page.contains("Sep.")) << "Sunday 29 September";
    EXPECT_TRUE(page.contains("Oct."));
    EXPECT_TRUE(page.contains("Daf Yomi:"));
}

// The weekly timetable in both languages: each day's name and dates stand
// inside their framed boxes, three points clear of the frame ("יום ראשון" is
// the widest).
TEST_F(CalendarTimetablesTest, TheWeeklyTimetablesDaysStandInsideTheirBoxes)
{
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        CVEKDlg window(nullptr, 0);
        window.Create();
        window.SetCivilDate(CivilDate(2, 10, 2024));
        ASSERT_EQ(print(window, WeeklyReport).size(), 1);
        const QString pdf = data.file("timetable.pdf");
        std::vector<PrintedCell> boxes = FramedBoxes(pdf, 0, 40, 80);
        for (PrintedCell& box : boxes)
            box.box.adjust(3, 0, -3, 0);
        EXPECT_EQ(boxes.size(), 14u) << "two boxes a day";
        EXPECT_TRUE(PrintsLegibly(readPdfWords(pdf), boxes)) << (hebrew ? "Hebrew" : "English");
    }
}

// Full rows are numbered down each column, and what is left over goes into one more row, pushed to
// its end, with -1 for an empty place. For 8 items in 3 columns, 8 / 3 gives two full rows holding
// 0 to 5, and items 6 and 7 make the last row {-1, 6, 7}.
TEST(WeekTableRowsTest, RowsFillColumnByColumnAndTheRemainderEndsTheLastRow)
{
    using Rows = std::vector<WeekTableRow>;
    EXPECT_EQ(WeekTableRows(5, 2), (Rows {{0, 2}, {1, 3}, {-1, 4}}));
    // An exact multiple adds no row for a remainder, while a single item in two columns has no
    // full row and is all remainder.
    EXPECT_EQ(WeekTableRows(4, 2), (Rows {{0, 2}, {1, 3}}));
    EXPECT_EQ(WeekTableRows(7, 3), (Rows {{0, 2, 4}, {1, 3, 5}, {-1, -1, 6}}));
    EXPECT_EQ(WeekTableRows(8, 3), (Rows {{0, 2, 4}, {1, 3, 5}, {-1, 6, 7}}));
    EXPECT_EQ(WeekTableRows(1, 2), (Rows {{-1, 0}}));
    EXPECT_TRUE(WeekTableRows(0, 2).empty());
}

} // namespace
