#include "shell/CBackupsDlg.h"

#include "ui/CMessageBoxDlg.h"
#include "app/BackupOrigin.h"
#include "app/CVelmo2App.h"
#include "core/DirectionalIsolate.h"
#include "core/FileUtils.h"
#include "core/LanguageDocument.h"
#include "settings/Velmo2Settings.h"
#include "platform/widgets/CBalloonHelp.h"
#include "platform/LeadingNumber.h"
#include "shell/Backups.h"
#include "ui/BrowseForFolder.h"
#include "ui/CDoubleListBox.h"
#include "shell/CVelmo2Dlg.h"
#include "shell/FileChangeRefusal.h"
#include "shell/LastReceiptQuestion.h"
#include "ui/SaveFailureNotice.h"
#include "ui/WindowFit.h"
#include "ui/DialogTemplates.h"
#include "ui_CBackupsDlg.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QSet>

#include <algorithm>

namespace {

// The date and the time are isolated each on its own, so that a Hebrew
// sentence reads the date first and then the time, as it reads its words
// (one isolate round both would put the time first, on the right); a
// no-break space between them keeps them on one line.
QString shownMoment(const QString& backupPath)
{
    const QString moment = CBackupsDlg::BackupListText(GetFileNamePart(backupPath));
    const QString date = moment.section(u' ', 0, 0);
    const QString time = moment.section(u' ', 1, 1);
    return time.isEmpty() ? IsolateLeftToRight(date)
                          : IsolateLeftToRight(date) + QChar(0x00A0) + IsolateLeftToRight(time);
}

// The restore is told: the box needs no second telling at the next start.
void forgetRestoreToTell()
{
    AutoOpenDatabase::AutoIncrement guard(&AfxGetApp()->database);
    ForgetRestoreToTell(AfxGetApp()->database.GetDatabase());
}

} // namespace

CBackupsDlg::CBackupsDlg(QWidget* parent)
    : CSKDialog(DialogTemplates::CBackupsDlg, parent), ui_(std::make_unique<Ui::CBackupsDlg>())
{
    ui_->setupUi(body());
    connect(ui_->backupList, &CDoubleListBox::selectionChanged, this, &CBackupsDlg::onSelectionChanged);
    onCommand(ChooseFolder, &CBackupsDlg::chooseFolder);
    onCommand(BackupNow, &CBackupsDlg::backupNow);
    onCommand(Restore, &CBackupsDlg::restore);
    onCommand(Delete, &CBackupsDlg::deleteBackup);
    onCommand(Close, &CBackupsDlg::closeAndStoreMode);
    onCommand(57670, [] { AfxGetApp()->OnHelp(); });
}

CBackupsDlg::~CBackupsDlg() = default;

CDoubleListBox* CBackupsDlg::list() const { return ui_->backupList; }

