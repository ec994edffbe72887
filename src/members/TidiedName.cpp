/*
 * Trims the name, then shrinks inner runs of spaces: four, two, one.
 */
#include "members/TidiedName.h"

QString TidiedName(const QString& typed)
{
    QString tidy = typed.trimmed();
    while (tidy.contains(QStringLiteral("  ")))
        tidy.replace(QStringLiteral("  "), QStringLiteral(" "));
    return tidy;
}
