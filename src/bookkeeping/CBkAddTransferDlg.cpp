/*
 * Runs the entry form for one transfer and writes it to the transfers table, together with its
 * comment in the comments history. OnInitDialog loads accounts and suggestions before loadEdited
 * selects among them. OnOK and OnAdd share SaveTransfer, which validates, then writes both records
 * inside one savepoint and tells the pane. The connection comes from the opener and is used as a
 * plain pointer throughout, so it has to outlive the dialog.
 */
#include "bookkeeping/CBkAddTransferDlg.h"

#include "app/CVelmo2App.h"
#include "app/HelpTopicStack.h"
#include "bookkeeping/BkAmount.h"
#include "bookkeeping/BkNotices.h"
#include "bookkeeping/CBkTransfersDlg.h"
#include "ui/DateFieldPair.h"
#include "core/LanguageDocument.h"
#include "core/RegisteredMessages.h"
#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"
#include "members/Savepoint.h"
#include "platform/FormatC.h"
#include "platform/widgets/CButtonST.h"
#include "ui/CACEdit.h"
#include "ui/EntryAmount.h"
#include "ui/ListHelpers.h"
#include "ui/SaveFailureNotice.h"
#include "ui_CBkAddTransferDlg.h"

#include <QComboBox>
#include <QKeyEvent>
#include "core/SectionTexts.h"

namespace {

// Key under which the size of the comment drop-down is kept; loading and saving must use the same
// one.
const QString kCommentDropDown = QStringLiteral("add_transfer__name");
// Money moved from one account to another: nothing below a cent.
constexpr AmountRule kTransferAmount {AmountRule::Sign::AsTyped, AmountRule::Floor::AtLeastACent};

} // namespace

CBkAddTransferDlg::CBkAddTransferDlg(QWidget* parent, SQLite::Database* db)
    : CBkEntryDialog(DialogTemplates::CBkAddTransferDlg, parent), ui_(std::make_unique<Ui::CBkAddTransferDlg>()),
      m_db(db)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    ui_->amountEdit->m_bAllowDecimal = true;
    ui_->amountEdit->m_bExpression = true;
    ui_->amountEdit->m_amountRule = kTransferAmount;
    dates_ = new DateFieldPair(
        this, ui_->civilDateEdit, ui_->hebrewDateEdit, ui_->pickDateButton, DateFieldPair::Emptied::HeldDayOrToday);
    onCommand(Add, &CBkAddTransferDlg::OnAdd);
    // The message carries the control's id in its second parameter; deletions from a control other
    // than the comment box are ignored.
    onMessage(WM_ACEDIT_DELETE_PRESSED, [this](WPARAM, LPARAM id) {
        if (int(id) == Comment)
            OnDeleteComment();
        return LRESULT(0);
    });
}

CBkAddTransferDlg::~CBkAddTransferDlg() = default;

bool CBkAddTransferDlg::OnInitDialog()
{
    PushHelpTopic();
    connect(this, &QDialog::finished, this, [] { PopHelpTopic(); });
    AfxGetApp()->helpTopic = QStringLiteral("Add Transfer.htm");
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    dates_->setDate(TodayCivilDate());
    LoadDropDownSize(ui_->commentEdit, kCommentDropDown, m_db);
    LoadAccounts();
    LoadComments();
    // Comes after the default date and both lists, because it overwrites the first and picks
    // accounts from the filled boxes.
    if (mTransferId >= 1)
        loadEdited();
    if (!mNotifyWnd)
        mNotifyWnd = parentWidget();
    ui_->civilDateEdit->setFocus();
    return true;
}

void CBkAddTransferDlg::LoadAccounts()
{
    if (!SQLite::Database::IsOpen(m_db))
        return;
    // The default account is an entry with data -1, and a bank_accounts row with that id is
    // skipped so that it isn't listed twice. Unlike the none entry of an expense, -1 is written to
    // the transfer as it is.
    const QString defaultAccount = QStringLiteral("- %1 -").arg(accounting("DEFAULT_ACCOUNT"));
    SQLite::TablePtr rows = m_db->Query(QStringLiteral("SELECT id,name FROM bank_accounts WHERE id!=-1"));
    for (QComboBox* combo : {ui_->sourceCombo, ui_->destCombo}) {
        combo->clear();
        combo->addItem(defaultAccount, -1);
        // One result fills both boxes: ResetRow goes back to the first row for the second box.
        // With no result or no rows the loop is skipped and only the default account is offered.
        for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow())
            combo->addItem(rows->Value(1), int(rows->Value(0).toLongLong()));
        combo->setCurrentIndex(0);
    }
}

void CBkAddTransferDlg::LoadComments()
{
    if (!SQLite::Database::IsOpen(m_db))
        return;
    SQLite::TablePtr rows = m_db->Query(FormatC("SELECT text FROM comments_history WHERE type=%d", CommentType));
    for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow())
        ui_->commentEdit->AddString(rows->Value(0), 0);
}

