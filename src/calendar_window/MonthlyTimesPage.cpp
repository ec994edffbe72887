#include "calendar_window/MonthlyTimesPage.h"

#include "app/ProductTitle.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/DayEvents.h"
#include "calendar/HebrewDateText.h"
#include "calendar/HebrewNumeral.h"
#include "calendar/VekLocaleBase.h"
#include "calendar/WeeklyReadings.h"
#include "calendar_window/CalendarDayTexts.h"
#include "calendar_window/TimetablePage.h"
#include "core/LanguageDocument.h"
#include "platform/CDC.h"
#include "ui/DrawTextInBox.h"
#include "ui/DrawTextWhole.h"
#include "ui/DrawnLineStep.h"
#include "ui/PrintedCellLines.h"

#include <QFontMetrics>

#include <algorithm>
#include <vector>

namespace {

// The sizes of a month drawn in a rectangle, all from its base length L.
struct MonthLayout {
    explicit MonthLayout(const QRect& rect)
        : base(rect.width() > 1.375 * rect.height() ? int(rect.width() / 1.375) : rect.height())
    {
    }
    int base;
    int part(double divisor) const { return std::max(1, int(base / divisor)); }
};

// A day whose times may include candle lighting: a Friday, a Shabbat, an eve
// or the first day of Rosh Hashana.
bool mayLightCandles(int weekday, int holidayKind) { return weekday >= 6 || holidayKind == 1 || holidayKind == 2; }

bool talitShown(const VekSettings& s, int weekday, int holidayKind)
{
    return s.bReportMonthly_Tefilin && weekday != 7 && !(holidayKind == 2 && weekday != 6);
}

// More than three lines of times expected for the day: the cell's band
// then holds them in two halves.
bool timesInTwoHalves(const VekSettings& s, int weekday, int holidayKind)
{
    const int expected = (s.bReportMonthly_Sunrise ? 1 : 0) + (s.bReportMonthly_Sunset ? 1 : 0)
        + (s.bReportMonthly_CandlesMotzash && mayLightCandles(weekday, holidayKind) ? 1 : 0)
        + (talitShown(s, weekday, holidayKind) ? 1 : 0) + (s.iReportMonthly_Plag != 0 ? 1 : 0);
    return expected > 3;
}

} // namespace

int MonthFirstCell(HebrewDate month)
{
    return DayNumberWeekday(HebrewDayNumber(month.year, month.month, 1)) - 1;
}

int MonthRowsUsed(HebrewDate month)
{
    return (MonthFirstCell(month) + HebrewMonthLength(month.year, month.month) + 6) / 7;
}

TimesOfDayList MonthlyDayTimes(CivilDate date, const DayEvents& events, const MonthlyPageInputs& inputs)
{
    const VekSettings& s = inputs.settings;
    const int weekday = CivilWeekday(date);
    TimesOfDaySettings switches;
    for (int number = 1; number <= TimesOfDaySettings::SwitchCount; ++number)
        switches.setSwitch(number, false);
    const TimesOfDaySettings& methods = s.timesOfDaySettings;
    switches.RiseSetDiffMethod = methods.RiseSetDiffMethod;
    switches.MilesMethod = methods.MilesMethod;
    switches.TalitTfilinMethod = methods.TalitTfilinMethod;
    switches.StarsOutRabeinuTamMinutes = methods.StarsOutRabeinuTamMinutes;
    switches.StarsOutRabeinuTamMethod = methods.StarsOutRabeinuTamMethod;
    switches.flagSunrise = s.bReportMonthly_Sunrise ? 1 : 0;
    switches.flagSunset = s.bReportMonthly_Sunset ? 1 : 0;
    switches.flagCandleLighting = switches.flagMotzash = s.bReportMonthly_CandlesMotzash ? 1 : 0;
    switches.flagTalitTfilin = talitShown(s, weekday, events.holidayKind) ? 1 : 0;
    switches.flagPlagHaMinchaGra = s.iReportMonthly_Plag == 1 ? 1 : 0;
    switches.flagPlagHaMinchaMaga = s.iReportMonthly_Plag == 2 ? 1 : 0;
    TimesHoliday holiday = TimesHolidayOfCivilDate(date, inputs.readingPlace);
    holiday.kind = events.holidayKind;
    const VekLocation& l = inputs.location;
    return ComputeTimesOfDay(date, CalendarTimeZoneOffset(s, l), switches, l.candle_dif, l.refraction, holiday,
        l.latitude, l.longitude, s.bCalcHeights ? l.height : 0);
}

