/*
 * Makes databases that look as an older version left them, and turns a database into text that
 * tests can compare. BuildOlderSchema works backwards: it creates the current tables, removes what
 * later steps add, puts back what later steps took away and stores the version number. ColumnSets
 * describes the structure and DataDump the rows; both walk the tables in name order, so two files
 * with equal content give equal text.
 */
#include "OlderDatabaseFixture.h"

#include "app/DatabaseSchema.h"
#include "core/SQLiteDatabase.h"

namespace {

struct Added {
    int version; // the step that adds the column or table
    const char* table;
    const char* column; // null: the whole table
};

// A row applies to files whose version is not above its number: a file at version 19 still lacks
// the columns marked 19 but has those marked 18. Tables listed with a null column have no column
// rows of their own, as those could not be dropped once the table is gone.
const Added kAdded[] = {
    {0, "members", "last_maftir"},
    {0, "members", "maftir"},
    {1, "credits", "means"},
    {1, "credits", "reference"},
    {2, "week_events", "sr_6"},
    {2, "week_events", "sr_7"},
    {3, "members", "prefix"},
    {3, "members", "suffix"},
    {3, "receipts", "prefix"},
    {3, "receipts", "suffix"},
    {4, "members", "comment"},
    {5, "fees_members", nullptr},
    {5, "fee_charges", "fee_id"},
    {5, "member_fees", "remind_month"},
    {5, "member_fees", "remind_day"},
    {5, "member_fees", "remind_heb"},
    {5, "member_fees", "remind"},
    {6, "col_sizes", nullptr},
    {8, "members", "partner_mother_name"},
    {8, "members", "partner_father_name"},
    {8, "members", "partner_birth"},
    {10, "presentor_main", nullptr},
    {10, "presentor_items", nullptr},
    {12, "members", "parasha_id"},
    {13, "letters", "plain"},
    {16, "members", "guestof_id"},
    {16, "members", "guestof_name"},
    {17, "aliot", "MinyanId"},
    {18, "letters", "report_settings_account_balance"},
    {18, "Minyan", "StartDate"},
    {18, "Minyan", "ValidateShabbat"},
    {19, "credits", "pay_date"},
    {19, "credits", "main_id"},
    {19, "credits", "branch"},
    {19, "credits", "bank"},
    {19, "receipts", "credit_ids"},
    {19, "members", "state"},
    {19, "members", "country"},
    {20, "debts", "mark"},
    {25, "debts", "fee_id"},
    {25, "debts", "fee_charge_id"},
    {26, "member_fees", "debt_type"},
    {28, "credits", "accountno"},
    {29, "members", "is_child_status"},
    {30, "payment_method", nullptr},
    {34, "receipts", "is_donation"},
    {36, "members", "birth_as"},
    {36, "members", "wedding_as"},
    {44, "expenses", "paid"},
    {44, "expenses", "paid_date"},
    {47, "receipts", "is_tax_reported"},
    {47, "receipts", "is_cancel_tax_reported"},
    {47, "receipts", "tax_confirmation_id"},
    {47, "credits", "last_4_digits"},
    {48, "receipts", "idnum"},
};

// Indexes are found by their SQL text: the column must come first in the parentheses and be
// followed by a space, as in "(name collate". They are dropped before the column, since SQLite
// refuses to drop a column that an index uses.
void dropColumn(SQLite::Database& db, const QString& table, const QString& column)
{
    // An index on the column would keep it from being dropped.
    SQLite::Table indexes = db.QueryTable("select name from sqlite_master where type='index' and tbl_name='" + table
        + "' and sql like '%(" + column + " %'");
    if (indexes.ResetRow()) {
        do
            db.Execute("drop index " + indexes.Value(0));
        while (indexes.NextRow());
    }
    db.Execute("alter table " + table + " drop column " + column);
}

// Gives the names in the order of the table's declaration, which is also the order of "select *";
// DataDump depends on that to count its cells.
QStringList columnsOf(SQLite::Database& db, const QString& table)
{
    QStringList columns;
    SQLite::Table info = db.QueryTable("pragma table_info('" + table + "')");
    if (info.ResetRow()) {
        do
            columns << info.Value("name");
        while (info.NextRow());
    }
    return columns;
}

// Leaves out SQLite's internal tables, such as sqlite_sequence, and sorts by name so that the
// order of creation does not matter.
QStringList tableNames(SQLite::Database& db)
{
    QStringList names;
    SQLite::Table t
        = db.QueryTable("select name from sqlite_master where type='table' and name not like 'sqlite_%' order by name");
    if (t.ResetRow()) {
        do
            names << t.Value(0);
        while (t.NextRow());
    }
    return names;
}

} // namespace

