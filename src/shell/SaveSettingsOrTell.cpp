#include "shell/SaveSettingsOrTell.h"

#include "app/CVelmo2App.h"
#include "core/LanguageDocument.h"
#include "ui/CMessageBoxDlg.h"

bool SaveSettingsOrTell(QWidget* parent)
{
    CVelmo2App* app = AfxGetApp();
    if (!app || app->SaveSettings())
        return true;
    CMessageBoxDlg(parent).Show(
        Translate(QStringLiteral("Global"), QStringLiteral("SAVE_FAILED")), QString(), CMessageBoxDlg::Ok);
    return false;
}
