#include "CalendarWindowFixture.h"
#include "YearFieldKeys.h"
#include "../members/MemberBalloons.h"
#include "PrintedFrames.h"
#include "PrintedPages.h"
#include "PrintedWords.h"
#include "../common/StepsInModal.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/DayEvents.h"
#include "calendar/HebrewDateText.h"
#include "calendar/HebrewNumeral.h"
#include "calendar/WeeklyReadings.h"
#include "calendar_window/CVEKDlg.h"
#include "calendar_window/CVEKReportMonthlyDlg.h"
#include "calendar_window/CalendarMenu.h"
#include "calendar_window/MonthlyTimesPage.h"
#include "core/SectionTexts.h"
#include "platform/widgets/CBalloonHelp.h"
#include "ui/PrinterDefaults.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QFileInfo>
#include <QSet>
#include <QImage>

#include <map>

namespace {

// Every word of the texts printed whole as often as they hold it (the words
// counted, each as often as it stands in them).
void expectPrintedWhole(const PrintedWords& words, const std::map<QString, int>& expected, const std::string& what)
{
    std::map<QString, int> printed;
    for (const PrintedPage& page : words.pages)
        for (const PrintedWord& word : page.words)
            ++printed[word.text];
    for (const auto& [word, times] : expected)
        EXPECT_GE(printed[word], times) << word.toStdString() << " " << what << " printed whole";
}

class MonthlyReportTest : public CalendarWindowFixture {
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
    QStringList print(CVEKReportMonthlyDlg& report)
    {
        return printed::printThrough(
            data.file("monthly.pdf"), [&] { report.pressButton(CVEKReportMonthlyDlg::PrintPreview); });
    }
    // Chooses the range's last month in its list as a user does: the month at
    // `index`, or the list's last one when `index` is negative.
    static void chooseLastMonth(CVEKReportMonthlyDlg& report, int index)
    {
        auto* last = qobject_cast<QComboBox*>(report.item(CVEKReportMonthlyDlg::LastMonth));
        last->setCurrentIndex(index < 0 ? last->count() - 1 : index);
        report.OnMonthChosen(CVEKReportMonthlyDlg::LastMonth);
    }
    static QString shownMonth(CVEKReportMonthlyDlg& report, int id)
    {
        return qobject_cast<QComboBox*>(report.item(id))->currentText();
    }
    // Clicks into the year field, selects its text and types over it key by key.
    static void typeYear(CVEKReportMonthlyDlg& report, int id, const QString& typed)
    {
        auto* field = qobject_cast<QLineEdit*>(report.item(id));
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        for (QChar ch : typed)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    // Clicks into the year field, selects its text and pastes over it.
    static void pasteYear(CVEKReportMonthlyDlg& report, int id, const QString& pasted)
    {
        auto* field = qobject_cast<QLineEdit*>(report.item(id));
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }
    // Tab out of the field.
    static void leaveYear(CVEKReportMonthlyDlg& report, int id)
    {
        QTest::keyClick(report.item(id), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    static QString balloonAt(CVEKReportMonthlyDlg& report, int id) { return memberballoons::at(report, id); }
    static void closeBalloons() { memberballoons::closeAll(); }

    // What the user does between a year refused in the first field and the
    // same year typed into the last one.
    enum class Between { Nothing, MonthList, YearSpin };
    static void refuseThenTakeTheNextYear(
        CVEKReportMonthlyDlg& report, bool hebrew, const QString& next, Between between, bool enter);
};

TEST_F(MonthlyReportTest, AdarIIToNisanIsTwoMonthsOnOneHalfPage)
{
    CVEKDlg window(nullptr, 0);
    window.Create();
    CVEKReportMonthlyDlg report(&window);
    report.SetHebrewDate(HebrewDate(10, 7, 5784)); // Adar II
    report.Create();
    EXPECT_EQ(shownMonth(report, CVEKReportMonthlyDlg::FirstMonth), "Adar B");
    chooseLastMonth(report, 7); // Nisan
    EXPECT_EQ(report.range().monthCount(), 2);
    report.CheckDlgButton(CVEKReportMonthlyDlg::HalfPage, BST_CHECKED);
    const QStringList pages = print(report);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(report.monthsPerPage(), 2);
    EXPECT_TRUE(pages[0].contains("Monthly Timetable - Adar B")) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("Monthly Timetable - Nisan"));
    EXPECT_LT(pages[0].indexOf("Adar B"), pages[0].indexOf("Nisan"));
    EXPECT_EQ(PrinterDefaults::GetOrientation(), DMORIENT_PORTRAIT);

    report.CheckDlgButton(CVEKReportMonthlyDlg::FullPage, BST_CHECKED);
    EXPECT_EQ(print(report).size(), 2) << "a month to each landscape page";
    EXPECT_EQ(PrinterDefaults::GetOrientation(), DMORIENT_PORTRAIT) << "back to portrait afterwards";
}

// The monthly timetable of a leap year's Adar months, a whole page and half
// a page each, in both languages: every word whole, clear of its neighbours
// and large enough to read.
TEST_F(MonthlyReportTest, TheMonthlyTimetablePrintsLegiblyInBothLanguages)
{
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        CVEKDlg window(nullptr, 0);
        window.Create();
        CVEKReportMonthlyDlg report(&window);
        report.SetHebrewDate(HebrewDate(1, 6, 5784)); // Adar I
        report.Create();
        chooseLastMonth(report, 7); // Nisan
        for (int half : {CVEKReportMonthlyDlg::FullPage, CVEKReportMonthlyDlg::HalfPage}) {
            report.CheckDlgButton(CVEKReportMonthlyDlg::FullPage, half == CVEKReportMonthlyDlg::FullPage);
            report.CheckDlgButton(CVEKReportMonthlyDlg::HalfPage, half == CVEKReportMonthlyDlg::HalfPage);
            ASSERT_FALSE(print(report).isEmpty());
            EXPECT_TRUE(PrintsLegibly(readPdfWords(data.file("monthly.pdf"))))
                << (hebrew ? "Hebrew " : "English ") << half;
        }
    }
}

// A whole leap year on half pages, in both languages: the readings with
// their special Shabbatot ("Ha'azinu - Shabbat Shuva", "Tzav - Shabbat
// HaGadol") print whole in their day's cell, on two lines where one cannot
// hold them, never cut.
TEST_F(MonthlyReportTest, AYearOnHalfPagesPrintsEveryShabbatsNamesWhole)
{
    // Every word of the year's readings, as often as the readings hold it.
    auto readingWords = [this](bool english) {
        std::map<QString, int> words;
        for (HebrewDate day(1, 1, 5784); day.year == 5784; day = NextHebrewDay(day))
            if (DayNumberWeekday(HebrewDayNumber(day)) == 7)
                if (const char16_t* name = ParashaNameOfHebrewDate(day, english, app->settings.Vek_Parsha_Mode))
                    for (const QString& word : QString::fromUtf16(name).split(u' ', Qt::SkipEmptyParts))
                        ++words[word];
        return words;
    };
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        CVEKDlg window(nullptr, 0);
        window.Create();
        CVEKReportMonthlyDlg report(&window);
        report.SetHebrewDate(HebrewDate(1, 1, 5784)); // Tishrei of a leap year
        report.Create();
        chooseLastMonth(report, -1); // Elul
        ASSERT_EQ(report.range().monthCount(), 13);
        report.CheckDlgButton(CVEKReportMonthlyDlg::HalfPage, BST_CHECKED);
        ASSERT_FALSE(print(report).isEmpty());
        const PrintedWords words = readPdfWords(data.file("monthly.pdf"));
        EXPECT_TRUE(PrintsLegibly(words)) << hebrew;
        if (hebrew)
            continue; // pdftotext does not give Hebrew words back as drawn
        expectPrintedWhole(words, readingWords(true), "of a reading");
    }
}

// A month on a half page with a festival on a Shabbat, or a reading with the
// reading outside Israel, in both languages: the end of Shabbat's long name
// and the reading wrap into the day's free lines at the size of the times
// and of the readings, and every word of them prints whole.
TEST_F(MonthlyReportTest, ANameTooLongForItsLineWrapsIntoTheCellsFreeLines)
{
    const struct {
        const char* month;
        HebrewDate festival; // a festival on a Shabbat, or a Shabbat of the month
    } cases[] = {
        {"Tishrei 5785, Yom Kippur on a Shabbat", HebrewDate(10, 1, 5785)},
        {"Sivan 5787, Shavuot on Friday and Shabbat, readings apart outside Israel", HebrewDate(7, 10, 5787)},
    };
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        for (const auto& c : cases) {
            ASSERT_EQ(DayNumberWeekday(HebrewDayNumber(c.festival)), 7) << c.month;
            CVEKDlg window(nullptr, 0);
            window.Create();
            CVEKReportMonthlyDlg report(&window);
            report.SetHebrewDate(c.festival);
            report.Create();
            ASSERT_EQ(report.range().monthCount(), 1) << c.month;
            report.CheckDlgButton(CVEKReportMonthlyDlg::HalfPage, BST_CHECKED);
            ASSERT_FALSE(print(report).isEmpty());
            const PrintedWords words = readPdfWords(data.file("monthly.pdf"));
            const std::string run = c.month + std::string(hebrew ? ", Hebrew" : ", English");
            EXPECT_TRUE(PrintsLegibly(words)) << run;
            if (hebrew)
                continue; // pdftotext does not give Hebrew words back as drawn
            ASSERT_EQ(words.pages.size(), 1u) << run;
            const PrintedPage& page = words.pages[0];
            double times = 0;
            for (const PrintedWord& word : page.find("Sunrise"))
                times = std::max(times, word.points);
            ASSERT_GT(times, kLegiblePoints) << run;
            // Every Shabbat's reading, word by word.
            std::map<QString, int> expected;
            const HebrewDate first(1, c.festival.month, c.festival.year);
            for (HebrewDate day = first; day.month == first.month; day = NextHebrewDay(day))
                if (DayNumberWeekday(HebrewDayNumber(day)) == 7)
                    if (const char16_t* name = ParashaNameOfHebrewDate(day, true, app->settings.Vek_Parsha_Mode))
                        for (const QString& word : QString::fromUtf16(name).split(u' ', Qt::SkipEmptyParts))
                            ++expected[word];
            for (const auto& [word, count] : expected)
                EXPECT_GE(int(page.find(word).size()), count) << word.toStdString() << " whole, " << run;
            // The festival's end, on two lines where there is room, else in its short form: at the times' size.
            auto ends = page.find("Sabbath/Chag");
            for (const PrintedWord& word : page.find("Motzash"))
                ends.push_back(word);
            ASSERT_FALSE(ends.empty()) << run;
            for (const PrintedWord& word : ends)
                EXPECT_GE(word.points, times - 0.05) << word.text.toStdString() << " at the times' size, " << run;
        }
    }
}

