#include "shell/SaveSettingsOrTell.h"

#include "app/CVelmo2App.h"
#include "shell/RecordedFileNotTakenUp.h"
#include "ui/SaveFailureNotice.h"
#include "ui/CMessageBoxDlg.h"

#include <optional>

bool SaveSettingsOrTell(QWidget* parent)
{
    CVelmo2App* app = AfxGetApp();
    if (!app)
        return true;
    // A file not in its place takes nothing: the words say which file and
    // what to do, not that a disk is full; one not taken up at the start, why
    // it was not, as the start said.
    if (TellRecordedFileNotTakenUp(parent, "NOTHING_SAVED") || app->TellIfFileGone(parent))
        return false;
    // The connection is kept open past the save, so that its failure can be
    // read; a file the program refused or did not find is not opened for it.
    std::optional<AutoOpenDatabase::AutoIncrement> guard;
    if (!app->databaseRefused && !app->fileMissing())
        guard.emplace(&app->database);
    if (app->SaveSettings())
        return true;
    // A file that takes no change (damaged, kept by another copy, held by
    // another program just now, or refused when it was opened) is told for
    // what it is, and a full disk or a folder that takes nothing each for
    // what it is.
    const QString said = SettingsNotSavedText();
    guard.reset();
    CMessageBoxDlg(parent).Show(said, QString(), CMessageBoxDlg::Ok);
    return false;
}
