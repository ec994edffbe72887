// The upgrade steps of the stored versions 0 to 22.
#include "UpgradeSteps.h"

#include "app/PresentorTables.h"
#include "core/SQLiteDatabase.h"
#include "ReadingCodeUpdate.h"
#include "UpgradeRunner.h"

namespace {

// Works out the Hebrew month and day of each preference row from its stored date. It reads the
// date and writes only the two Hebrew columns, so running it again gives the same result.
// `version` only labels the failures that the runner records.
void hebrewDatesOfPreferences(UpgradeRunner& runner, int version)
{
    SQLite::Table rows = runner.query(version, QStringLiteral("select id,date from member_prefs"));
    if (!rows.ResetRow())
        return;
    do {
        const CivilDate date = ParseStoredDashDate(rows.Value(QStringLiteral("date")));
        if (!IsValidCivilDate(date))
            continue; // an unreadable date has no Hebrew day; the row keeps its text
        int monthCode = 0;
        int day = 0;
        HebrewMonthDayCode(date, monthCode, day);
        runner.run(version,
            QStringLiteral("update member_prefs set hebmonth=%1, hebday=%2 where id=%3")
                .arg(monthCode)
                .arg(day)
                .arg(rows.Value(QStringLiteral("id")).toLongLong()));
    } while (rows.NextRow());
}

// Derives the two newer language keys from the older number: 1 gives "en" and English.xml, and any
// other value, or no key at all, gives "he" and Hebrew.xml. Only the settings object changes here;
// the upgrade stores it later, in step 27 for instance.
void languageOfOlderKey(UpgradeRunner& runner)
{
    if (!runner.hasSettings())
        return;
    SettingsKeys& settings = runner.settings();
    const bool english = settings.integer(QStringLiteral("Language"), 0) == 1;
    settings.setText(QStringLiteral("LanguageCode"), english ? QStringLiteral("en") : QStringLiteral("he"));
    settings.setText(
        QStringLiteral("LanguageFile"), english ? QStringLiteral("English.xml") : QStringLiteral("Hebrew.xml"));
}

} // namespace

// Works in two parts: the fee link of each member becomes a row of its own, then the one reminder
// setting is copied to the fees. The table and the four remind columns must exist first, so step 5
// calls this after its ALTER statements.
void MigrateMemberFees(UpgradeRunner& runner)
{
    constexpr int version = 5;
    SQLite::Table links = runner.query(version, QStringLiteral("select id, fees from members where fees>0"));
    if (links.ResetRow()) {
        do {
            runner.run(version,
                QStringLiteral("insert into fees_members (fee_id, member_id) values (%1, %2)")
                    .arg(links.Value(QStringLiteral("fees")).toInt())
                    .arg(links.Value(QStringLiteral("id")).toInt()));
        } while (links.NextRow());
        // Cleared only after the links were copied, because this column is their only source. With
        // the links gone, a second run finds no fees above 0 and inserts nothing twice.
        runner.run(version, QStringLiteral("update members set fees=null"));
    }

    // These values hold for each setting that has no row: the first day of the first month, not by
    // the Hebrew calendar, and no reminder.
    int month = 1;
    int day = 1;
    bool hebrew = false;
    bool remind = false;
    // In LIKE the underscore stands for any one character, so the query may return other names as
    // well; the exact comparisons below pick the four that count.
    SQLite::Table rows
        = runner.query(version, QStringLiteral("select value,name FROM settings where name like 'fees_%'"));
    if (rows.ResetRow()) {
        do {
            const QString name = rows.Value(QStringLiteral("name"));
            const int value = rows.Value(QStringLiteral("value")).trimmed().toInt();
            if (name == QLatin1String("fees_month"))
                month = value;
            else if (name == QLatin1String("fees_day"))
                day = value;
            else if (name == QLatin1String("fees_align_hebrew"))
                hebrew = value == 1;
            else if (name == QLatin1String("fees_remind"))
                remind = value == 1;
        } while (rows.NextRow());
    }
    // There is no WHERE, since the older settings were common to all fees: each member fee starts
    // with the same reminder.
    runner.run(version,
        QStringLiteral("update member_fees set remind_month=%1, remind_day=%2, remind_heb=%3, remind=%4")
            .arg(month)
            .arg(day)
            .arg(hebrew ? 1 : 0)
            .arg(remind ? 1 : 0));
}

