// Profile values: what the program kept in the registry on Windows.
//
// Two INI files stand in for the two registry keys:
//  - the user's section "Settings" (LanguageFile, LanguageCode, ShowWelcome, ...)
//    lives in <XDG config home>/Velmora2/Velmora2.ini;
//  - the machine-wide key "Software\Velmora2\Settings" ("Database Folder",
//    the older "Backup Folder") lives in Velmora2/Machine.ini. It is read from
//    the system config folders (XDG_CONFIG_DIRS) and from the user's config
//    folder; a normal user cannot write the system copy, so writes go to the
//    user's copy, which therefore wins over the system one when both hold a key.
//
// Tests redirect both places through XDG_CONFIG_HOME / XDG_CONFIG_DIRS or,
// more directly, with Profile::setLocations().
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class Profile {
public:
    enum class Scope {
        User, // the current user's section "Settings"
        Machine, // the key "Software\Velmora2\Settings"
    };

    static QVariant value(Scope scope, const QString& key, const QVariant& defaultValue = {});
    static bool contains(Scope scope, const QString& key);
    // Writes to the user's copy of the scope's file; false when it cannot be written.
    static bool setValue(Scope scope, const QString& key, const QVariant& value);
    // Removes the key from the user's copy (the system copy is read-only).
    static bool remove(Scope scope, const QString& key);

    // The names the program's code speaks in (CWinApp's profile functions).
    static QString GetProfileString(const QString& key, const QString& defaultValue = {});
    static int GetProfileInt(const QString& key, int defaultValue);
    static bool WriteProfileString(const QString& key, const QString& value);
    static bool WriteProfileInt(const QString& key, int value);
    static QString GetMachineString(const QString& key, const QString& defaultValue = {});
    static bool WriteMachineString(const QString& key, const QString& value);
    static bool DeleteMachineValue(const QString& key);

    // Where the files are. userDir is the user's config folder (the files go in
    // its "Velmora2" sub-folder); systemDirs are read before it for machine values.
    // An empty userDir returns to the platform's places (XDG variables).
    static void setLocations(const QString& userDir, const QStringList& systemDirs = {});
    static QString userFile(Scope scope);
    static QStringList systemFiles(Scope scope);
};
