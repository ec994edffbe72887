#include "bookkeeping/CBookKeepingDlg.h"

#include "app/CVelmo2App.h"
#include "bookkeeping/BkPaneTemplates.h"
#include "bookkeeping/CBkAdvancedDlg.h"
#include "bookkeeping/CBkBalanceDlg.h"
#include "bookkeeping/CBkBaseDialog.h"
#include "bookkeeping/CBkCreditsDlg.h"
#include "bookkeeping/CBkDebtsDlg.h"
#include "bookkeeping/CBkExpensesDlg.h"
#include "bookkeeping/CBkMovementsDlg.h"
#include "bookkeeping/CBkTransfersDlg.h"
#include "members/DebtTypes.h"
#include "bookkeeping/PaymentMeans.h"
#include "bookkeeping/ReceiptWindows.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "platform/widgets/CButtonST.h"
#include "ui/CTabST.h"
#include "ui/ListHelpers.h"
#include "ui_CBookKeepingDlg.h"

#include <QEvent>

namespace {

struct PaneTab {
    TemplatePair templates;
    const char* section;
    const char* key;
};

// In tab order.
constexpr PaneTab paneTabs[BkPaneCount] = {
    {BkPaneTemplates::Accounts, "Accounting", "GLOBAL"},
    {BkPaneTemplates::Payments, "Accounting", "PAYMENTS"},
    {BkPaneTemplates::Debts, "Accounting", "DEBTS_DONATIONS"},
    {BkPaneTemplates::Expenses, "Accounting", "EXPENSES"},
    {BkPaneTemplates::Receipts, "Accounting", "RECEIPTS"},
    {BkPaneTemplates::Transfers, "Accounting", "TRANSFERS_DEPOSITS"},
    {BkPaneTemplates::Balance, "Accounting", "BALANCE"},
    {BkPaneTemplates::Movements, "Reports", "MOVEMENTS_REPORT"},
};

const QString windowSizeName = QStringLiteral("bookkeeping");

std::unique_ptr<CBkBaseDialog> makePane(BkPane pane, AutoOpenDatabase* database)
{
    // Each pane takes its place here as it is built; until then its tab
    // shows an empty page.
    if (pane == BkPaneAccounts)
        return std::make_unique<CBkAdvancedDlg>(database);
    if (pane == BkPanePayments)
        return std::make_unique<CBkCreditsDlg>(database);
    if (pane == BkPaneReceipts && MakeReceiptsPane)
        return MakeReceiptsPane(database);
    if (pane == BkPaneDebts)
        return std::make_unique<CBkDebtsDlg>(database);
    if (pane == BkPaneTransfers)
        return std::make_unique<CBkTransfersDlg>(database);
    if (pane == BkPaneExpenses)
        return std::make_unique<CBkExpensesDlg>(database);
    if (pane == BkPaneBalance)
        return std::make_unique<CBkBalanceDlg>(database);
    if (pane == BkPaneMovements)
        return std::make_unique<CBkMovementsDlg>(database);
    return std::make_unique<CBkBaseDialog>(paneTabs[pane].templates, pane, database);
}

} // namespace

CBookKeepingDlg::CBookKeepingDlg(QWidget* parent, AutoOpenDatabase* database)
    : CSKDialog(DialogTemplates::CBookKeepingDlg, parent), ui_(std::make_unique<Ui::CBookKeepingDlg>()),
      m_database(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    for (int pane = 0; pane < BkPaneCount; ++pane)
        m_panes[pane] = makePane(BkPane(pane), database);
    keepRoomForPanes();
    {
        AutoOpenDatabase::AutoIncrement guard(m_database);
        SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
        if (SQLite::Database::IsOpen(db))
            LoadReceiptLogo(db);
    }
    for (SharedList list : {SharedList::BankAccounts, SharedList::DebtTypes, SharedList::PaymentMeans})
        loadSharedList(list);
    connect(&SharedListChanges::instance(), &SharedListChanges::changed, this, &CBookKeepingDlg::OnSharedListChanged);
    connect(ui_->tabs, &CTabST::selectionChanged, this, &CBookKeepingDlg::OnTabChanged);
    onCommand(Help, [] { AfxGetApp()->OnHelp(); });
    ui_->tabs->installEventFilter(this);
}

CBookKeepingDlg::~CBookKeepingDlg() = default;

