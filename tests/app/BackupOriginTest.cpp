// Two data files may keep their backups in one folder: a backup names the
// file it was made from, in its name and inside it, and older backups, which
// name none, stay listed and are told apart.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/BackupFolder.h"
#include "app/BackupOrigin.h"
#include "app/DataFileIdentity.h"
#include "app/DatabaseBackup.h"
#include "core/SQLiteDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <functional>

#include <unistd.h>

namespace {

// A data file with the settings table its backups note their origin in.
QString dataFile(const testsupport::ScratchDir& scratch, const QString& name)
{
    const QString path = scratch.file(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    SQLite::Database db;
    EXPECT_EQ(db.Open(path), 0);
    EXPECT_EQ(db.Execute("create table settings (name text PRIMARY KEY UNIQUE, value text);"
                         "insert into settings values ('dbver', '52')"),
        0);
    return path;
}

} // namespace

TEST(BackupOriginTest, TheNameGivesTheDataFileOrNone)
{
    const struct {
        const char* name;
        const char* dataFile;
    } cases[] = {
        {"2024_03_15_09_30_00 Velmora2.dat", "Velmora2"},
        {"2024_03_15_09_30_00 HE.DAT", "HE"},
        {"2024_03_15_09_30_00 office copy.dat", "office copy"},
        {"2024_03_15_09_30_00.dat", ""}, // an older backup
        {"notes.DAT", ""},
        {"2024_03_15_09_30_00 .dat", ""},
        {"Velmora2 damaged 2024-03-15 09-30-00.damaged", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataFileNamedBy(c.name), c.dataFile) << c.name;

    const QString made = BackupFileName(QDateTime(QDate(2024, 3, 15), QTime(9, 30, 0)), "/office/HE.dat");
    EXPECT_EQ(made, "2024_03_15_09_30_00 HE.dat");
    EXPECT_EQ(DataFileNamedBy(made), "HE");
}

TEST(BackupOriginTest, ABackupTellsItsOwnDataFileFromAnother)
{
    testsupport::ScratchDir scratch;
    const QString english = dataFile(scratch, "EN.dat");
    const QString hebrew = dataFile(scratch, "HE.dat");
    const QString sameName = dataFile(scratch, "branch/EN.dat");
    const QString folder = scratch.file("Backups");
    const QString ofEnglish = CopyDatabaseBackup(english, folder);
    const QString ofHebrew = CopyDatabaseBackup(hebrew, folder);
    const QString ofSameName = CopyDatabaseBackup(sameName, folder); // a second later, the name being taken
    ASSERT_FALSE(ofEnglish.isEmpty() || ofHebrew.isEmpty() || ofSameName.isEmpty());
    EXPECT_TRUE(QFileInfo(ofEnglish).fileName().endsWith(" EN.dat")) << ofEnglish.toStdString();
    EXPECT_TRUE(QFileInfo(ofHebrew).fileName().endsWith(" HE.dat")) << ofHebrew.toStdString();
    const QString older = folder + "/2024_03_15_09_30_00.dat";
    ASSERT_TRUE(QFile::copy(english, older));
    // A backup renamed by hand: what it holds decides, not its name.
    const QString renamed = folder + "/2024_03_16_09_30_00 EN.dat";
    ASSERT_TRUE(QFile::copy(ofHebrew, renamed));
    ASSERT_TRUE(QFile::link(english, scratch.file("link to EN.dat")));

    const struct {
        const char* what;
        QString backup;
        QString databasePath;
        BackupOrigin origin;
        QString madeFrom;
    } cases[] = {
        {"its own", ofEnglish, english, BackupOrigin::ThisFile, english},
        {"its own, reached through a link", ofEnglish, scratch.file("link to EN.dat"), BackupOrigin::ThisFile, english},
        {"the other file's", ofHebrew, english, BackupOrigin::OtherFile, hebrew},
        {"the other way round", ofEnglish, hebrew, BackupOrigin::OtherFile, english},
        {"a file of the same name in another folder", ofSameName, english, BackupOrigin::OtherFile, sameName},
        {"an older backup", older, english, BackupOrigin::Unknown, ""},
        {"another file's, renamed", renamed, english, BackupOrigin::OtherFile, hebrew},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString madeFrom;
        EXPECT_EQ(OriginOfBackup(c.backup, c.databasePath, &madeFrom), c.origin);
        EXPECT_EQ(madeFrom, c.madeFrom.isEmpty() ? QString() : QFileInfo(c.madeFrom).canonicalFilePath());
    }

    // Newest name first; the names of the other file are left out.
    EXPECT_EQ(BackupFilesOf(folder, english), QStringList({ofSameName, ofEnglish, renamed, older}));
    EXPECT_EQ(BackupFilesOf(folder, hebrew), QStringList({ofHebrew, older}));
}

// A file the program moved, or renamed by moving it, keeps the backups made
// at its old place: listed, and its own; a file that now stands at that old
// place has its own backups, not these.
TEST(BackupOriginTest, BackupsMadeBeforeTheProgramMovedTheFileStayItsOwn)
{
    testsupport::ScratchDir scratch;
    const QString office = dataFile(scratch, "office.dat");
    const QString folder = scratch.file("Backups");
    const QString before = CopyDatabaseBackup(office, folder);
    ASSERT_FALSE(before.isEmpty());
    // An older backup: named, but recording no path.
    const QString namedOnly = folder + "/2024_03_15_09_30_00 office.dat";
    ASSERT_TRUE(QFile::copy(office, namedOnly));

    ASSERT_TRUE(RecordMoveFrom(office));
    const QString moved = scratch.file("new disk/Velmora2.dat");
    QDir().mkpath(QFileInfo(moved).absolutePath());
    ASSERT_TRUE(QFile::rename(office, moved));
    const QString newcomer = dataFile(scratch, "elsewhere.dat");

    EXPECT_EQ(OriginOfBackup(before, moved), BackupOrigin::ThisFile);
    EXPECT_EQ(OriginOfBackup(namedOnly, moved), BackupOrigin::ThisFile);
    EXPECT_EQ(OriginOfBackup(before, newcomer), BackupOrigin::OtherFile);
    EXPECT_EQ(BackupFilesOf(folder, moved), QStringList({before, namedOnly}));
    EXPECT_TRUE(BackupFilesOf(folder, newcomer).isEmpty());
    EXPECT_EQ(FormerPathsOf(moved), QStringList({QFileInfo(scratch.file("office.dat")).absoluteFilePath()}));
}

// A backup that holds its file's identity is that file's wherever the file
// went and whatever now stands at the path it records; one without keeps the
// rule of the path and the name.
TEST(BackupOriginTest, ABackupHoldingAnIdentityIsOnlyThatFilesWhateverStandsAtItsPath)
{
    testsupport::ScratchDir scratch;
    const QString office = dataFile(scratch, "office.dat");
    {
        SQLite::Database db;
        ASSERT_EQ(db.Open(office), 0);
        ASSERT_TRUE(GiveDataFileIdentity(db));
    }
    const QString folder = scratch.file("Backups");
    const QString ofTheOffice = CopyDatabaseBackup(office, folder);
    ASSERT_FALSE(ofTheOffice.isEmpty());
    const QString moved = scratch.file("new disk/office.dat");
    QDir().mkpath(QFileInfo(moved).absolutePath());
    ASSERT_TRUE(QFile::rename(office, moved));
    const QString newcomer = dataFile(scratch, "office.dat"); // made later at the old path
    {
        SQLite::Database db;
        ASSERT_EQ(db.Open(newcomer), 0);
        ASSERT_TRUE(GiveDataFileIdentity(db));
    }
    ASSERT_NE(DataFileIdentityOf(newcomer), DataFileIdentityOf(moved));
    const QString ofTheNewcomer = CopyDatabaseBackup(newcomer, folder);
    ASSERT_FALSE(ofTheNewcomer.isEmpty());

    const struct {
        const char* what;
        QString backup;
        QString databasePath;
        BackupOrigin origin;
    } cases[] = {
        {"the moved file's own", ofTheOffice, moved, BackupOrigin::ThisFile},
        {"the moved file's, for the file at its old path", ofTheOffice, newcomer, BackupOrigin::OtherFile},
        {"the new file's own", ofTheNewcomer, newcomer, BackupOrigin::ThisFile},
        {"the new file's, for the moved file", ofTheNewcomer, moved, BackupOrigin::OtherFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OriginOfBackup(c.backup, c.databasePath), c.origin);
        EXPECT_EQ(BackupFilesOf(folder, c.databasePath).contains(c.backup), c.origin == BackupOrigin::ThisFile);
    }
}

// A data file's name near the longest a file system takes: its backups and
// its damaged copy get a shortened name, are made, and are still its own.
TEST(BackupOriginTest, AVeryLongFileNameGetsBackupsUnderAShortenedName)
{
    testsupport::ScratchDir scratch;
    const QString longName = QString(115, QChar(0x05D0)) + ".dat"; // 234 bytes
    ASSERT_GT(longName.toUtf8().size(), 226);
    const QString file = dataFile(scratch, longName);
    const QString folder = scratch.file("Backups");
    BackupFailure why = BackupFailure::None;
    const QString backup = CopyDatabaseBackup(file, folder, &why);
    ASSERT_FALSE(backup.isEmpty()) << int(why);
    EXPECT_LE(QFileInfo(backup).fileName().toUtf8().size(), 255 - 10) << "room for its partial copy and lock";
    EXPECT_EQ(OriginOfBackup(backup, file), BackupOrigin::ThisFile);
    EXPECT_EQ(BackupFilesOf(folder, file), QStringList({backup}));
    const QString damagedCopy = KeepDamagedCopy(file, folder);
    EXPECT_FALSE(damagedCopy.isEmpty());
    EXPECT_LE(QFileInfo(damagedCopy).fileName().toUtf8().size(), 255 - 10);
}

namespace {

// The file opened as the program opens it for writing.
std::pair<QString, QStringList> openedForWriting(const QString& path)
{
    SQLite::Database db;
    EXPECT_EQ(db.Open(path), 0);
    EXPECT_TRUE(GiveDataFileIdentity(db));
    return {DataFileIdentityIn(db), DataFileIdentitiesOf(path)};
}

} // namespace

// A file copied with the file manager carries the identity of the file it
// was copied from, and so do the backups made of either: each file's list
// holds its own backups only, told by the path each backup records, and the
// copy, once opened where it now stands, takes an identity of its own while
// its earlier backups stay its own.
TEST(BackupOriginTest, AFileCopiedOutsideTheProgramListsOnlyItsOwnBackups)
{
    testsupport::ScratchDir scratch;
    const QString office = dataFile(scratch, "office.dat");
    const auto [identity, identities] = openedForWriting(office);
    const QString folder = scratch.file("Backups");
    const QString ofOffice = CopyDatabaseBackup(office, folder);
    const QString copy = scratch.file("on the laptop/office.dat");
    QDir().mkpath(QFileInfo(copy).absolutePath());
    ASSERT_TRUE(QFile::copy(office, copy));
    const QString ofCopy = CopyDatabaseBackup(copy, folder); // made before the copy was opened for writing
    ASSERT_FALSE(ofOffice.isEmpty() || ofCopy.isEmpty());
    ASSERT_EQ(DataFileIdentityOf(ofCopy), identity) << "both backups carry one identity";

    const auto expectEachFilesOwn = [&](const QStringList& officeOwn, const QStringList& copyOwn) {
        for (const auto& [file, own] : {std::pair {office, officeOwn}, std::pair {copy, copyOwn}}) {
            SCOPED_TRACE(file.toStdString());
            for (const QString& backup : BackupFilesIn(folder)) {
                SCOPED_TRACE(backup.toStdString());
                QString madeFrom;
                const BackupOrigin origin = OriginOfBackup(backup, file, &madeFrom);
                EXPECT_EQ(origin, own.contains(backup) ? BackupOrigin::ThisFile : BackupOrigin::OtherFile);
                if (origin == BackupOrigin::OtherFile)
                    EXPECT_EQ(madeFrom, QFileInfo(file == office ? copy : office).canonicalFilePath());
            }
            const QStringList listed = BackupFilesOf(folder, file);
            EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()), QSet<QString>(own.begin(), own.end()));
        }
    };
    {
        SCOPED_TRACE("both files still hold one identity");
        expectEachFilesOwn({ofOffice}, {ofCopy});
    }

