// The application object: everything that lives for the whole run of the
// program (language choice, help, the shared database holder, the path of
// this pass's database, the settings) and the start-up loop that opens the
// database and shows the main window until the user quits.
//
// Every part of the program reaches it through AfxGetApp().
#pragma once

#include "app/BackgroundFileCheck.h"
#include "app/DatabaseFileCheck.h"

#include "core/AutoOpenDatabase.h"
#include "app/DatabaseFileClaim.h"
#include "app/IMainWindow.h"
#include "settings/Velmo2Settings.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QUrl;

namespace SQLite {
class Database;
}

class CVelmo2App {
public:
    CVelmo2App();
    virtual ~CVelmo2App();
    CVelmo2App(const CVelmo2App&) = delete;
    CVelmo2App& operator=(const CVelmo2App&) = delete;

    QString helpTopic; // page shown by the help command
    QString languageCode = QStringLiteral("he");
    QString languageFile = QStringLiteral("Hebrew.xml");
    QString helpFile; // help folder name of the current language
    AutoOpenDatabase database; // the shared, lazily opened connection holder
    QString databasePathOverride; // this pass's file; empty: GetDatabasePath()
    // The file named on the command line, which the start tells missing
    // rather than makes; empty when none was named.
    QString commandLineFile;
    int databaseVersion = 0; // "dbver" of the open database
    Velmo2Settings settings;
    bool newDatabaseFile = true; // the last open sequence created the file
    // The open sequence refused this pass's file (not ours, damaged, unreadable,
    // not brought up to date): the holder opens nothing and nothing is saved
    // until another file is opened.
    bool databaseRefused = false;
    // What the user was told when the open sequence refused this pass's file.
    const QString& openRefusalText() const { return openRefusalText_; }
    // The file could be opened for reading only; the user was told once.
    bool databaseReadOnly = false;
    // Why nothing may be saved in this pass's file now, though it is read,
    // printed and exported: every change to it is refused and the user told
    // why. Another copy's hold outranks damage: a restore, the remedy for
    // damage, would replace the file under that copy.
    enum class WriteRefusal {
        None,
        Damaged, // a page of the file was found damaged
        HeldByAnotherCopy, // another copy of the program has it open (or its mark says so)
        OpenedReadOnly, // the user chose to open for reading a file that takes no change
    };
    WriteRefusal writeRefusal() const;
    // The words of a refused save, by the reason (and by whether there is a
    // backup to restore).
    QString writeRefusalText() const;
    // The same reason alone, to follow the words of what was refused.
    QString refusalReasonText() const;
    // The words of a save refused because the file is damaged, for damage
    // found by a reader before the page check has told it.
    QString damagedFileText() const;
    // The file the last open sequence opened was found damaged in this run,
    // and no restore or sound check of it has followed since: opening it
    // again keeps it refused.
    bool fileDamaged() const;
    // The data file now in place of that file is a restored backup, no
    // longer the damaged one.
    void FileRestored();
    // The computer whose copy's mark keeps this pass's file; empty when no
    // copy holds it or the copy runs on this computer.
    const QString& fileHolderComputer() const { return holderComputer_; }
    // The file this pass uses (the override, or the default path).
    QString currentDatabasePath() const;
    // The welcome box showed in this run: a change of language, which opens
    // the main window anew, does not show it again.
    bool welcomeShown = false;

    // The start-up routine and the main loop; returns when the user quits.
    // `arguments` are the command line without the program name.
    int InitInstance(const QStringList& arguments);

    void LoadLanguageChoice();
    // Loads Languages/<fileName>; on failure the first loadable file of the
    // folder, and the bilingual error when there is none.
    void LoadUiLanguage(const QString& fileName);

