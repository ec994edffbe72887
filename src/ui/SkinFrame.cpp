/*
 * Measures a skinned dialog's frame from its artwork and sorts points of the window into hit-test
 * codes. fromSkin copies sizes from the skin only; window, hasMinimise, hasMaximise, sizable and
 * minimised keep their defaults until they are set, and the rectangles depend on them. The button
 * rectangles build on one another from the right: close, then maximise, then minimise. hitTest
 * asks the interior first, then the buttons, then the sizing edges.
 */
#include "ui/SkinFrame.h"

SkinFrame SkinFrame::fromSkin(const SkinRecord& skin, bool mirrored)
{
    SkinFrame f;
    f.mirrored = mirrored;
    // Only the side widths have artwork of their own for a mirrored dialog; top, bottom and
    // buttons are shared.
    f.left = skin.part(mirrored ? SkinLeftRtl : SkinLeft).width();
    f.right = skin.part(mirrored ? SkinRightRtl : SkinRight).width();
    f.top = skin.part(SkinTop).height();
    f.bottom = skin.part(SkinBottom).height();
    f.captionHeight = skin.part(SkinTop).height();
    f.closeSize = skin.part(SkinClose).image().size();
    f.maximiseSize = skin.part(SkinMaximise).image().size();
    f.minimiseSize = skin.part(SkinMinimise).image().size();
    f.buttonTop = skin.buttonTop;
    f.buttonTopMinimised = skin.buttonTopMinimised;
    f.buttonRightInset = skin.buttonRightInset;
    f.buttonGap = skin.buttonGap;
    return f;
}

QRect SkinFrame::closeRect() const
{
    const int t = minimised ? buttonTopMinimised : buttonTop;
    const int r = window.width() - buttonRightInset;
    return QRect(r - closeSize.width(), t, closeSize.width(), closeSize.height());
}

QRect SkinFrame::maximiseRect() const
{
    if (!hasMaximise)
        return QRect();
    const int t = minimised ? buttonTopMinimised : buttonTop;
    // QRect::left() is the first pixel of the close button, so r is one past the last pixel here.
    // With a close button from x 270 and a gap of 3, r is 267 and the button ends at 266.
    const int r = closeRect().left() - buttonGap;
    return QRect(r - maximiseSize.width(), t, maximiseSize.width(), maximiseSize.height());
}

QRect SkinFrame::minimiseRect() const
{
    if (!hasMinimise)
        return QRect();
    const int t = minimised ? buttonTopMinimised : buttonTop;
    // Without a maximise button its rectangle is null with left() 0, which would put this one off
    // the window, so the close button is the neighbour then.
    const int r = (hasMaximise ? maximiseRect().left() : closeRect().left()) - buttonGap;
    return QRect(r - minimiseSize.width(), t, minimiseSize.width(), minimiseSize.height());
}

int SkinFrame::hitTest(QPoint p) const
{
    const int W = window.width();
    const int H = window.height();
    const int x = p.x();
    const int y = p.y();
    // Below the caption only the outer 4 pixels get past this test; the rest of a thicker frame is
    // plain border and does not size.
    if (x >= 4 && x < W - 4 && y >= top + 1 && y < H - 4)
        return clientRect().contains(p) ? HTCLIENT : HTBORDER;
    if (closeRect().contains(p))
        return HTCLOSE;
    if (hasMaximise && maximiseRect().contains(p))
        return HTMAXBUTTON;
    if (hasMinimise && minimiseRect().contains(p))
        return HTMINBUTTON;
    if (sizable) {
        const auto side = [this](int ltr, int rtl) { return mirrored ? rtl : ltr; };
        // Corners come before edges, since their zones cover the ends of the edges.
        if (x <= 6 && y <= captionHeight)
            return side(HTTOPLEFT, HTTOPRIGHT);
        if (x >= W - 6 && y <= captionHeight)
            return side(HTTOPRIGHT, HTTOPLEFT);
        if (x <= 6 && y >= H - 6)
            return side(HTBOTTOMLEFT, HTBOTTOMRIGHT);
        if (x >= W - 6 && y >= H - 6)
            return side(HTBOTTOMRIGHT, HTBOTTOMLEFT);
        // In a mirrored dialog x 2 halfway down is the physical right edge, so HTRIGHT.
        if (x <= 3)
            return side(HTLEFT, HTRIGHT);
        if (y <= 3)
            return HTTOP;
        if (x >= W - 3)
            return side(HTRIGHT, HTLEFT);
        if (y >= H - 3)
            return HTBOTTOM;
    }
    return HTCAPTION;
}

QSize SkinFrame::minimumSize(const SkinRecord& skin, bool mirrored)
{
    const int width = skin.part(SkinClose).width() + skin.part(mirrored ? SkinTopLeftRtl : SkinTopLeft).width()
        + skin.part(mirrored ? SkinTopRightRtl : SkinTopRight).width();
    const int height = skin.part(SkinBottom).height() + skin.part(SkinTop).height();
    return QSize(width, height);
}
