/*
 * Draws the printed week sheets, one for a holiday and one for a Shabbat, and words the notice of
 * rows that did not fit. Each sheet draws the head, then its framed boxes, then the foot, with
 * lengths given in points and turned into device pixels by SheetPainter. The rows of a box are
 * first gathered in a SheetTable, which drops empty entries, and are laid out only when it is
 * drawn; rows left out are added to the list the sheet returns. The times of the week are a
 * separate table that finds its own font size. Drawing helpers change the selected font freely, so
 * each sheet saves the context's font and brush at the start and gives them back at the end.
 */
#include "schedule/WeekSheets.h"

#include "app/ProductTitle.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewNumeral.h"
#include "calendar/LocalClock.h"
#include "calendar/WeeklyReadings.h"
#include "core/LanguageDocument.h"
#include "platform/CDC.h"
#include "schedule/SheetRows.h"
#include "schedule/ShownWeekDay.h"
#include "ui/CReportTable.h"
#include "ui/DrawTextWhole.h"
#include "ui/ListHelpers.h"
#include "ui/PrintedCellLines.h"

#include <QFontMetrics>

#include <algorithm>
#include <numeric>

namespace {

QString text(const char* key) { return Translate(QStringLiteral("WeeksEvents"), QString::fromLatin1(key)); }

// A time counts as filled once it has a digit, so a text such as ":" is treated as empty.
bool holdsDigit(const QString& time)
{
    return std::any_of(time.begin(), time.end(), [](QChar c) { return c.isDigit(); });
}

// The lengths, fonts and direction of one sheet on one device.
class SheetPainter {
public:
    SheetPainter(CDC* dc, bool chag) : dc_(dc)
    {
        rtl_ = LanguageDocument::rightToLeft != 0;
        dpiX_ = dc->GetDeviceCaps(LOGPIXELSX);
        dpiY_ = dc->GetDeviceCaps(LOGPIXELSY);
        // The constructor leaves the context's font as it was; a font must be selected before
        // drawing. The holiday sheet, with a single box, takes larger faces for headings and rows.
        f1 = font(20, true);
        f2 = font(chag ? 16 : 14, true);
        f3 = font(chag ? 14 : 10, false);
        f4 = font(10, true);
        f5 = font(chag ? 17 : 13, true);
    }

    // A point is 1/72 inch, and fractions of a pixel are cut off: 25 points at 600 dpi are 208
    // pixels.
    int x(double points) const { return int(dpiX_ * points / 72); }
    int y(double points) const { return int(dpiY_ * points / 72); }
    bool rtl() const { return rtl_; }
    UINT reading() const { return rtl_ ? UINT(DT_RTLREADING) : 0u; }
    CDC* dc() const { return dc_; }

    void select(const QFont& f) { dc_->SelectFont(f); }
    int width(const QFont& f, const QString& s)
    {
        // The former font is put back, so measuring can be done between drawing calls.
        const QFont previous = dc_->SelectFont(f);
        const int w = dc_->GetTextExtent(s).width();
        dc_->SelectFont(previous);
        return w;
    }
    // The font made smaller, when needed, so that the text fits the width:
    // the substitutes of the sheet's font run wider than the font itself.
    QFont fitted(const QFont& f, const QString& s, int room) { return scaled(f, double(room) / std::max(1, width(f, s))); }
    static QFont scaled(QFont f, double factor)
    {
        // Only ever makes a font smaller; a factor of 1 or more returns it unchanged.
        if (factor >= 1)
            return f;
        // A QFont holds its size either in pixels or in points, and pixelSize() is -1 in the
        // second case. Both sizes stop at 1, because Qt refuses a size of zero.
        if (f.pixelSize() > 0)
            f.setPixelSize(std::max(1, int(f.pixelSize() * factor)));
        else
            f.setPointSizeF(std::max(1.0, f.pointSizeF() * factor));
        return f;
    }
    // DT_NOPREFIX keeps an "&" in a name from being taken as an underline mark.
    void line(const QString& s, const QRect& r, UINT align) { dc_->DrawText(s, r, align | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | reading()); }
    void bar(const QRect& r) { dc_->FillSolidRect(r, RGB(0, 0, 0)); }
    // An outer frame and a second one 2 points inside it.
    void doubleFrame(const QRect& r)
    {
        const QBrush black = CDC::CreateSolidBrush(RGB(0, 0, 0));
        dc_->FrameRect(r, black);
        dc_->FrameRect(r.adjusted(x(2), y(2), -x(2), -y(2)), black);
    }
    void verticalLine(int atX, int top, int bottom)
    {
        dc_->MoveTo(atX, top);
        dc_->LineTo(atX, bottom);
    }

