#include "app/DataFileIdentity.h"

#include "core/SQLiteDatabase.h"
#include "core/SettingsTable.h"
#include "core/TextQuoting.h"

#include <QFileInfo>
#include <QUuid>

#include <sqlite3.h>

#include <optional>

namespace {

const QString identitySetting = QStringLiteral("data_file_identity");

} // namespace

QString DataFileIdentityIn(SQLite::Database& db)
{
    std::optional<QString> value;
    ReadSetting(&db, identitySetting, value);
    return value.value_or(QString());
}

QString DataFileIdentityOf(const QString& path)
{
    SQLite::Database db;
    if (!QFileInfo(path).isFile() || db.Open(path, SQLite::Database::OpenMode::ReadOnly) != 0)
        return {};
    // Read for every backup a list shows: a file another program holds is
    // not waited for, it is told by its path and name instead.
    sqlite3_busy_timeout(db.Handle(), 0);
    return DataFileIdentityIn(db);
}

bool GiveDataFileIdentity(SQLite::Database& db)
{
    if (!DataFileIdentityIn(db).isEmpty())
        return true;
    return SetDataFileIdentity(db, QUuid::createUuid().toString(QUuid::WithoutBraces)) == 0;
}

int SetDataFileIdentity(SQLite::Database& db, const QString& identity)
{
    return db.Execute(QStringLiteral("replace into settings (name, value) values ('%1', '%2')")
                          .arg(identitySetting, SqlQuote(identity)));
}
