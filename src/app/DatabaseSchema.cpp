/*
 * Keeps the wording of the database's tables and indexes in one ordered list and answers questions
 * about a file from that same list. The creation function runs the list on a connection, and the
 * table names are cut out of its texts, so a table added to the list is known to the checks as
 * well. The column check runs the list on an empty database in memory and compares the file with
 * the result, which leaves the parsing of column definitions to SQLite. Names are compared in
 * lower case throughout, and the checks only read the file they are given.
 */
#include "DatabaseSchema.h"

#include "core/SQLiteDatabase.h"

// These texts are the file format: other versions of the program compare
// and extend them, so they stay exactly as written (spacing included).
static const char* const kStatements[] = {
    "create table IF NOT EXISTS members (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, fname text, lname text, mname "
    "text, prefix text, suffix text, idnum text, phone text, cellphone text, email text, city text, state text, "
    "country text, address text, zip text, comment text, birth text, birth_as int default 0, mitzva text, parasha "
    "text, parasha_id integer default null, wedding text, wedding_as int default 0,fees integer DEFAULT null, sex "
    "integer DEFAULT 0, married integer default 0, status integer default 0, father_id integer default null, mother_id "
    "integer default null, partner_id integer default null, guestof_id integer default null, father_name text, "
    "mother_name text, partner_name text, partner_mother_name text, partner_father_name text, partner_birth text, "
    "guestof_name text, picture blob, is_child_status integer default 0, deleted integer default 0, dead integer "
    "default 0 )",
    "create index IF NOT EXISTS IDX_members_birth ON members (birth ASC)",
    "create index IF NOT EXISTS IDX_members_partner_birth ON members (partner_birth ASC)",
    "create table IF NOT EXISTS queue_type (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, desc text, queue_settings "
    "text)",
    "create table IF NOT EXISTS queue_positions (member_id integer, queue_type_id integer, last_date text, PRIMARY "
    "KEY(member_id, queue_type_id))",
    "create index IF NOT EXISTS IDX_queue_positions_last_date ON queue_positions (last_date ASC)",
    "create table IF NOT EXISTS members_queue_type (member_id integer, queue_type_id integer, PRIMARY KEY(member_id, "
    "queue_type_id))",
    "create table IF NOT EXISTS aliot_types_to_queue_type (aliot_types_id integer, queue_type_id integer, PRIMARY "
    "KEY(aliot_types_id, queue_type_id))",
    "create table IF NOT EXISTS member_fees (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, desc text, amount real "
    "default 0, remind_month int, remind_day int, remind_heb int, remind int, debt_type int default null)",
    "create index IF NOT EXISTS IDX_member_fees_remind_month_remind_day ON member_fees (remind_month ASC, remind_day "
    "ASC)",
    "create table IF NOT EXISTS fee_charges (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, date text, fee_id integer)",
    "create index IF NOT EXISTS IDX_fee_charges_date ON fee_charges (date ASC)",
    "create table IF NOT EXISTS fees_members (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, fee_id integer, member_id "
    "integer)",
    "create index IF NOT EXISTS IDX_fees_members_member_id ON fees_members (member_id ASC)",
    "create table IF NOT EXISTS settings (name text PRIMARY KEY UNIQUE, value text)",
    "create table IF NOT EXISTS wnd_sizes (name text PRIMARY KEY UNIQUE, width integer, height integer)",
    "create table IF NOT EXISTS col_sizes (name text PRIMARY KEY UNIQUE, sizes text)",
    "create table IF NOT EXISTS member_prefs (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, member_id integer default "
    "null, date text, pref integer default 0, comment text, hebyear integer default null, hebmonth integer, hebday "
    "integer)",
    "create index IF NOT EXISTS IDX_member_prefs_hebyear_hebmonth_hebday ON member_prefs (hebyear ASC, hebmonth ASC, "
    "hebday ASC)",
    "create index IF NOT EXISTS IDX_member_prefs_member_id ON member_prefs (member_id ASC)",
    "create index IF NOT EXISTS IDX_member_prefs_pref ON member_prefs (pref ASC)",
    "create table IF NOT EXISTS aliot (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, member_id integer default null, "
    "MinyanId integer default null, type integer default null, date text, comment text)",
    "create index IF NOT EXISTS IDX_aliot_date ON aliot (date ASC)",
    "create index IF NOT EXISTS IDX_aliot_member_id ON aliot (member_id ASC)",
    "create table IF NOT EXISTS aliot_types (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, name text)",
    "create table IF NOT EXISTS debt_types (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, name text)",
    "create table IF NOT EXISTS alia_to_debt (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, alia_type int, debt_type "
    "int)",
    "create table IF NOT EXISTS debts (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, member_id integer default null, "
    "amount real default 0, comment text, date text, type integer default 0, alia_id integer default null, mark int "
    "default 0, fee_id integer default null, fee_charge_id integer default null)",
    "create index IF NOT EXISTS IDX_debts_date ON debts (date ASC)",
    "create index IF NOT EXISTS IDX_debts_member_id ON debts (member_id ASC)",
    "create index IF NOT EXISTS IDX_debts_alia_id ON debts (alia_id ASC)",
    "create index IF NOT EXISTS IDX_debts_fee_charge_id ON debts (fee_charge_id ASC)",
    "create table IF NOT EXISTS payment_method (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, name text)",
    "create table IF NOT EXISTS credits (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, member_id integer default null, "
    "main_id integer default 0, amount real default 0, comment text, receipt_id integer default null, date string, "
    "bank_id integer default null, means integer default 0, reference text, branch text, bank text, accountno text, "
    "pay_date text, last_4_digits text default null)",
    "create index IF NOT EXISTS IDX_credits_date ON credits (date ASC)",
    "create index IF NOT EXISTS IDX_credits_pay_date ON credits (pay_date ASC)",
    "create index IF NOT EXISTS IDX_credits_member_id ON credits (member_id ASC)",
    "create index IF NOT EXISTS IDX_credits_main_id ON credits (main_id ASC)",
    "create index IF NOT EXISTS IDX_credits_receipt_id ON credits (receipt_id ASC)",
    "create table IF NOT EXISTS receipts (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, member_id integer default null, "
    "credit_ids text, amount real default 0, printed integer default 0, cancelled integer default 0, is_donation int "
    "default 0, date string, cancel_date string, comment text, lname text, fname text, mname text, prefix text, suffix "
    "text, idnum text,is_tax_reported int default 0, is_cancel_tax_reported int default 0,tax_confirmation_id text "
    "default null)",
    "create index IF NOT EXISTS IDX_receipts_date ON receipts (date ASC)",
    "create index IF NOT EXISTS IDX_receipts_cancel_date ON receipts (cancel_date ASC)",
    "create index IF NOT EXISTS IDX_receipts_member_id ON receipts (member_id ASC)",
    "create table IF NOT EXISTS expenses (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, amount real default 0, comment "
    "text, date text, type integer default null, bank_id integer default null, provider_id integer default null, "
    "reference text, paid int default 0, paid_date text default null)",
    "create index IF NOT EXISTS IDX_expenses_date ON expenses (date ASC)",
    "create table IF NOT EXISTS vek_locations (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, name_heb text, name_eng "
    "text, latitude real default 0, longitude real default 0, distance real default 0, height real default 0, "
    "candle_dif integer default 22, refraction integer default 0)",
    "create index IF NOT EXISTS IDX_vek_locations_name_heb ON vek_locations (name_heb ASC)",
    "create index IF NOT EXISTS IDX_vek_locations_name_eng ON vek_locations (name_eng ASC)",
    "create table IF NOT EXISTS bank_accounts (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, name text, bank_code "
    "integer, bank integer, account integer, bank_name text, init_amount real default 0)",
    "create table IF NOT EXISTS providers (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, name text)",
    "create index IF NOT EXISTS IDX_providers_name ON providers (name ASC)",
    "create table IF NOT EXISTS expense_types (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, name text)",
    "create index IF NOT EXISTS IDX_expense_types_name ON expense_types (name ASC)",
    "create table IF NOT EXISTS transfers (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, source_bank integer default "
    "-1, dest_bank integer default -1, amount real default 0, date text, comment text, reference text)",
    "create index IF NOT EXISTS IDX_transfers_date ON transfers (date ASC)",
    "create table IF NOT EXISTS seats_mapping (name text PRIMARY KEY UNIQUE, bound_x1 integer default 0, bound_y1 "
    "integer default 0, bound_x2 integer default 0, bound_y2 integer default 0, hall BLOB)",
    "create index IF NOT EXISTS IDX_seats_mapping_name ON seats_mapping (name ASC)",
    "create table IF NOT EXISTS letters (subject text PRIMARY KEY UNIQUE, body text, plain int default 0, "
    "report_settings_account_balance text default '')",
    "create index IF NOT EXISTS IDX_letters_subject ON letters (subject ASC)",
    "create table IF NOT EXISTS week_events (date text PRIMARY KEY UNIQUE, s_0 text, s_1 text, s_2 text, s_3 text, s_4 "
    "text, s_5 text, s_6 text, s_7 text, s_8 text, s_9 text, s_10 text, s_11 text, s_12 text, s_13 text, s_14 text, "
    "s_15 text, s_16 text, s_17 text, sa_8 text, sa_9 text, sa_10 text, sa_11 text, sa_12 text, sa_13 text, sa_14 "
    "text, sa_15 text, sa_16 text, sa_17 text, sr_0 text, sr_1 text, sr_2 text, sr_3 text, sr_4 text, sr_5 text, sr_6 "
    "text, sr_7 text, w_0 text, w_1 text, w_2 text, w_3 text, w_4 text, w_5 text, w_6 text, w_7 text, w_8 text, w_9 "
    "text, w_10 text, w_11 text,w_12 text, w_13 text, w_14 text, w_15 text, w_16 text, w_17 text, w_18 text, w_19 "
    "text, w_20 text, w_21 text, w_22 text, w_23 text, w_24 text, w_25 text, w_26 text, w_27 text, w_28 text, wa_9 "
    "text, wa_10 text, wa_11 text, wa_12 text, wa_13 text, wa_14 text, wa_15 text, wa_16 text, wa_17 text, wa_18 text, "
    "wa_19 text, wa_20 text, wa_21 text, wa_22 text, wa_23 text, wa_24 text, wa_25 text, wa_26 text, wa_27 text, wa_28 "
    "text)",
    "create index IF NOT EXISTS IDX_week_events_date ON week_events (date ASC)",
    "create table IF NOT EXISTS comments_history (id integer PRIMARY KEY UNIQUE, text text, type int default 0)",
    "create index IF NOT EXISTS IDX_comments_history_text ON comments_history (text ASC)",
    "create table IF NOT EXISTS Minyan (MinyanId integer PRIMARY KEY AUTOINCREMENT UNIQUE, Name text, StartDate "
    "string, ValidateShabbat int default 0)",
    "create index IF NOT EXISTS IDX_Minyan_Name ON Minyan (Name ASC)",
    "create index IF NOT EXISTS IDX_Minyan_StartDate ON Minyan (StartDate ASC)",
    "create table IF NOT EXISTS presentor_main (name text PRIMARY KEY UNIQUE, bkcolor int default 16777215, resx int "
    "default 800, resy int default 600 )",
    "create table IF NOT EXISTS presentor_items (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, parent text, type int "
    "default 0, x int, y int, cx int, cy int,border_style int default 2, border_color int default 0, bkcolor int "
    "default 16777215, bkimage blob default null, image_stretch int, image_constrain int, rtf text, scroll_speed int, "
    "scroll_steps int, scroll_mode int, scroll_down int default 0)",
};

