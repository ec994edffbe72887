#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/DatabaseSchema.h"
#include "core/SQLiteDatabase.h"

namespace {

// Every table as "name(column type, ...)" in name order, read back from the file.
QStringList tablesOf(SQLite::Database& db)
{
    QStringList tables;
    // The filter hides SQLite's own tables, such as the sqlite_sequence that AUTOINCREMENT brings.
    // In LIKE the underscore stands for one character of any kind, so a table named "sqliteX"
    // would be hidden as well. Names sort by byte value, which puts "Minyan" before "alia_to_debt"
    // and "member_prefs" before "members"; kTables has to follow that order.
    SQLite::Table names
        = db.QueryTable("select name from sqlite_master where type='table' and name not like 'sqlite_%' order by name");
    // ResetRow goes to the first row and reports whether there is one. The do-while below reads a
    // row before it tests for the next, so an empty result has to leave here.
    if (!names.ResetRow())
        return tables;
    do {
        const QString name = names.Value("name");
        SQLite::Table columns = db.QueryTable("pragma table_info('" + name + "')");
        QStringList parts;
        if (columns.ResetRow()) {
            // A column declared without a type gives "name " with an empty type, and trimming
            // takes off the blank that would be left at the end.
            do
                parts << (columns.Value("name") + " " + columns.Value("type")).trimmed();
            while (columns.NextRow());
        }
        tables << name + "(" + parts.join(", ") + ")";
    } while (names.NextRow());
    return tables;
}

// Every declared index as "name ON table(column,...)".
QStringList indexesOf(SQLite::Database& db)
{
    QStringList indexes;
    // Indexes that SQLite makes by itself for UNIQUE or PRIMARY KEY constraints have a null sql,
    // so this condition keeps those made with CREATE INDEX and the expected list need not know the
    // automatic names.
    SQLite::Table names = db.QueryTable(
        "select name, tbl_name from sqlite_master where type='index' and sql is not null order by name");
    if (!names.ResetRow())
        return indexes;
    do {
        const QString name = names.Value("name");
        SQLite::Table columns = db.QueryTable("pragma index_info('" + name + "')");
        QStringList parts;
        if (columns.ResetRow()) {
            do
                parts << columns.Value("name");
            while (columns.NextRow());
        }
        indexes << name + " ON " + names.Value("tbl_name") + "(" + parts.join(",") + ")";
    } while (names.NextRow());
    return indexes;
}

// Gives the whole catalogue as one text, internal tables and automatic indexes included, with the
// stored SQL of each entry. Two dumps are equal when no entry was added, dropped or redeclared
// between them. Rows inside the tables do not appear, so data has to be checked separately.
QString masterDump(SQLite::Database& db)
{
    SQLite::Table all = db.QueryTable("select type, name, tbl_name, sql from sqlite_master order by name");
    QStringList lines;
    if (all.ResetRow()) {
        do
            lines << all.Value(0) + "|" + all.Value(1) + "|" + all.Value(2) + "|" + all.Value(3);
        while (all.NextRow());
    }
    return lines.join("\n");
}

// Must stay in the byte order that tablesOf returns, with the columns in declared order. Long
// entries are split into adjacent literals that the compiler joins, so a comma belongs after the
// last piece of an entry and nowhere else between pieces.
const QStringList kTables = {
    "Minyan(MinyanId INTEGER, Name TEXT, StartDate string, ValidateShabbat INT)",
    "alia_to_debt(id INTEGER, alia_type INT, debt_type INT)",
    "aliot(id INTEGER, member_id INTEGER, MinyanId INTEGER, type INTEGER, date TEXT, comment TEXT)",
    "aliot_types(id INTEGER, name TEXT)",
    "aliot_types_to_queue_type(aliot_types_id INTEGER, queue_type_id INTEGER)",
    "bank_accounts(id INTEGER, name TEXT, bank_code INTEGER, bank INTEGER, account INTEGER, bank_name TEXT, "
    "init_amount REAL)",
    "col_sizes(name TEXT, sizes TEXT)",
    "comments_history(id INTEGER, text TEXT, type INT)",
    "credits(id INTEGER, member_id INTEGER, main_id INTEGER, amount REAL, comment TEXT, receipt_id INTEGER, date "
    "string, bank_id INTEGER, means INTEGER, reference TEXT, branch TEXT, bank TEXT, accountno TEXT, pay_date TEXT, "
    "last_4_digits TEXT)",
    "debt_types(id INTEGER, name TEXT)",
    "debts(id INTEGER, member_id INTEGER, amount REAL, comment TEXT, date TEXT, type INTEGER, alia_id INTEGER, mark "
    "INT, fee_id INTEGER, fee_charge_id INTEGER)",
    "expense_types(id INTEGER, name TEXT)",
    "expenses(id INTEGER, amount REAL, comment TEXT, date TEXT, type INTEGER, bank_id INTEGER, provider_id INTEGER, "
    "reference TEXT, paid INT, paid_date TEXT)",
    "fee_charges(id INTEGER, date TEXT, fee_id INTEGER)",
    "fees_members(id INTEGER, fee_id INTEGER, member_id INTEGER)",
    "letters(subject TEXT, body TEXT, plain INT, report_settings_account_balance TEXT)",
    "member_fees(id INTEGER, desc TEXT, amount REAL, remind_month INT, remind_day INT, remind_heb INT, remind INT, "
    "debt_type INT)",
    "member_prefs(id INTEGER, member_id INTEGER, date TEXT, pref INTEGER, comment TEXT, hebyear INTEGER, hebmonth "
    "INTEGER, hebday INTEGER)",
    "members(id INTEGER, fname TEXT, lname TEXT, mname TEXT, prefix TEXT, suffix TEXT, idnum TEXT, phone TEXT, "
    "cellphone TEXT, email TEXT, city TEXT, state TEXT, country TEXT, address TEXT, zip TEXT, comment TEXT, birth "
    "TEXT, birth_as INT, mitzva TEXT, parasha TEXT, parasha_id INTEGER, wedding TEXT, wedding_as INT, fees INTEGER, "
    "sex INTEGER, married INTEGER, status INTEGER, father_id INTEGER, mother_id INTEGER, partner_id INTEGER, "
    "guestof_id INTEGER, father_name TEXT, mother_name TEXT, partner_name TEXT, partner_mother_name TEXT, "
    "partner_father_name TEXT, partner_birth TEXT, guestof_name TEXT, picture BLOB, is_child_status INTEGER, deleted "
    "INTEGER, dead INTEGER)",
    "members_queue_type(member_id INTEGER, queue_type_id INTEGER)",
    "payment_method(id INTEGER, name TEXT)",
    "presentor_items(id INTEGER, parent TEXT, type INT, x INT, y INT, cx INT, cy INT, border_style INT, border_color "
    "INT, bkcolor INT, bkimage BLOB, image_stretch INT, image_constrain INT, rtf TEXT, scroll_speed INT, scroll_steps "
    "INT, scroll_mode INT, scroll_down INT)",
    "presentor_main(name TEXT, bkcolor INT, resx INT, resy INT)",
    "providers(id INTEGER, name TEXT)",
    "queue_positions(member_id INTEGER, queue_type_id INTEGER, last_date TEXT)",
    "queue_type(id INTEGER, desc TEXT, queue_settings TEXT)",
    "receipts(id INTEGER, member_id INTEGER, credit_ids TEXT, amount REAL, printed INTEGER, cancelled INTEGER, "
    "is_donation INT, date string, cancel_date string, comment TEXT, lname TEXT, fname TEXT, mname TEXT, prefix TEXT, "
    "suffix TEXT, idnum TEXT, is_tax_reported INT, is_cancel_tax_reported INT, tax_confirmation_id TEXT)",
    "seats_mapping(name TEXT, bound_x1 INTEGER, bound_y1 INTEGER, bound_x2 INTEGER, bound_y2 INTEGER, hall BLOB)",
    "settings(name TEXT, value TEXT)",
    "transfers(id INTEGER, source_bank INTEGER, dest_bank INTEGER, amount REAL, date TEXT, comment TEXT, reference "
    "TEXT)",
    "vek_locations(id INTEGER, name_heb TEXT, name_eng TEXT, latitude REAL, longitude REAL, distance REAL, height "
    "REAL, candle_dif INTEGER, refraction INTEGER)",
    "week_events(date TEXT, s_0 TEXT, s_1 TEXT, s_2 TEXT, s_3 TEXT, s_4 TEXT, s_5 TEXT, s_6 TEXT, s_7 TEXT, s_8 TEXT, "
    "s_9 TEXT, s_10 TEXT, s_11 TEXT, s_12 TEXT, s_13 TEXT, s_14 TEXT, s_15 TEXT, s_16 TEXT, s_17 TEXT, sa_8 TEXT, sa_9 "
    "TEXT, sa_10 TEXT, sa_11 TEXT, sa_12 TEXT, sa_13 TEXT, sa_14 TEXT, sa_15 TEXT, sa_16 TEXT, sa_17 TEXT, sr_0 TEXT, "
    "sr_1 TEXT, sr_2 TEXT, sr_3 TEXT, sr_4 TEXT, sr_5 TEXT, sr_6 TEXT, sr_7 TEXT, w_0 TEXT, w_1 TEXT, w_2 TEXT, w_3 "
    "TEXT, w_4 TEXT, w_5 TEXT, w_6 TEXT, w_7 TEXT, w_8 TEXT, w_9 TEXT, w_10 TEXT, w_11 TEXT, w_12 TEXT, w_13 TEXT, "
    "w_14 TEXT, w_15 TEXT, w_16 TEXT, w_17 TEXT, w_18 TEXT, w_19 TEXT, w_20 TEXT, w_21 TEXT, w_22 TEXT, w_23 TEXT, "
    "w_24 TEXT, w_25 TEXT, w_26 TEXT, w_27 TEXT, w_28 TEXT, wa_9 TEXT, wa_10 TEXT, wa_11 TEXT, wa_12 TEXT, wa_13 TEXT, "
    "wa_14 TEXT, wa_15 TEXT, wa_16 TEXT, wa_17 TEXT, wa_18 TEXT, wa_19 TEXT, wa_20 TEXT, wa_21 TEXT, wa_22 TEXT, wa_23 "
    "TEXT, wa_24 TEXT, wa_25 TEXT, wa_26 TEXT, wa_27 TEXT, wa_28 TEXT)",
    "wnd_sizes(name TEXT, width INTEGER, height INTEGER)",
};

// Sorted by index name as indexesOf returns them, with no blank after the commas inside the
// parentheses, unlike the column lists in kTables.
const QStringList kIndexes = {
    "IDX_Minyan_Name ON Minyan(Name)",
    "IDX_Minyan_StartDate ON Minyan(StartDate)",
    "IDX_aliot_date ON aliot(date)",
    "IDX_aliot_member_id ON aliot(member_id)",
    "IDX_comments_history_text ON comments_history(text)",
    "IDX_credits_date ON credits(date)",
    "IDX_credits_main_id ON credits(main_id)",
    "IDX_credits_member_id ON credits(member_id)",
    "IDX_credits_pay_date ON credits(pay_date)",
    "IDX_credits_receipt_id ON credits(receipt_id)",
    "IDX_debts_alia_id ON debts(alia_id)",
    "IDX_debts_date ON debts(date)",
    "IDX_debts_fee_charge_id ON debts(fee_charge_id)",
    "IDX_debts_member_id ON debts(member_id)",
    "IDX_expense_types_name ON expense_types(name)",
    "IDX_expenses_date ON expenses(date)",
    "IDX_fee_charges_date ON fee_charges(date)",
    "IDX_fees_members_member_id ON fees_members(member_id)",
    "IDX_letters_subject ON letters(subject)",
    "IDX_member_fees_remind_month_remind_day ON member_fees(remind_month,remind_day)",
    "IDX_member_prefs_hebyear_hebmonth_hebday ON member_prefs(hebyear,hebmonth,hebday)",
    "IDX_member_prefs_member_id ON member_prefs(member_id)",
    "IDX_member_prefs_pref ON member_prefs(pref)",
    "IDX_members_birth ON members(birth)",
    "IDX_members_partner_birth ON members(partner_birth)",
    "IDX_providers_name ON providers(name)",
    "IDX_queue_positions_last_date ON queue_positions(last_date)",
    "IDX_receipts_cancel_date ON receipts(cancel_date)",
    "IDX_receipts_date ON receipts(date)",
    "IDX_receipts_member_id ON receipts(member_id)",
    "IDX_seats_mapping_name ON seats_mapping(name)",
    "IDX_transfers_date ON transfers(date)",
    "IDX_vek_locations_name_eng ON vek_locations(name_eng)",
    "IDX_vek_locations_name_heb ON vek_locations(name_heb)",
    "IDX_week_events_date ON week_events(date)",
};

// The folder is declared before the database because members are destroyed in reverse order: the
// database object goes first, while the folder object that holds its file still exists.
class DatabaseSchemaTest : public testing::Test {
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so no test goes on with a
    // database that failed to open.
    void SetUp() override { ASSERT_EQ(0, db.Open(scratch.file("Velmora2.dat"))); }

