#include "ui/SaveFailureNotice.h"

#include "app/CVelmo2App.h"
#include "core/DirectionalIsolate.h"
#include "core/LanguageDocument.h"
#include "core/LockPatience.h"
#include "core/SectionTexts.h"
#include "core/SQLiteDatabase.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/EntryAmount.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

QString NothingSavedBecause(const AutoOpenDatabase::Failure& failure)
{
    if (SQLite::LockOutlastedWait())
        return FileHeldText("NOTHING_SAVED");
    const CVelmo2App* app = AfxGetApp();
    if (!app)
        return QString();
    const int code = failure.code;
    // The file itself takes no write (its rights, a read-only disk): no new
    // file in its folder is in question, as the folder's words would say.
    if ((code & 0xFF) == SQLITE_READONLY && code != SQLITE_READONLY_DIRECTORY)
        return settingsText("NOTHING_SAVED") + u' '
            + Translate(QStringLiteral("Global"), QStringLiteral("REFUSED_FILE_READ_ONLY"));
    return WriteFailureText("NOTHING_SAVED", WriteFailureOfSQLite(code, failure.systemError),
        QFileInfo(app->currentDatabasePath()).absolutePath());
}

namespace {

// What a window says of a failure of no known cause when it has no words of its own.
QString couldNotOpen() { return Translate(QStringLiteral("Global"), QStringLiteral("DB_ACCESS_ERROR")); }

} // namespace

QString SaveFailureText() { return SaveFailureTextOr(couldNotOpen()); }

QString SaveFailureText(const char* key)
{
    return SaveFailureTextOr(Translate(QStringLiteral("Global"), QLatin1String(key)));
}

QString SaveFailureTextOr(const QString& ordinaryFailure)
{
    const CVelmo2App* app = AfxGetApp();
    // A file refused when it was opened takes no write at all, so no refused
    // write has told anything: the reason given then is told again.
    if (app && app->databaseRefused && !app->openRefusalText().isEmpty())
        return Translate(QStringLiteral("Global"), QStringLiteral("SAVE_REFUSED_NOT_OPENED")) + u'\n'
            + app->openRefusalText();
    if (app && app->writeRefusal() != CVelmo2App::WriteRefusal::None)
        return QString();
    // A lock that outlasted the wait is no want of room nor of rights, and a
    // full disk and a file that takes no write are each told for what they
    // are; "could not be opened" is left for what is not known.
    // Read from what the connection met, also when the window's guard has
    // closed it since.
    if (const QString why = NothingSavedBecause(app ? app->database.LastFailure() : AutoOpenDatabase::Failure());
        !why.isEmpty())
        return why;
    return ordinaryFailure;
}

QString SettingsNotSavedText()
{
    const CVelmo2App* app = AfxGetApp();
    if (app && app->writeRefusal() != CVelmo2App::WriteRefusal::None)
        return app->writeRefusalText();
    return SaveFailureText("SAVE_FAILED");
}

namespace {

QString heldReason(const char* key)
{
    SQLite::NoteLockTold();
    return Translate(QStringLiteral("Global"), QLatin1String(key));
}

// What was not done only read the file (a window opened, a backup taken):
// "nothing in it was changed" would have the reader wonder what might have
// been.
bool onlyReadsTheFile(const char* leadKey)
{
    for (const char* reading : {"WINDOW_NOT_OPENED", "NOT_BACKED_UP"})
        if (qstrcmp(leadKey, reading) == 0)
            return true;
    return false;
}

} // namespace

QString FileHeldReason() { return heldReason("REFUSED_FILE_HELD"); }

QString FileHeldText(const char* leadKey) { return WriteFailureText(leadKey, WriteFailure::Held, QString()); }

QString WriteFailureText(const char* leadKey, WriteFailure why, const QString& folder)
{
    const auto reason = [&folder](const char* key) {
        return Translate(QStringLiteral("Global"), QLatin1String(key))
            .arg(IsolateLeftToRight(QDir::toNativeSeparators(folder)));
    };
    QString said;
    switch (why) {
    case WriteFailure::Unknown:
        return QString();
    case WriteFailure::Held:
        said = onlyReadsTheFile(leadKey) ? heldReason("REFUSED_FILE_HELD_READING") : FileHeldReason();
        break;
    case WriteFailure::NoRoom:
        said = reason("REFUSED_NO_ROOM");
        break;
    case WriteFailure::FolderNotWritable:
        said = reason("REFUSED_FOLDER_NOT_WRITABLE");
        break;
    case WriteFailure::NameTooLong:
        said = reason("REFUSED_NAME_TOO_LONG");
        break;
    }
    return settingsText(leadKey) + u' ' + said;
}

void ShowSaveFailureBox(QWidget* parent) { ShowSaveFailureBox(parent, couldNotOpen()); }

void ShowSaveFailureBox(QWidget* parent, const QString& ordinaryFailure)
{
    if (const QString text = SaveFailureTextOr(ordinaryFailure); !text.isEmpty())
        CMessageBoxDlg(parent).Show(text, QString(), CMessageBoxDlg::Ok);
}

void ShowSaveFailure(QWidget* anchor, int timeoutMs) { ShowSaveFailure(anchor, timeoutMs, couldNotOpen()); }

void ShowSaveFailure(QWidget* anchor, int timeoutMs, const QString& ordinaryFailure)
{
    if (const QString text = SaveFailureTextOr(ordinaryFailure); !text.isEmpty())
        ShowEntryBalloon(anchor, text, timeoutMs);
}

bool TellFileTakesNothing(SQLite::Database* db, QWidget* anchor, int timeoutMs)
{
    if (SQLite::Database::IsOpen(db))
        return false;
    ShowSaveFailure(anchor, timeoutMs);
    return true;
}
