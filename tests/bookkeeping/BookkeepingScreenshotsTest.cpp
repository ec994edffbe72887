// Renders the bookkeeping window and its lookups in English and in Hebrew into
// PNG files for a human look, each at the size it opens with. Runs only when
// VELMORA_SCREENSHOTS names the output folder (scripts/screenshots sets it).
#include "BookkeepingFixture.h"

#include "bookkeeping/CAddBankAccountDlg.h"
#include "bookkeeping/CBankAccountsDlg.h"
#include "bookkeeping/CBkAddCreditCheckDlg.h"
#include "bookkeeping/CBkBaseDialog.h"
#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkAddDebtDlg.h"
#include "bookkeeping/CBkAddExpenseDlg.h"
#include "bookkeeping/CBkAddTransferDlg.h"
#include "bookkeeping/CBkAdvanced1Dlg.h"
#include "bookkeeping/CBkAdvanced2Dlg.h"
#include "bookkeeping/CBkAdvancedDlg.h"
#include "platform/widgets/CGridCtrl.h"
#include "bookkeeping/CBkDebtsDlg.h"
#include "bookkeeping/CBkAddCreditSplitDlg.h"
#include "bookkeeping/PaymentMeans.h"
#include "ui/CTabST.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "bookkeeping/CDebtTypesDlg.h"
#include "bookkeeping/CExpenseLookupDlg.h"
#include "bookkeeping/CPaymentMethodsDlg.h"
#include "members/DebtTypes.h"

#include <QComboBox>
#include <functional>
#include <QPainter>

