#include "app/DataFileIdentity.h"

#include "core/SQLiteDatabase.h"
#include "core/SettingsTable.h"
#include "core/TextQuoting.h"

#include <QFile>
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
    if (!QFileInfo(path).isFile())
        return {};
    // Read for every backup a list shows: a file another program holds is
    // not waited for (the program's connections wait for locks from their
    // first statement on), it is told by its path and name instead.
    sqlite3* handle = nullptr;
    QString identity;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(handle, 0);
        sqlite3_stmt* statement = nullptr;
        const QByteArray sql
            = QStringLiteral("select value from settings where name='%1'").arg(identitySetting).toUtf8();
        if (sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            identity = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return identity;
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
