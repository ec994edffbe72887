// Whether a balloon tip is drawn on the screen, read back from the screen
// itself: shown by the program's record is not seen by the user when its
// window covers it.
#pragma once

#include "platform/widgets/CBalloonHelp.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

// The balloon's own fill, light yellow, read at a spot of its body clear of
// the icon and the text.
inline bool BalloonDrawnOnTheScreen(const CBalloonHelp& balloon)
{
    const int y = balloon.pointsUp() ? balloon.height() - 3 : 3;
    const QPoint spot = balloon.mapToGlobal(QPoint(balloon.width() / 2, y));
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, spot.x(), spot.y(), 1, 1).toImage();
    const QColor seen = shot.pixelColor(0, 0);
    return seen.red() >= 250 && seen.green() >= 240 && seen.blue() >= 200 && seen.blue() <= 250;
}

// The text of the open balloon whose stem points at the control; empty when none.
inline QString BalloonTextAt(const QWidget* control)
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* balloon = qobject_cast<CBalloonHelp*>(widget);
            balloon && balloon->isVisible() && balloon->parentWidget() == control)
            return balloon->content();
    return QString();
}
