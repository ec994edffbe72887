/*
 * Edits one row of bank_accounts in a modal form. OnInitDialog fills the fields from the row that
 * m_accountId names, which the caller sets first. OnOK turns the three number fields into SQL
 * values through NumberFieldValue, reads the balance, and runs the statement that saveStatement
 * builds for the insert, update or default-account case. A refused field or a failed write leaves
 * the form open; a successful one announces the changed list and closes with IDOK.
 */
#include "bookkeeping/CAddBankAccountDlg.h"

#include "bookkeeping/BkNotices.h"
#include "bookkeeping/SharedListChanges.h"
#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"
#include "platform/widgets/CButtonST.h"
#include "ui/EntryAmount.h"
#include "ui_CAddBankAccountDlg.h"

#include <QRegularExpression>

namespace {

// What the account held when the books began: below 0 or 0 alike.
constexpr AmountRule kOpeningBalance {AmountRule::Sign::AsTyped, AmountRule::Floor::AnyAmount};

} // namespace

CAddBankAccountDlg::CAddBankAccountDlg(QWidget* parent, SQLite::Database* db)
    : CSKDialog(DialogTemplates::CAddBankAccountDlg, parent), ui_(std::make_unique<Ui::CAddBankAccountDlg>()), m_db(db)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    ui_->balanceEdit->m_bAllowDecimal = true;
    ShowAmountAsStoredOnLeaving(ui_->balanceEdit, kOpeningBalance);
    moveOnWithEnter({IDOK, IDCANCEL});
}

CAddBankAccountDlg::~CAddBankAccountDlg() = default;

// " 0123 " gives "0123", a blank text gives "null", and "12-3" gives no value. The result goes
// into the SQL without quotes, so digits or null must stay the only values returned.
std::optional<QString> CAddBankAccountDlg::NumberFieldValue(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("null");
    // The columns hold integers; eighteen digits always fit.
    static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]{1,18}$"));
    if (!wholeNumber.match(trimmed).hasMatch())
        return std::nullopt;
    return trimmed;
}

bool CAddBankAccountDlg::OnInitDialog()
{
    SetSkin(1);
    for (CButtonST* button : {ui_->okButton, ui_->cancelButton})
        button->SetFaceColor(backgroundColor());
    ui_->nameEdit->setReadOnly(false);
    if (m_accountId != 0 && SQLite::Database::IsOpen(m_db)) {
        const SQLite::TablePtr row
            = m_db->Query(QStringLiteral("SELECT * FROM bank_accounts WHERE id=%1").arg(m_accountId));
        if (row && row->ResetRow()) {
            const std::pair<int, const char*> fields[] = {{Name, "name"}, {BankName, "bank_name"}, {Branch, "bank"},
                {BankCode, "bank_code"}, {AccountNumber, "account"}};
            for (const auto& [id, column] : fields)
                SetDlgItemText(id, row->Value(QString::fromLatin1(column)));
            SetDlgItemText(OpeningBalance, Money::cellText(row->Value(QStringLiteral("init_amount"))));
        }
    }
    // Runs after the row is loaded, so the translated name replaces whatever the row held. The
    // bank fields are disabled because saveStatement stores just the balance for this account.
    if (m_accountId == kDefaultAccount) {
        SetDlgItemText(Name, Translate(QStringLiteral("Accounting"), QStringLiteral("DEFAULT_ACCOUNT")));
        ui_->nameEdit->setReadOnly(true);
        SetDlgItemText(AccountNumber, QString());
        for (int id : {BankName, Branch, BankCode, AccountNumber})
            EnableDlgItem(id, false);
    }
    return true;
}

QString CAddBankAccountDlg::saveStatement(
    const QString& bankCode, const QString& branch, const QString& account, Money openingBalance) const
{
    const QString balance = openingBalance.toString();
    // The row with id -1 may not exist yet, so REPLACE either inserts or overwrites it; the
    // columns not named here take their defaults.
    if (m_accountId == kDefaultAccount)
        return QStringLiteral("REPLACE INTO bank_accounts (id, init_amount) VALUES (-1, %1)").arg(balance);
    // The typed texts are quoted, while the numbers arrive ready from NumberFieldValue. Passing
    // the strings in one arg() call fills the places in a single pass, so a name containing %3 is
    // not taken for a place.
    const QString name = SqlQuote(GetDlgItemText(Name).trimmed());
    const QString bankName = SqlQuote(GetDlgItemText(BankName).trimmed());
    if (m_accountId >= 1)
        return QStringLiteral("UPDATE bank_accounts SET name='%1', bank_name='%2', bank=%3, bank_code=%4, account=%5, "
                              "init_amount=%6 WHERE id=%7")
            .arg(name, bankName, branch, bankCode, account, balance, QString::number(m_accountId));
    return QStringLiteral("INSERT INTO bank_accounts (name, bank_name, bank, bank_code, account, init_amount) VALUES "
                          "('%1', '%2', %3, %4, %5, %6)")
        .arg(name, bankName, branch, bankCode, account, balance);
}

void CAddBankAccountDlg::OnOK()
{
    if (!SQLite::Database::IsOpen(m_db))
        return;
    QString numbers[3];
    const int numberFields[3] = {BankCode, Branch, AccountNumber};
    for (int i = 0; i < 3; ++i) {
        // The default account has no bank numbers, so its disabled fields are not read.
        const std::optional<QString> value = m_accountId == kDefaultAccount
            ? std::optional<QString>(QStringLiteral("null"))
            : NumberFieldValue(GetDlgItemText(numberFields[i]));
        if (!value) {
            item(numberFields[i])->setFocus();
            ShowRefusalBalloon(
                item(numberFields[i]), Translate(QStringLiteral("Accounting"), QStringLiteral("DIGITS_ONLY")));
            return;
        }
        numbers[i] = *value;
    }
    const std::optional<Money> balance = EntryAmount(GetDlgItemText(OpeningBalance), item(OpeningBalance), kOpeningBalance);
    if (!balance)
        return;
    if (m_db->Execute(saveStatement(numbers[0], numbers[1], numbers[2], *balance)) != 0) {
        ShowWriteFailure(this);
        return;
    }
    // Taken once the insert has succeeded; CBankAccountsDlg::OnAdd reads the new row back by this
    // id.
    if (m_accountId == 0)
        m_accountId = int(m_db->GetLastInsertRowId());
    SharedListChanges::announce(SharedList::BankAccounts);
    EndDialog(IDOK);
}
