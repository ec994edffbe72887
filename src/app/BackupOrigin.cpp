#include "app/BackupOrigin.h"

#include "app/DataFileIdentity.h"
#include "app/RecordedBackups.h"

#include "core/SQLiteDatabase.h"
#include "core/SettingsTable.h"
#include "core/TextQuoting.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

const QString recordedFileSetting = QStringLiteral("backup_of_data_file");
// One full path a line, oldest first.
const QString formerPathsSetting = QStringLiteral("data_file_former_paths");
// The earlier file's identities, one a line, or "1" where none were known.
const QString madeInPlaceSetting = QStringLiteral("data_file_made_in_missing_place");
const QString identitiesNotKnown = QStringLiteral("1");

// A name takes at most 255 bytes on the usual file systems; a backup's adds
// its moment, its extension and those of its partial copy and lock, and a
// damaged file's copy its mark and moment: this leaves room for them all.
constexpr int kShortNameBytes = 200;

bool namesDataFile(const QString& named, const QString& databasePath, const QStringList& formerPaths)
{
    if (named == DataFileShortName(databasePath))
        return true;
    return std::any_of(formerPaths.begin(), formerPaths.end(),
        [&named](const QString& former) { return named == DataFileShortName(former); });
}

// What a backup says of the file it was made from.
struct BackupNote {
    QString identity;
    QString recorded; // the full path it was made from; empty in an older backup
};

BackupNote noteOf(const QString& backupPath)
{
    const QHash<QString, QString> rows
        = SettingsRowsOf(backupPath, {QStringLiteral("data_file_identity"), recordedFileSetting});
    return {rows.value(QStringLiteral("data_file_identity")), rows.value(recordedFileSetting)};
}

bool isPathOfDataFile(const QString& recorded, const DataFileMarks& file)
{
    return IsSameDataFile(recorded, file.path) || file.formerPaths.contains(recorded);
}

// A backup that holds an identity is told by it: a file made later at a
// path this one left is another file. A file copied outside the program
// carries the identity of the file it was copied from, so where both agree,
// a backup made at another file that still stands and holds (or held) that
// identity is that other file's. No answer where either identity cannot be
// read (a file gone or held, an older backup), nor for an identity the
// profile does not know of a file that cannot be read.
std::optional<BackupOrigin> originByIdentity(const BackupNote& note, const DataFileMarks& file)
{
    // A file that cannot be read now (gone, unreadable, held) is told by the
    // identities its backups left in the profile.
    const bool readNow = !file.identities.isEmpty();
    const QStringList& identities = readNow ? file.identities : file.recordedIdentities;
    if (identities.isEmpty() || note.identity.isEmpty())
        return std::nullopt;
    const bool madeHere = note.recorded.isEmpty() || isPathOfDataFile(note.recorded, file);
    if (note.identity == identities.first()) {
        const bool twinsBackup = !madeHere && QFileInfo(note.recorded).isFile()
            && DataFileIdentitiesOf(note.recorded).contains(note.identity);
        return twinsBackup ? BackupOrigin::OtherFile : BackupOrigin::ThisFile;
    }
    // Made before the file was found to be a copy, under the identity it carried.
    if (identities.contains(note.identity))
        return madeHere ? BackupOrigin::ThisFile : BackupOrigin::OtherFile;
    // Those identities are not all the file knew (the earlier file whose
    // place it took, say): another identity is told by where it was made.
    if (!readNow)
        return std::nullopt;
    // A file made new where the office's went missing takes a new identity:
    // the backups made at that very path before it, and all those of the
    // earlier file's identity (made before the program moved it there), are
    // the office's earlier data, still within its reach.
    const bool earlierFiles = file.madeInMissingFilesPlace
        && (file.earlierIdentities.contains(note.identity)
            || IsSameDataFile(note.recorded, file.path));
    return earlierFiles ? BackupOrigin::EarlierFileHere : BackupOrigin::OtherFile;
}

} // namespace

QString DataFileShortName(const QString& databasePath)
{
    QString name = QFileInfo(databasePath).completeBaseName();
    if (name.toUtf8().size() <= kShortNameBytes)
        return name;
    while (name.toUtf8().size() > kShortNameBytes || (!name.isEmpty() && name.back().isSpace())) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1); // never half a character
    }
    return name;
}

bool RecordMoveFrom(const QString& databasePath)
{
    QStringList paths = FormerPathsOf(databasePath);
    const QString here = FullDataFilePath(databasePath);
    if (paths.contains(here))
        return true;
    paths << here;
    SQLite::Database db;
    return db.Open(databasePath, SQLite::Database::OpenMode::ReadWrite) == 0
        && db.Execute(QStringLiteral("replace into settings (name, value) values ('%1', '%2')")
                          .arg(formerPathsSetting, SqlQuote(paths.join(u'\n'))))
        == 0;
}

