// Where the painted frame of a skinned dialog has its caption buttons and
// what a point of it means (caption, a button, an edge to size by), in window
// coordinates of the dialog's own direction: in a right-to-left dialog x runs
// from the right edge, and the sizing codes still name the physical edges.
#pragma once

#include "ui/SkinRecord.h"

#include <QRect>

// Hit-test codes, with their Windows values.
enum : int {
    HTNOWHERE = 0,
    HTCLIENT = 1,
    HTCAPTION = 2,
    HTMINBUTTON = 8,
    HTMAXBUTTON = 9,
    HTLEFT = 10,
    HTRIGHT = 11,
    HTTOP = 12,
    HTTOPLEFT = 13,
    HTTOPRIGHT = 14,
    HTBOTTOM = 15,
    HTBOTTOMLEFT = 16,
    HTBOTTOMRIGHT = 17,
    HTBORDER = 18,
    HTCLOSE = 20,
};

struct SkinFrame {
    // Frame widths and the caption band.
    int left = 0, top = 0, right = 0, bottom = 0;
    int captionHeight = 0;
    QSize closeSize, maximiseSize, minimiseSize;
    int buttonTop = 10, buttonTopMinimised = 3, buttonRightInset = 10, buttonGap = 3;
    // The window's state.
    QSize window;
    bool hasMinimise = false;
    bool hasMaximise = false;
    bool sizable = false;
    bool mirrored = false;
    bool minimised = false;

    // The frame of a skin: widths from the edge parts of the set in use.
    static SkinFrame fromSkin(const SkinRecord& skin, bool mirrored);

    QRect closeRect() const;
    QRect maximiseRect() const; // empty without a maximise button
    QRect minimiseRect() const; // empty without a minimise button
    QRect clientRect() const { return QRect(left, top, window.width() - left - right, window.height() - top - bottom); }
    int hitTest(QPoint windowPoint) const;

    // The smallest window the skin allows: the close button and the two top
    // corners side by side, the caption band over the bottom edge.
    static QSize minimumSize(const SkinRecord& skin, bool mirrored);
};
