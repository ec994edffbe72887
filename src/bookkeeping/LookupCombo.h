// The drop-down lists of the bookkeeping's lookups (expense types, providers,
// accounts): a "- none -" entry carrying -1, then one entry per row, shown
// sorted by their texts.
#pragma once

#include <QString>

class QComboBox;
namespace SQLite {
class Database;
class Table;
}

// "- None -" or "- Default account (cash box) -": the entry that stands for
// no row, which is stored as NULL.
QString NoneEntryText(const char* section, const char* key);
// Empties the box, adds the none entry and one entry per row of the query
// (id, name); nothing but the none entry when the connection is not open.
void FillLookupCombo(QComboBox* combo, const QString& noneText, SQLite::Database* db, const QString& sql);
// The same from a table already read (columns "id" and "name"), leaving out
// its row with id -1 (the default account's opening amount).
void FillLookupCombo(QComboBox* combo, const QString& noneText, SQLite::Table* rows);
// The data of the chosen entry; -1 when none is chosen.
qint64 ChosenLookupData(const QComboBox* combo);