namespace {

// Where a day's texts go in its cell, from the top: the events, the reading
// (on a Shabbat) and the band of the times at the bottom.
struct DayRooms {
    QRect events;
    QRect reading;
    QRect times;
    std::vector<QStringList> timeNames; // each time's name on its lines
    bool fits = false; // the events stand whole in their room
};

// What a day's cell holds, whatever its size.
struct DayContent {
    QString hebrewDay, civilDay;
    QString reading; // a Shabbat's
    QString events;  // a line each
    TimesOfDayList times;
    bool manyTimes = false;
};

// How the content stands in a cell of a given size.
struct DayPlan {
    bool split = false; // the times in two halves
    DayRooms rooms;
};

// How a day's long texts give way, in this order, to the events of a crowded
// day: a reading or a time's long name too wide for its line wraps onto
// further lines; then a time's name takes its short form instead; then the
// reading keeps two lines, or the more it takes whole at the legible size
// (the readings in and outside Israel on one Shabbat take three on a half
// page); last, those lines print smaller, down to the legible size, where
// the events still need the room. A reading is never cut.
enum class DayFit { Wrapped, ShortNames, FewestReadingLines };

// Rows of the total height, each at least its least: the rows that need
// more than an alike share take what they need, and the others share what
// is left alike; alike shares where nothing shares them all.
std::vector<int> sharedRows(int total, const std::vector<int>& least)
{
    const int rows = int(least.size());
    std::vector<bool> fixed(least.size(), false);
    for (;;) {
        int left = total;
        int shared = 0;
        for (int row = 0; row < rows; ++row) {
            if (fixed[std::size_t(row)])
                left -= least[std::size_t(row)];
            else
                ++shared;
        }
        if (shared == 0 || left < 0)
            return std::vector<int>(least.size(), total / std::max(rows, 1));
        bool more = false;
        for (int row = 0; row < rows; ++row)
            if (!fixed[std::size_t(row)] && least[std::size_t(row)] > left / shared)
                fixed[std::size_t(row)] = more = true;
        if (more)
            continue;
        std::vector<int> heights;
        for (int row = 0; row < rows; ++row)
            heights.push_back(fixed[std::size_t(row)] ? least[std::size_t(row)] : left / shared);
        return heights;
    }
}

struct MonthPainter {
    CDC* dc;
    TimetablePage page;
    MonthLayout layout;
    const MonthlyPageInputs& inputs;
    QFont title, heading, small, smallBold;

    MonthPainter(CDC* context, const QRect& rect, const MonthlyPageInputs& in)
        : dc(context), page(context, rect), layout(rect), inputs(in), title(page.fontOfHeight(layout.part(28), true)),
          heading(page.fontOfHeight(layout.part(48), true)), small(page.fontOfHeight(layout.part(60), false)),
          smallBold(page.fontOfHeight(layout.part(60), true))
    {
    }
    UINT reading() const { return inputs.rightToLeft ? UINT(DT_RTLREADING) : 0u; }
    // A column's rectangle, counted from the leading edge.
    QRect column(const QRect& box, int index, int top, int height) const
    {
        const int width = box.width() / 7;
        const int visual = inputs.rightToLeft ? 6 - index : index;
        return QRect(box.left() + visual * width, top, width, height);
    }

