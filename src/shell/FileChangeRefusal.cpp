#include "shell/FileChangeRefusal.h"

#include "app/CVelmo2App.h"
#include "core/SectionTexts.h"
#include "shell/RecordedFileNotTakenUp.h"
#include "ui/CMessageBoxDlg.h"

bool TellFileChangeRefused(QWidget* parent, const char* leadKey)
{
    CVelmo2App* app = AfxGetApp();
    if (!app)
        return false;
    // A file not in its place is told before any question about it, and one
    // not taken up at the start as the start told it.
    if (TellRecordedFileNotTakenUp(parent, leadKey) || app->TellIfFileGone(parent))
        return true;
    if (app->writeRefusal() == CVelmo2App::WriteRefusal::None)
        return TellIfFileHeld(parent, leadKey, FileUse::Change);
    CMessageBoxDlg(parent).Show(RefusalText(leadKey, app->refusalReasonText()), QString(), CMessageBoxDlg::Ok);
    return true;
}

QString RefusalText(const char* leadKey, const QString& reason) { return settingsText(leadKey) + u' ' + reason; }
