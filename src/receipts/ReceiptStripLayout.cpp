// The strip ("official") layout: rounded receipts of 540 x 160 points, the
// synagogue's column and the payer's box at the leading side, the number and
// the value rows at the trailing side.
#include "app/CVelmo2App.h"
#include "app/ProductTitle.h"
#include "platform/CDC.h"
#include "receipts/ReceiptLayout.h"
#include "settings/Velmo2Settings.h"
#include "ui/DrawTextWhole.h"

namespace {

// The payer's box is 40 points high and grows to hold the payer's lines up
// to this height, which keeps the title row above the product's caption.
constexpr double kPayerBoxMostPoints = 60;
// The payer's lines keep this far from the box's trailing side.
constexpr int kPayerTrailingPoints = 6;

class StripReceipt : public ReceiptLayout {
public:
    using ReceiptLayout::ReceiptLayout;

protected:
    QSize boxSize() const override { return QSize(px(540), px(160)); }
    void drawReceipt(const QRect& box) override;

private:
    int corner(int points) const { return dc.GetDeviceCaps(LOGPIXELSX) * points / 72; }
    void roundBox(const QRect& rect) { dc.RoundRect(rect, corner(11), corner(11)); }
    // A rectangle's leading edge moved in.
    QRect leadingInset(QRect rect, int inset) const;
    QString payerText() const;
    // The payer's lines, wrapped between words, in the 12-point face, or in
    // a smaller copy of it when they are more than the box may hold (or a
    // word is wider than the box).
    QFont payerFont(const QString& text, int width) const;
    int drawSynagogueColumn(const QRect& area, int T);
    void drawValueRow(const QRect& area, int top, const char* section, const char* key, const QString& value);

