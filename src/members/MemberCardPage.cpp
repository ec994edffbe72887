/*
 * Prints one page of member cards. The page number picks a slice of the job's members, the cache
 * loads their tables, and one painter draws card after card and reports where the main parts of
 * each landed. The painter prepares its fonts and fixed texts once for the page and works out the
 * cells anew for each card. Many steps draw or measure with whatever font the device holds, so a
 * font must be selected before the text that depends on it. A job without members prints a full
 * page of blank cards.
 */
#include "members/MemberCardPage.h"

#include "app/ProductTitle.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/CivilDateFormat.h"
#include "calendar/HebrewDateText.h"
#include "core/DirectionalIsolate.h"
#include "core/LanguageDocument.h"
#include "core/PictureBlob.h"
#include "core/SQLiteDatabase.h"
#include "members/DrawTextFitted.h"
#include "members/MemberCardPageCache.h"
#include "members/PreferenceLine.h"
#include "platform/CDC.h"
#include "platform/FormatC.h"
#include "ui/CPrintInfo.h"
#include "ui/ListHelpers.h"
#include "ui/MemoryBitmap.h"
#include "ui/PrintedCellLines.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

QString text(const char* section, const char* key)
{
    return Translate(QString::fromLatin1(section), QString::fromLatin1(key));
}
QString members(const char* key) { return text("Members", key); }

// Preferences fill rows 14 to 20 and children rows 11 to 20; row 21 takes the count of further
// preferences or an eleventh child. At 14 points a row, row 21 ends 29 + 21 * 14 = 323 points down
// the 334 point card, so there is no room for another row.
constexpr int kPreferenceLines = 7;
constexpr int kChildLines = 10;
constexpr int kFirstPreferenceRow = 14;
constexpr int kFirstChildRow = 11;
constexpr int kAddressRow = 8;

struct CardFonts {
    QFont small, text, heading, name, title;
};

// The member's row, or nothing for a member whose row is gone.
class MemberValues {
public:
    // A null table and an empty one both end as a null pointer, after which each value reads as an
    // empty string. The table is only borrowed and must outlive this object.
    explicit MemberValues(const SQLite::Table* member)
        : member_(member && member->GetRowCount() > 0 ? member : nullptr)
    {
    }
    bool exists() const { return member_ != nullptr; }
    QString operator()(const char* column) const
    {
        return member_ ? member_->Value(QString::fromLatin1(column)) : QString();
    }
    // A linked relative's first name, else the name typed for him.
    QString relative(const char* linkColumn, const char* linkedName, const char* typedName) const
    {
        // Empty or non-numeric text converts to 0, so it counts as no link and the typed name is
        // used.
        return (*this)(linkColumn).toLongLong() >= 1 ? (*this)(linkedName) : (*this)(typedName);
    }

private:
    const SQLite::Table* member_;
};

// An empty date stays empty and is not parsed. Only the Hebrew interface prints the dual date and
// makes use of the sunset flag; the other languages print the civil date alone.
QString dateText(const QString& stored, bool afterSunset)
{
    if (stored.isEmpty())
        return QString();
    const CivilDate date = ParseDashDate(stored);
    return LanguageDocument::code == QLatin1String("he") ? FormatDualDate(afterSunset, u' ', date)
                                                          : FormatCivilDate(date);
}

QString printedDateLine()
{
    const CivilDate today = TodayCivilDate();
    const QString printed = text("Accounting", "PRINTED");
    if (LanguageDocument::code != QLatin1String("he"))
        return QStringLiteral("%1: %2").arg(printed, FormatCivilDateLong(today));
    // The dual date is asked for with the sunset flag off, whatever the hour of printing.
    return printed + QStringLiteral(": ") + FormatDualDate(false, u' ', today);
}