namespace {

// Each picture gets a new dialog object in a block of its own, so what one shot selects or types
// is not carried into the next. What the shots share is the data file filled by the test, whose
// ids they use directly.
class BookkeepingScreenshots : public BookkeepingFixture {
protected:
    // Creates the dialog, lets `prepare` bring it into the wanted state, paints it into an image
    // and saves that as "name-language.png". Whatever Create needs, such as an id, must be set by
    // the caller beforehand, while anything that touches a control belongs in `prepare`, which
    // runs once the controls exist.
    void shoot(Dialog& dialog, const QString& name, const QString& language,
        const std::function<void()>& prepare = nullptr)
    {
        dialog.Create();
        if (prepare)
            prepare();
        // Handles the events still queued by the preparation, so that they take effect before the
        // picture is taken.
        QApplication::processEvents();
        QImage shot(dialog.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels. Filling it keeps everything outside the window's mask
        // transparent.
        shot.fill(Qt::transparent);
        {
            // The block ends the painter before the image is saved.
            QPainter painter(&shot);
            // An empty mask means that the window has no special shape. Used as the clip it would
            // cut off the whole picture, so the full rectangle takes its place.
            painter.setClipRegion(dialog.mask().isEmpty() ? QRegion(dialog.rect()) : dialog.mask());
            painter.drawPixmap(0, 0, dialog.grab());
        }
        const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(name, language));
        // A plain expectation and not an assertion, so a file that cannot be written fails the
        // test but still lets the dialog be ended and the other pictures be taken.
        EXPECT_TRUE(shot.save(path)) << path.toStdString();
        dialog.EndDialog(IDCANCEL);
    }
    // Selects the tab and then calls the tab handler itself, as the fixture's bookkeepingOn does,
    // before it presses the pane's button. The order matters because the button is looked up on
    // the pane just shown.
    static void showPane(CBookKeepingDlg& dialog, BkPane pane)
    {
        dialog.tabs()->SetCurSel(pane);
        dialog.OnTabChanged(pane);
        dialog.pane(pane)->pressButton(1119);
    }
    void shootAll(const QString& language)
    {
        {
            CBookKeepingDlg dialog(nullptr, &app->database);
            shoot(dialog, "bookkeeping", language);
        }
        {
            CBookKeepingDlg dialog(nullptr, &app->database);
            shoot(dialog, "bookkeeping-payments", language, [&dialog] {
                dialog.tabs()->SetCurSel(BkPanePayments);
                dialog.OnTabChanged(BkPanePayments);
                dialog.pane(BkPanePayments)->pressButton(1119);
            });
        }
        {
            CBookKeepingDlg dialog(nullptr, &app->database);
            // The accounts pane consists of two inner panes, each with its own button for all
            // dates, so both are pressed before a member is chosen. The selection handler is
            // called directly after the cell takes the focus.
            shoot(dialog, "bookkeeping-accounts", language, [&dialog] {
                auto* accounts = qobject_cast<CBkAdvancedDlg*>(dialog.pane(BkPaneAccounts));
                accounts->membersPane()->pressButton(CBkAdvancedDlg::AllDatesLeft);
                accounts->statementPane()->pressButton(CBkAdvancedDlg::AllDatesRight);
                accounts->membersGrid()->SetFocusCell(1, 1);
                accounts->OnMemberSelChanged(1);
            });
        }
        // These panes need no preparation beyond showPane, so a pair of pane and file name is
        // enough for each.
        const std::pair<BkPane, const char*> panes[] = {{BkPaneDebts, "bookkeeping-debts"},
            {BkPaneTransfers, "bookkeeping-transfers"}, {BkPaneExpenses, "bookkeeping-expenses"},
            {BkPaneBalance, "bookkeeping-balance"}, {BkPaneMovements, "bookkeeping-movements"}};
        for (auto [pane, name] : panes) {
            CBookKeepingDlg dialog(nullptr, &app->database);
            shoot(dialog, QString::fromLatin1(name), language, [&dialog, pane] { showPane(dialog, pane); });
        }
        {
            CBookKeepingDlg dialog(nullptr, &app->database);
            shoot(dialog, "bookkeeping-debts-grouped", language, [&dialog] {
                showPane(dialog, BkPaneDebts);
                auto* group = qobject_cast<QComboBox*>(dialog.pane(BkPaneDebts)->item(CBkDebtsDlg::GroupBy));
                // The entry is found by its data value, so the picture does not depend on the
                // order or the language of the entries.
                group->setCurrentIndex(group->findData(int(DebtsFilter::ByMember)));
                // Qt sends activated only when a user picks an entry, not on setCurrentIndex, so
                // it is emitted by hand to make the pane regroup.
                emit group->activated(group->currentIndex());
            });
        }
        {
            CBkAddDebtDlg dialog(nullptr, &app->database);
            // Member 7 comes from the rows the test inserts, as do expense 1, transfer 1 and bank
            // account 4 further down. Changing those ids means changing them here too.
            dialog.mMemberId = 7;
            shoot(dialog, "add-debt", language, [&dialog] { dialog.SetDlgItemText(CBkAddDebtDlg::Amount, "180"); });
        }
        {
            CBkAddExpenseDlg dialog(nullptr, &app->database);
            dialog.mExpenseId = 1;
            shoot(dialog, "add-expense", language);
        }
        {
            CBkAddTransferDlg dialog(nullptr, db());
            dialog.mTransferId = 1;
            shoot(dialog, "add-transfer", language);
        }
        // One picture for each means of payment. The code becomes part of the file name, and as
        // cash is -1 its English picture is "add-credit-1-en.png".
        for (int means : {MeansCash, MeansCheque, MeansWireTransfer, MeansCreditCard}) {
            CBkAddCreditDlg dialog(nullptr, &app->database);
            dialog.m_memberId = 7;
            shoot(dialog, QStringLiteral("add-credit%1").arg(means), language, [&dialog, means] {
                dialog.SetDlgItemText(CBkAddCreditDlg::Amount, "1000");
                auto* combo = qobject_cast<QComboBox*>(dialog.item(CBkAddCreditDlg::Means));
                combo->setCurrentIndex(combo->findData(means));
                emit combo->activated(combo->currentIndex());
                if (means == MeansCheque) {
                    // The number has to be set before the split, because the further cheques count
                    // on from the first one.
                    dialog.chequeLines().front()->setNumber("000123");
                    // 100000 cents are 1000.00, which gives cheques of 334, 333 and 333 dated the
                    // first of April, May and June.
                    dialog.ApplySplit(Money::fromCents(100000), 3, CivilDate(1, 4, 2024));
                }
            });
        }
        {
            CBkAddCreditSplitDlg dialog(nullptr);
            dialog.m_firstDate = CivilDate(1, 4, 2024);
            // The date counts as given only with this flag, so both members are set together.
            dialog.m_firstDateSet = true;
            shoot(dialog, "split-payments", language);
        }
        {
            CBankAccountsDlg dialog(nullptr, &app->database);
            shoot(dialog, "bank-accounts", language);
        }
        {
            CAddBankAccountDlg dialog(nullptr, db());
            dialog.m_accountId = 4;
            shoot(dialog, "bank-account", language);
        }
        {
            CPaymentMethodsDlg dialog(nullptr, db());
            shoot(dialog, "payment-methods", language);
        }
        {
            CDebtTypesDlg dialog(nullptr, db());
            // This dialog is handed its names and codes by the caller, so they are loaded before
            // it is created.
            LoadDebtTypes(db(), dialog.mTypeNames, dialog.mTypeCodes);
            shoot(dialog, "debt-types", language);
        }
        {
            CExpenseTypesDlg dialog(nullptr, db());
            shoot(dialog, "expense-types", language);
        }
        {
            CProvidersDlg dialog(nullptr, db());
            shoot(dialog, "providers", language);
        }
    }
};

TEST_F(BookkeepingScreenshots, EveryWindowInBothDirections)
{
    // Tested before anything else, so an ordinary run inserts no rows and opens no windows.
    if (qEnvironmentVariableIsEmpty("VELMORA_SCREENSHOTS"))
        GTEST_SKIP() << "VELMORA_SCREENSHOTS is not set";
    // The row with id -1 gives the default account an opening balance; its other columns stay
    // NULL.
    execute("INSERT INTO bank_accounts (id, name, bank_name, bank_code, bank, account, init_amount) VALUES "
            "(-1, NULL, NULL, NULL, NULL, NULL, 1200), (4, 'Building fund', 'Leumi', 10, 800, 123456, 2500)");
    execute("INSERT INTO payment_method (name) VALUES ('Bit'), ('Paybox')");
    execute("INSERT INTO members (id, fname, lname, mname) VALUES (7, 'Moshe', 'Cohen', 'Aharon')");
    // The first two credits share main_id 1 and so form one payment of two cheques. The third is
    // negative, and the fourth carries a receipt id.
    execute("INSERT INTO credits (id, main_id, member_id, amount, means, bank_id, date, reference, receipt_id) VALUES "
            "(1, 1, 7, 334, -2, NULL, '2024-03-01', '000123', NULL), (2, 1, 7, 333, -2, NULL, '2024-03-01', '000124', NULL), "
            "(3, 3, 7, -20, -1, 4, '2024-03-03', '', NULL), (4, 4, 0, 36, -1, NULL, '2024-03-04', 'Kiddush', 9)");
    execute("INSERT INTO debt_types (name) VALUES ('Kiddush'), ('Building')");
    execute("INSERT INTO member_fees (id, desc, amount) VALUES (3, 'Yearly fee', 500)");
    execute("INSERT INTO aliot (id, member_id, type, date) VALUES (9, 7, 2, '2024-03-02')");
    // The first debt points to the aliot row 9 and the second to the member fee 3, both inserted
    // just above. Those ids have to stay in step.
    execute("INSERT INTO debts (member_id, amount, comment, date, type, alia_id, mark, fee_id) VALUES "
            "(7, 180, 'Shabbat', '2024-03-02', 0, 9, 0, NULL), (7, 500, '', '2024-03-04', 1, NULL, 0, 3), "
            "(0, 36, '', '2024-04-23', 4, NULL, 1, NULL)");
    execute("INSERT INTO transfers (id, source_bank, dest_bank, amount, date, comment, reference) VALUES "
            "(1, -1, 4, 1000, '2024-02-01', 'Sunday''s cash', '77'), (2, 4, -1, 250.5, '2024-02-08', '', '')");
    execute("INSERT INTO expense_types (name) VALUES ('Electricity'), ('Water')");
    execute("INSERT INTO providers (name) VALUES ('Electric Company'), ('City water')");
    execute("INSERT INTO expenses (id, amount, comment, date, type, provider_id, bank_id, reference, paid, paid_date) "
            "VALUES (1, 420.5, 'March bill', '2024-03-01', 1, 1, 4, 'E-1044', 1, '2024-03-02'), "
            "(2, 80, 'Water', '2024-03-03', 2, 2, NULL, '', 0, NULL), (3, -30, 'Refund', '2024-03-04', NULL, NULL, NULL, '', 1, '2024-03-04')");
    LoadLanguageFile(program.file("Languages/English.xml"));
    shootAll("en");
    // shootAll builds all its dialogs anew, so switching the language between the two calls is
    // enough for the second set to come out in Hebrew.
    useHebrew();
    shootAll("he");
}

} // namespace
