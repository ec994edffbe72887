/*
 * Edits the user's debt types in place, over the debt_types table and a list widget that mirrors
 * it. The opener's two arrays are split at kFirstUserDebtType: codes from there up become rows,
 * the lower ones only reserve their names. A row carries its code, which is the table id plus
 * kFirstUserDebtType, so statements on debt_types take the offset off again. Add, update and
 * delete share one order: check the input, write to the database, announce the change, then alter
 * the list. A failed write therefore leaves the list as it was.
 */
#include "bookkeeping/CDebtTypesDlg.h"

#include "bookkeeping/BkNotices.h"
#include "aliyot/CBindAliaDebtTypesDlg.h"
#include "members/DebtTypes.h"
#include "bookkeeping/NameListItems.h"
#include "bookkeeping/RowExists.h"
#include "bookkeeping/SharedListChanges.h"
#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"
#include "platform/widgets/CButtonST.h"
#include "ui/AskToSave.h"
#include "ui_CDebtTypesDlg.h"

#include <QLineEdit>

CDebtTypesDlg::CDebtTypesDlg(QWidget* parent, SQLite::Database* db)
    : CSKDialog(DialogTemplates::CDebtTypesDlg, parent), ui_(std::make_unique<Ui::CDebtTypesDlg>()), m_db(db)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    onCommand(Add, &CDebtTypesDlg::OnAdd);
    onCommand(Update, &CDebtTypesDlg::OnUpdate);
    onCommand(Delete, &CDebtTypesDlg::OnDelete);
    onCommand(AliaDefaults, &CDebtTypesDlg::OnAliaDefaults);
    connect(ui_->typeList, &QListWidget::itemSelectionChanged, this, [this] { OnSelChangeList(); });
}

CDebtTypesDlg::~CDebtTypesDlg() = default;

bool CDebtTypesDlg::OnInitDialog()
{
    SetSkin(1);
    for (CButtonST* button :
        {ui_->addButton, ui_->updateButton, ui_->deleteButton, ui_->aliaDefaultsButton, ui_->backButton})
        button->SetFaceColor(backgroundColor());
    // The two arrays run in parallel; stopping at the shorter one keeps both indexes in range if
    // their lengths differ.
    for (qsizetype i = 0; i < mTypeCodes.size() && i < mTypeNames.size(); ++i)
        if (mTypeCodes[i] >= kFirstUserDebtType)
            AddNameItem(ui_->typeList, mTypeNames[i], mTypeCodes[i]);
        else
            builtInNames_ << mTypeNames[i];
    // Chosen, but not copied into the name field until the user chooses.
    const QSignalBlocker quiet(ui_->typeList);
    ui_->typeList->setCurrentRow(0);
    return true;
}

void CDebtTypesDlg::OnSelChangeList()
{
    const int row = SelectedNameRow(ui_->typeList);
    // With no row selected the name field keeps what it holds, so typed text is not wiped when a
    // selection is cleared.
    if (row >= 0)
        SetDlgItemText(NameEdit, ui_->typeList->item(row)->text());
}

void CDebtTypesDlg::OnAdd()
{
    if (!SQLite::Database::IsOpen(m_db))
        return;
    const QString name = GetDlgItemText(NameEdit).trimmed();
    // No row has the index -1, so for a new name any match in the list counts as taken.
    if (name.isEmpty() || refusedAsTaken(name, -1))
        return;
    if (m_db->Execute(QStringLiteral("INSERT INTO debt_types (name) VALUES('%1')").arg(SqlQuote(name))) != 0) {
        ShowWriteFailure(this);
        return;
    }
    SharedListChanges::announce(SharedList::DebtTypes);
    const QSignalBlocker quiet(ui_->typeList);
    // The stored code must carry the offset, as the loaded rows do: table id 3 is kept as
    // kFirstUserDebtType + 3.
    AddNameItem(ui_->typeList, name, m_db->GetLastInsertRowId() + kFirstUserDebtType);
    SetDlgItemText(NameEdit, QString());
}

