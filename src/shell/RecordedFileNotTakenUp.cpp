#include "shell/RecordedFileNotTakenUp.h"

#include "app/CVelmo2App.h"
#include "core/LanguageDocument.h"
#include "core/SectionTexts.h"
#include "platform/widgets/Dialog.h"
#include "shell/CVelmo2Dlg.h"
#include "ui/CMessageBoxDlg.h"

bool TellRecordedFileNotTakenUp(QWidget* parent, const char* leadKey)
{
    CVelmo2App* app = AfxGetApp();
    if (!app || !app->fileMissing())
        return false;
    // OK first, where Enter keeps the window and what was typed in it.
    const QStringList captions = {Translate(QStringLiteral("Global"), QStringLiteral("BUTTON_OK")),
        Translate(QStringLiteral("Global"), QStringLiteral("DB_MISSING_TRY_AGAIN"))};
    const QString text = settingsText(leadKey) + u'\n' + app->fileMissingText();
    if (CMessageBoxDlg(parent).ShowChoices(text, captions) != 1)
        return true;
    // The window's pages hold no file's settings: it closes before the file
    // is taken up, and the file's password is asked as at the start.
    auto* main = dynamic_cast<CVelmo2Dlg*>(app->mainWindow());
    auto* window = parent ? qobject_cast<Dialog*>(parent->window()) : nullptr;
    if (main && window && window != main) {
        main->LookAgainOnceClosed();
        window->EndDialog(IDCANCEL);
    }
    return true;
}
