// Every field of the program that takes an amount, as a user fills it: typed
// into, left with Tab, then saved. Once left, the field shows the amount its
// save stores, to the cent: "100/3" showed 33.333333 while 33.33 was saved.
// A plain number that is the amount stays as typed.
#include "AppFixture.h"
#include "StepsInModal.h"

#include "aliyot/CAddAliaDlg.h"
#include "aliyot/CAddAliaDonDlg.h"
#include "bookkeeping/CAddBankAccountDlg.h"
#include "bookkeeping/CBkAddCreditCheckDlg.h"
#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkAddCreditSplitDlg.h"
#include "bookkeeping/CBkAddDebtDlg.h"
#include "bookkeeping/CBkAddExpenseDlg.h"
#include "bookkeeping/CBkAddTransferDlg.h"
#include "bookkeeping/PaymentMeans.h"
#include "calendar/LocalClock.h"
#include "members/CChargeFeesDlg.h"
#include "members/CMemberFeesDlg.h"
#include "shell/CSettingsMainDlg.h"
#include "shell/CSettingsPageGeneral.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

// What the field showed once left, and the amount the save stored.
struct Entered {
    QString shown;
    QString stored;
};

class AmountFieldsTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        LocalClock::setToday(QDate(2024, 3, 5));
        app->settings.Auto_Issue_Receipt = false;
        guard.emplace(&app->database);
        execute("INSERT INTO members (id, fname, lname, deleted, dead) VALUES (7, 'Moshe', 'Cohen', 0, 0)");
        execute("INSERT INTO bank_accounts (id, name) VALUES (4, 'Building fund')");
        execute("INSERT INTO member_fees (id, desc, amount) VALUES (1, 'Yearly', 100)");
        execute("INSERT INTO fees_members (fee_id, member_id) VALUES (1, 7)");
    }
    void TearDown() override
    {
        Dialog::clearPreAnswers();
        LocalClock::setToday(QDate());
        guard.reset();
        AppFixture::TearDown();
    }

    std::optional<AutoOpenDatabase::AutoIncrement> guard;
};

// Types into the field of a shown window and leaves it with Tab, as a user
// does; gives what the field shows then.
QString typeAndLeave(QLineEdit* field, const QString& typed)
{
    QWidget* window = field->window();
    window->show();
    QApplication::setActiveWindow(window);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_FALSE(field->hasFocus()) << "Tab leaves the field";
    return field->text();
}

QLineEdit* fieldOf(Dialog& window, int id) { return qobject_cast<QLineEdit*>(window.item(id)); }

struct AmountField {
    const char* name;
    bool takesSums; // false: only a signed number can be typed
    std::function<Entered(CVelmo2App&, const QString& typed)> enter;
};

// The newest amount of the table's rows the condition takes.
QString newest(CVelmo2App& app, const char* table, const char* condition = "1", const char* column = "amount")
{
    std::optional<QString> value;
    app.database.GetDatabase()->QueryScalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid DESC LIMIT 1")
                                                .arg(QLatin1String(column), QLatin1String(table), QLatin1String(condition)),
        value);
    return value.value_or(QStringLiteral("<nothing stored>"));
}

// The payment entry for Moshe Cohen, paid in cash or by cheques.
std::unique_ptr<CBkAddCreditDlg> payment(CVelmo2App& t, bool cheques)
{
    auto entry = std::make_unique<CBkAddCreditDlg>(nullptr, &t.database);
    entry->m_memberId = 7;
    entry->Create();
    entry->show();
    if (!cheques)
        return entry;
    auto* means = qobject_cast<QComboBox*>(entry->item(CBkAddCreditDlg::Means));
    means->setCurrentIndex(means->findData(MeansCheque));
    emit means->activated(means->currentIndex());
    entry->chequeLines().front()->setNumber("100");
    entry->chequeLines().front()->setDate(CivilDate(5, 3, 2024));
    return entry;
}

Entered inPayment(CVelmo2App& t, const QString& typed)
{
    const auto entry = payment(t, false);
    const QString shown = typeAndLeave(fieldOf(*entry, CBkAddCreditDlg::Amount), typed);
    entry->pressButton(IDOK);
    return {shown, newest(t, "credits")};
}

Entered inCheque(CVelmo2App& t, const QString& typed)
{
    const auto entry = payment(t, true);
    const QString shown = typeAndLeave(entry->chequeLines().front()->amountEdit(), typed);
    entry->pressButton(IDOK);
    return {shown, newest(t, "credits")};
}

Entered inSplit(CVelmo2App& t, const QString& typed)
{
    const auto entry = payment(t, true);
    QString shown;
    const bool split = StepsInModal<CBkAddCreditSplitDlg>([&] { entry->pressButton(CBkAddCreditDlg::SplitCheques); },
        [&](CBkAddCreditSplitDlg& dialog) {
            shown = typeAndLeave(fieldOf(dialog, CBkAddCreditSplitDlg::Total), typed);
            dialog.SetDlgItemText(CBkAddCreditSplitDlg::Count, "1");
            dialog.pressButton(IDOK);
        });
    EXPECT_TRUE(split) << "the split opened";
    entry->pressButton(IDOK);
    return {shown, newest(t, "credits")};
}

Entered inDebt(CVelmo2App& t, const QString& typed)
{
    CBkAddDebtDlg entry(nullptr, &t.database);
    entry.mMemberId = 7;
    entry.Create();
    const QString shown = typeAndLeave(fieldOf(entry, CBkAddDebtDlg::Amount), typed);
    entry.pressButton(IDOK);
    return {shown, newest(t, "debts", "alia_id IS NULL AND fee_charge_id IS NULL")};
}

