// The members dialog's commands around the record: loading another member by
// id or by search, tidying names, choosing the member's fees, the fee
// definitions, the member's preferences and the bulk updates.
#include "members/CMembersDlg.h"

#include "app/CVelmo2App.h"
#include "core/AutoOpenDatabase.h"
#include "members/CMemberFeesDlg.h"
#include "members/CMemberPreferencesDlg.h"
#include "members/CPreSufCollDlg.h"
#include "members/CQueueCollUpdateDlg.h"
#include "members/CSearchMemberDlg.h"
#include "members/CSelectFeesDlg.h"
#include "ui/ListHelpers.h"
#include "ui_CMembersDlg.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

bool CMembersDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return CSKDialog::eventFilter(watched, event);
}

void CMembersDlg::OnMemberIdDone()
{
    if (askingForId_)
        return; // leaving the edit for the save question
    const QString text = GetDlgItemText(MemberIdField).trimmed();
    static const QRegularExpression idText(QStringLiteral("^[0-9-]+$"));
    if (!idText.match(text).hasMatch())
        return;
    const int id = text.toInt();
    if (id == memberId)
        return;
    askingForId_ = true;
    const bool stop = PromptSaveChanges();
    askingForId_ = false;
    if (stop || LoadMember(id))
        return;
    ui_->memberIdEdit->setFocus();
    ui_->memberIdEdit->selectAll();
}

void CMembersDlg::OnSearch()
{
    if (PromptSaveChanges())
        return;
    CSearchMemberDlg picker(this, database_);
    picker.refuseGuest = true;
    if (picker.DoModal() == IDOK && picker.chosenId >= 0)
        LoadMember(picker.chosenId);
}

// Blanks around the name and doubled spaces inside it go.
void CMembersDlg::TidyName(int id)
{
    const QString typed = GetDlgItemText(id);
    QString tidy = typed.trimmed();
    while (tidy.contains(QStringLiteral("  ")))
        tidy.replace(QStringLiteral("  "), QStringLiteral(" "));
    if (tidy == typed)
        return;
    SetDlgItemText(id, tidy);
    if (!loading_)
        modified = true;
}

void CMembersDlg::ShowFeeChoice()
{
    SelectComboByData(ui_->feeCombo, int(feeChoice.shownEntry(NoFee, SeveralFees)));
}

void CMembersDlg::OnFeeChosen()
{
    modified = true;
    const qint64 entry = ui_->feeCombo->currentData().toLongLong();
    if (entry != SeveralFees) {
        feeChoice.choose(entry == NoFee ? QList<qint64>() : QList<qint64> {entry});
        return;
    }
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return;
    CSelectFeesDlg chooser(this, db);
    chooser.chosenFeeIds = feeChoice.memberFeeIds + feeChoice.feesToAdd;
    if (chooser.DoModal() != IDOK)
        return;
    feeChoice.choose(chooser.chosenFeeIds);
    ShowFeeChoice();
}

void CMembersDlg::OnFeeDefinitions()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return;
    CMemberFeesDlg definitions(this, db);
    definitions.currencyType = AfxGetApp()->settings.CurrencyType;
    if (definitions.DoModal() != IDOK)
        return;
    const int shown = ui_->feeCombo->currentData().toInt();
    FillFeeCombo();
    SelectComboByData(ui_->feeCombo, shown);
}

void CMembersDlg::OnPreferences()
{
    CMemberPreferencesDlg preferences(this, database_);
    preferences.memberFilter = memberId;
    preferences.DoModal();
}

void CMembersDlg::reloadShownMember()
{
    if (memberId > 0)
        LoadMember(memberId);
}

void CMembersDlg::OnPrefixSuffixBulk()
{
    if (PromptSaveChanges())
        return;
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return;
    CPreSufCollDlg(this, db).DoModal();
    reloadShownMember();
}

void CMembersDlg::OnQueuesBulk()
{
    if (PromptSaveChanges())
        return;
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return;
    CQueueCollUpdateDlg(this, db).DoModal();
    reloadShownMember();
}
