/*
 * Works out where the data file of the default place is and keeps the full path of the one in use
 * in the user's profile. Finding the place does not consult the recorded path, so the two can
 * differ and a caller has to compare them.
 */
#include "app/DefaultDataFile.h"

#include "core/FileUtils.h"
#include "platform/Profile.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString databaseFileName = QStringLiteral("Velmora2.dat");
// Per user, as the documents folder the file usually stands in is.
const QString defaultDataFileValue = QStringLiteral("DefaultDatabaseFile");

} // namespace

QString DefaultDataFilePath()
{
    const QString programFile = GetProgramSubPath(databaseFileName);
    if (QFileInfo::exists(programFile))
        return programFile;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? programFile : documents + QStringLiteral("/Velmora2/") + databaseFileName;
}

QString RecordedDefaultDataFile() { return Profile::GetProfileString(defaultDataFileValue); }

void RecordDefaultDataFile(const QString& path)
{
    const QString full = QFileInfo(path).absoluteFilePath();
    // The path is written only when it differs from the recorded one. A failed write is logged and
    // not reported to the caller.
    if (full != RecordedDefaultDataFile() && !Profile::WriteProfileString(defaultDataFileValue, full))
        qWarning("The data file's place could not be kept in %s", qPrintable(Profile::userFile(Profile::Scope::User)));
}

void ForgetDefaultDataFile() { Profile::remove(Profile::Scope::User, defaultDataFileValue); }
