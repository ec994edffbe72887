// The upgrade steps of the stored versions 23 to 51.
#include "UpgradeSteps.h"

#include "core/LanguageDocument.h"
#include "settings/QueueSettings.h"
#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"
#include "ReadingCodeUpdate.h"
#include "UpgradeRunner.h"
#include "core/XmlDocument.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/WeeklyReadings.h"

namespace {

// Step 23: the honours queues move from columns of members into queue types.
void queueModel(UpgradeRunner& runner)
{
    constexpr int version = 23;
    // The object's own defaults stay in force for each limit whose key is missing, and for all
    // four when there are no settings.
    QueueSettings queue;
    if (runner.hasSettings()) {
        SettingsKeys& settings = runner.settings();
        queue.CountCohens = qint32(settings.integer(QStringLiteral("AliotQueue_MaxCohen"), queue.CountCohens));
        queue.CountLevis = qint32(settings.integer(QStringLiteral("AliotQueue_MaxLevi"), queue.CountLevis));
        queue.CountIsraelis = qint32(settings.integer(QStringLiteral("AliotQueue_MaxIsrael"), queue.CountIsraelis));
        queue.CountPayingMembers
            = qint32(settings.integer(QStringLiteral("AliotQueue_MaxMembers"), queue.CountPayingMembers));
    }
    XmlDocument document;
    queue.WriteToXml(document);
    // One text serves all five queue types, so each starts with the same limits.
    const QString xml = document.ToWideString();

    // Ties a new queue type to the two older columns of members: the one with the last date and
    // the one that says whether the member takes part. The column names go into the SQL unquoted,
    // so they must be plain identifiers.
    struct QueueType {
        const char* key;
        const char* lastColumn;
        const char* takesPartColumn;
        std::initializer_list<int> aliyahTypes;
    };
    // The aliyah types are shared out without overlap: 0 to 6 go to the first queue, 7 to MAFTIR,
    // and 9, 10 and 11 to one queue each. Type 8 belongs to none.
    static const QueueType types[] = {
        {"ALIA", "last_alia", "ole", {0, 1, 2, 3, 4, 5, 6}},
        {"KRIA_BATORAH", "last_kria", "kore", {9}},
        {"CHAZANUT", "last_chazan", "chazan", {10}},
        {"DVAR_TORAH", "last_dvar", "dover", {11}},
        {"MAFTIR", "last_maftir", "maftir", {7}},
    };
    for (const QueueType& type : types) {
        const QString name = Translate(QStringLiteral("Queues"), QString::fromLatin1(type.key));
        // When the queue type could not be inserted its members are skipped too; the last row id
        // would then be that of an earlier insert and tie them to the wrong queue.
        if (runner.run(version,
                QStringLiteral("insert into queue_type (desc, queue_settings) values('%1', '%2')")
                    .arg(SqlQuote(name), SqlQuote(xml)))
            != 0)
            continue;
        // Must be read before the next insert, which changes the connection's last row id.
        const qint64 id = runner.database().GetLastInsertRowId();
        const QString last = QString::fromLatin1(type.lastColumn);
        const QString takesPart = QString::fromLatin1(type.takesPartColumn);
        // LENGTH of NULL is NULL, so the condition leaves out members with no date as well as
        // those with an empty one.
        runner.run(version,
            QStringLiteral(
                "insert into queue_positions (member_id, queue_type_id, last_date) select members.id AS member_id, %1 "
                "AS queue_type_id, members.%2 AS last_date FROM members WHERE LENGTH(members.%2) > 0")
                .arg(id)
                .arg(last));
        runner.run(version,
            QStringLiteral("insert into members_queue_type (member_id, queue_type_id) select members.id AS member_id, "
                           "%1 AS queue_type_id FROM members WHERE members.%2 > 0")
                .arg(id)
                .arg(takesPart));
        for (int aliyahType : type.aliyahTypes) {
            runner.run(version,
                QStringLiteral("insert into aliot_types_to_queue_type (aliot_types_id, queue_type_id) values(%1, %2)")
                    .arg(aliyahType)
                    .arg(id));
        }
    }
    // Moves 1 to 2, 2 to 3 and so on, which leaves 1 free; zero and negative values stay. Each run
    // shifts again, so this must happen once per file.
    runner.run(version, QStringLiteral("update member_prefs set pref = pref + 1 where pref>=1"));
}

// Shifts a positive design mode up by one, so 1 becomes 2, and leaves 0 as it is. Like the shift
// of preferences in step 23, it cannot be repeated without changing the value again.
void settingsDesignMode(UpgradeRunner& runner)
{
    if (!runner.hasSettings())
        return;
    SettingsKeys& settings = runner.settings();
    const qint64 mode = settings.integer(QStringLiteral("Receipt_DesignMode"));
    if (mode > 0)
        settings.setInteger(QStringLiteral("Receipt_DesignMode"), mode + 1);
    // Stores the settings even when the mode did not change, so that keys set by earlier steps,
    // such as the language, are written too.
    runner.saveSettings(27);
}

// Copies a text to its new key, replacing what that key held, and then empties the old key. A
// second call for the same pair would copy the empty text over the moved one. It changes the
// settings object only and does not store it.
void moveText(UpgradeRunner& runner, const char* from, const char* to)
{
    if (!runner.hasSettings())
        return;
    SettingsKeys& settings = runner.settings();
    settings.setText(QString::fromLatin1(to), settings.text(QString::fromLatin1(from)));
    settings.setText(QString::fromLatin1(from), QString());
}

// Step 31: members with a bar-mitzva date and no reading get the reading of that week.
void readingsOfBarMitzvaDates(UpgradeRunner& runner)
{
    constexpr int version = 31;
    runner.run(version, QStringLiteral("UPDATE members SET parasha_id = NULL WHERE parasha_id = 0 AND parasha = ' ';"));
    // The names are taken in the user's language, as they are written into the member's row as
    // text; the argument asks for English, hence the negation.
    const char16_t* const* names = GetParashaNames(!runner.hebrewNames());
    SQLite::Table rows = runner.query(
        version, QStringLiteral("select id,mitzva from members where parasha_id <= 0 AND LENGTH(mitzva) = 10"));
    if (!rows.ResetRow())
        return;
    do {
        const CivilDate date = ParseStoredDashDate(rows.Value(QStringLiteral("mitzva")));
        if (!IsValidCivilDate(date))
            continue;
        const int code = ParashaCodeOfCivilDate(date);
        // Keeps the index within the names, which are used here for codes 0 to 122. A date with no
        // such code leaves the member as he is.
        if (code < 0 || code > 122)
            continue;
        // Code and name are written together so that they agree. Steps 39, 45 and 46 look the code
        // up from the name again, so the text has to be the table's own.
        runner.run(version,
            QStringLiteral("UPDATE members SET parasha_id=%1, parasha='%2' WHERE id=%3;")
                .arg(code)
                .arg(SqlQuote(QString::fromUtf16(names[code])))
                .arg(rows.Value(QStringLiteral("id")).toLongLong()));
    } while (rows.NextRow());
}

// Step 33: birthdays and wedding days become dated preference rows.
void memberDatesAsPreferences(UpgradeRunner& runner)
{
    constexpr int version = 33;
    // The rows this step makes are removed first, so that a file which already has them does not
    // end up with each date twice.
    runner.run(version, QStringLiteral("DELETE FROM member_prefs WHERE pref IN (-1, -2);"));
    // Sets the id counter back to the highest id left, or to 0 in an empty table. If ids up to 60
    // were deleted and 40 is the highest left, the next row gets 41.
    runner.run(version,
        QStringLiteral(
            "UPDATE SQLITE_SEQUENCE SET SEQ=ifnull((select max(id) from member_prefs), 0) WHERE NAME='member_prefs';"));
    SQLite::Table rows = runner.query(version,
        QStringLiteral("select id,birth,wedding from members where length(ifnull(birth, '')) > 0 or "
                       "length(ifnull(wedding, '')) > 0"));
    if (!rows.ResetRow())
        return;
    // Adds one dated row, with pref -1 for a birthday and -2 for a wedding day. The query picks
    // members who have either date, so the other may be empty and is passed over. A text that is
    // not a valid date is still kept, with 0 for both Hebrew month and day.
    auto insert = [&](qint64 member, const QString& text, int pref) {
        if (text.isEmpty())
            return;
        const CivilDate date = ParseStoredDashDate(text);
        int monthCode = 0;
        int day = 0;
        if (IsValidCivilDate(date))
            HebrewMonthDayCode(date, monthCode, day);
        // The member's own text goes in quoted: an apostrophe in it must not
        // break the statement after the older rows were deleted.
        // One arg() for all values, so that a "%3" in the text stays as it is.
        runner.run(version,
            QStringLiteral(
                "INSERT INTO member_prefs (member_id, date, pref, hebmonth, hebday) VALUES(%1, '%2', %3, %4, %5)")
                .arg(QString::number(member), SqlQuote(text), QString::number(pref), QString::number(monthCode),
                    QString::number(day)));
    };
    do {
        const qint64 member = rows.Value(QStringLiteral("id")).toLongLong();
        insert(member, rows.Value(QStringLiteral("birth")), -1);
        insert(member, rows.Value(QStringLiteral("wedding")), -2);
    } while (rows.NextRow());
}

// Replaces -1, the older mark for "no link", by NULL in the linking columns. A second run finds
// nothing left to change. With `withCreditMembers` false, credits whose member is -1 keep that
// value; step 36 converts them and step 39 does not.
void nullForMissingLinks(UpgradeRunner& runner, int version, bool withCreditMembers)
{
    static const char* const statements[] = {
        "UPDATE members SET parasha_id = NULL WHERE parasha_id = -1",
        "UPDATE members SET fees = NULL WHERE fees = -1",
        "UPDATE members SET father_id = NULL WHERE father_id = -1",
        "UPDATE members SET mother_id = NULL WHERE mother_id = -1",
        "UPDATE members SET partner_id = NULL WHERE partner_id = -1",
        "UPDATE members SET guestof_id = NULL WHERE guestof_id = -1",
        "UPDATE member_prefs SET member_id = NULL WHERE member_id = -1",
        "UPDATE aliot SET member_id = NULL WHERE member_id = -1",
        "UPDATE aliot SET MinyanId = NULL WHERE MinyanId = -1",
        "UPDATE debts SET member_id = NULL WHERE member_id = -1",
        "UPDATE debts SET alia_id = NULL WHERE alia_id = -1",
        "UPDATE debts SET fee_id = NULL WHERE fee_id = -1",
        "UPDATE debts SET fee_charge_id = NULL WHERE fee_charge_id = -1",
        "UPDATE credits SET member_id = NULL WHERE member_id = -1",
        "UPDATE credits SET bank_id = NULL WHERE bank_id = -1",
        "UPDATE credits SET receipt_id = NULL WHERE receipt_id = -1",
        "UPDATE receipts SET member_id = NULL WHERE member_id = -1",
        "UPDATE expenses SET type = NULL WHERE type = -1",
        "UPDATE expenses SET bank_id = NULL WHERE bank_id = -1",
        "UPDATE expenses SET provider_id = NULL WHERE provider_id = -1",
    };
    for (const char* sql : statements) {
        // The test goes by the start of the statement's text, so rewording that line of the list
        // would quietly switch the exception off.
        if (!withCreditMembers && QLatin1String(sql).startsWith(QLatin1String("UPDATE credits SET member_id")))
            continue;
        runner.run(version, QString::fromLatin1(sql));
    }
}

// Step 44: in Israel-only mode the older codes of the diaspora's readings.
void israelReadingCodes(UpgradeRunner& runner)
{
    if (!runner.hasSettings() || runner.settings().integer(QStringLiteral("Vek_Parsha_Mode")) != 1)
        return;
    static const int newCodes[]
        = {28, 25, 29, 99, 30, 100, 31, 30, 31, 32, 33, 32, 34, 34, 35, 36, 37, 38, 39, 39, 40, 41, 42};
    // The table has 23 entries, one for each code from 76 to 98, so 76 becomes 28, 79 becomes 99
    // and 98 becomes 42. None of the new codes lies between 76 and 98, so a member changed by one
    // pass is not caught by a later one.
    for (int old = 76; old <= 98; ++old)
        runner.run(44,
            QStringLiteral("UPDATE members SET parasha_id=%1 WHERE parasha_id=%2").arg(newCodes[old - 76]).arg(old));
}

// Step 45: reading codes from the names in the current language.
void readingCodesOfCurrentLanguage(UpgradeRunner& runner)
{
    const int place = runner.hasSettings() ? int(runner.settings().integer(QStringLiteral("Vek_Parsha_Mode"))) : 0;
    const bool english = !runner.hebrewNames();
    QList<ReadingName> names;
    for (int code = 0; code <= 122; ++code) {
        // Outside mode 0 these codes are left out, so that a name they share with another code
        // cannot bring them back after step 44 replaced them.
        if (place != 0 && code >= 76 && code <= 98)
            continue;
        const char16_t* name = ParashaName(code, english, place);
        names.append({code, name ? QString::fromUtf16(name) : QString()});
    }
    // With false, members who already have a code are set again from their name, and the highest
    // code wins where names are shared.
    runner.run(45, ReadingCodeUpdate(names, false));
}

// Adds numbered text columns, both ends included: "w" with 14 and 28 gives w_14 to w_28, fifteen
// columns. Those that exist already are passed over by the runner.
void weekEventColumns(UpgradeRunner& runner, int version, const char* prefix, int first, int last)
{
    for (int i = first; i <= last; ++i)
        runner.run(
            version, QStringLiteral("ALTER TABLE week_events ADD COLUMN %1_%2 text").arg(QLatin1String(prefix)).arg(i));
}

} // namespace

