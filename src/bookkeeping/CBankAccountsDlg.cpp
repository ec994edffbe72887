/*
 * Shows the accounts in a two-text list whose item data is the row id, and keeps that list in step
 * with the database. OnInitDialog fills it; OnAdd and OnUpdate run CAddBankAccountDlg on the
 * connection held here, then read the stored row back into the list. OnDelete asks the user,
 * checks that no booking refers to the account, deletes the row and then the item. The selection
 * decides which buttons are enabled.
 */
#include "bookkeeping/CBankAccountsDlg.h"

#include "app/CVelmo2App.h"
#include "app/HelpTopicStack.h"
#include "bookkeeping/BankAccountText.h"
#include "bookkeeping/BkNotices.h"
#include "bookkeeping/CAddBankAccountDlg.h"
#include "bookkeeping/RowExists.h"
#include "bookkeeping/SharedListChanges.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "platform/widgets/CButtonST.h"
#include "ui/CDoubleListBox.h"
#include "ui_CBankAccountsDlg.h"

CBankAccountsDlg::CBankAccountsDlg(QWidget* parent, AutoOpenDatabase* database)
    : CSKDialog(DialogTemplates::CBankAccountsDlg, parent), ui_(std::make_unique<Ui::CBankAccountsDlg>()),
      m_database(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    onCommand(Add, &CBankAccountsDlg::OnAdd);
    onCommand(Update, &CBankAccountsDlg::OnUpdate);
    onCommand(Delete, &CBankAccountsDlg::OnDelete);
    onCommand(Help, [] { AfxGetApp()->OnHelp(); });
    connect(ui_->accountList, &CDoubleListBox::selectionChanged, this, [this] { OnSelChangeList(); });
}

CBankAccountsDlg::~CBankAccountsDlg() = default;

CDoubleListBox* CBankAccountsDlg::accountList() const { return ui_->accountList; }

bool CBankAccountsDlg::OnInitDialog()
{
    PushHelpTopic();
    m_helpTopicPushed = true;
    AfxGetApp()->helpTopic = QStringLiteral("Banks.htm");
    SetSkin(1);
    for (CButtonST* button : {ui_->addButton, ui_->updateButton, ui_->deleteButton, ui_->backButton})
        button->SetFaceColor(backgroundColor());
    ui_->helpButton->SetFaceColor(backgroundColor());
    if (isRightToLeft()) {
        ui_->accountList->SetRightToLeft(true);
        ui_->accountList->PlaceScrollBar();
    }
    // Added before the database is read, so the default account stands at index 0 even when the
    // connection is closed or the table has no row for it.
    const BankAccountTexts defaultAccount = DefaultAccountTexts(QString());
    ui_->accountList->AddItem(defaultAccount.first, defaultAccount.second, CAddBankAccountDlg::kDefaultAccount);

    // Holds the connection open until the method returns, as the table is read row by row below.
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database->GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return true;
    const SQLite::TablePtr table = db->Query(QStringLiteral("SELECT * FROM bank_accounts ORDER BY name"));
    if (!table || !table->ResetRow())
        return true;
    do {
        const BankAccountTexts texts = BankAccountItemTexts(*table);
        const int id = table->Value(QStringLiteral("id")).toInt();
        // A stored default-account row, wherever its name sorts, replaces the entry at index 0;
        // adding it would show the account twice.
        if (id == CAddBankAccountDlg::kDefaultAccount)
            ui_->accountList->SetItem(texts.first, texts.second, id, 0);
        else
            ui_->accountList->AddItem(texts.first, texts.second, id);
    } while (table->NextRow());
    return true;
}

void CBankAccountsDlg::done(int result)
{
    // The flag matches pops to pushes: nothing is popped if OnInitDialog did not run, nor twice if
    // done is called again.
    if (m_helpTopicPushed) {
        PopHelpTopic();
        m_helpTopicPushed = false;
    }
    CSKDialog::done(result);
}

void CBankAccountsDlg::OnSelChangeList()
{
    const int selected = ui_->accountList->selectedItem();
    // The default account's data is -1, so it counts as chosen here and can be updated; OnDelete
    // itself turns away ids below 1.
    const bool chosen = selected >= 0 && ui_->accountList->data(selected) != 0;
    EnableDlgItem(Update, chosen);
    EnableDlgItem(Delete, chosen);
}

void CBankAccountsDlg::OnAdd()
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database->GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return;
    CAddBankAccountDlg editor(this, db);
    editor.m_accountId = 0;
    // The editor puts the new id in m_accountId when it saves. The row is then read back so that
    // the list shows what was stored.
    if (editor.DoModal() != IDOK || editor.m_accountId < 1)
        return;
    const SQLite::TablePtr row
        = db->Query(QStringLiteral("SELECT * FROM bank_accounts WHERE id=%1").arg(editor.m_accountId));
    if (!row || !row->ResetRow())
        return;
    const BankAccountTexts texts = BankAccountItemTexts(*row);
    ui_->accountList->AddItem(texts.first, texts.second, editor.m_accountId);
}

void CBankAccountsDlg::OnUpdate()
{
    const int selected = ui_->accountList->selectedItem();
    if (ui_->accountList->itemCount() == 0 || selected < 0)
        return;
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database->GetDatabase();
    const int id = int(ui_->accountList->data(selected));
    CAddBankAccountDlg editor(this, db);
    editor.m_accountId = id;
    if (editor.DoModal() != IDOK)
        return;
    const SQLite::TablePtr row = db->Query(QStringLiteral("SELECT * FROM bank_accounts WHERE id=%1").arg(id));
    if (!row || !row->ResetRow())
        return;
    const BankAccountTexts texts = BankAccountItemTexts(*row);
    ui_->accountList->SetItem(texts.first, texts.second, id, selected);
}

void CBankAccountsDlg::OnDelete()
{
    const int selected = ui_->accountList->selectedItem();
    if (selected < 0 || ui_->accountList->data(selected) < 1)
        return;
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database->GetDatabase();
    if (!SQLite::Database::IsOpen(db) || !AskDeleteRecord(this))
        return;
    const qint64 id = ui_->accountList->data(selected);
    // Looks for the account on either side of a transfer, in credits and in expenses; LIMIT 1 ends
    // the search at the first hit. With id 5, the one arg() call puts 5 in each %1. A result
    // without a value is an unanswered question, not a "no", and stops the deletion as a use does.
    const std::optional<bool> used = RowExists(db,
        QStringLiteral("SELECT id FROM transfers WHERE source_bank=%1 OR dest_bank=%1 UNION ALL SELECT id FROM credits "
                       "WHERE bank_id=%1 UNION ALL SELECT id FROM expenses WHERE bank_id=%1 LIMIT 1")
            .arg(id));
    if (!used) {
        ShowWriteFailure(this);
        return;
    }
    if (*used) {
        ShowRefusalBalloon(
            item(Delete), Translate(QStringLiteral("Accounting"), QStringLiteral("CANNOT_DELETE_BANK_ACCOUNT")));
        return;
    }
    if (db->Execute(QStringLiteral("DELETE FROM bank_accounts WHERE id=%1").arg(id)) != 0) {
        ShowWriteFailure(this);
        return;
    }
    SharedListChanges::announce(SharedList::BankAccounts);
    ui_->accountList->DeleteItem(selected);
}
