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

// How a day's long texts give way, in this order, to the events of a crowded
// day: a reading or a time's long name too wide for its line wraps onto
// further lines; then a time's name takes its short form instead; then the
// reading keeps two lines; last, those lines print smaller, down to the
// legible size, where the events still need the room.
enum class DayFit { Wrapped, ShortNames, TwoReadingLines };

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
    void drawDay(const QRect& cell, HebrewDate day);
    DayRooms roomsOf(const QRect& cell, const QRect& inner, const QString& reading, const QString& events,
        const TimesOfDayList& times, bool split);
    DayRooms roomsAt(DayFit fit, const QRect& cell, const QRect& inner, const QString& reading,
        const TimesOfDayList& times, bool split);
    void giveReadingRoomToEvents(DayRooms& rooms, const QString& reading, const QString& events);
    QStringList readingLines(const QString& reading, int width);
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

void MonthPainter::drawDay(const QRect& cell, HebrewDate day)
{
    const CivilDate civil = HebrewToCivil(day);
    const bool he = inputs.hebrewNames;
    const VekLocaleBase& locale = VekLocale(!he);
    const int margin = page.px(2);
    const QRect inner = cell.adjusted(margin, 0, -margin, 0);
    const QString civilText = QStringLiteral("%1. %2")
                                  .arg(QString::fromUtf16(locale.CivilMonthNames()[civil.month - 1]).left(3))
                                  .arg(civil.day);
    const QString hebrewText = he ? HebrewNumeral(day.day) : QString::number(day.day);
    dc->SelectFont(small);
    const UINT line = DT_SINGLELINE | DT_TOP | DT_NOPREFIX;
    dc->DrawText(he ? civilText : hebrewText, inner, line | DT_LEFT | reading());
    dc->DrawText(he ? hebrewText : civilText, inner, line | DT_RIGHT | reading());

    const DayEvents events = GetDayEventTexts(!he, inputs.readingPlace, civil);
    QStringList texts = events.texts.mid(0, 5);
    texts.removeAll(QString());
    QString readingName;
    if (CivilWeekday(civil) == 7) {
        const char16_t* name = ParashaNameOfHebrewDate(day, !he, inputs.readingPlace);
        readingName = name ? QString::fromUtf16(name) : QString();
    }
    const TimesOfDayList times = MonthlyDayTimes(civil, events, inputs);
    const bool manyTimes = timesInTwoHalves(inputs.settings, CivilWeekday(civil), events.holidayKind);
    bool split = manyTimes && shortNamesFitHalves(times, inner.width(), small);
    const QString eventLines = texts.join(QLatin1Char('\n'));
    DayRooms rooms = roomsOf(cell, inner, readingName, eventLines, times, split);
    // A day too crowded for its times in one column holds them in halves
    // where the short names stand whole there, made smaller: the events keep their room.
    if (!rooms.fits && manyTimes && !split && shortNamesFitHalves(times, inner.width(), legible())) {
        split = true;
        rooms = roomsOf(cell, inner, readingName, eventLines, times, split);
    }

    if (!readingName.isEmpty()) {
        dc->SelectFont(smallBold);
        DrawTextInBox(*dc, readingName, rooms.reading, DT_CENTER | DT_TOP);
        dc->SelectFont(small);
    }
    // Smaller, or wrapped, where the day's events are long; never into the reading or the times below.
    DrawTextInBox(*dc, eventLines, rooms.events, DT_CENTER | DT_TOP);
    drawTimes(rooms.times, times, split, rooms.timeNames);
}

// A reading or a time's name too long for its line takes further lines of
// the cell, at its own size, from the room the day's events leave free.
DayRooms MonthPainter::roomsOf(const QRect& cell, const QRect& inner, const QString& reading, const QString& events,
    const TimesOfDayList& times, bool split)
{
    DayRooms rooms;
    for (const DayFit fit : {DayFit::Wrapped, DayFit::ShortNames, DayFit::TwoReadingLines}) {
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
// at least its two lines at the legible size.
void MonthPainter::giveReadingRoomToEvents(DayRooms& rooms, const QString& reading, const QString& events)
{
    QFont legibleBold = smallBold;
    legibleBold.setPixelSize(legible().pixelSize());
    const QStringList lines
        = PrintedCellLines(reading, QFontMetrics(legibleBold, dc->device()), rooms.reading.width()).mid(0, 2);
    dc->SelectFont(legibleBold);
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
        QStringList lines = readingLines(reading, inner.width());
        if (fit == DayFit::TwoReadingLines)
            lines = lines.mid(0, 2);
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
    const int rows = MonthRowsUsed(month);
    const int rowHeight = days.height() / rows;
    const int first = MonthFirstCell(month);
    const int length = HebrewMonthLength(month.year, month.month);
    for (int cellIndex = 0; cellIndex < rows * 7; ++cellIndex) {
        const QRect cell = painter.column(days, cellIndex % 7, days.top() + cellIndex / 7 * rowHeight, rowHeight);
        dc->Rectangle(cell);
        const int day = cellIndex - first + 1;
        if (day >= 1 && day <= length)
            painter.drawDay(cell, HebrewDate(day, month.month, month.year));
    }

    dc->SelectFont(painter.smallBold);
    QRect note = rect;
    note.setBottom(rect.bottom() - painter.layout.part(50));
    painter.page.drawLine(Translate(QStringLiteral("Vek"), QStringLiteral("CALRIFY_DOUBTS")), note,
        DT_BOTTOM | DT_CENTER | painter.reading());
    painter.page.restore();
}