    // The open sequence; the caller owns and deletes the returned object.
    // The file the profile names is never made anew here, nor passed over
    // for another: recordedFileProblem() says why it was not opened instead.
    SQLite::Database* OpenDatabase();
    // The open sequence, making a new empty file where this pass's file is
    // not there: the user asked for one.
    SQLite::Database* OpenOrMakeDatabase();
    // The open sequence on this pass's file, which the user chose where it
    // stood: one gone since is refused with words, and none is made.
    SQLite::Database* OpenChosenDatabase();
    // The open sequence on the file the profile names, for reading only: the
    // user asked for it, as the file takes no change.
    SQLite::Database* OpenReadOnly();
    // Why the last open did not open the file the profile names. Only a
    // first start makes a file, in the default place; any other start that
    // cannot use the recorded file makes none, opens none elsewhere, reads
    // nothing and saves nothing until the user chooses what follows.
    enum class RecordedFileProblem {
        None,
        Missing, // not there: an unplugged disk, a renamed folder, a deleted file
        Unreadable, // there, but it or its folder cannot be read (no rights, a failing disk)
        ReadOnly, // there and readable, but it, its folder or its disk takes no change
    };
    RecordedFileProblem recordedFileProblem() const { return recordedFileProblem_; }
    bool fileMissing() const { return recordedFileProblem_ != RecordedFileProblem::None; }
    // The words that say which file could not be opened, and why.
    QString fileMissingText() const;
    // The open sequence on the file at the path for this run; a file the
    // user chose where it stood (`chosenThere`) is never made, should it be
    // gone since, but refused with words.
    SQLite::Database* SwitchDatabase(const QString& path, bool chosenThere = false);
    // Opens the file for this run in place of the one in use; true when it
    // was taken up. A file refused (not ours, damaged, left as it was) or not
    // opened at all leaves the office on the file it was on.
    bool TakeUpDatabase(const QString& path);
    // The words for a data file the user chose that is no longer there, of
    // which no new one is made. They name the file in use as the one the
    // work goes on with only where there is one: a choice made because the
    // office's own file is missing or refused leaves none to go on with.
    QString ChosenFileGoneText(const QString& path) const;
    // Opens the connection on this pass's file, which must be where it was:
    // a file gone from its place is told with its path, and no new empty
    // file takes its place.
    void OpenDatabaseConnection(SQLite::Database* db);
    // This pass's file, opened before, is gone from its place (moved, renamed
    // or deleted by another program): true, and the user was told over
    // `parent`, so that no window shows the congregation as having no data.
    bool TellIfFileGone(QWidget* parent);
    // True when the settings were stored; false when the file could not be
    // written or was refused.
    bool SaveSettings();
    void CloseSession();
    void OnHelp();

    // One pass of the main loop (open, main window, close); true when the
    // main window asked for another pass.
    bool RunPass(const QStringList& arguments);

    using MainWindowFactory = std::function<std::unique_ptr<IMainWindow>()>;
    void SetMainWindowFactory(MainWindowFactory factory) { mainWindowFactory_ = std::move(factory); }
    IMainWindow* mainWindow() const { return mainWindow_; }
    // The loop sets the main window of each pass; a host that shows a main
    // window of its own (tests) names it here.
    void setMainWindow(IMainWindow* window) { mainWindow_ = window; }

    // The help page of a topic in the current language (full path).
    QString HelpPagePath(const QString& topic) const;

    // Steps of the open sequence; false when the file could not be read or
    // brought up to date (the sequence then stops and tells the user).
    bool LoadDatabaseSettings(SQLite::Database* db);
    bool UpgradeDatabase(SQLite::Database* db);
    void SeedQueueTypes(SQLite::Database* db);

