// The settings table: loose values under string names, and whole settings
// objects as XML text. The scalar functions work on the application's own
// connection holder (whether or not a caller holds it open); the object
// functions take the connection to use. None shows a message: a closed
// connection gives the default, false for writers.
#pragma once

#include <QString>

#include <optional>

class AutoOpenDatabase;
class IXmlSerializable;
namespace SQLite {
class Database;
}

qint32 GetSettingInt(const QString& name, qint32 defaultValue);
quint32 GetSettingUInt(const QString& name, quint32 defaultValue);
float GetSettingFloat(const QString& name, float defaultValue);
// An empty stored text stays empty; only a missing row or NULL gives the default.
QString GetSettingString(const QString& name, const QString& defaultValue);
bool SetSettingInt(const QString& name, qint32 value);
// True only when exactly one row was deleted.
bool DeleteSetting(const QString& name);

// Reads a row on the given connection, telling a failed read (the SQLite
// result code) from a missing one (0 with no value: no row, a NULL value, or
// a file without the settings table yet).
int ReadSetting(SQLite::Database* db, const QString& name, std::optional<QString>& value);

// The object as compact XML text in the row of that name; true when written.
bool SaveSerializable(const QString& name, SQLite::Database* db, IXmlSerializable* object);
// True when the query ran, also when there is no row (the object is then unchanged).
bool LoadSerializable(const QString& name, SQLite::Database* db, IXmlSerializable* object);
// The object's compact XML text bound as UTF-8 text to the zero-based parameter.
bool SaveSerializableWithSql(const QString& sql, IXmlSerializable* object, SQLite::Database* db, int parameterIndex);
// Reads the object from the zero-based column of the query's first row.
bool LoadSerializableWithSql(const QString& sql, int column, SQLite::Database* db, IXmlSerializable* object);

// The holder the scalar functions use: the application object's unless a test
// sets another (null goes back to the application's).
AutoOpenDatabase* SettingsDatabaseHolder();
// The application object registers its own holder here for its lifetime.
void SetApplicationSettingsHolder(AutoOpenDatabase* holder);
void SetSettingsDatabaseHolder(AutoOpenDatabase* holder);