    QFont bold12_;
    QFont plain12_;
};

QRect StripReceipt::leadingInset(QRect rect, int inset) const
{
    if (isRightToLeft())
        rect.setRight(rect.right() - inset);
    else
        rect.setLeft(rect.left() + inset);
    return rect;
}

QString StripReceipt::payerText() const
{
    QString name;
    if (settings.Receipt_PreSuf) {
        name = cell("prefix").isEmpty() ? QStringLiteral("%1 %2").arg(cell("lname"), cell("fname"))
                                        : QStringLiteral("%1 %2 %3").arg(cell("prefix"), cell("lname"), cell("fname"));
        if (!cell("suffix").isEmpty())
            name += u' ' + cell("suffix");
    } else
        name = QStringLiteral("%1 %2").arg(cell("lname"), cell("fname"));
    return IsolateLines(
        (name + QStringLiteral("\n%1\n%2 %3").arg(streetAddress(), cell("city"), cell("zip"))).trimmed());
}

QFont StripReceipt::payerFont(const QString& text, int width) const
{
    const int tallest = py(kPayerBoxMostPoints) - py(4);
    const int smallest = py(kLegibleTextPoints);
    QFont font = plain12_;
    const QFont previous = dc.GetFont();
    for (;; font.setPixelSize(font.pixelSize() - 1)) {
        dc.SelectFont(font);
        QRect measured(0, 0, width, 1);
        dc.DrawText(text, measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | rtl());
        if ((measured.width() <= width && measured.height() <= tallest) || font.pixelSize() <= smallest)
            break;
    }
    dc.SelectFont(previous);
    return font;
}

// The title, address and association, a rule and the payer's box; the
// bottom of the payer's box.
int StripReceipt::drawSynagogueColumn(const QRect& area, int T)
{
    QRect column = ltrb(area.left(), T + py(20), area.left() + px(230), area.top() + area.height());
    if (isRightToLeft())
        column = ltrb(
            area.left() + area.width() - px(230), T + py(20), area.left() + area.width(), area.top() + area.height());
    dc.SelectFont(bold12_);
    if (!settings.Receipt_NoSynagogueName)
        dc.DrawText(GetSynagogueTitle(), column, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | rtl());
    dc.SelectFont(plain12_);
    column.setTop(column.top() + py(12));
    QString details = settings.Receipt_Address.isEmpty() ? QString() : settings.Receipt_Address + u'\n';
    details += associationLine();
    dc.DrawText(details, column, DT_CENTER | DT_NOPREFIX | rtl());
    column.setTop(column.top() + py(24));
    dc.Rectangle(QRect(column.left(), column.top(), column.width(), py(2)));
    column.setTop(column.top() + py(8));
    // The box grows to its lines: a receipt must not drop the payer's city.
    // They start 20 points in and wrap 6 points short of the trailing side,
    // so a long line does not run onto the frame there.
    const QString payer = payerText();
    const int room = column.width() - px(20) - px(kPayerTrailingPoints);
    dc.SelectFont(payerFont(payer, room));
    QRect lines(0, 0, room, 1);
    dc.DrawText(payer, lines, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | rtl());
    const QRect box(column.left(), column.top(), column.width(), std::max(py(40), lines.height() + py(4)));
    roundBox(box);
    const int textLeft = isRightToLeft() ? box.left() + px(kPayerTrailingPoints) : box.left() + px(20);
    dc.DrawText(payer, QRect(textLeft, box.top() + py(2), room, box.height() - py(2)),
        lead() | DT_WORDBREAK | DT_NOPREFIX | rtl());
    dc.SelectFont(plain12_);
    return box.top() + box.height();
}

void StripReceipt::drawValueRow(const QRect& area, int top, const char* section, const char* key, const QString& value)
{
    const int right = area.left() + area.width();
    const QRect valueBox
        = isRightToLeft() ? QRect(area.left(), top, px(180), py(14)) : QRect(right - px(180), top, px(180), py(14));
    const QRect caption = isRightToLeft() ? QRect(valueBox.left() + valueBox.width(), top, px(60), py(14))
                                          : QRect(valueBox.left() - px(60), top, px(60), py(14));
    const UINT format = lead() | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | rtl();
    roundBox(valueBox);
    dc.SelectFont(bold12_);
    dc.DrawText(text(section, key) + u'.', caption, format);
    dc.SelectFont(plain12_);
    DrawTextWhole(dc, value, leadingInset(valueBox, px(20)), format);
}

void StripReceipt::drawReceipt(const QRect& box)
{
    const int L = box.left();
    const int T = box.top();
    const int R = L + box.width();
    const int B = T + box.height();
    const QRect area = ltrb(L + px(10), T, R - px(10), B);
    const QFont small = makeFont(10, "Tahoma", FW_NORMAL);
    bold12_ = makeFont(12, kDavidFace, FW_BOLD);
    plain12_ = makeFont(12, kDavidFace, FW_NORMAL);

    drawRoundFrame(box);
    drawCaptionBox(box, small);
    dc.SelectFont(makeFont(16, kDavidFace, FW_BOLD, false, true));
    dc.DrawText(stampText(), ltrb(area.left(), T + py(5), area.left() + area.width(), B),
        trail() | DT_SINGLELINE | DT_NOPREFIX);
    dc.SelectPen(CDC::CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    const int payerBottom = drawSynagogueColumn(area, T);

    // The receipt's title and, beside it, its number.
    const QString title = receiptTitle();
    dc.SelectFont(plain12_);
    QRect measured = ltrb(0, 0, area.width(), py(14));
    dc.DrawText(title, measured, DT_CALCRECT | lead() | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | rtl());
    const int titleWidth = measured.width() <= px(70) ? px(80) : measured.width() + px(10);
    const int rowTop = payerBottom + py(4);
    const int areaRight = area.left() + area.width();
    const QRect titleCell = isRightToLeft() ? QRect(areaRight - titleWidth, rowTop, titleWidth, py(14))
                                            : QRect(area.left(), rowTop, titleWidth, py(14));
    const QRect numberBox = isRightToLeft() ? QRect(titleCell.left() - px(100), rowTop, px(100), py(14))
                                            : QRect(titleCell.left() + titleWidth, rowTop, px(100), py(14));
    const UINT format = lead() | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | rtl();
    dc.SelectFont(bold12_);
    dc.DrawText(title, titleCell, format);
    roundBox(numberBox);
    dc.SelectFont(plain12_);
    dc.DrawText(receiptNumber(), leadingInset(numberBox, px(20)), format);

    drawValueRow(area, T + py(90), "Accounting", "SIGNATURE", settings.Receipt_Signature);
    drawValueRow(area, T + py(72), "Reports", "TOTAL_SUM", amountText() + u' ' + currency());
    // The receipt's own date: a copy printed a year later still says when
    // the money was received.
    drawValueRow(area, T + py(54), "Global", "DATE", receiptDate());

    dc.SelectFont(plain12_);
    dc.DrawText(settings.Receipt_NPO, ltrb(area.left(), T, areaRight, B - py(4)),
        trail() | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | rtl());
    const COLORREF background = settings.Receipt_BkColor;
    const bool dark = (GetRValue(background) + GetGValue(background) + GetBValue(background)) / 3 < 100;
    drawCancelMark(box, makeFont(100, "Tahoma", FW_BOLD), dark ? RGB(170, 170, 170) : RGB(0, 0, 0), false);
    drawTaxLine(box, small);
}

} // namespace

void DrawReceiptStripPage(CDC& dc, CPrintInfo& info, const ReceiptPrintInput& input)
{
    StripReceipt(dc, info, input).DrawPage();
}
