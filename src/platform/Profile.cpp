/*
 * Keeps settings in INI files, one per scope. Reads first look for the file that holds the key,
 * the user's copy before the system ones, and then take the value from it; writes and removals
 * touch the user's copy alone. The QSettings objects live only for one call, so no values are
 * cached in this class between calls. The folders come from the platform unless setLocations has
 * replaced them, a state shared by the whole process.
 */
#include "Profile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const char* const kSection = "Settings";

struct Locations {
    bool overridden = false;
    QString userDir;
    QStringList systemDirs;
};

// A static inside the function exists from its first use, even if other static objects ask for it
// while they are being built.
Locations& locations()
{
    static Locations places;
    return places;
}

QString userConfigDir()
{
    if (locations().overridden)
        return locations().userDir;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QStringList systemConfigDirs()
{
    if (locations().overridden)
        return locations().systemDirs;
    // The first entry is the user's own folder; the later ones are XDG_CONFIG_DIRS.
    QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    // userFile already covers the user's own folder, and leaving it in would list that copy as a
    // system file.
    if (!dirs.isEmpty())
        dirs.removeFirst();
    return dirs;
}

QString fileName(Profile::Scope scope)
{
    return scope == Profile::Scope::User ? QStringLiteral("Velmora2/Velmora2.ini")
                                         : QStringLiteral("Velmora2/Machine.ini");
}

// QSettings takes the part before the slash as the INI section: "ShowWelcome" becomes
// "Settings/ShowWelcome", an entry under [Settings].
QString sectionKey(const QString& key) { return QString::fromLatin1(kSection) + QLatin1Char('/') + key; }

// The copy that holds the key: the user's first (it is where writes land),
// then the system folders in XDG order.
QString readerFile(Profile::Scope scope, const QString& key)
{
    const QString user = Profile::userFile(scope);
    if (QSettings(user, QSettings::IniFormat).contains(sectionKey(key)))
        return user;
    if (scope == Profile::Scope::Machine) {
        for (const QString& file : Profile::systemFiles(scope)) {
            if (QFileInfo::exists(file) && QSettings(file, QSettings::IniFormat).contains(sectionKey(key)))
                return file;
        }
    }
    // An empty path means that no file holds the key; value() and contains() rely on this.
    return {};
}

} // namespace

void Profile::setLocations(const QString& userDir, const QStringList& systemDirs)
{
    // With an empty userDir the flag is off, and the system folders given here are then ignored
    // too.
    locations().overridden = !userDir.isEmpty();
    locations().userDir = userDir;
    locations().systemDirs = systemDirs;
}

QString Profile::userFile(Scope scope) { return QDir(userConfigDir()).filePath(fileName(scope)); }

QStringList Profile::systemFiles(Scope scope)
{
    QStringList files;
    if (scope == Scope::Machine) {
        for (const QString& dir : systemConfigDirs())
            files << QDir(dir).filePath(fileName(scope));
    }
    return files;
}

QVariant Profile::value(Scope scope, const QString& key, const QVariant& defaultValue)
{
    const QString file = readerFile(scope, key);
    if (file.isEmpty())
        return defaultValue;
    return QSettings(file, QSettings::IniFormat).value(sectionKey(key), defaultValue);
}

bool Profile::contains(Scope scope, const QString& key) { return !readerFile(scope, key).isEmpty(); }

bool Profile::setValue(Scope scope, const QString& key, const QVariant& value)
{
    const QString file = userFile(scope);
    // The sub-folder may not exist yet on the first write.
    QDir().mkpath(QFileInfo(file).path());
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(sectionKey(key), value);
    // Written out now, because the status below could not tell of a failure that came only when
    // the object is destroyed.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool Profile::remove(Scope scope, const QString& key)
{
    QSettings settings(userFile(scope), QSettings::IniFormat);
    // A key that is absent is no error. For a machine value, a system copy that the user's one had
    // hidden is read again afterwards.
    settings.remove(sectionKey(key));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString Profile::GetProfileString(const QString& key, const QString& defaultValue)
{
    return value(Scope::User, key, defaultValue).toString();
}

int Profile::GetProfileInt(const QString& key, int defaultValue)
{
    bool ok = false;
    const int number = value(Scope::User, key, defaultValue).toInt(&ok);
    // A stored text that is no integer, such as "abc", gives the default as well.
    return ok ? number : defaultValue;
}

bool Profile::WriteProfileString(const QString& key, const QString& value) { return setValue(Scope::User, key, value); }

bool Profile::WriteProfileInt(const QString& key, int value) { return setValue(Scope::User, key, value); }

QString Profile::GetMachineString(const QString& key, const QString& defaultValue)
{
    return value(Scope::Machine, key, defaultValue).toString();
}

bool Profile::WriteMachineString(const QString& key, const QString& value)
{
    return setValue(Scope::Machine, key, value);
}

bool Profile::DeleteMachineValue(const QString& key) { return remove(Scope::Machine, key); }
