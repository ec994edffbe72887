// Renders the bookkeeping window and its lookups in English and in Hebrew into
// PNG files for a human look. Runs only when VELMORA_SCREENSHOTS names the
// output folder (scripts/screenshots sets it).
#include "BookkeepingFixture.h"

#include "bookkeeping/CAddBankAccountDlg.h"
#include "bookkeeping/CBankAccountsDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "bookkeeping/CDebtTypesDlg.h"
#include "bookkeeping/CExpenseLookupDlg.h"
#include "bookkeeping/CPaymentMethodsDlg.h"
#include "aliyot/DebtTypes.h"

#include <QPainter>

namespace {

class BookkeepingScreenshots : public BookkeepingFixture {
protected:
    void shoot(Dialog& dialog, const QString& name, const QString& language)
    {
        dialog.Create();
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
    execute("INSERT INTO debt_types (name) VALUES ('Kiddush'), ('Building')");
    execute("INSERT INTO expense_types (name) VALUES ('Electricity'), ('Water')");
    execute("INSERT INTO providers (name) VALUES ('Electric Company'), ('City water')");
    LoadLanguageFile(program.file("Languages/English.xml"));
    shootAll("en");
    useHebrew();
    shootAll("he");
}

} // namespace
