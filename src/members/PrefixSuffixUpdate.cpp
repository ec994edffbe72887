/*
 * Builds the SQL text without running it, gathering the conditions first so that "where" and "and"
 * appear only when needed.
 */
#include "members/PrefixSuffixUpdate.h"

#include "core/TextQuoting.h"
#include "members/HebrewAgeCutoff.h"

#include <QStringList>

QString BuildPrefixSuffixUpdate(const PrefixSuffixUpdate& update)
{
    QStringList conditions;
    if (update.minimumAge)
        conditions << HebrewAgeCondition(HebrewAgeCutoffFor(*update.minimumAge));
    // Equal flags add no condition, whether both are set or both clear.
    if (update.males != update.females)
        conditions << (update.males ? QStringLiteral("sex=0") : QStringLiteral("sex=1"));
    if (update.ignoreDeceased)
        conditions << QStringLiteral("dead=0");
    if (update.ignoreTitled)
        conditions << QStringLiteral("((prefix='' or prefix is null) and (suffix='' or suffix is null))");
    // Both texts go in with one arg call, so a "%2" typed in the prefix stays as typed.
    QString sql = QStringLiteral("update members set prefix='%1', suffix='%2'")
                      .arg(SqlQuote(update.prefix), SqlQuote(update.suffix));
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    return sql;
}
