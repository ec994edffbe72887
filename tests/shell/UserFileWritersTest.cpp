// Every writer of a file that users keep, on a disk that fills up while it
// writes: each must say it failed and leave the file it would replace (or
// copy from) as it was, with no half-written file or temporary left behind.
#include "AppFixture.h"
#include "FailingWrites.h"

#include "platform/widgets/CGridCtrl.h"
#include "shell/Backups.h"
#include "shell/CSettingsPageDb.h"
#include "ui/ExportGridToExcel.h"

#include <QDir>
#include <QStorageInfo>

namespace {

// What a reader finds in the file: for a database whether SQLite finds it
// sound and which members it holds, for any other file its bytes.
QByteArray contentOf(const QString& path)
{
    if (!path.endsWith(QStringLiteral(".dat")))
        return testsupport::fileBytes(path);
    SQLite::Database db;
    if (db.Open(path) != 0)
        return {};
    std::optional<QString> check;
    std::optional<QString> names;
    db.QueryScalar(QStringLiteral("pragma integrity_check"), check);
    db.QueryScalar(QStringLiteral("select group_concat(lname, ',') from members"), names);
    return (check.value_or(QString()) + u'|' + names.value_or(QString())).toUtf8();
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

std::unique_ptr<CGridCtrl> smallGrid()
{
    auto grid = std::make_unique<CGridCtrl>();
    grid->SetFixedRowCount(1);
    grid->SetRowCount(1);
    grid->InsertColumn(QStringLiteral("Name"));
    grid->InsertColumn(QStringLiteral("Amount"));
    for (int k = 0; k < 50; ++k) {
        const int row = grid->InsertRow(QStringLiteral("Member %1").arg(k));
        grid->SetItemText(row, 1, QStringLiteral("%1.50").arg(k));
    }
    return grid;
}

class UserFileWritersTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        QDir().mkpath(backups());
        app->settings.Backup_Folder_Path = backups();
        // Made before the marker row: a restore that went through would take it away.
        restorable = DoBackup(false);
        execute("INSERT INTO members (lname) VALUES('Marker')");
    }

    QString backups() const { return data.file(QStringLiteral("Backups")); }

    QString restorable;
};

struct Writer {
    const char* name;
    int failingWrite; // the first write that finds the disk full
    QString kept; // the file that must stay as it was
    QString folder; // where no new file may appear
    std::function<bool()> reportsFailure;
};

} // namespace

TEST_F(UserFileWritersTest, AFullDiskIsReportedAndLeavesTheOldFileWhole)
{
    ASSERT_FALSE(restorable.isEmpty());
    const QString database = CurrentDatabasePath();
    const auto grid = smallGrid();
    testsupport::ScratchDir exports;
    const QString oldXml = exports.file(QStringLiteral("members.xml"));
    const QString oldCsv = exports.file(QStringLiteral("members.csv"));
    ASSERT_TRUE(testsupport::writeFileBytes(oldXml, "last week's export"));
    ASSERT_TRUE(testsupport::writeFileBytes(oldCsv, "last week's list"));

    std::vector<Writer> writers {
        {"backup", 1, database, backups(), [] { return DoBackup(false).isEmpty(); }},
        {"restore's safety copy", 1, database, backups(),
            [&] { return RestoreBackup(restorable) == RestoreResult::SafetyBackupFailed; }},
        {"restore's copy over the file", 2, database, data.path(),
            [&] { return RestoreBackup(restorable) == RestoreResult::CopyFailed; }},
        {"grid export over an older spreadsheet", 1, oldXml, exports.path(),
            [&] { return WriteGridToFile(*grid, oldXml, true, false) == EXPORT_WRITE_FAILED; }},
        {"grid export filling the disk half-way", 5, oldXml, exports.path(),
            [&] { return WriteGridToFile(*grid, oldXml, true, false) == EXPORT_WRITE_FAILED; }},
        {"grid export as ANSI CSV", 3, oldCsv, exports.path(),
            [&] { return WriteGridToFile(*grid, oldCsv, false, false) == EXPORT_WRITE_FAILED; }},
    };

    // A move within one file system is a rename that writes nothing; the
    // copy that can fail happens only between two of them.
    QTemporaryDir otherDisk(QStringLiteral("/dev/shm/velmora-XXXXXX"));
    const QString moving = otherDisk.filePath(QStringLiteral("Velmora2.dat"));
    const QString movedFolder = data.file(QStringLiteral("moved"));
    QDir().mkpath(movedFolder);
    if (otherDisk.isValid() && QFile::copy(database, moving)
        && QStorageInfo(otherDisk.path()).device() != QStorageInfo(movedFolder).device()) {
        writers.push_back({"database move to another disk", 1, moving, movedFolder, [&] {
                               return !CSettingsPageDb::MoveDatabaseFile(
                                   moving, QDir(movedFolder).filePath(QStringLiteral("Velmora2.dat")));
                           }});
    } else {
        RecordProperty("untried", "the database move across disks: no second file system at /dev/shm");
    }

    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        const QByteArray before = contentOf(writer.kept);
        const QStringList filesBefore = filesIn(writer.folder);
        ASSERT_FALSE(before.isEmpty());
        testsupport::FailingWrites fullDisk(writer.failingWrite);
        EXPECT_TRUE(writer.reportsFailure());
        EXPECT_GE(fullDisk.writes(), writer.failingWrite) << "the file is written through UserFile";
        EXPECT_EQ(before, contentOf(writer.kept));
        EXPECT_EQ(filesBefore, filesIn(writer.folder));
    }
}
