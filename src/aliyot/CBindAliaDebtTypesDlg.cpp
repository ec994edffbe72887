/*
 * Edits a table that gives each kind of honour a debt type. Opening fills two lists and a working
 * copy, bound_, which runs parallel to the kinds; picking a kind shows its debt type, and picking
 * a debt type changes the copy only. OK writes the copy over the stored table, while the
 * retroactive command applies the same copy to existing debts. Both go through runTogether, so
 * their statements succeed or fail as one.
 */
#include "aliyot/CBindAliaDebtTypesDlg.h"

#include "members/DebtTypes.h"
#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "members/AliaTypeList.h"
#include "members/Savepoint.h"
#include "ui/SaveFailureNotice.h"
#include "platform/FormatC.h"
#include "platform/widgets/CButtonST.h"
#include "ui/CMessageBoxDlg.h"
#include "ui_CBindAliaDebtTypesDlg.h"

namespace {
constexpr int kDebtTypeCodeRole = Qt::UserRole;
}

CBindAliaDebtTypesDlg::CBindAliaDebtTypesDlg(QWidget* parent, SQLite::Database* database)
    : CSKDialog(DialogTemplates::CBindAliaDebtTypesDlg, parent), ui_(std::make_unique<Ui::CBindAliaDebtTypesDlg>()),
      database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    onCommand(RetroactiveUpdate, &CBindAliaDebtTypesDlg::OnRetroactiveUpdate);
    connect(ui_->kindList, &QListWidget::currentRowChanged, this, [this] { OnKindChange(); });
    // Only a click or activation by the user writes to bound_. The setCurrentRow call in
    // OnKindChange emits neither signal, so moving between kinds never alters a binding.
    connect(ui_->debtTypeList, &QListWidget::itemClicked, this, [this] { OnDebtTypeChange(); });
    connect(ui_->debtTypeList, &QListWidget::itemActivated, this, [this] { OnDebtTypeChange(); });
}

CBindAliaDebtTypesDlg::~CBindAliaDebtTypesDlg() = default;

QListWidget* CBindAliaDebtTypesDlg::kindList() const { return ui_->kindList; }
QListWidget* CBindAliaDebtTypesDlg::debtTypeList() const { return ui_->debtTypeList; }

bool CBindAliaDebtTypesDlg::OnInitDialog()
{
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    LoadDebtTypes(database_, debtTypeNames_, debtTypeCodes_);
    for (int i = 0; i < debtTypeNames_.size(); ++i)
        (new QListWidgetItem(debtTypeNames_[i], ui_->debtTypeList))->setData(kDebtTypeCodeRole, debtTypeCodes_[i]);
    BuildAliaTypeList(kinds_, database_);
    for (const IdNameItem& kind : kinds_) {
        (new QListWidgetItem(kind.name, ui_->kindList))->setData(kDebtTypeCodeRole, int(kind.id));
        // One entry per kind, in the order of kinds_, so a row of the kind list indexes both. A
        // kind with no stored row keeps 0.
        bound_ << 0;
    }
    if (SQLite::Database::IsOpen(database_)) {
        SQLite::TablePtr rows = database_->Query(QStringLiteral("select * from alia_to_debt"));
        for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow()) {
            const qint64 kind = rows->Value(QStringLiteral("alia_type")).toLongLong();
            for (int i = 0; i < int(kinds_.size()); ++i)
                if (kinds_[std::size_t(i)].id == kind) {
                    bound_[i] = rows->Value(QStringLiteral("debt_type")).toInt();
                    break;
                }
        }
    }
    ui_->kindList->setCurrentRow(0);
    OnKindChange();
    return true;
}

void CBindAliaDebtTypesDlg::OnKindChange()
{
    const int kind = ui_->kindList->currentRow();
    if (kind < 0 || kind >= bound_.size())
        return;
    // A type deleted since cannot be shown: the selection stays as it was.
    const int entry = debtTypeCodes_.indexOf(bound_[kind]);
    // With codes 3, 5, 9, a binding of 5 selects row 1; a binding of 7 gives -1 and leaves bound_
    // untouched.
    if (entry >= 0)
        ui_->debtTypeList->setCurrentRow(entry);
}

void CBindAliaDebtTypesDlg::OnDebtTypeChange()
{
    const int kind = ui_->kindList->currentRow();
    const QListWidgetItem* type = ui_->debtTypeList->currentItem();
    if (kind >= 0 && kind < bound_.size() && type)
        bound_[kind] = type->data(kDebtTypeCodeRole).toInt();
}

bool CBindAliaDebtTypesDlg::runTogether(const QStringList& statements)
{
    // Starting at 1 makes a closed database count as a failure, so the user is told and the caller
    // gets false.
    int rc = 1;
    if (SQLite::Database::IsOpen(database_)) {
        Savepoint together(database_, QStringLiteral("alia_debt_types"));
        rc = together.openResult();
        for (const QString& sql : statements)
            if (rc == 0)
                rc = database_->Execute(sql);
        // Reached with 0 only if the savepoint opened and every statement worked; after a first
        // failure the remaining statements are skipped.
        if (rc == 0)
            rc = together.release();
    }
    // Said once the file is let go; the window stays as it was set.
    if (rc != 0)
        ShowSaveFailureBox(this);
    return rc == 0;
}

void CBindAliaDebtTypesDlg::OnOK()
{
    // The delete must come first. Two kinds then make three statements, and rows of kinds no
    // longer in the list disappear.
    QStringList statements {QStringLiteral("delete from alia_to_debt")};
    for (int i = 0; i < int(kinds_.size()); ++i)
        statements << FormatC("insert into alia_to_debt (alia_type, debt_type) values(%d,%d)",
            int(kinds_[std::size_t(i)].id), bound_[i]);
    if (runTogether(statements))
        EndDialog(IDOK);
}

void CBindAliaDebtTypesDlg::OnRetroactiveUpdate()
{
    if (!CMessageBoxDlg::AskBeforeLoss(
            this, Translate(QStringLiteral("Aliot"), QStringLiteral("RETROACTIVE_ALIA_TYPE_UPDATE"))))
        return;
    QStringList statements;
    // Uses the bindings on screen, saved or not, and does not store them. A debt is touched only
    // if its alia_id leads to an honour of that kind.
    for (int i = 0; i < int(kinds_.size()); ++i)
        statements << FormatC("update debts set type=%d where exists (select id from aliot where "
                              "aliot.id=debts.alia_id and aliot.type=%d)",
            bound_[i], int(kinds_[std::size_t(i)].id));
    runTogether(statements);
}
