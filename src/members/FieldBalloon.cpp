/*
 * Closes the balloon at the anchor before launching another, and takes the mirroring from the
 * window that holds the anchor rather than the anchor itself.
 */
#include "members/FieldBalloon.h"

#include "platform/widgets/CBalloonHelp.h"

void ShowFieldBalloon(QWidget* anchor, const QString& text, int icon)
{
    CBalloonHelp::CloseBalloonsAt(anchor);
    const unsigned options
        = anchor->window()->layoutDirection() == Qt::RightToLeft ? unsigned(CBalloonHelp::unRTL_LAYOUT) : 0u;
    CBalloonHelp::LaunchBalloon(QString(), text, QPoint(anchor->width() / 2, anchor->height() / 2), icon, options,
        anchor, QString(), 5000);
}
