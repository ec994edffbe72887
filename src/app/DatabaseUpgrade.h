// Brings a database file made by an older version of the program to schema
// version 52, in one transaction on the open sequence's connection. The tables
// and indexes the file lacks are made in the same transaction, so that a
// failure leaves the file exactly as it was; a file that is up to date and
// lacks nothing is not written to at all.
//
// Before the first change the file is copied into the backup folder (the open
// sequence makes that copy before it writes anything, see
// MakePreUpgradeBackup); when that copy cannot be made nothing is changed and
// the caller tells the user. A statement that fails does not stop the upgrade
// (most failures are harmless: a column that the file already has), but real
// failures are collected and returned, so that the caller can tell the user
// instead of stamping the new version in silence. A failure of the file
// itself (full, I/O, locked, read-only, damaged), or a transaction that SQLite
// ended by itself, stops it: everything is rolled back and no later step runs.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class IXmlSerializable;
namespace SQLite {
class Database;
}

inline constexpr int CurrentSchemaVersion = 52;

struct UpgradeContext {
    int storedVersion = 0; // "dbver" as read by the open sequence (0 when missing)
    // The file's "dbver" row already says storedVersion: a file that is up to
    // date then needs nothing written.
    bool versionRecorded = false;
    bool newDatabaseFile = false; // a file made just now only records the version
    QString languageCode; // of the loaded language file; "he" picks Hebrew reading names
    QString backupFolder; // the backups window's folder; empty: "Backups" beside the file
    QString backupPath; // a copy the caller already made of the unchanged file
    // The application settings object ("Velmo2Settings"), changed through its
    // keys; the steps that convert settings are left out when it is null.
    IXmlSerializable* settings = nullptr;
    // Stores the settings object as the row "Velmo2Settings" on the given
    // (the upgrade's) connection; true when written.
    std::function<bool(SQLite::Database&)> saveSettings;
};

struct UpgradeResult {
    enum Status {
        NotOpen, // no connection: nothing done
        UpToDate, // no step to run (new file, version 52 or newer); dbver written only when missing or other
        Upgraded, // every step ran cleanly and was committed
        UpgradedWithErrors, // committed, but some statements failed: see failures
        BackupFailed, // the backup copy could not be made: the file is unchanged
        CommitFailed, // the transaction was rolled back: the file is unchanged
        Stopped, // the file failed during the steps; rolled back: the file is unchanged
    };
    Status status = NotOpen;
    int version = 0; // the version the file carries now
    QString backupPath; // the copy made before changing the file
    QStringList failures; // "version N: <error> in <statement>"

    bool changedFile() const { return status == Upgraded || status == UpgradedWithErrors; }
};

// Whether the file needs the steps of the upgrade (an older file, not made now).
bool UpgradeNeeded(const UpgradeContext& context);

// The copy of the still unchanged file that an upgrade needs; an empty text
// when it could not be made.
QString MakePreUpgradeBackup(SQLite::Database& database, const UpgradeContext& context);

UpgradeResult UpgradeDatabase(SQLite::Database& database, const UpgradeContext& context);
