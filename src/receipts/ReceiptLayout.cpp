/*
 * Places the receipts of one printed page and supplies the texts and drawing pieces that a
 * concrete layout puts into each box. DrawPage finds the page's first receipt, moves the receipts
 * table to that row, and for each cell calls the layout's drawReceipt, records the printing and
 * steps on. The text methods read whichever row the table stands on, so they hold only until
 * DrawPage moves it. The frames fill their area, so they come before the texts, and the caption
 * box comes before the printed date, which takes its place from it.
 */
#include "receipts/ReceiptLayout.h"

#include "app/CVelmo2App.h"
#include "app/IMainWindow.h"
#include "app/ProductTitle.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/CivilDateFormat.h"
#include "calendar/HebrewDateText.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/Money.h"
#include "core/PictureBlob.h"
#include "platform/CDC.h"
#include "platform/FormatC.h"
#include "receipts/CurrencyName.h"
#include "receipts/ReceiptPages.h"
#include "receipts/ShortenedAddress.h"
#include "ui/CPrintInfo.h"
#include "ui/DrawTextWhole.h"
#include "ui/ListHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

QByteArray utf8(const QString& text) { return text.toUtf8(); }

const QImage* applicationLogo()
{
    IMainWindow* window = AfxGetApp() ? AfxGetApp()->mainWindow() : nullptr;
    if (!window || !window->receiptLogo() || window->receiptLogo()->isNull())
        return nullptr;
    return &*window->receiptLogo();
}

void moveToRow(SQLite::Table& table, int row)
{
    // The table only steps forward, so it is rewound first; row 0 then needs no step.
    table.ResetRow();
    for (int i = 0; i < row; ++i)
        table.NextRow();
}

} // namespace

QString ReceiptTitle(const QString& receiptText)
{
    const QString builtIn = QStringLiteral("Receipt %s");
    QString format = Translate(QStringLiteral("Accounting"), QStringLiteral("RECEIPT_NO"));
    // The translation is used as a format string, so one with other conversions would read
    // arguments that are not passed. With no "%s" at all the kind text is simply not shown.
    if (format.isEmpty()
        || !(FormatFitsEnglish(format, builtIn) || FormatFitsEnglish(format, QStringLiteral("Receipt"))))
        format = builtIn;
    // Both byte arrays are temporaries that live to the end of this statement, so their pointers
    // must not be kept beyond it.
    return FormatC(utf8(format).constData(), utf8(receiptText).constData());
}

QString ReceiptDateText(CivilDate date) { return ReceiptDateText(date, AfxGetApp()->settings.Receipt_DateFormat); }

QString ReceiptDateText(CivilDate date, int mode)
{
    // The mode counts in Hebrew only; other languages return before it is looked at.
    if (LanguageDocument::code != u"he")
        return FormatCivilDateLong(date);
    const QString hebrew = FormatHebrewDate(CivilToHebrew(date));
    switch (mode) {
    case 1:
        return hebrew;
    case 2:
        return FormatCivilDate(date);
    default:
        return QStringLiteral("%1 %2").arg(hebrew, FormatCivilDate(date));
    }
}

// The result is not searched again, so three spaces become two, not one.
QString JoinDoubleSpaces(QString text) { return text.replace(QStringLiteral("  "), QStringLiteral(" ")); }

// The device, print record, input and settings are held by reference and must outlive the layout.
// Today's date is turned to text once, so all receipts of a page bear the same one.
ReceiptLayout::ReceiptLayout(CDC& dc, CPrintInfo& info, const ReceiptPrintInput& input)
    : dc(dc), info(info), input(input), settings(AfxGetApp()->settings), rtl_(LanguageDocument::rightToLeft != 0)
{
    productCaption_ = GetProductCaption();
    today_ = ReceiptDateText(TodayCivilDate());
}

ReceiptLayout::~ReceiptLayout() = default;

int ReceiptLayout::px(double points) const { return ReceiptPointsX(dc, points); }

int ReceiptLayout::py(double points) const { return ReceiptPointsY(dc, points); }

