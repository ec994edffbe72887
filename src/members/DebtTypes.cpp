/*
 * Builds two parallel lists, the translated built-in types first and then the rows of debt_types
 * in the order the query gives them.
 */
#include "members/DebtTypes.h"

#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "platform/LeadingNumber.h"

void LoadDebtTypes(SQLite::Database* db, QStringList& names, QList<int>& codes)
{
    names = {Translate(QStringLiteral("Accounting"), QStringLiteral("DONATION")),
        Translate(QStringLiteral("Accounting"), QStringLiteral("MEMBER_FEES")),
        Translate(QStringLiteral("Global"), QStringLiteral("OTHER"))};
    codes = {0, 1, 2};
    if (!SQLite::Database::IsOpen(db))
        return;
    SQLite::TablePtr table = db->Query(QStringLiteral("SELECT * FROM debt_types"));
    // A failed read and an empty table both leave just the built-in types.
    if (!table || !table->ResetRow())
        return;
    do {
        names << table->Value(QStringLiteral("name"));
        // The row with id 1 gets code 4, clear of the built-in codes 0 to 2.
        codes << LeadingInteger(table->Value(QStringLiteral("id"))) + kFirstUserDebtType;
    } while (table->NextRow());
}
