#include "shell/FileChangeRefusal.h"

#include "app/CVelmo2App.h"
#include "core/LanguageDocument.h"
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
    QString reason = app->refusalReasonText();
    // A file refused when it was opened is not open at all: what it was
    // refused for is said again, as the windows that would read it say it.
    if (reason.isEmpty() && app->databaseRefused) {
        reason = Translate(QStringLiteral("Global"), QStringLiteral("REFUSED_NOT_OPENED")) + u'\n'
            + app->openRefusalText();
        // Nor does the program go on using a file it never opened.
        if (qstrcmp(leadKey, "NOT_MOVED") == 0)
            leadKey = "NOT_MOVED_NOT_OPENED";
    }
    if (reason.isEmpty())
        return TellIfFileHeld(parent, leadKey, FileUse::Change);
    CMessageBoxDlg(parent).Show(RefusalText(leadKey, reason), QString(), CMessageBoxDlg::Ok);
    return true;
}

QString RefusalText(const char* leadKey, const QString& reason) { return settingsText(leadKey) + u' ' + reason; }
