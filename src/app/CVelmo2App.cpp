#include "app/CVelmo2App.h"

#include "calendar/CivilDateFormat.h"
#include "app/BackupFolder.h"
#include "app/BackupSecrets.h"
#include "app/DataFileIdentity.h"
#include "app/DatabaseFileCheck.h"
#include "app/DatabaseMove.h"
#include "app/DatabaseSchema.h"
#include "app/DatabaseUpgrade.h"
#include "app/DefaultDataFile.h"
#include "app/EveryPageCheckShown.h"
#include "app/GiftComment.h"
#include "app/UnfinishedRestore.h"
#include "core/DirectionalIsolate.h"
#include "core/FileUtils.h"
#include "core/LockPatience.h"
#include "core/LanguageDocument.h"
#include "settings/QueueSettings.h"
#include "core/SQLiteDatabase.h"
#include "core/SettingsTable.h"
#include "core/TextQuoting.h"
#include "settings/Velmo2Settings.h"
#include "core/XmlDocument.h"
#include "platform/Profile.h"
#include "platform/TextConversion.h"
#include "platform/WinTypes.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QLocale>
#include <QTimer>
#include <QUrl>

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include <unistd.h>

namespace {

const QString databaseFileName = QStringLiteral("Velmora2.dat");
const QString databaseFolderValue = QStringLiteral("Database Folder");

CVelmo2App*& applicationObject()
{
    static CVelmo2App* app = nullptr;
    return app;
}

bool samePath(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// One name for a file however it was reached (a link, a relative path).
QString fullPathOf(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// The machine's "Database Folder", without trailing separators.
QString recordedDatabaseFolder()
{
    QString folder = Profile::GetMachineString(databaseFolderValue);
    while (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        folder.chop(1);
    return folder;
}

// A language file name read from a database file names a file in the
// Languages folder, nothing else.
bool isBareFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QStringLiteral(".."));
}

// The file made or opened in the default place before is the office's:
// found where it was recorded, or told missing, even where another file has
// come to stand in the default place since (one put beside the program).
QString defaultFileOrRecorded(const QString& defaultPath)
{
    const QString recorded = RecordedDefaultDataFile();
    return recorded.isEmpty() ? defaultPath : recorded;
}

// Why a file the profile names is not found: a folder on its way that may
// not be searched hides whether it is there at all.
CVelmo2App::RecordedFileProblem problemOfAbsentFile(const QString& path)
{
    if (::access(QFile::encodeName(path).constData(), F_OK) != 0 && (errno == EACCES || errno == EPERM))
        return CVelmo2App::RecordedFileProblem::Unreadable;
    return CVelmo2App::RecordedFileProblem::Missing;
}

// Resets the main window's idle counter on user input, answers F1, and
// tells once an action of the user's that met another program's lock.
class IdleWatch : public QObject {
public:
    explicit IdleWatch(CVelmo2App* app) : app_(app) { }

    // The event loop waits again: what the program did in answer to the
    // user's input has ended. A read that gave up on another program's lock
    // leaves the window showing less than the data, or nothing, as if the
    // congregation had none; the words say so once, in front of the window,
    // unless the action told it itself. Work the user did not start (a
    // timer's) says nothing, lest a box come back every time it runs.
    void actionEnded()
    {
        if (userActed_ && !telling_ && SQLite::LockOutlastedUntold()) {
            telling_ = true;
            QTimer::singleShot(0, this, [this] { tellLockMet(); });
        }
        userActed_ = false;
        SQLite::RenewLockPatience();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // F1 anywhere opens the help page of the window in front.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1
            && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            app_->OnHelp();
            return true;
        }
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
            if (IMainWindow* window = app_->mainWindow(); window && window->idleCounter() >= 0)
                window->idleCounter() = 0;
            break;
        default:
            break;
        }
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            userActed_ = true;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void tellLockMet()
    {
        QWidget* front = QApplication::activeModalWidget();
        // Over the main window alone no list shows what was not read.
        const bool windowOpen = front && front != AfxGetMainWnd();
        const QString text = Translate(QStringLiteral("Global"),
            windowOpen ? QStringLiteral("FILE_HELD_NOT_READ") : QStringLiteral("FILE_HELD_NOT_READ_NO_WINDOW"));
        if (CVelmo2App::ShowMessageBox)
            CVelmo2App::ShowMessageBox(front ? front : AfxGetMainWnd(), text, 1); // OK only
        else
            qWarning("%s", qPrintable(text));
        telling_ = false;
    }

    CVelmo2App* app_;
    // The thread of the windows is always inside the user's action, renewed
    // each time its loop waits: a backup made in answer to a click shares
    // the click's wait.
    const SQLite::ActionPatience userAction_;
    bool userActed_ = false; // input came since the loop last waited
    bool telling_ = false; // the words are on their way or shown
};

} // namespace

CVelmo2App* AfxGetApp() { return applicationObject(); }

QWidget* AfxGetMainWnd()
{
    CVelmo2App* app = AfxGetApp();
    return app && app->mainWindow() ? app->mainWindow()->widget() : nullptr;
}

QString MissingLanguageFilesText()
{
    return QStringLiteral(
        "אירעה שגיאה חמורה: לא נמצאו קבצי שפה!\nA serious error occurred: No language files have been found!");
}

CVelmo2App::CVelmo2App()
{
    applicationObject() = this;
    SetApplicationSettingsHolder(&database);
    installIdleWatch();
    database.SetOpener([this] {
        auto* db = new SQLite::Database;
        OpenDatabaseConnection(db);
        return db;
    });
    SQLite::Database::WriteRefused = [this] { tellWriteRefused(); };
}

CVelmo2App::~CVelmo2App()
{
    if (applicationObject() == this) {
        applicationObject() = nullptr;
        SetApplicationSettingsHolder(nullptr);
        SQLite::Database::WriteRefused = nullptr;
        SQLite::Database::RefuseWritesTo(QString());
    }
}

int CVelmo2App::InitInstance(const QStringList& arguments)
{
    installIdleWatch(); // the application may have been made after this object
    LoadLanguageChoice();
    LoadUiLanguage(languageFile);
    while (RunPass(arguments)) { }
    return 0;
}

