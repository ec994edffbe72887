// A colour button: it shows the colour it holds and lets the user choose
// another in the colour dialog. Its owner sets and reads the colour as a
// 32-bit RGB value; a change made by the user is announced as a click, so a
// dialog's command handler for the button's id hears it.
#pragma once

#include "platform/WinTypes.h"

#include <QPushButton>

class CColourPicker : public QPushButton {
    Q_OBJECT
public:
    explicit CColourPicker(QWidget* parent = nullptr);

    COLORREF GetColour() const { return colour_; }
    void SetColour(COLORREF colour);

signals:
    void colourChanged(COLORREF colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void choose();

    COLORREF colour_ = 0;
};