    testsupport::ScratchDir scratch;
    SQLite::Database db;
};

} // namespace

TEST_F(DatabaseSchemaTest, ANewFileHoldsExactlyTheTablesAndIndexes)
{
    CreateDatabaseTables(&db);
    // These two counts check the expected lists themselves. A forgotten comma would merge two
    // entries into one and give 32 tables instead of 33.
    EXPECT_EQ(33, kTables.size());
    EXPECT_EQ(35, kIndexes.size());
    EXPECT_EQ(kTables, tablesOf(db));
    EXPECT_EQ(kIndexes, indexesOf(db));
    EXPECT_EQ(0, db.GetLastError());

    // Declared types are kept as written, odd ones included.
    std::optional<QString> sql;
    db.QueryScalar("select sql from sqlite_master where name='credits'", sql);
    // Stops the test before the empty optional would be dereferenced when the table is absent.
    ASSERT_TRUE(sql);
    EXPECT_TRUE(sql->contains("date string,"));
    db.QueryScalar("select sql from sqlite_master where name='seats_mapping'", sql);
    // The closing parenthesis is part of the match, so hall must also be the last thing declared
    // in the table.
    EXPECT_TRUE(sql->contains("hall BLOB)"));
    // Ids are never reused.
    db.QueryScalar("select count(*) from sqlite_master where name='sqlite_sequence'", sql);
    // SQLite creates sqlite_sequence once a table is declared with AUTOINCREMENT, so a count of 1
    // shows that at least one table is. The list from tablesOf cannot show this, since it leaves
    // the internal table out.
    EXPECT_EQ(QStringLiteral("1"), sql);
}

