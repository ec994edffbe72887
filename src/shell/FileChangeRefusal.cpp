#include "shell/FileChangeRefusal.h"

#include "app/CVelmo2App.h"
#include "ui/CMessageBoxDlg.h"

bool TellFileChangeRefused(QWidget* parent)
{
    CVelmo2App* app = AfxGetApp();
    if (!app || app->writeRefusal() == CVelmo2App::WriteRefusal::None)
        return false;
    CMessageBoxDlg(parent).Show(app->writeRefusalText(), QString(), CMessageBoxDlg::Ok);
    return true;
}