QFont ReceiptLayout::makeFont(double points, const char* face, int weight, bool italic, bool underline) const
{
    QFont font = dc.CreateFont(py(points), weight, italic, underline, false, QLatin1String(face));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QString ReceiptLayout::text(const char* section, const char* key) const
{
    return Translate(QLatin1String(section), QLatin1String(key));
}

QString ReceiptLayout::cell(const char* column) const
{
    return input.receipts ? input.receipts->Value(QLatin1String(column)) : QString();
}

int ReceiptLayout::cellInt(const char* column) const { return cell(column).toInt(); }

double ReceiptLayout::amount() const { return cell("amount").toDouble(); }

QString ReceiptLayout::amountText() const
{
    return IsolateLeftToRight(Money::fromColumn(cell("amount")).toString(), rtl_);
}

qint64 ReceiptLayout::receiptId() const { return cell("id").toLongLong(); }

const SQLite::Table* ReceiptLayout::paymentLines() const
{
    if (!input.paymentLines)
        return nullptr;
    // The table still belongs to the map; the caller gets a plain pointer, valid as long as the
    // map keeps the entry.
    const auto found = input.paymentLines->find(receiptId());
    return found == input.paymentLines->end() ? nullptr : found->second.get();
}

QString ReceiptLayout::currency() const { return GetCurrencyName(settings.CurrencyType); }

QString ReceiptLayout::printedDateText() const
{
    if (settings.Receipt_NoCaps)
        return today_;
    return QStringLiteral("%1: %2").arg(text("Accounting", "PRINTED"), today_);
}

QString ReceiptLayout::receiptDate() const { return ReceiptDateText(ParseDashDate(cell("date"))); }

QString ReceiptLayout::receiptTitle() const
{
    // A kind text of blanks counts as none. Otherwise one space is put after it, so "Donation" in
    // the built-in format gives "Receipt Donation " and whatever is joined to the title stands
    // apart.
    QString kind = (cellInt("is_donation") == 1 ? settings.Receipt_TextAfterReceiptDonation
                                                : settings.Receipt_TextAfterReceiptNonDonation)
                       .trimmed();
    if (!kind.isEmpty())
        kind += u' ';
    return ReceiptTitle(kind);
}

// Pads with zeros to six digits: 42 becomes 000042, while a longer number is written whole.
QString ReceiptLayout::receiptNumber() const { return FormatC("%0.6d", cellInt("id")); }

// The row as loaded decides, and markPrinted writes to the database instead, so both copies of a
// receipt get the same word.
QString ReceiptLayout::stampText() const { return text("Accounting", cellInt("printed") == 1 ? "COPY" : "ORIGINAL"); }

bool ReceiptLayout::reportedFlag() const
{
    // A cancellation is reported on its own, so a cancelled receipt shows as reported by that flag
    // alone, even if the receipt itself was reported before.
    return cellInt(cellInt("cancelled") == 1 ? "is_cancel_tax_reported" : "is_tax_reported") == 1;
}

QString ReceiptLayout::receivedFromText() const
{
    if (settings.Receipt_PreSuf) {
        // The four parts are filled in together, so a "%1" inside a name stays as it is. One
        // missing part in the middle leaves two spaces, which are joined; the trim below removes
        // those left by an empty prefix or suffix.
        const QString name = JoinDoubleSpaces(
            QStringLiteral("%1 %2 %3 %4").arg(cell("prefix"), cell("lname"), cell("fname"), cell("suffix")));
        return (settings.Receipt_NoCaps ? QStringLiteral("\t")
                                        : text("Accounting", "RECEIVED_FROM") + QStringLiteral(": "))
            + IsolateLines(name.trimmed());
    }
    const QString name = JoinDoubleSpaces(QStringLiteral("%1 %2").arg(cell("lname"), cell("fname")));
    return text("Accounting", "RECEIVED_FROM") + QStringLiteral(": ") + IsolateLines(name.trimmed());
}

QFont FitTurnedStamp(CDC& dc, QFont font, const QString& mark, int width)
{
    const QFont previous = dc.SelectFont(font);
    const QSize extent = dc.GetTextExtent(mark);
    // The caller's font goes back at once; the stamp's font was selected only to measure the text.
    dc.SelectFont(previous);
    const double angle = M_PI / 18;
    // Width of the upright rectangle around the text turned 10 degrees. A mark of 500 by 100 takes
    // about 492 + 17 = 509; for a box of 400, a 100 pixel font shrinks to 78.
    const double turned = extent.width() * std::cos(angle) + extent.height() * std::sin(angle);
    // A font sized in points reports a pixel size of -1 and is left alone. The result stays at 1
    // or more, since Qt refuses a pixel size of 0.
    if (turned > width && width > 0 && font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(font.pixelSize() * width / turned)));
    return font;
}

