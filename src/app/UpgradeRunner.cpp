#include "UpgradeRunner.h"

#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"
#include "calendar/WeeklyReadings.h"

#include <sqlite3.h>

UpgradeRunner::UpgradeRunner(SQLite::Database& database, const UpgradeContext& context)
    : database_(database), context_(context), settings_(context.settings)
{
}

void UpgradeRunner::stopOnFileFailure(int version, int code)
{
    if (stopCode_ != 0)
        return;
    // Every statement runs inside the frame's transaction; when it is gone,
    // each later statement would commit on its own.
    if (SQLite::IsFileFailure(code) || !database_.InTransaction()) {
        stopCode_ = code != SQLITE_OK ? code : SQLITE_ABORT;
        fail(version, QStringLiteral("stopped: the file could not be written (code %1)").arg(stopCode_));
    }
}

void UpgradeRunner::record(int version, int code, const QString& sql)
{
    if (code == SQLITE_OK)
        return;
    stopOnFileFailure(version, code);
    const QString message = database_.Handle() ? QString::fromUtf8(sqlite3_errmsg(database_.Handle())) : QString();
    // The file already is as the statement wants it: older files gain the
    // newer tables with their current columns before the upgrade runs.
    if (message.startsWith(QLatin1String("duplicate column name"))
        || message.startsWith(QLatin1String("no such column")) || message.startsWith(QLatin1String("no such table")))
        return;
    fail(version, QStringLiteral("%1 in: %2").arg(message.isEmpty() ? QString::number(code) : message, sql.left(200)));
}

void UpgradeRunner::fail(int version, const QString& what)
{
    failures_ << QStringLiteral("version %1: %2").arg(version).arg(what);
}

bool UpgradeRunner::mayRun(int version)
{
    // A statement run after SQLite ended the transaction would commit on its
    // own, before anything could see that the transaction was gone.
    if (!stopped() && !database_.InTransaction())
        stopOnFileFailure(version, SQLITE_OK);
    return !stopped();
}

int UpgradeRunner::run(int version, const QString& sql)
{
    if (!mayRun(version))
        return stopCode_;
    const int code = database_.Execute(sql);
    record(version, code, sql);
    return code;
}

void UpgradeRunner::runAll(int version, std::initializer_list<const char*> statements)
{
    for (const char* sql : statements)
        run(version, QString::fromLatin1(sql));
}

SQLite::Table UpgradeRunner::query(int version, const QString& sql)
{
    if (!mayRun(version))
        return {};
    const int before = database_.GetLastError();
    database_.SetLastError(SQLITE_OK);
    SQLite::Table table = database_.QueryTable(sql);
    const int code = database_.GetLastError();
    record(version, code, sql);
    if (code == SQLITE_OK)
        database_.SetLastError(before);
    return table;
}

bool UpgradeRunner::saveSettings(int version)
{
    if (!mayRun(version))
        return false;
    if (context_.saveSettings && context_.saveSettings(database_)) {
        stopOnFileFailure(version, SQLITE_OK);
        return !stopped();
    }
    const int code = database_.Handle() ? sqlite3_errcode(database_.Handle()) : SQLITE_MISUSE;
    stopOnFileFailure(version, code);
    if (!stopped())
        fail(version, QStringLiteral("the settings could not be stored"));
    return false;
}

std::optional<QString> UpgradeRunner::oldSetting(const QString& name)
{
    // Only step 15 reads the older rows; a read that fails is recorded (and
    // stops the upgrade when the file failed), never taken for a missing row.
    SQLite::Table rows = query(
        15, QStringLiteral("select value from settings where name='%1' and not value is null").arg(SqlQuote(name)));
    if (!rows.ResetRow())
        return std::nullopt;
    return rows.Value(0);
}
