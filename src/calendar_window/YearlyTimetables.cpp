// The yearly pages of the calendar timetables: the Shabbatot of the year and
// the sunset, sunrise and break-of-dawn tables.
#include "calendar_window/CalendarTimetables.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewDateText.h"
#include "calendar/HebrewNumeral.h"
#include "calendar/NewMonth.h"
#include "calendar/VekLocaleBase.h"
#include "calendar/WeeklyReadings.h"
#include "calendar_window/TimetablePage.h"
#include "core/LanguageDocument.h"
#include "platform/CDC.h"
#include "ui/CReportTable.h"
#include "ui/DrawTextInBox.h"
#include "ui/PrinterDefaults.h"
#include "core/SectionTexts.h"

namespace {


// Indexed by CivilWeekday less one, so both lists must run Sunday first with seven entries:
// weekday 6 takes index 5, "Fr" or "ו".
constexpr const char16_t* kEnglishWeekdays[] = {u"Su", u"Mo", u"Tu", u"We", u"Th", u"Fr", u"Sa"};
constexpr const char16_t* kHebrewWeekdays[] = {u"א", u"ב", u"ג", u"ד", u"ה", u"ו", u"ש"};

// The switches of the Shabbatot table: each day's two times and the numbers
// of the switches whose entries fill the row's cells.
constexpr int kCandleSwitch = 23, kSunsetSwitch = 18, kNightfallSwitch = 19, kRabbeinuTamSwitch = 22;

// The first entry with the switch's number gives the text. A day without one gives an empty text,
// which the caller still adds as a cell, so the later columns of the row do not shift.
QString entryText(const TimesOfDayList& times, int switchNumber)
{
    for (const TimeOfDayEntry& entry : times)
        if (entry.switchNumber == switchNumber)
            return entry.text;
    return QString();
}

// Clears every switch by number, whatever a new settings object starts with, then copies the
// calculation methods alone. The caller turns on just the times it wants. Without `allMethods` the
// two Rabbeinu Tam values are zero, as the sun tables do not show that time.
TimesOfDaySettings methodsOnly(const TimesOfDaySettings& from, bool allMethods)
{
    TimesOfDaySettings settings;
    for (int number = 1; number <= TimesOfDaySettings::SwitchCount; ++number)
        settings.setSwitch(number, false);
    settings.RiseSetDiffMethod = from.RiseSetDiffMethod;
    settings.MilesMethod = from.MilesMethod;
    settings.TalitTfilinMethod = from.TalitTfilinMethod;
    settings.StarsOutRabeinuTamMinutes = allMethods ? from.StarsOutRabeinuTamMinutes : 0;
    settings.StarsOutRabeinuTamMethod = allMethods ? from.StarsOutRabeinuTamMethod : 0;
    return settings;
}

// The lines a reading's cell takes: one, unless the text stands whole there
// only on more, each of the row's height.
int readingLines(CDC& dc, const QString& text, int width, int lineHeight)
{
    constexpr int kMostLines = 3;
    int lines = 1;
    // Measures with the font selected in `dc`, so the caller selects the row's font first. A text
    // too long for one line but whole on two gives 2; three is returned without a test, so a still
    // longer text gets three lines as well.
    while (lines < kMostLines && !TextFitsInBox(dc, text, QRect(0, 0, width, lines * lineHeight)))
        ++lines;
    return lines;
}

} // namespace

// Fills `cells_` for the sun tables, day by day with the months inside each day, the order in
// which drawSunTable walks them. For any other kind the list is left empty.
void CalendarTimetables::Prepare()
{
    cells_.clear();
    if (kind != TimetableKind::YearlySunset && kind != TimetableKind::YearlySunrise && kind != TimetableKind::YearlyDawn)
        return;
    TimesOfDaySettings settings = methodsOnly(inputs.settings.timesOfDaySettings, false);
    // The kind is one of three here, so exactly one of these flags is on and the first entry of a
    // day's list is the time the table shows.
    settings.flagSunset = kind == TimetableKind::YearlySunset;
    settings.flagSunrise = kind == TimetableKind::YearlySunrise;
    settings.flagBreakOfDawn = kind == TimetableKind::YearlyDawn;
    const int year = inputs.hebrew.year;
    const int months = HebrewMonthsInYear(year);
    const char16_t* const* weekdays = inputs.hebrewNames ? kHebrewWeekdays : kEnglishWeekdays;
    for (int day = 1; day <= 30; ++day) {
        for (int month = 1; month <= months; ++month) {
            YearCell cell {day, month, QString()};
            // A day the month lacks, such as the 30th of a month of 29 days, keeps its empty text
            // but is still stored. The grid is thus full: 30 days by 12 months make 360 cells, by
            // 13 months 390.
            if (day <= HebrewMonthLength(year, month)) {
                const CivilDate civil = HebrewToCivil(HebrewDate(day, month, year));
                const TimesOfDayList times = TimesOfDayFor(civil, settings);
                // first() needs a list that is not empty; a day without the time leaves its cell
                // blank.
                if (!times.isEmpty())
                    cell.text = QStringLiteral("%1 %2").arg(
                        times.first().text, QString::fromUtf16(weekdays[CivilWeekday(civil) - 1]));
            }
            cells_.push_back(cell);
        }
    }
}

