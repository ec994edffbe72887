#include "ui/TabStops.h"

#include <QWidget>

QList<QWidget*> TabStopsOf(QWidget* part)
{
    if (!part)
        return {};
    if (part->focusPolicy() & Qt::TabFocus)
        return {part};
    QList<QWidget*> stops;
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
