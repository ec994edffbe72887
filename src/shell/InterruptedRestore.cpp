#include "shell/InterruptedRestore.h"

#include "app/BackupFolder.h"
#include "app/CVelmo2App.h"
#include "bookkeeping/ReceiptNumberingUnset.h"
#include "core/SQLiteDatabase.h"
#include "receipts/ReceiptNumbering.h"
#include "shell/Backups.h"
#include "shell/CBackupsDlg.h"
#include "shell/RestoreInPlace.h"
#include "shell/RestoreToTell.h"

#include <QFileInfo>

namespace {

void tell(const QString& text)
{
    if (CVelmo2App::ShowMessageBox)
        CVelmo2App::ShowMessageBox(AfxGetMainWnd(), text, 1); // OK only
    else
        qWarning("%s", qPrintable(text));
}

// The numbering as the file holds it now: the number the restore left unset
// may have been set before the stop.
QString receiptsNow(const RestoreToTell& told, SQLite::Database* db)
{
    if (!told.numbers.unread || told.numbers.notMovedOn)
        return ReceiptsAfterBackupText(told.numbers);
    if (ReceiptNumberingUnset(db).value_or(true))
        return NumbersUnknownText(told.numbers.why) + u'\n' + BackupText("RESTORE_RECEIPTS_SET_NEXT");
    return BackupText("RESTORE_RECEIPTS_UNREAD_NEXT").arg(NextReceiptNumber(db));
}

void tellRestoreLeftUntold()
{
    CVelmo2App* app = AfxGetApp();
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    SQLite::Database* db = app->database.GetDatabase();
    const std::optional<RestoreToTell> told = SQLite::Database::IsOpen(db) ? RestoreLeftToTell(db) : std::nullopt;
    if (!told)
        return;
    RestoreToTell shown = *told;
    shown.numbers = ReceiptNumbers(); // the receipts are told below, as the file holds them now
    QString text = BackupText("RESTORE_FINISHED_UNTOLD") + u'\n' + CBackupsDlg::RestoreDoneText(shown);
    if (const QString receipts = receiptsNow(*told, db); !receipts.isEmpty())
        text += u'\n' + receipts;
    tell(text);
    ForgetRestoreToTell(db);
}

} // namespace

void FinishInterruptedRestore()
{
    const QString file = CurrentDatabasePath();
    const CVelmo2App::WriteRefusal refusal = AfxGetApp()->writeRefusal();
    // A copy that still runs on the file may be restoring right now.
    if (refusal == CVelmo2App::WriteRefusal::HeldByAnotherCopy)
        return;
    if (RemoveStoppedRestoreCopy(file))
        tell(BackupText("RESTORE_STOPPED_BEFORE_IN_PLACE"));
    // A file not there is not opened, nor made, to be asked; one that takes
    // no write keeps its mark until the mark can go once told.
    if (refusal == CVelmo2App::WriteRefusal::None && QFileInfo::exists(file))
        tellRestoreLeftUntold();
}