QStringList FormerPathsOf(const QString& databasePath)
{
    return SettingsRowsOf(databasePath, {formerPathsSetting})
        .value(formerPathsSetting)
        .split(u'\n', Qt::SkipEmptyParts);
}

int ForgetFormerPaths(SQLite::Database& copy)
{
    return copy.Execute(QStringLiteral("delete from settings where name='%1'").arg(formerPathsSetting));
}

DataFileMarks DataFileMarksOf(const QString& databasePath)
{
    const QString madeInPlace = SettingsRowsOf(databasePath, {madeInPlaceSetting}).value(madeInPlaceSetting);
    QStringList earlier = madeInPlace.split(u'\n', Qt::SkipEmptyParts);
    earlier.removeAll(identitiesNotKnown);
    const QStringList identities = DataFileIdentitiesOf(databasePath);
    return {databasePath, identities, FormerPathsOf(databasePath), !madeInPlace.isEmpty(), earlier,
        identities.isEmpty() ? RecordedBackupsOf(databasePath).identities : QStringList()};
}

namespace {

QString madeInPlaceNote(const QStringList& earlierIdentities)
{
    return earlierIdentities.isEmpty() ? identitiesNotKnown : earlierIdentities.join(u'\n');
}

// The settings row with the value, or none where the value is empty.
int keepOrDrop(SQLite::Database& file, const QString& name, const QString& value)
{
    return file.Execute(value.isEmpty()
            ? QStringLiteral("delete from settings where name='%1'").arg(name)
            : QStringLiteral("replace into settings (name, value) values ('%1', '%2')").arg(name, SqlQuote(value)));
}

} // namespace

int NoteMadeInMissingFilesPlace(SQLite::Database& file, const QStringList& earlierIdentities)
{
    return keepOrDrop(file, madeInPlaceSetting, madeInPlaceNote(earlierIdentities));
}

int GiveMarksOf(const DataFileMarks& replaced, SQLite::Database& copy)
{
    if (replaced.identities.isEmpty())
        return 0;
    const DataFileIdentityLine line {replaced.identities.first(), replaced.identities.mid(1)};
    int rc = SetDataFileIdentity(copy, line, replaced.path);
    if (rc == 0)
        rc = keepOrDrop(copy, formerPathsSetting, replaced.formerPaths.join(u'\n'));
    if (rc == 0)
        rc = keepOrDrop(copy, madeInPlaceSetting,
            replaced.madeInMissingFilesPlace ? madeInPlaceNote(replaced.earlierIdentities) : QString());
    return rc;
}

QString BackupFileName(const QDateTime& when, const QString& databasePath)
{
    const QDate d = when.date();
    const QTime t = when.time();
    return QString::asprintf(
               "%04d_%02d_%02d_%02d_%02d_%02d ", d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second())
        + DataFileShortName(databasePath) + QStringLiteral(".dat");
}

QString DataFileNamedBy(const QString& backupFileName)
{
    static const QRegularExpression named(QStringLiteral(R"(^\d{4}_\d{2}_\d{2}_\d{2}_\d{2}_\d{2} (.+)\.dat$)"),
        QRegularExpression::CaseInsensitiveOption);
    return named.match(backupFileName).captured(1);
}

bool ListedForDataFile(const QString& backupPath, const DataFileMarks& file)
{
    if (const auto origin = originByIdentity(noteOf(backupPath), file))
        return *origin != BackupOrigin::OtherFile;
    // Where the identities cannot tell, the name still does.
    const QString named = DataFileNamedBy(QFileInfo(backupPath).fileName());
    return named.isEmpty() || namesDataFile(named, file.path, file.formerPaths);
}

int RecordDataFileIn(SQLite::Database& copy, const QString& databasePath)
{
    return copy.Execute(QStringLiteral("replace into settings (name, value) values ('%1', '%2')")
                            .arg(recordedFileSetting, SqlQuote(FullDataFilePath(databasePath))));
}

BackupOrigin OriginOfBackup(const QString& backupPath, const QString& databasePath, QString* madeFrom)
{
    const BackupNote note = noteOf(backupPath);
    const QString named = DataFileNamedBy(QFileInfo(backupPath).fileName());
    if (madeFrom)
        *madeFrom = note.recorded.isEmpty() ? named : note.recorded;
    const DataFileMarks file = DataFileMarksOf(databasePath);
    if (const auto origin = originByIdentity(note, file))
        return *origin;
    if (!note.recorded.isEmpty())
        return isPathOfDataFile(note.recorded, file) ? BackupOrigin::ThisFile : BackupOrigin::OtherFile;
    if (!named.isEmpty())
        return namesDataFile(named, databasePath, file.formerPaths) ? BackupOrigin::ThisFile : BackupOrigin::OtherFile;
    return BackupOrigin::Unknown;
}
