/*
 * Closes the field's earlier balloons, raises a new one at the middle of the field and, for a line
 * edit, ties it to the text.
 */
#include "ui/DateRefusalBalloon.h"

#include "core/LanguageDocument.h"

#include <QLineEdit>

namespace {

// Long enough to read both sentences at an office's pace.
constexpr unsigned kShownMs = 10000;

} // namespace

CBalloonHelp* ShowDateRefusal(QWidget* field, const QString& words, int icon)
{
    for (CBalloonHelp* earlier : field->findChildren<CBalloonHelp*>(Qt::FindDirectChildrenOnly))
        earlier->closeBalloon();
    CBalloonHelp* balloon
        = CBalloonHelp::LaunchBalloon(QString(), words, QPoint(field->width() / 2, field->height() / 2), icon,
            LanguageDocument::rightToLeft ? unsigned(CBalloonHelp::unRTL_LAYOUT) : 0u, field, QString(), kShownMs);
    // The balloon is the receiver, so Qt drops this connection by itself if the balloon is
    // destroyed before the text changes.
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        QObject::connect(edit, &QLineEdit::textChanged, balloon, &CBalloonHelp::closeBalloon);
    return balloon;
}