QString ReceiptLayout::streetAddress() const { return AddressOnOneLine(cell("address")); }

QString ReceiptLayout::fullAddress() const
{
    // The outer simplified() closes the gap that an empty street, city or ZIP would leave.
    return QStringLiteral("%1 %2 %3").arg(streetAddress(), cell("city").simplified(), cell("zip").simplified()).simplified();
}

QString ReceiptLayout::commentCaption() const
{
    return text(
        "Accounting", settings.Receipt_CommentLabel == 1 ? "RECEIPT_COMMENT_LABEL_2" : "RECEIPT_COMMENT_LABEL_1");
}

QString ReceiptLayout::signatureText() const
{
    if (!settings.Receipt_Signature.isEmpty())
        return QStringLiteral("%1:\n%2").arg(text("Accounting", "SIGNATURE"), settings.Receipt_Signature);
    return QStringLiteral("___________________\n") + text("Accounting", "SIGNATURE");
}

QString ReceiptLayout::associationLine() const
{
    // A label of the office's own replaces caption and number together and is returned as it
    // stands. With neither set the text is empty, without even a line feed.
    if (!settings.Receipt_AssocLabel.isEmpty())
        return settings.Receipt_AssocLabel;
    if (settings.Receipt_Assoc.isEmpty())
        return QString();
    if (settings.Receipt_NoCaps)
        return settings.Receipt_Assoc + u'\n';
    return QStringLiteral("%1: %2\n").arg(text("Accounting", "ASSOC_NUMBER"), settings.Receipt_Assoc);
}

void ReceiptLayout::DrawPage()
{
    SQLite::Table* table = input.receipts;
    if (!table)
        return;
    const bool twoCopies = settings.Receipt_2Copies;
    ReceiptSlot slot = FirstReceiptOnPage(int(info.m_nCurPage), input.perPage, twoCopies);
    // beginPage comes last in the test, so it runs only for a page that has a receipt to draw.
    if (slot.row < 0 || slot.row >= table->GetRowCount() || !beginPage())
        return;
    const QSize box = boxSize();
    const int columns = std::max(1, input.columns);
    QRect& area = info.m_rectDraw;
    // Half of what a column leaves free beside the box. Stepping by the box plus two margins then
    // moves exactly one column, apart from rounding.
    const int marginX = (area.width() / columns - box.width()) / 2;
    // Counts rows that leave 20 points above and below each box. At 72 dpi a height of 842 and a
    // box of 360 give 842 / 400 = 2 rows, and below a margin of (421 - 360) / 2 = 30.
    const int boxRows = std::max(1, area.height() / (box.height() + 2 * py(20)));
    const int marginY = (area.height() / boxRows - box.height()) / 2;
    // This moves the print record's own rectangle, so both margins must be worked out before it,
    // and the record needs a fresh rectangle before another page is drawn.
    area.setLeft(area.left() + marginX);
    area.setTop(area.top() + marginY);

    QPoint corner = area.topLeft();
    int column = 0;
    moveToRow(*table, slot.row);
    for (int cellIndex = 0; cellIndex < input.perPage; ++cellIndex) {
        // A layout selects its own pens and fonts; they are put back after each receipt so that
        // the next one starts from the same state.
        const QPen pen = dc.GetPen();
        const QFont font = dc.GetFont();
        dc.SetBkMode(TRANSPARENT);
        drawReceipt(QRect(corner, box));
        dc.SelectPen(pen);
        dc.SelectFont(font);
        // Must run before NextRow: it takes the id from the row just drawn.
        markPrinted();
        // With two copies the first leaves the row where it is and only the second moves on. A
        // page may also begin with a second copy, when the first closed the page before.
        if (twoCopies && !slot.secondCopy) {
            slot.secondCopy = true;
        } else {
            slot.secondCopy = false;
            // After the last receipt the remaining cells of the page stay empty.
            if (++slot.row >= table->GetRowCount())
                break;
            table->NextRow();
        }
        if (column + 1 < columns) {
            ++column;
            corner.rx() += box.width() + 2 * marginX;
        } else {
            column = 0;
            corner = QPoint(area.left(), corner.y() + box.height() + 2 * marginY);
        }
    }
}

