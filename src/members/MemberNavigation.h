// Back and Forward through the members in the order the user chose: by
// member id, by last name or by first name. Equal names are taken in id
// order, so every member is reached once in either direction; the guest and
// deleted members are never reached.
#pragma once

#include <QString>

namespace MemberOrder {
inline constexpr int ById = 0;
inline constexpr int ByLastName = 1;
inline constexpr int ByFirstName = 2;
} // namespace MemberOrder

// The query whose first cell is the id of the member before (or after) the
// one shown; from a new record (-1) Back and Forward by name go to the last
// and the first member. No row means there is none.
QString MemberNavigationQuery(int sortOrder, bool forward, int memberId);
