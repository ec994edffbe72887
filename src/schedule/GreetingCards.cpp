/*
 * Collects the members to congratulate in the week of a Shabbat and draws each as a card on a
 * device context. LoadGreetingCardRows() gathers the rows through the events report's day query,
 * GreetingCardPages() works out how many cards a rectangle takes, and DrawGreetingCardsPage()
 * draws one page from those rows and that paging. Both of the latter need the same device and
 * rectangle, since a card's pixels follow the device's resolution.
 */
#include "schedule/GreetingCards.h"

#include "app/ProductTitle.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewDateText.h"
#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "platform/CDC.h"
#include "ui/DrawTextInBox.h"

#include <algorithm>
#include "core/SectionTexts.h"

namespace {

// The card and the room around it, in points.
constexpr int kCardWidth = 257;
constexpr int kCardHeight = 197;
constexpr int kGap = 10;
constexpr int kPictureBand = 55; // on the reading-start side, kept free of text
constexpr int kFrame = 6; // the picture's frame around the text


// Lengths in points and the cards' fonts on one device.
class CardPainter {
public:
    explicit CardPainter(CDC* dc) : dc_(dc), rtl_(LanguageDocument::rightToLeft != 0) { }

    // The integer division drops the fraction: at 96 dots per inch a card's 257 points become 96 *
    // 257 / 72 = 342 pixels.
    int x(int points) const { return dc_->GetDeviceCaps(LOGPIXELSX) * points / 72; }
    int y(int points) const { return dc_->GetDeviceCaps(LOGPIXELSY) * points / 72; }
    bool rtl() const { return rtl_; }

    // One centred line inside the picture's frame, in `below` points of room
    // or at least a line's: a text too wide takes a smaller face, as the
    // substitutes of Tahoma run wider than Tahoma itself, or wraps there.
    void line(const QString& text, const QRect& room, int points, bool bold, int below)
    {
        QFont font = dc_->CreateFont(-y(points), bold ? FW_BOLD : FW_NORMAL, false, false, false,
            QStringLiteral("Tahoma"));
        font.setStyleStrategy(QFont::PreferAntialias);
        const QFont previous = dc_->SelectFont(font);
        const int height = std::max(y(below), dc_->GetTextExtent(text).height());
        DrawTextInBox(*dc_, text, QRect(room.left() + x(kFrame), room.top(), room.width() - 2 * x(kFrame), height),
            DT_CENTER | DT_TOP);
        dc_->SelectFont(previous);
    }

private:
    CDC* dc_;
    bool rtl_;
};

// The texts of one card, one line under the other, clear of the picture's band.
void drawCardTexts(CardPainter& p, const QRect& card, const DiaryCardRow& row, HebrewDate today)
{
    const int band = p.x(kPictureBand);
    QRect text = p.rtl() ? card.adjusted(0, p.y(15), -band, 0) : card.adjusted(band, p.y(15), 0, 0);
    if (p.rtl()) {
        p.line(Translate(QStringLiteral("Global"), QStringLiteral("BASAD")), text, 10, false, 20);
        text.setTop(text.top() + p.y(20));
    } else {
        text.setTop(text.top() + p.y(10));
    }
    // Each `below` is both the room of a line and the step to the next, so changing one moves the
    // lines under it. Right to left the title starts at 15 + 20 = 35 points and the caption at 35
    // + 25 + 25 + 15 + 30 + 40 = 170 of the card's 197. The caption's 0 relies on line() to give
    // it the height of its text.
    const struct {
        QString text;
        int points;
        bool bold;
        int below;
    } lines[] = {
        {GetSynagogueTitle(), 14, true, 25},
        {diary("CONG_MAZAL_TOV"), 10, true, 25},
        {GreetingCardName(row), 14, true, 15},
        {GreetingCardOccasion(row), 14, true, 30},
        {GreetingCardDateLine(row, today), 10, false, 40},
        {GetProductCaption(), 10, false, 0},
    };
    for (const auto& line : lines) {
        p.line(line.text, text, line.points, line.bold, line.below);
        text.setTop(text.top() + p.y(line.below));
    }
}

} // namespace

// The inner clause drops the -2 rows of members who are not married; other negative prefs pass
// whatever the marriage.
QString GreetingCardCondition() { return QStringLiteral("(pref<0 AND (pref<>-2 OR members.married=1))"); }

