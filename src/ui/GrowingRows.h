// The rows a window adds as they are asked for (the cheques of a payment,
// the donation lines of an honour). The window grows and shrinks with them,
// staying centred on the window it was opened from, as long as the screen's
// free area has room for it; beyond that the rows scroll in their place, and
// the control that Tab or Enter reaches among them is scrolled into view.
#pragma once

#include <QObject>

class Dialog;
class QScrollArea;
class QWidget;

class GrowingRows : public QObject {
public:
    // Puts the rows' area into a scrolling holder in its place in the form.
    GrowingRows(Dialog* window, QWidget* rowsArea);

    // Sizes the holder and the window to the rows there are now: after rows
    // were added or removed, and when the window shows in its final font.
    // A screen reader is told that the rows' names changed: rows alike are
    // heard numbered from the top, and a row put in or taken out numbers the
    // rows below it anew.
    void fit();

    QScrollArea* holder() const { return holder_; }

private:
    void showFocused(QWidget* focused);
    void settle();
    void tellNamesChanged();

    Dialog* window_;
    QWidget* rows_;
    QScrollArea* holder_;
};
