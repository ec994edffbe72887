/*
 * Builds the label from the date pattern: followed by a colon left to right, or in brackets after
 * translated words right to left.
 */
#include "ui/DateFieldLabel.h"

#include "calendar/CivilDateFormat.h"
#include "core/DirectionalIsolate.h"
#include "core/LanguageDocument.h"

QString DateFieldLabel(int formatCode, bool rightToLeft)
{
    const QString pattern = CivilDatePattern(formatCode);
    if (!rightToLeft)
        return pattern + u':';
    const QString words = Translate(QStringLiteral("Global"), QStringLiteral("CIVIL_DATE"));
    return words + QStringLiteral(" (") + IsolateLeftToRight(pattern, true) + QStringLiteral("):");
}
