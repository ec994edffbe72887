// The suggestions of the member name boxes (the aliyah entry, the aliyot
// list's member filter, the preference dialog): last names with the first
// name beside them, and the first names that go with a chosen last name.
// Neither lists deleted or dead members, nor women under the setting
// HideWomenFromLists.
#pragma once

#include <QString>

class CACEdit;
namespace SQLite {
class Database;
}

// "Cohen Avraham" for every listed member, with the member's id.
void LoadLastNameSuggestions(CACEdit* edit, SQLite::Database* database);
// The first names of the members of that last name, with their ids.
void LoadFirstNameSuggestions(CACEdit* edit, SQLite::Database* database, const QString& lastName);
