/*
 * Keeps a short list in the machine's profile of where each data file's backups went. The list is
 * flat, three texts a file, and is read afresh from the profile on each call. A change takes the
 * file's old entry out, puts the new one in front and writes the whole list back. Paths are
 * compared in the form keyOf gives them, so lookups must go through it too.
 */
#include "app/RecordedBackups.h"

#include "app/CVelmo2App.h"
#include "app/DataFileIdentity.h"
#include "core/FileUtils.h"
#include "platform/Profile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Three texts a file, the latest first: its path, the folder, its identities.
const QString recordsValue = QStringLiteral("Data File Backups");
constexpr int kFields = 3;
// A few offices' files are enough to remember.
constexpr int kFiles = 16;

QString keyOf(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

QStringList records()
{
    QStringList fields = Profile::value(Profile::Scope::Machine, recordsValue).toStringList();
    // Drops an incomplete entry at the end, so that 7 texts become 6 and the loops can read i + 1
    // and i + 2 within bounds.
    fields.resize(fields.size() - fields.size() % kFields);
    return fields;
}

QStringList recordsWithout(const QString& databasePath)
{
    const QString key = keyOf(databasePath);
    const QStringList fields = records();
    QStringList kept;
    for (qsizetype i = 0; i < fields.size(); i += kFields)
        if (fields[i] != key)
            kept << fields.mid(i, kFields);
    return kept;
}

void keep(const QStringList& fields)
{
    if (fields == records())
        return;
    const bool kept = fields.isEmpty() ? Profile::remove(Profile::Scope::Machine, recordsValue)
                                       : Profile::setValue(Profile::Scope::Machine, recordsValue, fields);
    if (!kept)
        qWarning("Where the data files' backups are could not be kept in %s",
            qPrintable(Profile::userFile(Profile::Scope::Machine)));
}

void record(const QString& databasePath, const QString& folder, const QStringList& identities)
{
    const QStringList fields
        = QStringList {keyOf(databasePath), keyOf(folder), identities.join(u' ')} + recordsWithout(databasePath);
    // Keeps 48 texts at most, so a 17th file pushes out the one recorded longest ago.
    keep(fields.mid(0, kFields * kFiles));
}

} // namespace

RecordedBackups RecordedBackupsOf(const QString& databasePath)
{
    const QString key = keyOf(databasePath);
    const QStringList fields = records();
    for (qsizetype i = 0; i < fields.size(); i += kFields)
        if (fields[i] == key)
            return {fields[i + 1], fields[i + 2].split(u' ', Qt::SkipEmptyParts)};
    return {};
}

void RecordBackupsOf(const QString& databasePath, const QString& folder)
{
    // A file whose identity cannot be read now keeps the one recorded.
    QStringList identities = DataFileIdentitiesOf(databasePath);
    if (identities.isEmpty())
        identities = RecordedBackupsOf(databasePath).identities;
    record(databasePath, folder, identities);
}

void RecordBackupsForMove(const QString& from, const QString& to)
{
    const QStringList identities = DataFileIdentitiesOf(from);
    // The old path loses its entry even when no folder is recorded for the new one.
    keep(recordsWithout(from));
    const QString chosen = AfxGetApp()->settings.Backup_Folder_Path;
    if (!chosen.isEmpty() && IsDirectoryPath(chosen))
        record(to, chosen, identities);
    else
        keep(recordsWithout(to)); // its later backups go beside it
}
