/*
 * Runs one dialog for two tables, with an ExpenseLookup record supplying the table name, the
 * matching column of expenses, the refusal text and the help topic. The two small classes at the
 * end only choose a record and the captions. Each row shows its id and name as text and also
 * carries the id as item data, which is what updates and deletes use. Changes go to the database
 * first and reach the list only when the write succeeds.
 */
#include "bookkeeping/CExpenseLookupDlg.h"

#include "app/CVelmo2App.h"
#include "app/HelpTopicStack.h"
#include "bookkeeping/BkNotices.h"
#include "bookkeeping/NameListItems.h"
#include "bookkeeping/RowExists.h"
#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"
#include "platform/LeadingNumber.h"
#include "platform/widgets/CButtonST.h"
#include "ui/AskToSave.h"
#include "ui_CExpenseLookupDlg.h"

#include <QLineEdit>

namespace {

// The dialog keeps a reference to its record, so the record must outlive it, as these constants
// do. The table and column names are pasted into SQL unquoted and must stay plain identifiers.
const ExpenseLookup expenseTypes {
    DialogTemplates::CExpenseTypesDlg, "expense_types", "type", "CANNOT_DELETE_BK_RECORD", nullptr};
const ExpenseLookup providers {
    DialogTemplates::CProvidersDlg, "providers", "provider_id", "CANNOT_DELETE_PROVIDER", "Providers.htm"};

} // namespace

CExpenseLookupDlg::CExpenseLookupDlg(
    const ExpenseLookup& lookup, const QString& title, const QString& nameLabel, QWidget* parent, SQLite::Database* db)
    : CSKDialog(lookup.templates, parent), ui_(std::make_unique<Ui::CExpenseLookupDlg>()), m_lookup(lookup), m_db(db)
{
    // Both lists share this one form, so the title and the field's label come from the caller
    // rather than from the form.
    ui_->setupUi(body());
    setWindowTitle(title);
    ui_->nameLabel->setText(nameLabel);
    ui_->helpButton->setVisible(lookup.helpTopic != nullptr);
    onCommand(Add, &CExpenseLookupDlg::OnAdd);
    onCommand(Update, &CExpenseLookupDlg::OnUpdate);
    onCommand(Delete, &CExpenseLookupDlg::OnDelete);
    onCommand(Help, [] { AfxGetApp()->OnHelp(); });
    connect(ui_->rowList, &QListWidget::itemSelectionChanged, this, [this] { OnSelChangeList(); });
}

CExpenseLookupDlg::~CExpenseLookupDlg() = default;

QString CExpenseLookupDlg::itemText(qint64 id, const QString& name) { return QStringLiteral("%1 - %2").arg(QString::number(id), name); }

bool CExpenseLookupDlg::OnInitDialog()
{
    if (m_lookup.helpTopic) {
        PushHelpTopic();
        AfxGetApp()->helpTopic = QString::fromLatin1(m_lookup.helpTopic);
        // Notes that a pop is owed, so that done matches this push and a dialog without a help
        // topic pops nothing.
        m_helpTopicPushed = true;
    }
    SetSkin(1);
    for (CButtonST* button : {ui_->addButton, ui_->updateButton, ui_->deleteButton, ui_->backButton})
        button->SetFaceColor(backgroundColor());
    ui_->helpButton->SetFaceColor(backgroundColor());
    // Without a connection the dialog still opens, with an empty list.
    if (!SQLite::Database::IsOpen(m_db))
        return true;
    const SQLite::TablePtr table
        = m_db->Query(QStringLiteral("SELECT id,name FROM %1").arg(QString::fromLatin1(m_lookup.table)));
    const QSignalBlocker quiet(ui_->rowList);
    // A failed query or one without rows skips the loop. The body runs before NextRow because
    // ResetRow has already stood on the first row.
    if (table && table->ResetRow()) {
        do {
            const qint64 id = table->Value(QStringLiteral("id")).toLongLong();
            AddNameItem(ui_->rowList, itemText(id, table->Value(QStringLiteral("name"))), id);
        } while (table->NextRow());
    }
    // The list opens with no row chosen. Signals are blocked here, so this call does not run
    // OnSelChangeList.
    ui_->rowList->setCurrentRow(-1);
    return true;
}

void CExpenseLookupDlg::done(int result)
{
    // Clearing the flag keeps a second call from popping a topic that belongs to another window.
    if (m_helpTopicPushed) {
        PopHelpTopic();
        m_helpTopicPushed = false;
    }
    CSKDialog::done(result);
}

void CExpenseLookupDlg::OnSelChangeList()
{
    // Ids of stored rows start at 1, so a value of 0 or below counts as no usable row and turns
    // both buttons off.
    const bool rowChosen = NameItemData(ui_->rowList, SelectedNameRow(ui_->rowList)) > 0;
    EnableDlgItem(Update, rowChosen);
    EnableDlgItem(Delete, rowChosen);
}

