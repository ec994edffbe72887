#include "ui/TypedHebrewDate.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewDateParser.h"
#include "core/LanguageDocument.h"
#include "platform/widgets/CBalloonHelp.h"

#include <QWidget>

bool IsFieldDate(CivilDate date) { return !(date < kFirstFieldDate) && !(kLastFieldDate < date); }

std::optional<HebrewDate> ReadTypedHebrewDate(QStringView text)
{
    const HebrewDate date = ParseHebrewDate(text);
    if (date.day == 0 || date.month == 0 || date.year == 0 || !IsFieldDate(HebrewToCivil(date)))
        return std::nullopt;
    return date;
}

void RefuseTypedHebrewDate(QWidget* field)
{
    // Shown again when a save is pressed: one balloon at the field, not a stack.
    for (CBalloonHelp* earlier : field->findChildren<CBalloonHelp*>(Qt::FindDirectChildrenOnly))
        earlier->closeBalloon();
    const unsigned options
        = field->window()->layoutDirection() == Qt::RightToLeft ? unsigned(CBalloonHelp::unRTL_LAYOUT) : 0u;
    CBalloonHelp::LaunchBalloon(QString(), Translate(QStringLiteral("Global"), QStringLiteral("HEBREW_DATE_NOT_READ")),
        QPoint(field->width() / 2, field->height() / 2), IDI_WARNING, options, field, QString(), 5000);
}
