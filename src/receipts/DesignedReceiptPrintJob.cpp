/*
 * Prints receipts as a grid of cells, drawing each cell label by label from a layout lent by the
 * caller or loaded here. Attach takes the receipt rows and payment lines, Paginate works out the
 * grid and fills m_slots with one entry per cell to print, and DrawPage draws one page's share of
 * them. They must run in that order, since DrawPage relies on the grid and slots of the last
 * pagination. The current row of m_receipts is shared state: moveToRow sets it, and value() and
 * the drawing methods read from it.
 */
#include "receipts/DesignedReceiptPrintJob.h"

#include "app/CVelmo2App.h"
#include "app/ProductTitle.h"
#include "bookkeeping/PaymentMeans.h"
#include "core/LanguageDocument.h"
#include "core/SettingsTable.h"
#include "platform/CDC.h"
#include "platform/FormatC.h"
#include "receipts/CurrencyName.h"
#include "receipts/DrawReceiptPaymentLines.h"
#include "receipts/ReceiptLayout.h"
#include "receipts/ShortenedAddress.h"
#include "settings/DesignedReceiptSettings.h"
#include "ui/CPrintInfo.h"
#include "ui/DrawTextInBox.h"
#include "ui/DrawTextWhole.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/ListHelpers.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include "core/SectionTexts.h"

namespace {

constexpr int kPaymentLinesLabel = 10;
constexpr int kAddressLabel = 9;
// The order labels are drawn in; the payment lines (10) come after them.
constexpr int kLabelOrder[] = {1, 2, 3, 15, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14};
constexpr int kFirstCustomLabel = 1002;
constexpr int kLastCustomLabel = 1011;


// How many cells of `cell` pixels fit with `gap` pixels between them into
// `room`: computed in floating point, at least 1 and at most `limit`, so a
// cell of no size neither divides by zero nor overflows.
int cellsThatFit(double room, double cell, double gap, int limit)
{
    // n cells take n * cell + (n - 1) * gap, so n is (room + gap) / (cell + gap). A room of 1000
    // with cells of 300 and gaps of 50 gives 1050 / 350 = 3, and indeed 900 + 100 fills it
    // exactly.
    const double step = cell + gap;
    // Put as a negation so that a NaN step, for which every comparison is false, also ends here;
    // the test of count below works the same way.
    if (!(step > 0))
        return 1;
    const double count = (room + gap) / step;
    if (!(count >= 1))
        return 1;
    // Bounded before the conversion, because turning a double beyond the range of int into an int
    // is undefined.
    return int(std::min(count, double(std::max(1, limit))));
}

} // namespace

// Pixels per centimetre and millimetre of the device being drawn.
struct DesignedReceiptPrintJob::PageScale {
    // Divides dots per inch by 2.54 or 25.4, separately for both axes as a device may differ in
    // them. At 300 dpi cmX is about 118.1, so x(2.5f) gives 295 pixels.
    explicit PageScale(const CDC& dc)
        : cmX(float(dc.GetDeviceCaps(LOGPIXELSX)) / 2.54f), cmY(float(dc.GetDeviceCaps(LOGPIXELSY)) / 2.54f),
          mmX(float(dc.GetDeviceCaps(LOGPIXELSX)) / 25.4f), mmY(float(dc.GetDeviceCaps(LOGPIXELSY)) / 25.4f)
    {
    }
    int x(float cm) const { return pixels(cmX * cm); }
    int y(float cm) const { return pixels(cmY * cm); }
    // Truncated; a stored length far beyond any sheet is held to a billion pixels.
    static int pixels(float length) { return std::isnan(length) ? 0 : int(std::clamp(length, -1e9f, 1e9f)); }
    float cmX, cmY, mmX, mmY;
};

