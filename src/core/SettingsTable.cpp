/*
 * Reads and writes rows of the settings table in two ways. The scalar functions find a connection
 * holder through SettingsDatabaseHolder, hold it open for one operation and go through the
 * Database class. ReadSetting and the object functions take an open connection and run their own
 * prepared statement in runWithRetry, which repeats it after a schema change. Both ways put names
 * into the SQL through SqlQuote, while XML text is bound as a parameter.
 */
#include "SettingsTable.h"

#include "AutoOpenDatabase.h"
#include "IXmlSerializable.h"
#include "SQLiteDatabase.h"
#include "TextQuoting.h"
#include "XmlDocument.h"

#include <sqlite3.h>

#include <cstdlib>
#include <functional>
#include <optional>

namespace {

// Returns a reference to the static pointer, so that the setter can assign through the call.
AutoOpenDatabase*& holderOverride()
{
    static AutoOpenDatabase* holder = nullptr;
    return holder;
}

AutoOpenDatabase*& applicationHolder()
{
    static AutoOpenDatabase* holder = nullptr;
    return holder;
}

// Runs `use` on the settings database, held open meanwhile; false when it
// cannot be opened.
bool withSettingsDatabase(const std::function<bool(SQLite::Database*)>& use)
{
    AutoOpenDatabase* holder = SettingsDatabaseHolder();
    if (!holder)
        return false;
    // The guard comes before GetDatabase and lives until use has returned, because the connection
    // must stay open for all of that time.
    AutoOpenDatabase::AutoIncrement guard(holder);
    SQLite::Database* db = holder->GetDatabase();
    return SQLite::Database::IsOpen(db) && use(db);
}

// The stored text of a row, or nothing when the row is missing, NULL, or the
// database cannot be opened.
std::optional<QString> settingText(const QString& name)
{
    std::optional<QString> text;
    withSettingsDatabase([&](SQLite::Database* db) {
        // Filtering NULL in the SQL makes a NULL value look like a missing row, while an empty
        // text still gives a row and therefore a value.
        SQLite::TablePtr table = db->Query(
            QStringLiteral("select value from settings where name='%1' and not value is null").arg(SqlQuote(name)));
        if (table && table->ResetRow())
            text = table->Value(0);
        return true;
    });
    return text;
}

// prepare / bind / step / finalize, again while the schema changed under the statement.
int runWithRetry(SQLite::Database* db, const QByteArray& sql, const std::function<int(sqlite3_stmt*)>& use)
{
    // Starting with SQLITE_SCHEMA lets the loop run the first time. The callback may run more than
    // once, so it must give the same result when repeated.
    int rc = SQLITE_SCHEMA;
    while (rc == SQLITE_SCHEMA) {
        sqlite3_stmt* statement = nullptr;
        // Only the first statement of the text is compiled, since the tail is not asked for.
        rc = sqlite3_prepare(db->Handle(), sql.constData(), -1, &statement, nullptr);
        if (rc != SQLITE_OK)
            return db->KeepResult(rc);
        const int used = use(statement);
        // With sqlite3_prepare a failing step may report just a general error; finalize returns
        // the specific code, SQLITE_SCHEMA among them, so its result decides whether to repeat.
        rc = sqlite3_finalize(statement);
        // The callback's own code counts only when finalize reports nothing. Empty SQL, for
        // example, leaves a null statement: step gives SQLITE_MISUSE but finalize gives SQLITE_OK.
        // ROW and DONE are normal ends and become 0.
        if (rc == SQLITE_OK && used != SQLITE_OK && used != SQLITE_DONE && used != SQLITE_ROW)
            rc = used;
    }
    return db->KeepResult(rc);
}

} // namespace

AutoOpenDatabase* SettingsDatabaseHolder()
{
    if (holderOverride())
        return holderOverride();
    return applicationHolder();
}

void SetApplicationSettingsHolder(AutoOpenDatabase* holder) { applicationHolder() = holder; }

void SetSettingsDatabaseHolder(AutoOpenDatabase* holder) { holderOverride() = holder; }

qint32 GetSettingInt(const QString& name, qint32 defaultValue)
{
    const auto text = settingText(name);
    // Parsing stops at the first character that is not part of a number: "12abc" gives 12 and
    // "abc" gives 0. The default is used only when there is no stored text.
    return text ? qint32(std::strtol(text->toUtf8().constData(), nullptr, 10)) : defaultValue;
}

quint32 GetSettingUInt(const QString& name, quint32 defaultValue)
{
    const auto text = settingText(name);
    // strtoul accepts a minus sign, so a stored "-1" reads as 4294967295.
    return text ? quint32(std::strtoul(text->toUtf8().constData(), nullptr, 10)) : defaultValue;
}