QString CalendarTimetables::yearlyTitle() const
{
    // The last title serves every kind not named before it, so a new yearly kind needs its own
    // branch here.
    return vekText(kind == TimetableKind::YearlyShabbatot ? "TIMETABLE_YEARLY"
            : kind == TimetableKind::YearlySunset         ? "SUNSET_TIMETABLE"
            : kind == TimetableKind::YearlySunrise        ? "SUNRISE_TIMETABLE"
                                                          : "BOD_TIMETABLE");
}

// Draws the title inside the page margins and returns the whole area, title band included; the
// tables start from `titleBottom`. The title's font stays selected, so a caller selects its own
// before it writes.
QRect CalendarTimetables::yearlyArea(const TimetablePage& page, int* titleBottom) const
{
    const QRect area = page.rect.adjusted(page.px(8), page.py(30), -page.px(8), -page.py(30));
    const bool landscape = PrinterDefaults::GetOrientation() == DMORIENT_LANDSCAPE;
    const QRect band(area.left(), area.top(), area.width(), page.py(landscape ? 15 : 25));
    page.dc->SelectFont(page.font(14, true));
    // QRect::bottom() is the last row inside the band, hence the one added below: a band from 100
    // with height 25 has its bottom at 124, and the table may start at 125.
    page.drawLine(TitleLine(QStringLiteral("%1 - %2").arg(yearlyTitle(), FormatHebrewYearSpan(inputs.hebrew.year))),
        band, DT_VCENTER | DT_CENTER | (inputs.rightToLeft ? UINT(DT_RTLREADING) : 0u));
    *titleBottom = band.bottom() + 1;
    return area;
}