// The day cells of a printed month, in points, read from the page's drawing
// (pdftoppm at 72 dots per inch without smoothing draws each frame line a
// pixel wide): a band between two lines across the grid that seven columns
// cross is a row of days.
std::vector<PrintedCell> dayCells(const QString& pdf, int pages)
{
    std::vector<PrintedCell> cells;
    for (int page = 0; page < pages; ++page) {
        const QImage image = PageDrawing(pdf, page);
        if (image.isNull())
            return {};
        auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 160; };
        // Runs of neighbouring lines as one line: its first and last pixel.
        auto runsOf = [](const std::vector<int>& at) {
            std::vector<std::pair<int, int>> runs;
            for (int v : at)
                if (!runs.empty() && v <= runs.back().second + 1)
                    runs.back().second = v;
                else
                    runs.push_back({v, v});
            return runs;
        };
        std::vector<int> rows;
        for (int y = 0; y < image.height(); ++y) {
            int count = 0;
            for (int x = 0; x < image.width(); ++x)
                count += dark(x, y);
            if (count > image.width() / 2)
                rows.push_back(y);
        }
        const auto lines = runsOf(rows);
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            const int top = lines[i].second + 1;
            const int bottom = lines[i + 1].first - 1;
            if (bottom - top < 4)
                continue;
            // The cell reaches to the outer side of its frame lines: a line's
            // box from pdftotext is its face's whole height, a little above the
            // letters of the date at the top and below the digits at the bottom.
            std::vector<int> columns;
            for (int x = 0; x < image.width(); ++x) {
                int count = 0;
                for (int y = top; y <= bottom; ++y)
                    count += dark(x, y);
                if (count > (bottom - top + 1) * 9 / 10)
                    columns.push_back(x);
            }
            const auto sides = runsOf(columns);
            if (sides.size() != 8)
                continue; // the heading's row, or the room between two months
            for (size_t c = 0; c + 1 < sides.size(); ++c)
                cells.push_back({page,
                    QRectF(QPointF(sides[c].first, lines[i].first), QPointF(sides[c + 1].second + 1, lines[i + 1].second + 1))});
        }
    }
    return cells;
}

