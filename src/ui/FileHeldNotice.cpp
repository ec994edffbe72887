#include "ui/FileHeldNotice.h"

#include "app/CVelmo2App.h"
#include "core/LanguageDocument.h"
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

namespace {

// A file refused when it was opened (another program's, damaged, an early
// one left as it was) is not open at all: a window would show its lists
// empty, as if the congregation had no data.
bool tellIfFileRefused(const CVelmo2App& app, QWidget* parent)
{
    if (!app.databaseRefused || app.openRefusalText().isEmpty())
        return false;
    const QString lead = Translate(QStringLiteral("Global"), QStringLiteral("WINDOW_REFUSED_NOT_OPENED"));
    CMessageBoxDlg(parent).Show(lead + u'\n' + app.openRefusalText(), QString(), CMessageBoxDlg::Ok);
    return true;
}

} // namespace

bool TellWindowNotOpened(QWidget* parent)
{
    CVelmo2App* app = AfxGetApp();
    return app
        && (tellIfFileRefused(*app, parent) || app->TellIfFileGone(parent)
            || TellIfFileHeld(parent, "WINDOW_NOT_OPENED", FileUse::Read));
}
