/*
 * Builds the query that finds the neighbour of the member shown. By name, the two names and the id
 * form one sort key, and the row nearest past the shown member's key is taken; by id, a minimum or
 * maximum is enough.
 */
#include "members/MemberNavigation.h"

#include "platform/FormatC.h"

namespace {

// The names compared first and second, in this order.
struct NameOrder {
    const char* first;
    const char* second;
};

QString byName(NameOrder names, bool forward, int memberId)
{
    const QString a = QString::fromLatin1(names.first);
    const QString b = QString::fromLatin1(names.second);
    // Backwards, every part of the key is descending, the id too, which makes it the exact reverse
    // of forwards.
    const QString order = forward ? QStringLiteral("%1,%2,id").arg(a, b)
                                  : QStringLiteral("%1 desc,%2 desc,id desc").arg(a, b);
    // For a new record the subselects below would find no row and give NULL, and no member would
    // pass the comparison.
    if (memberId < 1)
        return QStringLiteral("select id from members where deleted=0 and id!=0 order by %1 limit 1").arg(order);
    // Forward from the key (B, C, 7), the rows (B, C, 9), (B, D, 2) and (C, A, 1) all qualify; the
    // ordering with limit 1 picks the first.
    const QString cmp = forward ? QStringLiteral(">") : QStringLiteral("<");
    // (a, b, id) past the shown member's, each compared as SQLite text.
    const QString sql = QStringLiteral("select id from members where deleted=0 and id!=0 and( "
                                       "(%1=(select %1 from members where id=%d) and %2=(select %2 from members "
                                       "where id=%d) and id%3%d) or (%1=(select %1 from members where id=%d) and "
                                       "%2%3(select %2 from members where id=%d)) or %1%3(select %1 from members "
                                       "where id=%d) ) order by %4 limit 1")
                            .arg(a, b, cmp, order);
    // The column names and comparison signs are already in place; the six ids fill the six %d
    // left.
    return FormatC(sql.toLatin1().constData(), memberId, memberId, memberId, memberId, memberId, memberId);
}

} // namespace

QString MemberNavigationQuery(int sortOrder, bool forward, int memberId)
{
    switch (sortOrder) {
    case MemberOrder::ByLastName:
        return byName({"lname", "fname"}, forward, memberId);
    case MemberOrder::ByFirstName:
        return byName({"fname", "lname"}, forward, memberId);
    default:
        // An aggregate gives one row even when no member matches, and its cell is then NULL.
        return forward ? FormatC("select min(id) from members where id>%d and deleted=0 and id!=0", memberId)
                       : FormatC("select max(id) from members where id<%d and deleted=0 and id!=0", memberId);
    }
}