// Draws the cards of one page. It keeps references to the device, the geometry and the job, so all
// three must outlive it. A blank card and a card whose member row is gone are different cases: the
// first shows the possible choices, the second counts as filled and leaves its values empty.
class CardPainter {
public:
    CardPainter(CDC& dc, const MemberCardPageGeometry& page, const MemberCardsPrintJob& job)
        : dc_(dc), page_(page), job_(job), rtl_(LanguageDocument::rightToLeft != 0),
          reading_(rtl_ ? UINT(DT_RTLREADING) : 0u), leading_((rtl_ ? DT_RIGHT : DT_LEFT) | reading_),
          trailing_((rtl_ ? DT_LEFT : DT_RIGHT) | reading_), caption_(GetProductCaption()),
          printedDate_(printedDateLine()), title_(GetSynagogueTitle())
    {
        const CardUnits& u = page.units;
        // Sizes go through the card's scale, so the text shrinks and grows with the card.
        const auto font = [&](double points, int weight, const QStringList& faces) {
            QFont f = dc.CreateFont(u.sy(points), weight, false, false, false, faces.first());
            f.setFamilies(faces);
            f.setStyleStrategy(QFont::PreferAntialias);
            return f;
        };
        // fontconfig lends Culmus's David to a missing "David" for Latin
        // letters only; named outright it draws the Hebrew and digits too.
        const QStringList david = {QStringLiteral("David"), QStringLiteral("David CLM")};
        // The order follows the fields of CardFonts: small, text, heading, name, title.
        fonts_ = {font(10, FW_NORMAL, {QStringLiteral("Tahoma")}), font(11.7, FW_NORMAL, david),
            font(11.7, FW_BOLD, david), font(15, FW_BOLD, david), font(16, FW_BOLD, david)};
        // The fitted texts get this as their lower limit, 8 points at the card's scale.
        smallestHeight_ = u.sy(8);
    }

    // A blank card when tables is null.
    DrawnMemberCard draw(int index, const MemberCardTables* tables)
    {
        const QPoint corner = page_.corner(index);
        const MemberCardCells cells(page_, corner, rtl_);
        const MemberValues member(tables ? tables->member.get() : nullptr);
        // Set before anything is drawn, because the column methods below read it to tell a blank
        // card from a member's.
        filled_ = tables != nullptr;
        DrawnMemberCard drawn;
        drawn.card = cells.card();
        drawFrame(cells, drawn);
        drawHeader(cells, drawn);
        dc_.SelectFont(fonts_.text);
        drawFirstColumn(cells, member);
        drawSecondColumn(cells, member, tables ? tables->preferences.get() : nullptr);
        drawn.childLines = drawThirdColumn(cells, member, tables ? tables->children.get() : nullptr);
        drawCutLines(index, cells.card());
        drawn.firstColumn = cells.wholeCell(1, 1);
        drawn.secondColumn = cells.wholeCell(2, 1);
        drawn.pictureFrame = cells.pictureFrame();
        return drawn;
    }

private:
    void drawFrame(const MemberCardCells& cells, DrawnMemberCard& drawn)
    {
        const QRect card = cells.card();
        dc_.Rectangle(card);
        // The inner frame stands 2 points inside the outer one; these units are unscaled, so the
        // distance stays the same on a shrunk card.
        dc_.Rectangle(card.adjusted(page_.units.x(2), page_.units.y(2), -page_.units.x(2), -page_.units.y(2)));
        dc_.SelectFont(fonts_.small);
        // Measured in the small font selected just above; another font here would give the box a
        // wrong size.
        const QSize extent = dc_.GetTextExtent(caption_);
        const CardUnits& u = page_.units;
        const int bottom = card.top() + card.height();
        // The box is centred on the card's lower edge with 10 points to spare on each side. A
        // caption 100 wide on a card 540 wide spans 220 to 320, and with 10 pixels of margin the
        // box spans 210 to 330. The corner points of a QRect are inclusive, so bottom - 1 is the
        // card's last pixel row.
        drawn.captionBox = QRect(QPoint(card.left() + (card.width() - extent.width()) / 2 - u.sx(10),
                                     bottom - extent.height() - u.sy(4)),
            QPoint(card.left() + (card.width() + extent.width()) / 2 + u.sx(10), bottom - 1));
        dc_.Rectangle(drawn.captionBox);
        dc_.DrawText(caption_, drawn.captionBox, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | reading_);
    }

    void drawHeader(const MemberCardCells& cells, DrawnMemberCard& drawn)
    {
        const QRect area = cells.textArea();
        dc_.SelectFont(fonts_.title);
        dc_.DrawText(title_, area, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | reading_);
        // The title and the two side lines share the top line of the text area; the small font
        // serves both side lines.
        dc_.SelectFont(fonts_.small);
        drawn.printedDate = drawAtSide(printedDate_, area, trailing_);
        drawn.basad = drawAtSide(text("Global", "BASAD"), area, leading_);
    }