// The dump would catch a changed declaration, but a table dropped and made again with the same SQL
// would look the same in it. The inserted member covers that case: its row must still be counted
// after the second run.
TEST_F(DatabaseSchemaTest, RunningTheStatementsAgainChangesNothing)
{
    CreateDatabaseTables(&db);
    db.Execute("insert into members (fname) values('x')");
    const QString before = masterDump(db);
    CreateDatabaseTables(&db);
    EXPECT_EQ(before, masterDump(db));
    std::optional<QString> count;
    db.QueryScalar("select count(*) from members", count);
    EXPECT_EQ(QStringLiteral("1"), count);
}

TEST_F(DatabaseSchemaTest, AnOlderFileGetsOnlyItsMissingTablesAndKeepsItsColumns)
{
    // This has to run before CreateDatabaseTables, so that a members table with two columns is
    // already there when the full one would be made.
    ASSERT_EQ(0, db.Execute("create table members (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, fname text)"));
    CreateDatabaseTables(&db);
    const QStringList tables = tablesOf(db);
    // The table count is the full 33 because the old members table takes the place of the new one.
    // The index count below is also 33, but by another sum: 35 less IDX_members_birth and
    // IDX_members_partner_birth, whose columns the old table lacks.
    EXPECT_EQ(33, tables.size());
    EXPECT_TRUE(tables.contains("members(id INTEGER, fname TEXT)"));
    // The indexes on columns the old table lacks cannot be made yet; the rest are.
    EXPECT_EQ(33, indexesOf(db).size());
}