    EXPECT_EQ(openedForWriting(office).first, identity) << "the file in its place keeps its identity";
    const auto [copysOwn, copysLine] = openedForWriting(copy);
    EXPECT_NE(copysOwn, identity) << "the copy takes an identity of its own";
    EXPECT_EQ(copysLine, QStringList({copysOwn, identity}));
    EXPECT_EQ(openedForWriting(copy).first, copysOwn) << "and keeps it";
    const QString laterOfCopy = CopyDatabaseBackup(copy, folder);
    ASSERT_FALSE(laterOfCopy.isEmpty());
    {
        SCOPED_TRACE("the copy holds an identity of its own");
        expectEachFilesOwn({ofOffice}, {ofCopy, laterOfCopy});
    }

    // Moved with the file manager, the file is the same file: its identity
    // and its backups go with it.
    const QString moved = scratch.file("new disk/office.dat");
    QDir().mkpath(QFileInfo(moved).absolutePath());
    ASSERT_TRUE(QFile::rename(office, moved));
    EXPECT_EQ(openedForWriting(moved).first, identity);
    EXPECT_EQ(OriginOfBackup(ofOffice, moved), BackupOrigin::ThisFile);
    EXPECT_EQ(BackupFilesOf(folder, moved), QStringList({ofOffice}));
}