    void drawFrame(const QRect& rect);
    QRect drawHeadings(const QRect& box, HebrewDate month);
    DayContent contentOf(HebrewDate day);
    DayPlan planOf(const QRect& cell, const DayContent& content);
    void drawDay(const QRect& cell, const DayContent& content);
    std::vector<int> rowHeights(const QRect& days, HebrewDate month, const std::vector<DayContent>& contents);
    bool weekFits(const QRect& days, int height, int from, int to, const std::vector<DayContent>& contents);
    int leastWeekHeight(const QRect& days, int low, int high, int from, int to, const std::vector<DayContent>& contents);
    DayRooms roomsOf(const QRect& cell, const QRect& inner, const QString& reading, const QString& events,
        const TimesOfDayList& times, bool split);
    DayRooms roomsAt(DayFit fit, const QRect& cell, const QRect& inner, const QString& reading,
        const TimesOfDayList& times, bool split);
    void giveReadingRoomToEvents(DayRooms& rooms, const QString& reading, const QString& events);
    QStringList readingLines(const QString& reading, int width);
    QStringList fewestReadingLines(const QString& reading, int width);
    QStringList legibleReadingLines(const QString& reading, int width);
    QFont legibleBold() const
    {
        QFont font = smallBold;
        font.setPixelSize(legible().pixelSize());
        return font;
    }
    int readingRoom(const QStringList& lines);
    std::vector<QStringList> timeNames(const TimesOfDayList& times, bool split, int width, DayFit fit);
    int timeNameWidth(int columnWidth) const;
    QString shortName(const TimeOfDayEntry& entry) const;
    bool shortNamesFitHalves(const TimesOfDayList& times, int width, const QFont& font) const;
    // The times' face at the smallest size a printout stays legible at.
    QFont legible() const
    {
        QFont font = small;
        font.setPixelSize(std::min(small.pixelSize(), std::max(1, dc->PointsToPixels(kLegibleTextPoints))));
        return font;
    }
    void drawTimes(const QRect& band, const TimesOfDayList& times, bool split, const std::vector<QStringList>& names);
    void drawTimeColumn(const QRect& area, const TimesOfDayList& times, int from, int to,
        const std::vector<QStringList>& names);
};

void MonthPainter::drawFrame(const QRect& rect)
{
    dc->SelectFont(heading);
    dc->DrawText(Translate(QStringLiteral("Global"), QStringLiteral("BASAD")), rect,
        DT_SINGLELINE | DT_TOP | DT_NOPREFIX | (inputs.rightToLeft ? UINT(DT_RIGHT) | reading() : UINT(DT_LEFT)));
    dc->SelectFont(title);
    page.drawLine(GetSynagogueTitle(), rect, DT_TOP | DT_CENTER | reading());
    dc->SelectFont(small);
    page.drawLine(GetProductCaption(), rect, DT_BOTTOM | DT_CENTER | reading());
}

QRect MonthPainter::drawHeadings(const QRect& box, HebrewDate month)
{
    const int rowHeight = layout.part(27);
    const QRect headingRow(box.left(), box.top(), box.width(), rowHeight);
    dc->Rectangle(headingRow);
    dc->SelectFont(heading);
    const QString text = Translate(QStringLiteral("Vek"), QStringLiteral("TIMETABLE_MONTHLY"))
        + QStringLiteral(" - ") + FormatHebrewMonthYear(month)
        + LocationNote(inputs.settings, inputs.location, inputs.hebrewNames);
    page.drawLine(text, headingRow, DT_VCENTER | DT_CENTER | reading());
    const char16_t* const* days = VekLocale(!inputs.hebrewNames).DayNames();
    const int top = headingRow.bottom() + 1;
    for (int d = 0; d < 7; ++d) {
        const QRect cell = column(box, d, top, rowHeight);
        dc->Rectangle(cell);
        dc->DrawText(QString::fromUtf16(days[d]), cell,
            DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX | reading());
    }
    return QRect(QPoint(box.left(), top + rowHeight), box.bottomRight());
}

DayContent MonthPainter::contentOf(HebrewDate day)
{
    const CivilDate civil = HebrewToCivil(day);
    const bool he = inputs.hebrewNames;
    const VekLocaleBase& locale = VekLocale(!he);
    DayContent content;
    content.civilDay = QStringLiteral("%1. %2")
                           .arg(QString::fromUtf16(locale.CivilMonthNames()[civil.month - 1]).left(3))
                           .arg(civil.day);
    content.hebrewDay = he ? HebrewNumeral(day.day) : QString::number(day.day);
    const DayEvents events = GetDayEventTexts(!he, inputs.readingPlace, civil);
    QStringList texts = events.texts.mid(0, 5);
    texts.removeAll(QString());
    content.events = texts.join(QLatin1Char('\n'));
    if (CivilWeekday(civil) == 7) {
        const char16_t* name = ParashaNameOfHebrewDate(day, !he, inputs.readingPlace);
        content.reading = name ? QString::fromUtf16(name) : QString();
    }
    content.times = MonthlyDayTimes(civil, events, inputs);
    content.manyTimes = timesInTwoHalves(inputs.settings, CivilWeekday(civil), events.holidayKind);
    return content;
}

DayPlan MonthPainter::planOf(const QRect& cell, const DayContent& content)
{
    const int margin = page.px(2);
    const QRect inner = cell.adjusted(margin, 0, -margin, 0);
    DayPlan plan;
    plan.split = content.manyTimes && shortNamesFitHalves(content.times, inner.width(), small);
    plan.rooms = roomsOf(cell, inner, content.reading, content.events, content.times, plan.split);
    // A day too crowded for its times in one column holds them in halves
    // where the short names stand whole there, made smaller: the events keep their room.
    if (!plan.rooms.fits && content.manyTimes && !plan.split
        && shortNamesFitHalves(content.times, inner.width(), legible())) {
        plan.split = true;
        plan.rooms = roomsOf(cell, inner, content.reading, content.events, content.times, plan.split);
    }
    return plan;
}

void MonthPainter::drawDay(const QRect& cell, const DayContent& content)
{
    const bool he = inputs.hebrewNames;
    const int margin = page.px(2);
    const QRect inner = cell.adjusted(margin, 0, -margin, 0);
    dc->SelectFont(small);
    const UINT line = DT_SINGLELINE | DT_TOP | DT_NOPREFIX;
    dc->DrawText(he ? content.civilDay : content.hebrewDay, inner, line | DT_LEFT | reading());
    dc->DrawText(he ? content.hebrewDay : content.civilDay, inner, line | DT_RIGHT | reading());

    const DayPlan plan = planOf(cell, content);
    if (!content.reading.isEmpty()) {
        dc->SelectFont(smallBold);
        DrawTextInBox(*dc, content.reading, plan.rooms.reading, DT_CENTER | DT_TOP);
        dc->SelectFont(small);
    }
    // Smaller, or wrapped, where the day's events are long; never into the reading or the times below.
    DrawTextInBox(*dc, content.events, plan.rooms.events, DT_CENTER | DT_TOP);
    drawTimes(plan.rooms.times, content.times, plan.split, plan.rooms.timeNames);
}

// The weeks share the grid's height alike, unless a day of one cannot hold
// its events, reading and times whole at that share: its week then takes
// the height it needs from weeks that have room to spare, each of them
// keeping what its own days need.
std::vector<int> MonthPainter::rowHeights(const QRect& days, HebrewDate month, const std::vector<DayContent>& contents)
{
    const int first = MonthFirstCell(month);
    const int rows = (first + int(contents.size()) + 6) / 7;
    const int total = days.height();
    const int equal = total / rows;
    std::vector<int> heights(std::size_t(rows), equal);
    std::vector<std::pair<int, int>> weeks; // the days of each, [from, to)
    std::vector<bool> crowded;
    for (int row = 0; row < rows; ++row) {
        weeks.push_back({std::max(0, row * 7 - first), std::min(int(contents.size()), row * 7 + 7 - first)});
        crowded.push_back(!weekFits(days, equal, weeks.back().first, weeks.back().second, contents));
    }
    if (std::none_of(crowded.begin(), crowded.end(), [](bool c) { return c; }))
        return heights;
    std::vector<int> least;
    for (int row = 0; row < rows; ++row) {
        const auto [from, to] = weeks[std::size_t(row)];
        least.push_back(crowded[std::size_t(row)] ? leastWeekHeight(days, equal + 1, total, from, to, contents)
                                                  : leastWeekHeight(days, 1, equal, from, to, contents));
    }
    return sharedRows(total, least);
}

// Whether every day of the week, days [from, to) of the month, stands whole
// in a cell of the height.
bool MonthPainter::weekFits(const QRect& days, int height, int from, int to, const std::vector<DayContent>& contents)
{
    const QRect cell = column(days, 0, days.top(), height);
    for (int day = from; day < to; ++day)
        if (!planOf(cell, contents[std::size_t(day)]).rooms.fits)
            return false;
    return true;
}

// The least height from low to high at which the week fits; high where none does.
int MonthPainter::leastWeekHeight(
    const QRect& days, int low, int high, int from, int to, const std::vector<DayContent>& contents)
{
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (weekFits(days, middle, from, to, contents))
            high = middle;
        else
            low = middle + 1;
    }
    return high;
}

