/*
 * Stacks two arrow buttons whose clicks become deltaPos signals, and ties a window's pairs to one
 * callback. The widget keeps no value; BindDeltaSpins adds the control's id so that the callback
 * can tell the pairs apart.
 */
#include "calendar_window/DeltaSpinButton.h"

#include "platform/widgets/Dialog.h"

#include <QCoreApplication>
#include <QToolButton>

DeltaSpinButton::DeltaSpinButton(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    // Every window moves a date with these: up to a later one, down to an earlier.
    up_->setObjectName(QStringLiteral("upArrow"));
    down_->setObjectName(QStringLiteral("downArrow"));
    up_->setToolTip(QCoreApplication::translate("DeltaSpinButton", "A later date"));
    down_->setToolTip(QCoreApplication::translate("DeltaSpinButton", "An earlier date"));
    for (QToolButton* button : {up_, down_}) {
        // Holding an arrow down repeats its click, and so the step. Without focus, the arrows
        // leave the keyboard where it was.
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAccessibleName(button->toolTip());
    }
    connect(up_, &QToolButton::clicked, this, [this] { step(-1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(1); });
}

void DeltaSpinButton::setStepNames(const QString& up, const QString& down)
{
    up_->setToolTip(up);
    up_->setAccessibleName(up);
    down_->setToolTip(down);
    down_->setAccessibleName(down);
}

void DeltaSpinButton::resizeEvent(QResizeEvent*)
{
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower arrow takes the odd pixel: a height of 21 splits into 10 and 11.
    down_->setGeometry(0, half, width(), height() - half);
}

void BindDeltaSpins(Dialog& window, const char* context, std::initializer_list<DeltaSpinSteps> pairs,
    const std::function<void(int id, int delta)>& onStep)
{
    for (const DeltaSpinSteps& steps : pairs) {
        auto* spin = qobject_cast<DeltaSpinButton*>(window.item(steps.id));
        // An id that is absent or belongs to another kind of control is skipped.
        if (!spin)
            continue;
        spin->setStepNames(
            QCoreApplication::translate(context, steps.up), QCoreApplication::translate(context, steps.down));
        const int id = steps.id;
        // The callback and id are captured by copy because the connection outlives this call; it
        // ends with the window or the spin.
        QObject::connect(spin, &DeltaSpinButton::deltaPos, &window, [onStep, id](int delta) { onStep(id, delta); });
    }
}