// Expects an empty database. Data is inserted by the caller afterwards, into the older columns.
void BuildOlderSchema(SQLite::Database& db, int version)
{
    CreateDatabaseTables(&db);
    for (const Added& added : kAdded) {
        if (added.version < version)
            continue;
        if (added.column)
            dropColumn(db, added.table, added.column);
        else
            db.Execute(QStringLiteral("drop table ") + added.table);
    }
    // Numbered columns are handled in loops instead of table rows. A file at version 50 lacks s_12
    // to s_17 and their sa_ partners; one at 51 has them.
    if (version < 51) {
        for (int i = 12; i <= 17; ++i) {
            dropColumn(db, "week_events", QStringLiteral("s_%1").arg(i));
            dropColumn(db, "week_events", QStringLiteral("sa_%1").arg(i));
        }
    }
    if (version < 49) {
        for (int i = 14; i <= 28; ++i) {
            dropColumn(db, "week_events", QStringLiteral("w_%1").arg(i));
            dropColumn(db, "week_events", QStringLiteral("wa_%1").arg(i));
        }
    }
    // What later versions took away: the honours columns of members, the
    // single credit of a receipt, the stored grid sorts.
    if (version <= 23) {
        // Versions up to and including 23 have these columns. The dates start as null and the
        // flags as 0, so a member inserted without them has no honours.
        for (const char* column : {"last_alia", "last_kria", "last_chazan", "last_dvar"})
            db.Execute(QStringLiteral("alter table members add column %1 text").arg(QLatin1String(column)));
        for (const char* column : {"ole", "kore", "chazan", "dover"})
            db.Execute(
                QStringLiteral("alter table members add column %1 integer default 0").arg(QLatin1String(column)));
    }
    if (version < 19)
        db.Execute("alter table receipts add column credit_id integer default -1");
    if (version < 35)
        db.Execute("create table grid_sorts (name text PRIMARY KEY UNIQUE, sorts text)");
    // Version 0 is represented by having no dbver row at all, not by a row with the value 0.
    if (version > 0)
        db.Execute(QStringLiteral("replace into settings (name, value) values('dbver', '%1')").arg(version));
}

// Gives one line per table, "table: a, b, c". Columns are sorted because an upgrade appends new
// ones at the end, where a fresh file may have them in the middle. The ignored names are removed
// from every table; types and defaults are not compared.
QStringList ColumnSets(SQLite::Database& db, const QStringList& ignored)
{
    QStringList sets;
    for (const QString& table : tableNames(db)) {
        QStringList columns = columnsOf(db, table);
        for (const QString& column : ignored)
            columns.removeAll(column);
        columns.sort();
        sets << table + ": " + columns.join(", ");
    }
    return sets;
}

// Gives one line per row, the table name and the cells joined by "|", sorted on the first column.
// An empty table leaves no line, so a change in structure has to be checked with ColumnSets.
QString DataDump(SQLite::Database& db)
{
    QStringList lines;
    for (const QString& table : tableNames(db)) {
        const QStringList columns = columnsOf(db, table);
        SQLite::Table rows = db.QueryTable("select * from " + table + " order by 1");
        if (!rows.ResetRow())
            continue;
        do {
            QStringList cells;
            for (int c = 0; c < columns.size(); ++c)
                cells << rows.Value(c);
            lines << table + "|" + cells.join("|");
        } while (rows.NextRow());
    }
    return lines.join("\n");
}
