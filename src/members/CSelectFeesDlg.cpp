/*
 * Fills a check list with the rows of member_fees, each entry carrying its fee id as item data,
 * and hands the ticked ids back in chosenFeeIds. That list is both input and output: OnInitDialog
 * ticks the entries whose ids it holds, and OnOK rebuilds it from the checks. A caller therefore
 * sets it before the dialog runs and reads it after IDOK.
 */
#include "members/CSelectFeesDlg.h"

#include "app/CVelmo2App.h"
#include "core/SQLiteDatabase.h"
#include "members/MemberFeeText.h"
#include "platform/widgets/CButtonST.h"
#include "ui/CChkListBox.h"
#include "ui_CSelectFeesDlg.h"

CSelectFeesDlg::CSelectFeesDlg(QWidget* parent, SQLite::Database* database)
    : CSKDialog(DialogTemplates::CSelectFeesDlg, parent), ui_(std::make_unique<Ui::CSelectFeesDlg>()),
      database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
}

CSelectFeesDlg::~CSelectFeesDlg() = default;

CChkListBox* CSelectFeesDlg::feeList() const { return ui_->feeList; }

bool CSelectFeesDlg::OnInitDialog()
{
    helpTopic_.emplace(QStringLiteral("Member Fees.htm"));
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    // Without an open connection the dialog still opens, with an empty list.
    if (!SQLite::Database::IsOpen(database_))
        return true;
    const int currency = AfxGetApp()->settings.CurrencyType;
    SQLite::TablePtr rows = database_->Query(QStringLiteral("select * from member_fees"));
    // A null result ends the loop before its first pass, so NextRow is never called on it.
    for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow()) {
        const qint64 id = rows->Value(QStringLiteral("id")).toLongLong();
        const int entry = ui_->feeList->AddString(
            MemberFeeEntryText(rows->Value(QStringLiteral("desc")), rows->Value(QStringLiteral("amount")), currency),
            id);
        // An id in chosenFeeIds without a row here gets no entry, so OnOK drops it.
        ui_->feeList->SetCheck(entry, chosenFeeIds.contains(id));
    }
    return true;
}

void CSelectFeesDlg::OnOK()
{
    chosenFeeIds.clear();
    for (int i = 0; i < ui_->feeList->GetCount(); ++i)
        if (ui_->feeList->GetCheck(i))
            chosenFeeIds << ui_->feeList->GetItemData(i);
    EndDialog(IDOK);
}

void CSelectFeesDlg::applyPreAnswer(const PreAnswer& answer)
{
    if (answer.hasText) {
        // The answer replaces the present ticks instead of adding to them: "5, 7" leaves just fees
        // 5 and 7 ticked, and an id not in the list is passed over.
        ui_->feeList->ClearChecks();
        for (const QString& id : answer.text.split(u',', Qt::SkipEmptyParts)) {
            const int entry = ui_->feeList->FindData(id.trimmed().toLongLong());
            if (entry >= 0)
                ui_->feeList->SetCheck(entry, true);
        }
    }
    // Called last, so that the base class finds the ticks already set.
    CSKDialog::applyPreAnswer(answer);
}
