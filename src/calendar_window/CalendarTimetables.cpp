/*
 * Draws one timetable page onto a device context from the selection, place and settings held in
 * the inputs. DrawPage puts down the frame shared by the kinds, then hands the same page to the
 * drawing method of the chosen kind. The daily and weekly pages take their times from
 * TimesOfDayFor, so both follow the same place, zone and switches. The weekly page moves a civil
 * and a Hebrew date side by side from the week's Sunday; the two must step together, since neither
 * is worked out again from the other.
 */
#include "calendar_window/CalendarTimetables.h"

#include "app/ProductTitle.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/CivilDateFormat.h"
#include "calendar/DafYomi.h"
#include "calendar/HebrewDateText.h"
#include "calendar/HebrewNumeral.h"
#include "calendar/TimesOfDay.h"
#include "calendar/VekLocaleBase.h"
#include "calendar_window/CalendarDayTexts.h"
#include "calendar_window/TimetablePage.h"
#include "core/LanguageDocument.h"
#include "platform/CDC.h"
#include "ui/CReportTable.h"
#include "ui/DrawTextInBox.h"
#include "ui/PrintJobName.h"
#include "ui/PrinterDefaults.h"
#include "core/SectionTexts.h"

namespace {


// Counts UTF-16 units; a name shorter than three comes back whole.
QString firstThree(const char16_t* name) { return QString::fromUtf16(name).left(3); }

} // namespace

QString CalendarTimetables::TitleLine(const QString& titleAndDate) const
{
    return titleAndDate + LocationNote(inputs.settings, inputs.location, inputs.hebrewNames);
}

QString CalendarTimetables::DocumentName() const
{
    switch (kind) {
    case TimetableKind::Daily:
        return DocumentHolding(vekText("TIMETABLE_DAILY"), FormatCivilDate(inputs.civil));
    case TimetableKind::Weekly: {
        const CivilDate sunday = weekStart().first;
        CivilDate shabbat = sunday;
        // Six steps, not seven: from a Sunday the 1st this ends on Saturday the 7th.
        for (int day = 1; day < 7; ++day)
            shabbat = NextCivilDay(shabbat);
        return DocumentOfPeriod(vekText("TIMETABLE_WEEKLY"), sunday, shabbat);
    }
    // The yearly kinds share this branch and differ only in the title; the span is that of the
    // selected Hebrew year.
    default:
        return DocumentHolding(yearlyTitle(), FormatHebrewYearSpan(inputs.hebrew.year));
    }
}

std::pair<CivilDate, HebrewDate> CalendarTimetables::weekStart() const
{
    CivilDate civil = inputs.civil;
    HebrewDate hebrew = inputs.hebrew;
    // Weekdays count from 1 for Sunday, so a Wednesday (4) goes back three days and a Sunday none.
    for (int back = CivilWeekday(civil) - 1; back > 0; --back) {
        civil = PrevCivilDay(civil);
        hebrew = PrevHebrewDay(hebrew);
    }
    return {civil, hebrew};
}

void CalendarTimetables::DrawPage(CDC* dc, const QRect& rect)
{
    TimetablePage page(dc, rect);
    page.save();
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    drawFrame(page);
    // The frame is already drawn here, so each kind adds only its own body. The default takes the
    // sunset, sunrise and dawn tables, which share one layout.
    switch (kind) {
    case TimetableKind::Daily:
        drawDaily(page);
        break;
    case TimetableKind::Weekly:
        drawWeekly(page);
        break;
    case TimetableKind::YearlyShabbatot:
        drawShabbatot(page);
        break;
    default:
        drawSunTable(page);
        break;
    }
    page.restore();
}

