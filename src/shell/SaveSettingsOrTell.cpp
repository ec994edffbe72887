#include "shell/SaveSettingsOrTell.h"

#include "app/CVelmo2App.h"
#include "core/LanguageDocument.h"
#include "core/LockPatience.h"
#include "ui/SaveFailureNotice.h"
#include "ui/CMessageBoxDlg.h"

bool SaveSettingsOrTell(QWidget* parent)
{
    CVelmo2App* app = AfxGetApp();
    if (!app || app->SaveSettings())
        return true;
    // A file that takes no change (damaged, kept by another copy, or held by
    // another program just now) is told for what it is, not as a disk
    // without room.
    QString said = app->writeRefusalText();
    if (said.isEmpty() && SQLite::LockOutlastedWait())
        said = FileHeldText("NOTHING_SAVED");
    if (said.isEmpty())
        said = Translate(QStringLiteral("Global"), QStringLiteral("SAVE_FAILED"));
    CMessageBoxDlg(parent).Show(said, QString(), CMessageBoxDlg::Ok);
    return false;
}