// A year of months with all five times ticked, on whole and on half pages,
// in both languages: a day of more than three times holds its times in two
// halves of its cell only where their names stand whole there; else in one
// column across the cell, on the lines its events leave free. No time's name
// is cut and every word stays inside its day's cell, clear of the lines above
// and below it. Every event of every day prints whole: the few weeks whose
// crowded days (Hoshana Raba, the first days of the Omer) the half page's
// share cannot hold beside five times take the height they need from the
// others; on a crowded Shabbat the reading prints smaller to leave its events
// their line.
TEST_F(MonthlyReportTest, AYearWithAllTheTimesPrintsEveryNameWholeInItsCell)
{
    // Every word of the year's events, as often as the days hold it.
    auto eventWordsOfTheYear = [this] {
        std::map<QString, int> words;
        for (CivilDate day = HebrewToCivil(HebrewDate(1, 1, 5785)); CivilToHebrew(day).year == 5785;
             day = NextCivilDay(day))
            for (const QString& text : GetDayEventTexts(true, app->settings.Vek_Parsha_Mode, day).texts.mid(0, 5))
                for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
                    ++words[word];
        return words;
    };
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        CVEKDlg window(nullptr, 0);
        window.Create();
        CVEKReportMonthlyDlg report(&window);
        report.SetHebrewDate(HebrewDate(1, 1, 5785)); // Tishrei
        report.Create();
        chooseLastMonth(report, -1); // Elul
        ASSERT_EQ(report.range().monthCount(), 12);
        for (int id : {CVEKReportMonthlyDlg::Sunrise, CVEKReportMonthlyDlg::Sunset,
                 CVEKReportMonthlyDlg::CandlesMotzash, CVEKReportMonthlyDlg::Talit, CVEKReportMonthlyDlg::PlagGra})
            report.CheckDlgButton(id, BST_CHECKED);
        for (int size : {CVEKReportMonthlyDlg::FullPage, CVEKReportMonthlyDlg::HalfPage}) {
            report.CheckDlgButton(CVEKReportMonthlyDlg::FullPage, size == CVEKReportMonthlyDlg::FullPage);
            report.CheckDlgButton(CVEKReportMonthlyDlg::HalfPage, size == CVEKReportMonthlyDlg::HalfPage);
            const std::string run = std::string(hebrew ? "Hebrew" : "English")
                + (size == CVEKReportMonthlyDlg::FullPage ? ", full pages" : ", half pages");
            const int pages = int(print(report).size());
            ASSERT_EQ(pages, size == CVEKReportMonthlyDlg::FullPage ? 12 : 6) << run;
            const QString pdf = data.file("monthly.pdf");
            const std::vector<PrintedCell> cells = dayCells(pdf, pages);
            // Seven weekdays and four to six weeks a month.
            EXPECT_GE(int(cells.size()), 12 * 7 * 5) << run;
            // No word shortened, out of its cell or over a word of another line:
            // the events of a crowded Shabbat stay clear of its reading below.
            const PrintedWords words = readPdfWords(pdf);
            EXPECT_TRUE(PrintsLegibly(words, cells)) << run;
            if (hebrew)
                continue; // pdftotext does not give Hebrew words back as drawn
            expectPrintedWhole(words, eventWordsOfTheYear(), "of an event, " + run);
        }
    }
}

// The readings of Israel and of outside it on one Shabbat ("Tazria - Metzora
// : Outside Israel Shemini"), on 29 Nisan among the day's events, in a month
// on a half page, in both languages: the reading prints whole inside its
// day's cell, clear of the events above it, however many lines it takes.
TEST_F(MonthlyReportTest, TheReadingsInAndOutsideIsraelPrintWholeOnACrowdedShabbat)
{
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        CVEKDlg window(nullptr, 0);
        window.Create();
        for (int year : {5789, 5792, 5796}) {
            const HebrewDate shabbat(29, 7, year); // Nisan of a common year
            const std::string run = std::to_string(year) + (hebrew ? ", Hebrew" : ", English");
            ASSERT_EQ(DayNumberWeekday(HebrewDayNumber(shabbat)), 7) << run;
            const QString reading = QString::fromUtf16(ParashaNameOfHebrewDate(shabbat, !hebrew, app->settings.Vek_Parsha_Mode));
            ASSERT_TRUE(reading.contains(hebrew ? QString::fromUtf8("חו\"ל") : QStringLiteral("Outside Israel")))
                << reading.toStdString() << ", " << run;
            CVEKReportMonthlyDlg report(&window);
            report.SetHebrewDate(shabbat);
            report.Create();
            report.CheckDlgButton(CVEKReportMonthlyDlg::FullPage, BST_UNCHECKED);
            report.CheckDlgButton(CVEKReportMonthlyDlg::HalfPage, BST_CHECKED);
            ASSERT_EQ(print(report).size(), 1) << run;
            const QString pdf = data.file("monthly.pdf");
            const PrintedWords words = readPdfWords(pdf);
            const std::vector<PrintedCell> cells = dayCells(pdf, 1);
            EXPECT_TRUE(PrintsLegibly(words, cells)) << run;
            if (hebrew)
                continue; // pdftotext does not give Hebrew words back as drawn
            // Every word of the reading in the cell of its first word.
            ASSERT_EQ(words.pages.size(), 1u) << run;
            const PrintedPage& page = words.pages[0];
            const QStringList readingWords = reading.split(u' ', Qt::SkipEmptyParts);
            const std::vector<PrintedWord> first = page.find(readingWords.front());
            ASSERT_EQ(first.size(), 1u) << run;
            const auto cell = std::find_if(cells.begin(), cells.end(),
                [&](const PrintedCell& c) { return c.box.contains(first.front().box.center()); });
            ASSERT_NE(cell, cells.end()) << run;
            for (const QString& word : readingWords) {
                const std::vector<PrintedWord> found = page.find(word);
                EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                    [&](const PrintedWord& w) { return cell->box.contains(w.box); }))
                    << word.toStdString() << " of " << reading.toStdString() << " whole in its day's cell, " << run;
            }
        }
    }
}

