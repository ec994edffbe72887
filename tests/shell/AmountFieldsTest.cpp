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
#include "platform/widgets/CBalloonHelp.h"
#include "members/CChargeFeesDlg.h"
#include "members/CMemberFeesDlg.h"
#include "shell/CSettingsMainDlg.h"
#include "shell/CSettingsPageGeneral.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <functional>

namespace {

// What the field showed once left, the amount the save stored, and the words
// of the balloon that refused it, if one did.
struct Entered {
    QString shown;
    QString stored;
    QString said;
};

// The words of the balloon shown now, which is then closed; empty when none.
QString balloonWords()
{
    QString words;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* balloon = qobject_cast<CBalloonHelp*>(widget); balloon && balloon->isVisible()) {
            words = balloon->content();
            balloon->closeBalloon();
        }
    return words;
}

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
    return {shown, newest(t, "credits"), balloonWords()};
}

Entered inCheque(CVelmo2App& t, const QString& typed)
{
    const auto entry = payment(t, true);
    const QString shown = typeAndLeave(entry->chequeLines().front()->amountEdit(), typed);
    entry->pressButton(IDOK);
    return {shown, newest(t, "credits"), balloonWords()};
}

Entered inSplit(CVelmo2App& t, const QString& typed)
{
    const auto entry = payment(t, true);
    QString shown;
    QString said;
    const bool split = StepsInModal<CBkAddCreditSplitDlg>([&] { entry->pressButton(CBkAddCreditDlg::SplitCheques); },
        [&](CBkAddCreditSplitDlg& dialog) {
            shown = typeAndLeave(fieldOf(dialog, CBkAddCreditSplitDlg::Total), typed);
            dialog.SetDlgItemText(CBkAddCreditSplitDlg::Count, "1");
            dialog.pressButton(IDOK);
            if (!dialog.isEnded()) {
                said = balloonWords();
                dialog.pressButton(IDCANCEL);
            }
        });
    EXPECT_TRUE(split) << "the split opened";
    if (said.isEmpty())
        entry->pressButton(IDOK);
    return {shown, newest(t, "credits"), said};
}

Entered inDebt(CVelmo2App& t, const QString& typed)
{
    CBkAddDebtDlg entry(nullptr, &t.database);
    entry.mMemberId = 7;
    entry.Create();
    const QString shown = typeAndLeave(fieldOf(entry, CBkAddDebtDlg::Amount), typed);
    entry.pressButton(IDOK);
    const QString said = balloonWords();
    return {shown, newest(t, "debts", "alia_id IS NULL AND fee_charge_id IS NULL"), said};
}

Entered inTransfer(CVelmo2App& t, const QString& typed)
{
    CBkAddTransferDlg entry(nullptr, t.database.GetDatabase());
    entry.Create();
    auto* dest = qobject_cast<QComboBox*>(entry.item(CBkAddTransferDlg::DestAccount));
    dest->setCurrentIndex(dest->findData(4));
    const QString shown = typeAndLeave(fieldOf(entry, CBkAddTransferDlg::Amount), typed);
    entry.pressButton(IDOK);
    const QString said = balloonWords();
    return {shown, newest(t, "transfers"), said};
}

Entered inExpense(CVelmo2App& t, const QString& typed)
{
    CBkAddExpenseDlg entry(nullptr, &t.database);
    entry.Create();
    const QString shown = typeAndLeave(fieldOf(entry, CBkAddExpenseDlg::Amount), typed);
    entry.pressButton(IDOK);
    const QString said = balloonWords();
    return {shown, newest(t, "expenses"), said};
}

Entered inOpeningBalance(CVelmo2App& t, const QString& typed)
{
    t.database.GetDatabase()->Execute("DELETE FROM bank_accounts WHERE id <> 4");
    CAddBankAccountDlg editor(nullptr, t.database.GetDatabase());
    editor.Create();
    editor.SetDlgItemText(CAddBankAccountDlg::Name, "Charity fund");
    const QString shown = typeAndLeave(fieldOf(editor, CAddBankAccountDlg::OpeningBalance), typed);
    editor.pressButton(IDOK);
    const QString said = balloonWords();
    return {shown, newest(t, "bank_accounts", "name='Charity fund'", "init_amount"), said};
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
    const QString said = balloonWords();
    return {shown, newest(t, "debts", "alia_id IS NOT NULL"), said};
}

