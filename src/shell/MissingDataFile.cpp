#include "shell/MissingDataFile.h"

#include "app/BackupFolder.h"
#include "app/CVelmo2App.h"
#include "app/DefaultDataFile.h"
#include "core/DirectionalIsolate.h"
#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "core/SettingsTable.h"
#include "core/UserFile.h"
#include "platform/FormatC.h"
#include "platform/Profile.h"
#include "settings/Velmo2Settings.h"
#include "shell/Backups.h"
#include "shell/CVelmo2Dlg.h"
#include "shell/LastReceiptQuestion.h"
#include "shell/NewFileForMissing.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/BrowseForFolder.h"
#include "ui/ChooseFileToOpen.h"
#include "ui/FileFilters.h"

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <optional>

namespace {

const QString databaseFileName = QStringLiteral("Velmora2.dat");
const QString databaseFolderValue = QStringLiteral("Database Folder");

using Problem = CVelmo2App::RecordedFileProblem;

QString globalText(const char* key) { return Translate(QStringLiteral("Global"), QString::fromLatin1(key)); }

QString shown(const QString& path) { return IsolateLeftToRight(QDir::toNativeSeparators(path)); }

enum class Choice { Look, Restore, OpenReadOnly, MakeNew, TryAgain };

// What the box offers, in its order: the first (looking for the file) has
// the focus, and a user who pressed Enter has lost nothing. A restore puts
// the backup in the file's place, which a read-only file does not take.
QList<Choice> choicesFor(Problem problem)
{
    if (problem == Problem::ReadOnly)
        return {Choice::Look, Choice::OpenReadOnly, Choice::MakeNew, Choice::TryAgain};
    return {Choice::Look, Choice::Restore, Choice::MakeNew, Choice::TryAgain};
}

QString captionOf(Choice choice)
{
    switch (choice) {
    case Choice::Look:
        return globalText("DB_MISSING_LOOK");
    case Choice::Restore:
        return globalText("DB_MISSING_RESTORE");
    case Choice::OpenReadOnly:
        return globalText("DB_MISSING_READ_ONLY");
    case Choice::MakeNew:
        return globalText("DB_MISSING_NEW");
    case Choice::TryAgain:
        break;
    }
    return globalText("DB_MISSING_TRY_AGAIN");
}

// Looks again for the file the profile names, or the one named for this
// run: a file put back in its place, or a disk connected since, is opened;
// else it is told missing again.
void openRecordedFile(CVelmo2App& app)
{
    const QString named = app.databasePathOverride;
    app.CloseSession();
    app.databasePathOverride = named;
    delete app.OpenDatabase();
}

// The profile names the file opened at the default place, so that the next
// start opens it; the folder recorded before is the missing file's.
void keepAtTheDefaultPlace(CVelmo2App& app, const QString& path)
{
    if (!Profile::DeleteMachineValue(databaseFolderValue))
        qWarning("The database folder value could not be removed from %s",
            qPrintable(Profile::userFile(Profile::Scope::Machine)));
    RecordDefaultDataFile(path);
    if (QFileInfo(GetDatabasePath()) == QFileInfo(path))
        app.databasePathOverride.clear();
}

// The file where it is now: a file of the default name is found by its
// folder at the next start too; another name is this run's only. The
// profile changes only for a file that was taken up.
void openFound(CVelmo2App& app, const QString& found)
{
    if (!app.TakeUpDatabase(found))
        return;
    if (QFileInfo(found).fileName() == databaseFileName
        && Profile::WriteMachineString(databaseFolderValue, QFileInfo(found).absolutePath()))
        app.databasePathOverride.clear();
}

// The synagogue a data file names, read without changing it: empty when it
// names none, nothing when its settings cannot be read.
std::optional<QString> synagogueOf(const QString& path)
{
    SQLite::Database file;
    Velmo2Settings stored;
    if (file.Open(path, SQLite::Database::OpenMode::ReadOnly) != 0
        || !LoadSerializable(QStringLiteral("Velmo2Settings"), &file, &stored))
        return std::nullopt;
    return stored.SynagogueName.trimmed();
}

bool samePath(const QString& one, const QString& other) { return QFileInfo(one) == QFileInfo(other); }

// What keeps a new file from the default place, where the office's own
// file was: the file itself standing there unusable, or its folder gone or
// taking no new file, each in words of its own.
QString noPlaceText(const CVelmo2App& app, const QFileInfo& folder)
{
    if (app.recordedFileProblem() != Problem::Missing)
        return globalText("DB_MISSING_NEW_NO_PLACE");
    return globalText(folder.isDir() ? "DB_MISSING_NEW_FOLDER_REFUSES" : "DB_MISSING_NEW_NO_FOLDER")
        .arg(shown(folder.absoluteFilePath()));
}

// A new file where the missing one was, when its folder is there to take
// it; else in the default place, unless that is where the office's own file
// was: then in a folder the user chooses (empty when she chose none).
QString placeForNewFile(const CVelmo2App& app, CVelmo2Dlg& main)
{
    const QString missing = app.currentDatabasePath();
    const QFileInfo folder(QFileInfo(missing).absolutePath());
    if (app.recordedFileProblem() == Problem::Missing && folder.isDir() && folder.isWritable()
        && NewFileRefusedAt(missing) == 0)
        return missing;
    if (!samePath(DefaultDataFilePath(), missing))
        return DefaultDataFilePath();
    CMessageBoxDlg(&main).Show(noPlaceText(app, folder), QString(), CMessageBoxDlg::Ok);
    QString chosen;
    if (!BrowseForFolder(&main, true, false, QFileInfo(missing).absolutePath(),
            Translate(QStringLiteral("Settings"), QStringLiteral("CHOOSE_WORKING_FOLDER")), chosen)
        || !QFileInfo(chosen).isDir())
        return QString();
    return QDir(chosen).filePath(databaseFileName);
}

// An earlier file where the new one would go is never opened under the
// words of a new one: it is named with its synagogue, and used only when
// the user says so.
void offerFileInTheWay(CVelmo2App& app, CVelmo2Dlg& main, const QString& path)
{
    const std::optional<QString> synagogue = synagogueOf(path);
    QString question = globalText("DB_MISSING_NEW_TAKEN").arg(shown(path), synagogue.value_or(QString()));
    if (!synagogue || synagogue->isEmpty())
        question
            = globalText(synagogue ? "DB_MISSING_NEW_TAKEN_UNNAMED" : "DB_MISSING_NEW_TAKEN_UNREAD").arg(shown(path));
    if (CMessageBoxDlg::AskBeforeLoss(&main, question) && app.TakeUpDatabase(path))
        keepAtTheDefaultPlace(app, path);
}

// The office's file was there once. A file named on the command line may
// never have been (a name mistyped, a new file meant): only backups made of
// it tell that there was an earlier one.
bool earlierFileKnown(const CVelmo2App& app)
{
    return app.commandLineFile.isEmpty() || !samePath(app.commandLineFile, app.currentDatabasePath())
        || AnyBackupToRestore();
}

// The words before a new file say how the earlier data stay within reach:
// a new file in the missing one's own place is what putting the earlier
// file back would replace.
// A file that is there but cannot be used now is not called missing, and
// one that may never have been is not spoken of as an earlier file.
QString newFileQuestion(const CVelmo2App& app, const QString& target, bool inItsPlace, bool earlierKnown)
{
    const char* asked = app.recordedFileProblem() != Problem::Missing ? "DB_UNUSABLE_NEW_PROMPT"
        : !inItsPlace                                                 ? "DB_MISSING_NEW_PROMPT"
        : earlierKnown                                                ? "DB_MISSING_NEW_IN_PLACE_PROMPT"
                                                                      : "DB_NAMED_NEW_PROMPT";
    return globalText(asked).arg(shown(target));
}

// The new file holds none of the receipts the missing one handed out: the
// office is asked for the last one, offered the highest number the missing
// file's backups show. The words of what follows the question.
QString setNumberingOfNewFile(CVelmo2Dlg& main, const QString& backupsFolder, const QString& missing)
{
    const std::optional<qint64> typed = AskLastReceiptHandedOut(&main, NumbersUnknownText(NumbersUnknown::NewFile),
        HighestReceiptNumberKept(backupsFolder, missing), ReceiptsKnownFrom::EarlierFilesBackups);
    // Without a number the numbering stays unset, and no receipt is numbered
    // until the office sets it.
    const ReceiptNumbers numbers = typed ? ContinueReceiptNumberingAfter(*typed) : ReceiptNumbers();
    PassNewFileStep("numbering asked");
    if (numbers.next == 0)
        return BackupText("NEW_FILE_RECEIPTS_NOT_SET");
    return FormatC(
        Translate(QStringLiteral("Settings"), QStringLiteral("RECEIPTS_NUMBERING_CHANGED")).toUtf8().constData(),
        int(numbers.next));
}

// The new file, made where the session on the missing one was closed, and
// marked; noted in the profile first, so that a stop before it is marked
// is finished at the next start. False when no file was made (told).
bool makeMarkedFile(CVelmo2App& app, CVelmo2Dlg& main, const QString& target, const QString& named, bool inItsPlace)
{
    if (!inItsPlace)
        QDir().mkpath(QFileInfo(target).absolutePath());
    if (!NoteNewFileForMissing(target, inItsPlace))
        qWarning("The new file %s is not noted in the profile: a stop before it is marked would leave it unmarked",
            qPrintable(target));
    PassNewFileStep("noted");
    app.databasePathOverride = inItsPlace ? named : target;
    const std::unique_ptr<SQLite::Database> db(app.OpenOrMakeDatabase());
    if (!db->IsOpen() || app.databaseRefused) {
        ForgetNewFileForMissing();
        // A file refused while it was made has been told already.
        const bool told = app.databaseRefused;
        app.databasePathOverride = named;
        openRecordedFile(app);
        if (!told)
            CMessageBoxDlg(&main).Show(
                globalText("DB_NEW_FILE_NOT_MADE").arg(shown(target)), QString(), CMessageBoxDlg::Ok);
        return false;
    }
    PassNewFileStep("made");
    if (!inItsPlace)
        keepAtTheDefaultPlace(app, target);
    if (!MarkNewFileForMissing(*db))
        qWarning("%s is not marked as made for a missing file: it is marked at the next start", qPrintable(target));
    PassNewFileStep("marked");
    return true;
}

void makeNewFile(CVelmo2App& app, CVelmo2Dlg& main)
{
    const QString missing = app.currentDatabasePath();
    const QString named = app.databasePathOverride;
    const QString target = placeForNewFile(app, main);
    if (target.isEmpty())
        return;
    // The office's own file, chosen again as the folder for a new one, is
    // no other file in the way.
    if (QFileInfo::exists(target)) {
        if (!samePath(target, missing))
            offerFileInTheWay(app, main, target);
        return;
    }
    const bool inItsPlace = target == missing;
    const bool earlierKnown = earlierFileKnown(app);
    if (!CMessageBoxDlg::AskBeforeLoss(&main, newFileQuestion(app, target, inItsPlace, earlierKnown)))
        return;
    // Where the missing file's backups are, found while it is the file in use.
    const QString backupsFolder = GetBackupFolder();
    app.CloseSession();
    if (!makeMarkedFile(app, main, target, named, inItsPlace))
        return;
    if (inItsPlace && !earlierKnown) {
        // No file, and no backup of one, was ever at the name the program
        // was started with: no receipt was handed out from it.
        ContinueReceiptNumberingAfter(0);
        CMessageBoxDlg(&main).Show(globalText("DB_NAMED_NEW_FILE_MADE").arg(shown(target)), QString(), CMessageBoxDlg::Ok);
        return;
    }
    const QString receipts = setNumberingOfNewFile(main, backupsFolder, missing);
    CMessageBoxDlg(&main).Show(
        globalText(inItsPlace ? "DB_NEW_FILE_MADE_IN_PLACE" : "DB_NEW_FILE_MADE").arg(shown(target)) + u'\n' + receipts,
        QString(), CMessageBoxDlg::Ok);
}

} // namespace

