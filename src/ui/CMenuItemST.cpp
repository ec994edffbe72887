/*
 * Paints one popup menu item from the public fields of the item, and measures its label for the
 * menu's layout. Draw works from back to front: the background, the tinted square of a marked
 * item, the image or else the mark, and last the texts with the arrow, so each layer may cover the
 * one before. A separator stops after its line. The colours are lightness and saturation shifts of
 * the button face or of the caller's highlight. Every helper mirrors its own coordinates for
 * right-to-left items, so a change of geometry has to be made in both branches.
 */
#include "ui/CMenuItemST.h"

#include "platform/CDC.h"
#include "ui/DCTools.h"
#include "ui/DrawingHelpers.h"
#include "ui/SystemColors.h"

#include <QPainter>

namespace {

constexpr int kIconColumn = 22;
constexpr int kLabelIndent = 30;
constexpr int kAccelMargin = 12;

// The desktop's check mark, 7 by 7 pixels.
constexpr const char* kCheckGlyph[7] = {
    "......X",
    ".....XX",
    "X...XXX",
    "XX.XXX.",
    "XXXXX..",
    ".XXX...",
    "..X....",
};

// SourceIn keeps the alpha of the picture and replaces its colour, which leaves a flat silhouette.
// A picture without transparency therefore becomes a solid rectangle.
QImage tinted(const QImage& image, COLORREF color)
{
    QImage mono = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&mono);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(mono.rect(), qColorFrom(color));
    return mono;
}

} // namespace

COLORREF CMenuItemST::faceColor() { return GetSysColor(COLOR_BTNFACE); }

COLORREF CMenuItemST::menuColor() { return AdjustColorHls(faceColor(), 75, 0); }

QString CMenuItemST::GetLabel() const
{
    // Only the first tab splits the text: "Copy", a tab and "Ctrl+C" give the label "Copy" and the
    // accelerator "Ctrl+C". GetAccelText has to search for the same tab, or the two parts would
    // overlap.
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? text : text.left(tab);
}

QString CMenuItemST::GetAccelText() const
{
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? QString() : text.mid(tab + 1);
}

int CMenuItemST::MeasureLabel(CDC& dc) const
{
    QString label = GetLabel();
    if (separator || label.isEmpty())
        return 0;
    const qsizetype amp = label.indexOf(QLatin1Char('&'));
    if (amp >= 0)
        label.remove(amp, 1);
    // The bold choice must come before the measurement, because drawTexts draws the default item
    // in bold and needs the wider extent.
    DCTools::CSelectBold bold(dc, isDefault);
    return dc.GetTextExtent(label).width();
}

void CMenuItemST::Draw(CDC& dc, const QRect& rect, UINT states, COLORREF highlight) const
{
    const bool selected = states & Selected;
    // Selected lights the item even in an inactive menu, while Hot does so only in an active one:
    // Hot with Inactive (0x6) stays plain, Selected with Inactive (0x5) is lit.
    const bool lit = selected || ((states & Hot) && !(states & Inactive));
    drawBackground(dc, rect, lit, highlight);
    const COLORREF face = faceColor();
    if (separator) {
        const int y = rect.top() + rect.height() / 2;
        DCTools::CSelectPen pen(dc, PS_SOLID, 1, AdjustColorHls(face, -18, 0));
        // The line leaves out the icon side. In a rect with left 0 and width 100, right() is 99,
        // so it runs from 30 to 100, or from 0 to 70 when mirrored.
        dc.MoveTo(rightToLeft ? rect.left() : rect.left() + kLabelIndent, y);
        dc.LineTo(rightToLeft ? rect.right() + 1 - kLabelIndent : rect.right() + 1, y);
        return;
    }
    // Disabled takes precedence over selected. The colour is worked out before the square is drawn
    // because drawMark needs it again for the radio bullet.
    const COLORREF checkBack = disabled ? AdjustColorHls(face, 73, 0)
        : selected                      ? AdjustColorHls(highlight, 50, -50)
                                        : AdjustColorHls(highlight, 70, -57);
    if (marked) {
        const QRect square = rightToLeft
            ? QRect(QPoint(rect.right() - 19, rect.top() + 1), QPoint(rect.right() - 1, rect.bottom() - 1))
            : QRect(QPoint(rect.left() + 1, rect.top() + 1), QPoint(rect.left() + 19, rect.bottom() - 1));
        DCTools::CSelectPen pen(dc, PS_SOLID, 1, highlight);
        DCTools::CSelectBrush brush(dc, checkBack);
        dc.Rectangle(square);
    }
    // An image takes the place of the check mark or bullet, so a marked item with an image shows
    // its state by the square alone.
    if (!image.isNull())
        drawImage(dc, rect, selected, highlight);
    else if (marked)
        drawMark(dc, rect, checkBack);
    drawTexts(dc, rect, states);
}

