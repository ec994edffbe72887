#include "shell/CSettingsPageDb.h"

#include "bookkeeping/ReceiptNumberingUnset.h"
#include "receipts/ReceiptNumbering.h"

#include "core/AutoOpenDatabase.h"
#include "ui/CInputBoxDlg.h"
#include "ui/CMessageBoxDlg.h"
#include "app/BackupFolder.h"
#include "app/CVelmo2App.h"
#include "app/DataFileIdentity.h"
#include "app/DatabaseBackup.h"
#include "app/DatabaseMove.h"
#include "settings/Velmo2Settings.h"
#include "core/DirectionalIsolate.h"
#include "core/FileUtils.h"
#include "core/LanguageDocument.h"
#include "core/UserFile.h"
#include "platform/FormatC.h"
#include "platform/widgets/CButtonST.h"
#include "platform/Profile.h"
#include "ui/BrowseForFolder.h"
#include "ui/ChooseFileToOpen.h"
#include "shell/Backups.h"
#include "shell/FileChangeRefusal.h"
#include "shell/LastReceiptQuestion.h"
#include "ui/SaveFailureNotice.h"
#include "ui/FileFilters.h"
#include "ui_CSettingsPageDb.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <limits>
#include <optional>

#include "core/SectionTexts.h"

namespace {

const QString databaseFileName = QStringLiteral("Velmora2.dat");

void deleteOpened(SQLite::Database* db) { delete db; }

} // namespace

CSettingsPageDb::CSettingsPageDb(AutoOpenDatabase* database, Velmo2Settings* settings, QWidget* parent)
    : CSettingsPage(SettingsPageTemplates::Database, database, settings, parent),
      ui_(std::make_unique<Ui::CSettingsPageDb>())
{
    ui_->setupUi(body());
    onCommand(ChangeFolder, &CSettingsPageDb::OnChangeFolder);
    onCommand(OpenExternal, &CSettingsPageDb::OnOpenExternal);
    onCommand(ResetReceiptNumbering, &CSettingsPageDb::OnResetReceiptNumbering);
    onCommand(Vacuum, &CSettingsPageDb::OnVacuum);
}

CSettingsPageDb::~CSettingsPageDb() = default;

bool CSettingsPageDb::OnInitDialog()
{
    CSettingsPage::OnInitDialog();
    for (int id : {ChangeFolder, OpenExternal, ResetReceiptNumbering, Vacuum}) {
        if (auto* button = qobject_cast<CButtonST*>(item(id)))
            button->SetFaceColor(m_background);
    }
    return true;
}

bool CSettingsPageDb::otherPagesSettled() const { return !settleOtherPages || settleOtherPages(); }

void CSettingsPageDb::Tell(const QString& key, const QString& english)
{
    const QString text = Translate(QStringLiteral("Settings"), key);
    CMessageBoxDlg(this).Show(text.isEmpty() ? english : text, QString(), CMessageBoxDlg::Ok);
}

bool CSettingsPageDb::MoveDatabaseFile(const QString& from, const QString& to) { return ::MoveDatabaseFile(from, to); }