void CVelmo2App::installIdleWatch()
{
    if (idleWatch_ || !QCoreApplication::instance())
        return;
    idleWatch_ = std::make_unique<IdleWatch>(this);
    QCoreApplication::instance()->installEventFilter(idleWatch_.get());
    // What the program does in answer to one click ends when the event loop
    // waits again: the next action waits for a held file afresh.
    SQLite::RenewLockPatience();
    if (auto* loop = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread())) {
        auto* watch = static_cast<IdleWatch*>(idleWatch_.get());
        QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, watch, [watch] { watch->actionEnded(); });
    }
}

void CVelmo2App::LoadLanguageChoice()
{
    languageFile = Profile::GetProfileString(QStringLiteral("LanguageFile"));
    languageCode = Profile::GetProfileString(QStringLiteral("LanguageCode"));
    if (languageFile.isEmpty() && languageCode.isEmpty()) {
        const bool english = Profile::GetProfileInt(QStringLiteral("Language"), 0) == 1;
        languageFile = english ? QStringLiteral("English.xml") : QStringLiteral("Hebrew.xml");
        languageCode = english ? QStringLiteral("en") : QStringLiteral("he");
    }
    // Older language files may be in the ANSI code page of the chosen language.
    SetAnsiCodePage(languageCode == u"he" ? CodePage::Windows1255 : CodePage::Windows1252);
    settings.LanguageFile = languageFile;
    settings.LanguageCode = languageCode;
}

void CVelmo2App::LoadUiLanguage(const QString& fileName)
{
    const auto loaded = [] {
        if (LanguageLoaded)
            LanguageLoaded(LanguageDocument::code);
    };
    if (isBareFileName(fileName) && LoadLanguageFile(GetProgramSubPath(QStringLiteral("Languages/") + fileName))) {
        loaded();
        return;
    }
    QList<LanguageInfo> languages;
    LoadLanguageList(languages);
    for (const LanguageInfo& language : languages) {
        if (LoadLanguageFile(language.filePath)) {
            loaded();
            return;
        }
    }
    // No language: a fixed text in both languages, in the platform's own box,
    // once per run (every database open tries the language again).
    if (missingLanguageShown_)
        return;
    missingLanguageShown_ = true;
    if (ShowPlatformError)
        ShowPlatformError(MissingLanguageFilesText());
    else if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMessageBox::critical(AfxGetMainWnd(), QString(), MissingLanguageFilesText());
    else
        qCritical("%s", qPrintable(MissingLanguageFilesText()));
}

