// A picture button with a colour bar and a drop-down arrow: the main part
// applies the button's colour, the arrow asks for another one.
#pragma once

#include "platform/widgets/FooButton.h"
#include "platform/widgets/ColourPalette.h"

class CColourSplitButton : public FooButton {
    Q_OBJECT
public:
    explicit CColourSplitButton(QWidget* parent = nullptr);

    COLORREF colour() const { return colour_; }
    // kAutomaticColour shows the bar in the automatic colour's face.
    void SetColour(COLORREF colour);
    void setAutomaticFace(COLORREF face) { automaticFace_ = face; }
    // Where the arrow part lies.
    QRect arrowRect() const;

    QSize sizeHint() const override;

signals:
    void dropDown();

protected:
    QRect pictureArea() const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    COLORREF colour_ = kAutomaticColour;
    COLORREF automaticFace_ = 0;
};
