/*
 * Keeps a note in the machine profile about a data file made in the stead of a missing one, and
 * turns it into marks inside that file. The note is written before the file exists;
 * MarkNewFileForMissing reads it back and drops it only once the marks are in.
 * FinishInterruptedNewFile runs the same marking at a start for a note left over.
 */
#include "shell/NewFileForMissing.h"

#include "app/BackupOrigin.h"
#include "app/RecordedBackups.h"
#include "bookkeeping/ReceiptNumberingUnset.h"
#include "core/SQLiteDatabase.h"
#include "platform/Profile.h"

#include <QFileInfo>

namespace {

const QString newFileValue = QStringLiteral("New File For Missing File");
const QString inItsPlaceValue = QStringLiteral("New File In Missing File's Place");

} // namespace

void PassNewFileStep(const char* step)
{
    // Calling an empty std::function throws, so steps pass silently while no listener is set.
    if (NewFileStepPassed)
        NewFileStepPassed(step);
}

bool NoteNewFileForMissing(const QString& path, bool inItsPlace)
{
    // The path is written last because FinishInterruptedNewFile acts only on a path: a stop
    // between the first note's two writes leaves a lone flag that starts nothing.
    return Profile::WriteMachineString(inItsPlaceValue, inItsPlace ? QStringLiteral("1") : QStringLiteral("0"))
        && Profile::WriteMachineString(newFileValue, QFileInfo(path).absoluteFilePath());
}

void ForgetNewFileForMissing()
{
    // The path goes first: a flag left alone is ignored and overwritten by the next note.
    Profile::DeleteMachineValue(newFileValue);
    Profile::DeleteMachineValue(inItsPlaceValue);
}

bool MarkNewFileForMissing(SQLite::Database& file)
{
    // Each mark is written again as it stands, so a stop between the two
    // leaves nothing the next start cannot finish.
    const bool inItsPlace = Profile::GetMachineString(inItsPlaceValue) == QLatin1String("1");
    const QString path = Profile::GetMachineString(newFileValue);
    // The missing file's identities, as its backups left them in the profile.
    if (MarkReceiptNumberingUnset(&file, true) != 0
        || (inItsPlace && NoteMadeInMissingFilesPlace(file, RecordedBackupsOf(path).identities) != 0))
        return false;
    ForgetNewFileForMissing();
    return true;
}

void FinishInterruptedNewFile()
{
    const QString path = Profile::GetMachineString(newFileValue);
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path)) {
        ForgetNewFileForMissing();
        return;
    }
    SQLite::Database file;
    if (file.Open(path, SQLite::Database::OpenMode::ReadWrite) != 0 || !MarkNewFileForMissing(file))
        qWarning("%s, made in the stead of a missing file, could not be marked: it is tried again at the next start",
            qPrintable(path));
}