void CalendarTimetables::drawShabbatot(TimetablePage& page)
{
    CDC* dc = page.dc;
    const bool rtl = inputs.rightToLeft;
    const bool he = inputs.hebrewNames;
    int top = 0;
    const QRect area = yearlyArea(page, &top);
    // Shares of the area's width that add up to 1: 0.09 + 0.61 + 4 × 0.075. Headings and body use
    // the same list, which keeps their columns in line.
    const std::vector<double> widths {0.09, 0.61, 0.075, 0.075, 0.075, 0.075};
    // A right-to-left table is laid out from its right edge; the one added makes up for
    // QRect::right() being the last column inside the area.
    const int originX = rtl ? area.right() + 1 : area.left();
    dc->SelectPen(CDC::CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    // The frame is drawn last, over the finished table; a filling brush would cover the text.
    dc->SelectBrush(CDC::NullBrush());

    CReportTable headings;
    dc->SelectFont(page.font(12, true));
    headings.Begin(dc, rtl, originX, top, 6, area.width(), widths);
    headings.AddCell(vekText("YEARLY_COL1"), 1);
    headings.AddCell(Translate(QStringLiteral("Global"), QStringLiteral("PARASHA")), 1);
    for (const char* key : {"CAND", "YEARLY_COL4", "MOTZ", "YEARLY_COL6"})
        headings.AddCell(vekText(key), 1);
    headings.NewRow();
    headings.DrawLines(true, true);

    const QFont normal = page.font(10, false);
    const QFont bold = page.font(10, true);
    CReportTable body;
    dc->SelectFont(normal);
    // The body starts where the headings ended, so the two tables read as one.
    body.Begin(dc, rtl, originX, headings.m_nCurY, 6, area.width(), widths);
    // Taken once, before any fixed height is set: the loop multiplies this height of a single
    // line.
    const int rowHeight = body.GetRowHeight();

    TimesOfDaySettings fridaySwitches = methodsOnly(inputs.settings.timesOfDaySettings, true);
    // Copied before any flag is set, so each day asks for its own two times and both use the same
    // methods.
    TimesOfDaySettings shabbatSwitches = fridaySwitches;
    fridaySwitches.flagCandleLighting = 1;
    fridaySwitches.flagSunset = 1;
    shabbatSwitches.flagStarsOutStandard = 1;
    shabbatSwitches.flagStarsOutRt = 1;
    const VekLocaleBase& locale = VekLocale(!he);
    const int year = inputs.hebrew.year;
    HebrewDate friday(1, 1, year);
    // Steps from the first day of month 1 to its first Friday, six steps at most: a year that
    // begins on a Monday reaches day 5 after four. A row belongs to the year of its Friday, even
    // when the Shabbat after it is in the next year.
    while (DayNumberWeekday(HebrewDayNumber(friday)) != 6)
        friday = NextHebrewDay(friday);
    for (; friday.year == year; friday = AddHebrewDays(friday, 7)) {
        const QString molad = MevarchimMoladText(!he, friday);
        // Selected before the reading is measured, since bold text is wider and may need another
        // line. Only the Hebrew table sets the rows with a molad in bold.
        dc->SelectFont(!molad.isEmpty() && he ? bold : normal);
        const char16_t* reading = ParashaNameOfHebrewDate(friday, !he, inputs.readingPlace);
        QString readingText = reading ? QString::fromUtf16(reading) : QString();
        if (!molad.isEmpty())
            readingText += QStringLiteral("  %1: %2").arg(vekText("MEVARCHIM"), molad);
        // A reading with its molad that one line cannot hold even at the
        // legible size ("Korach : Outside Israel Shlach Lecha" with the molad
        // of Tammuz) takes a second line of its row rather than lose its end.
        const int lines = readingLines(*dc, readingText, body.TextWidth(1), rowHeight - body.m_nTopInset);
        // Set anew for each row, so a tall row does not pass its height on to the next: two lines
        // of 40 give 80, then one line gives 40 again.
        body.m_nFixedRowHeight = lines * rowHeight;
        body.m_bFixedRowHeight = 1;
        const QString month = HebrewMonthName(year, friday.month, !he);
        body.AddCell(he ? QStringLiteral("%1 %2").arg(HebrewNumeral(friday.day), month)
                        : QStringLiteral("%1 %2").arg(month, locale.NumberText(friday.day, 0)),
            1);
        if (lines > 1)
            body.AddCellInRow(readingText);
        else
            body.AddCell(readingText, 1);
        const CivilDate civilFriday = HebrewToCivil(friday);
        const TimesOfDayList fridayTimes = TimesOfDayFor(civilFriday, fridaySwitches);
        // Nightfall and Rabbeinu Tam are those of the civil day after the Friday, not of the
        // Friday itself.
        const TimesOfDayList shabbatTimes = TimesOfDayFor(NextCivilDay(civilFriday), shabbatSwitches);
        body.AddCell(entryText(fridayTimes, kCandleSwitch), 1);
        body.AddCell(entryText(fridayTimes, kSunsetSwitch), 1);
        body.AddCell(entryText(shabbatTimes, kNightfallSwitch), 1);
        body.AddCell(entryText(shabbatTimes, kRabbeinuTamSwitch), 1);
        body.NewRow();
    }
    body.DrawLines(true, true);
    const int gap = page.px(2);
    dc->Rectangle(QRect(QPoint(area.left() - gap, top - page.py(2)),
        QPoint(area.left() + area.width() + gap, body.m_nCurY + page.py(2))));
}

// Draws the grid from the cells that Prepare stored, so Prepare has to run first for the same year
// and kind.
void CalendarTimetables::drawSunTable(TimetablePage& page)
{
    CDC* dc = page.dc;
    const bool rtl = inputs.rightToLeft;
    const bool he = inputs.hebrewNames;
    int top = 0;
    const QRect area = yearlyArea(page, &top);
    const int year = inputs.hebrew.year;
    const int months = HebrewMonthsInYear(year);
    // One column for the day and one for each month: 14 × 0.071 is 0.994 and 13 × 0.076 is 0.988,
    // both just within the area's width.
    const std::vector<double> widths(std::size_t(months + 1), months == 13 ? 0.071 : 0.076);
    dc->SelectPen(CDC::CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    dc->SelectBrush(CDC::NullBrush());

    CReportTable table;
    dc->SelectFont(page.font(10, true));
    table.Begin(dc, rtl, rtl ? area.right() + 1 : area.left(), top + page.py(25), months + 1, area.width(), widths);
    // One height for the heading and all thirty days, a little over the font's own.
    table.m_nFixedRowHeight = table.GetRowHeight() + page.py(2);
    table.m_bFixedRowHeight = 1;
    table.AddCell(vekText("DAY"), 1);
    for (int month = 1; month <= months; ++month)
        table.AddCell(HebrewMonthName(year, month, !he), 1);
    table.NewRow();

    dc->SelectFont(page.font(10, false));
    auto cell = cells_.begin();
    for (int day = 1; day <= 30; ++day) {
        table.AddCell(he ? HebrewNumeral(day) : QString::number(day), 1);
        for (int month = 1; month <= months; ++month) {
            // The position moves on only when the stored cell is the one expected here. An empty
            // list therefore gives blank cells and is not read past its end.
            const bool prepared = cell != cells_.end() && cell->day == day && cell->month == month;
            table.AddCell(prepared ? cell->text : QString(), 1);
            if (prepared)
                ++cell;
        }
        table.NewRow();
    }
    table.DrawLines(true, true);
    // The origin is the right edge in a right-to-left table: an origin of 1000 and a width of 900
    // put the left edge at 100.
    const int left = rtl ? table.m_nOriginX - table.m_nTotalWidth : table.m_nOriginX;
    dc->Rectangle(QRect(QPoint(left - page.px(2), table.m_nOriginY - page.py(2)),
        QPoint(left + table.m_nTotalWidth + page.px(2), table.m_nCurY + page.py(2))));
}
