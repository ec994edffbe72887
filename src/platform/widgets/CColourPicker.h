// A colour button: it shows the colour it holds and, when pressed, drops
// down the colour palette (CColourPopup) under itself. While the pointer
// moves over the palette the button shows the colour under it; a colour
// chosen there (or "Default", the button's default colour, or "Custom"
// through the colour dialog) becomes the button's colour, and Esc or a click
// outside puts the previous colour back. Its owner sets and reads the colour
// as a 32-bit RGB value and hears the choice through colourChosen (also
// colourChanged when the colour differs).
#pragma once

#include "platform/WinTypes.h"
#include "platform/widgets/CColourPopup.h"

#include <QPointer>
#include <QPushButton>

class CColourPicker : public QPushButton {
    Q_OBJECT
public:
    explicit CColourPicker(QWidget* parent = nullptr);

    COLORREF GetColour() const { return colour_; }
    void SetColour(COLORREF colour);
    // What "Default" in the palette chooses (black unless set).
    COLORREF GetDefaultColour() const { return defaultColour_; }
    void SetDefaultColour(COLORREF colour) { defaultColour_ = colour; }
    // The palette's two button texts; translated "Default" and "Custom..." unless set.
    void SetPopupTexts(const QString& defaultText, const QString& customText);

    // Drops the palette down (what a press does); the open palette, if any.
    void ShowPopup();
    CColourPopup* popup() const { return popup_.data(); }
    // The colour the button shows: the highlighted one while the palette is open.
    COLORREF shownColour() const { return shown_; }

signals:
    void colourHighlighted(COLORREF colour);
    void colourChosen(COLORREF colour);
    void colourChanged(COLORREF colour);
    void popupCancelled();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showColour(COLORREF colour);
    void onChosen(COLORREF colour);
    void onCancelled();

    COLORREF colour_ = 0;
    COLORREF shown_ = 0;
    COLORREF defaultColour_ = 0;
    QString defaultText_;
    QString customText_;
    QPointer<CColourPopup> popup_;
};
