/*
 * Runs the database upgrade on real SQLite files in a scratch directory and checks what it leaves
 * in the file, the settings object and the backup folder. A typical test builds a file as an older
 * version had it, inserts rows that the upgrade must convert, calls open() and compares the
 * outcome through value() and column(). The connection, settings, language code and backup folder
 * are fixture members that open() passes on, so a test sets them before that call. The failure
 * tests fill the disk or make the file read-only, then reopen it to see that columns and rows are
 * unchanged.
 */
#include <gtest/gtest.h>

#include "FullDiskVfs.h"
#include "OlderDatabaseFixture.h"
#include "TestSupport.h"
#include "calendar/WeeklyReadings.h"
#include "app/BackupOrigin.h"
#include "app/DatabaseSchema.h"
#include "app/DatabaseUpgrade.h"
#include "core/SQLiteDatabase.h"
#include "core/SettingsTable.h"
#include "settings/Velmo2Settings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <functional>

namespace {

QString english(int code) { return QString::fromUtf16(GetParashaNames(true)[code]); }

QString hebrew(int code) { return QString::fromUtf16(GetParashaNames(false)[code]); }

// Makes an SQL text literal by doubling apostrophes, so that a name such as O'Day becomes 'O''Day'
// and does not end the literal early.
QString quoted(QString text) { return "'" + text.replace("'", "''") + "'"; }

class DatabaseUpgradeTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, db.Open(path())); }

    QString path() const { return scratch.file("Velmora2.dat"); }

    QString value(const QString& sql)
    {
        std::optional<QString> v;
        db.QueryScalar(sql, v);
        return v ? *v : QStringLiteral("<none>");
    }

    // Collects the first column of the result in row order. ResetRow() already stands on the first
    // row, hence the do-while; a result without rows gives an empty list.
    QStringList column(const QString& sql)
    {
        QStringList values;
        SQLite::Table t = db.QueryTable(sql);
        if (t.ResetRow()) {
            do
                values << t.Value(0);
            while (t.NextRow());
        }
        return values;
    }

    int storedVersion() { return value("select value from settings where name='dbver'").toInt(); }

    // The open sequence's part: missing tables first, then the upgrade.
    UpgradeResult open(bool newFile = false)
    {
        CreateDatabaseTables(&db);
        UpgradeContext context;
        context.storedVersion = storedVersion();
        context.newDatabaseFile = newFile;
        context.languageCode = languageCode;
        context.backupFolder = backupFolder;
        context.settings = &settings;
        // Saves through the connection the upgrade passes in, not through the fixture's db, so the
        // settings row is written on the same connection as the upgrade's own changes.
        context.saveSettings = [this](SQLite::Database& connection) {
            return SaveSerializable("Velmo2Settings", &connection, &settings);
        };
        return UpgradeDatabase(db, context);
    }

    // Declared before db on purpose: members are destroyed in reverse order, so the connection
    // goes first and the directory that holds its file goes after it.
    testsupport::ScratchDir scratch;
    SQLite::Database db;
    Velmo2Settings settings;
    QString languageCode = "en";
    // Left empty, the backups are expected in a "Backups" folder beside the data file; a test that
    // needs another place sets it before open().
    QString backupFolder;
};

QStringList freshColumnSets()
{
    testsupport::ScratchDir dir;
    SQLite::Database fresh;
    fresh.Open(dir.file("fresh.dat"));
    CreateDatabaseTables(&fresh);
    return ColumnSets(fresh);
}

// The declared indexes by name and definition, in name order.
QStringList indexNames(SQLite::Database& db)
{
    // SQLite's automatic indexes for PRIMARY KEY and UNIQUE have a null sql text, so the "is not
    // null" filter leaves just the indexes that were created by a statement.
    QStringList indexes;
    SQLite::Table rows
        = db.QueryTable("select name, sql from sqlite_master where type='index' and sql is not null order by name");
    if (rows.ResetRow()) {
        do
            indexes << rows.Value(0) + " " + rows.Value(1);
        while (rows.NextRow());
    }
    return indexes;
}

