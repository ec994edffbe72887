// What every reader and writer of the members table agrees on: which link
// values mean "linked", how dates are stored, the guest, the soft delete.
#pragma once

#include "calendar/CalendarDate.h"

#include <QString>

#include <optional>

namespace MemberRecord {

// Member 0 is the guest: visitors' aliyot and donations are his. No list of
// members offers him and no dialog opens or deletes him.
inline constexpr int GuestId = 0;

// A link column (father_id, mother_id, partner_id, guestof_id) links only
// when it holds an id above 0; -1, 0 and NULL all mean "no link".
inline bool IsLink(qint64 id) { return id > 0; }
// The linked id of a link cell as a query gives it (NULL reads as the empty
// text), or -1 when the cell links nobody.
int LinkOf(const QString& cell);

// A civil date as stored: "2024-03-05", compared as text; the empty text is
// "not given".
QString StoredDate(CivilDate date);
// The stored text read back: no value for the empty text; a text that is no
// valid date also gives no value, so callers never mistake it for a day.
std::optional<CivilDate> ReadStoredDate(const QString& text);

// The condition that keeps soft-deleted members out of every list, qualified
// by the table's name or alias ("members.deleted=0").
QString ListedCondition(const QString& table = QStringLiteral("members"));
// The same, and without the guest: navigation and fee charging.
QString ListedNotGuestCondition(const QString& table = QStringLiteral("members"));

} // namespace MemberRecord