// The fonts of one page: the stamp and one per label. A label the layout
// does not hold yet prints in its default label's font, the same on every
// page of the job (drawing a label adds it to the layout).
struct DesignedReceiptPrintJob::PageFonts {
    QFont stamp;
    std::map<int, QFont> labels;
    // at() throws for an id without a font, so every label that is drawn must have gone through
    // addFont in DrawPage first.
    const QFont& of(int id) const { return labels.at(id); }
};

// A layout passed in is borrowed and must outlive the job; later changes to it show at the next
// drawing. With a null pointer the job makes its own and loads it, or leaves it at its initial
// values if the database is not open.
DesignedReceiptPrintJob::DesignedReceiptPrintJob(DesignedReceiptSettings* layout, SQLite::Database* db)
    : m_settings(AfxGetApp()->settings), m_db(db), m_layout(layout)
{
    if (!m_layout) {
        m_ownLayout = std::make_unique<DesignedReceiptSettings>();
        m_layout = m_ownLayout.get();
        if (SQLite::Database::IsOpen(db))
            LoadSerializable(DesignedReceiptSettings::RowName, db, m_layout);
    }
}

DesignedReceiptPrintJob::~DesignedReceiptPrintJob() = default;

void DesignedReceiptPrintJob::Attach(
    CPrintPreviewDlg* preview, SQLite::TablePtr receipts, std::map<qint64, SQLite::TablePtr> payments)
{
    // A null table is allowed and prints nothing. Slots of an earlier pagination stay until
    // Paginate runs again, so that has to follow before any page is drawn.
    m_receipts = std::move(receipts);
    m_payments = std::move(payments);
    if (!preview)
        return;
    const DesignedReceiptSettings& l = *m_layout;
    // Cuts to whole millimetres, then counts in tenths: 1.26 cm becomes 12 mm and is passed on as
    // 120.
    auto tenthsOfMm = [](float cm) { return int(cm * 10) * 10; };
    preview->SetPhysicalOffsetShift(false);
    preview->SetMarginGuides(
        tenthsOfMm(l.PageLeft), tenthsOfMm(l.PageTop), tenthsOfMm(l.PageRight), tenthsOfMm(l.PageBottom), true);
}

QRect DesignedReceiptPrintJob::shrinkByMargins(const QRect& drawing, const PageScale& scale) const
{
    const DesignedReceiptSettings& l = *m_layout;
    const int left = drawing.left() + scale.x(l.PageLeft);
    const int top = drawing.top() + scale.y(l.PageTop);
    // Uses left plus width because QRect::right() lies one pixel short of the edge. Margins wider
    // than the sheet give a negative width, for which cellsThatFit still answers 1.
    const int right = drawing.left() + drawing.width() - scale.x(l.PageRight);
    const int bottom = drawing.top() + drawing.height() - scale.y(l.PageBottom);
    return QRect(left, top, right - left, bottom - top);
}

void DesignedReceiptPrintJob::Paginate(CDC* dc, CPrintInfo* info)
{
    const DesignedReceiptSettings& l = *m_layout;
    const PageScale scale(*dc);
    const QRect area = shrinkByMargins(info->m_rectDraw, scale);
    // The gap between two neighbours is the right spacing of one plus the left spacing of the
    // next. The drawing width as limit allows at most one column per pixel.
    m_columns = cellsThatFit(area.width(), double(scale.cmX * l.ReceiptWidth),
        double((l.ReceiptLeft + l.ReceiptRight) * scale.cmX), info->m_rectDraw.width());
    m_rows = cellsThatFit(area.height(), double(scale.cmY * l.ReceiptHeight),
        double((l.ReceiptBottom + l.ReceiptTop) * scale.cmY), info->m_rectDraw.height());

    // Emptied first, so that paginating again does not add the receipts a second time.
    m_slots.clear();
    const int receipts = m_receipts ? m_receipts->GetRowCount() : 0;
    if (receipts > 0) {
        m_receipts->ResetRow();
        for (int row = 0; row < receipts; ++row) {
            // Becomes the slot's copy mark: a receipt that has been printed before is labelled as
            // a copy from then on.
            const bool printed = m_receipts->Value(QStringLiteral("printed")).toInt() == 1;
            // PrintTwice gives two cells with the same wording and goes before the other option.
            // Original and copy gives an unprinted receipt one cell of each kind, while one
            // already printed gets a single copy. Three unprinted receipts thus fill six cells in
            // both modes.
            if (l.PrintTwice) {
                m_slots.push_back({row, printed});
                m_slots.push_back({row, printed});
            } else if (l.PrintOriginalAndCopy && !printed) {
                m_slots.push_back({row, false});
                m_slots.push_back({row, true});
            } else {
                m_slots.push_back({row, printed});
            }
            m_receipts->NextRow();
        }
    }
    const int perPage = cellsPerPage();
    // Rounds up: 8 slots at 3 a page give (8 + 3 - 1) / 3 = 3 pages, and no slots give 0.
    m_pageCount = (int(m_slots.size()) + perPage - 1) / perPage;
    info->SetMaxPage(UINT(m_pageCount));
}

