/*
 * Paints a push button as a block of colour and lets the user pick another from a palette that
 * drops down beneath it. Two values drive it: colour_ is the settled colour, and shown_ is what is
 * painted, which may be a preview. A highlight in the palette changes shown_ alone; a choice
 * writes both, and a cancel copies colour_ back into shown_. The automatic colour is turned into
 * defaultColour_ before it is shown or sent on.
 */
#include "platform/widgets/CColourPicker.h"

#include "platform/CDC.h"
#include "platform/widgets/CColourPopup.h"
#include "platform/widgets/ColourPalette.h"

#include <QCoreApplication>
#include <QPainter>
#include <QStyleOptionButton>

CColourPicker::CColourPicker(QWidget* parent)
    : QPushButton(parent), defaultText_(QCoreApplication::translate("CColourPicker", "Default")),
      customText_(QCoreApplication::translate("CColourPicker", "Custom..."))
{
    connect(this, &QPushButton::clicked, this, &CColourPicker::ShowPopup);
    // The button shows a colour, not words: the tip says what it does, and
    // names it to a screen reader (a form may give a tip of its own).
    setToolTip(QCoreApplication::translate("CColourPicker", "Choose a colour"));
}

void CColourPicker::SetColour(COLORREF colour)
{
    colour_ = colour;
    showColour(colour);
}

void CColourPicker::SetPopupTexts(const QString& defaultText, const QString& customText)
{
    defaultText_ = defaultText;
    customText_ = customText;
}

void CColourPicker::ShowPopup()
{
    // The popup deletes itself when closed, which clears the QPointer, so a later press opens a
    // new one while a press during an open one does nothing.
    if (popup_)
        return;
    popup_ = new CColourPopup(colour_, defaultText_, customText_, this);
    connect(popup_, &CColourPopup::colourHighlighted, this, [this](COLORREF colour) {
        showColour(colour == kAutomaticColour ? defaultColour_ : colour);
        emit colourHighlighted(shown_);
    });
    connect(popup_, &CColourPopup::colourChosen, this, &CColourPicker::onChosen);
    connect(popup_, &CColourPopup::cancelled, this, &CColourPicker::onCancelled);
    popup_->ShowUnder(this, layoutDirection() == Qt::RightToLeft);
}

void CColourPicker::onChosen(COLORREF colour)
{
    const COLORREF chosen = colour == kAutomaticColour ? defaultColour_ : colour;
    // Compared before SetColour overwrites colour_. Choosing black while black is held emits
    // colourChosen alone; choosing red emits colourChanged as well.
    const bool changed = chosen != colour_;
    SetColour(chosen);
    emit colourChosen(chosen);
    if (changed)
        emit colourChanged(chosen);
}

void CColourPicker::onCancelled()
{
    showColour(colour_);
    emit popupCancelled();
}

void CColourPicker::showColour(COLORREF colour)
{
    shown_ = colour;
    update();
}

void CColourPicker::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect inside = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(2, 2, -2, -2);
    QPainter painter(this);
    painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : palette().color(QPalette::Mid));
    painter.setBrush(isEnabled() ? qColorFrom(shown_) : palette().color(QPalette::Button));
    painter.drawRect(inside.adjusted(0, 0, -1, -1));
}