// Each month, or range of months, prints into a file of its own name, in
// both languages, whole page or half: the half page of a month does not
// offer to replace its whole page.
TEST_F(MonthlyReportTest, EachRangeOfMonthsIsPrintedUnderItsOwnName)
{
    app->settings.SynagogueName = QStringLiteral("Ohel Yaakov");
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        CVEKDlg window(nullptr, 0);
        window.Create();
        QStringList names;
        const auto printSized = [&](CVEKReportMonthlyDlg& report, int size) {
            report.CheckDlgButton(CVEKReportMonthlyDlg::FullPage, size == CVEKReportMonthlyDlg::FullPage);
            report.CheckDlgButton(CVEKReportMonthlyDlg::HalfPage, size == CVEKReportMonthlyDlg::HalfPage);
            ASSERT_FALSE(print(report).isEmpty());
            names << PdfTitle(data.file("monthly.pdf"));
            EXPECT_EQ(QFileInfo(CPrintPreviewDlg::lastOfferedFile()).completeBaseName(), names.last());
        };
        for (const HebrewDate month : {HebrewDate(1, 1, 5785), HebrewDate(1, 2, 5785), HebrewDate(1, 1, 5786)}) {
            CVEKReportMonthlyDlg report(&window);
            report.SetHebrewDate(month);
            report.Create();
            printSized(report, CVEKReportMonthlyDlg::FullPage);
            printSized(report, CVEKReportMonthlyDlg::HalfPage);
        }
        CVEKReportMonthlyDlg range(&window);
        range.SetHebrewDate(HebrewDate(1, 1, 5785));
        range.Create();
        chooseLastMonth(range, 1); // Cheshvan
        printSized(range, CVEKReportMonthlyDlg::HalfPage);
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << names.join(" | ").toStdString();
        const QString sizes[] = {vekText("TIMETABLE_FULL_PAGE"), vekText("TIMETABLE_HALF_PAGE")};
        for (int printed = 0; printed < names.size(); ++printed)
            EXPECT_TRUE(names[printed].endsWith(QStringLiteral(" - ") + sizes[printed == 6 ? 1 : printed % 2]))
                << names[printed].toStdString();
        if (!hebrew) {
            EXPECT_EQ(names[0].toStdString(), "Ohel Yaakov - Monthly Timetable - Tishrei, year 5785 - full page");
            EXPECT_EQ(names[1].toStdString(), "Ohel Yaakov - Monthly Timetable - Tishrei, year 5785 - half page");
            EXPECT_TRUE(names[6].startsWith("Ohel Yaakov - Monthly Timetable - Tishrei, year 5785 - ")
                && names[6].endsWith(", year 5785 - half page"))
                << names[6].toStdString();
        }
    }
}

TEST_F(MonthlyReportTest, TheRangeStaysOrderedWhicheverBoundMoves)
{
    CVEKDlg window(nullptr, 0);
    window.Create();
    CVEKReportMonthlyDlg report(&window);
    report.SetHebrewDate(HebrewDate(1, 7, 5784)); // Adar II of a leap year
    report.Create();
    report.OnSpin(CVEKReportMonthlyDlg::FirstDecadeSpin, -1); // ten years up
    EXPECT_EQ(report.range().first, HebrewDate(1, 6, 5794)) << "Adar of a common year";
    EXPECT_EQ(report.range().last, report.range().first) << "the last month came along";
    EXPECT_EQ(report.GetDlgItemText(CVEKReportMonthlyDlg::LastYear), "5794");
    EXPECT_EQ(shownMonth(report, CVEKReportMonthlyDlg::LastMonth), "Adar");

    report.OnSpin(CVEKReportMonthlyDlg::LastYearSpin, 1); // one year down
    EXPECT_EQ(report.range().first, HebrewDate(1, 6, 5793));
    EXPECT_EQ(report.range().last, HebrewDate(1, 6, 5793));

    report.SetDlgItemText(CVEKReportMonthlyDlg::LastYear, "5800");
    report.OnYearLeft(CVEKReportMonthlyDlg::LastYear);
    EXPECT_EQ(report.range().last.year, 5800);
    EXPECT_EQ(report.range().monthCount(), 88) << "Adar I 5793 to Adar 5800";
}

// A year typed key by key moves its own end of the range only, once it is
// whole (the field left): the other end never moves unasked. A year that
// would turn the range round is refused as the field is left, or at
// printing, with words, and nothing is printed.
TEST_F(MonthlyReportTest, TypingAYearNeverMovesTheOtherEnd)
{
    CVEKDlg window(nullptr, 0);
    window.Create();
    CVEKReportMonthlyDlg report(&window);
    report.SetHebrewDate(HebrewDate(1, 1, 5785));
    report.Create();
    QApplication::setActiveWindow(&report);
    typeYear(report, CVEKReportMonthlyDlg::LastYear, "5786"); // through 5, 57 and 578
    EXPECT_EQ(report.range().first, HebrewDate(1, 1, 5785)) << "the first month stays";
    EXPECT_EQ(report.range().last, HebrewDate(1, 1, 5785)) << "nothing taken before the field is left";

    leaveYear(report, CVEKReportMonthlyDlg::LastYear);
    EXPECT_EQ(report.range().last, HebrewDate(1, 1, 5786));
    EXPECT_EQ(report.GetDlgItemText(CVEKReportMonthlyDlg::FirstYear), "5785");
    EXPECT_EQ(report.range().monthCount(), 13);
    EXPECT_EQ(balloonAt(report, CVEKReportMonthlyDlg::LastYear), QString()) << "a year taken says nothing";

    typeYear(report, CVEKReportMonthlyDlg::LastYear, "5780");
    leaveYear(report, CVEKReportMonthlyDlg::LastYear);
    EXPECT_EQ(report.range().first, HebrewDate(1, 1, 5785)) << "never dragged down";
    EXPECT_EQ(balloonAt(report, CVEKReportMonthlyDlg::LastYear), vekText("REPORT_LAST_BEFORE_FIRST"));
    EXPECT_EQ(report.GetDlgItemText(CVEKReportMonthlyDlg::LastYear), "5780") << "the text stays";
    closeBalloons();
    report.pressButton(CVEKReportMonthlyDlg::PrintPreview);
    EXPECT_EQ(report.printPreview(), nullptr) << "nothing printed for a range the fields do not show";
    EXPECT_EQ(balloonAt(report, CVEKReportMonthlyDlg::LastYear), vekText("REPORT_LAST_BEFORE_FIRST"));

    typeYear(report, CVEKReportMonthlyDlg::LastYear, "5787");
    typeYear(report, CVEKReportMonthlyDlg::FirstYear, "5790");
    leaveYear(report, CVEKReportMonthlyDlg::FirstYear);
    EXPECT_EQ(report.range().last, HebrewDate(1, 1, 5787)) << "never dragged up";
    EXPECT_EQ(balloonAt(report, CVEKReportMonthlyDlg::FirstYear), vekText("REPORT_FIRST_AFTER_LAST"));
    closeBalloons();

    // A year past the report's years, pasted; typed, its fifth digit is not
    // taken, and the field says so as the key is pressed.
    typeYear(report, CVEKReportMonthlyDlg::FirstYear, "111000");
    EXPECT_EQ(report.GetDlgItemText(CVEKReportMonthlyDlg::FirstYear), "1110");
    EXPECT_EQ(balloonAt(report, CVEKReportMonthlyDlg::FirstYear), Translate("Global", "YEAR_DIGIT_PAST_END"));
    EXPECT_EQ(report.range().first, HebrewDate(1, 1, 5785)) << "nothing taken before the field is left";
    closeBalloons();
    for (const char* typed : {"57x", "111000", "0"}) {
        if (QLatin1String(typed) == QLatin1String("111000"))
            pasteYear(report, CVEKReportMonthlyDlg::FirstYear, typed);
        else
            typeYear(report, CVEKReportMonthlyDlg::FirstYear, typed);
        leaveYear(report, CVEKReportMonthlyDlg::FirstYear);
        EXPECT_EQ(balloonAt(report, CVEKReportMonthlyDlg::FirstYear), vekText("REPORT_YEAR_NOT_READ")) << typed;
        EXPECT_EQ(report.range().last, HebrewDate(1, 1, 5787)) << typed;
        closeBalloons();
    }
    typeYear(report, CVEKReportMonthlyDlg::FirstYear, "");
    leaveYear(report, CVEKReportMonthlyDlg::FirstYear);
    EXPECT_EQ(report.GetDlgItemText(CVEKReportMonthlyDlg::FirstYear), QString::number(report.range().first.year))
        << "an emptied field shows its year again";
    typeYear(report, CVEKReportMonthlyDlg::FirstYear, "5786");
    leaveYear(report, CVEKReportMonthlyDlg::FirstYear);
    EXPECT_EQ(report.range().first, HebrewDate(1, 1, 5786));
    EXPECT_EQ(report.range().monthCount(), 13) << "Tishrei 5786 to Tishrei 5787";
}

