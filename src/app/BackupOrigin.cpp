#include "app/BackupOrigin.h"

#include "core/SQLiteDatabase.h"
#include "core/SettingsTable.h"
#include "core/TextQuoting.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace {

const QString recordedFileSetting = QStringLiteral("backup_of_data_file");

QString dataFileName(const QString& databasePath) { return QFileInfo(databasePath).completeBaseName(); }

// The full path as the file system knows it, so that a path reached through
// a link or with "." in it names the same file.
QString fullPath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

QString recordedDataFile(const QString& backupPath)
{
    SQLite::Database backup;
    if (backup.Open(backupPath, SQLite::Database::OpenMode::ReadOnly) != 0)
        return {};
    std::optional<QString> recorded;
    ReadSetting(&backup, recordedFileSetting, recorded);
    return recorded.value_or(QString());
}

} // namespace

QString BackupFileName(const QDateTime& when, const QString& databasePath)
{
    const QDate d = when.date();
    const QTime t = when.time();
    return QString::asprintf(
               "%04d_%02d_%02d_%02d_%02d_%02d ", d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second())
        + dataFileName(databasePath) + QStringLiteral(".dat");
}

QString DataFileNamedBy(const QString& backupFileName)
{
    static const QRegularExpression named(QStringLiteral(R"(^\d{4}_\d{2}_\d{2}_\d{2}_\d{2}_\d{2} (.+)\.dat$)"),
        QRegularExpression::CaseInsensitiveOption);
    return named.match(backupFileName).captured(1);
}

bool ListedForDataFile(const QString& backupPath, const QString& databasePath)
{
    const QString named = DataFileNamedBy(QFileInfo(backupPath).fileName());
    return named.isEmpty() || named == dataFileName(databasePath);
}

int RecordDataFileIn(SQLite::Database& copy, const QString& databasePath)
{
    return copy.Execute(QStringLiteral("replace into settings (name, value) values ('%1', '%2')")
                            .arg(recordedFileSetting, SqlQuote(fullPath(databasePath))));
}

BackupOrigin OriginOfBackup(const QString& backupPath, const QString& databasePath, QString* madeFrom)
{
    const QString recorded = recordedDataFile(backupPath);
    const QString named = DataFileNamedBy(QFileInfo(backupPath).fileName());
    if (madeFrom)
        *madeFrom = recorded.isEmpty() ? named : recorded;
    if (!recorded.isEmpty())
        return fullPath(recorded) == fullPath(databasePath) ? BackupOrigin::ThisFile : BackupOrigin::OtherFile;
    if (!named.isEmpty())
        return named == dataFileName(databasePath) ? BackupOrigin::ThisFile : BackupOrigin::OtherFile;
    return BackupOrigin::Unknown;
}