// Enters at the stored version and falls through the remaining steps, as the early steps do. A
// version below 23 matches no case, so a file that came through the early steps has to be passed
// in as 23. Many updates here build on columns or values from earlier cases, so a step cannot be
// moved on its own.
void RunLaterUpgradeSteps(UpgradeRunner& runner, int from)
{
    // Steps 40 and 47 look up the credits of each receipt; without an index
    // that is quadratic in the number of payments. The index lives only for
    // the upgrade, so that the file keeps exactly its schema.
    const QString lookupIndex = QStringLiteral("upgrade_credits_receipt_id");
    // Step 47 is the last one that needs the index, so a file at 48 or later does not pay for
    // building it.
    if (from <= 47)
        runner.run(from, QStringLiteral("create index IF NOT EXISTS %1 ON credits (receipt_id)").arg(lookupIndex));

    switch (from) {
    case 23:
        queueModel(runner);
        [[fallthrough]];
    case 24:
        runner.runAll(24, {"update members set parasha_id=NULL where parasha=''"});
        [[fallthrough]];
    case 25:
        runner.runAll(25,
            {"alter table debts add column fee_id integer default null",
                "alter table debts add column fee_charge_id integer default null"});
        [[fallthrough]];
    case 26:
        runner.runAll(26, {"alter table member_fees add column debt_type int default null"});
        [[fallthrough]];
    case 27:
        settingsDesignMode(runner);
        [[fallthrough]];
    case 28:
        runner.runAll(28, {"alter table credits add column accountno text"});
        [[fallthrough]];
    case 29:
        runner.runAll(29, {"ALTER TABLE members ADD COLUMN is_child_status integer default 0"});
        [[fallthrough]];
    case 30:
        // Renumbers the means of payment from 0, 1, 2 to -1, -2, -3. The results are negative, so
        // no later statement matches a row that was just changed. Step 40 relies on the new
        // numbers when it tests for -3.
        runner.runAll(30,
            {"create table IF NOT EXISTS payment_method (id integer PRIMARY KEY AUTOINCREMENT UNIQUE, name text)",
                "update credits set means = -1 where means = 0;", "update credits set means = -2 where means = 1;",
                "update credits set means = -3 where means = 2;"});
        [[fallthrough]];
    case 31:
        readingsOfBarMitzvaDates(runner);
        [[fallthrough]];
    case 32:
    case 33:
        memberDatesAsPreferences(runner);
        [[fallthrough]];
    case 34:
        // The default of 1 makes the receipts already in the file donations, so their bottom line
        // moves to the donation key along with them.
        runner.runAll(34, {"ALTER TABLE receipts ADD COLUMN is_donation int default 1"});
        moveText(runner, "Receipt_BottomLine", "Receipt_BottomLineDonation");
        [[fallthrough]];
    case 35:
        // A file without this table is no failure: the runner passes over "no such table".
        runner.runAll(35, {"DROP TABLE grid_sorts"});
        [[fallthrough]];
    case 36:
        runner.runAll(36,
            {"ALTER TABLE members ADD COLUMN birth_as int default 0",
                "ALTER TABLE members ADD COLUMN wedding_as int default 0"});
        nullForMissingLinks(runner, 36, true);
        [[fallthrough]];
    case 37:
        moveText(runner, "Receipt_TextAfterReceipt", "Receipt_TextAfterReceiptDonation");
        [[fallthrough]];
    case 38:
    case 39:
        // Has to come before the updates of debts below, which look for alia_id NULL; a debt still
        // marked -1 would not be linked.
        nullForMissingLinks(runner, 39, false);
        // A debt is linked only when the count is exactly 1. If a member has two matching aliot on
        // the day, the first statement leaves the debt alone rather than pick one.
        runner.runAll(39,
            {"update debts set alia_id = (select id from aliot where aliot.member_id = debts.member_id and aliot.date "
             "= debts.date)where alia_id is null and (select count(*) from aliot where aliot.member_id = "
             "debts.member_id and aliot.date = debts.date) = 1; ",
                "update debts set alia_id = (select id from aliot where aliot.member_id = debts.member_id and "
                "aliot.date = debts.date and aliot.comment)where alia_id is null and (select count(*) from aliot where "
                "aliot.member_id = debts.member_id and aliot.date = debts.date and aliot.comment) = 1; "});
        runner.run(39, ReadingCodeStatements(false));
        [[fallthrough]];
    case 40:
        // Only credits that have their receipt, and only when the receipt
        // covers that one credit: the parts of a split payment share one
        // receipt and must not each take its whole amount.
        runner.runAll(40,
            {"UPDATE credits SET amount = (SELECT amount FROM receipts WHERE receipts.member_id = credits.member_id "
             "AND receipts.id = credits.receipt_id AND means <> -3) "
             "WHERE amount = 0 AND means <> -3 "
             "AND EXISTS (SELECT 1 FROM receipts WHERE receipts.member_id = credits.member_id AND receipts.id = "
             "credits.receipt_id) "
             "AND (SELECT count(*) FROM credits AS part WHERE part.receipt_id = credits.receipt_id) = 1"});
        [[fallthrough]];
    case 41:
        // The same column as in step 34, for files that start after it; in the others it is a
        // duplicate and is passed over.
        runner.runAll(41, {"ALTER TABLE receipts ADD COLUMN is_donation int default 1"});
        [[fallthrough]];
    case 42:
    case 43:
    case 44:
        israelReadingCodes(runner);
        // Expenses already in the file count as paid on their own date; those added later start
        // unpaid through the default 0.
        runner.runAll(44,
            {"ALTER TABLE expenses ADD COLUMN paid int default 0",
                "ALTER TABLE expenses ADD COLUMN paid_date text default null",
                "UPDATE expenses SET paid = 1, paid_date = date"});
        [[fallthrough]];
    case 45:
        readingCodesOfCurrentLanguage(runner);
        [[fallthrough]];
    case 46:
        // With true, only members at -1 are touched, so the codes set in step 45 stay.
        runner.run(46, ReadingCodeStatements(true));
        [[fallthrough]];
    case 47:
        // Rebuilds the list of credits from the credits themselves, so credits 4 and 7 of one
        // receipt give "4,7". A receipt that no credit points to gets NULL, and cancelled receipts
        // keep the list they had.
        runner.runAll(47,
            {"ALTER TABLE receipts ADD COLUMN is_tax_reported int default 0",
                "ALTER TABLE receipts ADD COLUMN is_cancel_tax_reported int default 0",
                "ALTER TABLE receipts ADD COLUMN tax_confirmation_id text default null",
                "ALTER TABLE credits ADD COLUMN last_4_digits text default null",
                "UPDATE receipts SET credit_ids = (SELECT GROUP_CONCAT(id,',') FROM credits WHERE credits.receipt_id = "
                "receipts.id) WHERE cancelled=0"});
        [[fallthrough]];
    case 48:
        // Copies the member's number into receipts already reported, so that it stays with the
        // receipt if the member's own changes. Where step 47 has only just added the column, each
        // receipt is still 0 and none is filled.
        runner.runAll(48,
            {"ALTER TABLE receipts ADD COLUMN idnum text",
                "UPDATE receipts SET idnum = (SELECT idnum FROM members WHERE members.id = receipts.member_id LIMIT 1) "
                "WHERE is_tax_reported = 1"});
        [[fallthrough]];
    case 49:
        weekEventColumns(runner, 49, "w", 14, 28);
        weekEventColumns(runner, 49, "wa", 14, 28);
        [[fallthrough]];
    case 50:
        // Turns the sign around, so 35.2 becomes -35.2. A second run would undo the first, so a
        // file must pass here only once.
        runner.runAll(50, {"UPDATE vek_locations SET longitude = -longitude"});
        [[fallthrough]];
    case 51:
        weekEventColumns(runner, 51, "s", 12, 17);
        weekEventColumns(runner, 51, "sa", 12, 17);
        [[fallthrough]];
    default:
        break;
    }
    // Runs whatever version the file came from, and IF EXISTS covers those for which no index was
    // made. After a stop the runner refuses this statement as well, and the index goes with the
    // rollback.
    runner.run(CurrentSchemaVersion, QStringLiteral("drop index IF EXISTS %1").arg(lookupIndex));
}