    // Draws a line on the top line of the area at one side; where it landed.
    QRect drawAtSide(const QString& line, const QRect& area, UINT side)
    {
        dc_.DrawText(line, area, side | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        // The extent is that of the font now selected, so the caller must have selected the line's
        // font beforehand.
        const QSize extent = dc_.GetTextExtent(line);
        // DT_LEFT is zero and cannot be tested for, so the side is told by DT_RIGHT.
        const int left = (side & DT_RIGHT) ? area.left() + area.width() - extent.width() : area.left();
        return QRect(QPoint(left, area.top()), extent);
    }

    enum class Value { Plain, Name };

    void field(const MemberCardCells& cells, int column, int row, const QString& label, const QString& value,
        Value kind = Value::Plain, bool labelAtBottom = false)
    {
        DrawTextFitted(dc_, cells.labelCell(column, row), label,
            DT_NOPREFIX | leading_ | (labelAtBottom ? DT_BOTTOM : DT_VCENTER), fonts_.text, smallestHeight_);
        const QRect valueCell = cells.valueCell(column, row);
        const UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_BOTTOM | leading_;
        // In its own direction: "12 Herzl St." keeps its number in front on a
        // Hebrew card; smaller where it is long, wrapped where even the
        // smallest line cannot hold it, never into the next column.
        DrawTextFittedOrWrapped(dc_, valueCell, IsolateLines(value), format,
            kind == Value::Name ? fonts_.name : fonts_.text, smallestHeight_);
        rule(cells.wholeCell(column, row), cells.rowBottom(row));
    }

    void rule(const QRect& cell, int rowBottom)
    {
        // Two points above the row's bottom, which is also the top of the next row.
        const int y = rowBottom - page_.units.sy(2);
        dc_.MoveTo(cell.left(), y);
        dc_.LineTo(cell.left() + cell.width(), y);
    }

    void drawFirstColumn(const MemberCardCells& cells, const MemberValues& m)
    {
        field(cells, 1, 1, members("LAST_NAME"), m("lname"), Value::Name);
        field(cells, 1, 2, members("FIRST_NAME"), m("fname"));
        field(cells, 1, 3, members("MIDDLE_NAME"), m("mname"));
        field(cells, 1, 4, members("FATHER_NAME"), m.relative("father__id", "father_fname", "father_name"));
        field(cells, 1, 5, members("MOTHER_NAME"), m.relative("mother__id", "mother_fname", "mother_name"));
        field(cells, 1, 6, members("PARTNER_NAME"), m.relative("partner__id", "partner_fname", "partner_name"));
        drawAddress(cells, m("address"));
        const char* const plain[][2] = {{"CITY", "city"}, {"ZIP", "zip"}, {"STATE", "state"}, {"COUNTRY", "country"},
            {"PHONE", "phone"}, {"CELLPHONE", "cellphone"}, {"EMAIL", "email"}};
        // The seven plain fields take rows 9 to 15 and end just before the fixed rows 16 and 17.
        // Another entry in the list would print over row 16 unless those rows move too.
        int row = kAddressRow + 1;
        for (const auto& [key, column] : plain)
            field(cells, 1, row++, members(key), m(column));
        field(cells, 1, 16, text("Queues", "MITZVA"), dateText(m("mitzva"), false));
        field(cells, 1, 17, members("WEDDING_DATE"), dateText(m("wedding"), m("wedding_as") == QLatin1String("1")));
    }

    // The address has the empty row above it for a second line: a street,
    // an entrance and a flat print whole at the card's size.
    void drawAddress(const MemberCardCells& cells, const QString& address)
    {
        DrawTextFitted(dc_, cells.labelCell(1, kAddressRow), members("ADDRESS"), DT_NOPREFIX | leading_ | DT_VCENTER,
            fonts_.text, smallestHeight_);
        // Covers rows 7 and 8. The format asks for the bottom, so that a short address stands on
        // row 8, where its label and its rule are.
        const QRect room = cells.valueCell(1, kAddressRow).united(cells.valueCell(1, kAddressRow - 1));
        DrawTextWrapped(dc_, room, IsolateLines(address), DT_SINGLELINE | DT_NOPREFIX | DT_BOTTOM | leading_,
            fonts_.text, smallestHeight_);
        rule(cells.wholeCell(1, kAddressRow), cells.rowBottom(kAddressRow));
    }

    QString statusText(const MemberValues& m) const
    {
        if (!filled_)
            return QStringLiteral("( %1 / %2 / %3 )")
                .arg(text("Velmo2", "COHEN"), text("Velmo2", "LEVI"), text("Velmo2", "ISRAEL"));
        bool valid = false;
        // toInt gives 0 for empty text, which is a valid status index; the flag keeps a member
        // without a status from being given the first text.
        const int status = m("status").toInt(&valid);
        return valid && status >= 0 && status < job_.statusTexts.size() ? job_.statusTexts[status] : QString();
    }

    // Both choices on a blank card.
    QString choice(const MemberValues& m, bool isFirst, const QString& first, const QString& second) const
    {
        if (!filled_)
            return QStringLiteral("%1 / %2").arg(first, second);
        // Without this check a missing row would read as sex 0 and print the word for male.
        if (!m.exists())
            return QString();
        return isFirst ? first : second;
    }

    void drawSecondColumn(const MemberCardCells& cells, const MemberValues& m, SQLite::Table* preferences)
    {
        field(cells, 2, 1, text("Aliot", "ALIOT_STATUS"), statusText(m), Value::Plain, true);
        field(cells, 2, 2, text("Members", "BAR_MITZVA_PARASHA"), m("parasha"));
        field(cells, 2, 3, members("BIRTH_DATE"), dateText(m("birth"), m("birth_as") == QLatin1String("1")));
        field(cells, 2, 4, members("GENDER"), choice(m, m("sex").toInt() == 0, members("MALE"), members("FEMALE")),
            Value::Plain, true);
        // Only the value 1 prints as yes; an empty value prints as no.
        field(cells, 2, 5, members("MARRIED"),
            choice(m, m("married").toInt() == 1, text("Global", "YES"), text("Global", "NO")), Value::Plain, true);
        field(cells, 2, 6, members("PARTNER_FATHER_NAME"),
            m.relative("partner_father__id", "partner_father_fname", "partner_father_name"));
        field(cells, 2, 7, members("PARTNER_MOTHER_NAME"),
            m.relative("partner_mother__id", "partner_mother_fname", "partner_mother_name"));

        drawPreferences(cells, preferences);
    }

    // The first seven personal dates. A line too long for its row wraps into
    // the rows the others leave free. What the rows cannot hold is marked
    // where the printed text stops: a line cut short ends in an ellipsis, and
    // the count of the dates beyond the seventh follows under its line.
    void drawPreferences(const MemberCardCells& cells, SQLite::Table* preferences)
    {
        const int headingRow = kFirstPreferenceRow - 1;
        const QRect heading = cells.wholeCell(2, headingRow);
        dc_.SelectFont(fonts_.heading);
        dc_.DrawText(members("PREFERENCES"), heading, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | reading_);
        QStringList lines;
        // The table is rewound first, so that the lines start from its first row. The loop ends at
        // the seventh line or at the table's last row, and a null table gives no lines.
        for (bool more = preferences && preferences->ResetRow(); more && lines.size() < kPreferenceLines;
             more = preferences->NextRow())
            lines << FormatPreferenceLine(*preferences);
        // With nine dates seven are listed and left is 2; the note goes into row 21.
        if (const int left = preferences ? preferences->GetRowCount() - int(lines.size()) : 0; left > 0) {
            dc_.SelectFont(fonts_.small);
            const QString format = TranslateFormat(
                QStringLiteral("Members"), QStringLiteral("MORE_PREFERENCES"), QStringLiteral("and %d more"));
            dc_.DrawText(FormatC(format.toUtf8().constData(), left),
                cells.wholeCell(2, kFirstPreferenceRow + kPreferenceLines),
                DT_TOP | DT_SINGLELINE | DT_NOPREFIX | leading_);
        }
        dc_.SelectFont(fonts_.text);
        // The metrics are taken for the printing device, because the number of rows a line needs
        // depends on its resolution.
        const QFontMetrics metrics(fonts_.text, dc_.device());
        // Lines and spare rows add up to seven, so wrapping cannot run past row 20. With four
        // dates three rows are spare: a first line that needs three rows takes two of them and
        // covers rows 14 to 16, the second starts at row 17, and one spare row is left.
        int spare = kPreferenceLines - int(lines.size());
        int row = kFirstPreferenceRow;
        for (const QString& line : lines) {
            const QRect cell = cells.wholeCell(2, row);
            // Larger on more rows rather than smaller on one, where the rows are free.
            const int extra = std::min(spare, int(PrintedCellLines(line, metrics, cell.width()).size()) - 1);
            spare -= extra;
            const int last = row + extra;
            const UINT format = DT_NOPREFIX | DT_BOTTOM | leading_;
            if (extra == 0)
                DrawTextFitted(dc_, cell, line, format, fonts_.text, smallestHeight_);
            else
                DrawTextWrapped(dc_, cell.united(cells.wholeCell(2, last)), line, format, fonts_.text, smallestHeight_);
            // A wrapped line gets a single rule, under its last row.
            rule(cell, cells.rowBottom(last));
            row = last + 1;
        }
        // The rows still free get their rules as well, so a blank card shows all seven lines to
        // write on.
        for (; row < kFirstPreferenceRow + kPreferenceLines; ++row)
            rule(cells.wholeCell(2, row), cells.rowBottom(row));
    }

    // Returns the number of child lines.
    int drawThirdColumn(const MemberCardCells& cells, const MemberValues& m, SQLite::Table* children)
    {
        const int rowHeight = cells.rowHeight();
        if (filled_) {
            // The bytes from toUtf8 live until the end of this statement, which is as long as
            // FormatC needs the pointer.
            const QString number = FormatC("%s %I64d", members("CARD_MEMBER_ID").toUtf8().constData(),
                m("id").toLongLong());
            dc_.DrawText(number, cells.thirdColumn(cells.fieldsTop() - rowHeight, cells.fieldsTop()),
                DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | reading_);
        }
        const QRect frame = cells.pictureFrame();
        dc_.Rectangle(frame);
        // This font serves both the text in an empty frame and the children's heading further
        // down.
        dc_.SelectFont(fonts_.heading);
        // The conditions stop at the first that fails, so the picture is read from the database
        // only for a filled card in a job that prints pictures. A failed read falls through to the
        // text in the same frame.
        if (!(filled_ && job_.printPictures && drawPicture(frame, m("id"))))
            dc_.DrawText(members("NO_PICTURE"), frame, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | reading_);

        // Row 10 starts 9 * 14 = 126 points below the top of the fields, clear of the 120 points
        // given to the picture.
        const int headingRow = kFirstChildRow - 1;
        dc_.DrawText(members("CHILDREN"), cells.thirdColumn(cells.rowTop(headingRow), cells.rowBottom(headingRow)),
            DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | reading_);
        dc_.SelectFont(fonts_.text);
        const int count = children ? children->GetRowCount() : 0;
        // Ten lines are ruled even with fewer children. An eleventh is added only when there are
        // more than ten, and it is the last that fits.
        const int lines = count > kChildLines ? kChildLines + 1 : kChildLines;
        bool more = children && children->ResetRow();
        for (int line = 0; line < lines; ++line) {
            const int row = kFirstChildRow + line;
            const QRect cell = cells.thirdColumn(cells.rowTop(row), cells.rowBottom(row));
            // Once the table has run out, the remaining lines get only their rule.
            if (more) {
                DrawTextFitted(dc_, cell, childLine(*children), DT_NOPREFIX | DT_BOTTOM | leading_, fonts_.text,
                    smallestHeight_);
                more = children->NextRow();
            }
            rule(cell, cells.rowBottom(row));
        }
        return lines;
    }

    static QString childLine(const SQLite::Table& child)
    {
        const QString name = child.Value(QStringLiteral("fname"));
        const QString birth = child.Value(QStringLiteral("birth"));
        if (birth.isEmpty())
            return IsolateLines(name);
        // The name is isolated on its own so that its direction does not move the dash and the
        // date. Both arguments go in with one call, so a percent sign and digit in a name are not
        // taken for a placeholder.
        return QStringLiteral("%1 - %2")
            .arg(IsolateLines(name), dateText(birth, child.Value(QStringLiteral("birth_as")) == QLatin1String("1")));
    }

    // The member's picture centred in the frame, keeping its proportions;
    // false when he has none that can be read.
    bool drawPicture(const QRect& frame, const QString& id)
    {
        MemoryBitmap picture;
        // The picture is queried here, while the card is drawn, and not taken from the loaded
        // tables.
        if (!picture.Attach(LoadBitmapBlob(job_.database, QStringLiteral("SELECT picture FROM members WHERE id=%1").arg(id))))
            return false;
        // The largest size that fits, which also enlarges small pictures: 300 by 400 in a frame of
        // 200 by 200 becomes 150 by 200.
        const QSize size = QSize(picture.width(), picture.height()).scaled(frame.size(), Qt::KeepAspectRatio);
        const QPoint at = frame.center() - QPoint(size.width() / 2, size.height() / 2);
        // A picture that already fits exactly is drawn without stretching.
        if (size == QSize(picture.width(), picture.height()))
            picture.Draw(dc_, at.x(), at.y());
        else
            picture.Draw(dc_, at.x(), at.y(), size.width(), size.height());
        return true;
    }

    void drawCutLines(int index, const QRect& card)
    {
        // Half a point wide, but one pixel where that is under 4 pixels. At 600 dpi and scale 1 a
        // point is 8 pixels and the pen 4 wide; at 300 dpi half a point is 2 pixels and the pen 1
        // wide.
        const int half = page_.units.sx(1) / 2;
        const QPen previous = dc_.SelectPen(CDC::CreatePen(PS_DOT, half >= 4 ? half : 1, RGB(170, 170, 170)));
        const int right = card.left() + card.width();
        const int bottom = card.top() + card.height();
        // The line runs midway in the gap to the next card, and the last column has none. With two
        // columns, card 0 gets one and card 1 does not.
        if (index % page_.columns != page_.columns - 1) {
            dc_.MoveTo(right + page_.gapX / 2, card.top());
            dc_.LineTo(right + page_.gapX / 2, bottom);
        }
        // The same for the row below. With two columns and three rows, cards 4 and 5 are in the
        // last row and get no line.
        if (index / page_.columns % page_.rows != page_.rows - 1) {
            dc_.MoveTo(card.left(), bottom + page_.gapY / 2);
            dc_.LineTo(right, bottom + page_.gapY / 2);
        }
        dc_.SelectPen(previous);
    }

    CDC& dc_;
    const MemberCardPageGeometry& page_;
    const MemberCardsPrintJob& job_;
    // Members are initialised in the order of their declaration: rtl_ must stay ahead of reading_,
    // and both ahead of leading_ and trailing_, which are computed from them.
    const bool rtl_;
    const UINT reading_;
    const UINT leading_;
    const UINT trailing_;
    const QString caption_;
    const QString printedDate_;
    const QString title_;
    CardFonts fonts_;
    int smallestHeight_ = 0;
    bool filled_ = false;
};

} // namespace