QStringList freshIndexes()
{
    testsupport::ScratchDir dir;
    SQLite::Database fresh;
    fresh.Open(dir.file("fresh.dat"));
    CreateDatabaseTables(&fresh);
    return indexNames(fresh);
}

} // namespace

TEST_F(DatabaseUpgradeTest, EveryOlderVersionEndsWithTheCurrentSchemaAndNoFailures)
{
    // The expected side is taken with no column ignored, while the older honours columns are
    // stripped from the upgraded side. The comparison therefore also requires that a fresh schema
    // has none of those names.
    const QStringList expected = freshColumnSets();
    for (int version : {0, 7, 14, 21, 22, 23, 32, 35, 38, 42, 43, 45, 49, 51, 52}) {
        SCOPED_TRACE(version);
        // Each version needs a file of its own: the connection is closed before the file is
        // removed, and the next Open() then creates an empty one for BuildOlderSchema.
        db.Close();
        QFile::remove(path());
        ASSERT_EQ(0, db.Open(path()));
        BuildOlderSchema(db, version);
        const UpgradeResult result = open();
        // 52 is the current version, so the last entry of the list has nothing to upgrade and must
        // report UpToDate; the others must report Upgraded.
        EXPECT_EQ(version < 52 ? UpgradeResult::Upgraded : UpgradeResult::UpToDate, result.status)
            << result.failures.join("\n").toStdString();
        EXPECT_TRUE(result.failures.isEmpty()) << result.failures.join("\n").toStdString();
        EXPECT_EQ(52, result.version);
        EXPECT_EQ(52, storedVersion());
        // The second open adds the indexes that older columns kept out.
        CreateDatabaseTables(&db);
        // The older honours columns stay in older files; nothing reads them.
        EXPECT_EQ(expected,
            ColumnSets(db,
                {"last_alia", "ole", "last_kria", "kore", "last_chazan", "chazan", "last_dvar", "dover", "last_maftir",
                    "maftir"}));
        EXPECT_EQ(0, value("select count(*) from sqlite_master where name='grid_sorts'").toInt());
        // Nothing of the upgrade's own making stays behind.
        EXPECT_EQ(freshIndexes(), indexNames(db));
    }
}

