// The full-page layout: one receipt a page, with the logo beside the
// synagogue's details, form lines and the table of the payment lines.
#include "app/CVelmo2App.h"
#include "app/ProductTitle.h"
#include "bookkeeping/PaymentMeans.h"
#include "core/AutoOpenDatabase.h"
#include "platform/CDC.h"
#include "receipts/DrawReceiptPaymentLines.h"
#include "ui/CPrintInfo.h"
#include "receipts/ReceiptLayout.h"
#include "settings/Velmo2Settings.h"

#include <optional>

namespace {

// Places its blocks by px() and py() offsets from the box, mirrored by isRightToLeft().
// drawReceipt() sets the fixed blocks and passes a rectangle down the page, whose top marks how
// far the text has come; drawPayments() needs the names that beginPage() loaded.
class FullPageReceipt : public ReceiptLayout {
public:
    using ReceiptLayout::ReceiptLayout;

protected:
    QSize boxSize() const override
    {
        return QSize(info.m_rectDraw.width() - px(40), info.m_rectDraw.height() - py(40));
    }
    bool beginPage() override;
    void drawReceipt(const QRect& box) override;

private:
    // Measures the paragraph, draws it and moves the rectangle's top below it.
    void paragraph(const QString& text, QRect& rect, UINT format);
    // A caption at the leading edge and the value 100 points further in.
    void captioned(const QString& caption, const QString& value, QRect& rect, UINT valueFormat);
    void drawSynagogue(const QRect& box, int upperTop, int logoWidth);
    int drawFormLines(QRect rect);
    void drawPayments(const QRect& rect);

