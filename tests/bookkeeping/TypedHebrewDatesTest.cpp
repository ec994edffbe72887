// Dates typed into the payment, debt, expense and transfer entries, each
// opened from its pane of the bookkeeping window and saved with Save & Close:
// the row keeps the day meant, or the field refuses the text with a balloon,
// keeps it, and nothing is saved, however often Save is pressed.
#include "BookkeepingFixture.h"
#include "../common/TypedDates.h"

#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkAddDebtDlg.h"
#include "bookkeeping/CBkAddExpenseDlg.h"
#include "bookkeeping/CBkAddTransferDlg.h"
#include "bookkeeping/CBkCreditsDlg.h"
#include "bookkeeping/CBkDebtsDlg.h"
#include "bookkeeping/CBkExpensesDlg.h"
#include "bookkeeping/CBkTransfersDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "platform/widgets/CGridCtrl.h"
#include "calendar/LocalClock.h"
#include "ui/TypedHebrewDate.h"
#include "ui/CTabST.h"

#include <QComboBox>

namespace {

using typeddates::DateWindow;

class TypedHebrewDatesTest : public BookkeepingFixture {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        LocalClock::setToday(QDate(2024, 3, 5));
        app->settings.Auto_Issue_Receipt = false;
        execute("INSERT INTO members (id, fname, lname, deleted, dead) VALUES (7, 'Moshe', 'Cohen', 0, 0)");
        execute("INSERT INTO debt_types (id, name) VALUES (1, 'Kiddush')");
        execute("INSERT INTO bank_accounts (id, name) VALUES (4, 'Building fund')");
    }
    void TearDown() override
    {
        window.reset();
        LocalClock::setToday(QDate());
        BookkeepingFixture::TearDown();
    }
    // The entry opened by the pane's button, as the user opens it.
    DateWindow entry(const char* name, BkPane paneId, int addButton, const char* table)
    {
        if (!window) {
            window = std::make_unique<CBookKeepingDlg>(nullptr, &app->database);
            window->Create();
        }
        DateWindow w;
        w.name = name;
        w.open = [this, paneId, addButton](const std::function<void(Dialog&)>& steps) {
            window->tabs()->SetCurSel(paneId);
            window->OnTabChanged(paneId);
            CBkBaseDialog* pane = window->pane(paneId);
            typeddates::inModal([pane, addButton] { pane->pressButton(addButton); }, steps);
        };
        w.civil = CBkAddCreditDlg::CivilDateEdit; // the same ids in the four entries
        w.hebrew = CBkAddCreditDlg::HebrewDateEdit;
        w.stored = [this, table] {
            const QString dates = text(QStringLiteral("SELECT group_concat(date, char(10)) FROM %1").arg(table));
            return dates == QStringLiteral("<none>") ? QString() : dates;
        };
        w.forget = [this, table] { execute(QStringLiteral("DELETE FROM %1").arg(table)); };
        return w;
    }
    static void chooseMember(Dialog& dialog)
    {
        typeddates::typeAndLeave(dialog, CBkAddCreditDlg::MemberIdEdit, QStringLiteral("7"));
        dialog.SetDlgItemText(CBkAddCreditDlg::Amount, QStringLiteral("100"));
    }
    DateWindow payment()
    {
        DateWindow w = entry("payment", BkPanePayments, CBkCreditsDlg::AddCredit, "credits");
        w.fillTheRest = chooseMember;
        return w;
    }
    DateWindow debt()
    {
        DateWindow w = entry("debt", BkPaneDebts, CBkDebtsDlg::AddDebt, "debts");
        w.fillTheRest = chooseMember;
        return w;
    }
    DateWindow expense()
    {
        DateWindow w = entry("expense", BkPaneExpenses, CBkExpensesDlg::AddExpense, "expenses");
        w.fillTheRest = [](Dialog& dialog) { dialog.SetDlgItemText(CBkAddExpenseDlg::Amount, QStringLiteral("55")); };
        return w;
    }
    DateWindow transfer()
    {
        DateWindow w = entry("transfer", BkPaneTransfers, CBkTransfersDlg::AddTransfer, "transfers");
        w.fillTheRest = [](Dialog& dialog) {
            dialog.SetDlgItemText(CBkAddTransferDlg::Amount, QStringLiteral("20"));
            auto* dest = qobject_cast<QComboBox*>(dialog.item(CBkAddTransferDlg::DestAccount));
            dest->setCurrentIndex(dest->findData(4));
        };
        return w;
    }

