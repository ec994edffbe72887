// What the steps of the schema upgrade share: the connection, the caller's
// context, the running list of real failures, and the conversions of dates and
// reading names that several steps make.
#pragma once

#include "DatabaseUpgrade.h"
#include "core/SQLiteTable.h"
#include "core/SettingsKeys.h"
#include "calendar/StoredDates.h"

#include <initializer_list>
#include <optional>

class UpgradeRunner {
public:
    UpgradeRunner(SQLite::Database& database, const UpgradeContext& context);

    SQLite::Database& database() { return database_; }
    const UpgradeContext& context() const { return context_; }
    bool hasSettings() const { return context_.settings != nullptr; }
    SettingsKeys& settings() { return settings_; }

    // Runs a statement of the step of `version`; the SQLite result code. A
    // failure that only says the file already is as the statement wants it (a
    // column it has, a table or column it lacks) is not recorded. Once the
    // upgrade has stopped, or the transaction is gone, nothing runs and the
    // stopping code is returned. Every statement of the upgrade goes through
    // here or query().
    int run(int version, const QString& sql);
    void runAll(int version, std::initializer_list<const char*> statements);
    SQLite::Table query(int version, const QString& sql);
    void fail(int version, const QString& what);
    const QStringList& failures() const { return failures_; }
    // Stores the settings object on the upgrade's connection; false (and the
    // failure recorded) when it could not be written.
    bool saveSettings(int version);

    // A failure of the file (full, I/O, locked, read-only, damaged) or a
    // transaction that SQLite ended by itself: no later statement may run,
    // and the frame rolls everything back.
    bool stopped() const { return stopCode_ != 0; }
    int stopCode() const { return stopCode_; }

    // An older settings row, or no value when it is missing or NULL.
    std::optional<QString> oldSetting(const QString& name);

    bool hebrewNames() const { return context_.languageCode == QLatin1String("he"); }

private:
    // Not stopped and still inside the frame's transaction; stops otherwise.
    bool mayRun(int version);
    void record(int version, int code, const QString& sql);
    void stopOnFileFailure(int version, int code);

    SQLite::Database& database_;
    const UpgradeContext& context_;
    SettingsKeys settings_;
    QStringList failures_;
    int stopCode_ = 0;
};