// Draws the page numbered in the print info, counting from 1, and returns one entry for each card
// drawn. With the database closed it draws nothing and returns an empty list.
std::vector<DrawnMemberCard> DrawMemberCardsPage(
    CDC& dc, const CPrintInfo& info, const MemberCardsPrintJob& job, MemberCardPageCache& cache)
{
    std::vector<DrawnMemberCard> drawn;
    if (!SQLite::Database::IsOpen(job.database))
        return drawn;
    QRect area = info.m_rectDraw;
    // Moving the top of a QRect leaves its bottom in place, so the height shrinks by the offset,
    // as the page layout expects.
    area.setTop(area.top() + MemberCardTopOffset(job.topOffsetCm, dc.logPixelsY()));
    const int perPage = std::max(1, job.paging.perPage);
    const int page = int(info.m_nCurPage);
    // Both ends are held to the list's size, so a page past the end gives an empty slice. With 19
    // members at 8 a page, page 3 takes members 16 to 18 and draws three cards.
    const size_t first = std::min(job.members.size(), size_t(perPage) * size_t(std::max(0, page - 1)));
    const size_t end = std::min(job.members.size(), first + size_t(perPage));
    cache.Load(job.database, page,
        std::vector<qint64>(job.members.begin() + qsizetype(first), job.members.begin() + qsizetype(end)));

    const MemberCardPageGeometry geometry = LayOutMemberCardPage(area, dc.logPixelsX(), dc.logPixelsY(), job.paging);
    // The font and the background mode are put back at the end, so the caller finds the device as
    // it was in both respects.
    const QFont previousFont = dc.GetFont();
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    CardPainter painter(dc, geometry, job);
    // The index starts at 0 on each page, because the cache holds only this page's members and the
    // geometry counts from the page's first card.
    const int cards = job.members.empty() ? perPage : int(cache.cards().size());
    for (int index = 0; index < cards; ++index)
        drawn.push_back(painter.draw(index, job.members.empty() ? nullptr : &cache.cards()[size_t(index)]));
    dc.SetBkMode(previousMode);
    dc.SelectFont(previousFont);
    return drawn;
}
