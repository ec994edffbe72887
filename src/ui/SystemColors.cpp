#include "ui/SystemColors.h"

#include "platform/CDC.h"

#include <QApplication>
#include <QPalette>

COLORREF GetSysColor(int index)
{
    const QPalette palette = QApplication::palette();
    switch (index) {
    case COLOR_MENUTEXT:
        return colorRefFrom(palette.color(QPalette::Active, QPalette::WindowText));
    case COLOR_HIGHLIGHT:
        return colorRefFrom(palette.color(QPalette::Active, QPalette::Highlight));
    case COLOR_BTNSHADOW:
        return colorRefFrom(palette.color(QPalette::Active, QPalette::Dark));
    case COLOR_3DDKSHADOW:
        // The palette's shadow is black in most styles; the desktop's dark
        // shadow of buttons and menus is a dark grey.
        return RGB(105, 105, 105);
    case COLOR_BTNFACE:
    default:
        return colorRefFrom(palette.color(QPalette::Active, QPalette::Button));
    }
}
