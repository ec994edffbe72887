#include "ui/FileHeldNotice.h"

#include "app/CVelmo2App.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/SaveFailureNotice.h"

bool TellIfFileHeld(QWidget* parent, const char* leadKey, FileUse use)
{
    CVelmo2App* app = AfxGetApp();
    if (!app || !FileHeldByAnotherProgram(*app, use))
        return false;
    CMessageBoxDlg(parent).Show(FileHeldText(leadKey), QString(), CMessageBoxDlg::Ok);
    return true;
}

bool TellWindowNotOpened(QWidget* parent)
{
    CVelmo2App* app = AfxGetApp();
    return app && (app->TellIfFileGone(parent) || TellIfFileHeld(parent, "WINDOW_NOT_OPENED", FileUse::Read));
}