// Both ends at Tishrei 5785: the next year typed into the first field is
// refused as the field is left, by Tab or by Enter, and the range stays
// exactly as the words say; the first month's list, or the first year's
// spin, then moves from the month the range still holds; the same year
// typed into the last field moves the last end only. In both languages, the
// year in digits and in letters.
TEST_F(MonthlyReportTest, ARefusedYearLeavesTheRangeAsItWas)
{
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        const QString next = hebrew ? QString::fromUtf16(u"ה'תשפו") : QStringLiteral("5786");
        for (const Between between : {Between::Nothing, Between::MonthList, Between::YearSpin})
            for (const bool enter : {false, true}) {
                SCOPED_TRACE(std::string(hebrew ? "Hebrew" : "English") + ", between: " + std::to_string(int(between))
                    + (enter ? ", Enter" : ", Tab"));
                CVEKDlg window(nullptr, 0);
                window.Create();
                window.SetHebrewDate(HebrewDate(1, 1, 5785));
                const bool opened
                    = StepsInModal<CVEKReportMonthlyDlg>([&] { window.dispatchCommand(CalendarMenu::MonthlyReport); },
                        [&](CVEKReportMonthlyDlg& report) {
                            refuseThenTakeTheNextYear(report, hebrew, next, between, enter);
                        });
                EXPECT_TRUE(opened) << "the report opens from the calendar's menu";
            }
    }
}

// Text typed into a year field that is no year the report can print is
// refused in words the office reads as they stand: no range of the
// calculation's years (from 1 to 110999) in them, and in Hebrew no digits
// right before the words that ask for letters. The range stays as it was.
// Both languages, the report opened from the calendar's menu.
TEST_F(MonthlyReportTest, ATextThatIsNoYearIsRefusedWithoutTheCalculationsRange)
{
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        CVEKDlg window(nullptr, 0);
        window.Create();
        window.SetHebrewDate(HebrewDate(1, 1, 5785));
        const bool opened = StepsInModal<CVEKReportMonthlyDlg>(
            [&] { window.dispatchCommand(CalendarMenu::MonthlyReport); },
            [&](CVEKReportMonthlyDlg& report) {
                QApplication::setActiveWindow(&report);
                for (const char* typed : {"abc", "0"}) {
                    SCOPED_TRACE(std::string(hebrew ? "Hebrew, " : "English, ") + typed);
                    typeYear(report, CVEKReportMonthlyDlg::LastYear, QString::fromLatin1(typed));
                    leaveYear(report, CVEKReportMonthlyDlg::LastYear);
                    const QString said = balloonAt(report, CVEKReportMonthlyDlg::LastYear);
                    EXPECT_EQ(said, vekText("REPORT_YEAR_NOT_READ"));
                    EXPECT_FALSE(said.contains(QString::number(kLastHebrewYear))) << said.toStdString();
                    EXPECT_FALSE(said.contains(u'%')) << said.toStdString();
                    EXPECT_EQ(report.range().last, HebrewDate(1, 1, 5785));
                    closeBalloons();
                }
                report.pressButton(IDCANCEL);
            });
        EXPECT_TRUE(opened) << "the report opens from the calendar's menu";
    }
}

void MonthlyReportTest::refuseThenTakeTheNextYear(
    CVEKReportMonthlyDlg& report, bool hebrew, const QString& next, Between between, bool enter)
{
    QApplication::setActiveWindow(&report);
    EXPECT_EQ(report.range().first, HebrewDate(1, 1, 5785)) << "on the calendar's month";
    EXPECT_EQ(report.range().last, HebrewDate(1, 1, 5785));
    typeYear(report, CVEKReportMonthlyDlg::FirstYear, next);
    if (enter)
        QTest::keyClick(report.item(CVEKReportMonthlyDlg::FirstYear), Qt::Key_Return);
    else
        leaveYear(report, CVEKReportMonthlyDlg::FirstYear);
    EXPECT_EQ(balloonAt(report, CVEKReportMonthlyDlg::FirstYear), vekText("REPORT_FIRST_AFTER_LAST"));
    EXPECT_EQ(report.range().first, HebrewDate(1, 1, 5785));
    EXPECT_EQ(report.range().last, HebrewDate(1, 1, 5785));
    EXPECT_EQ(report.printPreview(), nullptr) << "nothing printed";
    closeBalloons();

    // The last month keeps its place in its year, or comes along
    // to a first month chosen past it.
    HebrewDate first(1, 1, 5785), last(1, 1, 5786);
    if (between == Between::MonthList) {
        QWidget* months = report.item(CVEKReportMonthlyDlg::FirstMonth);
        months->setFocus(Qt::TabFocusReason);
        QTest::keyClick(months, Qt::Key_Down); // Heshvan
        first = HebrewDate(1, 2, 5785);
        last = HebrewDate(1, 2, 5786);
    } else if (between == Between::YearSpin) {
        report.OnSpin(CVEKReportMonthlyDlg::FirstYearSpin, 1); // a year back
        first = HebrewDate(1, 1, 5784);
    }
    const QString firstYear = hebrew ? HebrewNumeral(first.year) : QString::number(first.year);
    EXPECT_EQ(report.range().first, first);
    EXPECT_EQ(report.GetDlgItemText(CVEKReportMonthlyDlg::FirstYear), between == Between::Nothing ? next : firstYear)
        << "the text refused kept for correcting, or the year the range holds";

    typeYear(report, CVEKReportMonthlyDlg::LastYear, next);
    leaveYear(report, CVEKReportMonthlyDlg::LastYear);
    EXPECT_EQ(balloonAt(report, CVEKReportMonthlyDlg::LastYear), QString());
    EXPECT_EQ(report.range().first, first) << "never a year nobody typed";
    EXPECT_EQ(report.range().last, last);
    EXPECT_EQ(report.GetDlgItemText(CVEKReportMonthlyDlg::FirstYear), firstYear);
    EXPECT_EQ(report.range().monthCount(), between == Between::YearSpin ? 26 : 13);
    closeBalloons();
    report.pressButton(IDCANCEL);
}