// A copy of a file the program had moved carries the paths that file left;
// the backups made there before the move stay the file's, never the copy's.
TEST(BackupOriginTest, ACopyOfAMovedFileDoesNotClaimTheBackupsMadeBeforeTheMove)
{
    testsupport::ScratchDir scratch;
    const QString office = dataFile(scratch, "office.dat");
    openedForWriting(office);
    const QString folder = scratch.file("Backups");
    const QString beforeTheMove = CopyDatabaseBackup(office, folder);
    ASSERT_FALSE(beforeTheMove.isEmpty());
    ASSERT_TRUE(RecordMoveFrom(office));
    const QString moved = scratch.file("new disk/Velmora2.dat");
    QDir().mkpath(QFileInfo(moved).absolutePath());
    ASSERT_TRUE(QFile::rename(office, moved));
    openedForWriting(moved);

    const QString copy = scratch.file("on the laptop/Velmora2.dat");
    QDir().mkpath(QFileInfo(copy).absolutePath());
    ASSERT_TRUE(QFile::copy(moved, copy));
    openedForWriting(copy);

    EXPECT_EQ(OriginOfBackup(beforeTheMove, moved), BackupOrigin::ThisFile);
    EXPECT_EQ(BackupFilesOf(folder, moved), QStringList({beforeTheMove}));
    EXPECT_EQ(OriginOfBackup(beforeTheMove, copy), BackupOrigin::OtherFile);
    EXPECT_TRUE(BackupFilesOf(folder, copy).isEmpty());
    EXPECT_TRUE(FormerPathsOf(copy).isEmpty());
    EXPECT_FALSE(FormerPathsOf(moved).isEmpty()) << "the moved file keeps the paths it left";
}