// A reading or a time's name too long for its line takes further lines of
// the cell, at its own size, from the room the day's events leave free.
DayRooms MonthPainter::roomsOf(const QRect& cell, const QRect& inner, const QString& reading, const QString& events,
    const TimesOfDayList& times, bool split)
{
    DayRooms rooms;
    for (const DayFit fit : {DayFit::Wrapped, DayFit::ShortNames, DayFit::FewestReadingLines}) {
        rooms = roomsAt(fit, cell, inner, reading, times, split);
        dc->SelectFont(small);
        // The times and the reading climb no higher than the dates' line either.
        rooms.fits = rooms.events.height() >= 0 && TextFitsInBox(*dc, events, rooms.events);
        if (rooms.fits)
            break;
    }
    if (!rooms.fits && !reading.isEmpty())
        giveReadingRoomToEvents(rooms, reading, events);
    return rooms;
}

// The events of a crowded Shabbat keep the lines they need, else their last
// line would print into the reading below; the reading takes what is left,
// at least the lines it stands whole in at the legible size.
void MonthPainter::giveReadingRoomToEvents(DayRooms& rooms, const QString& reading, const QString& events)
{
    const QStringList lines = legibleReadingLines(reading, rooms.reading.width());
    dc->SelectFont(legibleBold());
    const int step = DrawnLineStep(*dc, lines);
    dc->SelectFont(small);
    const int least = int(lines.size()) * step;
    const int bottom = rooms.reading.bottom();
    int room = rooms.reading.height();
    while (!rooms.fits && room > least) {
        room = std::max(least, room - std::max(1, step / 4));
        rooms.events.setBottom(bottom - room);
        rooms.reading = QRect(rooms.reading.left(), bottom + 1 - room, rooms.reading.width(), room);
        rooms.fits = TextFitsInBox(*dc, events, rooms.events);
    }
}

