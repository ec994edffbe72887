#include "shell/SaveSettingsOrTell.h"

#include "app/CVelmo2App.h"
#include "core/LanguageDocument.h"
#include "core/LockPatience.h"
#include "ui/SaveFailureNotice.h"
#include "ui/CMessageBoxDlg.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <optional>

namespace {

// Why the settings did not reach the file, as its connection knows it.
WriteFailure failureOfSave(const SQLite::Database* db)
{
    if (SQLite::LockOutlastedWait())
        return WriteFailure::Held;
    if (!SQLite::Database::IsOpen(db))
        return WriteFailure::Unknown;
    return WriteFailureOfSQLite(db->GetLastError(), sqlite3_system_errno(db->Handle()));
}

} // namespace

bool SaveSettingsOrTell(QWidget* parent)
{
    CVelmo2App* app = AfxGetApp();
    if (!app)
        return true;
    // A file not in its place takes nothing: the words say which file and
    // what to do, not that a disk is full.
    if (app->TellIfFileGone(parent))
        return false;
    // The connection is kept open past the save, so that its failure can be
    // read; a file the program refused or did not find is not opened for it.
    std::optional<AutoOpenDatabase::AutoIncrement> guard;
    if (!app->databaseRefused && !app->fileMissing())
        guard.emplace(&app->database);
    if (app->SaveSettings())
        return true;
    // A file that takes no change (damaged, kept by another copy, or held by
    // another program just now) is told for what it is, and a full disk or a
    // folder that takes nothing each for what it is.
    QString said = app->writeRefusalText();
    if (said.isEmpty())
        said = WriteFailureText("NOTHING_SAVED", failureOfSave(app->database.GetDatabase()),
            QFileInfo(app->currentDatabasePath()).absolutePath());
    if (said.isEmpty())
        said = Translate(QStringLiteral("Global"), QStringLiteral("SAVE_FAILED"));
    guard.reset();
    CMessageBoxDlg(parent).Show(said, QString(), CMessageBoxDlg::Ok);
    return false;
}
