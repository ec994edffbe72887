#include "ui/EmptyResultNotice.h"

#include "app/CVelmo2App.h"
#include "core/DirectionalIsolate.h"
#include "core/LockPatience.h"
#include "core/ReadWatch.h"
#include "core/SQLiteDatabase.h"
#include "core/SectionTexts.h"
#include "ui/CMessageBoxDlg.h"

#include <QFileInfo>

namespace {

// Why the read failed, as the words that follow what was not done.
QString whyNotRead(const ReadWatch& read)
{
    const CVelmo2App* app = AfxGetApp();
    // A file refused when it was opened is not open at all: the reason given then.
    if (app && app->databaseRefused && !app->openRefusalText().isEmpty())
        return u'\n' + app->openRefusalText();
    if (SQLite::IsLockHeld(read.Code()) || SQLite::LockOutlastedWait()) {
        SQLite::NoteLockTold();
        return u' ' + global("REFUSED_FILE_HELD_READING");
    }
    if (app && !app->currentDatabasePath().isEmpty() && !QFileInfo::exists(app->currentDatabasePath()))
        return u' '
            + global("REFUSED_FILE_GONE_READING")
                  .arg(IsolatedPath(QFileInfo(app->currentDatabasePath()).absoluteFilePath()));
    return u' ' + global("REFUSED_FILE_NOT_READ");
}

} // namespace

QString ReadFailureText(const ReadWatch& read, const QString& notDone) { return notDone + whyNotRead(read); }

QString EmptyResultText(const ReadWatch& read, const QString& none, const QString& notDone)
{
    return read.Failed() ? ReadFailureText(read, notDone) : none;
}

void TellEmptyResult(QWidget* parent, const ReadWatch& read, const QString& none, const QString& notDone)
{
    CMessageBoxDlg(parent).Show(EmptyResultText(read, none, notDone), QString(), CMessageBoxDlg::Ok);
}