DayRooms MonthPainter::roomsAt(DayFit fit, const QRect& cell, const QRect& inner, const QString& reading,
    const TimesOfDayList& times, bool split)
{
    DayRooms rooms;
    rooms.timeNames = timeNames(times, split, timeNameWidth(inner.width()), fit);
    int nameLines = 0;
    for (const QStringList& lines : rooms.timeNames)
        nameLines += int(lines.size());
    // The band's three lines, and one more for each further line of a wrapped name.
    const int extra = split ? 0 : std::max(0, nameLines - 3) * (layout.part(20) / 3);
    rooms.times = QRect(inner.left(), cell.bottom() + 1 - layout.part(20) - extra, inner.width(),
        layout.part(20) + extra);
    rooms.events = QRect(inner.left(), cell.top() + layout.part(61), inner.width(),
        rooms.times.top() - cell.top() - layout.part(61));
    if (!reading.isEmpty()) {
        const QStringList lines = fit == DayFit::FewestReadingLines ? fewestReadingLines(reading, inner.width())
                                                                    : readingLines(reading, inner.width());
        const int room = readingRoom(lines);
        rooms.events.setBottom(rooms.events.bottom() - room);
        rooms.reading = QRect(inner.left(), rooms.events.bottom() + 1, inner.width(), room);
    }
    return rooms;
}