// Converts the texts once and hands out a reference to the same list on every call, so callers may
// keep the reference while the program runs. The order matters: each index stands after the table
// it is made on, and a new statement has to keep to that.
const QStringList& DatabaseSchemaStatements()
{
    // A static local is initialised by the first call only, and C++ makes other threads wait until
    // that is done.
    static const QStringList statements = [] {
        QStringList list;
        // The texts are plain ASCII, so the Latin-1 conversion changes no character of them.
        for (const char* statement : kStatements)
            list << QString::fromLatin1(statement);
        return list;
    }();
    return statements;
}

// Opens no transaction of its own and drops the result of each statement. On an older file a table
// that exists is left alone, so an index on a column it lacks fails here: IDX_debts_fee_charge_id,
// for instance, when debts has no fee_charge_id yet. The statements after it still run. Callers
// that need to know whether the tables were made have to look for them afterwards, as
// HasCurrentColumns() does.
void CreateDatabaseTables(SQLite::Database* database)
{
    if (!SQLite::Database::IsOpen(database))
        return;
    for (const QString& statement : DatabaseSchemaStatements())
        database->Execute(statement);
}

namespace {

// Gives the table names in lower case and in the order of the statements, read once from the texts
// themselves, so that there is no second list to keep in step.
QStringList schemaTables()
{
    static const QStringList tables = [] {
        QStringList names;
        // The match is exact in case and spacing. A table statement written in another way would
        // be left out of both checks without any error.
        const QString prefix = QStringLiteral("create table IF NOT EXISTS ");
        for (const QString& statement : DatabaseSchemaStatements()) {
            // Takes the word after the prefix: "create table IF NOT EXISTS Minyan (MinyanId ..."
            // leaves "Minyan (MinyanId ...", and the part before the first space gives "minyan".
            // The space between a table's name and its bracket is therefore needed; without it the
            // bracket and the first column would become part of the name. Index statements do not
            // start with the prefix and are passed over.
            if (statement.startsWith(prefix))
                names << statement.mid(prefix.size()).section(u' ', 0, 0).toLower();
        }
        return names;
    }();
    return tables;
}

// Lists the tables the file really has, in lower case to match schemaTables(). SQLite's own
// sqlite_sequence, which AUTOINCREMENT brings along, appears here too; it does no harm, as callers
// only look up names they already know. An empty list can mean a file without tables as well as a
// query that failed.
QStringList tablesOf(SQLite::Database* database)
{
    QStringList names;
    SQLite::Table rows
        = database->QueryTable(QStringLiteral("select lower(name) from sqlite_master where type='table'"));
    // The loop body reads a row before it moves on, so it may only be entered when there is a
    // first row.
    if (rows.ResetRow()) {
        do
            names << rows.Value(0);
        while (rows.NextRow());
    }
    return names;
}

QStringList columnsOf(SQLite::Database* database, const QString& table)
{
    QStringList names;
    SQLite::Table rows = database->QueryTable(QStringLiteral("pragma table_info(%1)").arg(table));
    if (rows.ResetRow()) {
        // Lower case makes the comparison independent of how a file spells its columns: MinyanId
        // becomes "minyanid" on both sides.
        do
            names << rows.Value(QStringLiteral("name")).toLower();
        while (rows.NextRow());
    }
    return names;
}

} // namespace