    // f1 prints the synagogue and the title, f2 the box headings, f3 the paired rows and small
    // texts, f4 the week's times and f5 the names across.
    QFont f1, f2, f3, f4, f5;

private:
    QFont font(double points, bool bold) const
    {
        // The height is negative because, by the GDI convention, that asks for the height of the
        // characters and not of the whole line: 20 points at 600 dpi give -166.
        QFont f = dc_->CreateFont(-int(dc_->GetDeviceCaps(LOGPIXELSY) * points / 72), bold ? FW_BOLD : FW_NORMAL,
            false, false, false, QStringLiteral("Tahoma"));
        f.setStyleStrategy(QFont::PreferAntialias);
        return f;
    }

    // Borrowed from the caller, and must outlive the painter.
    CDC* dc_;
    bool rtl_ = false;
    int dpiX_ = 96;
    int dpiY_ = 96;
};

// Rows of two texts, in groups closed by an empty row when they printed one.
class SheetTable {
public:
    void pair(const QString& caption, const QString& value)
    {
        rows_.AddPair(caption, value);
        groupPrinted_ = true;
    }
    void role(const char* key, const QString& name)
    {
        if (const QString trimmed = name.trimmed(); !trimmed.isEmpty())
            pair(text(key), trimmed);
    }
    void time(const QString& caption, const QString& value)
    {
        if (holdsDigit(value))
            pair(caption, value);
    }
    // An event with a time is a pair, one without a digit in its time is printed across, and one
    // without a name is skipped even if it has a time.
    void event(const RegularEvent& e)
    {
        const QString name = e.name.trimmed();
        if (name.isEmpty())
            return;
        if (holdsDigit(e.time))
            pair(name, e.time);
        else
            rows_.AddAcross(name);
        groupPrinted_ = true;
    }
    void gap()
    {
        // A group that printed nothing adds no gap, so empty groups in a row never leave a double
        // space.
        if (groupPrinted_)
            rows_.AddGap();
        groupPrinted_ = false;
    }
    // valueShare: the value column's share of the area's width. Notes the
    // box by its heading when it left rows out.
    void draw(SheetPainter& p, const QRect& area, double valueShare, const QString& heading, BoxesLeftOut& leftOut)
    {
        if (const int rows = rows_.Draw(*p.dc(), p.rtl(), area, valueShare, p.f3, p.f5); rows > 0)
            leftOut.push_back({heading, rows});
    }

private:
    SheetRows rows_;
    // Whether a row was added since the last call of gap().
    bool groupPrinted_ = false;
};

// Returns the top of the body.
int drawHead(SheetPainter& p, const QRect& r, const WeekSheetContent& c)
{
    // The fixed heights add up: the bar at 54 points, 5 for its thickness, 16 down to the title
    // and 26 more to the body, which thus starts about 101 points below the top.
    p.select(p.f3);
    const QString today = FormatDualDate(false, QChar(u'\n'), TodayCivilDate());
    const QString basad = Translate(QStringLiteral("Global"), QStringLiteral("BASAD"));
    // DT_SINGLELINE is left out here because the date is formatted with a newline. It stands in
    // the corner opposite the texts that begin the sheet.
    p.dc()->DrawText(today, r, (p.rtl() ? DT_LEFT : DT_RIGHT) | DT_TOP | DT_NOPREFIX | p.reading());
    p.line(basad, r, p.rtl() ? DT_RIGHT : DT_LEFT);
    p.select(p.f1);
    p.line(GetSynagogueTitle(), r.adjusted(0, p.y(12), 0, 0), p.rtl() ? DT_RIGHT : DT_LEFT);
    const int barTop = r.top() + p.y(54);
    p.bar(QRect(r.left(), barTop, r.width(), p.y(5)));
    const int titleTop = barTop + p.y(5) + p.y(16);
    p.line(SheetTitle(c), QRect(r.left(), titleTop, r.width(), r.bottom() - titleTop), DT_CENTER);
    return titleTop + p.y(26);
}

void drawFoot(SheetPainter& p, const QRect& r)
{
    // The bar's top is 30 points above the bottom edge, so boxes must end higher than that.
    p.bar(QRect(r.left(), r.bottom() - p.y(30), r.width(), p.y(5)));
    p.select(p.f3);
    p.dc()->DrawText(GetProductCaption(), r, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | p.reading());
}

void roleRows(SheetTable& t, const WeekSheetContent& c)
{
    static const char* const keys[] = {"KRIAT_HATORAH", "CHAZAN_ARVIT", "CHAZAN_SHACHARIT", "CHAZAN_MUSAF",
        "CHAZAN_MINHA", "CHAZAN_NEILA", "SEUDAH_SHLISHIT", "DVAR_TORAH"};
    // The printed order differs from the stored one: the fifth caption, CHAZAN_MINHA, takes
    // roles[6], and SEUDAH_SHLISHIT takes roles[4]. Both arrays must be changed together.
    static const int lists[] = {0, 1, 2, 3, 6, 7, 4, 5}; // sr_ of each caption
    for (int i = 0; i < 8; ++i)
        t.role(keys[i], c.roles[lists[i]]);
    t.gap();
}

// The Shabbat page's eight times; `twoDays` is the Shabbat sheet's test of a
// two-day holiday that begins on it (never on the holiday sheet).
void shabbatTimeRows(SheetTable& t, const WeekSheetContent& c, bool twoDays)
{
    const auto& s = c.shabbatTimes;
    // The caption choices in this function repeat those of CaptionsOfShownDay, so a change in one
    // has to be made in the other for window and sheet to agree.
    t.time(text(c.shabbat ? "MINHA_GDOLA_BEFORE_SHABBAT" : "MINHA_GDOLA_BEFORE_CHAG"), s[0]);
    t.time(text(c.shabbat ? "MINHA_KABBALAT_SHABBAT" : "MINHA_ARVIT_EREV_CHAG"), s[1]);
    t.time(Translate(QStringLiteral("WeeksEvents"), FirstMinyanKey("SHACHARIT", holdsDigit(s[3]))), s[2]);
    t.time(text("SHACHARIT_2"), s[3]);
    // s[6] is a Mincha only when its caption is MINHA_3. With code 3 and times in s[4] and s[6]
    // alone, the first Mincha is captioned "_SINGLE", since s[6] is then NEILA; on a plain Shabbat
    // the same times give "_1".
    const bool thirdIsMincha = c.code != 3 && !twoDays;
    const bool otherMincha = holdsDigit(s[5]) || (thirdIsMincha && holdsDigit(s[6]));
    t.time(Translate(QStringLiteral("WeeksEvents"), FirstMinyanKey("MINHA", otherMincha)), s[4]);
    t.time(text("MINHA_2"), s[5]);
    t.time(text(c.code == 3 ? "NEILA" : twoDays ? "ARVIT_CHAG" : "MINHA_3"), s[6]);
    t.time(text(twoDays || !c.shabbat ? "ARVIT_MOTZAEI_CHAG" : "ARVIT_MOTZASH"), s[7]);
    t.gap();
}

void weekdayTimeRows(SheetTable& t, const WeekSheetContent& c)
{
    static const char* const prayers[] = {"SHACHARIT", "MINHA", "ARVIT"};
    const auto& w = c.weekdayTimes;
    for (int p = 0; p < 3; ++p) {
        // Each prayer has three times in a row: w[0 .. 2], w[3 .. 5] and w[6 .. 8].
        const int first = p * 3;
        const QString prayer = QString::fromLatin1(prayers[p]);
        t.time(Translate(QStringLiteral("WeeksEvents"),
                   FirstMinyanKey(prayers[p], holdsDigit(w[first + 1]) || holdsDigit(w[first + 2]))),
            w[first]);
        t.time(Translate(QStringLiteral("WeeksEvents"), prayer + QStringLiteral("_2")), w[first + 1]);
        t.time(Translate(QStringLiteral("WeeksEvents"), prayer + QStringLiteral("_3")), w[first + 2]);
        t.gap();
    }
}

template <size_t N> void eventRows(SheetTable& t, const std::array<RegularEvent, N>& events)
{
    for (const RegularEvent& e : events)
        t.event(e);
}

// A half or part of a box: its heading centred at the top, the table below.
QRect headedPart(SheetPainter& p, const QRect& part, const QString& heading)
{
    // The heading shrinks to the part's width, since it is drawn on one line. On return f3 is
    // selected, and the rectangle returned starts 25 points lower.
    p.select(p.fitted(p.f2, heading, part.width()));
    p.line(heading, part, DT_CENTER);
    p.select(p.f3);
    return part.adjusted(0, p.y(25), 0, 0);
}

QString timesHeading(const WeekSheetContent& c)
{
    const bool dst = c.where.vek.iDaylightSaving != 0;
    const QString heading = text("TIMES_OF_THE_DAY") + QStringLiteral(" - ")
        + Translate(QStringLiteral("WeeksEvents"), dst ? QStringLiteral("REPORT_DSC") : QStringLiteral("REPORT_NODSC"))
        + QStringLiteral(", ");
    const QString place = c.hebrew ? c.where.location.name_heb : c.where.location.name_eng;
    // Only the short pattern goes through arg; the translated heading is joined on outside it, so
    // a "%" there is left alone.
    return heading + QStringLiteral("%1 (%2)").arg(place).arg(c.where.location.candle_dif);
}

void weekTimesTable(SheetPainter& p, const QRect& area, const WeekSheetContent& c)
{
    // The heading has four cells, while the rows of weekdays 6 and 7 have six. The last two
    // columns therefore get their width from those two rows alone.
    std::vector<QStringList> rows {{text("DAY"), text("SUNRISE"), text("SUNSET"), text("MINHA_G")}};
    const TimesOfDaySettings options = WeekTableOptions(c.where.vek.timesOfDaySettings);
    // Seven rows starting the day before the shown one: for a Shabbat, from Friday to the
    // following Thursday.
    HebrewDate day = PrevHebrewDay(c.shownDay);
    for (int row = 0; row < 7; ++row, day = NextHebrewDay(day)) {
        QString sunrise, sunset, minhaGdola, candles, motzash;
        for (const TimeOfDayEntry& e : ComputeDayTimes(day, options, c.where)) {
            switch (e.switchNumber) {
            case 3: sunrise = e.text; break;
            case 18: sunset = e.text; break;
            case 11: case 12: case 13:
                // The first entry of the three that carries a text fills the column, and later
                // ones do not replace it.
                if (minhaGdola.isEmpty())
                    minhaGdola = e.text;
                break;
            case 19: motzash = e.text; break;
            case 23: candles = e.text; break;
            }
        }
        const int weekday = DayNumberWeekday(HebrewDayNumber(day));
        QStringList cells {FormatWeekdayDate(weekday, day), sunrise, sunset, minhaGdola};
        if (weekday == 6)
            cells << text("CANDLES") << candles;
        else if (weekday == 7)
            cells << text("MOTZ") << motzash;
        rows.push_back(cells);
    }
    // Each column as wide as its widest cell or most of the widest word of
    // its heading, the whole table in one font, made smaller only as far as
    // the part's width needs; a heading wider than its times wraps between
    // words, and a heading word wider than its column prints a little
    // smaller, never below a legible size: where the table shrinks so far,
    // its heading words take their whole width.
    constexpr double kLegibleHeading = 6.2;
    const int margins = p.x(6);
    // One margin is set aside for each of the six columns. Margins are not scaled with the text,
    // so they are taken off before the scale is worked out.
    const int room = area.width() - 6 * margins;
    const QFontMetrics headingMetrics(p.f4, p.dc()->device());
    std::vector<int> texts(6, 0);
    double scale = 1.0;
    // Heading words are first counted at 80 % of their width, as they may print smaller than the
    // times. If the table shrinks to 0.7, a 10 point face is 7 points, and 6.2 points are 0.886 of
    // that; the share then rises to 0.93 and the columns are measured again. Each round raises the
    // share by at least 5 %, up to 1, so the loop ends after a few.
    for (double headingShare = 0.8;;) {
        std::fill(texts.begin(), texts.end(), 0);
        for (size_t row = 0; row < rows.size(); ++row)
            for (int col = 0; col < rows[row].size() && col < 6; ++col) {
                const QString& cell = rows[row][col];
                // The heading wraps, so its widest word counts; the cells below stay on one line
                // and count whole.
                const int width = row == 0 ? int(WidestPrintedWord(cell, headingMetrics) * headingShare)
                                           : p.width(p.f4, cell);
                texts[size_t(col)] = std::max(texts[size_t(col)], width);
            }
        const int textWidth = std::accumulate(texts.begin(), texts.end(), 0);
        // With 1000 pixels of text and room for 800 the scale is 0.8; a table that fits is not
        // enlarged.
        scale = textWidth > room ? double(room) / std::max(1, textWidth) : 1.0;
        const double legibleShare
            = double(p.dc()->PointsToPixels(kLegibleHeading)) / std::max(1.0, p.f4.pixelSize() * scale);
        if (headingShare >= 1.0 || headingShare >= legibleShare)
            break;
        headingShare = std::min(1.0, legibleShare * 1.05);
    }
    // Smaller still where the part's height cannot hold the rows, never below
    // a legible size.
    const double legibleScale = double(p.dc()->PointsToPixels(kLegibleTextPoints)) / std::max(1, p.f4.pixelSize());
    QFont font, headingFont;
    CReportTable table;
    // Each round only measures, and nothing is printed until a scale is settled. The loop ends
    // when the height fits or the scale has reached the legible limit, even if the rows are still
    // too high. A scale that the width already pushed below that limit is kept.
    for (;;) {
        font = SheetPainter::scaled(p.f4, scale);
        std::vector<double> needed;
        for (int width : texts)
            needed.push_back(width * scale + margins);
        const double total = std::accumulate(needed.begin(), needed.end(), 0.0);
        std::vector<double> widths;
        for (double width : needed)
            widths.push_back(width / total); // shares of the part's width
        p.select(font);
        table.Begin(p.dc(), p.rtl(), p.rtl() ? area.right() : area.left(), area.top(), int(widths.size()),
            area.width(), widths);
        // All headings share one font, made smaller column by column, so each later heading is
        // measured in the size the earlier ones left. A word of 100 pixels in a room of 90 turns
        // 60 pixels into 54, unless that is below the legible size.
        headingFont = font;
        for (int col = 0; col < rows[0].size() && col < 6; ++col) {
            const int cellRoom = table.TextWidth(col);
            const int word = WidestPrintedWord(rows[0][col], QFontMetrics(headingFont, p.dc()->device()));
            const double legible
                = double(p.dc()->PointsToPixels(kLegibleHeading)) / std::max(headingFont.pixelSize(), 1);
            if (word > cellRoom)
                headingFont = SheetPainter::scaled(headingFont, std::max(double(cellRoom) / word, legible));
        }
        const int rowHeight = table.GetRowHeight();
        // The height is that of the heading's wrapped lines plus seven single-line rows.
        const int height = table.RowHeightOfLines(
                               table.RowLineCount(QFontMetrics(headingFont, p.dc()->device()), rows[0]), rowHeight - 2)
            + int(rows.size() - 1) * rowHeight;
        if (height <= area.height() || scale <= legibleScale)
            break;
        // A height of 300 in an area of 240 scales by 0.8. The cap of 0.97 makes every round a
        // real step even when the excess is tiny, and the floor of 0.5 keeps one step from
        // shrinking too far.
        scale = std::max(legibleScale, scale * std::max(0.5, std::min(0.97, double(area.height()) / height)));
    }
    // The heading font must be selected before the line step is measured, and the font of the rows
    // put back before the cells are added.
    p.select(headingFont);
    const int step = p.dc()->GetTextExtent(QStringLiteral("A")).height();
    table.AddRowLines(QFontMetrics(headingFont, p.dc()->device()), step, QBrush(), rows[0],
        std::vector<int>(rows[0].size(), int(p.rtl())));
    p.select(font);
    for (size_t row = 1; row < rows.size(); ++row) {
        for (const QString& cell : rows[row])
            table.AddCell(cell, p.rtl());
        table.NewRow();
    }
}

} // namespace