void CSettingsPageDb::OnChangeFolder()
{
    CVelmo2App* app = AfxGetApp();
    if (!app)
        return;
    // The file this run uses, which a command line may have named in place
    // of the default one.
    const QString current = CurrentDatabasePath();
    QString chosen;
    if (!BrowseForFolder(this, true, false, GetDirectoryPart(current), settingsText("CHOOSE_WORKING_FOLDER"), chosen)
        || !IsDirectoryPath(MakeLongPath(chosen)))
        return;
    const QString newPath = QDir(chosen).filePath(databaseFileName);
    // Said rather than skipped: the way back to an earlier file sends the
    // user here, and a folder of the same place would change nothing.
    if (QDir::cleanPath(newPath).compare(QDir::cleanPath(current), Qt::CaseInsensitive) == 0) {
        CMessageBoxDlg(this).Show(settingsText("FOLDER_ALREADY_IN_USE")
                                      .arg(IsolatedPath(QDir::cleanPath(chosen)), IsolateLeftToRight(databaseFileName)),
            QString(), CMessageBoxDlg::Ok);
        return;
    }

    const bool move
        = CMessageBoxDlg(this).Show(settingsText("PROMPT_MOVE_DATABASE"), QString(), CMessageBoxDlg::YesNo) == IDYES;
    // A move takes the file from under another copy that has it open, and a
    // damaged file stays where the office looks for it until it is restored.
    if (move && TellFileChangeRefused(this, "NOT_MOVED"))
        return;
    // Another data file is never written over: the session goes on as it is.
    if (move && QFile::exists(newPath)) {
        CMessageBoxDlg(this).Show(settingsText("MOVE_TARGET_TAKEN"), QString(), CMessageBoxDlg::Ok);
        return;
    }
    // Another folder's file is opened as it is; an empty folder gets a new
    // file only when the user asks for one.
    const bool fileThere = QFile::exists(newPath);
    if (!move && !fileThere && !newFileWanted(chosen))
        return;
    // The pages show the file's settings after the change.
    if (!otherPagesSettled())
        return;
    // The questions wait for the user, and a removable or network disk may
    // take the chosen file away meanwhile, or another program put a file in
    // the move's way: the folder is looked at again, and nothing is changed
    // for a file that is no longer as it was asked about.
    if (move && QFile::exists(newPath)) {
        CMessageBoxDlg(this).Show(settingsText("MOVE_TARGET_TAKEN"), QString(), CMessageBoxDlg::Ok);
        return;
    }
    if (!move && fileThere && !QFile::exists(newPath)) {
        CMessageBoxDlg(this).Show(app->ChosenFileGoneText(newPath), QString(), CMessageBoxDlg::Ok);
        return;
    }
    if (move)
        keepBackupsFolder(current);
    // The open file keeps its own settings: they are saved into it before
    // the profile names another folder, whose file would otherwise take them.
    app->CloseSession();
    bool recorded = false;
    if (move) {
        const FolderMove moved = MoveDatabaseToFolder(current, chosen);
        if (moved == FolderMove::Failed) {
            CMessageBoxDlg(this).Show(settingsText("PROMPT_CANNOT_MOVE_FOLDER"), QString(), CMessageBoxDlg::Ok);
            // The file of this run by its path: the closed session forgot a
            // file named on the command line, and the default file is not it.
            deleteOpened(app->SwitchDatabase(current));
            return;
        }
        recorded = moved == FolderMove::Moved;
    } else {
        recorded = Profile::WriteMachineString(QStringLiteral("Database Folder"), chosen);
    }
    if (!recorded) {
        // Said rather than skipped: the next run would look in the old folder.
        Tell(QStringLiteral("CANNOT_RECORD_DATABASE_FOLDER"),
            QStringLiteral("The new database folder could not be recorded; the program will look for the "
                           "database in the old folder next time."));
    }
    // The file of the new folder stays in use even when its folder could not
    // be recorded, rather than a new empty file at the old place.
    // A new file only where one was asked for: a file that was there is
    // opened, or refused with words should it be gone even now.
    SQLite::Database* opened = nullptr;
    if (!recorded)
        opened = app->SwitchDatabase(newPath, fileThere && !move);
    else if (move || !fileThere)
        opened = app->OpenOrMakeDatabase();
    else
        opened = app->OpenChosenDatabase();
    deleteOpened(opened);
    if (onDatabaseChanged)
        onDatabaseChanged();
}

namespace {

// The program's data files in the folder under other names than the one it
// looks for there: those with its settings row or its identity.
QStringList dataFilesIn(const QString& folder)
{
    QStringList found;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name)) {
        const QString path = QDir(folder).filePath(name);
        if (!SettingsRowsOf(path, {QStringLiteral("Velmo2Settings"), QStringLiteral("data_file_identity")}).isEmpty())
            found << path;
    }
    return found;
}

} // namespace

// A new file is made only when the user asks for one, and Enter does not
// ask: the office would find itself on an empty file. A data file the folder
// holds under another name is named, with the way to open it.
bool CSettingsPageDb::newFileWanted(const QString& folder)
{
    QStringList others = dataFilesIn(folder);
    for (QString& other : others)
        other = IsolatedPath(other);
    const QString asked = others.isEmpty()
        ? settingsText("FOLDER_HOLDS_NO_DATA_FILE").arg(IsolatedPath(folder))
        : settingsText(others.size() == 1 ? "FOLDER_HOLDS_OTHER_DATA_FILE" : "FOLDER_HOLDS_OTHER_DATA_FILES")
              .arg(others.join(u'\n'), IsolateLeftToRight(databaseFileName));
    return CMessageBoxDlg::AskBeforeLoss(this, asked);
}

// The backups made beside the file stay where they are, and its later
// backups join them: a backups folder that followed the file to the new
// folder would open on none of them.
void CSettingsPageDb::keepBackupsFolder(const QString& databasePath)
{
    const QString folder = GetBackupFolder();
    if (m_settings && QDir::cleanPath(folder) == QDir::cleanPath(DefaultBackupFolder(databasePath))
        && !BackupFilesOf(folder, databasePath).isEmpty())
        m_settings->Backup_Folder_Path = folder;
}

