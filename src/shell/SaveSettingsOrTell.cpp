#include "shell/SaveSettingsOrTell.h"

#include "app/CVelmo2App.h"
#include "core/LanguageDocument.h"
#include "ui/CMessageBoxDlg.h"

bool SaveSettingsOrTell(QWidget* parent)
{
    CVelmo2App* app = AfxGetApp();
    if (!app || app->SaveSettings())
        return true;
    // A file that takes no change (damaged, or kept by another copy) is told
    // for what it is, not as a disk without room.
    const QString refused = app->writeRefusalText();
    CMessageBoxDlg(parent).Show(refused.isEmpty() ? Translate(QStringLiteral("Global"), QStringLiteral("SAVE_FAILED"))
                                                  : refused,
        QString(), CMessageBoxDlg::Ok);
    return false;
}
