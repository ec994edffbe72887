/*
 * Fills a suggestion box from the members table, each text carrying its member's id. Both loaders
 * empty the box first, then query and add the rows, so a closed database or a failed query leaves
 * it empty.
 */
#include "members/MemberNameSuggestions.h"

#include "app/CVelmo2App.h"
#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"
#include "platform/FormatC.h"
#include "settings/Velmo2Settings.h"
#include "ui/CACEdit.h"

namespace {

// Starts with " AND", so it can only be appended to a query that already has a WHERE condition.
QString womenCondition() { return AfxGetApp()->settings.HideWomenFromLists ? QStringLiteral(" AND sex=0") : QString(); }

} // namespace

void LoadLastNameSuggestions(CACEdit* edit, SQLite::Database* db)
{
    edit->RemoveAll();
    if (!SQLite::Database::IsOpen(db))
        return;
    SQLite::TablePtr rows
        = db->Query(QStringLiteral("SELECT id,lname,fname FROM members WHERE deleted=0 AND dead=0") + womenCondition());
    for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow())
        edit->AddString(QStringLiteral("%1 %2").arg(rows->Value(1), rows->Value(2)), rows->Value(0).toInt());
}

void LoadFirstNameSuggestions(CACEdit* edit, SQLite::Database* db, const QString& lastName)
{
    edit->RemoveAll();
    if (!SQLite::Database::IsOpen(db))
        return;
    // LIKE ignores the case of ASCII letters, so "cohen" finds "Cohen". A % or _ in the name acts
    // as a wildcard. The name is quoted because it becomes part of the SQL text.
    const QString sql = FormatC("SELECT id,fname FROM members WHERE deleted=0 AND dead=0 AND lname LIKE '%s'",
        SqlQuote(lastName).toUtf8().constData());
    SQLite::TablePtr rows = db->Query(sql + womenCondition());
    for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow())
        edit->AddString(rows->Value(1), rows->Value(0).toInt());
}
