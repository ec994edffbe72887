#include "ui/AskToSave.h"

#include "core/LanguageDocument.h"
#include "ui/CMessageBoxDlg.h"

bool AskToSaveBeforeGoingOn(
    QWidget* parent, const QString& question, const std::function<bool()>& save, const std::function<void()>& drop)
{
    switch (CMessageBoxDlg(parent).Show(question, QString(), CMessageBoxDlg::YesNoCancel)) {
    case IDYES:
        return save();
    case IDNO:
        if (drop)
            drop();
        return true;
    default:
        return false;
    }
}

bool AskToSaveBeforeGoingOn(QWidget* parent, const std::function<bool()>& save, const std::function<void()>& drop)
{
    return AskToSaveBeforeGoingOn(
        parent, Translate(QStringLiteral("Global"), QStringLiteral("SAVE_PROMPT")), save, drop);
}
