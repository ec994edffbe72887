// The member accounts, payments, debts, transfers, expenses, balance and movements tabs and their entries (the payment's
// with each means' pane), in English and in Hebrew: no text cut off, no
// controls over each other.
#include "BookkeepingFixture.h"
#include "ClippedText.h"

#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkAddDebtDlg.h"
#include "bookkeeping/CBkAddExpenseDlg.h"
#include "bookkeeping/CBkAddTransferDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "bookkeeping/PaymentMeans.h"
#include "ui/CTabST.h"

#include <QComboBox>

namespace {

// The parameter picks the language: true for Hebrew, false for English. Each test looks for
// clipped text after the window is built, so the language has to be loaded in SetUp, before any
// window is created.
class PaymentsLookTest : public BookkeepingFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        if (GetParam())
            useHebrew();
        else
            LoadLanguageFile(program.file("Languages/English.xml"));
    }
};

// The tab is selected and its change handler is called directly; pending events are then run so
// that the layout has settled before texts are measured.
TEST_P(PaymentsLookTest, ThePaymentsTabShowsEveryTextWhole)
{
    CBookKeepingDlg window(nullptr, &app->database);
    window.Create();
    window.tabs()->SetCurSel(BkPanePayments);
    window.OnTabChanged(BkPanePayments);
    QApplication::processEvents();
    const QStringList faults = FindClippedText(&window);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Each pane gets a new window, so a fault found belongs to that pane and not to one shown before
// it.
TEST_P(PaymentsLookTest, TheOtherListTabsShowEveryTextWhole)
{
    for (BkPane pane : {BkPaneAccounts, BkPaneDebts, BkPaneTransfers, BkPaneExpenses, BkPaneBalance, BkPaneMovements}) {
        CBookKeepingDlg window(nullptr, &app->database);
        window.Create();
        window.tabs()->SetCurSel(pane);
        window.OnTabChanged(pane);
        QApplication::processEvents();
        const QStringList faults = FindClippedText(&window);
        EXPECT_TRUE(faults.isEmpty()) << pane << "\n" << faults.join(u'\n').toStdString();
    }
}

// The three entries are held as Dialog so that one loop can check them. Each is ended before the
// next is created.
TEST_P(PaymentsLookTest, TheDebtTransferAndExpenseEntriesShowEveryTextWhole)
{
    std::vector<std::unique_ptr<Dialog>> entries;
    entries.push_back(std::make_unique<CBkAddDebtDlg>(nullptr, &app->database));
    entries.push_back(std::make_unique<CBkAddTransferDlg>(nullptr, db()));
    entries.push_back(std::make_unique<CBkAddExpenseDlg>(nullptr, &app->database));
    for (const auto& dialog : entries) {
        dialog->Create();
        QApplication::processEvents();
        const QStringList faults = FindClippedText(dialog.get());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        dialog->EndDialog(IDCANCEL);
    }
}

// The entry shows different fields for each means, so one look at the default would miss the
// others.
TEST_P(PaymentsLookTest, TheEntryShowsEveryTextWholeWithEachMeans)
{
    for (int means : {MeansCash, MeansCheque, MeansWireTransfer, MeansCreditCard}) {
        CBkAddCreditDlg dialog(nullptr, &app->database);
        dialog.Create();
        auto* combo = qobject_cast<QComboBox*>(dialog.item(CBkAddCreditDlg::Means));
        combo->setCurrentIndex(combo->findData(means));
        // Setting the index from code does not emit activated, which Qt sends only for a user's
        // choice, so it is emitted by hand.
        emit combo->activated(combo->currentIndex());
        QApplication::processEvents();
        const QStringList faults = FindClippedText(&dialog);
        EXPECT_TRUE(faults.isEmpty()) << means << "\n" << faults.join(u'\n').toStdString();
        dialog.EndDialog(IDCANCEL);
    }
}

// The generated names end in Hebrew or English instead of 0 or 1, so a failure tells its language.
INSTANTIATE_TEST_SUITE_P(BothLanguages, PaymentsLookTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Hebrew" : "English"; });

} // namespace
