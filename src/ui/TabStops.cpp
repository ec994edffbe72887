/*
 * Finds the Tab stops under a widget by a depth-first walk of its children; the chaining and the
 * focus move both work from that list.
 */
#include "ui/TabStops.h"

#include <QApplication>
#include <QWidget>

QList<QWidget*> TabStopsOf(QWidget* part)
{
    if (!part)
        return {};
    // A control that takes Tab ends the walk, so its inner widgets are not listed.
    if (part->focusPolicy() & Qt::TabFocus)
        return {part};
    QList<QWidget*> stops;
    // Child windows keep a Tab order of their own.
    for (QObject* child : part->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            stops << TabStopsOf(widget);
    return stops;
}

QWidget* ChainTabStopsAfter(QWidget* before, const QList<QWidget*>& parts)
{
    QWidget* last = before;
    for (QWidget* part : parts)
        for (QWidget* stop : TabStopsOf(part)) {
            QWidget::setTabOrder(last, stop);
            last = stop;
        }
    return last;
}

void FocusRowInPlaceOf(QWidget* removed, QWidget* inPlace)
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !removed->isAncestorOf(focused))
        return;
    const QList<QWidget*> stops = TabStopsOf(inPlace);
    if (!stops.isEmpty())
        stops.first()->setFocus(Qt::OtherFocusReason);
}