// Returns the ids of the receipts on this page, once each even if a receipt fills several cells.
// The margins are computed again from the given device, but the grid comes from Paginate.
QList<qint64> DesignedReceiptPrintJob::DrawPage(CDC* dc, CPrintInfo* info)
{
    const DesignedReceiptSettings& l = *m_layout;
    const PageScale scale(*dc);
    const QRect area = shrinkByMargins(info->m_rectDraw, scale);
    const int perPage = cellsPerPage();
    // Pages count from 1: with 6 cells a page, page 2 starts at slot 6. The product is formed in
    // 64 bits so it cannot overflow, and a page past the end gives an empty range.
    const qint64 first = qint64(int(info->m_nCurPage) - 1) * perPage;
    const qint64 end = std::min<qint64>(qint64(m_slots.size()), first + perPage);

    const int width = scale.x(l.ReceiptWidth);
    const int height = scale.y(l.ReceiptHeight);
    // Right to left, the first cell sits at the right edge, inside its right spacing, and stepX is
    // negative so that later ones move left.
    const int firstLeft = l.ReceiptPrintOrderRTL ? area.left() + area.width() - scale.x(l.ReceiptRight) - width
                                                 : area.left() + scale.x(l.ReceiptLeft);
    const int firstTop = area.top() + scale.y(l.ReceiptTop);
    // Summed in centimetres and truncated once; adding up separately truncated lengths would lose
    // up to a pixel for each part.
    const int stepX = scale.x(l.ReceiptLeft + l.ReceiptWidth + l.ReceiptRight) * (l.ReceiptPrintOrderRTL ? -1 : 1);
    const int stepY = scale.y(l.ReceiptTop + l.ReceiptHeight + l.ReceiptBottom);

    // The selected pen, font and brush are kept and put back at the end. The dotted pen and the
    // empty brush serve the preview frame in drawReceipt, which a filled brush would paint over
    // the receipt.
    const QPen pen = dc->SelectPen(CDC::CreatePen(PS_DOT, 1, RGB(0, 0, 0)));
    const QFont font = dc->GetFont();
    const QBrush brush = dc->SelectBrush(CDC::NullBrush());
    dc->SetBkMode(TRANSPARENT);

    PageFonts fonts;
    fonts.stamp = dc->CreateFont(dc->PointsToPixels(100), FW_BOLD, false, false, false, QStringLiteral("Tahoma"));
    fonts.stamp.setStyleStrategy(QFont::PreferAntialias);
    auto addFont = [&](int id) {
        const ReceiptLabelSettings label = l.LabelSettings.LabelOf(id);
        // FontSize is in millimetres: at 600 dpi a size of 5 gives 23.62 * 5, cut to 118 pixels.
        QFont& font = fonts.labels[id] = dc->CreateFont(PageScale::pixels(scale.mmY * label.FontSize),
            label.FontBold ? FW_BOLD : FW_NORMAL, label.FontItalic, label.FontUnderline, false, label.FontFamily);
        font.setStyleStrategy(QFont::PreferAntialias);
    };
    for (int id : kLabelOrder)
        addFont(id);
    addFont(kPaymentLinesLabel);
    for (int id = kFirstCustomLabel; id <= kLastCustomLabel; ++id)
        addFont(id);
    // Set before the loop because drawReceipt reads both; the receipts of one page thus carry the
    // same printing date.
    m_today = FormatReceiptDate(TodayCivilDate());
    m_meansNames = LoadPaymentMeansMap(m_db);

    QList<qint64> drawn;
    for (qint64 index = first; index < end; ++index) {
        // Cells fill the rows the pagination counted: a cell that would
        // reach past the margin by its spacing still keeps its column.
        const int onPage = int(index - first);
        // Remainder and quotient give column and row, counted from 0: with 3 columns, the fifth
        // cell (onPage 4) goes to column 1 of row 1.
        const QRect cell(firstLeft + onPage % m_columns * stepX, firstTop + onPage / m_columns * stepY, width, height);
        const Slot& slot = m_slots[size_t(index)];
        // Must come before drawReceipt and value(), which read the current row.
        moveToRow(slot.row);
        drawReceipt(*dc, cell, slot, fonts, scale, info->m_bPreview);
        const qint64 id = value("id").toLongLong();
        if (!drawn.contains(id))
            drawn << id;
    }

    dc->SelectBrush(brush);
    dc->SelectPen(pen);
    dc->SelectFont(font);
    return drawn;
}

