// The standard layout: receipts of 500 x 320 points, four to an A4 page.
#include "app/CVelmo2App.h"
#include "app/ProductTitle.h"
#include "platform/CDC.h"
#include "receipts/ReceiptLayout.h"
#include "settings/Velmo2Settings.h"
#include "ui/DrawTextWhole.h"

namespace {

// Places everything as an offset in points from the edges of the box it is handed, so one drawing
// routine serves each position on the page. The sides swap with the reading direction.
class StandardReceipt : public ReceiptLayout {
public:
    using ReceiptLayout::ReceiptLayout;

protected:
    QSize boxSize() const override { return QSize(px(500), px(320)); }
    void drawReceipt(const QRect& box) override;

private:
    QString synagogueBlock() const;
    void drawDetails(int L, int T, int R, int B);
};

// Each part that has text brings its own line end and an empty one leaves no gap. With an address
// and a non-profit number but no association number, the block is two lines, the number directly
// under the address.
QString StandardReceipt::synagogueBlock() const
{
    QString block;
    if (!settings.Receipt_Address.isEmpty())
        block += settings.Receipt_Address + u'\n';
    // One line each: a blank line after the association number would push
    // the non-profit line onto the receipt number below the block.
    if (const QString association = associationLine(); !association.isEmpty())
        block += association.endsWith(u'\n') ? association : association + u'\n';
    if (!settings.Receipt_NPO.isEmpty())
        block += settings.Receipt_NoCaps
            ? settings.Receipt_NPO + u'\n'
            : QStringLiteral("%1: %2\n").arg(text("Accounting", "NPO"), settings.Receipt_NPO);
    return block;
}

void StandardReceipt::drawReceipt(const QRect& box)
{
    const int L = box.left();
    const int T = box.top();
    // Right and bottom are worked out from the size because QRect::right() is left + width - 1: a
    // box 500 wide at 0 gives R = 500, not 499.
    const int R = L + box.width();
    const int B = T + box.height();
    const UINT noPrefix = DT_NOPREFIX;

    drawFrame(box);
    drawCaptionBox(box, makeFont(10, "Tahoma", FW_NORMAL));
    // QSize::isEmpty() is true when either side is zero or less, so without a usable logo neither
    // copy is drawn.
    if (const QSize logo = logoSize(); !logo.isEmpty()) {
        // The logo goes to the trailing side, the left one in a right-to-left language. Its own
        // width is taken off at the right, so both positions leave 30 points to the edge.
        drawLogo(isRightToLeft() ? L + px(30) : R - px(30) - logo.width(), T + py(20), logo);
        if (settings.Receipt_PrintLogoBothSides)
            drawLogo(isRightToLeft() ? R - px(30) - logo.width() : L + px(30), T + py(20), logo);
    }
    // Drawn ahead of the texts below, in light grey, so that they print over it and stay readable.
    drawCancelMark(box, makeFont(100, "Tahoma", FW_BOLD), RGB(204, 204, 204), false);

    const QFont title = makeFont(20, kDavidFace, FW_BOLD, false, true);
    const QFont plain14 = makeFont(14, kDavidFace, FW_NORMAL);
    dc.SelectFont(title);
    const QRect stamp = ltrb(L, T + py(8), R, B);
    dc.DrawText(stampText(), stamp, DT_CENTER | DT_SINGLELINE | noPrefix);
    const bool basad = !settings.Receipt_NoBASAD;
    const QRect basadRect = ltrb(L + px(10), T + py(10), R - px(10), B);
    if (basad) {
        dc.SelectFont(plain14);
        dc.DrawText(text("Global", "BASAD"), basadRect, lead() | DT_SINGLELINE | noPrefix);
    }
    drawTaxLine(box, makeFont(10, "Tahoma", FW_NORMAL));
    // At the top, the printed date shares a line with the text at the leading side, in the same
    // rectangle and face. When that text is switched off, the date moves to the stamp's line and
    // takes the stamp's face.
    if (settings.Receipt_PrintedDateBottom)
        drawPrintedDateAtBottom(box, makeFont(10, "Tahoma", FW_NORMAL));
    else {
        dc.SelectFont(basad ? plain14 : title);
        dc.DrawText(printedDateText(), basad ? basadRect : stamp, trail() | DT_SINGLELINE | noPrefix | rtl());
    }

    drawGreetingAndBottomLine(box, makeFont(20, kDavidFace, FW_BOLD, true));
    dc.SelectFont(title);
    // Leaving the name out does not move the rest up: the block below starts at 100 points either
    // way.
    if (!settings.Receipt_NoSynagogueName)
        dc.DrawText(GetSynagogueTitle(), ltrb(L, T + py(50), R, B), DT_CENTER | DT_SINGLELINE | noPrefix | rtl());
    dc.SelectFont(plain14);
    // Without DT_SINGLELINE, so the line ends put in by synagogueBlock break the lines. The block
    // has the 45 points down to the receipt number at 145.
    dc.DrawText(synagogueBlock(), ltrb(L, T + py(100), R, B), DT_CENTER | noPrefix | rtl());
    dc.SelectFont(title);
    const QString number
        = settings.Receipt_NoCaps ? receiptNumber() : receiptTitle() + QStringLiteral(": ") + receiptNumber();
    dc.DrawText(number, ltrb(L, T + py(145), R, B), DT_CENTER | DT_SINGLELINE | noPrefix | rtl());
    drawDetails(L, T, R, B);
}

// Received from, address, comment, amount and date, one under the other at
// the leading side, and the signature at the trailing side. The lines end
// before the signature's column: a long address shrinks rather than run
// into it.
void StandardReceipt::drawDetails(int L, int T, int R, int B)
{
    dc.SelectFont(makeFont(14, kDavidFace, FW_BOLD));
    // DT_EXPANDTABS is needed for the lines that begin with a tab in place of a caption when
    // Receipt_NoCaps is set.
    const UINT line = lead() | DT_EXPANDTABS | DT_SINGLELINE | DT_NOPREFIX | rtl();
    // The signature takes the strip from 140 to 20 points off the trailing edge, so 150 leaves a
    // gap of 10. In a box 500 points wide the lines get 500 - 20 - 150 = 330 points. Change this
    // together with the signature's rectangle below.
    const int beforeSignature = px(150);
    QRect rect = isRightToLeft() ? ltrb(L + beforeSignature, T + py(175), R - px(20), B)
                                 : ltrb(L + px(20), T + py(175), R - beforeSignature, B);
    DrawTextWhole(dc, receivedFromText(), rect, line);
    // setTop keeps the bottom edge, so the rectangle moves down 18 points and gets shorter. The
    // first line is at 175; with address and comment the date lands at 247, without them at 211,
    // as skipped lines leave no gap.
    const auto next = [&](const QString& text) {
        rect.setTop(rect.top() + py(18));
        DrawTextWhole(dc, text, rect, line);
    };
    if (const QString address = fullAddress(); !address.isEmpty())
        next(IsolateLines(address));
    if (const QString comment = cell("comment"); !comment.isEmpty()) {
        const QString shown
            = (settings.Receipt_NoCaps ? QStringLiteral("\t") + comment : commentCaption() + comment).trimmed();
        // A text of one character or none after trimming takes no line.
        if (shown.size() > 1)
            next(shown);
    }
    next((settings.Receipt_NoCaps ? QStringLiteral("\t") : text("Reports", "TOTAL_SUM") + QStringLiteral(": "))
        + amountText() + u' ' + currency());
    next((settings.Receipt_NoCaps ? QStringLiteral("\t") : text("Global", "DATE") + QStringLiteral(": "))
        + receiptDate());

    // Starts 10 points below the first detail line and is not limited to a single line, so a
    // signature text with line ends can run downwards.
    const QRect signature = isRightToLeft() ? ltrb(L + px(20), T + py(185), L + px(140), B)
                                            : ltrb(R - px(140), T + py(185), R - px(20), B);
    dc.DrawText(signatureText(), signature, lead() | DT_NOPREFIX | rtl());
}

} // namespace

void DrawReceiptStandardPage(CDC& dc, CPrintInfo& info, const ReceiptPrintInput& input)
{
    StandardReceipt(dc, info, input).DrawPage();
}
