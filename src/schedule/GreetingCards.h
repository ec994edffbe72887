// The diary's greeting cards: one card for each member whose birthday, bar or
// bat mitzva, wedding anniversary or weekly-reading preference falls in the
// week of a Shabbat, drawn several to a page under the synagogue's title.
#pragma once

#include "schedule/EventsReportRows.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

class CDC;
namespace SQLite {
class Database;
}

// A card carries what an entry of the events report carries: the day, the
// member, the names (both first names after a couple merge) and the kind.
using DiaryCardRow = EventReportEntry;

// The member_prefs condition of the cards: birthdays, the anniversaries of
// married members and the weekly-reading preferences.
QString GreetingCardCondition();

// The cards of the week of the Shabbat, day by day: from the Sunday before it
// to the Shabbat when events precede their Shabbat, else from the Shabbat to
// the Friday after it. Without an open connection there are none.
std::vector<DiaryCardRow> LoadGreetingCardRows(SQLite::Database* db, HebrewDate shabbat, bool eventsPrecedeShabbat,
    bool memorialsInAdarI, int place);

// How the cards fill the pages of a drawing rectangle.
struct GreetingCardPaging {
    int across = 1;
    int perPage = 1;
    int pageCount = 1;
};
GreetingCardPaging GreetingCardPages(CDC* dc, const QRect& rect, int rowCount);
// The pages the rows fill, at least one.
int GreetingCardPageCount(int rowCount, int perPage);

// The texts of a card.
QString GreetingCardName(const DiaryCardRow& row);
QString GreetingCardOccasion(const DiaryCardRow& row);
QString GreetingCardDateLine(const DiaryCardRow& row, HebrewDate today);

// The picture every card is drawn on (mirrored in a right-to-left UI).
QImage GreetingCardPicture();

// Draws the cards of the page (1-based) from the rectangle's top-left corner.
void DrawGreetingCardsPage(CDC* dc, const QRect& rect, int page, const std::vector<DiaryCardRow>& rows,
    const GreetingCardPaging& paging, const QImage& picture);
