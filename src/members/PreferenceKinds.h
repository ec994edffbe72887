// The kinds of personal date that the preference dialog and the preferences
// window offer and show: an obligation, a weekly reading's Shabbat, and a
// wish for every queue type, in that order.
#pragma once

#include "members/IdNameItem.h"

#include <vector>

namespace SQLite {
class Database;
}

// The kind a row's pref belongs to: every reading preference is the one
// "weekly reading" kind.
qint64 PreferenceKindOf(qint64 pref);

// Obligation (0), weekly reading (-100), then each queue type's wish (its id
// + 1) in the order the table gives them; the queues only with an open
// connection.
void BuildPreferenceKindList(std::vector<IdNameItem>& list, SQLite::Database* database);
