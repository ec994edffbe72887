/*
 * Lists the records of the transfers table, one grid row each, with the record id in the first
 * column. That id ties the rest together: the buttons, editing and deleting all take it from the
 * selected row. Adding and editing run the same modal entry, which is handed this pane as its
 * window to notify. A saved transfer is then read again by id and only its row is rewritten,
 * without rereading the list.
 */
#include "bookkeeping/CBkTransfersDlg.h"

#include "bookkeeping/BkNotices.h"
#include "bookkeeping/BkPaneTemplates.h"
#include "bookkeeping/CBkAddTransferDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "calendar/CivilDateFormat.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/Money.h"
#include "platform/FormatC.h"
#include "platform/widgets/CGridCtrl.h"
#include "platform/widgets/FooButton.h"
#include "ui/ListHelpers.h"
#include "ui_CBkTransfersDlg.h"

namespace {

ListPanePeriod transfersPeriod;
const ListPaneTraits transfersTraits {"bk_transfers", "TRANSFERS_REPORT", CBkTransfersDlg::ColDate, -1, true};

// A date cell's data orders as year, then month, then day.
qint64 transferDateOrder(CivilDate date) { return qint32(date.year * 65536 + date.month * 256 + date.day); }

} // namespace

CBkTransfersDlg::CBkTransfersDlg(AutoOpenDatabase* database, QWidget* parent)
    : CBkListPane(BkPaneTemplates::Transfers, BkPaneTransfers, database, transfersTraits, transfersPeriod, parent),
      ui_(std::make_unique<Ui::CBkTransfersDlg>())
{
    ui_->setupUi(body());
    onCommand(AddTransfer, &CBkTransfersDlg::OnAdd);
    onCommand(EditTransfer, &CBkTransfersDlg::OnUpdate);
    onCommand(DeleteTransfer, &CBkTransfersDlg::OnDelete);
}

CBkTransfersDlg::~CBkTransfersDlg() = default;

bool CBkTransfersDlg::OnInitDialog()
{
    CBkListPane::OnInitDialog();
    ui_->printButton->SetBitmapResource(127);
    ui_->pickFromButton->SetBitmapResource(105);
    ui_->pickToButton->SetBitmapResource(105);
    // Comes after the base class has set up the pane, as it reads the grid and the selected row.
    UpdateButtons();
    return true;
}

// Must stay in the order of the Column enum, since cells are addressed by those values.
QList<ListPaneColumn> CBkTransfersDlg::columns() const
{
    return {
        {"Accounting", "TRANSFER_ID", 1},
        {"Accounting", "AMOUNT", 2},
        {"Accounting", "SOURCE_ACCOUNT", 0},
        {"Accounting", "DEST_ACCOUNT", 0},
        {"Global", "DATE", 3},
        {"Accounting", "REFERENCE", 0},
        {"Global", "COMMENT", 0},
    };
}

// Nothing is put between WHERE and the condition, so periodCondition must bring its own separator.
// No order is asked of the database.
QString CBkTransfersDlg::query() const
{
    QString sql = QStringLiteral("SELECT * FROM transfers");
    if (isDateFilterOn())
        sql += QStringLiteral(" WHERE") + periodCondition(QStringLiteral("date"));
    return sql;
}

void CBkTransfersDlg::fillRow(int row, const SQLite::Table& result)
{
    grid()->SetItemText(row, ColId, result.Value(QStringLiteral("id")));
    fillCells(row, result);
}

void CBkTransfersDlg::fillCells(int row, const SQLite::Table& result)
{
    CGridCtrl* g = grid();
    auto value = [&result](const char* column) { return result.Value(QLatin1String(column)); };
    g->SetItemText(row, ColAmount, Money::cellText(value("amount")));
    g->SetItemText(row, ColSource, GetAccountName(value("source_bank").toLongLong()));
    g->SetItemText(row, ColDest, GetAccountName(value("dest_bank").toLongLong()));
    const CivilDate date = ParseDashDate(value("date"));
    // The row may be an existing one being rewritten after an edit, so a missing date is written
    // as empty text and 0 to clear the old value.
    g->SetItemText(row, ColDate, date.day != 0 ? FormatCivilDate(date) : QString());
    g->SetItemData(row, ColDate, date.day != 0 ? transferDateOrder(date) : 0);
    g->SetItemText(row, ColReference, value("reference"));
    g->SetItemText(row, ColComment, value("comment"));
}

// Returns 0 for the heading, for a row outside the grid and for text that is no number, so callers
// treat only ids from 1 up as a transfer.
int CBkTransfersDlg::transferIdOf(int row) const
{
    CGridCtrl* g = grid();
    return row >= 1 && row < g->GetRowCount() ? g->GetItemText(row, ColId).toInt() : 0;
}

void CBkTransfersDlg::UpdateButtons()
{
    const bool transfer = transferIdOf(selectedRow()) >= 1;
    EnableDlgItem(EditTransfer, transfer);
    EnableDlgItem(DeleteTransfer, transfer);
}

// An id of 0 opens the entry for a new transfer. The guard stays in scope until DoModal returns,
// because the entry works on the raw database pointer throughout.
void CBkTransfersDlg::openEntry(int transferId)
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    // The entry works on the open file: one that takes nothing says why.
    if (!SQLite::Database::IsOpen(db)) {
        ShowWriteFailure(this);
        return;
    }
    CBkAddTransferDlg entry(this, db);
    entry.mTransferId = transferId;
    entry.mNotifyWnd = this;
    entry.DoModal();
}

void CBkTransfersDlg::OnAdd() { openEntry(0); }

void CBkTransfersDlg::OnUpdate()
{
    // A double click also lands here, without passing the Edit button's enabled state, so the id
    // is checked again.
    const int id = transferIdOf(selectedRow());
    if (id >= 1)
        openEntry(id);
}

void CBkTransfersDlg::OnDelete()
{
    // Row and id are taken before the delete, which changes the grid. The buttons are updated only
    // if it succeeded.
    const int row = selectedRow();
    const int id = transferIdOf(row);
    if (id >= 1 && deleteRecordRow(row, FormatC("DELETE FROM transfers WHERE id=%d", id), TransfersChanged))
        UpdateButtons();
}

// Rereads one saved record and shows it. The lookup goes by id alone, so the transfer appears even
// when its date lies outside the chosen period.
void CBkTransfersDlg::OnTransferSaved(int transferId, bool wasUpdate)
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    CGridCtrl* g = grid();
    if (!SQLite::Database::IsOpen(db) || !g)
        return;
    const SQLite::TablePtr result = db->Query(FormatC("SELECT * FROM transfers WHERE id=%d", transferId));
    if (result && result->ResetRow()) {
        // A new transfer, or an edited one that is not in the list, gets a fresh row; otherwise
        // its present row is reused.
        int row = wasUpdate ? findRecordRow(transferId) : -1;
        if (row < 1)
            row = g->InsertRow(QString());
        fillRow(row, *result);
        revealRow(row);
    }
    // Announced even if the record could not be read back, so that other panes still learn of the
    // write.
    MarkChanged(TransfersChanged);
    UpdateButtons();
}
