// A data file with a damaged page, met in the backups window in Hebrew: a
// backup of it is refused for what it is, and a sound backup is restored over
// it once the user agrees, with a copy of the damaged file kept as it was.
#include "AppFixture.h"
#include "DamagedDataFile.h"

#include "app/DatabaseFileCheck.h"
#include "core/DirectionalIsolate.h"
#include "shell/Backups.h"
#include "shell/CBackupsDlg.h"
#include "ui/CDoubleListBox.h"

#include <QDir>

namespace {

class DamagedFileBackupsTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        useHebrew();
        folder = data.file("Backups");
        app->settings.Backup_Folder_Path = folder;
        QDir().mkpath(folder);
        file = app->databasePathOverride;
        testsupport::AddReceipts(file);
        sound = DoBackup(false);
        ASSERT_FALSE(sound.isEmpty());
        testsupport::DamageRowsPageOf(file, "receipts");
        damagedBytes = bytes(file);
        dialog = std::make_unique<CBackupsDlg>();
        dialog->settings = &app->settings;
        dialog->Create();
    }

    static QByteArray bytes(const QString& path)
    {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    QStringList inFolder(const QString& pattern) const
    {
        return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
    }

    QString folder;
    QString file;
    QString sound;
    QByteArray damagedBytes;
    std::unique_ptr<CBackupsDlg> dialog;
};

TEST_F(DamagedFileBackupsTest, BackupNowSaysTheFileInUseIsDamagedAndPointsToRestore)
{
    Dialog::answerNextModal(IDOK);
    dialog->pressButton(CBackupsDlg::BackupNow);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "a box the user reads and closes";
    EXPECT_EQ(Dialog::lastShownText(), Translate("Backup", "BACKUP_SOURCE_DAMAGED"));
    EXPECT_EQ(inFolder("*.dat"), QStringList({QFileInfo(sound).fileName()})) << "no backup is made of it";
    BackupFailure failure = BackupFailure::None;
    EXPECT_TRUE(DoBackup(false, &failure).isEmpty());
    EXPECT_EQ(failure, BackupFailure::SourceDamaged) << "the automatic backup hears the same reason";
}

// A new office has no backup yet (the automatic one is monthly): the refused
// backup does not send the user to a Restore with an empty list.
TEST_F(DamagedFileBackupsTest, WithNoBackupListedTheRefusedBackupSaysWhatToDoThen)
{
    ASSERT_TRUE(QFile::remove(sound));
    dialog->LoadBackupList();
    ASSERT_EQ(dialog->list()->itemCount(), 0);
    Dialog::answerNextModal(IDOK);
    dialog->pressButton(CBackupsDlg::BackupNow);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    EXPECT_EQ(Dialog::lastShownText(),
        testsupport::NamingTheFile(Translate("Backup", "BACKUP_SOURCE_DAMAGED_NO_BACKUP"), file));
}

TEST_F(DamagedFileBackupsTest, RestoreOverTheDamagedFileAsksKeepsItsCopyAndRestores)
{
    ASSERT_EQ(dialog->list()->itemCount(), 1);
    QString moment = dialog->list()->firstText(0);
    moment.remove(QChar(0x2066)).remove(QChar(0x2069)); // the row's own isolate
    const QString shownMoment
        = IsolateLeftToRight(moment.section(u' ', 0, 0)) + QChar(0x00A0) + IsolateLeftToRight(moment.section(u' ', 1));

    // No to the second question: nothing changes.
    dialog->list()->SetCurSel(0);
    Dialog::answerNextModal(IDYES);
    Dialog::answerNextModal(IDNO);
    dialog->pressButton(CBackupsDlg::Restore);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Backup", "RESTORE_OVER_DAMAGED_PROMPT").arg(shownMoment));
    EXPECT_EQ(bytes(file), damagedBytes);
    EXPECT_TRUE(inFolder("*.damaged").isEmpty());

    dialog->list()->SetCurSel(0);
    Dialog::answerNextModal(IDYES);
    Dialog::answerNextModal(IDYES);
    Dialog::answerNextModal(IDOK);
    dialog->pressButton(CBackupsDlg::Restore);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    const QStringList kept = inFolder("*.damaged");
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(kept[0].startsWith("Velmora2 damaged ")) << kept[0].toStdString();
    EXPECT_EQ(bytes(folder + "/" + kept[0]), damagedBytes) << "a byte copy of the damaged file";
    EXPECT_EQ(Dialog::lastShownText(),
        Translate("Backup", "RESTORE_DONE_DAMAGED_KEPT")
            .arg(shownMoment)
            .arg(IsolateLeftToRight(QDir::toNativeSeparators(folder + "/" + kept[0]))));
    EXPECT_TRUE(IsRestorableDatabase(file)) << "the file in use is sound again";
    EXPECT_EQ(scalar("select count(*) from receipts"), 300);
    EXPECT_EQ(dialog->list()->itemCount(), 1) << "the damaged copy is not offered as a backup";
}

} // namespace