void CSettingsPageDb::OnOpenExternal()
{
    CVelmo2App* app = AfxGetApp();
    const QString path = ChooseFileToOpen(nullptr, databaseFileName, DatabaseFileFilters());
    if (!app || path.isEmpty() || !otherPagesSettled())
        return;
    app->TakeUpDatabase(path);
    // The pages show the new file's settings, so that OK does not write the
    // old file's values into it.
    if (onDatabaseChanged)
        onDatabaseChanged();
}

qint64 CSettingsPageDb::NextReceiptNumber(SQLite::Database* db) { return ::NextReceiptNumber(db); }

bool CSettingsPageDb::SetNextReceiptNumber(SQLite::Database* db, int next)
{
    return ::SetNextReceiptNumber(db, qint64(next)); // the lowest int must not wrap to the highest
}

void CSettingsPageDb::OnResetReceiptNumbering()
{
    if (TellFileChangeRefused(this, "NUMBERING_NOT_CHANGED"))
        return;
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return;
    // Every place that keeps the numbers, past the receipts' index: a
    // damaged last page must not offer a number already handed out.
    const ReceiptNumbersRead numbers = ReadReceiptNumbers(CurrentDatabasePath());
    if (numbers.busy) {
        tellNumberingRefused(FileHeldReason());
        return;
    }
    // Unread is not yet damaged: the page check may still be on its way, and
    // the file goes on taking saves until it says so.
    if (!numbers.whole) {
        tellNumberingRefused(settingsText("RECEIPT_NUMBERS_UNREAD"));
        return;
    }
    const std::optional<int> next = askNextReceiptNumber(db, numbers.last);
    if (!next)
        return;
    db->SetLastError(0);
    if (!::SetNextReceiptNumber(db, qint64(*next), numbers.last)) {
        if (SQLite::IsLockHeld(db->GetLastError()))
            tellNumberingRefused(FileHeldReason());
        else
            Tell(QStringLiteral("RECEIPTS_NUMBERING_NOT_CHANGED"),
                QStringLiteral("The receipt numbering was not changed: the number must be a whole number above the "
                               "last receipt number used."));
        return;
    }
    CMessageBoxDlg(this).Show(
        FormatC(settingsText("RECEIPTS_NUMBERING_CHANGED").toUtf8().constData(), *next), QString(), CMessageBoxDlg::Ok);
}

// The box offers the number the next receipt would get anyway. While a
// restore left the numbering unset, that number may be handed out already:
// the office is asked what the restore asked, the last number handed out,
// and the numbering follows it. The question may come days after the
// restore, so it opens with why it is asked this way. No value when the
// question was closed; 0 for an answer that is no number the numbering can
// take.
std::optional<int> CSettingsPageDb::askNextReceiptNumber(SQLite::Database* db, qint64 lastUsed)
{
    const qint64 offered = std::max(NextReceiptNumber(db), lastUsed + 1);
    if (ReceiptNumberingUnset(db).value_or(true)) {
        const qint64 highest
            = std::max(offered - 1, HighestReceiptNumberKept(GetBackupFolder(), CurrentDatabasePath()));
        const std::optional<qint64> last
            = AskLastReceiptHandedOut(this, NumbersUnknownText(NumbersUnknown::NotSet), highest);
        if (!last)
            return std::nullopt;
        return *last < std::numeric_limits<int>::max() ? int(*last + 1) : 0;
    }
    CInputBoxDlg box(this);
    if (box.Show(settingsText("INIT_RECEIPTS_NUMBERING"), QString(), QString::number(offered)) != IDOK)
        return std::nullopt;
    bool ok = false;
    const int next = box.value.trimmed().toInt(&ok);
    return ok ? next : 0;
}

void CSettingsPageDb::tellNumberingRefused(const QString& reason)
{
    CMessageBoxDlg(this).Show(RefusalText("NUMBERING_NOT_CHANGED", reason), QString(), CMessageBoxDlg::Ok);
}

void CSettingsPageDb::OnVacuum()
{
    // Compacting rewrites every page of the file.
    if (TellFileChangeRefused(this, "NOT_COMPACTED"))
        return;
    if (CMessageBoxDlg(this).Show(settingsText("VACCUM_ASK"), QString(), CMessageBoxDlg::YesNo) != IDYES)
        return;
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return;
    const int rc = db->Execute(QStringLiteral("VACUUM"));
    // Another program may have taken the file since it was asked about.
    const QString said
        = SQLite::IsLockHeld(rc) ? FileHeldText("NOT_COMPACTED") : settingsText(rc != 0 ? "VACCUM_ERROR" : "VACCUM_OK");
    CMessageBoxDlg(this).Show(said, QString(), CMessageBoxDlg::Ok);
}
