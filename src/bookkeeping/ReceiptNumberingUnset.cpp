/*
 * Stores the mark as the mere presence of a settings row, which one function looks for and the
 * other writes or deletes.
 */
#include "bookkeeping/ReceiptNumberingUnset.h"

#include "core/SQLiteDatabase.h"
#include "core/SettingsTable.h"

#include <QString>

#include <sqlite3.h>

namespace {

const QString unsetMark = QStringLiteral("receipt_numbering_unset");

} // namespace

std::optional<bool> ReceiptNumberingUnset(SQLite::Database* db)
{
    std::optional<QString> mark;
    if (ReadSetting(db, unsetMark, mark) != 0)
        return std::nullopt;
    // The value is not looked at: a row holding '0' would count as unset too.
    return mark.has_value();
}

int MarkReceiptNumberingUnset(SQLite::Database* db, bool unset)
{
    if (!SQLite::Database::IsOpen(db))
        return SQLITE_MISUSE;
    return db->Execute(unset ? QStringLiteral("replace into settings (name, value) values ('%1', '1')").arg(unsetMark)
                             : QStringLiteral("delete from settings where name='%1'").arg(unsetMark));
}