// Files copied by an earlier version, which noted no path beside the
// identity, keep the one identity; what each backup records still tells
// them apart.
TEST(BackupOriginTest, FilesCopiedBeforeTheirPathWasNotedStillListOnlyTheirOwnBackups)
{
    testsupport::ScratchDir scratch;
    const QString office = dataFile(scratch, "office.dat");
    openedForWriting(office);
    const QString copy = scratch.file("copy.dat");
    for (const QString& file : {office, copy}) {
        if (file == copy)
            ASSERT_TRUE(QFile::copy(office, copy));
        SQLite::Database db;
        ASSERT_EQ(db.Open(file), 0);
        ASSERT_EQ(db.Execute("delete from settings where name='data_file_home'"), 0);
    }
    const QString folder = scratch.file("Backups");
    const QString ofOffice = CopyDatabaseBackup(office, folder);
    const QString ofCopy = CopyDatabaseBackup(copy, folder);
    ASSERT_FALSE(ofOffice.isEmpty() || ofCopy.isEmpty());
    EXPECT_EQ(openedForWriting(office).first, openedForWriting(copy).first);
    EXPECT_EQ(BackupFilesOf(folder, office), QStringList({ofOffice}));
    EXPECT_EQ(BackupFilesOf(folder, copy), QStringList({ofCopy}));
    EXPECT_EQ(OriginOfBackup(ofCopy, office), BackupOrigin::OtherFile);
}

