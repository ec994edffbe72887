// One account's details: a new account, an existing one, or the default
// account (the cash box), of which only the opening balance is kept. The
// bank code, branch and account number are whole numbers or empty; any other
// text there is refused at its field and nothing is saved.
#pragma once

#include "core/Money.h"
#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CAddBankAccountDlg;
}
namespace SQLite {
class Database;
}

class CAddBankAccountDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        Name = 1246,
        BankName = 1037,
        BankCode = 1034,
        Branch = 1035,
        AccountNumber = 1001,
        OpeningBalance = 1162
    };
    static constexpr int kDefaultAccount = -1;

    // The list dialog holds the connection open while the editor runs.
    CAddBankAccountDlg(QWidget* parent, SQLite::Database* db);
    ~CAddBankAccountDlg() override;

    // 0 adds a new account (and holds its id after a save), -1 edits the
    // default account, 1 or more edits that account. Set before it runs.
    int m_accountId = 0;

    // The SQL value of a number field: "null" when empty, the digits when the
    // text is a whole number; no value for any other text.
    static std::optional<QString> NumberFieldValue(const QString& text);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QString saveStatement(
        const QString& bankCode, const QString& branch, const QString& account, Money openingBalance) const;

    std::unique_ptr<Ui::CAddBankAccountDlg> ui_;
    SQLite::Database* m_db;
};