// The lookups of a member's, a receipt's or an honour's rows that lists,
// statements and suggestions run once per row they show.
TEST_F(DatabaseSchemaTest, LookupsByMemberReceiptAndHonourSeekAnIndex)
{
    CreateDatabaseTables(&db);
    // The table named beside a query is the one that must not be read from end to end. In the join
    // that is debts; aliot may be scanned there, since the query asks for all its rows.
    const struct {
        const char* sql;
        const char* table;
    } lookups[] = {
        {"SELECT means FROM credits WHERE credits.receipt_id = 7", "credits"},
        {"SELECT SUM(amount) FROM credits WHERE member_id=7 GROUP BY member_id", "credits"},
        {"SELECT * FROM credits WHERE id=7 OR main_id=7", "credits"},
        {"SELECT SUM(amount) FROM debts WHERE member_id=7 GROUP BY member_id", "debts"},
        {"SELECT aliot.id, debts.amount FROM aliot LEFT JOIN debts ON debts.alia_id = aliot.id", "debts"},
        {"SELECT id FROM debts WHERE fee_charge_id = 7", "debts"},
        {"SELECT * FROM member_prefs WHERE member_id=7", "member_prefs"},
        {"SELECT * FROM member_prefs WHERE member_prefs.pref = -105 OR member_prefs.pref = -106", "member_prefs"},
        {"SELECT * FROM aliot WHERE member_id = 7", "aliot"},
        {"SELECT * FROM receipts WHERE receipts.member_id = 7", "receipts"},
        {"SELECT * FROM fees_members WHERE member_id=7", "fees_members"},
    };
    for (const auto& lookup : lookups) {
        SCOPED_TRACE(lookup.sql);
        // EXPLAIN QUERY PLAN returns the steps SQLite would take without running the query, so the
        // tables can stay empty and the 7 need not match any row.
        SQLite::Table plan = db.QueryTable(QStringLiteral("EXPLAIN QUERY PLAN ") + lookup.sql);
        ASSERT_TRUE(plan.ResetRow());
        QStringList steps;
        do
            steps << plan.Value("detail");
        while (plan.NextRow());
        // A full read is described as "SCAN credits", an indexed one as "SEARCH credits USING
        // ...". All steps are looked at because a query can have several: with "id=7 OR main_id=7"
        // both sides need an index, or SQLite falls back to a scan.
        for (const QString& step : steps)
            EXPECT_FALSE(step.startsWith(QStringLiteral("SCAN ") + lookup.table)) << step.toStdString();
    }
}

// Uses plain TEST because the fixture would open a database. The unopened one must come through
// with no error recorded, and for the null pointer the check is that the call returns at all.
TEST(DatabaseSchemaClosed, NothingRunsWithoutAConnection)
{
    SQLite::Database closed;
    CreateDatabaseTables(&closed);
    CreateDatabaseTables(nullptr);
    EXPECT_EQ(0, closed.GetLastError());
}
