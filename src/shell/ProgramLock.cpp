/*
 * Covers the program's visible windows with a child widget each for as long as a ProgramLock
 * lives, and can end such windows at once. The constructor lays the curtains and watches the
 * windows' events, eventFilter refits a curtain when its window changes size, and the destructor
 * takes both away. A window opened after construction gets no curtain.
 */
#include "shell/ProgramLock.h"

#include "platform/widgets/Dialog.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

bool isProgramWindow(const QWidget* widget)
{
    // Popups and tool tips are top-level widgets too, but have window types of their own and are
    // left out.
    const Qt::WindowType type = widget->windowType();
    return widget->isVisible() && (type == Qt::Window || type == Qt::Dialog);
}

} // namespace

ProgramLock::ProgramLock()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!isProgramWindow(window))
            continue;
        auto* curtain = new QWidget(window);
        curtain->setObjectName(QStringLiteral("lockCurtain"));
        curtain->setAutoFillBackground(true);
        curtain->setGeometry(window->rect());
        curtain->raise();
        curtain->show();
        window->installEventFilter(this);
        curtains_ << curtain;
    }
}

ProgramLock::~ProgramLock()
{
    for (const QPointer<QWidget>& curtain : std::as_const(curtains_)) {
        // A window deleted while locked takes its child curtain with it, and the QPointer then
        // reads null.
        if (!curtain)
            continue;
        curtain->parentWidget()->removeEventFilter(this);
        delete curtain.data();
    }
}

bool ProgramLock::eventFilter(QObject* watched, QEvent* event)
{
    // A window resized while locked stays covered whole.
    if (event->type() == QEvent::Resize) {
        for (const QPointer<QWidget>& curtain : std::as_const(curtains_))
            if (curtain && curtain->parentWidget() == watched)
                curtain->setGeometry(curtain->parentWidget()->rect());
    }
    // The resize is only observed, not consumed: the window still handles it itself.
    return QObject::eventFilter(watched, event);
}

void ProgramLock::EndEveryWindow(int result)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!isProgramWindow(window))
            continue;
        if (auto* dialog = qobject_cast<Dialog*>(window))
            dialog->EndDialog(result);
        else if (auto* plain = qobject_cast<QDialog*>(window))
            plain->done(result);
        else
            window->close();
    }
}
