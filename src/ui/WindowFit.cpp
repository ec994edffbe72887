#include "ui/WindowFit.h"

#include "platform/widgets/Dialog.h"

#include <QLayout>

#include <algorithm>

bool FitOpeningSize(Dialog* dialog, QSize frameMinimum, bool placesInAnyRoom)
{
    QWidget* body = dialog->body();
    const QMargins m = dialog->layout()->contentsMargins();
    const QSize frame(m.left() + m.right(), m.top() + m.bottom());
    const QSize room = FreeScreenArea(dialog).size();
    // A form drawn at a size opens at it; a laid-out form never given one
    // opens at the size its contents prefer.
    const bool laidOut = body->layout() != nullptr;
    const QSize client = laidOut && !body->testAttribute(Qt::WA_Resized) ? body->sizeHint() : body->size();
    QSize minimum = frameMinimum;
    QSize opening = client + frame;
    if (laidOut) {
        const QSize least = dialog->layout()->minimumSize();
        // a form that scrolls shows as much of itself as the screen has room for
        opening = opening.expandedTo(least);
        if (least.width() > room.width() || least.height() > room.height())
            dialog->scrollBody();
        minimum = minimum.expandedTo(dialog->layout()->minimumSize());
    } else if (!placesInAnyRoom) {
        // A form drawn with its controls in fixed places needs all of its
        // drawn size: where the screen has less, it scrolls.
        const QSize drawn = client + frame;
        if (drawn.width() > room.width() || drawn.height() > room.height())
            dialog->scrollBody();
    }
    dialog->setMinimumSize(minimum);
    dialog->resize(opening.boundedTo(room).expandedTo(minimum));
    return dialog->isBodyScrolled();
}

void GrowToContents(Dialog* dialog)
{
    if (dialog->isBodyScrolled() || !dialog->layout())
        return;
    // the outer layout keeps what the form needed when it was last asked
    dialog->body()->updateGeometry();
    dialog->layout()->activate();
    const QSize least = dialog->layout()->minimumSize();
    if (least.width() <= dialog->width() && least.height() <= dialog->height())
        return;
    const QSize room = FreeScreenArea(dialog).size();
    dialog->setMinimumSize(dialog->minimumSize().expandedTo(least.boundedTo(room)));
    dialog->resize(dialog->size().expandedTo(least).boundedTo(room));
}

void WidenToPreferredWidth(Dialog* dialog)
{
    if (dialog->isBodyScrolled() || !dialog->layout())
        return;
    dialog->body()->updateGeometry();
    dialog->layout()->activate();
    const int wanted = std::min(dialog->layout()->sizeHint().width(), FreeScreenArea(dialog).width());
    if (wanted > dialog->width())
        dialog->resize(wanted, dialog->height());
}

bool FormGrowsBothWays(const QWidget* body)
{
    const auto widgets = body->findChildren<QWidget*>();
    return std::any_of(widgets.begin(), widgets.end(), [body](const QWidget* widget) {
        // the form's own controls, not the inner parts of a drop-down
        return widget->window() == body->window() && !widget->isHidden()
            && widget->sizePolicy().expandingDirections() == (Qt::Horizontal | Qt::Vertical);
    });
}