bool CVelmo2App::RunPass(const QStringList& arguments)
{
    mainWindow_ = nullptr;
    settings.LanguageFile = languageFile;
    settings.LanguageCode = languageCode;
    // One optional argument: a database file to use instead of the default
    // one. A pass after a restart goes on with the file the pass before used.
    if (restartOn_) {
        databasePathOverride = *std::exchange(restartOn_, std::nullopt);
    } else {
        for (const QString& argument : arguments) {
            if (argument.startsWith(u'-'))
                continue;
            const QString path = QFileInfo(argument).absoluteFilePath();
            commandLineFile = path;
            databasePathOverride = samePath(path, GetDatabasePath()) ? QString() : path;
            break;
        }
    }
    // A move that a crash stopped is settled before the folder is read.
    FinishInterruptedMove();
    delete OpenDatabase();
    if (FinishUnfinishedRestore)
        FinishUnfinishedRestore();

    std::unique_ptr<IMainWindow> window = mainWindowFactory_ ? mainWindowFactory_() : nullptr;
    mainWindow_ = window.get();
    if (mainWindow_)
        mainWindow_->UpdateTitle(databasePathOverride);
    helpFile = languageCode.compare(QStringLiteral("he"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Hebrew")
                                                                                    : QStringLiteral("English");
    if (mainWindow_)
        mainWindow_->DoModal();
    const QString fileInUse = databasePathOverride;
    CloseSession();
    languageFile = settings.LanguageFile;
    languageCode = settings.LanguageCode;
    const bool restart = mainWindow_ && mainWindow_->restartRequested();
    if (restart)
        QCoreApplication::sendPostedEvents();
    mainWindow_ = nullptr;
    window.reset();
    if (restart) {
        restartOn_ = fileInUse;
        return true;
    }
    Profile::WriteProfileString(QStringLiteral("LanguageFile"), languageFile);
    Profile::WriteProfileString(QStringLiteral("LanguageCode"), languageCode);
    return false;
}

void CVelmo2App::CloseSession()
{
    pageCheck_.stop(); // the file is no longer the one in use
    SaveSettings();
    if (SQLite::Database* db = database.GetDatabase(); db && db->IsOpen()) {
        // A guard still alive keeps the object; its connection is closed now
        // and the holder opens a new one on demand.
        db->Close();
    }
    newDatabaseFile = true;
    databasePathOverride.clear();
    if (mainWindow_)
        mainWindow_->UpdateTitle(databasePathOverride);
}

QString CVelmo2App::HelpPagePath(const QString& topic) const
{
    const QString language = helpFile.isEmpty() ? QStringLiteral("Hebrew") : helpFile;
    return GetProgramSubPath(
        QStringLiteral("Help/") + language + u'/' + (topic.isEmpty() ? QStringLiteral("Main.htm") : topic));
}

void CVelmo2App::OnHelp()
{
    // The page is opened by its full path beside the program, in the
    // desktop's browser; without a page or a browser the user is told where
    // the page would be rather than left with a key that does nothing.
    const QString page = HelpPagePath(helpTopic);
    const QUrl url = QUrl::fromLocalFile(page);
    const bool shown = QFileInfo::exists(page) && (OpenUrl ? OpenUrl(url) : QDesktopServices::openUrl(url));
    if (shown)
        return;
    const QString text = Translate(QStringLiteral("Global"), QStringLiteral("HELP_NOT_SHOWN"))
                             .replace(QLatin1String("%s"), IsolateLeftToRight(QDir::toNativeSeparators(page)));
    if (ShowMessageBox)
        ShowMessageBox(QApplication::activeWindow(), text, 1); // OK only
    else
        qWarning("%s", qPrintable(text));
}

// ---- database location and open sequence ----

QString GetDatabasePath()
{
    const QString folder = recordedDatabaseFolder();
    // A recorded folder is where the office's file is, whether it is there
    // now or not (an unplugged disk, an unmounted share), and whether it may
    // be written or not: the open sequence tells what keeps it from use
    // rather than the program putting the office on another file.
    if (folder.isEmpty()) {
        const QString defaultPath = DefaultDataFilePath();
        const QString path = defaultFileOrRecorded(defaultPath);
        if (path == defaultPath)
            QDir().mkpath(QFileInfo(defaultPath).absolutePath());
        return path;
    }
    const QString path = folder + u'/' + databaseFileName;
    if (samePath(path, GetProgramSubPath(databaseFileName)) && !Profile::DeleteMachineValue(databaseFolderValue))
        qWarning("The database folder value could not be removed from %s",
            qPrintable(Profile::userFile(Profile::Scope::Machine)));
    return path;
}

SQLite::Database* CVelmo2App::SwitchDatabase(const QString& path, bool chosenThere)
{
    databasePathOverride = samePath(path, GetDatabasePath()) ? QString() : path;
    if (mainWindow_)
        mainWindow_->UpdateTitle(databasePathOverride);
    takingUpChosenFile_ = chosenThere;
    SQLite::Database* db = OpenDatabase();
    takingUpChosenFile_ = false;
    return db;
}

QString CVelmo2App::ChosenFileGoneText(const QString& path) const
{
    const bool fileInUse = !fileMissing() && !databaseRefused;
    return Translate(QStringLiteral("Global"),
        fileInUse ? QStringLiteral("DB_CHOSEN_FILE_GONE_OPEN_FILE_KEPT") : QStringLiteral("DB_CHOSEN_FILE_GONE"))
        .arg(IsolateLeftToRight(QDir::toNativeSeparators(fullPathOf(path))));
}

bool CVelmo2App::TakeUpDatabase(const QString& path)
{
    // The file was there when chosen, but a question may have waited since
    // while its disk went away: none is made in its place, and the session
    // in use is not given up for it.
    if (!QFileInfo::exists(path)) {
        showNotice(ChosenFileGoneText(path));
        return false;
    }
    const QString inUse = currentDatabasePath();
    CloseSession();
    if (const std::unique_ptr<SQLite::Database> db(SwitchDatabase(path, true)); db->IsOpen() && !databaseRefused)
        return true;
    CloseSession();
    delete SwitchDatabase(inUse);
    return false;
}

void CVelmo2App::OpenDatabaseConnection(SQLite::Database* db)
{
    openConnection(db, SQLite::Database::OpenMode::ReadWrite);
}

void CVelmo2App::openConnection(SQLite::Database* db, SQLite::Database::OpenMode mode, bool tellFailure)
{
    if (!db)
        return;
    const QString path = currentDatabasePath();
    if (db->IsOpen())
        db->Close();
    // A refused file is not opened again behind the user's back, nor a
    // missing one read with settings that are not its own.
    if (databaseRefused || fileMissing()) {
        db->SetLastError(SQLITE_CANTOPEN);
        return;
    }
    if (db->Open(path, mode) == 0) {
        fileOpened_ = true;
        fileGoneTold_ = false;
        return;
    }
    if (!tellFailure)
        return;
    if (fileOpened_ && !QFileInfo::exists(path))
        tellFileGone(QApplication::activeModalWidget());
    else if (mainWindow_)
        mainWindow_->ShowDatabaseOpenError(Translate(QStringLiteral("Global"), QStringLiteral("DB_ACCESS_ERROR")));
}

bool CVelmo2App::TellIfFileGone(QWidget* parent)
{
    if (fileMissing()) {
        fileGoneTold_ = false;
        tellFileGone(parent);
        return true;
    }
    if (!fileOpened_ || databaseRefused || QFileInfo::exists(currentDatabasePath()))
        return false;
    fileGoneTold_ = false; // asked for a window: told each time
    tellFileGone(parent);
    return true;
}

void CVelmo2App::tellFileGone(QWidget* parent)
{
    if (fileGoneTold_)
        return;
    fileGoneTold_ = true;
    lastOpenWarning = Translate(QStringLiteral("Global"), QStringLiteral("DB_FILE_GONE"))
                          .arg(IsolateLeftToRight(QDir::toNativeSeparators(openedFile_)));
    if (ShowMessageBox)
        ShowMessageBox(parent ? parent : AfxGetMainWnd(), lastOpenWarning, 1); // OK only
    else
        qWarning("%s", qPrintable(lastOpenWarning));
}

SQLite::Database* CVelmo2App::OpenReadOnly()
{
    readOnlyAskedFor_ = fullPathOf(GetDatabasePath());
    return OpenDatabase();
}

SQLite::Database* CVelmo2App::OpenOrMakeDatabase()
{
    // A new file starts from the default settings in the language in use,
    // not from those of the file used before: its name, password, receipt
    // texts and backups folder are that file's own.
    if (!QFileInfo::exists(currentDatabasePath())) {
        Velmo2Settings defaults;
        defaults.LanguageFile = settings.LanguageFile;
        defaults.LanguageCode = settings.LanguageCode;
        settings = defaults;
    }
    newFileAsked_ = true;
    SQLite::Database* db = OpenDatabase();
    newFileAsked_ = false;
    return db;
}

SQLite::Database* CVelmo2App::OpenChosenDatabase()
{
    // Opened as a file the user asked for, not as one the profile expects.
    newFileAsked_ = true;
    takingUpChosenFile_ = true;
    SQLite::Database* db = OpenDatabase();
    takingUpChosenFile_ = false;
    newFileAsked_ = false;
    return db;
}

// Only the file that the recorded folder should hold, or the one made in the
// default place before, is expected: a first start, a file named on the
// command line or chosen by the user is made. A file that stands in the
// default place where the profile keeps no record of one (a new user
// account, a profile set up anew) was made there by an earlier run: it is
// the office's too, and what keeps it from use is told as for a recorded one.
static bool fileExpectedIn(const QString& path)
{
    const QString folder = recordedDatabaseFolder();
    if (!folder.isEmpty() && samePath(QDir::cleanPath(QFileInfo(path).absolutePath()), QDir::cleanPath(folder)))
        return true;
    const QString madeBefore = RecordedDefaultDataFile();
    if (!madeBefore.isEmpty())
        return samePath(QDir::cleanPath(QFileInfo(path).absoluteFilePath()), madeBefore);
    return folder.isEmpty() && samePath(path, DefaultDataFilePath())
        && (QFileInfo::exists(path) || problemOfAbsentFile(path) == CVelmo2App::RecordedFileProblem::Unreadable);
}

QString CVelmo2App::fileMissingText() const
{
    const char* key = "DB_FILE_MISSING";
    if (recordedFileProblem_ == RecordedFileProblem::Unreadable)
        key = "DB_FILE_UNREADABLE";
    else if (recordedFileProblem_ == RecordedFileProblem::ReadOnly)
        key = "DB_FILE_NOT_WRITABLE";
    return Translate(QStringLiteral("Global"), QString::fromLatin1(key))
        .arg(IsolateLeftToRight(QDir::toNativeSeparators(openedFile_)));
}

SQLite::Database* CVelmo2App::notTakenUp(SQLite::Database* db, RecordedFileProblem problem)
{
    // The settings of the file are not read, so none are saved, and the
    // holder opens nothing until the user chooses what follows.
    db->Close();
    recordedFileProblem_ = problem;
    fileClaim_.release();
    newDatabaseFile = false;
    db->SetLastError(SQLITE_CANTOPEN);
    lastOpenWarning = fileMissingText();
    return db;
}

SQLite::Database* CVelmo2App::OpenDatabase()
{
    const QString path = currentDatabasePath();
    openedFile_ = fullPathOf(path);
    pageCheck_.stop();
    newDatabaseFile = !QFileInfo::exists(path);
    databaseRefused = false;
    openRefusalText_.clear();
    makingFile_ = false;
    fileOpened_ = false;
    fileGoneTold_ = false;
    // The file the profile names is the office's: whatever keeps it from use
    // is told, and no other file takes its place unasked.
    const bool recorded = !newFileAsked_ && databasePathOverride.isEmpty() && fileExpectedIn(path);
    // So is the file named on the command line: one that is not there was
    // mistyped, or is on a disk not connected, and the user chooses what
    // follows rather than finding a new empty file.
    const bool named = !newFileAsked_ && !databasePathOverride.isEmpty() && !commandLineFile.isEmpty()
        && samePath(fullPathOf(path), fullPathOf(commandLineFile));
    recordedFileProblem_ = RecordedFileProblem::None;
    olderFileAccepted_ = false;
    settingsBeforeOpen_ = settings;
    databaseReadOnly = false;
    heldByAnotherCopy_ = false;
    holderComputer_.clear();
    // A file found damaged earlier in this run takes no write from the first
    // statement of this open on, until a restore or a sound check.
    followWriteRefusal();
    preUpgradeBackup_.clear();
    auto* db = new SQLite::Database;
    if ((recorded || named) && newDatabaseFile)
        return notTakenUp(db, problemOfAbsentFile(path));
    // Nor is a file that the user chose to open, gone since.
    if (takingUpChosenFile_ && newDatabaseFile) {
        refuseDatabase(
            db, "DB_CHOSEN_FILE_GONE", IsolateLeftToRight(QDir::toNativeSeparators(fullPathOf(openedFile_))));
        return db;
    }
    if (QFileInfo(path).isDir()) {
        refuseDatabase(db, "DB_IS_FOLDER");
        return db;
    }
    fileClaim_.release();
    // Reading every page costs a second on a large file, so an ordinary start
    // reads only the outline and leaves the pages to a check that runs beside
    // the main window; the whole file is checked first where damage is likely
    // or would spread: after a session that ended mid-write, and before an
    // upgrade rewrites the tables and copies the file as a backup.
    FileCheckDepth depth = WasLeftMidWrite(path) ? FileCheckDepth::EveryPage : FileCheckDepth::Outline;
    // Only a file that is not there yet is made, and only here.
    makingFile_ = newDatabaseFile;
    openConnection(db,
        newDatabaseFile ? SQLite::Database::OpenMode::ReadWriteCreate : SQLite::Database::OpenMode::ReadWrite,
        !recorded);
    if (recorded && !db->IsOpen())
        return notTakenUp(db, RecordedFileProblem::Unreadable);
    if (!acceptDatabaseFile(db, depth))
        return db;
    // Work typed into a file that takes none would be refused at every save:
    // the user chooses whether to look at it read-only or to mend it first.
    std::optional<WriteAccess> access;
    if (recorded && readOnlyAskedFor_ != openedFile_) {
        access = ProbeWriteAccess(*db);
        if (*access == WriteAccess::ReadOnly)
            return notTakenUp(db, RecordedFileProblem::ReadOnly);
    }
    // A copy that is still running keeps the file: this one only reads it,
    // so that no two copies write beside each other.
    const bool heldByAnotherCopy = db->IsOpen() && !claimDatabaseFile(path);
    if (heldByAnotherCopy) {
        heldByAnotherCopy_ = true;
        holderComputer_ = fileClaim_.holder().otherComputer ? fileClaim_.holder().computer : QString();
        followWriteRefusal();
    }
    const Velmo2Settings before = settings;
    bool damageTold = false;
    if (!LoadDatabaseSettings(db)) {
        if (!settingsDamaged(db)) {
            refuseDatabase(db, "DB_READ_FAILED");
            return db;
        }
        if (!acceptDamagedSettings(db, before))
            return db;
        damageTold = true;
    }
    // A damaged file is not rewritten by an upgrade: the upgrade would spread
    // the damage into its backup and its new tables.
    if (fileDamaged() && upgradeDue()) {
        refuseDatabase(db, "DB_DAMAGED");
        return db;
    }
    if (depth != FileCheckDepth::EveryPage && upgradeDue()) {
        if (!acceptDatabaseFile(db, FileCheckDepth::EveryPage))
            return db;
        depth = FileCheckDepth::EveryPage;
    }
    if (heldByAnotherCopy) {
        databaseReadOnly = true;
        // Bringing the file up to date would write under the other copy.
        if (upgradeDue()) {
            refuseDatabase(db, "DB_IN_USE");
            return db;
        }
    } else if (writeRefusal() == WriteRefusal::None && !checkWriteAccess(db, access)) {
        // (A file refused already would only be found read-only by the probe.)
        return db;
    }
    // The copy of an older file is taken before anything is written to it.
    if (!backupBeforeUpgrade(db, preUpgradeBackup_)) {
        refuseDatabase(db, "DB_UPGRADE_FAILED");
        return db;
    }
    const QStringList missingTables = missingTablesOfCurrentFile(db);
    if (!UpgradeDatabase(db)) {
        refuseDatabase(db, "DB_UPGRADE_FAILED");
        return db;
    }
    if (!missingTables.isEmpty() && !databaseReadOnly)
        showNotice(Translate(QStringLiteral("Global"), QStringLiteral("DB_TABLES_MISSING")));
    // Nothing is written into a file before the check that would refuse it
    // has passed: an open that has rows to write reads every page first,
    // rather than leave them to the check beside the window.
    bool pagesUnread = false;
    if (!databaseReadOnly && writeRefusal() == WriteRefusal::None && depth == FileCheckDepth::Outline
        && !newDatabaseFile && !damageTold && openingWritesDue(db)) {
        const DatabaseFileState state = checkEveryPageBeforeWriting(db);
        // A file not read whole (a lock, a disk gone) is written nothing now
        // and checked again beside the window.
        pagesUnread = state != DatabaseFileState::Usable && state != DatabaseFileState::Damaged;
        if (!pagesUnread)
            depth = FileCheckDepth::EveryPage;
    }
    // A refused write would be told as a refused save the user never made.
    if (!databaseReadOnly && writeRefusal() == WriteRefusal::None && !pagesUnread) {
        ensureGuestMember(db);
        SeedQueueTypes(db);
        if (SQLite::Database::IsOpen(db) && !GiveDataFileIdentity(*db))
            qWarning("%s was given no identity: its later backups are told by its path", qPrintable(path));
    }
    if (newDatabaseFile) {
        settings.LanguageFile = languageFile;
        settings.LanguageCode = languageCode;
    }
    if (databaseReadOnly && !heldByAnotherCopy) {
        // A file opened read-only at the user's choice says so at every
        // refused save, and in the title, rather than blaming the disk.
        followWriteRefusal();
        showNotice(Translate(QStringLiteral("Global"), QStringLiteral("DB_READ_ONLY")));
    }
    storedSettings_ = settings;
    if (databaseVersion > CurrentSchemaVersion)
        showNotice(Translate(QStringLiteral("Global"), QStringLiteral("DBVER_LARGER")));
    makingFile_ = false;
    // The default place's file is known as the office's once it is taken up,
    // and a file made there only once it was finished.
    if (db->IsOpen() && databasePathOverride.isEmpty() && recordedDatabaseFolder().isEmpty())
        RecordDefaultDataFile(path);
    if (db->IsOpen() && !newDatabaseFile && depth == FileCheckDepth::Outline && !damageTold)
        checkEveryPageLater(path);
    return db;
}

bool CVelmo2App::openingWritesDue(SQLite::Database* db) const
{
    return SQLite::Database::IsOpen(db) && (guestMemberDue(db) || DataFileIdentityDue(*db));
}

DatabaseFileState CVelmo2App::checkEveryPageBeforeWriting(SQLite::Database* db)
{
    const DatabaseFileState state = CheckEveryPageShown(*db);
    if (state == DatabaseFileState::Usable) {
        forgetDamage(openedFile_);
        followWriteRefusal();
    } else if (state == DatabaseFileState::Damaged) {
        // Read as a file found damaged beside the window is: shown, and
        // written no more.
        rememberDamage(openedFile_);
        followWriteRefusal();
        showNotice(damageText(QStringLiteral("DB_PAGES_DAMAGED")));
    }
    return state;
}

bool CVelmo2App::settingsDamaged(SQLite::Database* db)
{
    // Only this failure pays for reading every page: a lock or a vanished
    // disk fails the same read and is no damage.
    return SQLite::Database::IsOpen(db) && CheckEveryPageShown(*db) == DatabaseFileState::Damaged;
}

bool CVelmo2App::acceptDamagedSettings(SQLite::Database* db, const Velmo2Settings& before)
{
    // What was read of a damaged settings row is not trusted; the rows of
    // the other tables are still shown, as with any other damaged page.
    useSettings(before);
    // Without its version row the file is read only when it has the current
    // tables: an older one would need an upgrade, which a damaged file is
    // not given.
    databaseVersion = HasCurrentColumns(db) ? CurrentSchemaVersion : 0;
    rememberDamage(openedFile_);
    followWriteRefusal();
    if (databaseVersion != CurrentSchemaVersion) {
        refuseDatabase(db, "DB_DAMAGED");
        return false;
    }
    showNotice(damageText(QStringLiteral("DB_PAGES_DAMAGED")));
    return true;
}

void CVelmo2App::useSettings(const Velmo2Settings& kept)
{
    settings = kept;
    LoadUiLanguage(isBareFileName(settings.LanguageFile) ? settings.LanguageFile : languageFile);
    settings.Gift_Comment = GiftCommentForLanguage(settings.Gift_Comment);
    CivilDateFormatCode = settings.ShortCivilDateFormat;
}

bool CVelmo2App::claimDatabaseFile(const QString& path)
{
    if (fileClaim_.claim(path))
        return true;
    const DatabaseFileClaim::Holder holder = fileClaim_.holder();
    // Only the other computer knows whether its copy still runs: the user is
    // asked, and a hasty Enter keeps the mark. A copy of this computer that
    // runs is never dislodged.
    if (!holder.otherComputer) {
        showNotice(Translate(QStringLiteral("Global"), QStringLiteral("DB_OPEN_IN_RUNNING_COPY")));
        return false;
    }
    // The date as the date fields show it, so that one screen holds one form.
    const QDate day = holder.since.date();
    const QString since = FormatCivilDate(CivilDate(day.day(), day.month(), day.year())) + u' '
        + holder.since.time().toString(QStringLiteral("HH:mm"));
    const QString question = Translate(QStringLiteral("Global"), QStringLiteral("DB_OPEN_IN_ANOTHER_COPY"))
                                 .arg(IsolateLeftToRight(holder.computer), IsolateLeftToRight(since));
    return askQuestion(question) && fileClaim_.takeOver(path);
}

QString CVelmo2App::currentDatabasePath() const
{
    return databasePathOverride.isEmpty() ? GetDatabasePath() : databasePathOverride;
}

CVelmo2App::WriteRefusal CVelmo2App::writeRefusal() const
{
    if (heldByAnotherCopy_)
        return WriteRefusal::HeldByAnotherCopy;
    if (fileDamaged())
        return WriteRefusal::Damaged;
    return databaseReadOnly && readOnlyAskedFor_ == openedFile_ ? WriteRefusal::OpenedReadOnly : WriteRefusal::None;
}

bool CVelmo2App::fileDamaged() const { return damagedFiles_.contains(openedFile_); }

void CVelmo2App::rememberDamage(const QString& path)
{
    if (!damagedFiles_.contains(fullPathOf(path)))
        damagedFiles_.append(fullPathOf(path));
}

void CVelmo2App::forgetDamage(const QString& path) { damagedFiles_.removeAll(fullPathOf(path)); }

void CVelmo2App::FileRestored()
{
    forgetDamage(openedFile_);
    followWriteRefusal();
}

void CVelmo2App::followWriteRefusal()
{
    SQLite::Database::RefuseWritesTo(writeRefusal() == WriteRefusal::None ? QString() : openedFile_);
    if (mainWindow_)
        mainWindow_->UpdateTitle(databasePathOverride);
}

QString CVelmo2App::writeRefusalText() const { return refusalText(QStringLiteral("SAVE_REFUSED_")); }

QString CVelmo2App::refusalReasonText() const { return refusalText(QStringLiteral("REFUSED_")); }

QString CVelmo2App::refusalText(const QString& prefix) const
{
    switch (writeRefusal()) {
    case WriteRefusal::Damaged:
        return damageText(prefix + QStringLiteral("DAMAGED"));
    case WriteRefusal::HeldByAnotherCopy:
        // Only the other computer knows whether its copy still runs: the
        // text names it and the way back to writing.
        if (!holderComputer_.isEmpty())
            return Translate(QStringLiteral("Global"), prefix + QStringLiteral("MARKED_COPY"))
                .arg(IsolateLeftToRight(holderComputer_));
        return Translate(QStringLiteral("Global"), prefix + QStringLiteral("OTHER_COPY"));
    case WriteRefusal::OpenedReadOnly:
        return Translate(QStringLiteral("Global"), prefix + QStringLiteral("OPENED_READ_ONLY"));
    case WriteRefusal::None:
        break;
    }
    return QString();
}

QString CVelmo2App::damagedFileText() const { return damageText(QStringLiteral("SAVE_REFUSED_DAMAGED")); }

QString CVelmo2App::damageText(const QString& key) const
{
    // A new office has no backup yet: a Restore with an empty list helps
    // nobody, and the file to keep safe is named where it is.
    if (AnyBackupToRestore())
        return Translate(QStringLiteral("Global"), key);
    return Translate(QStringLiteral("Global"), key + QStringLiteral("_NO_BACKUP"))
        .arg(IsolateLeftToRight(QDir::toNativeSeparators(openedFile_)));
}

void CVelmo2App::tellWriteRefused()
{
    // A save is often several statements: it is told once, in front of the
    // window it was made in.
    if (tellingRefusal_ || writeRefusal() == WriteRefusal::None)
        return;
    tellingRefusal_ = true;
    lastOpenWarning = writeRefusalText();
    QWidget* front = QApplication::activeModalWidget();
    if (ShowMessageBox)
        ShowMessageBox(front ? front : AfxGetMainWnd(), lastOpenWarning, 1);
    else
        qWarning("%s", qPrintable(lastOpenWarning));
    if (idleWatch_)
        QTimer::singleShot(0, idleWatch_.get(), [this] { tellingRefusal_ = false; });
    else
        tellingRefusal_ = false;
}

bool CVelmo2App::checkWriteAccess(SQLite::Database* db, std::optional<WriteAccess> found)
{
    if (!db->IsOpen())
        return true;
    switch (found ? *found : ProbeWriteAccess(*db)) {
    case WriteAccess::Writable:
        break;
    case WriteAccess::ReadOnly:
        databaseReadOnly = true;
        break;
    case WriteAccess::InUse:
        refuseDatabase(db, "DB_IN_USE");
        return false;
    }
    return true;
}

void CVelmo2App::checkEveryPageLater(const QString& path)
{
    pageCheck_.start(path, [this, path](DatabaseFileState state) {
        if (state == DatabaseFileState::Usable) {
            forgetDamage(path);
            followWriteRefusal();
        }
        if (state != DatabaseFileState::Damaged)
            return;
        // Whatever is saved in a damaged file may be lost with it, and a
        // restore would drop it: nothing more is written there.
        rememberDamage(path);
        followWriteRefusal();
        showNotice(damageText(QStringLiteral("DB_PAGES_DAMAGED")));
    });
}

void CVelmo2App::refuseDatabase(SQLite::Database* db, const char* key, const QString& argument)
{
    const int code = db->GetLastError();
    db->Close();
    db->SetLastError(code != 0 ? code : SQLITE_CANTOPEN);
    databaseRefused = true;
    databaseReadOnly = false;
    // Nothing read from a refused file stays: not its language, which the
    // profile would take at the end of the run, nor its other settings.
    if (!(settings == settingsBeforeOpen_))
        useSettings(settingsBeforeOpen_);
    // An upgrade that gave up on a lock outlasting the wait failed because
    // another program holds the file, not for want of room on the disk.
    const int primary = code & 0xFF;
    if (qstrcmp(key, "DB_UPGRADE_FAILED") == 0 && (primary == SQLITE_BUSY || primary == SQLITE_LOCKED))
        key = "DB_IN_USE";
    QString said = Translate(QStringLiteral("Global"), QString::fromLatin1(key));
    if (!argument.isEmpty())
        said = said.arg(argument);
    openRefusalText_ = makingFile_ ? removeUnfinishedFile() : said;
    SQLite::NoteLockTold(); // the refusal says why
    showNotice(openRefusalText_);
}

QString CVelmo2App::removeUnfinishedFile()
{
    // A file this open made and could not finish (a full disk, a folder that
    // stopped taking writes) holds none of the office's work, and the next
    // start would refuse it as another program's: it goes, and only it.
    makingFile_ = false;
    fileClaim_.release();
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(openedFile_ + QLatin1String(suffix));
    return Translate(QStringLiteral("Global"), QStringLiteral("DB_NEW_FILE_UNFINISHED"))
        .arg(IsolateLeftToRight(QDir::toNativeSeparators(openedFile_)));
}

bool CVelmo2App::acceptDatabaseFile(SQLite::Database* db, FileCheckDepth depth)
{
    // A file that cannot be opened at all keeps the behaviour of old: the
    // balloon over the main window, and every database operation fails.
    if (!db->IsOpen())
        return true;
    switch (depth == FileCheckDepth::EveryPage ? CheckEveryPageShown(*db) : CheckDatabaseFile(*db, depth)) {
    case DatabaseFileState::Usable:
        // Every page read well: whatever was found before has been mended.
        if (depth == FileCheckDepth::EveryPage) {
            forgetDamage(openedFile_);
            followWriteRefusal();
        }
        break;
    case DatabaseFileState::Empty:
        // Only a file made just now is new; an existing empty file is no data
        // file of ours, and writing a fresh one over it would hide the loss.
        if (!newDatabaseFile) {
            refuseDatabase(db, "DB_NOT_VELMORA");
            return false;
        }
        CreateDatabaseTables(db);
        break;
    case DatabaseFileState::Unsigned:
        // Only the user can tell an early file of ours from another
        // program's with tables of the same names, and the upgrade that
        // follows cannot be undone in the file: asked once, before it.
        if (olderFileAccepted_)
            break;
        if (!askQuestion(Translate(QStringLiteral("Global"), QStringLiteral("DB_OLDER_FILE_PROMPT"))
                             .arg(IsolateLeftToRight(QDir::toNativeSeparators(openedFile_))))) {
            refuseDatabase(db, "DB_OLDER_FILE_LEFT");
            return false;
        }
        olderFileAccepted_ = true;
        break;
    case DatabaseFileState::NotDatabase:
        refuseDatabase(db, "DB_NOT_VELMORA");
        return false;
    case DatabaseFileState::Damaged:
        rememberDamage(openedFile_);
        refuseDatabase(db, "DB_DAMAGED");
        return false;
    case DatabaseFileState::Unreadable:
        refuseDatabase(db, "DB_READ_FAILED");
        return false;
    }
    return true;
}

QStringList CVelmo2App::missingTablesOfCurrentFile(SQLite::Database* db)
{
    // A file of the current version has every table; one that lacks some was
    // damaged, and the user should look for the lost data in a backup.
    if (newDatabaseFile || databaseVersion != CurrentSchemaVersion)
        return {};
    return MissingSchemaTables(db);
}

bool CVelmo2App::upgradeDue() const
{
    UpgradeContext context;
    context.storedVersion = databaseVersion;
    context.newDatabaseFile = newDatabaseFile;
    return UpgradeNeeded(context);
}

bool CVelmo2App::backupBeforeUpgrade(SQLite::Database* db, QString& backupPath)
{
    if (!SQLite::Database::IsOpen(db) || !upgradeDue())
        return true;
    UpgradeContext context;
    context.storedVersion = databaseVersion;
    context.newDatabaseFile = newDatabaseFile;
    if (IsDirectoryPath(settings.Backup_Folder_Path))
        context.backupFolder = settings.Backup_Folder_Path;
    backupPath = MakePreUpgradeBackup(*db, context);
    return !backupPath.isEmpty();
}

bool CVelmo2App::guestMemberDue(SQLite::Database* db) const
{
    if (!SQLite::Database::IsOpen(db))
        return false;
    const QString guest = SqlQuote(Translate(QStringLiteral("Global"), QStringLiteral("GUEST")));
    std::optional<QString> present;
    db->QueryScalar(QStringLiteral("select count(*) from members where id=0 and fname='%1' and lname='' and mname='' "
                                   "and deleted=0 and dead=0")
                        .arg(guest),
        present);
    return present.value_or(QString()).toInt() == 0;
}

void CVelmo2App::ensureGuestMember(SQLite::Database* db)
{
    // Written only when it changes: an open that changes nothing writes nothing.
    if (!guestMemberDue(db))
        return;
    const QString guest = SqlQuote(Translate(QStringLiteral("Global"), QStringLiteral("GUEST")));
    db->Execute(
        QStringLiteral("replace into members (id, fname, lname, mname, deleted, dead) values(0, '%1', '', '', 0, 0)")
            .arg(guest));
}

void CVelmo2App::showNotice(const QString& text)
{
    lastOpenWarning = text;
    if (ShowMessageBox)
        ShowMessageBox(AfxGetMainWnd(), text, 1); // OK only
    else
        qWarning("%s", qPrintable(text));
}

bool CVelmo2App::askQuestion(const QString& text)
{
    lastOpenWarning = text;
    if (ShowMessageBox)
        return ShowMessageBox(AfxGetMainWnd(), text, YesNoDefaultNo) == IDYES;
    qWarning("%s", qPrintable(text));
    return false;
}

int CVelmo2App::storedVersion(SQLite::Database* db, bool& failed)
{
    failed = false;
    versionRecorded_ = false;
    if (!SQLite::Database::IsOpen(db))
        return 0; // nothing can be read, and nothing will be written
    std::optional<QString> text;
    if (ReadSetting(db, QStringLiteral("dbver"), text) != 0) {
        failed = true;
        return 0;
    }
    if (text) {
        const auto version = qint32(std::strtol(text->toUtf8().constData(), nullptr, 10));
        versionRecorded_ = *text == QString::number(version);
        return version;
    }
    // Files from before the version was recorded lack the row; a file that
    // lost it but has every current column is of the current version, and
    // running the old conversions over it would double its data.
    return !newDatabaseFile && HasCurrentColumns(db) ? CurrentSchemaVersion : 0;
}

bool CVelmo2App::LoadDatabaseSettings(SQLite::Database* db)
{
    bool failed = false;
    databaseVersion = storedVersion(db, failed);
    if (failed)
        return false;
    QString fileName = languageFile;
    // A settings row that cannot be read is not taken for a missing one: the
    // defaults would be saved over the real settings at the end of the pass.
    if (SQLite::Database::IsOpen(db) && !LoadSerializable(QStringLiteral("Velmo2Settings"), db, &settings))
        return false;
    // A language named by the file is taken only as a bare file name of the
    // Languages folder; anything else keeps the profile's choice.
    if (isBareFileName(settings.LanguageFile))
        fileName = settings.LanguageFile;
    LoadUiLanguage(fileName);
    settings.Gift_Comment = GiftCommentForLanguage(settings.Gift_Comment);
    CivilDateFormatCode = settings.ShortCivilDateFormat;
    return true;
}

bool CVelmo2App::UpgradeDatabase(SQLite::Database* db)
{
    if (!SQLite::Database::IsOpen(db))
        return true;
    UpgradeContext context;
    context.storedVersion = databaseVersion;
    context.versionRecorded = versionRecorded_;
    context.newDatabaseFile = newDatabaseFile;
    // A read-only or refused file of the current version needs nothing written.
    if ((databaseReadOnly || writeRefusal() != WriteRefusal::None) && !UpgradeNeeded(context))
        return true;
    context.languageCode = LanguageDocument::code;
    if (IsDirectoryPath(settings.Backup_Folder_Path))
        context.backupFolder = settings.Backup_Folder_Path;
    context.backupPath = preUpgradeBackup_;
    context.settings = &settings;
    context.saveSettings = [this](SQLite::Database& connection) {
        return SaveSerializable(QStringLiteral("Velmo2Settings"), &connection, &settings);
    };
    // The steps change the settings object as they go; a file left as it
    // was keeps the settings it had.
    const Velmo2Settings before = settings;
    const UpgradeResult result = ::UpgradeDatabase(*db, context);
    databaseVersion = result.version;
    switch (result.status) {
    case UpgradeResult::BackupFailed:
    case UpgradeResult::CommitFailed:
    case UpgradeResult::Stopped:
        settings = before;
        return false;
    default:
        break;
    }
    QStringList lostSecrets;
    if (result.changedFile() && !result.backupPath.isEmpty() && !HideClearSecrets(result.backupPath, &lostSecrets))
        qWarning("The clear passwords of %s could not be hidden", qPrintable(result.backupPath));
    if (lostSecrets.contains(QStringLiteral("EmailAccPwd")))
        showNotice(Translate(QStringLiteral("Global"), QStringLiteral("EMAIL_PASSWORD_RETYPE")));
    if (result.status == UpgradeResult::UpgradedWithErrors)
        showNotice(Translate(QStringLiteral("Global"), QStringLiteral("DB_UPGRADE_ERRORS")));
    return true;
}

void CVelmo2App::SeedQueueTypes(SQLite::Database* db)
{
    if (!newDatabaseFile || !SQLite::Database::IsOpen(db))
        return;
    // Every default queue type starts with the same options.
    QueueSettings defaults;
    XmlDocument document;
    defaults.WriteToXml(document);
    const QString queueSettingsXml = document.ToWideString();
    struct QueueType {
        const char* key;
        std::vector<int> aliyahTypes;
    };
    static const QueueType queueTypes[] = {
        {"ALIA", {0, 1, 2, 3, 4, 5, 6}},
        {"KRIA_BATORAH", {9}},
        {"CHAZANUT", {10}},
        {"DVAR_TORAH", {11}},
        {"MAFTIR", {7}},
    };
    for (const QueueType& type : queueTypes) {
        const QString name = Translate(QStringLiteral("Queues"), QString::fromLatin1(type.key));
        if (db->Execute(QStringLiteral("insert into queue_type (desc, queue_settings) values('%1', '%2')")
                            .arg(SqlQuote(name), SqlQuote(queueSettingsXml)))
            != 0)
            continue;
        const qint64 id = db->GetLastInsertRowId();
        for (int aliyahType : type.aliyahTypes)
            db->Execute(
                QStringLiteral("insert into aliot_types_to_queue_type (aliot_types_id, queue_type_id) values(%1, %2)")
                    .arg(aliyahType)
                    .arg(id));
    }
}

bool CVelmo2App::SaveSettings()
{
    // Settings read from a file that failed, or never read from a missing
    // one, are not written anywhere.
    if (databaseRefused || fileMissing())
        return false;
    // A file that takes no change keeps the settings it has; the choices made
    // meanwhile last for the session. The user heard why at the start, and
    // hears it again from the windows whose saves are refused, not after every
    // window that only remembers its options.
    if (writeRefusal() != WriteRefusal::None)
        return settings == storedSettings_;
    AutoOpenDatabase::AutoIncrement guard(&database);
    SQLite::Database* db = database.GetDatabase();
    // Settings that did not change are not written again: a session that
    // changed nothing leaves the file as it found it.
    const bool saved = db
        && SaveSerializableWithSql(QStringLiteral("replace into settings (name, value) select 'Velmo2Settings', ?1 "
                                                  "where not exists (select 1 from settings "
                                                  "where name='Velmo2Settings' and value is ?1)"),
            &settings, db, 0);
    if (saved)
        storedSettings_ = settings;
    return saved;
}