void ReceiptLayout::markPrinted()
{
    // A preview must not turn the later paper original into a copy.
    if (info.m_bPreview)
        return;
    // Taken before the database is asked for and held until the update has run.
    AutoOpenDatabase::AutoIncrement guard(input.database);
    SQLite::Database* db = input.database ? input.database->GetDatabase() : nullptr;
    if (SQLite::Database::IsOpen(db))
        db->Execute(QStringLiteral("UPDATE receipts SET printed=1 WHERE id=%1").arg(cell("id")));
}

void ReceiptLayout::drawFrame(const QRect& box)
{
    if (settings.Receipt_NoBorder)
        return;
    dc.SelectPen(CDC::CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    dc.SelectBrush(CDC::CreateSolidBrush(RGB(255, 255, 255)));
    // The rectangle is filled white as well as outlined, so anything drawn in the box earlier
    // would be covered.
    dc.Rectangle(box);
    dc.Rectangle(box.adjusted(px(2), py(2), -px(2), -py(2)));
}

void ReceiptLayout::drawRoundFrame(const QRect& box)
{
    if (settings.Receipt_NoBorder)
        return;
    // 14 points by the horizontal resolution, used for both axes: 116 pixels at 600 dpi.
    const int corner = dc.GetDeviceCaps(LOGPIXELSX) * 14 / 72;
    dc.SelectPen(CDC::CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    dc.SelectBrush(CDC::CreateSolidBrush(RGB(255, 255, 255)));
    dc.RoundRect(box, corner, corner);
    // Only the inner shape gets the background colour, which leaves a white ring between the two
    // lines.
    dc.SelectBrush(CDC::CreateSolidBrush(settings.Receipt_BkColor));
    dc.RoundRect(box.adjusted(px(2), py(2), -px(2), -py(2)), corner, corner);
    // Back to white, so that shapes drawn later are not filled with the background colour.
    dc.SelectBrush(CDC::CreateSolidBrush(RGB(255, 255, 255)));
}

void ReceiptLayout::drawCaptionBox(const QRect& box, const QFont& font)
{
    dc.SelectFont(font);
    const QSize size = dc.GetTextExtent(productCaption_);
    const int width = box.width();
    // QRect::bottom() is the last row inside, hence the + 1 for ltrb's outer edge. The text gets
    // 10 points on either side: 100 wide in a box of 540 at 72 dpi, the caption runs from 210 to
    // 330.
    const QRect caption = ltrb(box.left() + (width - size.width()) / 2 - px(10),
        box.bottom() + 1 - py(4) - size.height(), box.left() + (width + size.width()) / 2 + px(10), box.bottom() + 1);
    // Kept for drawPrintedDateAtBottom, which must be called after this for the same receipt.
    captionBox_ = caption;
    dc.SelectPen(CDC::CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    dc.SelectBrush(CDC::CreateSolidBrush(RGB(255, 255, 255)));
    dc.Rectangle(caption);
    dc.DrawText(productCaption_, caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | rtl());
}

void ReceiptLayout::drawCancelMark(const QRect& box, const QFont& font, COLORREF color, bool fullPage)
{
    if (cellInt("cancelled") != 1)
        return;
    dc.SetTextColor(color);
    const QString mark = text("Accounting", "CANCELLED");
    // The angle is in tenths of a degree and must agree with the pi / 18 used below and in
    // FitTurnedStamp.
    dc.SelectFont(FitTurnedStamp(dc, font, mark, box.width()), 100);
    const QSize size = dc.GetTextExtent(mark);
    const int p = size.width() / 2;
    const int q = size.height() / 2;
    const double angle = M_PI / 18;
    // Moves the target to make up for the turn. A mark of 500 by 100 has p = 250 and q = 50, which
    // gives dx = -13 and dy = 42: slightly left and clearly down.
    const int dx = int(std::cos(angle) * p - std::sin(angle) * q) - p;
    const int dy = int(std::cos(angle) * q + std::sin(angle) * p) - q;
    QRect target = box.translated(dx, dy);
    // DT_NOCLIP lets the turned letters reach past the target's edges.
    UINT format = DT_CENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX | rtl();
    if (fullPage)
        target.setTop(target.top() + py(50));
    else
        format |= DT_VCENTER;
    dc.DrawText(mark, target, format);
    // Selects the unturned font and black again, or the texts that follow would come out slanted
    // and coloured.
    dc.SelectFont(font);
    dc.SetTextColor(RGB(0, 0, 0));
}

void ReceiptLayout::drawTaxLine(const QRect& box, const QFont& font)
{
    if (!reportedFlag())
        return;
    dc.SelectFont(font);
    const QString line
        = text("Accounting", "RECEIPT_DONATION_REPORTED_TO_ITA") + QStringLiteral(": ") + cell("tax_confirmation_id");
    // The line is centred in a band of its own height plus 26 points, so its middle lies 13 points
    // and half a line above the bottom edge.
    const int height = dc.GetTextExtent(line).height();
    const int bottom = box.bottom() + 1;
    const QRect target = rtl_ ? ltrb(box.left() + px(6), bottom - height - py(26), box.right() + 1, bottom)
                              : ltrb(box.left(), bottom - height - py(26), box.right() + 1 - px(6), bottom);
    dc.DrawText(line, target, trail() | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | rtl());
}

void ReceiptLayout::drawPrintedDateAtBottom(const QRect& box, const QFont& font)
{
    dc.SelectFont(font);
    const QString date = printedDateText();
    const QSize size = dc.GetTextExtent(date);
    const int bottom = box.bottom() + 1;
    // Beside the product's caption box, on the trailing side, when the date
    // fits between the box and the frame; else on a line of its own above it.
    const QRect caption = captionBox_.isNull() ? QRect(box.center().x(), bottom, 0, 0) : captionBox_;
    QRect target = rtl_ ? ltrb(box.left() + px(6), bottom - py(8) - size.height(), caption.left() - px(6), bottom)
                        : ltrb(caption.right() + 1 + px(6), bottom - py(8) - size.height(), box.right() + 1 - px(6), bottom);
    // With a box of 540 and a caption from 210 to 330 at 72 dpi, 198 remain beside it; a date 220
    // wide moves above.
    if (target.width() < size.width()) {
        const int above = std::min(caption.top(), bottom) - py(2);
        target = ltrb(box.left() + px(6), above - size.height(), box.right() + 1 - px(6), above);
    }
    DrawTextWhole(dc, date, target, trail() | DT_VCENTER | DT_NOPREFIX | rtl());
}

void ReceiptLayout::drawGreetingAndBottomLine(const QRect& box, const QFont& greetingFont)
{
    const int bottom = box.top() + box.height();
    const UINT format = DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | rtl();
    dc.SelectFont(greetingFont);
    dc.DrawText(
        settings.Receipt_Greeting, ltrb(box.left(), box.top(), box.left() + box.width(), bottom - py(30)), format);
    dc.SelectFont(makeFont(12, kDavidFace, FW_NORMAL));
    dc.DrawText(
        cellInt("is_donation") == 1 ? settings.Receipt_BottomLineDonation : settings.Receipt_BottomLineNonDonation,
        ltrb(box.left(), box.top(), box.left() + box.width(), bottom - py(17)), format);
}

QSize ReceiptLayout::logoSize() const
{
    const QImage* logo = applicationLogo();
    if (!logo)
        return QSize();
    const QSize fitted = FitSizeKeepAspect(logo->width(), logo->height(), 110, 100);
    // Each side is scaled by its own resolution, so the logo keeps its shape on a device whose two
    // resolutions differ.
    return QSize(px(fitted.width()), py(fitted.height()));
}

void ReceiptLayout::drawLogo(int left, int top, QSize size)
{
    // The empty size that logoSize gives without a logo draws nothing, so a layout can pass it on
    // unchecked.
    if (const QImage* logo = applicationLogo(); logo && !size.isEmpty())
        DrawImageAt(*logo, dc, left, top, size.width(), size.height());
}