QString SheetTitle(const WeekSheetContent& c)
{
    // The Hebrew title gives the Hebrew year as a numeral; the other gives the civil year in which
    // the shown day falls.
    const CivilDate civil = HebrewToCivil(c.shownDay);
    QString title = c.hebrew ? QStringLiteral("שנת %1, ").arg(HebrewNumeral(c.shownDay.year))
                             : QStringLiteral("Year %1, ").arg(civil.year);
    // A day with a holiday code is titled by the reading field. Otherwise the week's portion is
    // looked up, and when there is none the title ends after its prefix.
    if (c.code != 0)
        return title + c.readingField;
    const char16_t* reading = ParashaNameOfHebrewDate(c.shownDay, !c.hebrew, c.where.place);
    return title + (c.hebrew ? QStringLiteral("פרשת ") : QStringLiteral("Parasha: "))
        + (reading ? QString::fromUtf16(reading) : QString());
}

QString BoxesLeftOutNotice(const BoxesLeftOut& boxes)
{
    // One line for each box; the singular text takes only the heading, the plural one the heading
    // and the count. No boxes give an empty text.
    QStringList lines;
    for (const BoxLeftOut& box : boxes) {
        if (box.rows == 1)
            lines << text("BOX_ROW_LEFT_OUT").arg(box.heading);
        else
            lines << text("BOX_ROWS_LEFT_OUT").arg(box.heading, QString::number(box.rows));
    }
    return lines.join(u'\n');
}