float GetSettingFloat(const QString& name, float defaultValue)
{
    const auto text = settingText(name);
    return text ? float(std::strtod(text->toUtf8().constData(), nullptr)) : defaultValue;
}

QString GetSettingString(const QString& name, const QString& defaultValue)
{
    return settingText(name).value_or(defaultValue);
}

bool SetSettingInt(const QString& name, qint32 value)
{
    return withSettingsDatabase([&](SQLite::Database* db) {
        // Both arguments go into one arg call, so a "%2" inside the name is not replaced by the
        // value. The replace statement overwrites an older row only through a unique key on name.
        return db->Execute(QStringLiteral("replace into settings (name, value) values ('%1', %2)")
                               .arg(SqlQuote(name), QString::number(value)))
            == 0;
    });
}

bool DeleteSetting(const QString& name)
{
    return withSettingsDatabase([&](SQLite::Database* db) {
        // The change count is asked only after a successful delete, because otherwise it would
        // belong to an earlier statement.
        return db->Execute(QStringLiteral("delete from settings where name='%1'").arg(SqlQuote(name))) == 0
            && db->GetChanges() == 1;
    });
}

int ReadSetting(SQLite::Database* db, const QString& name, std::optional<QString>& value)
{
    value.reset();
    if (!SQLite::Database::IsOpen(db))
        return SQLITE_CANTOPEN;
    bool hasTable = false;
    // Looking for the table first keeps a file without it from ending as an SQL error, which the
    // caller could not tell from a failed read. The name is lowered because SQLite ignores case in
    // table names.
    int rc = runWithRetry(
        db, "select 1 from sqlite_master where type='table' and lower(name)='settings'", [&](sqlite3_stmt* statement) {
            const int step = sqlite3_step(statement);
            // Assigned on each run, so a repeated statement does not keep an old answer.
            hasTable = step == SQLITE_ROW;
            return step;
        });
    if (rc != SQLITE_OK || !hasTable)
        return rc;
    const QByteArray sql = QStringLiteral("select value from settings where name='%1' and not value is null")
                               .arg(SqlQuote(name))
                               .toUtf8();
    return runWithRetry(db, sql, [&](sqlite3_stmt* statement) {
        const int step = sqlite3_step(statement);
        // The text is copied here because finalize frees the column's buffer.
        if (step == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        return step;
    });
}

bool SaveSerializable(const QString& name, SQLite::Database* db, IXmlSerializable* object)
{
    if (!SQLite::Database::IsOpen(db))
        return false;
    return SaveSerializableWithSql(
        QStringLiteral("replace into settings (name, value) values ('%1', ?)").arg(SqlQuote(name)), object, db, 0);
}

bool SaveSerializableWithSql(const QString& sql, IXmlSerializable* object, SQLite::Database* db, int parameterIndex)
{
    if (!SQLite::Database::IsOpen(db))
        return false;
    XmlDocument document;
    object->WriteToXml(document);
    document.Root()->SetExportFlags();
    // Built once before the statement runs: SQLITE_STATIC makes SQLite use these bytes without
    // copying them, so they must outlive finalize and any repeat.
    const QByteArray text = document.ToUtf8();
    const int rc = runWithRetry(db, sql.toUtf8(), [&](sqlite3_stmt* statement) {
        // SQLite numbers parameters from 1, so index 0 becomes 1.
        sqlite3_bind_text(statement, parameterIndex + 1, text.constData(), int(text.size()), SQLITE_STATIC);
        return sqlite3_step(statement);
    });
    return rc == SQLITE_OK;
}

bool LoadSerializable(const QString& name, SQLite::Database* db, IXmlSerializable* object)
{
    if (!SQLite::Database::IsOpen(db))
        return false;
    return LoadSerializableWithSql(
        QStringLiteral("select value from settings where name='%1'").arg(SqlQuote(name)), 0, db, object);
}

bool LoadSerializableWithSql(const QString& sql, int column, SQLite::Database* db, IXmlSerializable* object)
{
    if (!SQLite::Database::IsOpen(db))
        return false;
    const int rc = runWithRetry(db, sql.toUtf8(), [&](sqlite3_stmt* statement) {
        const int step = sqlite3_step(statement);
        // No row ends as SQLITE_DONE, which runWithRetry turns into success without touching the
        // object.
        if (step != SQLITE_ROW)
            return step;
        // The text ends at its first NUL byte, as the C library reads it.
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        XmlDocument document;
        // A NULL or empty value is not parsed, but the object is still read, from the root of an
        // empty document.
        if (text && *text) {
            document.Clear();
            document.Parse(text, qsizetype(std::strlen(text)));
        }
        object->ReadFromXml(*document.Root());
        return step;
    });
    return rc == SQLITE_OK;
}
