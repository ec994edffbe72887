// One item of a dressed popup menu as it is measured and drawn: a framed
// highlight, a 22-pixel icon column with a gradient, check marks and radio
// bullets on a tinted square, an optional image, the label and, in a column
// of its own, the accelerator text that follows the first tab of the text.
#pragma once

#include "platform/WinTypes.h"

#include <QIcon>
#include <QString>

#include <algorithm>

class CDC;
class QRect;

class CMenuItemST {
public:
    // Drawing states of an item.
    enum : UINT { Selected = 0x1, Hot = 0x2, Inactive = 0x4, NoAccel = 0x8 };

    QString text; // the label, then after a tab the accelerator text
    QIcon image;
    bool separator = false;
    bool marked = false; // a check mark, or a bullet for a radio item
    bool radio = false;
    bool isDefault = false; // drawn in bold
    bool disabled = false;
    bool opensPopup = false; // an arrow at the trailing edge
    bool rightToLeft = false;

    // The text before the first tab (all of it without a tab), and after it.
    QString GetLabel() const;
    QString GetAccelText() const;
    // The width of the label without its mnemonic marker, in bold for the
    // default item; 0 for a separator or an empty label.
    int MeasureLabel(CDC& dc) const;

    void Draw(CDC& dc, const QRect& rect, UINT states, COLORREF highlight) const;

    // The popup's colours: the button face and, much lighter, the menu colour.
    static COLORREF faceColor();
    static COLORREF menuColor();
    // Heights of an item and a separator for a font's cell height.
    static int itemHeight(int fontHeight) { return std::max(16, fontHeight + 2) + 4; }
    static int separatorHeight(int fontHeight) { return fontHeight / 2 + 2; }

private:
    void drawBackground(CDC& dc, const QRect& rect, bool lit, COLORREF highlight) const;
    void drawTexts(CDC& dc, const QRect& rect, UINT states) const;
    void drawMark(CDC& dc, const QRect& rect, COLORREF checkBack) const;
    void drawImage(CDC& dc, const QRect& rect, bool selected, COLORREF highlight) const;
    void drawPopupArrow(CDC& dc, const QRect& rect, COLORREF color) const;
};
