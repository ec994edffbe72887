// The balloon tips a dialog shows, read by the control they point at.
#pragma once

#include "platform/widgets/Dialog.h"
#include "platform/widgets/CBalloonHelp.h"

#include <QApplication>

namespace memberballoons {

// The text of the open balloon anchored at the widget; empty when none is.
inline QString on(const QWidget* anchor)
{
    QString text;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* balloon = qobject_cast<CBalloonHelp*>(widget);
            balloon && balloon->isVisible() && balloon->parentWidget() == anchor)
            text = balloon->content();
    return text;
}

// The text of the open balloon anchored at the control; empty when none is.
inline QString at(const Dialog& dialog, int id) { return on(dialog.item(id)); }

inline void closeAll()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* balloon = qobject_cast<CBalloonHelp*>(widget))
            balloon->closeBalloon();
}

} // namespace memberballoons