void CalendarTimetables::drawFrame(TimetablePage& page)
{
    CDC* dc = page.dc;
    const QRect& rect = page.rect;
    const bool rtl = inputs.rightToLeft;
    const UINT reading = rtl ? UINT(DT_RTLREADING) : 0u;
    dc->SelectFont(page.font(14, true));
    dc->DrawText(Translate(QStringLiteral("Global"), QStringLiteral("BASAD")), rect,
        DT_SINGLELINE | DT_TOP | DT_NOPREFIX | (rtl ? UINT(DT_RIGHT) | reading : UINT(DT_LEFT)));
    dc->SelectFont(page.font(20, true));
    page.drawLine(GetSynagogueTitle(), rect, DT_TOP | DT_CENTER | reading);

    const bool landscape = PrinterDefaults::GetOrientation() == DMORIENT_LANDSCAPE;
    dc->SelectFont(kind == TimetableKind::Daily ? page.font(12, false) : page.font(10, false));
    QString footer = GetProductCaption();
    // A yearly page in landscape carries the note on the caption's own line, which leaves more
    // height for its table.
    if (yearly() && landscape)
        footer = QStringLiteral("%1 - %2").arg(footer, vekText("CALRIFY_DOUBTS"));
    page.drawLine(footer, rect, DT_BOTTOM | DT_CENTER | reading);
    // The exact opposite of the condition above, so the note is printed once on every page: here
    // on a line of its own, 20 points above the caption.
    if (!yearly() || !landscape) {
        QRect line = rect;
        line.setBottom(rect.bottom() - page.py(20));
        page.drawLine(vekText("CALRIFY_DOUBTS"), line, DT_BOTTOM | DT_CENTER | reading);
    }
}

void CalendarTimetables::drawDaily(TimetablePage& page)
{
    CDC* dc = page.dc;
    const QRect& rect = page.rect;
    const bool rtl = inputs.rightToLeft;
    const UINT reading = rtl ? UINT(DT_RTLREADING) : 0u;
    dc->SelectFont(page.font(14, true));
    const QString title = TitleLine(QStringLiteral("%1 - %2 %3")
                                        .arg(vekText("TIMETABLE_DAILY"), FormatCivilDate(inputs.civil),
                                            FormatHebrewDate(inputs.hebrew)));
    QRect titleRect = rect;
    titleRect.setTop(rect.top() + page.py(40));
    page.drawLine(title, titleRect, DT_TOP | DT_CENTER | reading);

    // The columns of 160 and 40 points make a table 200 points wide, centred on the page. Right to
    // left it starts from its right edge, hence left + 200.
    const int left = rect.center().x() - page.px(100);
    CReportTable table;
    table.Begin(dc, rtl, rtl ? left + page.px(200) : left, rect.top() + page.py(50), 2, 0,
        {double(page.px(160)), double(page.px(40))});
    table.NewRow();
    const char16_t* const* names = VekLocale(!inputs.hebrewNames).TimesOfDayNames();
    for (const TimeOfDayEntry& entry : TimesOfDayFor(inputs.civil, inputs.settings.timesOfDaySettings)) {
        table.AddCell(QString::fromUtf16(names[entry.nameIndex]).trimmed(), 1);
        table.AddCell(entry.text, 1);
        table.NewRow();
    }

    QString events = inputs.eventsText;
    events.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The 1 by 1 box only fixes the corner, three row heights below where the table stopped.
    // DT_CALCRECT then grows it to the size of the text without drawing anything.
    QRect box(left, table.m_nCurY + 3 * table.GetRowHeight(), 1, 1);
    dc->DrawText(events, box, DT_CALCRECT | DT_NOPREFIX | reading);
    // A line longer than the page moves the text back from the edge, and
    // breaks only when it is wider than the whole page.
    UINT wrap = 0;
    if (box.right() > rect.right())
        box.moveRight(rect.right());
    // On a page from 0 to 599, a text 700 wide is first moved to end at 599, which puts its left
    // edge at -100; it is then cut to the page's width and wrapped. The measured height counted
    // unwrapped lines, so the box is also stretched to the page's bottom.
    if (box.left() < rect.left()) {
        box.setLeft(rect.left());
        box.setBottom(rect.bottom());
        wrap = DT_WORDBREAK;
    }
    dc->DrawText(events, box, DT_NOPREFIX | wrap | (rtl ? UINT(DT_RIGHT) | reading : UINT(DT_LEFT)));
}

TimesOfDayList CalendarTimetables::TimesOfDayFor(CivilDate date, const TimesOfDaySettings& settings) const
{
    const VekLocation& l = inputs.location;
    // The height counts only when the setting asks for it; otherwise the place is reckoned at 0.
    return ComputeTimesOfDay(date, CalendarTimeZoneOffset(inputs.settings, l), settings, l.candle_dif, l.refraction,
        TimesHolidayOfCivilDate(date, inputs.readingPlace), l.latitude, l.longitude,
        inputs.settings.bCalcHeights ? l.height : 0);
}