// One character corrected in the report's year fields, after a click just
// before it, is that character: the range and both month lists take the year
// meant (Adar B of a leap year is Adar of a common one, as the year's spin
// has it); two digits typed from anywhere in a year of digits keep its first
// two places, as a Hebrew year is written without its thousands; a whole
// year typed from inside a field is that year; a digit typed after a year of
// four digits is not taken, and said so, the range as it was. Each field,
// every caret place, both languages, the report opened from the calendar's
// menu.
TEST_F(MonthlyReportTest, AYearCorrectedFromAnyCaretPlaceIsTheYearMeant)
{
    const auto he = [](const char16_t* text) { return QString::fromUtf16(text); };
    constexpr int First = CVEKReportMonthlyDlg::FirstYear, Last = CVEKReportMonthlyDlg::LastYear;
    struct Case {
        int field;
        int clickAt;
        QString typed;
        int year; // the bound's year after Tab; 0: refused, the range as it was
        bool digitNotTaken = false; // the range as it was, the last digit answered
        QString over = {}; // typed over the field's year before the click, the field not left
    };
    const HebrewDate adarB(1, 7, 5787); // both ends; the fields show 5787 or ה'תשפז
    const std::vector<Case> english = {
        {Last, 3, "8", 5788},
        {Last, 2, "9", 5797},
        {Last, 1, "8", 5887},
        {Last, 0, "6", 6787},
        {Last, 0, "5790", 5790},
        {Last, 1, "5790", 5790},
        {Last, 2, "5790", 5790},
        {Last, 3, "5790", 5790},
        {Last, 0, "88", 5788},
        {Last, 1, "88", 5788},
        {Last, 2, "88", 5788},
        {Last, 3, "88", 5788},
        {Last, 1, "790", 5790}, // without its thousands
        {Last, 4, "1", 0, true}, // after the year: 57871 not typed
        {Last, 4, "5790", 0, true},
        {First, 3, "6", 5786},
        {First, 2, "7", 5777},
        {First, 1, "6", 5687},
        {First, 0, "4", 4787},
        {First, 1, "5780", 5780},
        {First, 0, "86", 5786},
        {First, 2, "80", 5780},
    };
    const std::vector<Case> hebrewLetters = {
        {Last, 5, he(u"ח"), 5788},
        {Last, 4, he(u"צ"), 5797},
        {Last, 3, he(u"ת"), 5887},
        {Last, 0, he(u"ו"), 6787},
        {First, 5, he(u"ו"), 5786},
        {First, 4, he(u"ע"), 5777},
        {First, 3, he(u"ר"), 5687},
        {First, 0, he(u"ד"), 4787},
        // the year typed in digits, then corrected in them
        {Last, 0, "88", 5788, false, "5787"},
        {Last, 3, "88", 5788, false, "5787"},
        {First, 1, "86", 5786, false, "5787"},
        {Last, 4, "8", 0, true, "5787"},
    };
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        CVEKDlg window(nullptr, 0);
        window.Create();
        const QString refused = vekText("REPORT_YEAR_NOT_READ");
        const QString pastEnd = Translate("Global", "YEAR_DIGIT_PAST_END");
        for (const Case& c : hebrew ? hebrewLetters : english) {
            SCOPED_TRACE(std::string(hebrew ? "Hebrew, " : "English, ") + c.typed.toStdString() + " at "
                + std::to_string(c.clickAt) + (c.field == First ? " of From" : " of To")
                + (c.over.isEmpty() ? "" : " typed as " + c.over.toStdString()));
            window.SetHebrewDate(adarB);
            const bool opened = StepsInModal<CVEKReportMonthlyDlg>(
                [&] { window.dispatchCommand(CalendarMenu::MonthlyReport); },
                [&](CVEKReportMonthlyDlg& report) {
                    QApplication::setActiveWindow(&report);
                    auto* field = qobject_cast<QLineEdit*>(report.item(c.field));
                    if (!c.over.isEmpty()) {
                        field->setFocus(Qt::MouseFocusReason);
                        field->selectAll();
                        yearfield::typeKeys(field, c.over);
                    }
                    yearfield::clickAt(field, c.clickAt);
                    yearfield::typeKeys(field, c.typed);
                    yearfield::leave(field);
                    const HebrewDate moved = c.year ? AddHebrewYears(adarB, c.year - adarB.year) : adarB;
                    const HebrewDate first = c.field == First ? moved : adarB;
                    const HebrewDate last = c.field == Last ? moved : adarB;
                    EXPECT_EQ(report.range().first, first);
                    EXPECT_EQ(report.range().last, last);
                    EXPECT_EQ(balloonAt(report, c.field), c.digitNotTaken ? pastEnd : c.year ? QString() : refused);
                    for (const auto& [list, bound] : {std::pair(CVEKReportMonthlyDlg::FirstMonth, first),
                             std::pair(CVEKReportMonthlyDlg::LastMonth, last)}) {
                        auto* months = qobject_cast<QComboBox*>(report.item(list));
                        EXPECT_EQ(months->count(), HebrewMonthsInYear(bound.year)) << "the months of " << bound.year;
                        EXPECT_EQ(months->currentText(), HebrewMonthName(bound.year, bound.month, !hebrew));
                    }
                    closeBalloons();
                    report.pressButton(IDCANCEL);
                });
            EXPECT_TRUE(opened);
        }
    }
}

