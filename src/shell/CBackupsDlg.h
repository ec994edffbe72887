// The backups window: the backups folder, the backups in it (newest first),
// restoring and deleting one, making one now, and the automatic backup mode.
#pragma once

#include "app/DatabaseBackup.h"
#include "shell/Backups.h"
#include "shell/RestoreToTell.h"
#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CBackupsDlg;
}
class CDoubleListBox;
class Velmo2Settings;

class CBackupsDlg : public CSKDialog {
    Q_OBJECT
public:
    explicit CBackupsDlg(QWidget* parent = nullptr);
    ~CBackupsDlg() override;

    enum Control : int {
        ChooseFolder = 1044,
        Folder = 1264,
        List = 1180,
        Restore = 1323,
        BackupNow = 1031,
        Delete = 1086,
        Automatic = 1028,
        Daily = 1464,
        Weekly = 1465,
        Monthly = 1466,
        Close = 1058,
    };

    Velmo2Settings* settings = nullptr;

    void LoadBackupList();
    CDoubleListBox* list() const;
    // The list text of a backup file name: its date and time read at fixed
    // places of the name ("2024_03_15_09_30_00.dat").
    static QString BackupListText(const QString& fileName);
    // The box that ends a restore: what was restored where, and what the
    // receipt numbering asks of the office.
    static QString RestoreDoneText(const RestoreToTell& told);

protected:
    bool OnInitDialog() override;
    void OnOK() override { } // Enter does nothing here
    void OnCancel() override;

private:
    void onSelectionChanged();
    void chooseFolder();
    void backupNow();
    // `caption`: the key of the words beside the bar (section "Backup").
    void showWorking(bool working, const char* caption = nullptr);
    void showProgress(int done, int total);
    QString backupShowingProgress(BackupFailure& failure);
    void restore();
    RestoreResult restoreShowingProgress(
        const QString& backup, bool overDamaged, ReceiptNumbers& issued, RestoreWriteFailure& writing);
    bool backupHeld(const QString& backup);
    ReceiptNumbers askLastReceiptNumber(const ReceiptNumbers& numbers);
    void deleteBackup();
    void closeAndStoreMode();
    // A text of the "Backup" section naming the backup of the list item.
    QString textAbout(const QString& key, int item) const;
    bool confirmAbout(const QString& key, int item);
    // The restore's question, which names the data files when the backup was
    // made from another one or says nothing of where it came from.
    bool confirmRestore(int item);
    // The data file's folder is there, or was made again with the user's Yes.
    bool dataFolderReady(int item);

    std::unique_ptr<Ui::CBackupsDlg> ui_;
    QString safetyBackup_; // the copy the last restore made, this time the window is open
    bool restoring_ = false;
};