Entered inMemberFee(CVelmo2App& t, const QString& typed)
{
    t.database.GetDatabase()->Execute("DELETE FROM member_fees WHERE desc='Seat'");
    CMemberFeesDlg fees(nullptr, t.database.GetDatabase());
    fees.Create();
    fees.SetDlgItemText(CMemberFeesDlg::Name, "Seat");
    const QString shown = typeAndLeave(fieldOf(fees, CMemberFeesDlg::Amount), typed);
    fees.pressButton(CMemberFeesDlg::Add);
    QString said = balloonWords();
    if (said.isEmpty()) {
        fees.pressButton(IDOK);
        said = balloonWords();
    }
    return {shown, newest(t, "member_fees", "desc='Seat'"), said};
}

Entered inFeeCharge(CVelmo2App& t, const QString& typed)
{
    CChargeFeesDlg charge(nullptr, t.database.GetDatabase());
    charge.Create();
    charge.pressButton(CChargeFeesDlg::ByConstantAmount);
    const QString shown = typeAndLeave(fieldOf(charge, CChargeFeesDlg::Amount), typed);
    Dialog::answerNextModal(IDOK); // what was charged
    charge.pressButton(CChargeFeesDlg::ChargeAll);
    Dialog::clearPreAnswers(); // where nothing was charged, nothing was told
    const QString said = balloonWords();
    return {shown, newest(t, "debts", "fee_charge_id IS NOT NULL"), said};
}

Entered inGift(CVelmo2App& t, const QString& typed)
{
    CSettingsMainDlg settings(nullptr, &t.database);
    settings.Create();
    const QString shown
        = typeAndLeave(fieldOf(*settings.generalPage(), CSettingsPageGeneral::GiftAmount), typed);
    settings.pressButton(IDOK);
    const QString said = balloonWords();
    return {shown, t.settings.Gift_Amount.toString(), said};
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

// An amount below zero, or below a cent, in every field: once left, the field
// shows what its save stores ("-20" where the sign is dropped shows 20.00, a
// part of a cent where 0 is taken shows 0.00), or the save refuses it with
// words and stores nothing. The gift and the fee charged to all showed "-20"
// and stored 20.
TEST_F(AmountFieldsTest, BelowZeroOrACentEveryFieldShowsWhatItStoresOrRefusesWithWords)
{
    const QString kept = QStringLiteral("7.77"); // the gift before the save
    const struct {
        const char* typed;
        // Per field, in the order of amountFields: what it shows once left;
        // null where the save refuses it, showing what was typed.
        const char* shown[std::size(amountFields)];
    } cases[] = {
        {"-20", {"-20", "-20", nullptr, nullptr, nullptr, "-20", "-20", nullptr, "-20", "20.00", "20.00"}},
        {"0.004", {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "0.00", nullptr, "0.00", nullptr, "0.00"}},
        {"-0.004", {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "0.00", nullptr, "0.00", nullptr, "0.00"}},
    };
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        for (const auto& c : cases) {
            for (std::size_t f = 0; f < std::size(amountFields); ++f) {
                const AmountField& field = amountFields[f];
                const QString typed = testsupport::inUsersLocale(c.typed);
                SCOPED_TRACE(QStringLiteral("%1, %2, %3").arg(hebrew ? "Hebrew" : "English", field.name, typed).toStdString());
                execute("DELETE FROM credits; DELETE FROM debts; DELETE FROM transfers; DELETE FROM expenses");
                app->settings.Gift_Amount = Money::fromText(kept);
                const Entered entered = field.enter(*app, typed);
                const bool refused = c.shown[f] == nullptr;
                EXPECT_EQ(entered.shown, refused ? typed : testsupport::inUsersLocale(c.shown[f]));
                EXPECT_EQ(entered.said.isEmpty(), !refused) << entered.said.toStdString();
                if (refused) {
                    EXPECT_EQ(entered.stored, f + 1 == std::size(amountFields) ? kept : QStringLiteral("<nothing stored>"));
                } else {
                    EXPECT_EQ(Money::fromColumn(entered.stored),
                        Money::fromText(QString(entered.shown).replace(QLocale::system().decimalPoint(), QStringLiteral("."))))
                        << entered.stored.toStdString();
                }
            }
        }
    }
}