std::vector<DiaryCardRow> LoadGreetingCardRows(SQLite::Database* db, HebrewDate shabbat, bool eventsPrecedeShabbat,
    bool memorialsInAdarI, int place)
{
    std::vector<DiaryCardRow> rows;
    if (!SQLite::Database::IsOpen(db))
        return rows;
    EventReportRequest request;
    request.memorialsInAdarI = memorialsInAdarI;
    request.place = place;
    const EventDateRange week = EventDayWindow(shabbat, eventsPrecedeShabbat, false);
    const QString condition = GreetingCardCondition();
    const QString andText = diary("AND_");
    // The end is tested after the day is collected, so the week's last day is included, and no day
    // after kLastHebrewDate is asked for.
    for (HebrewDate day = week.first;; day = NextHebrewDay(day)) {
        CollectDayEntries(db, condition, day, request, week, shabbat, andText, rows);
        if (day >= week.last || day == kLastHebrewDate)
            break;
    }
    return rows;
}

int GreetingCardPageCount(int rowCount, int perPage)
{
    perPage = std::max(perPage, 1);
    // Rounds up: 13 rows at 6 a page give (13 + 5) / 6 = 3 pages.
    return std::max(1, (rowCount + perPage - 1) / perPage);
}

GreetingCardPaging GreetingCardPages(CDC* dc, const QRect& rect, int rowCount)
{
    const CardPainter p(dc);
    GreetingCardPaging paging;
    // Counting 277 points a card leaves enough for the drawing, which takes one gap and then 267 a
    // card: a width of 595 gives 595 / 277 = 2 across, ending at 10 + 2 * 267 = 544.
    paging.across = std::max(1, rect.width() / std::max(1, p.x(kCardWidth + 2 * kGap)));
    paging.perPage = std::max(paging.across, paging.across * (rect.height() / std::max(1, p.y(kCardHeight + 2 * kGap))));
    paging.pageCount = GreetingCardPageCount(rowCount, paging.perPage);
    return paging;
}

QString GreetingCardName(const DiaryCardRow& row) { return row.lastName + u' ' + row.firstName; }

QString GreetingCardOccasion(const DiaryCardRow& row)
{
    switch (row.kind) {
    case EventBirthday:
        return diary("FOR_BIRTHDAY");
    case EventMitzva:
        return diary(row.female ? "FOR_BAT_MITZVA" : "FOR_BAR_MITZVA");
    case EventAnniversary:
        return diary("FOR_ANNIVERSARY");
    // Other kinds have no occasion text; the card leaves that line empty and the lines below keep
    // their places.
    default:
        return QString();
    }
}

QString GreetingCardDateLine(const DiaryCardRow& row, HebrewDate today)
{
    return diary(row.date <= today ? "OCCURRED_ON" : "TO_OCCUR") + FormatHebrewDate(row.date);
}

QImage GreetingCardPicture()
{
    // Resources in a static library must be registered explicitly, or the linker may drop them and
    // the image would load as null.
    Q_INIT_RESOURCE(greeting_cards); // the artwork lives in this static library
    return QImage(QStringLiteral(":/bitmaps/114.png"));
}

void DrawGreetingCardsPage(CDC* dc, const QRect& rect, int page, const std::vector<DiaryCardRow>& rows,
    const GreetingCardPaging& paging, const QImage& picture)
{
    // Pages count from 1, so page 2 at 6 a page starts at index 6; a page beyond the rows draws
    // nothing.
    const std::size_t first = std::size_t(std::max(page - 1, 0)) * std::size_t(std::max(paging.perPage, 1));
    if (first >= rows.size())
        return;
    const std::size_t end = std::min(rows.size(), first + std::size_t(paging.perPage));
    CardPainter p(dc);
    const int saved = dc->SaveDC();
    dc->SetBkMode(TRANSPARENT);
    const QImage face = p.rtl() ? picture.mirrored(true, false) : picture;
    const HebrewDate today = GetTodayHebrewDate();
    const QPoint start(rect.left() + p.x(kGap), rect.top() + p.y(kGap));
    QPoint corner = start;
    int place = 0;
    for (std::size_t i = first; i < end; ++i) {
        const QRect card(corner, QSize(p.x(kCardWidth), p.y(kCardHeight)));
        if (!face.isNull())
            dc->DrawImage(card, face);
        drawCardTexts(p, card, rows[i], today);
        // Cards fill a row from the left in either reading direction.
        if (place + 1 < paging.across) {
            ++place;
            corner.rx() += p.x(kCardWidth + kGap);
        } else {
            place = 0;
            corner = QPoint(start.x(), corner.y() + p.y(kCardHeight + kGap));
        }
    }
    dc->RestoreDC(saved);
}