// A new file made where the office's file went missing lists as the
// earlier file's every backup made at its path before it, and every backup
// of the earlier file's identity wherever that file made it (before the
// program moved it there); another file's backups stay out.
TEST(BackupOriginTest, TheEarlierFilesBackupsAreListedWhereverItMadeThem)
{
    testsupport::ScratchDir scratch;
    const QString folder = scratch.file("Backups");
    const QString before = dataFile(scratch, "old disk/Velmora2.dat");
    const QString earlier = openedForWriting(before).first;
    const QString madeBeforeTheMove = CopyDatabaseBackup(before, folder);
    ASSERT_TRUE(RecordMoveFrom(before));
    const QString place = scratch.file("new disk/Velmora2.dat");
    QDir().mkpath(QFileInfo(place).absolutePath());
    ASSERT_TRUE(QFile::rename(before, place));
    openedForWriting(place);
    const QString madeHere = CopyDatabaseBackup(place, folder);
    const QString another = dataFile(scratch, "another/Velmora2.dat");
    openedForWriting(another);
    const QString ofAnother = CopyDatabaseBackup(another, folder);
    ASSERT_FALSE(madeBeforeTheMove.isEmpty() || madeHere.isEmpty() || ofAnother.isEmpty());

    // The earlier file goes missing, and a new one is made in its place.
    ASSERT_TRUE(QFile::remove(place));
    dataFile(scratch, "new disk/Velmora2.dat");
    ASSERT_NE(openedForWriting(place).first, earlier);
    const struct {
        const char* what;
        QStringList earlierIdentities; // as the profile kept them
        QStringList listed;
    } cases[] = {
        {"the earlier file's identity known", {earlier}, {madeHere, madeBeforeTheMove}},
        {"not known: those made at this path", {}, {madeHere}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            SQLite::Database db;
            ASSERT_EQ(db.Open(place), 0);
            ASSERT_EQ(NoteMadeInMissingFilesPlace(db, c.earlierIdentities), 0);
        }
        const QStringList listed = BackupFilesOf(folder, place);
        EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()), QSet<QString>(c.listed.begin(), c.listed.end()));
        for (const QString& backup : {madeBeforeTheMove, madeHere, ofAnother})
            EXPECT_EQ(OriginOfBackup(backup, place),
                c.listed.contains(backup) ? BackupOrigin::EarlierFileHere : BackupOrigin::OtherFile)
                << backup.toStdString();
    }
}

// A restore puts a backup in the place of the file in use, which stays the
// file it was: the copy takes all its marks (identities, the paths the
// program moved it from, the note of a missing file's place with the
// earlier file's identities), whatever marks the backup carried; a file
// whose identity cannot be read leaves the copy's own.
TEST(BackupOriginTest, ACopyPutInAFilesPlaceTakesEveryMarkOfThatFile)
{
    testsupport::ScratchDir scratch;
    const QString backup = dataFile(scratch, "backup.dat");
    {
        SQLite::Database db;
        ASSERT_EQ(db.Open(backup), 0);
        ASSERT_EQ(db.Execute("insert into settings values ('data_file_identity', 'of the backup'),"
                             "('data_file_former_identities', 'older of the backup'),"
                             "('data_file_former_paths', '/where/the/backup/was'),"
                             "('data_file_made_in_missing_place', 'before the backup')"),
            0);
    }
    const DataFileMarks ofTheBackup = DataFileMarksOf(backup);
    const struct {
        const char* what;
        QStringList identities;
        QStringList formerPaths;
        bool madeInPlace;
        QStringList earlierIdentities;
    } cases[] = {
        {"made in a missing file's place", {"new", "its former"}, {}, true, {"the earlier file's"}},
        {"made in a missing file's place, the earlier file not known", {"new"}, {}, true, {}},
        {"moved by the program", {"moved"}, {"/old/disk/Velmora2.dat", "/older/Velmora2.dat"}, false, {}},
        {"an identity not read", {}, {}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString copy = scratch.file("copy.dat");
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(backup, copy));
        const DataFileMarks replaced {
            scratch.file("in use.dat"), c.identities, c.formerPaths, c.madeInPlace, c.earlierIdentities, {}};
        {
            SQLite::Database db;
            ASSERT_EQ(db.Open(copy), 0);
            ASSERT_EQ(GiveMarksOf(replaced, db), 0);
        }
        const DataFileMarks taken = DataFileMarksOf(copy);
        const DataFileMarks& expected = c.identities.isEmpty() ? ofTheBackup : replaced;
        EXPECT_EQ(taken.identities, expected.identities);
        EXPECT_EQ(taken.formerPaths, expected.formerPaths);
        EXPECT_EQ(taken.madeInMissingFilesPlace, expected.madeInMissingFilesPlace);
        EXPECT_EQ(taken.earlierIdentities, expected.earlierIdentities);
    }
}

