#include "DatabaseUpgrade.h"

#include "DatabaseBackup.h"
#include "core/SQLiteDatabase.h"
#include "UpgradeRunner.h"
#include "UpgradeSteps.h"

#include <sqlite3.h>

namespace {

QString databaseFilePath(SQLite::Database& database)
{
    const char* path = sqlite3_db_filename(database.Handle(), "main");
    return path ? QString::fromUtf8(path) : QString();
}

void runSteps(UpgradeRunner& runner, int from)
{
    if (from <= 22) {
        RunEarlyUpgradeSteps(runner, from);
        from = 23;
    }
    RunLaterUpgradeSteps(runner, from);
}

} // namespace

UpgradeResult UpgradeDatabase(SQLite::Database& database, const UpgradeContext& context)
{
    UpgradeResult result;
    result.version = context.storedVersion;
    if (!database.IsOpen())
        return result;

    const bool stepsToRun = !context.newDatabaseFile && context.storedVersion < CurrentSchemaVersion;
    const int from = std::max(context.storedVersion, 0);
    if (stepsToRun) {
        const QString path = databaseFilePath(database);
        const QString folder = context.backupFolder.isEmpty() ? DefaultBackupFolder(path) : context.backupFolder;
        result.backupPath = path.isEmpty() ? QString() : CopyDatabaseBackup(path, folder);
        if (result.backupPath.isEmpty()) {
            result.status = UpgradeResult::BackupFailed;
            return result;
        }
    }

    UpgradeRunner runner(database, context);
    database.BeginTransaction();
    if (stepsToRun && from < CurrentSchemaVersion)
        runSteps(runner, from);
    const bool newer = context.storedVersion > CurrentSchemaVersion;
    if (!newer)
        runner.run(CurrentSchemaVersion,
            QStringLiteral("REPLACE INTO settings (name, value) VALUES('dbver', '%1')").arg(CurrentSchemaVersion));

    if (!database.CommitTransaction()) {
        const int code = database.GetLastError();
        database.Execute(QStringLiteral("ROLLBACK TRANSACTION"));
        database.SetLastError(code);
        result.status = UpgradeResult::CommitFailed;
        result.failures = runner.failures();
        return result;
    }
    result.version = newer ? context.storedVersion : CurrentSchemaVersion;
    result.failures = runner.failures();
    if (!stepsToRun)
        result.status = UpgradeResult::UpToDate;
    else
        result.status = result.failures.isEmpty() ? UpgradeResult::Upgraded : UpgradeResult::UpgradedWithErrors;
    return result;
}
