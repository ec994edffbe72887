#include "shell/MissingDataFile.h"

#include "app/CVelmo2App.h"
#include "app/DefaultDataFile.h"
#include "core/DirectionalIsolate.h"
#include "core/FileUtils.h"
#include "core/LanguageDocument.h"
#include "platform/Profile.h"
#include "shell/CVelmo2Dlg.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/ChooseFileToOpen.h"
#include "ui/FileFilters.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString databaseFileName = QStringLiteral("Velmora2.dat");
const QString databaseFolderValue = QStringLiteral("Database Folder");

QString globalText(const char* key) { return Translate(QStringLiteral("Global"), QString::fromLatin1(key)); }

// The file where it is now: a file of the default name is found by its
// folder at the next start too; another name is this run's only.
void openFound(CVelmo2App& app, const QString& found)
{
    app.CloseSession();
    if (QFileInfo(found).fileName() == databaseFileName
        && Profile::WriteMachineString(databaseFolderValue, QFileInfo(found).absolutePath()))
        delete app.OpenDatabase();
    else
        delete app.SwitchDatabase(found);
}

// A new file in the folder of the missing one; where that folder is gone
// too, in the default place as it is now, which the profile then names.
void makeNewFile(CVelmo2App& app, CVelmo2Dlg& main)
{
    if (!IsDirectoryPath(QFileInfo(app.currentDatabasePath()).absolutePath())) {
        Profile::DeleteMachineValue(databaseFolderValue);
        ForgetDefaultDataFile();
    }
    delete app.OpenOrMakeDatabase();
    if (QFileInfo::exists(app.currentDatabasePath()))
        CMessageBoxDlg(&main).Show(
            globalText("DB_NEW_FILE_MADE").arg(IsolateLeftToRight(QDir::toNativeSeparators(app.currentDatabasePath()))),
            QString(), CMessageBoxDlg::Ok);
}

} // namespace

void AskAboutMissingFile(CVelmo2Dlg& main)
{
    CVelmo2App& app = *AfxGetApp();
    const QStringList choices
        = {globalText("DB_MISSING_LOOK"), globalText("DB_MISSING_RESTORE"), globalText("DB_MISSING_NEW")};
    while (app.fileMissing()) {
        switch (CMessageBoxDlg(&main).ShowChoices(app.fileMissingText(), choices)) {
        case 0:
            if (const QString found = ChooseFileToOpen(&main, databaseFileName, DatabaseFileFilters());
                !found.isEmpty())
                openFound(app, found);
            break;
        case 1:
            main.pressButton(CVelmo2Dlg::Backups);
            break;
        case 2:
            makeNewFile(app, main);
            break;
        default:
            return;
        }
    }
    main.ShowSynagogueTitle();
}
