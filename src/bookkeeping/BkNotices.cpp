/*
 * Puts the bookkeeping's questions, notices and balloons to the user, with texts looked up by
 * section and key in the user's language. The questions return the answer for the caller to act
 * on; nothing here changes a record.
 */
#include "bookkeeping/BkNotices.h"

#include "core/LanguageDocument.h"
#include "platform/widgets/CBalloonHelp.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/SaveFailureNotice.h"

bool AskDeleteRecord(QWidget* parent)
{
    return CMessageBoxDlg::AskBeforeLoss(
        parent, Translate(QStringLiteral("Global"), QStringLiteral("DELETE_RECORD_PROMPT")));
}

bool MayMarkDebtsPaid(QWidget* parent, Money owed, Money paid, int debts)
{
    // An exact payment counts as covering: 100 paid for 100 owed asks nothing, 99 asks.
    if (paid >= owed)
        return true;
    // The key only selects the wording for one debt or several; both texts take the paid amount as
    // their first value and the owed amount as their second.
    const QString key
        = debts > 1 ? QStringLiteral("MARK_PAID_SHORT_PAYMENT_DEBTS") : QStringLiteral("MARK_PAID_SHORT_PAYMENT");
    // A debt marked paid leaves the lists of what is still owed.
    return CMessageBoxDlg::AskBeforeLoss(
        parent, Translate(QStringLiteral("Accounting"), key).arg(paid.toString(), owed.toString()));
}

void ShowRecordConnected(QWidget* parent)
{
    CMessageBoxDlg(parent).Show(
        Translate(QStringLiteral("Accounting"), QStringLiteral("CANNOT_DELETE_RECORD_CONNECTED")), QString(),
        CMessageBoxDlg::Ok);
}

void ShowWriteFailure(QWidget* parent) { ShowSaveFailureBox(parent); }

void ShowRefusalBalloon(QWidget* anchor, const QString& text)
{
    // The layout follows the language's direction here, while ShowFilterNotice follows the
    // direction of the filter widget itself.
    unsigned options = 0;
    if (LanguageDocument::rightToLeft)
        options |= CBalloonHelp::unRTL_LAYOUT;
    CBalloonHelp::LaunchBalloon(Translate(QStringLiteral("Global"), QStringLiteral("ERROR")), text,
        QPoint(anchor->width() / 2, anchor->height() / 2), IDI_WARNING, options, anchor, QString(), 5000);
}

void ShowFilterNotice(QWidget* filter, const QString& text)
{
    const unsigned options = CBalloonHelp::unHANG_BELOW | CBalloonHelp::unCLOSE_ON_LBUTTON_UP
        | (filter->isRightToLeft() ? CBalloonHelp::unRTL_LAYOUT : 0u);
    // The point lies on the filter's bottom edge, half its height in from the left: a filter 24
    // high gives (12, 24).
    CBalloonHelp::LaunchBalloon(QString(), text, QPoint(filter->height() / 2, filter->height()), IDI_INFORMATION,
        options, filter, QString(), 10000);
}