// Where the program tells one data file from another (whether the file is
// the one its identity was noted at, whether it is a copy of that one, whose
// a backup is), it compares the files and not their paths: the file reached
// by another path (a symbolic or a hard link, as a second mount of its disk
// reaches it) is the same file, is not written again for its path, and keeps
// its backups; a copy is another file, and a file moved keeps what is its.
TEST(BackupOriginTest, OneFileReachedByAnotherPathIsTheSameFileAndACopyIsAnother)
{
    const struct {
        const char* what;
        // Reaches the file at `here`, or a file made from it, at a path
        // (`elsewhere`, unless the road keeps `here`); empty when it failed.
        std::function<QString(const QString& here, const QString& elsewhere)> reach;
        bool sameFile;
        bool identityDue; // the open there would write the identity
        bool keepsIdentity;
        BackupOrigin originOfItsBackup; // of the backup made at `here` before
    } cases[] = {
        {"the same path", [](const QString& here, const QString&) { return here; }, true, false, true,
            BackupOrigin::ThisFile},
        {"a symbolic link",
            [](const QString& here, const QString& elsewhere) {
                return QFile::link(here, elsewhere) ? elsewhere : QString();
            },
            true, false, true, BackupOrigin::ThisFile},
        {"a hard link",
            [](const QString& here, const QString& elsewhere) {
                return ::link(QFile::encodeName(here).constData(), QFile::encodeName(elsewhere).constData()) == 0
                    ? elsewhere
                    : QString();
            },
            true, false, true, BackupOrigin::ThisFile},
        {"a copy",
            [](const QString& here, const QString& elsewhere) {
                return QFile::copy(here, elsewhere) ? elsewhere : QString();
            },
            false, true, false, BackupOrigin::OtherFile},
        {"the file moved",
            [](const QString& here, const QString& elsewhere) {
                return QFile::rename(here, elsewhere) ? elsewhere : QString();
            },
            false, true, true, BackupOrigin::ThisFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScratchDir scratch;
        const QString here = dataFile(scratch, "office/Velmora2.dat");
        const QString identity = openedForWriting(here).first;
        const QString backup = CopyDatabaseBackup(here, scratch.file("Backups"));
        ASSERT_FALSE(backup.isEmpty());
        QDir().mkpath(scratch.file("elsewhere"));
        const QString there = c.reach(here, scratch.file("elsewhere/Velmora2.dat"));
        ASSERT_FALSE(there.isEmpty());

        EXPECT_EQ(IsSameDataFile(here, there), c.sameFile);
        EXPECT_EQ(OriginOfBackup(backup, there), c.originOfItsBackup);
        EXPECT_EQ(BackupFilesOf(scratch.file("Backups"), there).contains(backup),
            c.originOfItsBackup == BackupOrigin::ThisFile);
        const QByteArray bytes = [&] {
            QFile file(there);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        SQLite::Database db;
        ASSERT_EQ(db.Open(there), 0);
        EXPECT_EQ(DataFileIdentityDue(db), c.identityDue);
        ASSERT_TRUE(GiveDataFileIdentity(db));
        EXPECT_EQ(DataFileIdentityIn(db) == identity, c.keepsIdentity);
        db.Close();
        if (!c.identityDue) {
            QFile file(there);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), bytes) << "nothing written for the path";
        }
    }
}