TEST_F(DatabaseUpgradeTest, TheOldestFileCarriesItsDataOver)
{
    BuildOlderSchema(db, 0);
    // The rows cover one case each. Credit 1 is alone on receipt 1, credits 2 and 3 share receipt
    // 2, and credit 4 has receipt_id -1. Member 1's reading text matches no name, so his date must
    // decide; member 2's is the name of reading 0 with a space in front, one after the third
    // letter and one at the end. Member 2 also has an empty wedding date and no fee, which must
    // produce no rows.
    ASSERT_EQ(0,
        db.Execute(QStringLiteral(
            "insert into member_fees (id, desc, amount) values(2, 'Yearly', 360);"
            "insert into members (id, fname, lname, birth, wedding, mitzva, parasha, fees, last_alia, ole, kore) values"
            " (1, 'Avraham', 'Cohen', '1980-05-12', '2005-06-01', '1993-05-22', 'unknown', 2, '2020-01-04', 1, 0),"
            " (2, 'Sean', 'O''Brien', '1975-01-01', '', '', %1, 0, '', 0, 1);"
            "insert into member_prefs (id, member_id, date, pref) values(1, 1, '2000-03-20', 1);"
            "insert into settings (name, value) values('fees_month', '3'), ('fees_day', '15'), ('fees_remind', '1'),"
            " ('pwd_timeout', '10'), ('receipt_bkcolor', '0'), ('gift_amount', '36.5'), ('receipt_official', '2'),"
            " ('vek_times_flags', '268435456'), ('events_precede_shabbat', '1');"
            "insert into credits (id, member_id, amount, receipt_id, date) values"
            " (1, 1, 0, 1, '2010-01-01'), (2, 1, 0, 2, '2010-02-01'), (3, 1, 0, 2, '2010-02-01'), (4, 2, 0, -1, "
            "'2010-03-01');"
            "insert into receipts (id, member_id, amount, credit_id, cancelled, date) values"
            " (1, 1, 100, 1, 0, '2010-01-01'), (2, 1, 300, 2, 0, '2010-02-01');"
            "insert into letters (subject, body) values('Welcome', 'Shalom');"
            "insert into vek_locations (id, name_eng, longitude) values(1, 'Jerusalem', 35.2), (2, 'New York', -73.9);"
            "insert into expenses (id, amount, date) values(1, 50, '2011-02-02');")
                       .arg(quoted(" " + english(0).left(3) + " " + english(0).mid(3) + " "))))
        << db.GetLastError();
    CreateDatabaseTables(&db); // the open sequence makes the missing tables first
    db.Close();
    // The bytes are read while the connection is closed, so they are the complete file as it
    // stands on disk. Tables were created before this point because open() creates them again
    // ahead of the upgrade, and the snapshot should already include that.
    const QByteArray original = [&] {
        QFile f(path());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    ASSERT_EQ(0, db.Open(path()));

    const UpgradeResult result = open();
    ASSERT_EQ(UpgradeResult::Upgraded, result.status) << result.failures.join("\n").toStdString();

    // The backup is the file as it was, where the backups window looks, under
    // the file's name: every row as it stood, and a note of the file it was
    // made from.
    EXPECT_EQ(QDir(scratch.file("Backups")).absolutePath(), QFileInfo(result.backupPath).absolutePath());
    // The name is a four-digit group and five two-digit groups joined by underscores, then a space
    // and the data file's name, as in "2024_03_15_09_30_00 Velmora2.dat".
    EXPECT_TRUE(
        QFileInfo(result.backupPath).fileName().contains(QRegularExpression("^\\d{4}(_\\d\\d){5} Velmora2\\.dat$")));
    EXPECT_EQ(OriginOfBackup(result.backupPath, path()), BackupOrigin::ThisFile);
    // Opens the bytes as a database of their own and dumps the rows. The backup has one settings
    // row more than the original, the note of its source file, so bytes could not be compared
    // directly; the row is deleted on both sides. Both calls use the same scratch name, hence the
    // removal first.
    const auto rowsWithoutTheNote = [&](const QByteArray& bytes) {
        const QString copy = scratch.file("rows.dat");
        QFile::remove(copy);
        EXPECT_TRUE(testsupport::writeFileBytes(copy, bytes));
        SQLite::Database file;
        EXPECT_EQ(0, file.Open(copy));
        file.Execute("delete from settings where name='backup_of_data_file'");
        return DataDump(file);
    };
    EXPECT_EQ(rowsWithoutTheNote(original), rowsWithoutTheNote(testsupport::fileBytes(result.backupPath)));

    // Fees: links and reminders.
    EXPECT_EQ(QStringList {"2|1"}, column("select fee_id || '|' || member_id from fees_members"));
    // The member's fee number has moved to fees_members as "2|1", so the old column must now be
    // null, which shows here as no row.
    EXPECT_EQ("<none>", value("select fees from members where id=1 and fees is not null"));
    // The month, day and reminder flag come from the settings rows fees_month 3, fees_day 15 and
    // fees_remind 1, which applied to the whole file and are now held per fee.
    EXPECT_EQ("3|15|0|1", value("select remind_month||'|'||remind_day||'|'||remind_heb||'|'||remind from member_fees"));
    // Readings: the week of the bar-mitzva date; a name matches whatever its spacing.
    EXPECT_EQ(QString::number(ParashaCodeOfCivilDate(CivilDate(22, 5, 1993))),
        value("select parasha_id from members where id=1"));
    EXPECT_EQ("0", value("select parasha_id from members where id=2"));
    // The queue model.
    EXPECT_EQ(5, value("select count(*) from queue_type").toInt());
    // Both members had an honours flag set and so belong to a queue type, but member 2's last
    // dates are empty. He gets a membership without a position, and this query finds member 1
    // alone.
    EXPECT_EQ("1|2020-01-04", value("select member_id||'|'||last_date from queue_positions"));
    EXPECT_EQ(QStringList({"1", "2"}), column("select member_id from members_queue_type order by member_id"));
    EXPECT_EQ(11, value("select count(*) from aliot_types_to_queue_type").toInt());
    // Preferences: the older one moved up, birthdays and a wedding day added.
    EXPECT_EQ("2", value("select pref from member_prefs where id=1"));
    // Birthdays are stored with pref -1 and wedding days with -2. Member 1 gets both rows, member
    // 2 just the birthday.
    EXPECT_EQ(QStringList({"1|1980-05-12|-1", "1|2005-06-01|-2", "2|1975-01-01|-1"}),
        column("select member_id||'|'||date||'|'||pref from member_prefs where pref<0 order by member_id, pref desc"));
    EXPECT_EQ("0", value("select count(*) from member_prefs where hebmonth is null or hebday is null or hebday=0"));
    // Payments: means renumbered, dates and groups kept, receipt amounts only where the receipt has that one credit.
    EXPECT_EQ(QStringList({"1|-1|2010-01-01|1|100.0", "2|-1|2010-02-01|2|0.0", "3|-1|2010-02-01|3|0.0",
                  "4|-1|2010-03-01|4|0.0"}),
        column("select id||'|'||means||'|'||pay_date||'|'||main_id||'|'||amount from credits order by id"));
    // The receipt number -1 has been turned into null.
    EXPECT_EQ("<none>", value("select receipt_id from credits where id=4 and receipt_id is not null"));
    // Receipt 2 lists both of its credits, "2,3", although its old credit_id named only credit 2.
    EXPECT_EQ(QStringList({"1", "2,3"}), column("select credit_ids from receipts order by id"));
    EXPECT_EQ("1", value("select plain from letters"));
    // The sign of a longitude is turned round: 35.2 becomes -35.2 and -73.9 becomes 73.9. Running
    // this step twice would restore the old value, which is why other tests use a longitude to
    // tell whether the upgrade ran.
    EXPECT_EQ(QStringList({"-35.2", "73.9"}), column("select longitude from vek_locations order by id"));
    EXPECT_EQ("1|2011-02-02", value("select paid||'|'||paid_date from expenses"));

    // The older settings rows are in the settings object, stored, and gone.
    EXPECT_EQ(10, settings.IdleTimeOut);
    EXPECT_EQ(COLORREF(16777215), settings.Receipt_BkColor);
    EXPECT_EQ(QStringLiteral("36.50"), settings.Gift_Amount.toString());
    EXPECT_EQ(3, settings.Receipt_DesignMode); // 2 read, then raised by one at version 27
    EXPECT_EQ(0, settings.Vek.timesOfDaySettings.flagCandleLighting);
    EXPECT_EQ("he", settings.LanguageCode);
    // fees_month and fees_day are the two older rows that stay in the table; the others inserted
    // above must be gone once their values are in the settings object or in member_fees.
    EXPECT_EQ(QStringList({"Velmo2Settings", "dbver", "fees_day", "fees_month"}),
        column("select name from settings order by name"));
    // Loads into a new object, because the checks above would pass even if the values had been
    // changed in memory and not saved.
    Velmo2Settings stored;
    ASSERT_TRUE(LoadSerializable("Velmo2Settings", &db, &stored));
    EXPECT_EQ(10, stored.IdleTimeOut);
}

TEST_F(DatabaseUpgradeTest, OpeningAgainChangesNothing)
{
    BuildOlderSchema(db, 0);
    db.Execute("insert into members (id, fname, birth, parasha) values(1, 'A', '1980-05-12', 'x');"
               "insert into credits (id, member_id, amount, receipt_id, date) values(1, 1, 0, 1, '2010-01-01');"
               "insert into receipts (id, member_id, amount, credit_id, date) values(1, 1, 10, 1, '2010-01-01');"
               "insert into vek_locations (id, longitude) values(1, 35.2)");
    ASSERT_EQ(UpgradeResult::Upgraded, open().status);
    // Creates tables once more before the snapshot, as open() will do the same, so whatever that
    // call adds is not mistaken for a change by the second upgrade.
    CreateDatabaseTables(&db);
    const QString before = DataDump(db);
    // The folder listing is compared as well: a second open must not write another backup.
    const QStringList backups = QDir(scratch.file("Backups")).entryList(QDir::Files);

    const UpgradeResult again = open();
    EXPECT_EQ(UpgradeResult::UpToDate, again.status);
    EXPECT_TRUE(again.backupPath.isEmpty());
    EXPECT_EQ(before, DataDump(db));
    EXPECT_EQ(backups, QDir(scratch.file("Backups")).entryList(QDir::Files));
}

TEST_F(DatabaseUpgradeTest, NewAndNewerFilesRunNoStep)
{
    CreateDatabaseTables(&db);
    db.Execute("insert into vek_locations (id, longitude) values(1, 35.2)");
    // This file has no dbver row yet, so it looks like version 0. The new-file flag is what tells
    // them apart: the version is set to 52 at once, the longitude keeps its sign and no backup
    // folder appears.
    UpgradeResult result = open(true);
    EXPECT_EQ(UpgradeResult::UpToDate, result.status);
    EXPECT_EQ(52, storedVersion());
    EXPECT_EQ("35.2", value("select longitude from vek_locations"));
    EXPECT_FALSE(QDir(scratch.file("Backups")).exists());

    // A file from a later version keeps its number. Lowering 53 to 52 would make that later
    // version repeat a step on data already converted.
    db.Execute("replace into settings (name, value) values('dbver', '53')");
    result = open();
    EXPECT_EQ(UpgradeResult::UpToDate, result.status);
    EXPECT_EQ(53, result.version);
    EXPECT_EQ(53, storedVersion());
    EXPECT_EQ("35.2", value("select longitude from vek_locations"));
}

TEST_F(DatabaseUpgradeTest, NoBackupMeansNoUpgrade)
{
    BuildOlderSchema(db, 49);
    db.Execute("insert into vek_locations (id, longitude) values(1, 35.2)");
    // A file where the backup folder should be: the folder cannot be made.
    QFile blocker(scratch.file("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The path runs through a plain file, so creating the directory fails whatever rights the user
    // has. The upgrade must then give up before it changes the version or the rows.
    backupFolder = scratch.file("blocked/Backups");

    const UpgradeResult result = open();
    EXPECT_EQ(UpgradeResult::BackupFailed, result.status);
    EXPECT_FALSE(result.changedFile());
    EXPECT_EQ(49, result.version);
    EXPECT_EQ(49, storedVersion());
    EXPECT_EQ("35.2", value("select longitude from vek_locations"));
}

TEST_F(DatabaseUpgradeTest, AFileThatFailsStopsTheUpgradeAndStaysExactlyAsItWas)
{
    // Each case spoils the open connection after the data is in place, so the fault first shows
    // while open() runs and not while the test prepares its file.
    const struct {
        const char* name;
        std::function<void(SQLite::Database&)> fail;
    } cases[] = {
        // SQLite rolls the transaction back by itself when the disk is full.
        {"full",
            [](SQLite::Database& file) {
                // Lets the file grow by five pages and no more: with 40 pages the limit becomes
                // 45, and a statement that needs a 46th gets SQLITE_FULL. The limit belongs to the
                // connection and is gone after the reopening below.
                std::optional<QString> pages;
                file.QueryScalar("pragma page_count", pages);
                file.Execute(QStringLiteral("pragma max_page_count = %1").arg(pages.value_or("0").toInt() + 5));
            }},
        {"read-only",
            [this](SQLite::Database& file) {
                // The flag is static and affects later Open() calls too, so it is set just around
                // this one and cleared again; otherwise the reopening after the upgrade would also
                // be read-only.
                file.Close();
                SQLite::Database::OpenAllReadOnly = true;
                file.Open(path());
                SQLite::Database::OpenAllReadOnly = false;
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db.Close();
        QFile::remove(path());
        QDir(scratch.file("Backups")).removeRecursively();
        ASSERT_EQ(0, db.Open(path()));
        BuildOlderSchema(db, 0);
        // Three hundred members with dates, readings and receipts give the upgrade more to write
        // than the five spare pages can take. The reading names repeat after fifty: id 50 has name
        // 0 again.
        for (int id = 1; id <= 300; ++id) {
            db.Execute(QStringLiteral("insert into members (id, fname, lname, birth, last_alia, ole, parasha) values"
                                      "(%1, 'Member %1', 'Family', '1980-05-12', '2020-01-04', 1, %2);"
                                      "insert into receipts (id, member_id, amount, credit_id, date) values"
                                      "(%1, %1, 18, %1, '2010-01-01')")
                           .arg(id)
                           .arg(quoted(english(id % 50))));
        }
        // The snapshot comes after the table creation, since open() performs that outside the
        // upgrade and the upgrade's rollback would not undo it.
        CreateDatabaseTables(&db);
        const QStringList columns = ColumnSets(db);
        const QString data = DataDump(db);
        c.fail(db);

        const UpgradeResult result = open();
        EXPECT_EQ(UpgradeResult::Stopped, result.status) << result.failures.join("\n").toStdString();
        EXPECT_FALSE(result.changedFile());
        EXPECT_EQ(0, result.version);
        EXPECT_FALSE(db.InTransaction());
        // Reopening drops the page limit or the read-only mode and makes the checks read what is
        // on disk, not what the failed connection still held.
        db.Close();
        ASSERT_EQ(0, db.Open(path()));
        EXPECT_EQ("<none>", value("select value from settings where name='dbver'"));
        EXPECT_EQ(columns, ColumnSets(db));
        EXPECT_EQ(data, DataDump(db));
        // The members have an honours date and flag, so a step that had been kept would have left
        // rows here.
        EXPECT_EQ(0, value("select count(*) from queue_positions").toInt());
    }
}

// A disk that fills up at one of the upgrade's statements makes SQLite end the
// transaction itself; every later statement would then commit on its own, and
// the next open would find half an upgrade.
TEST_F(DatabaseUpgradeTest, ADiskFullAtAnyStatementLeavesTheFileExactlyAsItWas)
{
    // The texts are matched against running statements, so they must stay equal to a part of the
    // upgrade's own SQL. One case fails while an index is built, the other at a single-row insert.
    for (const char* failingStatement :
        {"create index IF NOT EXISTS upgrade_credits_receipt_id", "into members (id) values(0)"}) {
        SCOPED_TRACE(failingStatement);
        db.Close();
        QFile::remove(path());
        QDir(scratch.file("Backups")).removeRecursively();
        ASSERT_EQ(0, db.Open(path()));
        BuildOlderSchema(db, 0);
        // With member 0 removed, the armed insert of that member has a row to write; without a
        // write the full disk would not be noticed.
        db.Execute("delete from members where id=0");
        for (int id = 1; id <= 300; ++id) {
            db.Execute(QStringLiteral("insert into members (id, fname, lname, birth, parasha) values"
                                      "(%1, 'Member %1', 'Family', '1980-05-12', %2);"
                                      "insert into credits (id, member_id, amount, receipt_id, date) values"
                                      "(%1, %1, 18, %1, '2010-01-01');"
                                      "insert into receipts (id, member_id, amount, credit_id, date) values"
                                      "(%1, %1, 18, %1, '2010-01-01')")
                           .arg(id)
                           .arg(quoted(english(id % 50))));
        }
        CreateDatabaseTables(&db);
        const QStringList columns = ColumnSets(db);
        const QString data = DataDump(db);
        // A connection keeps the VFS it was opened with, so db is closed here and opened again
        // once the full disk is installed.
        db.Close();
        {
            FullDiskVfs disk;
            ASSERT_EQ(0, db.Open(path()));
            // Arming needs the handle of an open connection, so it follows Open(). Up to the armed
            // statement the upgrade writes normally.
            disk.armAt(db.Handle(), failingStatement);
            const UpgradeResult result = open();
            // Proves that the armed statement ran and a write was refused; Stopped alone could
            // have another cause.
            EXPECT_GT(disk.failedWrites(), 0);
            EXPECT_EQ(UpgradeResult::Stopped, result.status) << result.failures.join("\n").toStdString();
            EXPECT_FALSE(result.changedFile());
            EXPECT_FALSE(db.InTransaction());
            // The connection still uses the disk object's VFS and must be closed before that
            // object is destroyed at the end of this block.
            db.Close();
        }
        ASSERT_EQ(0, db.Open(path()));
        EXPECT_EQ("<none>", value("select value from settings where name='dbver'"));
        EXPECT_EQ(columns, ColumnSets(db));
        EXPECT_EQ(data, DataDump(db));
    }
}

TEST_F(DatabaseUpgradeTest, FailedStatementsAreReportedAndTheRestStillRuns)
{
    BuildOlderSchema(db, 29);
    // The trigger makes one step fail without harming the file: raise(abort) undoes the current
    // statement but leaves the transaction open, so later steps can go on. This differs from a
    // full disk, which stops the upgrade.
    db.Execute(
        "insert into credits (id, means) values(1, 0);"
        "insert into vek_locations (id, longitude) values(1, 35.2);"
        "create trigger no_means before update of means on credits begin select raise(abort, 'means are locked'); end");
    const UpgradeResult result = open();
    EXPECT_EQ(UpgradeResult::UpgradedWithErrors, result.status);
    ASSERT_EQ(1, result.failures.size()) << result.failures.join("\n").toStdString();
    // The report names the step's version and then SQLite's message; more text may follow, hence
    // startsWith.
    EXPECT_TRUE(result.failures[0].startsWith("version 30: means are locked")) << result.failures[0].toStdString();
    EXPECT_EQ(52, storedVersion());
    EXPECT_EQ("-35.2", value("select longitude from vek_locations"));
}

TEST_F(DatabaseUpgradeTest, MemberDatesWithApostrophesKeepTheirPreferences)
{
    BuildOlderSchema(db, 33);
    db.Execute("insert into members (id, birth, wedding) values(7, '1990-02-03 (O''Day)', '2015-08-09');"
               "insert into member_prefs (member_id, date, pref) values(7, '1990-02-03', -1), (7, '2015-08-09', -2), "
               "(7, '2001-01-01', 3)");
    ASSERT_EQ(UpgradeResult::Upgraded, open().status);
    // The birthday row now has the member's full text, apostrophe included, and the ordinary
    // preference is unchanged. Ordering by "pref=3" first puts that one last, as the comparison
    // gives 0 for the others. In the months below, counted from Tishrei, Shevat is 5 and Av is 11.
    EXPECT_EQ(QStringList({"1990-02-03 (O'Day)|-1", "2015-08-09|-2", "2001-01-01|3"}),
        column("select date||'|'||pref from member_prefs where member_id=7 order by pref=3, pref desc"));
    // 3 February 1990 is 8 Shevat 5750; 9 August 2015 is 24 Av 5775.
    EXPECT_EQ(QStringList({"5|8", "11|24"}),
        column("select hebmonth||'|'||hebday from member_prefs where pref<0 order by pref desc"));
}

TEST_F(DatabaseUpgradeTest, MemberDatesKeepPercentSignsAsTheyStand)
{
    BuildOlderSchema(db, 33);
    // The text holds QString::arg markers. If it were put into a statement by one arg() call and
    // another followed, the later value would replace "%3" inside the date; the text must come
    // through whole.
    db.Execute("insert into members (id, birth) values(8, '1990-02-03 %3 %4 %5')");
    ASSERT_EQ(UpgradeResult::Upgraded, open().status);
    EXPECT_EQ(QStringList({"1990-02-03 %3 %4 %5|-1|5|8"}),
        column("select date||'|'||pref||'|'||hebmonth||'|'||hebday from member_prefs where member_id=8"));
}

TEST_F(DatabaseUpgradeTest, ReceiptAmountsGoOnlyToTheirOwnSingleCredit)
{
    BuildOlderSchema(db, 40);
    db.Execute("insert into receipts (id, member_id, amount) values(1, 5, 100), (2, 5, 300), (3, 6, 50), (4, 5, 70);"
               "insert into credits (id, member_id, amount, receipt_id, means) values"
               " (1, 5, 0, 1, -1)," // its receipt's only credit: takes 100
               " (2, 5, 0, 2, -1), (3, 5, 0, 2, -2)," // parts of one payment: stay as they are
               " (4, 5, 0, NULL, -1)," // no receipt: stays 0
               " (5, 5, 0, 3, -1)," // a receipt of another member: stays 0
               " (6, 5, 0, 4, -3)," // a cheque: stays 0
               " (7, 5, 20, NULL, -1)");
    // The query below uses ifnull because joining text with a null gives null for the whole row
    // and would hide which credit was affected.
    ASSERT_EQ(UpgradeResult::Upgraded, open().status);
    EXPECT_EQ(QStringList({"1|100.0", "2|0.0", "3|0.0", "4|0.0", "5|0.0", "6|0.0", "7|20.0"}),
        column("select id||'|'||ifnull(amount, 'NULL') from credits order by id"));
}

TEST_F(DatabaseUpgradeTest, OlderSettingsRowsAreConvertedAndDeletedOnTheUpgradesConnection)
{
    BuildOlderSchema(db, 14);
    db.Execute(
        "insert into settings (name, value) values('pwd', 'secret'), ('currency', '2'), ('receipt_2copies', '1'),"
        " ('seats_labels_font_face', 'David'), ('vek_times_tt', '5'), ('events_precede_shabbat', '0')");
    // No row exists for this setting, so it is set to true beforehand to show that the conversion
    // keeps a present value instead of resetting it.
    settings.SeatLabels_FontBold = true;
    ASSERT_EQ(UpgradeResult::Upgraded, open().status);
    EXPECT_EQ(2, settings.CurrencyType);
    EXPECT_TRUE(settings.Receipt_2Copies);
    EXPECT_EQ("David", settings.SeatLabels_FontFace);
    EXPECT_TRUE(settings.SeatLabels_FontBold); // missing row: the current value
    EXPECT_EQ(5, settings.Vek.timesOfDaySettings.TalitTfilinMethod);
    EXPECT_TRUE(settings.CheckIdlePassword("secret"));
    EXPECT_EQ(QStringList({"Velmo2Settings", "dbver"}), column("select name from settings order by name"));
}

TEST_F(DatabaseUpgradeTest, ReadingNamesOnlyFillMembersWithoutACode)
{
    BuildOlderSchema(db, 46);
    db.Execute(QStringLiteral("insert into members (id, parasha, parasha_id) values"
                              " (1, %1, 5)," // has a code: kept although the English name is another's
                              " (2, %2, -1)," // Hebrew name, no code
                              " (3, %3, -1)," // English name, no code
                              " (4, %4, NULL)")
                   .arg(quoted(english(7)), quoted(hebrew(9)), quoted(english(11)), quoted(english(12))));
    // -1 marks a member whose code is to be looked up by name, in Hebrew or English. Code 5 wins
    // over the name of reading 7, and a null code stays null although member 4 has a valid name.
    ASSERT_EQ(UpgradeResult::Upgraded, open().status);
    EXPECT_EQ(
        QStringList({"5", "9", "11", ""}), column("select ifnull(parasha_id, '') from members where id>0 order by id"));
}

TEST_F(DatabaseUpgradeTest, BarMitzvaDatesGiveTheWeeksReading)
{
    BuildOlderSchema(db, 31);
    // With Hebrew chosen, the reading's text is expected to be rewritten with its Hebrew name.
    languageCode = "he";
    // Just member 2 qualifies, with code 0 and a well-formed date. Member 1's code is null, member
    // 3's month lacks its leading zero, and member 4 already has code 3; all three must stay as
    // they are.
    db.Execute(
        "insert into members (id, mitzva, parasha, parasha_id) values"
        " (1, '2024-03-15', '', NULL), (2, '2024-03-15', 'x', 0), (3, '2024-3-15', '', 0), (4, '2024-03-15', 'y', 3)");
    ASSERT_EQ(UpgradeResult::Upgraded, open().status);
    const int code = ParashaCodeOfCivilDate(CivilDate(15, 3, 2024));
    EXPECT_EQ(
        QString::number(code) + "|" + hebrew(code), value("select parasha_id||'|'||parasha from members where id=2"));
    EXPECT_EQ(QStringList({"", "0", "3"}),
        column("select ifnull(parasha_id, '') from members where id in (1, 3, 4) order by id"));
}