QStringList MonthPainter::readingLines(const QString& reading, int width)
{
    dc->SelectFont(smallBold);
    const QStringList lines = PrintedCellLines(reading, QFontMetrics(smallBold, dc->device()), width);
    dc->SelectFont(small);
    return lines;
}

// The reading's first two lines at its own size, or all its lines at the
// legible size where it takes more there: fewer would cut it.
QStringList MonthPainter::fewestReadingLines(const QString& reading, int width)
{
    const QStringList legibleLines = legibleReadingLines(reading, width);
    return legibleLines.size() > 2 ? legibleLines : readingLines(reading, width).mid(0, 2);
}

// The reading broken into the lines it takes at the smallest size it prints at.
QStringList MonthPainter::legibleReadingLines(const QString& reading, int width)
{
    return PrintedCellLines(reading, QFontMetrics(legibleBold(), dc->device()), width);
}

// One line of the cell's own height, or of the bold face where that is
// taller (else the reading reaches up into the events above it); more (a
// reading with its special Shabbat, "Tzav - Shabbat HaGadol", or with the
// reading outside Israel) a line of the bold face each.
int MonthPainter::readingRoom(const QStringList& lines)
{
    dc->SelectFont(smallBold);
    const int step = DrawnLineStep(*dc, lines);
    dc->SelectFont(small);
    if (lines.size() <= 1)
        return std::max(layout.part(61), step);
    return int(lines.size()) * step;
}

// The width the name of a time has beside its time in a column.
int MonthPainter::timeNameWidth(int columnWidth) const
{
    dc->SelectFont(small);
    return columnWidth - dc->GetTextExtent(QStringLiteral("00:00")).width() - page.px(2);
}

// The short names have one word for the end of Shabbat and of a holiday.
QString MonthPainter::shortName(const TimeOfDayEntry& entry) const
{
    const VekLocaleBase& locale = VekLocale(!inputs.hebrewNames);
    return QString::fromUtf16(locale.TimesOfDayShortNames()[entry.nameIndex > 23 ? 18 : entry.nameIndex]);
}

// A day of more than three times holds them in two halves of its cell only
// where every short name stands whole beside its time in a half, at the
// times' size; else they take one column across the cell, on further lines
// of the room the day's events leave free, as the long names do.
bool MonthPainter::shortNamesFitHalves(const TimesOfDayList& times, int width, const QFont& font) const
{
    if (times.size() > 6)
        return false;
    const int room = timeNameWidth(width / 2);
    const QFontMetrics metrics(font, dc->device());
    return std::all_of(times.begin(), times.end(),
        [&](const TimeOfDayEntry& entry) { return metrics.horizontalAdvance(shortName(entry)) <= room; });
}

// Each time's name, on the lines it takes at the times' size: a long name
// of a column across the cell stands on its line, or wraps between words,
// or takes its short form, as the day's fit says; the short names of a half
// cell stay on one line each.
std::vector<QStringList> MonthPainter::timeNames(const TimesOfDayList& times, bool split, int width, DayFit fit)
{
    const VekLocaleBase& locale = VekLocale(!inputs.hebrewNames);
    const QFontMetrics metrics(small, dc->device());
    std::vector<QStringList> names;
    for (const TimeOfDayEntry& entry : times) {
        const QString shortName = this->shortName(entry);
        const QString longName = QString::fromUtf16(locale.TimesOfDayNames()[entry.nameIndex]).simplified();
        if (split)
            names.push_back({shortName});
        else if (metrics.horizontalAdvance(longName) <= width)
            names.push_back({longName});
        else if (fit == DayFit::Wrapped)
            names.push_back(PrintedCellLines(longName, metrics, width));
        else
            names.push_back({shortName});
    }
    return names;
}

