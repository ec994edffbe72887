/*
 * Converts link cells and dates between their stored text and values, and builds the conditions
 * for listing members.
 */
#include "members/MemberRecord.h"

#include "calendar/StoredDates.h"
#include "platform/FormatC.h"

#include <limits>

int MemberRecord::LinkOf(const QString& cell)
{
    bool ok = false;
    const qint64 id = cell.trimmed().toLongLong(&ok);
    // NULL arrives as empty text and fails the conversion; an id too large for int gives -1
    // instead of being cut.
    return ok && IsLink(id) && id <= std::numeric_limits<int>::max() ? int(id) : -1;
}

QString MemberRecord::StoredDate(CivilDate date)
{
    // The zero padding makes text order equal date order: unpadded, "2024-10" would sort before
    // "2024-9".
    return FormatC("%0.4d-%0.2d-%0.2d", int(date.year), int(date.month), int(date.day));
}

std::optional<CivilDate> MemberRecord::ReadStoredDate(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const CivilDate date = ParseStoredDashDate(text);
    if (!IsValidCivilDate(date))
        return std::nullopt;
    return date;
}

QString MemberRecord::ListedCondition(const QString& table) { return table + QStringLiteral(".deleted=0"); }

QString MemberRecord::ListedNotGuestCondition(const QString& table)
{
    return ListedCondition(table) + QStringLiteral(" AND ") + table + QStringLiteral(".id<>0");
}