// Enters the switch at the stored version and falls through to the end, so a file at 12 runs steps
// 12 to 22 and skips the earlier ones. A version above 22 matches no case and nothing runs. Steps
// may meet columns that the file already has; the runner does not count a duplicate column as a
// failure, and this lets the ALTER statements be repeated. Later steps rely on the columns of
// earlier ones, so the order of the cases matters.
void RunEarlyUpgradeSteps(UpgradeRunner& runner, int from)
{
    switch (from) {
    case 0:
        runner.runAll(0,
            {"ALTER TABLE members ADD COLUMN last_maftir text",
                "ALTER TABLE members ADD COLUMN maftir integer default 0"});
        [[fallthrough]];
    case 1:
        runner.runAll(1,
            {"ALTER TABLE credits ADD COLUMN means integer default 0",
                "ALTER TABLE credits ADD COLUMN reference text"});
        [[fallthrough]];
    case 2:
        runner.runAll(
            2, {"ALTER TABLE week_events ADD COLUMN sr_6 text", "ALTER TABLE week_events ADD COLUMN sr_7 text"});
        [[fallthrough]];
    case 3:
        runner.runAll(3,
            {"ALTER TABLE members ADD COLUMN prefix text", "ALTER TABLE members ADD COLUMN suffix text",
                "ALTER TABLE receipts ADD COLUMN prefix text", "ALTER TABLE receipts ADD COLUMN suffix text"});
        [[fallthrough]];
    case 4:
        runner.runAll(4, {"ALTER TABLE members ADD COLUMN comment text"});
        [[fallthrough]];
    case 5:
        runner.runAll(5,
            {"create table IF NOT EXISTS fees_members (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, fee_id integer, "
             "member_id integer)",
                "ALTER TABLE fee_charges ADD COLUMN fee_id integer",
                "ALTER TABLE member_fees ADD COLUMN remind_month int",
                "ALTER TABLE member_fees ADD COLUMN remind_day int",
                "ALTER TABLE member_fees ADD COLUMN remind_heb int", "ALTER TABLE member_fees ADD COLUMN remind int"});
        MigrateMemberFees(runner);
        [[fallthrough]];
    case 6:
        runner.runAll(6, {"create table IF NOT EXISTS col_sizes (name text PRIMARY KEY UNIQUE, sizes text)"});
        [[fallthrough]];
    // Three versions share one step, so a file at 9 does the work of 8 again: the Hebrew days come
    // out the same and the columns that exist are passed over.
    case 7:
    case 8:
    case 9:
        hebrewDatesOfPreferences(runner, 8);
        runner.runAll(8,
            {"ALTER TABLE members ADD COLUMN partner_mother_name text",
                "ALTER TABLE members ADD COLUMN partner_father_name text",
                "ALTER TABLE members ADD COLUMN partner_birth text"});
        [[fallthrough]];
    case 10:
        // The presentation display's two tables, as the schema creates them;
        // through the runner, so that a failure is recorded and stops the upgrade.
        for (const QString& sql : PresentorTableStatements())
            runner.run(10, sql);
        [[fallthrough]];
    case 11:
        // The guest member's row; it exists already in most files.
        runner.run(11, QStringLiteral("insert or ignore into members (id) values(0)"));
        [[fallthrough]];
    case 12:
        runner.runAll(12, {"ALTER TABLE members ADD COLUMN parasha_id integer default -1"});
        // Needs the column added just above. With false, each member whose name is known gets its
        // code; the others keep the default -1.
        runner.run(12, ReadingCodeStatements(false));
        [[fallthrough]];
    case 13:
        // Letters already in the file are marked plain, while the column default gives 0 to those
        // inserted later without a value.
        runner.runAll(13, {"alter table letters add column plain int default 0", "update letters set plain=1"});
        [[fallthrough]];
    case 14:
    case 15:
        ConvertOlderSettingsRows(runner);
        [[fallthrough]];
    case 16:
        runner.runAll(16,
            {"alter table members add column guestof_id integer default -1",
                "alter table members add column guestof_name text"});
        // Runs after step 15, which turns the older settings rows into keys, so that the
        // "Language" key is there to be read.
        languageOfOlderKey(runner);
        [[fallthrough]];
    case 17:
        runner.runAll(17, {"alter table aliot add column MinyanId integer default -1"});
        [[fallthrough]];
    case 18:
        runner.runAll(18,
            {"alter table letters add column report_settings_account_balance text default ''",
                "alter table Minyan add column StartDate string",
                "alter table Minyan add column ValidateShabbat int default 0"});
        [[fallthrough]];
    case 19:
        runner.runAll(19, {"alter table credits add column pay_date text"});
        // The ids are filled in only when the column was really added. If it exists already, the
        // ALTER returns an error code and the update is skipped, which leaves links between
        // credits as they are.
        if (runner.run(19, QStringLiteral("alter table credits add column main_id text")) == 0)
            runner.run(19, QStringLiteral("update credits set main_id=id"));
        // The order matters: credit_ids must take over the single credit_id before that is set to
        // -1 and its column dropped. Swapping them would lose the link from receipt to credit.
        runner.runAll(19,
            {"alter table credits add column branch text", "alter table credits add column bank text",
                "update credits set pay_date=date", "alter table receipts add column credit_ids text",
                "update receipts set credit_ids=credit_id", "update receipts set credit_id=-1",
                "alter table receipts drop column credit_id", "alter table members add column state text",
                "alter table members add column country text"});
        [[fallthrough]];
    case 20:
        runner.runAll(20, {"alter table debts add column mark int default 0"});
        [[fallthrough]];
    case 21:
    case 22:
        // Gives a credit without a main credit its own id, and leaves those that point to another
        // alone. The mark column is the one of step 20, repeated for files that start at 21 or 22.
        runner.runAll(22,
            {"update credits set main_id=id where main_id is null or main_id=0",
                "alter table debts add column mark int default 0"});
        [[fallthrough]];
    default:
        break;
    }
}