void MonthPainter::drawTimes(
    const QRect& band, const TimesOfDayList& times, bool split, const std::vector<QStringList>& names)
{
    if (!split) {
        drawTimeColumn(band, times, 0, int(times.size()), names);
        return;
    }
    const int half = band.width() / 2;
    const QRect left(band.left(), band.top(), half, band.height());
    const QRect right(band.left() + half, band.top(), band.width() - half, band.height());
    drawTimeColumn(inputs.rightToLeft ? right : left, times, 0, std::min(3, int(times.size())), names);
    if (times.size() > 3)
        drawTimeColumn(inputs.rightToLeft ? left : right, times, 3, int(times.size()), names);
}

// Names in one column and times in another as wide as "00:00": the times
// at the trailing edge of the area, each on its name's first line.
void MonthPainter::drawTimeColumn(
    const QRect& area, const TimesOfDayList& times, int from, int to, const std::vector<QStringList>& names)
{
    dc->SelectFont(small);
    const int timeWidth = dc->GetTextExtent(QStringLiteral("00:00")).width();
    const int lineHeight = layout.part(20) / 3;
    const bool rtl = inputs.rightToLeft;
    const int gap = page.px(2);
    int top = area.top();
    for (int i = from; i < to; ++i) {
        const QRect timeRect(rtl ? area.left() : area.right() + 1 - timeWidth, top, timeWidth, lineHeight);
        dc->DrawText(times[i].text, timeRect, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
        for (const QString& nameLine : names[std::size_t(i)]) {
            const QRect nameRect(
                rtl ? area.left() + timeWidth + gap : area.left(), top, area.width() - timeWidth - gap, lineHeight);
            page.drawLine(nameLine, nameRect, DT_VCENTER | (rtl ? UINT(DT_RIGHT) | reading() : UINT(DT_LEFT)));
            top += lineHeight;
        }
    }
}

} // namespace

void DrawMonthlyTimes(CDC* dc, const QRect& rect, HebrewDate month, const MonthlyPageInputs& inputs)
{
    MonthPainter painter(dc, rect, inputs);
    painter.page.save();
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    dc->SelectPen(CDC::CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    dc->SelectBrush(CDC::NullBrush());
    painter.drawFrame(rect);

    const int inset = painter.layout.part(18);
    const QRect box = rect.adjusted(inset, inset, -inset, -inset);
    const QRect days = painter.drawHeadings(box, month);
    // Only the weeks the month reaches take rows: a sixth row left empty
    // would take the room a crowded day needs to print its lines whole.
    const int first = MonthFirstCell(month);
    std::vector<DayContent> contents;
    for (int day = 1; day <= HebrewMonthLength(month.year, month.month); ++day)
        contents.push_back(painter.contentOf(HebrewDate(day, month.month, month.year)));
    const std::vector<int> heights = painter.rowHeights(days, month, contents);
    int top = days.top();
    for (std::size_t row = 0; row < heights.size(); ++row) {
        for (int weekday = 0; weekday < 7; ++weekday) {
            const QRect cell = painter.column(days, weekday, top, heights[row]);
            dc->Rectangle(cell);
            const int day = int(row) * 7 + weekday - first;
            if (day >= 0 && day < int(contents.size()))
                painter.drawDay(cell, contents[std::size_t(day)]);
        }
        top += heights[row];
    }

    dc->SelectFont(painter.smallBold);
    QRect note = rect;
    note.setBottom(rect.bottom() - painter.layout.part(50));
    painter.page.drawLine(Translate(QStringLiteral("Vek"), QStringLiteral("CALRIFY_DOUBTS")), note,
        DT_BOTTOM | DT_CENTER | painter.reading());
    painter.page.restore();
}
