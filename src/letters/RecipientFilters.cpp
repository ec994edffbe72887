/*
 * Turns the chosen filters into the members query and keeps a pair of boxes from both being off.
 */
#include "letters/RecipientFilters.h"

QString RecipientsQuery(const RecipientFilters& filters)
{
    QString sql = QStringLiteral("SELECT id, lname, fname, sex, address, city, email, prefix, suffix, mname FROM "
                                 "members WHERE deleted=0 AND dead=0 AND id>0");
    // A condition is added only when exactly one of the pair is on; both on or both off leave the
    // query unrestricted.
    if (filters.married && !filters.unmarried)
        sql += QLatin1String(" AND married=1");
    else if (filters.unmarried && !filters.married)
        sql += QLatin1String(" AND married=0");
    if (filters.male && !filters.female)
        sql += QLatin1String(" AND sex=0");
    else if (filters.female && !filters.male)
        sql += QLatin1String(" AND sex=1");
    if (filters.emailOnly)
        sql += QLatin1String(" AND email LIKE '%@%.%'");
    return sql;
}

void KeepOneOfPair(bool& clicked, bool& other)
{
    if (!clicked && !other)
        other = true;
}