// Compares names only and says nothing about the columns of the tables found. The result keeps the
// order of the schema. An empty result is no proof of a complete file, since a closed connection
// and a file without any table give it too.
QStringList MissingSchemaTables(SQLite::Database* database)
{
    if (!SQLite::Database::IsOpen(database))
        return {};
    const QStringList present = tablesOf(database);
    // With no table at all, a failed read and a blank file look the same, so nothing is reported
    // instead of all 33 tables. A file that holds only settings gets past this point and is told
    // the other 32.
    if (present.isEmpty())
        return {};
    QStringList missing;
    for (const QString& table : schemaTables()) {
        if (!present.contains(table))
            missing << table;
    }
    return missing;
}

// Compares column names in one direction: each column of the schema has to be in the file's table,
// while extra columns, types and defaults are not looked at. Each doubtful case, such as a closed
// connection or a reference that could not be built, answers false.
bool HasCurrentColumns(SQLite::Database* database)
{
    if (!SQLite::Database::IsOpen(database))
        return false;
    // The reference database lives in memory, apart from the file, so making the whole schema in
    // it changes nothing on the disk.
    SQLite::Database current;
    // Open() returns 0 on success; without the reference there is nothing to judge the file by.
    if (current.Open(QStringLiteral(":memory:")) != 0)
        return false;
    CreateDatabaseTables(&current);
    const QStringList present = tablesOf(database);
    // CreateDatabaseTables() reports no failure, so finding members in the reference stands for
    // its success. With an empty reference the inner loop below would have no column to check and
    // any file with a members table would pass.
    if (!tablesOf(&current).contains(QLatin1String("members")))
        return false; // no schema to compare with
    // Also catches a file whose table list came back empty. Without this test each table would be
    // skipped as absent and the answer would be true.
    if (!present.contains(QLatin1String("members")))
        return false;
    for (const QString& table : schemaTables()) {
        // A table that is absent altogether is no outdated table: the creation statements make it
        // with all its columns. MissingSchemaTables() is the one that reports it.
        if (!present.contains(table))
            continue;
        const QStringList columns = columnsOf(database, table);
        // One missing column settles the answer: a debts table without fee_charge_id makes the
        // whole file count as not current. A column query that yields nothing for a table that is
        // present ends the same way.
        for (const QString& column : columnsOf(&current, table)) {
            if (!columns.contains(column))
                return false;
        }
    }
    return true;
}