void CMenuItemST::drawBackground(CDC& dc, const QRect& rect, bool lit, COLORREF highlight) const
{
    const COLORREF face = faceColor();
    if (lit) {
        DCTools::CSelectPen pen(dc, PS_SOLID, 1, highlight);
        DCTools::CSelectBrush brush(dc, disabled ? AdjustColorHls(face, 73, 0) : AdjustColorHls(highlight, 70, -57));
        dc.Rectangle(rect);
        return;
    }
    const COLORREF menu = menuColor();
    dc.FillSolidRect(rect, menu);
    // From the menu colour at the outer edge to the face at the inner edge.
    CDC column;
    // If the off-screen strip cannot be created, the item keeps the flat menu colour just filled
    // in.
    if (!column.CreateImageDC(QSize(kIconColumn, rect.height())))
        return;
    DrawGradientFill(&column, QRect(0, 0, kIconColumn, rect.height()), menu, face, 0);
    // The gradient is drawn in left-to-right order in both modes and flipped for right-to-left,
    // which keeps the menu colour at the outer edge.
    const QImage shade = rightToLeft ? column.image()->mirrored(true, false) : *column.image();
    dc.DrawImage(rightToLeft ? rect.right() + 1 - kIconColumn : rect.left(), rect.top(), shade);
}

void CMenuItemST::drawTexts(CDC& dc, const QRect& rect, UINT states) const
{
    const QString label = GetLabel();
    if (label.isEmpty() && GetAccelText().isEmpty())
        return;
    const COLORREF face = faceColor();
    const COLORREF color = (states & Inactive) ? GetSysColor(COLOR_BTNSHADOW)
        : disabled                             ? AdjustColorHls(face, -18, 0)
                                               : GetSysColor(COLOR_MENUTEXT);
    dc.SetBkMode(TRANSPARENT);
    const COLORREF previous = dc.SetTextColor(color);
    UINT format = DT_SINGLELINE | DT_VCENTER;
    if (states & NoAccel)
        format |= DT_HIDEPREFIX;
    if (rightToLeft)
        format |= DT_RTLREADING;
    DCTools::CSelectBold bold(dc, isDefault);
    // Label and accelerator share this rectangle and are aligned to its opposite edges, so the
    // caller has to pass a rect wide enough for both.
    const QRect labelRect = rightToLeft ? rect.adjusted(0, 0, -kLabelIndent, 0) : rect.adjusted(kLabelIndent, 0, 0, 0);
    dc.DrawText(label, labelRect, format | (rightToLeft ? DT_RIGHT : DT_LEFT));
    const QString accel = GetAccelText();
    if (!accel.isEmpty()) {
        const QRect accelRect
            = rightToLeft ? labelRect.adjusted(kAccelMargin, 0, 0, 0) : labelRect.adjusted(0, 0, -kAccelMargin, 0);
        dc.DrawText(accel, accelRect, format | (rightToLeft ? DT_LEFT : DT_RIGHT));
    }
    if (opensPopup)
        drawPopupArrow(dc, rect, color);
    dc.SetTextColor(previous);
}

void CMenuItemST::drawMark(CDC& dc, const QRect& rect, COLORREF checkBack) const
{
    // With rect.left() at 0 the centre is x 12, and the 7-pixel check mark covers columns 9 to 15.
    const int areaLeft = rightToLeft ? rect.right() + 1 - 16 : rect.left() + 5;
    const int cx = areaLeft + 15 / 2;
    const int cy = rect.top() + rect.height() / 2;
    const COLORREF ink = disabled ? AdjustColorHls(faceColor(), -27, 0) : GetSysColor(COLOR_MENUTEXT);
    if (radio) {
        DCTools::CSelectPen pen(dc, PS_SOLID, 1, ink);
        DCTools::CSelectBrush brush(dc, ink);
        dc.Ellipse(QRect(cx - 4, cy - 3, 7, 7));
        // One pixel at the lower right of the bullet goes back to the colour of the square, which
        // is why checkBack is passed in.
        dc.SetPixel(cx + 1, cy + 2, checkBack);
        return;
    }
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 7; ++col)
            if (kCheckGlyph[row][col] == 'X')
                dc.SetPixel(cx - 3 + col, cy - 3 + row, ink);
}

void CMenuItemST::drawImage(CDC& dc, const QRect& rect, bool selected, COLORREF highlight) const
{
    // QIcon may return a pixmap smaller than asked for, so the picture is scaled up to fit 16 by
    // 16 with its proportions kept.
    const QImage picture = image.pixmap(16, 16).toImage().scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const auto x = [&](int inset) { return rightToLeft ? rect.right() + 1 - inset - 16 : rect.left() + inset; };
    // An enabled, selected, unmarked item looks raised: its shadow lies at inset 4 and the picture
    // at inset 2. A disabled item shows only the silhouette, at inset 3. Otherwise the picture
    // stands at inset 3 without a shadow.
    if (disabled || (selected && !marked)) {
        const int r = (selected && !disabled) ? 1 : 0;
        const COLORREF shade = selected ? AdjustColorHls(highlight, 50, -66) : AdjustColorHls(faceColor(), -27, 0);
        dc.DrawImage(x(3 + r), rect.top() + 3 + r, tinted(picture, shade));
    }
    if (disabled)
        return;
    const int inset = (selected && !marked) ? 2 : 3;
    dc.DrawImage(x(inset), rect.top() + inset, picture);
}

void CMenuItemST::drawPopupArrow(CDC& dc, const QRect& rect, COLORREF color) const
{
    const int cy = rect.top() + rect.height() / 2;
    // Four one-pixel columns of heights 7, 5, 3 and 1 form the triangle. Its tip is at
    // rect.right() - 6, or at rect.left() + 6 when mirrored.
    for (int i = 0; i < 4; ++i) {
        const int x = rightToLeft ? rect.left() + 9 - i : rect.right() - 9 + i;
        dc.FillSolidRect(QRect(x, cy - 3 + i, 1, 7 - 2 * i), color);
    }
}