BoxesLeftOut DrawChagSheet(CDC* dc, const QRect& r, const WeekSheetContent& c)
{
    const QFont oldFont = dc->GetFont();
    const QBrush oldBrush = dc->GetBrush();
    dc->SetBkMode(TRANSPARENT);
    SheetPainter p(dc, true);
    const int bodyTop = drawHead(p, r, c);
    // The box stretches with the page and ends 36 points above the bottom, which leaves 6 points
    // clear of the foot's bar.
    const QRect box(r.left() + p.x(25), bodyTop, r.width() - p.x(50), r.bottom() - p.y(36) - bodyTop);
    p.doubleFrame(box);
    // 2 points for the inner frame and 5 of space; the rows below are set in by another 30 on each
    // side.
    QRect content = box.adjusted(p.x(2 + 5), p.y(20), -p.x(2 + 5), 0);
    p.select(p.f2);
    const QString heading = text("TFILA_EVENTS_CHAG");
    p.line(heading, content, DT_CENTER);
    p.select(p.f3);
    content.adjust(p.x(30), p.y(25 + 20), -p.x(30), -p.y(2 + 5));
    SheetTable t;
    roleRows(t, c);
    // Passing false keeps the one-day captions: the third time is never ARVIT_CHAG on this sheet.
    shabbatTimeRows(t, c, false);
    eventRows(t, c.shabbatEvents);
    BoxesLeftOut leftOut;
    t.draw(p, content, 0.35, heading, leftOut);
    drawFoot(p, r);
    dc->SelectFont(oldFont);
    dc->SelectBrush(oldBrush);
    return leftOut;
}

