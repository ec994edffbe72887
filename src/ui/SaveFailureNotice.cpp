#include "ui/SaveFailureNotice.h"

#include "app/CVelmo2App.h"
#include "core/LanguageDocument.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/EntryAmount.h"

QString SaveFailureText()
{
    const CVelmo2App* app = AfxGetApp();
    if (app && app->writeRefusal() != CVelmo2App::WriteRefusal::None)
        return QString();
    return Translate(QStringLiteral("Global"), QStringLiteral("DB_ACCESS_ERROR"));
}

void ShowSaveFailureBox(QWidget* parent)
{
    if (const QString text = SaveFailureText(); !text.isEmpty())
        CMessageBoxDlg(parent).Show(text, QString(), CMessageBoxDlg::Ok);
}

void ShowSaveFailure(QWidget* anchor, int timeoutMs)
{
    if (const QString text = SaveFailureText(); !text.isEmpty())
        ShowEntryBalloon(anchor, text, timeoutMs);
}
