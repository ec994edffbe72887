// The colour palette that drops down under a colour button: a "Default"
// entry (the automatic colour), the named colours, and "Custom" for any
// other colour. The colour under the pointer is announced as it moves, so
// the owner can preview it; a click chooses, Esc or a click outside cancels.
#pragma once

#include "platform/WinTypes.h"

#include <QFrame>

#include <deque>
#include <optional>
#include <vector>

class QPushButton;

class CColourPopup : public QFrame {
    Q_OBJECT
public:
    CColourPopup(COLORREF current, const QString& defaultText, const QString& customText, QWidget* parent = nullptr);

    // Shows the popup under the button: its right edge at the button's right
    // edge when rightAligned, else its left edge at the button's left edge.
    void ShowUnder(QWidget* button, bool rightAligned);

    COLORREF current() const { return current_; }
    const std::vector<COLORREF>& colours() const { return colours_; }
    // Where a colour's swatch lies (in the popup); empty for a colour not offered.
    QRect swatchRect(int index) const;

    // What the pointer and the keyboard do, also for tests.
    void highlight(COLORREF colour);
    void choose(COLORREF colour);
    void cancel();
    // "Custom": the colour dialog, then chosen or cancelled.
    void chooseCustom();

    // The test seam for the colour dialog: the next "Custom" takes this
    // answer (no value: the dialog cancelled) instead of asking.
    static void answerNextColourDialog(std::optional<COLORREF> answer);

signals:
    void colourHighlighted(COLORREF colour);
    void colourChosen(COLORREF colour);
    void cancelled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int swatchAt(QPoint point) const;

    COLORREF current_;
    std::vector<COLORREF> colours_;
    QPushButton* defaultButton_;
    QPushButton* customButton_;
    int hot_ = -1;
    bool finished_ = false;
    bool customOpen_ = false;
    int gridTop_ = 0;
    static std::deque<std::optional<COLORREF>>& colourDialogAnswers();
};