void CBookKeepingDlg::loadSharedList(SharedList list)
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return;
    switch (list) {
    case SharedList::BankAccounts:
        m_bankAccounts = db->Query(QStringLiteral("SELECT id,name,init_amount FROM bank_accounts"));
        break;
    case SharedList::DebtTypes:
        LoadDebtTypes(db, m_debtTypeNames, m_debtTypeCodes);
        break;
    case SharedList::PaymentMeans:
        LoadPaymentMeans(m_paymentMeansNames, m_paymentMeansCodes, db, true);
        break;
    }
}

void CBookKeepingDlg::OnSharedListChanged(SharedList list)
{
    loadSharedList(list);
    m_refresh.MarkChangedForAll(ListsChanged);
    for (const auto& pane : m_panes)
        if (pane->isCreated())
            pane->OnSharedListChanged(list);
}

CTabST* CBookKeepingDlg::tabs() const { return ui_->tabs; }

// The panes stand on the tab strip's page without a layout of their own, so
// the strip asks for the room the largest of them needs: the window then
// never opens or shrinks below what shows every pane.
void CBookKeepingDlg::keepRoomForPanes()
{
    QSize page;
    for (const auto& pane : m_panes)
        page = page.expandedTo(pane->minimumSizeHint());
    // the strip above the page and the page frame's pixel and two round it
    ui_->tabs->setMinimumSize(page + QSize(3, ui_->tabs->stripHeight() + 3));
}

bool CBookKeepingDlg::OnInitDialog()
{
    SetSkin(1);
    ui_->tabs->SetRightToLeftOrder(isRightToLeft());
    ui_->tabs->SetRightToLeftReading(isRightToLeft());
    const COLORREF background = backgroundColor();
    ui_->backButton->SetFaceColor(background);
    ui_->helpButton->SetFaceColor(background);
    ui_->tabs->SetBackColor(background);
    for (const PaneTab& tab : paneTabs)
        ui_->tabs->AddItem(Translate(QString::fromLatin1(tab.section), QString::fromLatin1(tab.key)));
    {
        AutoOpenDatabase::AutoIncrement guard(m_database);
        LoadWindowSize(this, windowSizeName, m_database ? m_database->GetDatabase() : nullptr);
    }
    for (const auto& pane : m_panes)
        pane->SetColor(paneColor());
    ui_->tabs->SetCurSel(0);
    OnTabChanged(0);
    return true;
}

// The tab strip's page colour: its background lightened and greyed.
COLORREF CBookKeepingDlg::paneColor() const { return ui_->tabs->GetPageColor(); }

QRect CBookKeepingDlg::pageRect() const { return ui_->tabs->GetPageRect(); }

void CBookKeepingDlg::OnTabChanged(int index)
{
    const BkPane shown = index >= 1 && index < BkPaneCount ? BkPane(index) : BkPaneAccounts;
    CBkBaseDialog* current = createdPane(shown);
    // The page can change while a pane is hidden: it takes the page as it is now.
    current->setGeometry(pageRect());
    current->show();
    current->raise();
    for (const auto& pane : m_panes)
        if (pane.get() != current && pane->isCreated())
            pane->hide();
    // The pane reads again while its flags still say why (a pane may refresh
    // only for the changes it shows); then nothing is left for it.
    if (m_refresh.NeedsRefresh(shown)) {
        current->Refresh();
        m_refresh.ClearPaneFlags(shown);
    }
}

CBkBaseDialog* CBookKeepingDlg::createdPane(BkPane pane)
{
    CBkBaseDialog* made = m_panes[pane].get();
    if (!made->isCreated()) {
        // On the strip's page, not over the strip: the pane is the page's content.
        made->CreateAsChild(ui_->tabs);
        // Its list without a label of its own is heard by the tab's caption.
        made->setWindowTitle(ui_->tabs->GetItemText(pane));
        made->SetColor(paneColor());
        made->setGeometry(pageRect());
        made->hide();
    }
    return made;
}

void CBookKeepingDlg::placePanes()
{
    const QRect page = pageRect();
    for (const auto& pane : m_panes)
        if (pane->isCreated())
            pane->setGeometry(page);
}

bool CBookKeepingDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->tabs && event->type() == QEvent::Resize)
        placePanes();
    return CSKDialog::eventFilter(watched, event);
}

void CBookKeepingDlg::OnCancel()
{
    {
        AutoOpenDatabase::AutoIncrement guard(m_database);
        SaveWindowSize(this, windowSizeName, m_database ? m_database->GetDatabase() : nullptr);
    }
    EndDialog(IDCANCEL);
}
