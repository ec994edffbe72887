#include "app/DataFileIdentity.h"

#include "app/BackupOrigin.h"

#include "core/SQLiteDatabase.h"
#include "core/SettingsTable.h"
#include "core/TextQuoting.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <sqlite3.h>
#include <sys/stat.h>

#include <optional>

namespace {

const QString identitySetting = QStringLiteral("data_file_identity");
// The full path the file held its identity at when it was last opened for writing.
const QString homeSetting = QStringLiteral("data_file_home");
// One identity a line, oldest first.
const QString formerIdentitiesSetting = QStringLiteral("data_file_former_identities");

QString settingIn(SQLite::Database& db, const QString& name)
{
    std::optional<QString> value;
    ReadSetting(&db, name, value);
    return value.value_or(QString());
}

// The identity was noted at `home`, and a file there still holds (or held)
// it: the file at `path` came from it by a copy the program did not make.
bool isCopyOfFileAt(const QString& home, const QString& path, const QString& identity)
{
    return !home.isEmpty() && !IsSameDataFile(home, path) && QFileInfo(home).isFile()
        && DataFileIdentitiesOf(home).contains(identity);
}

QString newIdentity() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

} // namespace

bool IsSameDataFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (a == b || FullDataFilePath(a) == FullDataFilePath(b))
        return true;
    // Two files that stand at once are never one device's same inode.
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0
        && ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

QString FullDataFilePath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

QString DataFileIdentityIn(SQLite::Database& db) { return settingIn(db, identitySetting); }

QHash<QString, QString> SettingsRowsOf(const QString& path, const QStringList& names)
{
    QHash<QString, QString> rows;
    if (!QFileInfo(path).isFile() || names.isEmpty())
        return rows;
    // The program's connections wait for locks from their first statement on;
    // this one does not wait at all.
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(handle, 0);
        QStringList quoted;
        for (const QString& name : names)
            quoted << u'\'' + SqlQuote(name) + u'\'';
        const QByteArray sql
            = QStringLiteral("select name, value from settings where name in (%1)").arg(quoted.join(u',')).toUtf8();
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const auto text = [statement](int column) {
                    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
                };
                rows.insert(text(0), text(1));
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return rows;
}

QString DataFileIdentityOf(const QString& path) { return DataFileIdentityLineOf(path).identity; }

DataFileIdentityLine DataFileIdentityLineOf(const QString& path)
{
    const QHash<QString, QString> rows = SettingsRowsOf(path, {identitySetting, formerIdentitiesSetting});
    return {rows.value(identitySetting), rows.value(formerIdentitiesSetting).split(u'\n', Qt::SkipEmptyParts)};
}

QStringList DataFileIdentitiesOf(const QString& path)
{
    const DataFileIdentityLine line = DataFileIdentityLineOf(path);
    if (line.identity.isEmpty())
        return {};
    return QStringList {line.identity} + line.former;
}

namespace {

// The full path of the open file; empty for a connection without a file.
QString openFilePath(SQLite::Database& db)
{
    const char* name = SQLite::Database::IsOpen(&db) ? sqlite3_db_filename(db.Handle(), "main") : nullptr;
    return name && *name ? FullDataFilePath(QString::fromUtf8(name)) : QString();
}

// The file, not only its path: one file reached by another path (a hard
// link, a second mount of its disk) is the file noted, and is not written
// at each start that reaches it the other way.
bool identityNotedHere(SQLite::Database& db, const QString& path)
{
    return !DataFileIdentityIn(db).isEmpty() && IsSameDataFile(settingIn(db, homeSetting), path);
}

} // namespace

bool DataFileIdentityDue(SQLite::Database& db)
{
    const QString path = openFilePath(db);
    return !path.isEmpty() && !identityNotedHere(db, path);
}

bool GiveDataFileIdentity(SQLite::Database& db)
{
    const QString path = openFilePath(db);
    if (path.isEmpty())
        return false; // no file: nothing to tell apart
    if (identityNotedHere(db, path))
        return true;
    DataFileIdentityLine line {DataFileIdentityIn(db),
        settingIn(db, formerIdentitiesSetting).split(u'\n', Qt::SkipEmptyParts)};
    const QString home = settingIn(db, homeSetting);
    if (line.identity.isEmpty()) {
        line.identity = newIdentity();
    } else if (isCopyOfFileAt(home, path, line.identity)) {
        // Its backups made before keep telling it by the identity it carried.
        line.former << line.identity;
        line.identity = newIdentity();
        if (ForgetFormerPaths(db) != 0)
            return false;
    }
    return SetDataFileIdentity(db, line, path) == 0;
}

int SetDataFileIdentity(SQLite::Database& copy, const DataFileIdentityLine& line, const QString& path)
{
    // One statement: the identity never stands without the path it was noted at.
    return copy.Execute(QStringLiteral("replace into settings (name, value) values ('%1', '%2'), ('%3', '%4'), "
                                       "('%5', '%6')")
                            .arg(identitySetting, SqlQuote(line.identity), homeSetting,
                                SqlQuote(FullDataFilePath(path)), formerIdentitiesSetting,
                                SqlQuote(line.former.join(u'\n'))));
}
