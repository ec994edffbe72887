/*
 * Brings an open database up to the current schema version inside one transaction. The stored
 * version in the context decides whether steps run, and when they do, a backup must exist before
 * anything is changed. The runner carries out the schema statements, the steps and the version
 * record, gathers the failures, and tells at the end whether to commit or roll back.
 */
#include "DatabaseUpgrade.h"

#include "DatabaseBackup.h"
#include "DatabaseSchema.h"
#include "core/SQLiteDatabase.h"
#include "UpgradeRunner.h"
#include "UpgradeSteps.h"

#include <sqlite3.h>

namespace {

// SQLite gives an empty name for a database in memory, which then cannot be backed up.
QString databaseFilePath(SQLite::Database& database)
{
    const char* path = sqlite3_db_filename(database.Handle(), "main");
    return path ? QString::fromUtf8(path) : QString();
}

// A file at version 22 or below runs the early steps and goes on from 23; one at 25 starts
// directly with the later steps.
void runSteps(UpgradeRunner& runner, int from)
{
    if (from <= 22) {
        RunEarlyUpgradeSteps(runner, from);
        from = 23;
    }
    RunLaterUpgradeSteps(runner, from);
}

} // namespace

bool UpgradeNeeded(const UpgradeContext& context)
{
    return !context.newDatabaseFile && context.storedVersion < CurrentSchemaVersion;
}

// An empty result means that no backup was made, and UpgradeDatabase() then stops before its first
// change.
QString MakePreUpgradeBackup(SQLite::Database& database, const UpgradeContext& context)
{
    const QString path = databaseFilePath(database);
    if (path.isEmpty())
        return {};
    return CopyDatabaseBackup(path, context.backupFolder.isEmpty() ? DefaultBackupFolder(path) : context.backupFolder);
}

UpgradeResult UpgradeDatabase(SQLite::Database& database, const UpgradeContext& context)
{
    UpgradeResult result;
    result.version = context.storedVersion;
    if (!database.IsOpen())
        return result;

    const bool stepsToRun = UpgradeNeeded(context);
    // A negative stored version counts as 0, so the steps start from the beginning.
    const int from = std::max(context.storedVersion, 0);
    if (stepsToRun) {
        result.backupPath = context.backupPath.isEmpty() ? MakePreUpgradeBackup(database, context) : context.backupPath;
        if (result.backupPath.isEmpty()) {
            result.status = UpgradeResult::BackupFailed;
            return result;
        }
    }

    UpgradeRunner runner(database, context);
    // A deferred transaction: statements that find the file as they want it
    // (tables and indexes it has) only read, and the commit then writes nothing.
    if (!database.BeginTransaction()) {
        result.status = UpgradeResult::CommitFailed;
        return result;
    }
    for (const QString& statement : DatabaseSchemaStatements())
        runner.run(CurrentSchemaVersion, statement);
    if (stepsToRun && from < CurrentSchemaVersion) {
        runSteps(runner, from);
        // Indexes on columns that the steps added could not be made before them.
        for (const QString& statement : DatabaseSchemaStatements()) {
            if (statement.startsWith(QLatin1String("create index")))
                runner.run(CurrentSchemaVersion, statement);
        }
    }
    const bool newer = context.storedVersion > CurrentSchemaVersion;
    // A newer file keeps its own number. A current file whose number is already recorded is not
    // written to.
    const bool versionToRecord
        = !newer && (stepsToRun || !context.versionRecorded || context.storedVersion != CurrentSchemaVersion);
    if (versionToRecord)
        runner.run(CurrentSchemaVersion,
            QStringLiteral("REPLACE INTO settings (name, value) VALUES('dbver', '%1')").arg(CurrentSchemaVersion));

    result.failures = runner.failures();
    if (runner.stopped()) {
        // SQLite may have rolled back by itself after a severe error. The rollback here can
        // replace the last error, so the runner's code is put back after it.
        if (database.InTransaction())
            database.Execute(QStringLiteral("ROLLBACK TRANSACTION"));
        database.SetLastError(runner.stopCode());
        result.status = UpgradeResult::Stopped;
        return result;
    }
    if (!database.CommitTransaction()) {
        // Read before the rollback, which would overwrite the reason the commit failed.
        const int code = database.GetLastError();
        if (database.InTransaction())
            database.Execute(QStringLiteral("ROLLBACK TRANSACTION"));
        database.SetLastError(code);
        result.status = UpgradeResult::CommitFailed;
        return result;
    }
    result.version = newer ? context.storedVersion : CurrentSchemaVersion;
    if (!stepsToRun)
        result.status = UpgradeResult::UpToDate;
    else
        result.status = result.failures.isEmpty() ? UpgradeResult::Upgraded : UpgradeResult::UpgradedWithErrors;
    return result;
}
