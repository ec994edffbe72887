/*
 * Lays out a grid of colour swatches between two buttons, tracks the mouse over it and reports one
 * result to its owner. Clicks on a swatch or the default button go to choose(), while Escape and a
 * release outside go to cancel(); the custom button goes through a colour dialog and ends in one
 * or the other. Both set finished_ before they signal and close, so a popup reports a single
 * choice or a single cancel. It deletes itself on closing and must not be used after that.
 */
#include "platform/widgets/CColourPopup.h"

#include "platform/CDC.h"
#include "platform/widgets/ColourPalette.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int kColumns = 14;
constexpr int kSwatch = 18;
constexpr int kPopupMargin = 4;

} // namespace

CColourPopup::CColourPopup(COLORREF current, const QString& defaultText, const QString& customText, QWidget* parent)
    : QFrame(parent, Qt::Popup), current_(current), colours_(NamedColourPalette()),
      defaultButton_(new QPushButton(defaultText, this)), customButton_(new QPushButton(customText, this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setMouseTracking(true);
    // Rounds up so that a part-filled last row gets its height: 30 colours in 14 columns give (30
    // + 13) / 14 = 3 rows.
    const int rows = (int(colours_.size()) + kColumns - 1) / kColumns;
    const int gridWidth = kColumns * kSwatch;
    const int buttonHeight = defaultButton_->sizeHint().height();
    gridTop_ = kPopupMargin * 2 + buttonHeight;
    defaultButton_->setGeometry(kPopupMargin, kPopupMargin, gridWidth, buttonHeight);
    customButton_->setGeometry(kPopupMargin, gridTop_ + rows * kSwatch + kPopupMargin, gridWidth, buttonHeight);
    setFixedSize(gridWidth + 2 * kPopupMargin, gridTop_ + rows * kSwatch + 2 * kPopupMargin + buttonHeight + kPopupMargin);
    connect(defaultButton_, &QPushButton::clicked, this, [this] { choose(kAutomaticColour); });
    connect(customButton_, &QPushButton::clicked, this, &CColourPopup::chooseCustom);
}

void CColourPopup::ShowUnder(QWidget* button, bool rightAligned)
{
    const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
    QPoint topLeft(rightAligned ? at.right() + 1 - width() : at.left(), at.bottom() + 1);
    if (const QScreen* screen = button->screen()) {
        const QRect room = screen->availableGeometry();
        // Keeps the popup inside the screen's width. The inner max stops the upper bound from
        // falling below the lower one, which std::clamp does not allow, when the popup is wider
        // than the screen.
        topLeft.setX(std::clamp(topLeft.x(), room.left(), std::max(room.left(), room.right() + 1 - width())));
        if (topLeft.y() + height() > room.bottom() + 1)
            topLeft.setY(at.top() - height());
    }
    move(topLeft);
    show();
}

QRect CColourPopup::swatchRect(int index) const
{
    if (index < 0 || index >= int(colours_.size()))
        return QRect();
    // Index 16 falls in column 16 % 14 = 2 and row 16 / 14 = 1, so its swatch starts at x = 4 + 2
    // * 18 = 40 and y = gridTop_ + 18.
    return QRect(kPopupMargin + (index % kColumns) * kSwatch, gridTop_ + (index / kColumns) * kSwatch, kSwatch, kSwatch);
}

int CColourPopup::swatchAt(QPoint point) const
{
    for (int i = 0; i < int(colours_.size()); ++i) {
        if (swatchRect(i).contains(point))
            return i;
    }
    return -1;
}

void CColourPopup::highlight(COLORREF colour)
{
    emit colourHighlighted(colour);
}

void CColourPopup::choose(COLORREF colour)
{
    if (finished_)
        return;
    // Set before the signal and close(), so that neither a nested call nor the hide event that
    // close() brings can report a second result.
    finished_ = true;
    current_ = colour;
    emit colourChosen(colour);
    close();
}

void CColourPopup::cancel()
{
    if (finished_)
        return;
    finished_ = true;
    emit cancelled();
    close();
}

std::deque<std::optional<COLORREF>>& CColourPopup::colourDialogAnswers()
{
    static std::deque<std::optional<COLORREF>> answers;
    return answers;
}

void CColourPopup::answerNextColourDialog(std::optional<COLORREF> answer) { colourDialogAnswers().push_back(answer); }

void CColourPopup::chooseCustom()
{
    // Tells hideEvent that this hide is for the dialog, not a dismissal; without it a cancel would
    // be queued and could run in the dialog's own event loop.
    customOpen_ = true;
    hide();
    std::optional<COLORREF> picked;
    if (!colourDialogAnswers().empty()) {
        picked = colourDialogAnswers().front();
        colourDialogAnswers().pop_front();
    } else {
        const COLORREF start = current_ == kAutomaticColour ? 0 : current_;
        const QColor colour = QColorDialog::getColor(qColorFrom(start), parentWidget());
        if (colour.isValid())
            picked = colorRefFrom(colour);
    }
    if (picked)
        choose(*picked);
    else
        cancel();
}

void CColourPopup::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    for (int i = 0; i < int(colours_.size()); ++i) {
        const QRect box = swatchRect(i).adjusted(2, 2, -2, -2);
        painter.fillRect(box, qColorFrom(colours_[i]));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        // The swatch under the mouse takes the highlight colour even when it is also the current
        // one.
        if (i == hot_ || colours_[i] == current_) {
            painter.setPen(i == hot_ ? palette().color(QPalette::Highlight) : palette().color(QPalette::Text));
            painter.drawRect(swatchRect(i).adjusted(0, 0, -1, -1));
        }
    }
}

void CColourPopup::mouseMoveEvent(QMouseEvent* event)
{
    const int index = swatchAt(event->position().toPoint());
    if (index == hot_)
        return;
    hot_ = index;
    update();
    if (index >= 0)
        highlight(colours_[index]);
}

void CColourPopup::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (!rect().contains(at)) {
        cancel();
        return;
    }
    const int index = swatchAt(at);
    if (index >= 0)
        choose(colours_[index]);
}

void CColourPopup::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    QFrame::keyPressEvent(event);
}

// A click outside closes a popup without a release inside it.
void CColourPopup::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    if (!finished_ && !customOpen_)
        QMetaObject::invokeMethod(this, [this] {
            // Checked again because this runs later from the event loop: a result may have been
            // reported by then, or the popup shown again.
            if (!finished_ && !isVisible())
                cancel();
        }, Qt::QueuedConnection);
}