void DesignedReceiptPrintJob::moveToRow(int row)
{
    if (!m_receipts || row < 0 || row >= m_receipts->GetRowCount())
        return;
    // The table steps forward only, so a row behind the current one needs a reset first. The
    // second cell of a receipt finds its row already current and moves nothing.
    if (m_receipts->GetCurrentRow() < 0 || m_receipts->GetCurrentRow() > row)
        m_receipts->ResetRow();
    // Stops also when NextRow finds no further row, so it cannot run on for ever.
    while (m_receipts->GetCurrentRow() < row && m_receipts->NextRow()) { }
}

QString DesignedReceiptPrintJob::value(const char* column) const
{
    return m_receipts ? m_receipts->Value(QLatin1String(column)) : QString();
}

QString DesignedReceiptPrintJob::FormatReceiptDate(CivilDate date) const
{
    return ReceiptDateText(date, m_layout->DateMode);
}

// Draws the receipt of the current row into one cell. Labels come first, then the payment lines
// and the cancel mark, so where they overlap the later ones lie on top.
void DesignedReceiptPrintJob::drawReceipt(
    CDC& dc, const QRect& cell, const Slot& slot, const PageFonts& fonts, const PageScale& scale, bool preview)
{
    const Velmo2Settings& s = m_settings;
    const int id = value("id").toInt();
    const bool donation = value("is_donation").toInt() == 1;
    const UINT reading = LanguageDocument::rightToLeft ? UINT(DT_RTLREADING) : 0u;

    QString kind = (donation ? s.Receipt_TextAfterReceiptDonation : s.Receipt_TextAfterReceiptNonDonation).trimmed();
    if (!kind.isEmpty())
        kind += u' ';
    // Pads to six digits: 112 prints as 000112.
    const QString number = FormatC("%0.6d", id);
    // The last name goes before the first, so the sample prints as Doe John. Empty parts leave
    // spare blanks in the pattern, which the joining and trimming remove. With Receipt_PreSuf the
    // prefix and suffix are added and the caption is left out.
    const QString name = s.Receipt_PreSuf
        ? IsolateLines(JoinDoubleSpaces(
              QStringLiteral("%1 %2 %3 %4").arg(value("prefix"), value("lname"), value("fname"), value("suffix")))
                           .trimmed())
        : accounting("RECEIVED_FROM") + QStringLiteral(": ")
            + IsolateLines(JoinDoubleSpaces(QStringLiteral("%1 %2").arg(value("lname"), value("fname"))).trimmed());
    const struct {
        int id;
        QString text;
        // False for the two receipt number labels, which are drawn without the right-to-left flag
        // even in a right-to-left language.
        bool reads = true;
    } labels[] = {
        {1, GetSynagogueTitle()},
        {2, accounting(slot.copy ? "COPY" : "ORIGINAL")},
        {3, number, false},
        {15, ReceiptTitle(kind) + QStringLiteral(": ") + number, false},
        {4, name},
        {5,
            IsolateLeftToRight(Money::fromColumn(value("amount")).toString(), reading != 0) + u' '
                + GetCurrencyName(s.CurrencyType)},
        {6, FormatReceiptDate(ParseDashDate(value("date")))},
        {7, m_today},
        {8, value("comment")},
        {kAddressLabel,
            IsolateLines(QStringLiteral("%1 %2").arg(AddressOnOneLine(value("address")), value("city")).simplified())},
        {11, s.Receipt_Assoc},
        {12, s.Receipt_NPO},
        {13, s.Receipt_Greeting},
        {14, donation ? s.Receipt_BottomLineDonation : s.Receipt_BottomLineNonDonation},
    };
    for (const auto& label : labels)
        drawLabel(dc, label.id, label.text, cell, fonts, scale, label.reads ? reading : 0u);
    // The empty text is a placeholder, as drawLabel takes a custom label's words from the layout.
    for (int custom = kFirstCustomLabel; custom <= kLastCustomLabel; ++custom)
        drawLabel(dc, custom, QString(), cell, fonts, scale, reading);
    drawPaymentLines(dc, cell, fonts, scale);
    if (value("cancelled").toInt() == 1)
        drawCancelMark(dc, cell, fonts);
    if (preview)
        dc.Rectangle(cell);
}

