// Renders the bookkeeping window and its lookups in English and in Hebrew into
// PNG files for a human look. Runs only when VELMORA_SCREENSHOTS names the
// output folder (scripts/screenshots sets it).
#include "BookkeepingFixture.h"

#include "bookkeeping/CAddBankAccountDlg.h"
#include "bookkeeping/CBankAccountsDlg.h"
#include "bookkeeping/CBkAddCreditCheckDlg.h"
#include "bookkeeping/CBkBaseDialog.h"
#include "bookkeeping/CBkAddCreditDlg.h"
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

class BookkeepingScreenshots : public BookkeepingFixture {
protected:
    void shoot(Dialog& dialog, const QString& name, const QString& language,
        const std::function<void()>& prepare = nullptr)
    {
        dialog.Create();
        if (prepare)
            prepare();
        QApplication::processEvents();
        QImage shot(dialog.size(), QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::transparent);
        {
            QPainter painter(&shot);
            painter.setClipRegion(dialog.mask().isEmpty() ? QRegion(dialog.rect()) : dialog.mask());
            painter.drawPixmap(0, 0, dialog.grab());
        }
        const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(name, language));
        EXPECT_TRUE(shot.save(path)) << path.toStdString();
        dialog.EndDialog(IDCANCEL);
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
                dialog.resize(1000, 600);
                dialog.tabs()->SetCurSel(BkPanePayments);
                dialog.OnTabChanged(BkPanePayments);
                dialog.pane(BkPanePayments)->pressButton(1119);
            });
        }
        for (int means : {MeansCash, MeansCheque, MeansWireTransfer, MeansCreditCard}) {
            CBkAddCreditDlg dialog(nullptr, &app->database);
            dialog.m_memberId = 7;
            shoot(dialog, QStringLiteral("add-credit%1").arg(means), language, [&dialog, means] {
                dialog.SetDlgItemText(CBkAddCreditDlg::Amount, "1000");
                auto* combo = qobject_cast<QComboBox*>(dialog.item(CBkAddCreditDlg::Means));
                combo->setCurrentIndex(combo->findData(means));
                emit combo->activated(combo->currentIndex());
                if (means == MeansCheque) {
                    dialog.chequeLines().front()->setNumber("000123");
                    dialog.ApplySplit(Money::fromCents(100000), 3, CivilDate(1, 4, 2024));
                }
            });
        }
        {
            CBkAddCreditSplitDlg dialog(nullptr);
            dialog.m_firstDate = CivilDate(1, 4, 2024);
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
    if (qEnvironmentVariableIsEmpty("VELMORA_SCREENSHOTS"))
        GTEST_SKIP() << "VELMORA_SCREENSHOTS is not set";
    execute("INSERT INTO bank_accounts (id, name, bank_name, bank_code, bank, account, init_amount) VALUES "
            "(-1, NULL, NULL, NULL, NULL, NULL, 1200), (4, 'Building fund', 'Leumi', 10, 800, 123456, 2500)");
    execute("INSERT INTO payment_method (name) VALUES ('Bit'), ('Paybox')");
    execute("INSERT INTO members (id, fname, lname, mname) VALUES (7, 'Moshe', 'Cohen', 'Aharon')");
    execute("INSERT INTO credits (id, main_id, member_id, amount, means, bank_id, date, reference, receipt_id) VALUES "
            "(1, 1, 7, 334, -2, NULL, '2024-03-01', '000123', NULL), (2, 1, 7, 333, -2, NULL, '2024-03-01', '000124', NULL), "
            "(3, 3, 7, -20, -1, 4, '2024-03-03', '', NULL), (4, 4, 0, 36, -1, NULL, '2024-03-04', 'Kiddush', 9)");
    execute("INSERT INTO debt_types (name) VALUES ('Kiddush'), ('Building')");
    execute("INSERT INTO expense_types (name) VALUES ('Electricity'), ('Water')");
    execute("INSERT INTO providers (name) VALUES ('Electric Company'), ('City water')");
    LoadLanguageFile(program.file("Languages/English.xml"));
    shootAll("en");
    useHebrew();
    shootAll("he");
}

} // namespace