void CalendarTimetables::drawWeekly(TimetablePage& page)
{
    CDC* dc = page.dc;
    const bool rtl = inputs.rightToLeft;
    const QRect area = page.rect.adjusted(page.px(40), page.py(30), -page.px(40), -page.py(30));
    // These are copies, so stepping them through the week leaves the window's selection in the
    // inputs untouched.
    auto [civil, hebrew] = weekStart();
    const QRect band(area.left(), area.top(), area.width(), page.py(25));
    // drawWeekDay draws with this pen too, and needs the empty brush so that its rectangles are
    // outlines only.
    dc->SelectPen(CDC::CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    dc->SelectBrush(CDC::NullBrush());
    dc->Rectangle(band);
    dc->SelectFont(page.font(14, true));
    // The title names the Hebrew month of the Sunday, even when the week runs on into the next
    // month.
    page.drawLine(TitleLine(QStringLiteral("%1 - %2").arg(vekText("TIMETABLE_WEEKLY"), FormatHebrewMonthYear(hebrew))),
        band, DT_VCENTER | DT_CENTER | (rtl ? UINT(DT_RTLREADING) : 0u));

    // QRect's bottom() is the last row inside the rectangle, so + 1 gives the first row below it.
    // The same + 1 recurs wherever an edge is needed here.
    const int top = band.bottom() + 1;
    // Whole division keeps the seven bands equal: a height of 705 gives 100 each and leaves 5
    // unused at the bottom.
    const int dayHeight = (area.bottom() + 1 - top) / 7;
    for (int day = 0; day < 7; ++day) {
        drawWeekDay(page, QRect(area.left(), top + day * dayHeight, area.width(), dayHeight), civil, hebrew);
        civil = NextCivilDay(civil);
        hebrew = NextHebrewDay(hebrew);
    }
}

namespace {

// A day's name and dates centred in their box, clear of its frame: a long
// name ("יום ראשון") is made smaller or wrapped rather than run onto the lines.
void drawCentred(TimetablePage& page, const QString& text, const QRect& box)
{
    const int inset = page.px(4);
    DrawTextInBox(*page.dc, text, box.adjusted(inset, inset, -inset, -inset), DT_CENTER | DT_VCENTER);
}

} // namespace

void CalendarTimetables::drawWeekDay(TimetablePage& page, const QRect& band, CivilDate civil, HebrewDate hebrew)
{
    CDC* dc = page.dc;
    const bool rtl = inputs.rightToLeft;
    const UINT reading = rtl ? UINT(DT_RTLREADING) : 0u;
    const int side = page.px(60);
    const int boxTop = band.center().y() - page.py(30);
    const QRect leftBox(band.left(), boxTop, side, page.py(60));
    const QRect rightBox(band.right() + 1 - side, boxTop, side, page.py(60));
    const int leftLine = band.left() + page.px(30);
    const int rightLine = band.right() + 1 - page.px(30);
    // Each side line runs down the middle of its 60-point box but is drawn in two pieces, above
    // and below it; the box is not filled, so a single line would show through the day's name.
    for (int x : {leftLine, rightLine}) {
        dc->MoveTo(x, band.top());
        dc->LineTo(x, boxTop);
        dc->MoveTo(x, leftBox.bottom() + 1);
        dc->LineTo(x, band.bottom() + 1);
    }
    // This rule also serves as the top of the next day's band; the first day has the title's frame
    // above it.
    dc->MoveTo(leftLine, band.bottom() + 1);
    dc->LineTo(rightLine, band.bottom() + 1);
    dc->Rectangle(leftBox);
    dc->Rectangle(rightBox);

    const VekLocaleBase& locale = VekLocale(!inputs.hebrewNames);
    const int weekday = CivilWeekday(civil);
    const QString civilText = QStringLiteral("%1.\n%2").arg(firstThree(locale.CivilMonthNames()[civil.month - 1])).arg(civil.day);
    dc->SelectFont(page.font(14, true));
    // The sides follow the language of the names, not the reading direction. Hebrew puts the full
    // day name and Hebrew numeral on the right; otherwise they go on the left, the name cut to
    // three letters and the day in digits.
    if (inputs.hebrewNames) {
        drawCentred(page, QStringLiteral("%1\n%2").arg(QString::fromUtf16(locale.DayNames()[weekday - 1]),
                              HebrewNumeral(hebrew.day)), rightBox);
        drawCentred(page, civilText, leftBox);
    } else {
        drawCentred(page, QStringLiteral("%1\n%2").arg(firstThree(locale.DayNames()[weekday - 1])).arg(hebrew.day),
            leftBox);
        drawCentred(page, civilText, rightBox);
    }

    // Three pairs of columns need more than 200 points each after 120 are set aside for the sides.
    // A band of 515 points gives 131, so two pairs; one of 762 gives 214, so three.
    const bool sixColumns = (band.width() - page.px(120)) / 3 > page.px(200);
    const int margin = page.px(sixColumns ? 30 : 10);
    // The free width between the boxes less a margin on both sides: with boxes ending at 59 and
    // starting at 455, 395 is free, and margins of 10 leave 375.
    const QRect inner(leftBox.right() + 1 + margin, band.top(), rightBox.left() - leftBox.right() - 1 - 2 * margin,
        band.height());
    dc->SelectFont(page.font(10, true));
    const QString daf = DafYomiText(!inputs.hebrewNames, civil);
    // Without this check a day that has no daf would show the label alone.
    if (!daf.isEmpty())
        dc->DrawText(QStringLiteral("%1: %2").arg(vekText("DAF_YOMI"), daf), inner,
            DT_SINGLELINE | DT_TOP | DT_CENTER | DT_NOPREFIX | reading);

    dc->SelectFont(page.font(10, false));
    const TimesOfDayList times = TimesOfDayFor(civil, inputs.settings.timesOfDaySettings);
    const char16_t* const* names = locale.TimesOfDayNames();
    // Shares of the inner width, a wide column for the name and a narrow one for its time.
    const std::vector<double> widths = sixColumns ? std::vector<double> {0.25, 0.083, 0.25, 0.083, 0.25, 0.083}
                                                  : std::vector<double> {0.4, 0.1, 0.4, 0.1};
    CReportTable table;
    table.Begin(dc, rtl, rtl ? inner.right() + 1 : inner.left(), band.top() + page.py(10), int(widths.size()),
        inner.width(), widths);
    // A row must fit whole above the band's lower edge, or it would print into the next day.
    // Drawing stops at the first row that does not, and the entries from there on are left out.
    const auto fits = [&] { return table.m_nCurY + table.GetRowHeight() <= band.bottom() + 1; };
    const auto addPair = [&](const TimeOfDayEntry& entry) {
        table.AddCell(QString::fromUtf16(names[entry.nameIndex]).trimmed(), 1);
        table.AddCell(entry.text, 1);
    };
    const int pairs = int(widths.size()) / 2;
    for (const WeekTableRow& row : WeekTableRows(int(times.size()), pairs)) {
        if (!fits())
            break;
        for (int index : row) {
            // An empty pair still takes its two cells, which keeps the entries after it in the
            // last columns.
            if (index < 0) {
                table.AddCell(QString(), 1);
                table.AddCell(QString(), 1);
            } else {
                addPair(times[index]);
            }
        }
        table.NewRow();
    }
}

std::vector<WeekTableRow> WeekTableRows(int entries, int pairs)
{
    std::vector<WeekTableRow> rows;
    // With 11 entries in 3 pairs, full is 3 and the rows are 0 3 6, 1 4 7 and 2 5 8; the two left
    // over make the row -1 9 10. Fewer entries than pairs give only that padded row, and no
    // entries give no rows. The number of pairs must not be zero.
    const int full = entries / pairs;
    for (int r = 0; r < full; ++r) {
        WeekTableRow row;
        for (int p = 0; p < pairs; ++p)
            row.push_back(r + p * full);
        rows.push_back(row);
    }
    const int remainder = entries % pairs;
    if (remainder > 0) {
        // The parentheses ask for a count of -1 values; braces would be read as a list of
        // elements.
        WeekTableRow row(std::size_t(pairs - remainder), -1);
        for (int i = entries - remainder; i < entries; ++i)
            row.push_back(i);
        rows.push_back(row);
    }
    return rows;
}