    // The platform's error box for the few errors outside any dialog (no
    // language file). Tests replace it to count what would be shown.
    static inline std::function<void(const QString&)> ShowPlatformError;
    // Told the code of every language that loads, so that the user-interface
    // layer can put the dialog captions of that language in place.
    static inline std::function<void(const QString& code)> LanguageLoaded;
    // The program's message box (parent, text, style 0 Yes/No, 1 OK, 2
    // Yes/No/Cancel, 3 Yes/No with No the default) for the notices of the
    // open sequence; the program installs it, as the box belongs to the
    // user-interface layer.
    static inline std::function<int(QWidget*, const QString&, int)> ShowMessageBox;
    static constexpr int YesNoDefaultNo = 3;
    // Opens an address in the desktop's browser; false when none could be
    // started. Tests replace it so that no browser opens.
    static inline std::function<bool(const QUrl&)> OpenUrl;
    // The last notice that the open sequence showed (a newer database file,
    // an upgrade that failed).
    QString lastOpenWarning;
    // Every page of the file is being read beside the main window; the
    // user is told when it is found damaged.
    bool pagesBeingChecked() const { return pageCheck_.running(); }

private:
    void ensureGuestMember(SQLite::Database* db);
    // Whether the guest's row is to be written: missing, or named in another
    // language.
    bool guestMemberDue(SQLite::Database* db) const;
    // Whether the open would write rows of its own into an existing file.
    bool openingWritesDue(SQLite::Database* db) const;
    // Reads every page before the open writes into the file: a damaged page
    // is told, and the file then takes no write. What the check found.
    DatabaseFileState checkEveryPageBeforeWriting(SQLite::Database* db);
    void showNotice(const QString& text);
    void openConnection(SQLite::Database* db, SQLite::Database::OpenMode mode, bool tellFailure = true);
    // Ends an open that could not use the file the profile names.
    SQLite::Database* notTakenUp(SQLite::Database* db, RecordedFileProblem problem);
    // Takes up the settings as they were, and their language.
    void useSettings(const Velmo2Settings& kept);
    // Tells, once until the file is opened again, that it is gone.
    void tellFileGone(QWidget* parent);
    // A Yes/No question of the open sequence, with No the default; true for Yes.
    bool askQuestion(const QString& text);
    // Claims the file against a second copy of the program; false when
    // another copy keeps it. A live copy on this computer is told; another
    // computer's mark is cleared when the user says so.
    bool claimDatabaseFile(const QString& path);
    // Brings every connection in line with the refusal of this pass's file.
    void followWriteRefusal();
    void rememberDamage(const QString& path);
    void forgetDamage(const QString& path);
    // The settings could not be read because their pages are damaged.
    static bool settingsDamaged(SQLite::Database* db);
    // Goes on with a file whose settings pages are damaged, read only; false
    // when it cannot be used at all.
    bool acceptDamagedSettings(SQLite::Database* db, const Velmo2Settings& before);
    // Tells the user once per save that it was refused.
    void tellWriteRefused();
    // The damage notice, by whether a backup can be restored.
    QString damageText(const QString& key) const;
    // The words of the refusal by the keys that start with the prefix.
    QString refusalText(const QString& prefix) const;
    // False when the file was refused because another program holds it.
    // `found` is what a probe of this open found already, if one was made:
    // a held file is waited for once.
    bool checkWriteAccess(SQLite::Database* db, std::optional<WriteAccess> found);
    // Reads every page of an existing file that was checked only in outline,
    // after the main window shows, and tells the user of damage.
    void checkEveryPageLater(const QString& path);
    // Stops the open sequence on a file that must not be used; closes the
    // connection and tells the user by the text of `key` (section "Global").
    // The refusal's words are the text of `key`, with `argument` for its %1
    // when one is given.
    void refuseDatabase(SQLite::Database* db, const char* key, const QString& argument = QString());
    QString removeUnfinishedFile();
    // Checks the opened file to the depth given; false when it was refused.
    bool acceptDatabaseFile(SQLite::Database* db, FileCheckDepth depth);
    bool upgradeDue() const;
    int storedVersion(SQLite::Database* db, bool& failed);
    bool backupBeforeUpgrade(SQLite::Database* db, QString& backupPath);
    // Which tables a file of the current version lacks: it was damaged.
    QStringList missingTablesOfCurrentFile(SQLite::Database* db);
    void installIdleWatch();

    MainWindowFactory mainWindowFactory_;
    IMainWindow* mainWindow_ = nullptr;
    std::unique_ptr<QObject> idleWatch_;
    bool missingLanguageShown_ = false;
    QString preUpgradeBackup_; // the copy the open sequence made of an older file
    DatabaseFileClaim fileClaim_; // this pass's file, against a second copy of the program
    bool versionRecorded_ = false; // the file's "dbver" row says databaseVersion
    // Another copy holds this pass's file; the holder's computer when it is
    // another one (empty for a copy of this computer).
    bool heldByAnotherCopy_ = false;
    QString holderComputer_;
    QStringList damagedFiles_; // found damaged in this run, by their full paths
    QString openedFile_; // the full path of the file the last open sequence opened
    bool tellingRefusal_ = false; // a refused save was told in this turn of the event loop
    QString openRefusalText_;
    bool fileOpened_ = false; // the last open sequence's file was opened
    bool fileGoneTold_ = false; // its being gone was told, and it was not opened since
    RecordedFileProblem recordedFileProblem_ = RecordedFileProblem::None;
    bool newFileAsked_ = false; // the user asked for a new file where none is
    bool takingUpChosenFile_ = false; // the user chose a file that is there: none is made
    bool makingFile_ = false; // this open sequence is making its file, which is not finished yet
    QString readOnlyAskedFor_; // the file the user asked to open read-only in this run
    bool olderFileAccepted_ = false; // the user said this open's file without signs is an early one of ours
    // The settings before this open read the file's: a file refused keeps none of its own.
    Velmo2Settings settingsBeforeOpen_;
    // A pass that follows a restart (another language) goes on with this
    // pass's file, whatever the command line named.
    std::optional<QString> restartOn_;
    // The settings as the file holds them: a file that takes no change is
    // asked to store them only when the user changed them.
    Velmo2Settings storedSettings_;
    BackgroundFileCheck pageCheck_; // the last member: stopped before the rest goes
};

// The application object of the process.
CVelmo2App* AfxGetApp();

// The settings object, which every window reads and changes in place.
inline Velmo2Settings& AppSettings() { return AfxGetApp()->settings; }
// The main window of the current pass, or null between passes.
QWidget* AfxGetMainWnd();

// Where the office's database file is: in the machine-wide "Database Folder"
// whenever one is recorded, whether or not it can be reached now; else the
// file the default place held before, else the default place.
QString GetDatabasePath();

// The text of the error shown when no language file can be loaded.
QString MissingLanguageFilesText();
