#include "app/BackupOrigin.h"

#include "app/DataFileIdentity.h"

#include "core/SQLiteDatabase.h"
#include "core/SettingsTable.h"
#include "core/TextQuoting.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

const QString recordedFileSetting = QStringLiteral("backup_of_data_file");
// One full path a line, oldest first.
const QString formerPathsSetting = QStringLiteral("data_file_former_paths");

// A name takes at most 255 bytes on the usual file systems; a backup's adds
// its moment, its extension and those of its partial copy and lock, and a
// damaged file's copy its mark and moment: this leaves room for them all.
constexpr int kShortNameBytes = 200;

// The full path as the file system knows it, so that a path reached through
// a link or with "." in it names the same file.
QString fullPath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

QString settingOf(const QString& file, const QString& name)
{
    SQLite::Database db;
    if (!QFileInfo(file).isFile() || db.Open(file, SQLite::Database::OpenMode::ReadOnly) != 0)
        return {};
    std::optional<QString> value;
    ReadSetting(&db, name, value);
    return value.value_or(QString());
}

QString recordedDataFile(const QString& backupPath) { return settingOf(backupPath, recordedFileSetting); }

bool namesDataFile(const QString& named, const QString& databasePath, const QStringList& formerPaths)
{
    if (named == DataFileShortName(databasePath))
        return true;
    return std::any_of(formerPaths.begin(), formerPaths.end(),
        [&named](const QString& former) { return named == DataFileShortName(former); });
}

} // namespace

QString DataFileShortName(const QString& databasePath)
{
    QString name = QFileInfo(databasePath).completeBaseName();
    if (name.toUtf8().size() <= kShortNameBytes)
        return name;
    while (name.toUtf8().size() > kShortNameBytes || (!name.isEmpty() && name.back().isSpace())) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1); // never half a character
    }
    return name;
}

bool RecordMoveFrom(const QString& databasePath)
{
    QStringList paths = FormerPathsOf(databasePath);
    const QString here = fullPath(databasePath);
    if (paths.contains(here))
        return true;
    paths << here;
    SQLite::Database db;
    return db.Open(databasePath, SQLite::Database::OpenMode::ReadWrite) == 0
        && db.Execute(QStringLiteral("replace into settings (name, value) values ('%1', '%2')")
                          .arg(formerPathsSetting, SqlQuote(paths.join(u'\n'))))
        == 0;
}

QStringList FormerPathsOf(const QString& databasePath)
{
    return settingOf(databasePath, formerPathsSetting).split(u'\n', Qt::SkipEmptyParts);
}

QString BackupFileName(const QDateTime& when, const QString& databasePath)
{
    const QDate d = when.date();
    const QTime t = when.time();
    return QString::asprintf(
               "%04d_%02d_%02d_%02d_%02d_%02d ", d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second())
        + DataFileShortName(databasePath) + QStringLiteral(".dat");
}

QString DataFileNamedBy(const QString& backupFileName)
{
    static const QRegularExpression named(QStringLiteral(R"(^\d{4}_\d{2}_\d{2}_\d{2}_\d{2}_\d{2} (.+)\.dat$)"),
        QRegularExpression::CaseInsensitiveOption);
    return named.match(backupFileName).captured(1);
}

bool ListedForDataFile(
    const QString& backupPath, const QString& databasePath, const QStringList& formerPaths, const QString& identity)
{
    // A file made later at a path this one left is another file: a backup
    // that holds an identity is listed for the file of that identity only.
    // Where either cannot be read (a file gone or held, an older backup),
    // the name still tells.
    if (const QString madeOf = identity.isEmpty() ? QString() : DataFileIdentityOf(backupPath); !madeOf.isEmpty())
        return madeOf == identity;
    const QString named = DataFileNamedBy(QFileInfo(backupPath).fileName());
    return named.isEmpty() || namesDataFile(named, databasePath, formerPaths);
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
    const QString identity = DataFileIdentityOf(databasePath);
    if (const QString madeOf = identity.isEmpty() ? QString() : DataFileIdentityOf(backupPath); !madeOf.isEmpty())
        return madeOf == identity ? BackupOrigin::ThisFile : BackupOrigin::OtherFile;
    const QStringList formerPaths = FormerPathsOf(databasePath);
    if (!recorded.isEmpty()) {
        const bool own = fullPath(recorded) == fullPath(databasePath) || formerPaths.contains(recorded);
        return own ? BackupOrigin::ThisFile : BackupOrigin::OtherFile;
    }
    if (!named.isEmpty())
        return namesDataFile(named, databasePath, formerPaths) ? BackupOrigin::ThisFile : BackupOrigin::OtherFile;
    return BackupOrigin::Unknown;
}