void DesignedReceiptPrintJob::drawLabel(CDC& dc, int id, const QString& text, const QRect& cell,
    const PageFonts& fonts, const PageScale& scale, UINT readingFlag)
{
    const ReceiptLabelSettings& label = m_layout->LabelSettings[id];
    // A box without width or height counts as hidden.
    if (label.IsHidden || label.LabelWidth <= 0 || label.LabelHeight <= 0)
        return;
    const int left = cell.left() + scale.x(label.LabelLeft);
    const int top = cell.top() + scale.y(label.LabelTop);
    const QRect box(left, top, scale.x(label.LabelWidth), scale.y(label.LabelHeight));
    const bool custom = id >= kFirstCustomLabel && id <= kLastCustomLabel;
    const UINT align = label.TextAlign == 1 ? UINT(DT_CENTER) : label.TextAlign == 2 ? UINT(DT_RIGHT) : UINT(DT_LEFT);
    dc.SelectFont(fonts.of(id));
    dc.SetTextColor(label.FontColor);
    // A one-line label (an amount, a date, a name) shrinks rather than lose
    // its ends to the box; lines of a longer text break where the text does.
    // An address too long even at the smallest size loses whole words at the
    // end of its street, never its city.
    QString shown = custom ? label.CustomText : text;
    if (id == kAddressLabel) {
        QFont smallest = dc.GetFont();
        // The legible size, but not above the label's own font and not below one pixel, since a
        // pixel size must be positive.
        smallest.setPixelSize(std::min(smallest.pixelSize(), std::max(1, dc.PointsToPixels(kLegibleTextPoints))));
        const QFontMetrics legible(smallest, dc.device());
        // Two legible lines are the least that makes wrapping worthwhile. A lower box gets one
        // line, shortened to the box width as measured in the smallest font.
        if (box.height() >= 2 * legible.height()) {
            drawAddressLines(dc, box, align, legible);
            return;
        }
        shown = IsolateLines(ShortenedAddress(value("address"), value("city"), legible, box.width()));
    }
    if (shown.contains(u'\n'))
        dc.DrawText(shown, box, DT_TOP | align | DT_NOPREFIX | readingFlag);
    else
        DrawTextWhole(dc, shown, box, DT_TOP | align | DT_NOPREFIX | readingFlag);
}