    std::unique_ptr<CBookKeepingDlg> window;
};

TEST_F(TypedHebrewDatesTest, APaymentKeepsTheDayTypedOrTheFieldRefusesItInEnglish)
{
    LoadLanguageFile(program.file("Languages/English.xml"));
    typeddates::checkEveryTypedDate(payment());
}

TEST_F(TypedHebrewDatesTest, APaymentKeepsTheDayTypedOrTheFieldRefusesItInHebrew)
{
    useHebrew();
    typeddates::checkEveryTypedDate(payment());
}

TEST_F(TypedHebrewDatesTest, ADebtKeepsTheDayTypedOrTheFieldRefusesItInHebrew)
{
    useHebrew();
    typeddates::checkEveryTypedDate(debt());
}

TEST_F(TypedHebrewDatesTest, AnExpenseKeepsTheDayTypedOrTheFieldRefusesItInHebrew)
{
    useHebrew();
    typeddates::checkEveryTypedDate(expense());
}

TEST_F(TypedHebrewDatesTest, ATransferKeepsTheDayTypedOrTheFieldRefusesItInHebrew)
{
    useHebrew();
    typeddates::checkEveryTypedDate(transfer());
}

TEST_F(TypedHebrewDatesTest, EverySaveWithoutADateSaysSoAgainInHebrew)
{
    useHebrew();
    for (const DateWindow& w : {payment(), debt(), expense(), transfer()})
        typeddates::checkSaveAfterTheRefusalHasGone(w);
}

// An edited expense or transfer keeps its stored day while the field holds
// a text that is no day.
TEST_F(TypedHebrewDatesTest, AnEditedExpenseOrTransferKeepsItsDayWhileTheTextIsRefused)
{
    useHebrew();
    execute("INSERT INTO expenses (id, amount, date, paid) VALUES (1, 55, '2024-02-01', 0)");
    execute("INSERT INTO transfers (id, source_bank, dest_bank, amount, date) VALUES (1, -1, 4, 20, '2024-02-01')");
    const struct {
        const char* table;
        BkPane pane;
        int editButton;
    } edited[] = {{"expenses", BkPaneExpenses, CBkExpensesDlg::UpdateExpense},
        {"transfers", BkPaneTransfers, CBkTransfersDlg::EditTransfer}};
    for (const auto& e : edited) {
        const char* table = e.table;
        DateWindow w = entry(table, e.pane, e.editButton, table);
        w.open = [this, e](const std::function<void(Dialog&)>& steps) {
            window->tabs()->SetCurSel(e.pane);
            window->OnTabChanged(e.pane);
            auto* pane = static_cast<CBkListPane*>(window->pane(e.pane));
            emit pane->grid()->cellSelectionChanged(1, 0);
            typeddates::inModal([pane, e] { pane->pressButton(e.editButton); }, steps);
        };
        w.open([&](Dialog& dialog) {
            typeddates::typeAndLeave(dialog, w.hebrew, QString::fromUtf16(u"ט\"ו ניסן"));
            memberballoons::closeAll();
            dialog.pressButton(IDOK);
            EXPECT_EQ(memberballoons::on(dialog.item(w.hebrew)), HebrewDateRefusalText(QString::fromUtf16(u"ט\"ו ניסן")))
                << table;
            EXPECT_FALSE(dialog.isEnded()) << table;
        });
        EXPECT_EQ(w.stored(), QStringLiteral("2024-02-01")) << table;
    }
}

} // namespace