void CBkAddTransferDlg::loadEdited()
{
    if (SQLite::Database::IsOpen(m_db)) {
        SQLite::TablePtr row = m_db->Query(FormatC("SELECT * FROM transfers WHERE id=%d", mTransferId));
        if (row && row->ResetRow()) {
            auto value = [&row](const char* column) { return row->Value(QLatin1String(column)); };
            ui_->commentEdit->SetTextQuietly(value("comment"));
            SetDlgItemText(Amount, Money::cellText(value("amount")));
            SetDlgItemText(Reference, value("reference"));
            SelectComboByData(ui_->sourceCombo, value("source_bank").toInt());
            SelectComboByData(ui_->destCombo, value("dest_bank").toInt());
            dates_->showStored(value("date"));
        }
    }
    SetWindowText(accounting("UPDATE_TRANSFER"));
    // Saving with mTransferId set rewrites that row, so "Add" could not enter another transfer.
    EnableDlgItem(Add, false);
}

// Returns true only once the savepoint is released. The checks on file, date, amount and accounts
// come before it is opened, so refused input writes nothing.
bool CBkAddTransferDlg::SaveTransfer()
{
    if (TellFileTakesNothing(m_db, item(IDOK), 10000) || !dates_->confirmHeld())
        return false;
    const std::optional<Money> typed = EntryAmount(GetDlgItemText(Amount), item(Amount), kTransferAmount);
    if (!typed)
        return false;
    const double amount = typed->toReal();
    const int source = ui_->sourceCombo->currentData().toInt();
    const int dest = ui_->destCombo->currentData().toInt();
    // Ids are compared, so leaving both boxes on the default account (-1 and -1) is refused too.
    if (source == dest) {
        ShowEntryBalloon(item(IDOK), accounting("ERROR_TRANSFER_IDENTICAL_ACCOUNTS"), 5000);
        return false;
    }
    const QString comment = GetDlgItemText(Comment).trimmed();
    const QByteArray reference = SqlQuote(GetDlgItemText(Reference).trimmed()).toUtf8();
    // The comment joins the suggestions only with the transfer it came with.
    Savepoint savepoint(m_db, QStringLiteral("save_transfer"));
    // Must run before the transfer's statement: GetChanges and GetLastInsertRowId below have to
    // speak of the transfer, not of a comment inserted after it.
    const bool commentIsNew = RememberComment(CommentType, m_db, comment);
    const QByteArray quotedComment = SqlQuote(comment).toUtf8();
    const CivilDate date = dates_->date();
    const bool update = mTransferId >= 1;
    const QString sql = update
        ? FormatC("UPDATE transfers SET amount=%.2f, comment='%s', date='%0.4d-%0.2d-%0.2d', source_bank=%d, "
                  "dest_bank=%d, reference='%s' WHERE id=%d",
            amount, quotedComment.constData(), int(date.year), int(date.month), int(date.day), source, dest,
            reference.constData(), mTransferId)
        : FormatC("INSERT INTO transfers (amount, comment, date, source_bank, dest_bank, reference) VALUES(%.2f, "
                  "'%s', '%0.4d-%0.2d-%0.2d', %d, %d, '%s')",
            amount, quotedComment.constData(), int(date.year), int(date.month), int(date.day), source, dest,
            reference.constData());
    // An edited transfer that is no longer there was not saved either; a
    // transaction that SQLite ended itself takes nothing more.
    if (savepoint.openResult() != 0 || !m_db->InTransaction() || m_db->Execute(sql) != 0 || m_db->GetChanges() != 1
        || savepoint.release() != 0) {
        ShowSaveFailure(item(IDOK), 10000);
        return false;
    }
    // The visible suggestions grow only after the release, so a failed save adds nothing to them.
    if (commentIsNew)
        ui_->commentEdit->AddString(comment, 0);
    const int transferId = update ? mTransferId : int(m_db->GetLastInsertRowId());
    if (auto* pane = qobject_cast<CBkTransfersDlg*>(mNotifyWnd))
        pane->OnTransferSaved(transferId, update);
    return true;
}

// The drop-down size is stored only here, after a successful save; "Add" does not store it.
void CBkAddTransferDlg::OnOK()
{
    if (!SaveTransfer())
        return;
    SaveDropDownSize(ui_->commentEdit, kCommentDropDown, m_db);
    EndDialog(IDOK);
}

// The date and both accounts stay for the next transfer, while amount, comment and reference are
// emptied.
void CBkAddTransferDlg::OnAdd()
{
    if (!SaveTransfer())
        return;
    SetDlgItemText(Amount, QString());
    ui_->commentEdit->SetTextQuietly(QString());
    SetDlgItemText(Reference, QString());
    ui_->civilDateEdit->setFocus();
}

// Removes the highlighted suggestion from the list and from the history of this comment type.
// Transfers already saved with that text keep it, since they hold their own copy.
void CBkAddTransferDlg::OnDeleteComment()
{
    const QString text = ui_->commentEdit->GetHighlightedText();
    if (text.isEmpty())
        return;
    ui_->commentEdit->RemoveString(text);
    if (SQLite::Database::IsOpen(m_db))
        m_db->Execute(FormatC("delete from comments_history where type=%d and text='%s'", CommentType,
            SqlQuote(text).toUtf8().constData()));
}
