#include "platform/widgets/EnterMovesOn.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

EnterMovesOn::EnterMovesOn(QWidget* window) : QObject(window), window_(window) { watch(window); }

void EnterMovesOn::watch(QObject* part)
{
    part->installEventFilter(this);
    for (QObject* child : part->children())
        if (child->isWidgetType())
            watch(child);
}

bool EnterMovesOn::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        // A control made now is only being built: it is watched as a widget,
        // and known for a button when the focus or a key reaches it.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            watch(child);
        break;
    }
    case QEvent::Polish:
    case QEvent::FocusIn:
        // Before the button shows, and before it takes the focus, which
        // would make it the dialog's default for as long as it holds it,
        // drawn as one.
        if (auto* button = qobject_cast<QPushButton*>(watched))
            button->setAutoDefault(false);
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* button = qobject_cast<QPushButton*>(watched);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && button && window_->isAncestorOf(button)
            && button->window() == window_) {
            QCoreApplication::sendEvent(window_, event);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