// A range longer than ten years is asked about before anything is laid out,
// its months and pages named; No prints nothing, Yes goes on; ten years or
// less is not asked about. In both languages, whole and half pages.
TEST_F(MonthlyReportTest, ARangeOfMoreThanTenYearsIsAskedAboutWithItsPages)
{
    const HebrewDate tishrei(1, 1, 5787);
    struct Case {
        int lastYear; // typed over the To year
        bool fullPage;
        int answer; // to the question, when asked
        int months; // 5787, 5790, 5793 and 5795 are leap years
        int pages; // 0: not asked
    };
    const Case cases[] = {
        {5796, false, IDNO, 113, 0},
        {5797, false, IDNO, 125, 63},
        {5797, true, IDNO, 125, 125},
        {5797, false, IDYES, 125, 63},
    };
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        CVEKDlg window(nullptr, 0);
        window.Create();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(hebrew ? "Hebrew, to " : "English, to ") + std::to_string(c.lastYear)
                + (c.fullPage ? ", full pages" : ", half pages") + (c.answer == IDYES ? ", Yes" : ", No"));
            CVEKReportMonthlyDlg report(&window);
            report.SetHebrewDate(tishrei);
            report.Create();
            QApplication::setActiveWindow(&report);
            report.CheckDlgButton(CVEKReportMonthlyDlg::FullPage, c.fullPage ? BST_CHECKED : BST_UNCHECKED);
            report.CheckDlgButton(CVEKReportMonthlyDlg::HalfPage, c.fullPage ? BST_UNCHECKED : BST_CHECKED);
            typeYear(report, CVEKReportMonthlyDlg::LastYear,
                hebrew ? HebrewYearFieldText(c.lastYear) : QString::number(c.lastYear));
            leaveYear(report, CVEKReportMonthlyDlg::LastYear);
            ASSERT_EQ(report.range().monthCount(), c.months);
            if (c.pages)
                Dialog::answerNextModal(c.answer);
            if (!c.pages || c.answer == IDYES)
                Dialog::answerNextModal(IDCANCEL); // the preview
            report.pressButton(CVEKReportMonthlyDlg::PrintPreview);
            EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
            const QString asked = vekText("REPORT_LONG_RANGE_PROMPT")
                                      .arg(FormatHebrewMonthYear(tishrei),
                                          FormatHebrewMonthYear(HebrewDate(1, 1, c.lastYear)))
                                      .arg(c.months)
                                      .arg(c.pages);
            if (c.pages && c.answer == IDNO) {
                EXPECT_EQ(Dialog::lastShownText(), asked);
            }
            EXPECT_EQ(report.printPreview() != nullptr, !c.pages || c.answer == IDYES) << "the preview opened";
            Dialog::clearPreAnswers();
        }
    }
}

// Ten thousand years on whole pages are more pages than 65535: asked about
// with their true count, and their last two pages printed are the range's
// last two months, never pages of a count cut short.
TEST_F(MonthlyReportTest, AnAnswerOfYesPrintsPagesPastSixtyFiveThousand)
{
    const HebrewDate first(1, 1, 5787), last(1, 1, 15787);
    const int months = MonthsBeforeHebrewYear(last.year) - MonthsBeforeHebrewYear(first.year) + 1;
    ASSERT_GT(months, 65535);
    CVEKDlg window(nullptr, 0);
    window.Create();
    CVEKReportMonthlyDlg report(&window);
    report.SetHebrewDate(first);
    report.Create();
    QApplication::setActiveWindow(&report);
    report.CheckDlgButton(CVEKReportMonthlyDlg::FullPage, BST_CHECKED);
    pasteYear(report, CVEKReportMonthlyDlg::LastYear, "15787"); // typed, no digit past four is taken
    leaveYear(report, CVEKReportMonthlyDlg::LastYear);
    ASSERT_EQ(report.range().last, last);

    const QString pdf = data.file("monthly.pdf");
    Dialog::answerNextModal(IDYES);
    CPrintPreviewDlg::answerNextPrintDialog({true, months - 1, months, pdf});
    Dialog::answerNextModal(CPrintPreviewDlg::ID_PRINT);
    report.pressButton(CVEKReportMonthlyDlg::PrintPreview);
    const QStringList pages = printed::pageTexts(pdf);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(FormatHebrewMonthYear(PrevHebrewMonth(last)))) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains(FormatHebrewMonthYear(last))) << pages[1].toStdString();
}

// In Hebrew the years are typed in letters, without the thousands as dates
// are written; they are read as every Hebrew date the program reads is.
TEST_F(MonthlyReportTest, AHebrewYearTypedWithoutItsThousandsIsOfThisMillennium)
{
    useHebrew();
    CVEKDlg window(nullptr, 0);
    window.Create();
    CVEKReportMonthlyDlg report(&window);
    report.SetHebrewDate(HebrewDate(1, 1, 5785));
    report.Create();
    QApplication::setActiveWindow(&report);
    typeYear(report, CVEKReportMonthlyDlg::LastYear, QString::fromUtf16(u"תשפ\"ו")); // through ת, תש, תשפ
    leaveYear(report, CVEKReportMonthlyDlg::LastYear);
    EXPECT_EQ(report.range().first, HebrewDate(1, 1, 5785));
    EXPECT_EQ(report.range().last, HebrewDate(1, 1, 5786));
    EXPECT_EQ(balloonAt(report, CVEKReportMonthlyDlg::LastYear), QString());
    typeYear(report, CVEKReportMonthlyDlg::LastYear, QString::fromUtf16(u"תשד\"מ"));
    leaveYear(report, CVEKReportMonthlyDlg::LastYear);
    EXPECT_EQ(report.range().last, HebrewDate(1, 1, 5786));
    EXPECT_EQ(balloonAt(report, CVEKReportMonthlyDlg::LastYear), vekText("REPORT_LAST_BEFORE_FIRST"));
    EXPECT_TRUE(balloonAt(report, CVEKReportMonthlyDlg::LastYear).contains(QString::fromUtf16(u"הטווח נשאר כפי שהיה")));
    closeBalloons();

    // A year below a thousand is shown in digits, which read back as itself.
    report.OnSpin(CVEKReportMonthlyDlg::FirstDecadeSpin, 1000);
    EXPECT_EQ(report.range().first.year, 1);
    for (int spin = 0; spin < 78; ++spin)
        report.OnSpin(CVEKReportMonthlyDlg::FirstDecadeSpin, -1);
    EXPECT_EQ(report.range().first.year, 781);
    EXPECT_EQ(report.GetDlgItemText(CVEKReportMonthlyDlg::FirstYear), "781");
    leaveYear(report, CVEKReportMonthlyDlg::FirstYear);
    EXPECT_EQ(balloonAt(report, CVEKReportMonthlyDlg::FirstYear), QString());
    EXPECT_EQ(report.range().first.year, 781);
}

TEST_F(MonthlyReportTest, MonthThirteenOfACommonYearBecomesElul)
{
    CVEKDlg window(nullptr, 0);
    window.Create();
    CVEKReportMonthlyDlg report(&window);
    report.SetHebrewDate(HebrewDate(5, 13, 5784)); // Elul of a leap year
    report.Create();
    // The last year first: a year typed never moves the other end.
    for (int id : {CVEKReportMonthlyDlg::LastYear, CVEKReportMonthlyDlg::FirstYear}) {
        report.SetDlgItemText(id, "5785");
        report.OnYearLeft(id);
    }
    EXPECT_EQ(report.range().first, HebrewDate(1, 12, 5785));
    EXPECT_EQ(report.range().last, HebrewDate(1, 12, 5785));
    EXPECT_EQ(shownMonth(report, CVEKReportMonthlyDlg::FirstMonth), "Elul");
    EXPECT_EQ(report.range().monthCount(), 1);
    const QStringList pages = print(report);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("Monthly Timetable - Elul")) << pages[0].toStdString();
}