bool CBackupsDlg::OnInitDialog()
{
    SetSkin(1);
    // The bar that shows a copy's progress has its room from the start, so
    // that nothing moves over the list when it shows.
    for (QWidget* shownWhileWorking :
        {static_cast<QWidget*>(ui_->progressCaption), static_cast<QWidget*>(ui_->backupProgress)}) {
        QSizePolicy keptRoom = shownWhileWorking->sizePolicy();
        keptRoom.setRetainSizeWhenHidden(true);
        shownWhileWorking->setSizePolicy(keptRoom);
    }
    ui_->backupList->SetRightToLeft(isRightToLeft());
    ui_->folderButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    ui_->helpButton->setIcon(HelpPicture(24));
    ui_->helpButton->setIconSize(QSize(24, 24));
    ui_->helpButton->setAutoRaise(true);
    NamePictureButton(ui_->folderButton, Translate(QStringLiteral("MainWindow"), QStringLiteral("CHOOSE_FOLDER")));
    NamePictureButton(ui_->helpButton, Translate(QStringLiteral("MainWindow"), QStringLiteral("HELP")));
    SetDlgItemText(Folder, GetBackupFolder());
    LoadBackupList();
    // the backups' paths whole where the screen has room
    WidenToPreferredWidth(this);
    const int mode = settings ? settings->Backup_Mode : 0;
    CheckDlgButton(Automatic, mode >= 1 && mode <= 3 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(mode == 1 ? Daily : mode == 2 ? Weekly : Monthly, BST_CHECKED);
    return true;
}

QString CBackupsDlg::BackupListText(const QString& name)
{
    const auto part = [&name](int from, int length) { return LeadingInteger(QStringView(name).mid(from, length)); };
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(part(0, 4), 4, 10, QLatin1Char('0'))
        .arg(part(5, 2), 2, 10, QLatin1Char('0'))
        .arg(part(8, 2), 2, 10, QLatin1Char('0'))
        .arg(part(11, 2), 2, 10, QLatin1Char('0'))
        .arg(part(14, 2), 2, 10, QLatin1Char('0'))
        .arg(part(17, 2), 2, 10, QLatin1Char('0'));
}

namespace {

// The copies restores made of the data they replaced, while the program runs:
// each keeps its note after the next restore, and in the window opened again.
QSet<QString>& safetyCopies()
{
    static QSet<QString> made;
    return made;
}

} // namespace

void CBackupsDlg::LoadBackupList()
{
    ui_->backupList->DeleteAll();
    if (!safetyBackup_.isEmpty())
        safetyCopies().insert(QFileInfo(safetyBackup_).absoluteFilePath());
    for (const QString& path : BackupFilesOf(GetBackupFolder(), CurrentDatabasePath())) {
        const QString name = GetFileNamePart(path);
        // The copy a restore made of the data it replaced would otherwise look
        // like any other backup; an older backup may be another file's.
        QString note;
        if (safetyCopies().contains(QFileInfo(path).absoluteFilePath()))
            note = QStringLiteral(" - ") + Translate(QStringLiteral("Backup"), QStringLiteral("SAFETY_BACKUP_NOTE"));
        else if (DataFileNamedBy(name).isEmpty())
            note = QStringLiteral(" - ") + Translate(QStringLiteral("Backup"), QStringLiteral("UNNAMED_BACKUP_NOTE"));
        else if (OriginOfBackup(path, CurrentDatabasePath()) == BackupOrigin::EarlierFileHere)
            note = QStringLiteral(" - ")
                + Translate(QStringLiteral("Backup"), QStringLiteral("EARLIER_FILE_BACKUP_NOTE"));
        // One left-to-right unit: beside a Hebrew note the date and the time
        // would otherwise swap places, unlike the rows without one.
        ui_->backupList->AddItem(IsolateLeftToRight(BackupListText(name)) + note, path, 0);
    }
    ui_->backupList->SetCurSel(-1);
    onSelectionChanged();
}

void CBackupsDlg::onSelectionChanged()
{
    const bool selected = ui_->backupList->selectedItem() >= 0;
    EnableDlgItem(Restore, selected);
    EnableDlgItem(Delete, selected);
}

void CBackupsDlg::chooseFolder()
{
    QString folder;
    if (!BrowseForFolder(this, false, false, GetDlgItemText(Folder) + u'/',
            Translate(QStringLiteral("Backup"), QStringLiteral("CHOOSE_BAKCUP_FOLDER")), folder)
        || !IsDirectoryPath(folder))
        return;
    if (settings)
        settings->Backup_Folder_Path = folder;
    SetDlgItemText(Folder, folder);
    LoadBackupList();
}

// A large file takes seconds to copy and check: the window shows how far the
// copy has come and is drawn meanwhile, its buttons resting until it ends.
void CBackupsDlg::showWorking(bool working, const char* caption)
{
    for (const int id : {ChooseFolder, List, Restore, BackupNow, Delete, Close})
        EnableDlgItem(id, !working);
    // The words say which work the bar shows.
    ui_->progressCaption->setText(caption ? BackupText(caption) : QString());
    ui_->progressCaption->setVisible(working);
    ui_->backupProgress->setVisible(working);
    if (working)
        return;
    ui_->backupProgress->reset();
    onSelectionChanged();
}

void CBackupsDlg::showProgress(int done, int total)
{
    ui_->backupProgress->setRange(0, total);
    ui_->backupProgress->setValue(done);
}

QString CBackupsDlg::backupShowingProgress(BackupFailure& failure)
{
    QString made;
    QEventLoop wait;
    BackgroundBackup backup;
    showWorking(true, "BACKUP_UNDER_WAY");
    StartBackup(
        backup, [this](int done, int total) { showProgress(done, total); },
        [&](const QString& backupPath, BackupFailure why) {
            made = backupPath;
            failure = why;
            wait.quit();
        });
    wait.exec();
    showWorking(false);
    return made;
}

void CBackupsDlg::backupNow()
{
    // A file not in its place has nothing to copy, and one another program
    // holds is told at once, before the copy would wait for it.
    if (!QFileInfo::exists(CurrentDatabasePath())) {
        CMessageBoxDlg(this).Show(BackupFailureText(BackupFailure::SourceUnreadable), QString(), CMessageBoxDlg::Ok);
        return;
    }
    if (TellIfFileHeld(this, "NOT_BACKED_UP", FileUse::Read))
        return;
    BackupFailure failure = BackupFailure::None;
    if (!backupShowingProgress(failure).isEmpty()) {
        LoadBackupList();
        return;
    }
    // A damaged or unreadable file, a full disk or a folder that takes
    // nothing is no passing trouble: the box stays until it is read, here
    // where Restore and the folder's button are at hand.
    if (failure == BackupFailure::SourceDamaged || failure == BackupFailure::SourceUnreadable
        || WriteFailureOf(failure) != WriteFailure::Unknown) {
        CMessageBoxDlg(this).Show(BackupFailureText(failure), QString(), CMessageBoxDlg::Ok);
        return;
    }
    if (auto* main = dynamic_cast<CVelmo2Dlg*>(AfxGetApp()->mainWindow()))
        main->ShowBalloon(this, Translate(QStringLiteral("Global"), QStringLiteral("ERRROR")),
            BackupFailureText(failure), IDI_ERROR, CVelmo2Dlg::BackupBalloonOptions, 5000);
}

namespace {

// Only the other computer knows whether its copy still runs: the text names
// it, and the way back to a copy that may restore.
QString restoreRefusedText()
{
    const QString computer = AfxGetApp()->fileHolderComputer();
    if (computer.isEmpty())
        return Translate(QStringLiteral("Backup"), QStringLiteral("RESTORE_REFUSED_OTHER_COPY"));
    return Translate(QStringLiteral("Backup"), QStringLiteral("RESTORE_REFUSED_MARKED_COPY"))
        .arg(IsolateLeftToRight(computer));
}

// Why a restore left the file in use as it was.
QString restoreFailureText(RestoreResult result, const RestoreWriteFailure& writing)
{
    if (const QString why = WriteFailureText("NOT_RESTORED", writing.why, writing.folder); !why.isEmpty())
        return why;
    switch (result) {
    case RestoreResult::HeldByAnotherCopy:
        return restoreRefusedText();
    case RestoreResult::BackupHeld:
        return BackupText("RESTORE_BACKUP_HELD");
    case RestoreResult::NotDatabase:
        return BackupText("RESTORE_NOT_DATABASE");
    case RestoreResult::CurrentFileUnreadable:
        return BackupText("RESTORE_FILE_UNREADABLE")
            .arg(IsolatedPath(QFileInfo(CurrentDatabasePath()).absoluteFilePath()));
    default:
        return BackupText("RESTORE_ERROR");
    }
}

} // namespace

void CBackupsDlg::restore()
{
    const int selected = ui_->backupList->selectedItem();
    if (selected < 0)
        return;
    // Told before the question: no answer could make the restore safe.
    if (AfxGetApp()->writeRefusal() == CVelmo2App::WriteRefusal::HeldByAnotherCopy) {
        CMessageBoxDlg(this).Show(restoreRefusedText(), QString(), CMessageBoxDlg::Ok);
        return;
    }
    if (TellIfFileHeld(this, "NOT_RESTORED", FileUse::Change))
        return;
    const QString backup = MakeLongPath(ui_->backupList->secondText(selected));
    // Told before the question, and within seconds: a sound backup that
    // another program holds is not called damaged.
    if (backupHeld(backup)) {
        CMessageBoxDlg(this).Show(BackupText("RESTORE_BACKUP_HELD"), QString(), CMessageBoxDlg::Ok);
        return;
    }
    if (!confirmRestore(selected) || !dataFolderReady(selected))
        return;
    ReceiptNumbers issuedAfterBackup;
    RestoreWriteFailure writing;
    RestoreResult result = restoreShowingProgress(backup, false, issuedAfterBackup, writing);
    // No sound copy can be made of a damaged file: the user decides whether
    // a copy of it as it is may take that place.
    const bool overDamaged = result == RestoreResult::CurrentFileDamaged
        && confirmAbout(QStringLiteral("RESTORE_OVER_DAMAGED_PROMPT"), selected);
    if (overDamaged)
        result = restoreShowingProgress(backup, true, issuedAfterBackup, writing);
    // The restored file may name another synagogue: the window's title bar too.
    if (auto* main = dynamic_cast<CVelmo2Dlg*>(AfxGetApp()->mainWindow()))
        main->ShowSynagogueTitle();
    if (result == RestoreResult::Restored || result == RestoreResult::RestoredWhereFileWasGone) {
        const RestoreToTell told {backup, result == RestoreResult::RestoredWhereFileWasGone,
            overDamaged ? safetyBackup_ : QString(), askLastReceiptNumber(issuedAfterBackup)};
        CMessageBoxDlg(this).Show(RestoreDoneText(told), QString(), CMessageBoxDlg::Ok);
        forgetRestoreToTell();
    } else if (result != RestoreResult::CurrentFileDamaged) {
        // The file in use is as it was; say so rather than claim a restore.
        CMessageBoxDlg(this).Show(restoreFailureText(result, writing), QString(), CMessageBoxDlg::Ok);
    }
    LoadBackupList();
    // Another file's backup may speak another language.
    if (auto* main = dynamic_cast<CVelmo2Dlg*>(AfxGetApp()->mainWindow()))
        main->FollowFileLanguage();
}

QString CBackupsDlg::RestoreDoneText(const RestoreToTell& told)
{
    const QString moment = shownMoment(told.backup);
    QString done = BackupText("RESTORE_DONE").arg(moment);
    if (told.fileWasGone)
        done = BackupText("RESTORE_DONE_FILE_WAS_GONE").arg(moment, IsolatedPath(CurrentDatabasePath()));
    else if (!told.damagedKept.isEmpty())
        done = BackupText("RESTORE_DONE_DAMAGED_KEPT").arg(moment, IsolatedPath(told.damagedKept));
    if (const QString receipts = ReceiptsAfterBackupText(told.numbers); !receipts.isEmpty())
        done += u'\n' + receipts;
    return done;
}

// A folder gone with the file (a folder deleted, a disk not connected) is
// made again only when the user says so: made on the wrong disk, it would
// put the office's data where it is not looked for.
bool CBackupsDlg::dataFolderReady(int item)
{
    const QString folder = QFileInfo(CurrentDatabasePath()).absolutePath();
    if (QFileInfo(folder).isDir())
        return true;
    if (!CMessageBoxDlg::AskBeforeLoss(
            this, textAbout(QStringLiteral("RESTORE_MAKE_FOLDER_PROMPT"), item).arg(IsolatedPath(folder))))
        return false;
    if (QDir().mkpath(folder))
        return true;
    CMessageBoxDlg(this).Show(
        BackupText("RESTORE_FOLDER_NOT_MADE").arg(IsolatedPath(folder)), QString(), CMessageBoxDlg::Ok);
    return false;
}

// The restore's checks and copies take seconds on a large file: they run
// beside the window, which is drawn and shows how far they have come, while
// nothing in it may start anything else or close it.
RestoreResult CBackupsDlg::restoreShowingProgress(
    const QString& backup, bool overDamaged, ReceiptNumbers& issued, RestoreWriteFailure& writing)
{
    restoring_ = true;
    showWorking(true, "RESTORE_UNDER_WAY");
    WorkBesideWindows beside([this](int done, int total) { showProgress(done, total); });
    writing = {};
    const RestoreResult result = RestoreBackup(backup, &safetyBackup_, overDamaged, &issued, beside.runner(), &writing);
    showWorking(false);
    restoring_ = false;
    return result;
}

// Another program's lock is waited for a few seconds at most, beside the
// window, which nothing may close meanwhile.
bool CBackupsDlg::backupHeld(const QString& backup)
{
    restoring_ = true;
    showWorking(true, "RESTORE_UNDER_WAY");
    bool held = false;
    WorkBesideWindows beside([this](int done, int total) { showProgress(done, total); });
    beside.run([&](const BackupProgress&) { held = HeldByAnotherProgram(backup); });
    showWorking(false);
    restoring_ = false;
    return held;
}

// Closing now would leave the data file half replaced behind the window.
void CBackupsDlg::OnCancel()
{
    if (!restoring_) {
        CSKDialog::OnCancel();
        return;
    }
    const QString running = Translate(QStringLiteral("Backup"), QStringLiteral("RESTORE_RUNNING"));
    // Told once while it shows, however often Esc is pressed.
    for (const CBalloonHelp* shown : findChildren<CBalloonHelp*>())
        if (shown->isVisible() && shown->content() == running)
            return;
    if (auto* main = dynamic_cast<CVelmo2Dlg*>(AfxGetApp()->mainWindow()))
        main->ShowBalloon(this, QString(), running, IDI_INFORMATION, CVelmo2Dlg::BackupBalloonOptions, 5000);
}

// The replaced file's receipt numbers could not be read: the office, which
// handed the receipts out, is asked for the last one.
ReceiptNumbers CBackupsDlg::askLastReceiptNumber(const ReceiptNumbers& numbers)
{
    if (!numbers.unread || numbers.notMovedOn)
        return numbers;
    // A copy another program held is no damaged file, and is not called one.
    const std::optional<qint64> typed = AskLastReceiptHandedOut(this, NumbersUnknownText(numbers.why), numbers.last);
    // Closed without a number: the numbering stays unset, so that no receipt
    // is numbered until the office sets the true one.
    if (!typed) {
        ReceiptNumbers unset = numbers;
        unset.notTyped = true;
        return unset;
    }
    ReceiptNumbers moved = ContinueReceiptNumberingAfter(*typed);
    moved.unread = true;
    return moved;
}

void CBackupsDlg::deleteBackup()
{
    const int selected = ui_->backupList->selectedItem();
    if (selected < 0)
        return;
    if (!confirmAbout(QStringLiteral("DELETE_BACKUP_PROMPT"), selected))
        return;
    if (QFile::remove(MakeLongPath(ui_->backupList->secondText(selected))))
        LoadBackupList();
}

QString CBackupsDlg::textAbout(const QString& key, int item) const
{
    return Translate(QStringLiteral("Backup"), key).arg(shownMoment(ui_->backupList->secondText(item)));
}

// Restoring and deleting cannot be undone: the question names the backup by
// its date and time, and Enter answers No.
bool CBackupsDlg::confirmAbout(const QString& key, int item)
{
    return CMessageBoxDlg::AskBeforeLoss(this, textAbout(key, item));
}

// Two data files may share the backups folder: another file's data would
// replace this file's members, payments and settings, its language too.
bool CBackupsDlg::confirmRestore(int item)
{
    const QString current = CurrentDatabasePath();
    QString madeFrom;
    switch (OriginOfBackup(MakeLongPath(ui_->backupList->secondText(item)), current, &madeFrom)) {
    case BackupOrigin::ThisFile:
        break;
    case BackupOrigin::OtherFile:
        return CMessageBoxDlg::AskBeforeLoss(this,
            textAbout(QStringLiteral("RESTORE_OTHER_FILE_PROMPT"), item)
                .arg(IsolatedPath(madeFrom), IsolatedPath(current)));
    case BackupOrigin::EarlierFileHere:
        return CMessageBoxDlg::AskBeforeLoss(
            this, textAbout(QStringLiteral("RESTORE_EARLIER_FILE_PROMPT"), item).arg(IsolatedPath(current)));
    case BackupOrigin::Unknown:
        return CMessageBoxDlg::AskBeforeLoss(
            this, textAbout(QStringLiteral("RESTORE_UNNAMED_BACKUP_PROMPT"), item).arg(IsolatedPath(current)));
    }
    // There are no current data to replace: the question says where the
    // backup goes, as the box after it will.
    if (!QFileInfo::exists(current))
        return CMessageBoxDlg::AskBeforeLoss(
            this, textAbout(QStringLiteral("RESTORE_INTO_GONE_PROMPT"), item).arg(IsolatedPath(current)));
    return confirmAbout(QStringLiteral("RESTORE_BACKUP_PROMPT"), item);
}

void CBackupsDlg::closeAndStoreMode()
{
    if (settings) {
        int mode = 0;
        if (IsDlgButtonChecked(Automatic))
            mode = IsDlgButtonChecked(Daily) ? 1 : IsDlgButtonChecked(Weekly) ? 2 : IsDlgButtonChecked(Monthly) ? 3 : 0;
        settings->Backup_Mode = mode;
    }
    EndDialog(IDCANCEL);
}