BoxesLeftOut DrawShabbatSheet(CDC* dc, const QRect& r, const WeekSheetContent& c)
{
    const QFont oldFont = dc->GetFont();
    const QBrush oldBrush = dc->GetBrush();
    dc->SetBkMode(TRANSPARENT);
    SheetPainter p(dc, false);
    const int bodyTop = drawHead(p, r, c);
    const int left = r.left() + p.x(25);
    const int width = r.width() - p.x(50);

    // Unlike the holiday box, the boxes here have fixed heights. Head, boxes and foot take about
    // 101 + 340 + 15 + 200 + 30 = 686 points upright and 566 in landscape, which the page
    // rectangle must offer to keep the lower box off the foot's bar.
    const QRect upper(left, bodyTop, width, p.y(c.landscape ? 260 : 340));
    p.doubleFrame(upper);
    const int middle = upper.left() + upper.width() / 2;
    p.verticalLine(middle, upper.top(), upper.bottom());
    // The start half is the one read first, so it lies on the right in a right-to-left language. A
    // QRect made of two points includes both, so the halves share the pixel column of the dividing
    // line.
    const QRect startHalf = p.rtl() ? QRect(QPoint(middle, upper.top()), upper.bottomRight())
                                    : QRect(upper.topLeft(), QPoint(middle, upper.bottom()));
    const QRect otherHalf = p.rtl() ? QRect(upper.topLeft(), QPoint(middle, upper.bottom()))
                                    : QRect(QPoint(middle, upper.top()), upper.bottomRight());
    const QMargins inset(p.x(15), p.y(15), p.x(15), p.y(15));

    BoxesLeftOut leftOut;
    const QString shabbatHeading = text(c.code != 0 ? "TFILA_EVENTS_SHABBAT_CHAG" : "TFILA_EVENTS_SHABBAT");
    QRect shabbat = headedPart(p, startHalf - inset, shabbatHeading);
    SheetTable s;
    roleRows(s, c);
    // The first argument is fixed at true because this sheet is drawn for a Shabbat; the code and
    // the place then decide alone.
    shabbatTimeRows(s, c, BeginsTwoDayHoliday(true, c.code, c.where.place));
    eventRows(s, c.shabbatEvents);
    s.draw(p, shabbat, 0.35, shabbatHeading, leftOut);

    const QString weekdaysHeading = text("TFILA_EVENTS_WEEK");
    QRect weekdays = headedPart(p, otherHalf - inset, weekdaysHeading);
    SheetTable w;
    weekdayTimeRows(w, c);
    eventRows(w, c.weekdayEvents);
    w.draw(p, weekdays, 0.3, weekdaysHeading, leftOut);

    const QRect lower(left, upper.bottom() + p.y(15), width, p.y(c.landscape ? 160 : 200));
    p.doubleFrame(lower);
    // The regular events take 40 % of the width on the side read first, and the table of times
    // gets the other 60 %.
    const int split = p.rtl() ? lower.right() - int(lower.width() * 0.4) : lower.left() + int(lower.width() * 0.4);
    p.verticalLine(split, lower.top(), lower.bottom());
    const QRect startPart = p.rtl() ? QRect(QPoint(split, lower.top()), lower.bottomRight())
                                    : QRect(lower.topLeft(), QPoint(split, lower.bottom()));
    const QRect otherPart = p.rtl() ? QRect(lower.topLeft(), QPoint(split, lower.bottom()))
                                    : QRect(QPoint(split, lower.top()), lower.bottomRight());
    const QString regularHeading = text("REGULAR_EVENTS");
    QRect regular = headedPart(p, startPart - inset, regularHeading);
    SheetTable e;
    eventRows(e, c.regularEvents);
    e.draw(p, regular, 0.15, regularHeading, leftOut);
    // The heading is drawn first, as an argument, and the table then fills the rectangle left
    // below it. This part never adds to leftOut.
    weekTimesTable(p, headedPart(p, otherPart - inset, timesHeading(c)), c);

    drawFoot(p, r);
    dc->SelectFont(oldFont);
    dc->SelectBrush(oldBrush);
    return leftOut;
}