// A label with room for lines wraps the address between its words, as large
// as the lines let it print; an address too long even then loses whole words
// at the end of its street, never its city.
void DesignedReceiptPrintJob::drawAddressLines(CDC& dc, const QRect& box, UINT align, const QFontMetrics& legible)
{
    const QString street = value("address");
    const QString city = value("city");
    QString shown = QStringLiteral("%1 %2").arg(AddressOnOneLine(street), city).simplified();
    // Lines the box holds at the smallest size: 60 pixels of height with a font 14 high give 4.
    const int lines = box.height() / std::max(1, legible.height());
    // room is the width of the lines laid end to end. Wrapping leaves unused ends, so text that
    // fits this sum may still not fit the box, and room shrinks by an eighth of a line until it
    // does. Four lines of 400 try 1600, 1550, 1500 and so on, stopping at a single line's width.
    for (int room = lines * box.width(); !TextFitsInBox(dc, shown, box) && room > box.width(); room -= box.width() / 8)
        shown = ShortenedAddress(street, city, legible, room);
    DrawTextInBox(dc, shown, box, align | DT_TOP);
}

void DesignedReceiptPrintJob::drawPaymentLines(CDC& dc, const QRect& cell, const PageFonts& fonts, const PageScale& scale)
{
    // Uses find, not the subscript, so that a receipt without payments adds no entry to the map. A
    // null or empty table is passed over as well.
    const auto lines = m_payments.find(value("id").toLongLong());
    if (lines == m_payments.end() || !lines->second || lines->second->GetRowCount() == 0)
        return;
    const ReceiptLabelSettings& label = m_layout->LabelSettings[kPaymentLinesLabel];
    if (label.IsHidden || label.LabelWidth <= 0 || label.LabelHeight <= 0)
        return;
    const QRect box(cell.left() + scale.x(label.LabelLeft), cell.top() + scale.y(label.LabelTop),
        scale.x(label.LabelWidth), scale.y(label.LabelHeight));
    const QFont& font = fonts.of(kPaymentLinesLabel);
    dc.SelectFont(font);
    DrawReceiptPaymentLines(
        *lines->second, font, m_settings, dc, m_meansNames, box, value("amount").toDouble());
}

void DesignedReceiptPrintJob::drawCancelMark(CDC& dc, const QRect& cell, const PageFonts& fonts)
{
    // Ten degrees in radians, about 0.1745; 4 * atan(1) is pi.
    static const double angle = 10 * 2 * (4 * std::atan(1.0)) / 360;
    dc.SetTextColor(RGB(0xAA, 0xAA, 0xAA));
    const QString mark = accounting("CANCELLED");
    dc.SelectFont(FitTurnedStamp(dc, fonts.stamp, mark, cell.width()), 100);
    const QSize extent = dc.GetTextExtent(mark);
    const int hx = extent.width() / 2;
    const int hy = extent.height() / 2;
    // Turning the text moves its middle. This turns the half extent (hx, hy) by the angle and
    // takes the difference as the shift of the cell. For an extent of 400 by 80, (200, 40) becomes
    // (190, 74), so the cell moves 10 left and 34 down.
    const int dx = int(hx * std::cos(angle) - hy * std::sin(angle)) - hx;
    const int dy = int(hx * std::sin(angle) + hy * std::cos(angle)) - hy;
    const UINT reading = LanguageDocument::rightToLeft ? UINT(DT_RTLREADING) : 0u;
    dc.DrawText(mark, cell.translated(dx, dy), DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | reading);
    // Ends the use of the turned font and the grey colour, so neither carries over into later
    // drawing on this device.
    dc.SelectFont(fonts.stamp);
    dc.SetTextColor(RGB(0, 0, 0));
}