void CExpenseLookupDlg::OnAdd()
{
    if (!SQLite::Database::IsOpen(m_db))
        return;
    const QString typed = GetDlgItemText(NameEdit);
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return;
    if (m_db->Execute(QStringLiteral("INSERT INTO %1 (name) VALUES('%2')")
                          .arg(QString::fromLatin1(m_lookup.table), SqlQuote(name)))
        != 0) {
        ShowWriteFailure(this);
        return;
    }
    // The new id is needed twice: in the text of the row, and as the item data by which a later
    // rename or delete finds the record.
    const qint64 id = m_db->GetLastInsertRowId();
    const QSignalBlocker quiet(ui_->rowList);
    AddNameItem(ui_->rowList, itemText(id, typed), id);
    SetDlgItemText(NameEdit, QString());
}

void CExpenseLookupDlg::OnUpdate()
{
    const int row = SelectedNameRow(ui_->rowList);
    if (row < 0 || !SQLite::Database::IsOpen(m_db))
        return;
    const QString typed = GetDlgItemText(NameEdit);
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return;
    const qint64 id = NameItemData(ui_->rowList, row);
    // All three values are filled in by one arg call, so a "%1" inside the name stays as typed and
    // does not take the id.
    if (m_db->Execute(QStringLiteral("UPDATE %1 SET name='%2' WHERE id=%3")
                          .arg(QString::fromLatin1(m_lookup.table), SqlQuote(name), QString::number(id)))
        != 0) {
        ShowWriteFailure(this);
        return;
    }
    const QSignalBlocker quiet(ui_->rowList);
    SetNameItem(ui_->rowList, row, itemText(id, typed), id);
}

void CExpenseLookupDlg::OnDelete()
{
    const int row = SelectedNameRow(ui_->rowList);
    const qint64 id = NameItemData(ui_->rowList, row);
    // The question comes last in the chain, so the user is asked only when there is a row to
    // delete and a connection to delete it with.
    if (row < 0 || id < 1 || !SQLite::Database::IsOpen(m_db) || !AskDeleteRecord(this))
        return;
    const QString column = QString::fromLatin1(m_lookup.expenseColumn);
    // The first arg fills both places of %1. For provider 4 this gives "SELECT provider_id FROM
    // expenses WHERE provider_id=4 LIMIT 1".
    const std::optional<bool> used
        = RowExists(m_db, QStringLiteral("SELECT %1 FROM expenses WHERE %1=%2 LIMIT 1").arg(column).arg(id));
    // No answer is treated as a failure and not as "unused", so an expense is never left naming a
    // deleted row.
    if (!used) {
        ShowWriteFailure(this);
        return;
    }
    if (*used) {
        ShowRefusalBalloon(item(Delete), Translate(QStringLiteral("Accounting"), QString::fromLatin1(m_lookup.refusalKey)));
        return;
    }
    if (m_db->Execute(QStringLiteral("DELETE FROM %1 WHERE id=%2").arg(QString::fromLatin1(m_lookup.table)).arg(id))
        != 0) {
        ShowWriteFailure(this);
        return;
    }
    // The list gives up ownership in takeItem, so the item is freed here.
    delete ui_->rowList->takeItem(row);
}

CExpenseTypesDlg::CExpenseTypesDlg(QWidget* parent, SQLite::Database* db)
    : CExpenseLookupDlg(expenseTypes, tr("Expense Types"), tr("Expense name:"), parent, db)
{
}

CProvidersDlg::CProvidersDlg(QWidget* parent, SQLite::Database* db)
    : CExpenseLookupDlg(providers, tr("Providers"), tr("Provider Name:"), parent, db)
{
}

// The list shows each name after its number ("3 - Rent").
void CExpenseLookupDlg::OnCancel()
{
    // The typed name is compared with the end of the row's text: "rent" matches "3 - Rent" because
    // letter case is ignored.
    const auto listed = [this](const QString& name) {
        for (int row = 0; row < ui_->rowList->count(); ++row)
            if (ui_->rowList->item(row)->text().endsWith(QStringLiteral(" - ") + name, Qt::CaseInsensitive))
                return true;
        return false;
    };
    const QString chosen = NameChosenToRename(ui_->rowList, ui_->updateButton);
    // The id holds only digits, so the first separator ends it even if the name has one too. In
    // "12 - Rent - May" it is found at 2, and the text from 5 on is "Rent - May".
    const qsizetype numberEnds = chosen.indexOf(QStringLiteral(" - "));
    if (AskToAddTypedNameBeforeGoingOn(
            this, qobject_cast<QLineEdit*>(item(NameEdit)), listed, [this] { OnAdd(); },
            numberEnds < 0 ? QString() : chosen.mid(numberEnds + 3)))
        CSKDialog::OnCancel();
}