void AskAboutMissingFile(CVelmo2Dlg& main)
{
    CVelmo2App& app = *AfxGetApp();
    const QString language = LanguageDocument::code;
    while (app.fileMissing()) {
        const QList<Choice> choices = choicesFor(app.recordedFileProblem());
        QStringList captions;
        for (const Choice choice : choices)
            captions << captionOf(choice);
        const int chosen = CMessageBoxDlg(&main).ShowChoices(app.fileMissingText(), captions);
        if (chosen < 0)
            break;
        switch (choices[chosen]) {
        case Choice::Look:
            if (const QString found = ChooseFileToOpen(&main, databaseFileName, DatabaseFileFilters());
                !found.isEmpty())
                openFound(app, found);
            break;
        case Choice::Restore:
            main.pressButton(CVelmo2Dlg::Backups);
            break;
        case Choice::OpenReadOnly:
            app.CloseSession();
            delete app.OpenReadOnly();
            break;
        case Choice::MakeNew:
            makeNewFile(app, main);
            break;
        case Choice::TryAgain:
            openRecordedFile(app);
            break;
        }
    }
    main.UpdateTitle(app.databasePathOverride);
    main.ShowSynagogueTitle();
    // A file in another language than the window's opens the window anew in
    // it, rather than mixing the two.
    if (LanguageDocument::code != language) {
        main.RequestRestart();
        main.EndDialog(IDOK);
    }
}

void LookAgainForMissingFile(CVelmo2Dlg& main)
{
    openRecordedFile(*AfxGetApp());
    AskAboutMissingFile(main);
}
