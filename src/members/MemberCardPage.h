// One printed page of member cards: a card per chosen member with his
// details, personal dates, children and picture, or, with no member chosen,
// a page of blank cards to fill in by hand. The layout mirrors for a
// right-to-left language; all texts come from the language file.
#pragma once

#include "members/MemberCardLayout.h"

#include <QRect>
#include <QStringList>

#include <vector>

class CDC;
class MemberCardPageCache;
struct CPrintInfo;
namespace SQLite {
class Database;
}

// What the member cards dialog hands the drawing.
struct MemberCardsPrintJob {
    SQLite::Database* database = nullptr;
    std::vector<qint64> members; // the chosen ones, in order
    MemberCardPaging paging;
    bool printPictures = false;
    double topOffsetCm = 0;
    QStringList statusTexts; // by members.status: Israel, Levi, Cohen
};

// Where the parts of one card were drawn.
struct DrawnMemberCard {
    QRect card;
    QRect captionBox;
    QRect printedDate;
    QRect basad;
    QRect firstColumn; // the cells of column 1, row 1
    QRect secondColumn; // the cells of column 2, row 1
    QRect pictureFrame;
    int childLines = 0; // ruled lines for children
};

// Draws page info.m_nCurPage; nothing without an open connection. The cache
// holds the page's member data between repaints.
std::vector<DrawnMemberCard> DrawMemberCardsPage(
    CDC& dc, const CPrintInfo& info, const MemberCardsPrintJob& job, MemberCardPageCache& cache);