Entered inTransfer(CVelmo2App& t, const QString& typed)
{
    CBkAddTransferDlg entry(nullptr, t.database.GetDatabase());
    entry.Create();
    auto* dest = qobject_cast<QComboBox*>(entry.item(CBkAddTransferDlg::DestAccount));
    dest->setCurrentIndex(dest->findData(4));
    const QString shown = typeAndLeave(fieldOf(entry, CBkAddTransferDlg::Amount), typed);
    entry.pressButton(IDOK);
    return {shown, newest(t, "transfers")};
}

Entered inExpense(CVelmo2App& t, const QString& typed)
{
    CBkAddExpenseDlg entry(nullptr, &t.database);
    entry.Create();
    const QString shown = typeAndLeave(fieldOf(entry, CBkAddExpenseDlg::Amount), typed);
    entry.pressButton(IDOK);
    return {shown, newest(t, "expenses")};
}

Entered inOpeningBalance(CVelmo2App& t, const QString& typed)
{
    t.database.GetDatabase()->Execute("DELETE FROM bank_accounts WHERE id <> 4");
    CAddBankAccountDlg editor(nullptr, t.database.GetDatabase());
    editor.Create();
    editor.SetDlgItemText(CAddBankAccountDlg::Name, "Charity fund");
    const QString shown = typeAndLeave(fieldOf(editor, CAddBankAccountDlg::OpeningBalance), typed);
    editor.pressButton(IDOK);
    return {shown, newest(t, "bank_accounts", "name='Charity fund'", "init_amount")};
}

Entered inDonation(CVelmo2App& t, const QString& typed)
{
    CAddAliaDlg entry(nullptr, &t.database);
    entry.Create();
    entry.show();
    auto* member = fieldOf(entry, CAddAliaDlg::MemberIdEdit);
    member->setText("7");
    emit member->editingFinished();
    const QString shown = typeAndLeave(entry.donationLines().front()->amountEdit(), typed);
    entry.pressButton(IDOK);
    return {shown, newest(t, "debts", "alia_id IS NOT NULL")};
}

Entered inMemberFee(CVelmo2App& t, const QString& typed)
{
    t.database.GetDatabase()->Execute("DELETE FROM member_fees WHERE desc='Seat'");
    CMemberFeesDlg fees(nullptr, t.database.GetDatabase());
    fees.Create();
    fees.SetDlgItemText(CMemberFeesDlg::Name, "Seat");
    const QString shown = typeAndLeave(fieldOf(fees, CMemberFeesDlg::Amount), typed);
    fees.pressButton(CMemberFeesDlg::Add);
    fees.pressButton(IDOK);
    return {shown, newest(t, "member_fees", "desc='Seat'")};
}

Entered inFeeCharge(CVelmo2App& t, const QString& typed)
{
    CChargeFeesDlg charge(nullptr, t.database.GetDatabase());
    charge.Create();
    charge.pressButton(CChargeFeesDlg::ByConstantAmount);
    const QString shown = typeAndLeave(fieldOf(charge, CChargeFeesDlg::Amount), typed);
    Dialog::answerNextModal(IDOK); // what was charged
    charge.pressButton(CChargeFeesDlg::ChargeAll);
    return {shown, newest(t, "debts", "fee_charge_id IS NOT NULL")};
}

Entered inGift(CVelmo2App& t, const QString& typed)
{
    CSettingsMainDlg settings(nullptr, &t.database);
    settings.Create();
    const QString shown
        = typeAndLeave(fieldOf(*settings.generalPage(), CSettingsPageGeneral::GiftAmount), typed);
    settings.pressButton(IDOK);
    return {shown, t.settings.Gift_Amount.toString()};
}

const AmountField amountFields[] = {
    {"the payment", true, inPayment},
    {"a cheque of the payment", true, inCheque},
    {"the split of the payment's cheques", true, inSplit},
    {"the debt", true, inDebt},
    {"the transfer", true, inTransfer},
    {"the expense", true, inExpense},
    {"a bank account's opening balance", false, inOpeningBalance},
    {"an aliyah's donation", true, inDonation},
    {"a member fee", true, inMemberFee},
    {"a fee charged to all", true, inFeeCharge},
    {"the usual gift in the settings", true, inGift},
};

} // namespace

TEST_F(AmountFieldsTest, EveryAmountFieldShowsWhatItsSaveStores)
{
    const struct {
        const char* typed;
        const char* shown;  // once left
        const char* stored;
        const char* shownAlone; // by a field that takes no sum: its "/" is not typed
        const char* storedAlone;
    } cases[] = {
        {"100/3", "33.33", "33.33", "1003", "1003.00"},
        {"1,000.005", "1000.01", "1000.01", "1000.01", "1000.01"},
        {"18.5", "18.5", "18.50", "18.5", "18.50"}, // a plain number of the amount stays as typed
    };
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        for (const AmountField& field : amountFields) {
            for (const auto& c : cases) {
                const QString typed = testsupport::inUsersLocale(c.typed);
                SCOPED_TRACE(QStringLiteral("%1, %2, %3").arg(hebrew ? "Hebrew" : "English", field.name, typed).toStdString());
                const Entered entered = field.enter(*app, typed);
                EXPECT_EQ(entered.shown, testsupport::inUsersLocale(field.takesSums ? c.shown : c.shownAlone));
                EXPECT_EQ(Money::fromColumn(entered.stored).toString(),
                    QString::fromLatin1(field.takesSums ? c.stored : c.storedAlone))
                    << entered.stored.toStdString();
            }
        }
    }
}