    // Empty until beginPage() and then held as long as the object, so it covers the drawing as
    // well as the loading.
    std::optional<AutoOpenDatabase::AutoIncrement> guard_;
    std::map<qint64, QString> meansNames_;
};

bool FullPageReceipt::beginPage()
{
    guard_.emplace(input.database);
    SQLite::Database* db = input.database ? input.database->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return false;
    meansNames_ = LoadPaymentMeansMap(db);
    return true;
}

void FullPageReceipt::paragraph(const QString& text, QRect& rect, UINT format)
{
    // DT_CALCRECT changes the rectangle it is given, so the height is measured on a copy and the
    // text is drawn in the full one. A top of 300 and a text 40 high move the top to 340 plus
    // py(4).
    QRect measured = rect;
    dc.DrawText(text, measured, DT_CALCRECT | DT_WORDBREAK | format);
    dc.DrawText(text, rect, DT_WORDBREAK | format);
    rect.setTop(measured.top() + measured.height() + py(4));
}

// A single-line value leaves the rectangle where it was, so the caller must step down itself; a
// wrapped one moves the top below the value. Without captions the value starts at the leading
// edge, with no inset.
void FullPageReceipt::captioned(const QString& caption, const QString& value, QRect& rect, UINT valueFormat)
{
    const int inset = px(100);
    QRect valueRect = rect;
    if (!settings.Receipt_NoCaps) {
        dc.DrawText(caption, rect, lead() | DT_SINGLELINE | DT_NOPREFIX | rtl());
        if (isRightToLeft())
            valueRect.setRight(valueRect.right() - inset);
        else
            valueRect.setLeft(valueRect.left() + inset);
    }
    if (valueFormat & DT_SINGLELINE) {
        dc.DrawText(value, valueRect, valueFormat);
        return;
    }
    paragraph(value, valueRect, valueFormat);
    rect.setTop(valueRect.top());
}

void FullPageReceipt::drawReceipt(const QRect& box)
{
    const int L = box.left();
    const int T = box.top();
    const int R = L + box.width();
    const int B = T + box.height();
    // The setting is in centimetres: 2.54 at 300 dots per inch lowers the upper blocks by 300
    // units. The frame and the signature stay tied to the box.
    const int upperTop = T + int(settings.Receipt_PageTopSpacing * dc.GetDeviceCaps(LOGPIXELSY) / 2.54);
    const UINT noPrefix = DT_NOPREFIX;

    drawFrame(box);
    drawCaptionBox(box, makeFont(10, "Tahoma", FW_NORMAL));
    const QSize logo = logoSize();
    if (!logo.isEmpty()) {
        // The logo sits at the trailing edge, left on a right-to-left page, and the grey line
        // stands px(30) inside it, between logo and details.
        drawLogo(isRightToLeft() ? L + px(30) : R - px(30) - logo.width(), upperTop + py(20), logo);
        dc.SelectPen(CDC::CreatePen(PS_SOLID, 1, RGB(204, 204, 204)));
        const int x = isRightToLeft() ? L + px(60) + logo.width() : R - px(60) - logo.width();
        dc.MoveTo(x, upperTop + py(20));
        dc.LineTo(x, upperTop + py(160));
    }
    drawCancelMark(box, makeFont(70, "Tahoma", FW_BOLD), RGB(204, 204, 204), true);

    const QFont plain14 = makeFont(14, kDavidFace, FW_NORMAL);
    dc.SelectFont(plain14);
    // The blessing mark and the printed date share this rectangle, one at each edge, unless the
    // setting sends the date to the bottom.
    const QRect basadRect = ltrb(L + px(20), upperTop + py(10), R - px(20), B);
    if (!settings.Receipt_NoBASAD)
        dc.DrawText(text("Global", "BASAD"), basadRect, lead() | DT_SINGLELINE | noPrefix);
    if (settings.Receipt_PrintedDateBottom)
        drawPrintedDateAtBottom(box, makeFont(10, "Tahoma", FW_NORMAL));
    else {
        dc.SelectFont(plain14);
        dc.DrawText(printedDateText(), basadRect, trail() | DT_SINGLELINE | noPrefix | rtl());
    }
    drawGreetingAndBottomLine(box, makeFont(18, kDavidFace, FW_BOLD, true));
    drawSynagogue(box, upperTop, logo.width());

    // Starts at a fixed distance below upperTop, however much of that room the details used, so
    // the date and number keep their place from receipt to receipt.
    QRect rect = ltrb(L + px(20), upperTop + py(200), R - px(20), B);
    dc.SelectFont(plain14);
    dc.DrawText((settings.Receipt_NoCaps ? QString() : text("Global", "DATE") + QStringLiteral(": ")) + receiptDate(),
        rect, DT_CENTER | DT_SINGLELINE | noPrefix | rtl());
    // Single lines are stepped by hand. The two paragraphs for a reported receipt move the top by
    // their own height, so other receipts leave no gap for them.
    rect.setTop(rect.top() + py(24));
    dc.SelectFont(makeFont(18, kDavidFace, FW_BOLD));
    dc.DrawText(settings.Receipt_NoCaps ? receiptNumber() : receiptTitle() + QStringLiteral(": ") + receiptNumber(),
        rect, DT_CENTER | DT_SINGLELINE | noPrefix | rtl());
    rect.setTop(rect.top() + py(26));
    if (reportedFlag()) {
        dc.SelectFont(makeFont(16, kDavidFace, FW_NORMAL));
        // Read from the right in Hebrew, so that the caption comes before
        // the confirmation number.
        const UINT format = DT_CENTER | noPrefix | rtl();
        paragraph(text("Accounting", "RECEIPT_DONATION_REPORTED_TO_ITA"), rect, format);
        paragraph(text("Accounting", "ITA_ASSIGNED_NUMBER") + QStringLiteral(": ")
                + IsolateLeftToRight(cell("tax_confirmation_id"), isRightToLeft()),
            rect, format);
    }
    dc.SelectFont(makeFont(18, kDavidFace, FW_NORMAL));
    dc.DrawText(stampText(), rect, DT_CENTER | DT_SINGLELINE | noPrefix | rtl());
    rect.setTop(rect.top() + py(30));
    rect.setTop(drawFormLines(rect));
    drawPayments(ltrb(L + px(20), rect.top() + py(40), R - px(20), B));

    // A block px(120) wide and py(80) high in the bottom trailing corner, placed from the box and
    // not from where the payments end.
    const QRect signature
        = isRightToLeft() ? ltrb(L + px(20), B - py(80), L + px(140), B) : ltrb(R - px(140), B - py(80), R - px(20), B);
    dc.DrawText(signatureText(), signature, lead() | noPrefix | rtl());
}

// The title beside the logo and the address, association and non-profit
// number as paragraphs below it.
void FullPageReceipt::drawSynagogue(const QRect& box, int upperTop, int logoWidth)
{
    const int L = box.left();
    const int R = L + box.width();
    QRect rect = ltrb(L + px(20), upperTop + py(50), R - px(20), box.top() + box.height());
    if (logoWidth >= 1) {
        // At most half the width goes to the logo: with 700 wide and a logo of 500, m is 350. The
        // right edge takes one less because QRect::right() is the last column inside.
        const int m = std::min(logoWidth, rect.width() / 2);
        if (isRightToLeft())
            rect.setLeft(L + m + px(80));
        else
            rect.setRight(R - m - px(80) - 1);
    }
    const UINT format = lead() | DT_NOPREFIX | rtl();
    dc.SelectFont(makeFont(18, kDavidFace, FW_BOLD));
    if (!settings.Receipt_NoSynagogueName)
        dc.DrawText(GetSynagogueTitle(), rect, format);
    // Stepped even when the name is left out, so the address keeps its place.
    rect.setTop(rect.top() + py(22));
    if (!settings.Receipt_Address.isEmpty())
        paragraph(settings.Receipt_Address, rect, format);
    dc.SelectFont(makeFont(14, kDavidFace, FW_NORMAL));
    // A label takes the place of the caption and number. The format has no DT_SINGLELINE, so
    // captioned() moves the top and the next entry follows below.
    if (!settings.Receipt_AssocLabel.isEmpty())
        paragraph(settings.Receipt_AssocLabel, rect, format);
    else if (!settings.Receipt_Assoc.isEmpty())
        captioned(text("Accounting", "ASSOC_NUMBER"), settings.Receipt_Assoc, rect, format);
    if (!settings.Receipt_NPO.isEmpty())
        captioned(text("Accounting", "NPO"), settings.Receipt_NPO, rect, format);
}

// Received from, the address and the comment, 20 points apart; the top
// below them.
int FullPageReceipt::drawFormLines(QRect rect)
{
    dc.SelectFont(makeFont(14, kDavidFace, FW_BOLD));
    const UINT value = lead() | DT_SINGLELINE | DT_NOPREFIX | rtl();
    QString name = settings.Receipt_PreSuf
        ? QStringLiteral("%1 %2 %3 %4").arg(cell("prefix"), cell("lname"), cell("fname"), cell("suffix"))
        : QStringLiteral("%1 %2").arg(cell("lname"), cell("fname"));
    // Empty parts leave stray spaces, " A B " without prefix and suffix, which are removed before
    // the ID number is added behind.
    name = IsolateLines(JoinDoubleSpaces(name).trimmed());
    if (reportedFlag() && !cell("idnum").isEmpty())
        name += QStringLiteral(" %1: %2").arg(text("Accounting", "ID_NUM"), cell("idnum"));
    captioned(text("Accounting", "RECEIVED_FROM"), name, rect, value);
    rect.setTop(rect.top() + py(20));

    QRect addressRect = rect;
    if (!settings.Receipt_NoCaps) {
        if (isRightToLeft())
            addressRect.setRight(addressRect.right() - px(100));
        else
            addressRect.setLeft(addressRect.left() + px(100));
    }
    // Wrapped within its place, so that the city and ZIP always print; a
    // Hebrew address reads from the right on an English page too, starting
    // with its street.
    const QString address = fullAddress();
    const UINT reading = HasRightToLeftLetters(address) ? UINT(DT_RIGHT | DT_RTLREADING) : lead() | rtl();
    paragraph(IsolateLines(address), addressRect, reading | DT_WORDBREAK | DT_NOPREFIX);
    // At least one step of py(20), more when the address wraps: from top 500 and a step of 20, an
    // address ending at 565 gives 565, one ending at 518 gives 520.
    rect.setTop(std::max(rect.top() + py(20), addressRect.top()));

    if (const QString comment = cell("comment"); !comment.isEmpty()) {
        captioned(commentCaption(), comment, rect, value);
        rect.setTop(rect.top() + py(20));
    }
    return rect.top();
}

void FullPageReceipt::drawPayments(const QRect& rect)
{
    // No table or an empty one falls through to the single total line below.
    if (const SQLite::Table* lines = paymentLines(); lines && lines->GetRowCount() > 0) {
        // Kept because drawing the table may change the text colour, and the signature is drawn
        // after it.
        const COLORREF color = dc.GetTextColor();
        DrawReceiptPaymentLines(*lines, makeFont(12, kDavidFace, FW_NORMAL), settings, dc, meansNames_, rect, amount());
        dc.SetTextColor(color);
        return;
    }
    dc.DrawText((settings.Receipt_NoCaps ? QStringLiteral("\t") : text("Reports", "TOTAL_SUM") + QStringLiteral(": "))
            + amountText() + u' ' + currency(),
        rect, lead() | DT_EXPANDTABS | DT_SINGLELINE | DT_NOPREFIX | rtl());
}

} // namespace

void DrawReceiptFullPagePage(CDC& dc, CPrintInfo& info, const ReceiptPrintInput& input)
{
    // The object lives for this one call, so each page loads its payment means anew and drops the
    // guard when it is done.
    FullPageReceipt(dc, info, input).DrawPage();
}