// Two types of one name could not be told apart in any list that offers
// them, the built-in ones included though this list does not show them.
bool CDebtTypesDlg::refusedAsTaken(const QString& name, int ownRow)
{
    const int listed = FindNameItem(ui_->typeList, name);
    // A match on the row being renamed is not a clash. Renaming row 2 from "rent" to "Rent" finds
    // row 2 itself and passes, while a match on row 4 is refused.
    if (!builtInNames_.contains(name, Qt::CaseInsensitive) && (listed < 0 || listed == ownRow))
        return false;
    ShowRefusalBalloon(item(NameEdit), Translate(QStringLiteral("Accounting"), QStringLiteral("DEBT_TYPE_EXISTS")));
    return true;
}

void CDebtTypesDlg::OnUpdate()
{
    const int row = SelectedNameRow(ui_->typeList);
    if (!SQLite::Database::IsOpen(m_db) || row < 0)
        return;
    const QString name = GetDlgItemText(NameEdit).trimmed();
    // This comparison is exact, so an unchanged name writes nothing, but a change of letter case
    // alone still goes through.
    if (name.isEmpty() || name == ui_->typeList->item(row)->text() || refusedAsTaken(name, row))
        return;
    const qint64 code = NameItemData(ui_->typeList, row);
    // Both values go into a single arg call. With chained calls, a name containing "%1" would have
    // the id put into it.
    if (m_db->Execute(QStringLiteral("UPDATE debt_types SET name='%1' WHERE id=%2")
                          .arg(SqlQuote(name), QString::number(code - kFirstUserDebtType)))
        != 0) {
        ShowWriteFailure(this);
        return;
    }
    SharedListChanges::announce(SharedList::DebtTypes);
    SetNameItem(ui_->typeList, row, name, code);
}

void CDebtTypesDlg::OnDelete()
{
    if (!SQLite::Database::IsOpen(m_db) || !AskDeleteRecord(this))
        return;
    // Read after the question is answered, so it is the row selected at that moment.
    const int row = SelectedNameRow(ui_->typeList);
    if (row < 0)
        return;
    // The usage check compares this full code, offset included, because that is what the other
    // tables store; only the delete needs the bare table id.
    const qint64 code = NameItemData(ui_->typeList, row);
    // A member fee or an aliyah kind that still names the type would charge
    // debts of a type that no longer exists.
    const std::optional<bool> used = RowExists(m_db,
        QStringLiteral("select id from debts where type=%1 union all select id from member_fees where debt_type=%1 "
                       "union all select id from alia_to_debt where debt_type=%1 limit 1")
            .arg(code));
    // An empty result means the check itself failed. Whether the type is in use is then unknown,
    // so nothing is deleted.
    if (!used) {
        ShowWriteFailure(this);
        return;
    }
    if (*used) {
        ShowRecordConnected(this);
        return;
    }
    if (m_db->Execute(QStringLiteral("DELETE FROM debt_types WHERE id=%1").arg(code - kFirstUserDebtType)) != 0) {
        ShowWriteFailure(this);
        return;
    }
    SharedListChanges::announce(SharedList::DebtTypes);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete ui_->typeList->takeItem(row);
}

void CDebtTypesDlg::OnAliaDefaults() { CBindAliaDebtTypesDlg(this, m_db).DoModal(); }

void CDebtTypesDlg::OnCancel()
{
    // A built-in name, which the list does not show, is no name lost either.
    const auto known = [this](const QString& name) {
        return FindNameItem(ui_->typeList, name) >= 0 || builtInNames_.contains(name, Qt::CaseInsensitive);
    };
    // The window closes only when this returns true; otherwise the dialog stays open with the
    // typed name still at hand.
    if (AskToAddTypedNameBeforeGoingOn(
            this, qobject_cast<QLineEdit*>(item(NameEdit)), known, [this] { OnAdd(); },
            NameChosenToRename(ui_->typeList, ui_->updateButton)))
        CSKDialog::OnCancel();
}