TEST_F(MonthlyReportTest, AMonthIsChosenByNameOrByItsNumber)
{
    CVEKDlg window(nullptr, 0);
    window.Create();
    CVEKReportMonthlyDlg report(&window);
    report.SetHebrewDate(HebrewDate(1, 1, 5785));
    report.Create();
    auto* last = qobject_cast<QComboBox*>(report.item(CVEKReportMonthlyDlg::LastMonth));
    for (const auto& [typed, month] : std::initializer_list<std::pair<QString, int>> {{"Ni", 7}, {"3", 3}, {"12", 12}}) {
        last->lineEdit()->setText(typed);
        report.OnMonthTyped(CVEKReportMonthlyDlg::LastMonth);
        EXPECT_EQ(report.range().last.month, month) << typed.toStdString();
    }
}

TEST_F(MonthlyReportTest, CloseKeepsTheChoicesInTheWindowsSettings)
{
    CVEKDlg window(nullptr, 0);
    window.Create();
    {
        CVEKReportMonthlyDlg report(&window);
        report.Create();
        EXPECT_EQ(report.IsDlgButtonChecked(CVEKReportMonthlyDlg::HalfPage), BST_CHECKED);
        report.CheckDlgButton(CVEKReportMonthlyDlg::FullPage, BST_CHECKED);
        report.CheckDlgButton(CVEKReportMonthlyDlg::Talit, BST_CHECKED);
        report.CheckDlgButton(CVEKReportMonthlyDlg::PlagGra, BST_CHECKED);
        report.CheckDlgButton(CVEKReportMonthlyDlg::PlagMaga, BST_CHECKED);
        EXPECT_EQ(report.IsDlgButtonChecked(CVEKReportMonthlyDlg::PlagGra), BST_UNCHECKED) << "one plag at most";
        report.CheckDlgButton(CVEKReportMonthlyDlg::Sunrise, BST_UNCHECKED);
        report.pressButton(IDCANCEL);
    }
    const VekSettings& s = window.vekSettings();
    EXPECT_EQ(s.bReportMonthly_Landscape, 1);
    EXPECT_EQ(s.bReportMonthly_Tefilin, 1);
    EXPECT_EQ(s.iReportMonthly_Plag, 2);
    EXPECT_EQ(s.bReportMonthly_Sunrise, 0);
    window.dispatchCommand(CalendarMenu::Close);
    EXPECT_EQ(app->settings.Vek.iReportMonthly_Plag, 2) << "the window keeps them on closing";
}

TEST_F(MonthlyReportTest, HebrewYearsAreShownAndTypedAsHebrewNumerals)
{
    useHebrew();
    CVEKDlg window(nullptr, 0);
    window.Create();
    CVEKReportMonthlyDlg report(&window);
    report.SetHebrewDate(HebrewDate(1, 1, 5785));
    report.Create();
    EXPECT_EQ(report.GetDlgItemText(CVEKReportMonthlyDlg::FirstYear), HebrewNumeral(5785));
    report.SetDlgItemText(CVEKReportMonthlyDlg::LastYear, QStringLiteral("ה'תשפו"));
    report.OnYearLeft(CVEKReportMonthlyDlg::LastYear);
    EXPECT_EQ(report.range().last.year, 5786);
    EXPECT_EQ(report.GetDlgItemText(CVEKReportMonthlyDlg::LastYear), "ה'תשפו") << "the typed text stays";
    EXPECT_EQ(shownMonth(report, CVEKReportMonthlyDlg::FirstMonth), "תשרי");
    report.SetDlgItemText(CVEKReportMonthlyDlg::LastYear, QStringLiteral("ה'תשפה"));
    report.OnYearLeft(CVEKReportMonthlyDlg::LastYear);
    const QStringList pages = print(report);
    ASSERT_EQ(pages.size(), 1) << "Tishrei alone";
    EXPECT_TRUE(pages[0].contains("לוח זמנים חודשי")) << pages[0].toStdString();
}

TEST(MonthlyTimesTest, ShabbatHasNoTalitTimeAndTheCandlesBelongToFridayAndShabbat)
{
    MonthlyPageInputs inputs;
    inputs.location = VekBuiltinLocations().first();
    inputs.settings.bReportMonthly_Tefilin = 1;
    inputs.settings.bReportMonthly_CandlesMotzash = 1;
    const auto switches = [&](CivilDate day) {
        QList<int> numbers;
        for (const TimeOfDayEntry& entry : MonthlyDayTimes(day, GetDayEventTexts(true, 0, day), inputs))
            numbers << entry.switchNumber;
        return numbers;
    };
    const QList<int> sunday = switches(CivilDate(9, 3, 2025));
    const QList<int> friday = switches(CivilDate(7, 3, 2025));
    const QList<int> shabbat = switches(CivilDate(8, 3, 2025));
    EXPECT_TRUE(sunday.contains(2));
    EXPECT_FALSE(sunday.contains(23));
    EXPECT_TRUE(friday.contains(2));
    EXPECT_TRUE(friday.contains(23)) << "candle lighting";
    EXPECT_FALSE(shabbat.contains(2)) << "no talit on Shabbat";
    EXPECT_TRUE(shabbat.contains(19)) << "the end of Shabbat";
    EXPECT_FALSE(shabbat.contains(23));
}

TEST(MonthlyTimesTest, AThirtyDayMonthStartingOnShabbatFillsAllSixRows)
{
    int found = 0;
    for (HebrewDate month(1, 1, 5780); month.year < 5800 && !found; month = NextHebrewMonth(month)) {
        if (HebrewMonthLength(month.year, month.month) == 30 && MonthFirstCell(month) == 6) {
            ++found;
            EXPECT_EQ(MonthRowsUsed(month), 6);
        }
    }
    EXPECT_EQ(found, 1);
    EXPECT_EQ(MonthRowsUsed(HebrewDate(1, 1, 5785)), 5) << "Tishrei 5785 starts on a Thursday";
}

TEST_F(MonthlyReportTest, TheWindowsMonthlyReportOpensOnTheSelectedMonth)
{
    CVEKDlg window(nullptr, 0);
    window.Create();
    window.SetCivilDate(CivilDate(14, 3, 2025)); // Adar 5785
    Dialog::answerNextModal(IDCANCEL);
    window.dispatchCommand(CalendarMenu::MonthlyReport);
    EXPECT_EQ(Dialog::lastShownCaption(), "Print monthly report");
}

} // namespace
