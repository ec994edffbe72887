// Dates typed into the payment, debt, expense and transfer entries, each
// opened from its pane of the bookkeeping window and saved with Save & Close:
// the row keeps the day meant, or the field refuses the text with a balloon,
// keeps it, and nothing is saved, however often Save is pressed.
#include "BookkeepingFixture.h"
#include "../common/TypedDates.h"

#include "bookkeeping/CBkAddCreditCheckDlg.h"
#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkAddCreditSplitDlg.h"
#include "bookkeeping/CBkAddDebtDlg.h"
#include "bookkeeping/CBkAddExpenseDlg.h"
#include "bookkeeping/CBkAddTransferDlg.h"
#include "bookkeeping/CBkAdvanced1Dlg.h"
#include "bookkeeping/CBkAdvanced2Dlg.h"
#include "bookkeeping/CBkAdvancedDlg.h"
#include "bookkeeping/CBkCreditsDlg.h"
#include "bookkeeping/CBkDebtsDlg.h"
#include "bookkeeping/CBkExpensesDlg.h"
#include "bookkeeping/CBkListPane.h"
#include "bookkeeping/CBkTransfersDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "bookkeeping/PaymentMeans.h"
#include "platform/widgets/CGridCtrl.h"
#include "calendar/LocalClock.h"
#include "calendar/StoredDates.h"
#include "ui/CEditDate.h"
#include "ui/TypedHebrewDate.h"
#include "ui/CTabST.h"

#include <QComboBox>
#include <QFocusEvent>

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
        w.picker = CBkAddCreditDlg::PickDate;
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

    // The split of a payment into cheques, from the payment entry's button:
    // its OK hands the first cheque's date back to the entry.
    DateWindow split()
    {
        DateWindow w = payment();
        w.name = "split";
        const auto openPayment = w.open;
        w.open = [openPayment](const std::function<void(Dialog&)>& steps) {
            openPayment([&steps](Dialog& entry) {
                chooseMember(entry);
                auto* means = qobject_cast<QComboBox*>(entry.item(CBkAddCreditDlg::Means));
                means->setCurrentIndex(means->findData(MeansCheque));
                emit means->activated(means->currentIndex());
                typeddates::inModal([&entry] { entry.pressButton(CBkAddCreditDlg::SplitCheques); }, steps);
            });
        };
        w.civil = CBkAddCreditSplitDlg::CivilDateEdit;
        w.hebrew = CBkAddCreditSplitDlg::HebrewDateEdit;
        w.picker = 0; // its OK stores nothing itself
        w.fillTheRest = [](Dialog& dialog) {
            dialog.SetDlgItemText(CBkAddCreditSplitDlg::Total, QStringLiteral("1000"));
            dialog.SetDlgItemText(CBkAddCreditSplitDlg::Count, QStringLiteral("10"));
        };
        return w;
    }
    // The date of a cheque payment's first line, the payment's own date
    // left as the entry shows it.
    DateWindow chequeLine()
    {
        DateWindow w = payment();
        w.name = "cheque line";
        w.civil = w.hebrew = w.picker = 0;
        w.fillTheRest = [](Dialog& dialog) {
            chooseMember(dialog);
            auto* means = qobject_cast<QComboBox*>(dialog.item(CBkAddCreditDlg::Means));
            means->setCurrentIndex(means->findData(MeansCheque));
            emit means->activated(means->currentIndex());
            static_cast<CBkAddCreditDlg&>(dialog).chequeLines().front()->setNumber(QStringLiteral("1"));
        };
        w.civilField = [](Dialog& dialog) -> CEditDate* {
            const auto& lines = static_cast<CBkAddCreditDlg&>(dialog).chequeLines();
            if (lines.empty())
                return nullptr; // the means is no cheque
            // The edit declares no meta-object of its own: found among the line edits.
            for (QLineEdit* edit : lines.front()->findChildren<QLineEdit*>())
                if (auto* date = dynamic_cast<CEditDate*>(edit))
                    return date;
            return nullptr;
        };
        w.stored = [this] {
            const QString dates = text(QStringLiteral("SELECT group_concat(pay_date, char(10)) FROM credits"));
            return dates == QStringLiteral("<none>") ? QString() : dates;
        };
        return w;
    }
    // The first day of the payments pane's period, taken as the field is left.
    DateWindow paymentsPeriod()
    {
        DateWindow w = payment();
        w.name = "payments' period";
        w.open = [this](const std::function<void(Dialog&)>& steps) {
            window->show();
            window->tabs()->SetCurSel(BkPanePayments);
            window->OnTabChanged(BkPanePayments);
            // The period ends after every first day typed: one after its end
            // is refused, and the pane keeps its period for the whole run.
            auto* to = static_cast<CEditDate*>(window->pane(BkPanePayments)->item(CBkListPane::ToDate));
            to->SetDate(31, 12, 9999);
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(to, &out);
            steps(*window->pane(BkPanePayments));
        };
        w.civil = CBkListPane::FromDate;
        w.hebrew = w.picker = 0;
        w.fillTheRest = nullptr;
        w.save = 0;
        w.stored = [this] {
            return FormatCivilDate(static_cast<CBkListPane*>(window->pane(BkPanePayments))->period().from, 21);
        };
        w.forget = [] {};
        return w;
    }
    // The first row of a pane, opened with its edit button.
    DateWindow edited(const char* table, BkPane paneId, int editButton)
    {
        DateWindow w = entry(table, paneId, editButton, table);
        w.open = [this, paneId, editButton](const std::function<void(Dialog&)>& steps) {
            window->tabs()->SetCurSel(paneId);
            window->OnTabChanged(paneId);
            auto* pane = static_cast<CBkListPane*>(window->pane(paneId));
            CGridCtrl* grid = pane->grid();
            grid->SetFocusCell(1, 1);
            grid->SetSelectedRange(1, 0, 1, grid->GetColumnCount() - 1);
            emit grid->cellSelectionChanged(1, 0);
            typeddates::inModal([pane, editButton] { pane->pressButton(editButton); }, steps);
        };
        return w;
    }
    // Save over a Hebrew text that is no day is refused at that field, and
    // the row keeps the day it had.
    static void keepsItsDayPastARefusedHebrewText(const DateWindow& w)
    {
        const char* table = w.name;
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

    void storeRowsToEdit()
    {
        execute("INSERT INTO credits (id, main_id, member_id, amount, means, date) VALUES (1, 1, 7, 100, -1, "
                "'2024-02-01')");
        execute("INSERT INTO expenses (id, amount, date, paid) VALUES (1, 55, '2024-02-01', 0)");
        execute("INSERT INTO transfers (id, source_bank, dest_bank, amount, date) VALUES (1, -1, 4, 20, '2024-02-01')");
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

// A civil date refused and the focus then through the Hebrew field the
// entry emptied: no day is taken from the empty field (it was taken as
// today), and Save says the refusal again, in each entry and in the split.
TEST_F(TypedHebrewDatesTest, ARefusedCivilDateIsNotTakenAsTodayPastTheEmptiedHebrewFieldInEnglish)
{
    LoadLanguageFile(program.file("Languages/English.xml"));
    for (const DateWindow& w : {payment(), debt(), expense(), transfer(), split()}) {
        w.forget();
        typeddates::checkRefusedCivilThroughTheOtherField(w);
    }
}

// In Hebrew, a Hebrew text refused as well: passing through the civil field
// the entry emptied brings back no day either.
TEST_F(TypedHebrewDatesTest, ARefusedDateIsNotTakenAsTodayPastTheEmptiedOtherFieldInHebrew)
{
    useHebrew();
    for (const DateWindow& w : {payment(), debt(), expense(), transfer(), split()}) {
        w.forget();
        typeddates::checkRefusedTextsThroughTheOtherField(w);
    }
}

TEST_F(TypedHebrewDatesTest, ThePickerPastARefusedTextIsTheDayStoredInHebrew)
{
    useHebrew();
    for (const DateWindow& w : {payment(), debt(), expense(), transfer()})
        typeddates::checkPickerPastARefusedText(w);
}

TEST_F(TypedHebrewDatesTest, ADateSetByAScreenReaderIsTheDayStoredInHebrew)
{
    useHebrew();
    for (const DateWindow& w : {payment(), debt(), expense(), transfer()})
        typeddates::checkDateSetByAScreenReader(w);
}

// The payer's number set whole by a screen reader, the focus never in the
// field: Save takes the member the field shows, as it takes one typed.
TEST_F(TypedHebrewDatesTest, AMemberSetByAScreenReaderIsThePayerStoredInHebrew)
{
    useHebrew();
    for (const char* table : {"credits", "debts"}) {
        for (typeddates::Reader reader : {typeddates::Reader::EditableText, typeddates::Reader::Value}) {
            SCOPED_TRACE(std::string(table) + (reader == typeddates::Reader::Value ? ", the value" : ", the text"));
            DateWindow w = QLatin1String(table) == QLatin1String("credits") ? payment() : debt();
            w.forget();
            w.open([&](Dialog& dialog) {
                typeddates::setByAScreenReader(
                    qobject_cast<QLineEdit*>(dialog.item(CBkAddCreditDlg::MemberIdEdit)), reader, QStringLiteral("7"));
                dialog.SetDlgItemText(CBkAddCreditDlg::Amount, QStringLiteral("100"));
                dialog.pressButton(IDOK);
                EXPECT_EQ(memberballoons::on(dialog.item(CBkAddCreditDlg::MemberIdEdit)), QString());
                EXPECT_TRUE(dialog.isEnded());
            });
            EXPECT_EQ(text(QStringLiteral("SELECT group_concat(member_id) FROM %1").arg(QLatin1String(table))), "7");
        }
    }
}

// The payment's date corrected in the field that shows today, by every way
// the office corrects one: the day typed is stored, or the field says why.
TEST_F(TypedHebrewDatesTest, ACorrectedPaymentDateIsTheDayTypedInHebrew)
{
    useHebrew();
    typeddates::checkEveryFilledDate(payment());
}

TEST_F(TypedHebrewDatesTest, ACorrectedExpenseDateIsTheDayTypedInEnglish)
{
    LoadLanguageFile(program.file("Languages/English.xml"));
    typeddates::checkEveryFilledDate(expense());
}

TEST_F(TypedHebrewDatesTest, ACorrectedChequeDateIsTheDayTypedInHebrew)
{
    useHebrew();
    typeddates::checkEveryFilledDate(chequeLine());
}

TEST_F(TypedHebrewDatesTest, ACorrectedPeriodIsTheDayTypedInEnglish)
{
    LoadLanguageFile(program.file("Languages/English.xml"));
    const DateWindow w = paymentsPeriod();
    w.open([](Dialog&) {}); // the pane shows its period as it first opens
    const QString before = w.stored();
    typeddates::checkEveryFilledDate(w);
    // The pane keeps its period while the program runs: typed back for the next test.
    w.open([&](Dialog& pane) {
        typeddates::typeAndLeave(pane, w.civil, FormatCivilDate(ParseStoredDashDate(before)));
    });
    EXPECT_EQ(w.stored(), before);
}

// A date typed whole, in each form people type one, after a click anywhere
// in the field that shows another: the payment's date, a cheque's date and
// the period's first day take that day, in both languages.
TEST_F(TypedHebrewDatesTest, ADateTypedWholeFromAnyPlaceInTheFieldIsThatDay)
{
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        window.reset(); // opened again in the language loaded
        if (hebrew)
            useHebrew();
        else
            LoadLanguageFile(program.file("Languages/English.xml"));
        typeddates::checkWholeDateFromEveryCaretPlace(payment());
        typeddates::checkWholeDateFromEveryCaretPlace(chequeLine());
        const DateWindow period = paymentsPeriod();
        period.open([](Dialog&) {}); // the pane shows its period as it first opens
        const QString before = period.stored();
        typeddates::checkWholeDateFromEveryCaretPlace(period);
        // The pane keeps its period while the program runs: typed back for what follows.
        period.open([&](Dialog& pane) {
            typeddates::typeAndLeave(pane, period.civil, FormatCivilDate(ParseStoredDashDate(before)));
        });
        EXPECT_EQ(period.stored(), before);
    }
}

// Every row of the table of keys typed after a click at each place of a
// filled date, through every window of the bookkeeping that takes a civil
// date: each entry stores the day meant with Add, in one sitting; a cheque's
// date is the day its line stores; the split's first day is the first
// cheque's day stored; each pane's period, and the accounts pane's, take the
// day as the field is left.
class TypingFromEveryCaretPlaceTest : public TypedHebrewDatesTest {
protected:
    DateWindow addedWith(DateWindow w, int add)
    {
        w.saveAndStay = add;
        return w;
    }
    // The split opened for each row: its OK hands its first day to the
    // cheque lines, and the payment's Save stores them.
    DateWindow splitSaved()
    {
        DateWindow w = split();
        const auto openPayment = payment().open;
        w.open = [openPayment](const std::function<void(Dialog&)>& steps) {
            openPayment([&steps](Dialog& entry) {
                chooseMember(entry);
                auto* means = qobject_cast<QComboBox*>(entry.item(CBkAddCreditDlg::Means));
                means->setCurrentIndex(means->findData(MeansCheque));
                emit means->activated(means->currentIndex());
                bool splitted = false;
                typeddates::inModal([&entry] { entry.pressButton(CBkAddCreditDlg::SplitCheques); },
                    [&](Dialog& split) {
                        steps(split);
                        splitted = split.isEnded() && split.result() == IDOK;
                    });
                if (!splitted)
                    return;
                int number = 1;
                for (auto* line : static_cast<CBkAddCreditDlg&>(entry).chequeLines())
                    line->setNumber(QString::number(number++));
                entry.pressButton(IDOK);
                EXPECT_TRUE(entry.isEnded()) << "the payment of the split saved";
            });
        };
        w.stored = [this] {
            const QString first = text(QStringLiteral("SELECT min(pay_date) FROM credits"));
            return first == QStringLiteral("<none>") ? QString() : first;
        };
        return w;
    }
    // The From or To of a list pane's period.
    // A period that ends before it begins is refused as a field is left, so
    // the end not typed stands where no day of the table passes it.
    static void openTheOtherEnd(Dialog& pane, int fromId, int toId, int typed)
    {
        auto* other = static_cast<CEditDate*>(pane.item(typed == fromId ? toId : fromId));
        if (typed == fromId)
            other->SetDate(31, 12, 9999);
        else
            other->SetDate(1, 1, 1);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(other, &out);
    }
    DateWindow period(const char* name, BkPane paneId, int field)
    {
        DateWindow w = paymentsPeriod();
        w.name = name;
        w.open = [this, paneId, field](const std::function<void(Dialog&)>& steps) {
            window->show();
            window->tabs()->SetCurSel(paneId);
            window->OnTabChanged(paneId);
            openTheOtherEnd(*window->pane(paneId), CBkListPane::FromDate, CBkListPane::ToDate, field);
            steps(*window->pane(paneId));
        };
        w.civil = field;
        w.stored = [this, paneId, field] {
            const ListPanePeriod& held = static_cast<CBkListPane*>(window->pane(paneId))->period();
            return FormatCivilDate(field == CBkListPane::FromDate ? held.from : held.to, 21);
        };
        return w;
    }
    // A date of the accounts pane, in its members' half or its statement's.
    DateWindow accountsDate(const char* name, bool statement, int field)
    {
        DateWindow w = paymentsPeriod();
        w.name = name;
        w.open = [this, statement, field](const std::function<void(Dialog&)>& steps) {
            window->show();
            window->tabs()->SetCurSel(BkPaneAccounts);
            window->OnTabChanged(BkPaneAccounts);
            auto* accounts = static_cast<CBkAdvancedDlg*>(window->pane(BkPaneAccounts));
            Dialog* half = statement ? static_cast<Dialog*>(accounts->statementPane()) : accounts->membersPane();
            half->pressButton(statement ? CBkAdvancedDlg::FilterDatesRight : CBkAdvancedDlg::FilterDatesLeft);
            openTheOtherEnd(*half, statement ? CBkAdvancedDlg::FromRight : CBkAdvancedDlg::FromLeft,
                statement ? CBkAdvancedDlg::ToRight : CBkAdvancedDlg::ToLeft, field);
            steps(*half);
        };
        w.civil = field;
        w.stored = [this, statement, field] {
            auto* accounts = static_cast<CBkAdvancedDlg*>(window->pane(BkPaneAccounts));
            return FormatCivilDate(accounts->periodDay(statement, field), 21);
        };
        return w;
    }
    void openInLanguage(bool hebrew)
    {
        window.reset(); // opened again in the language loaded
        if (hebrew)
            useHebrew();
        else
            LoadLanguageFile(program.file("Languages/English.xml"));
        window = std::make_unique<CBookKeepingDlg>(nullptr, &app->database);
        window->Create();
    }
};

TEST_F(TypingFromEveryCaretPlaceTest, EveryEntryStoresTheDayTypedWithAdd)
{
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        openInLanguage(hebrew);
        for (const DateWindow& w : {addedWith(payment(), CBkAddCreditDlg::Add),
                 addedWith(debt(), CBkAddDebtDlg::Add), addedWith(expense(), CBkAddExpenseDlg::Add),
                 addedWith(transfer(), CBkAddTransferDlg::Add), addedWith(chequeLine(), CBkAddCreditDlg::Add)})
            typeddates::checkTypingFromEveryCaretPlace(w);
    }
}

TEST_F(TypingFromEveryCaretPlaceTest, TheSplitsFirstDayIsTheFirstChequesDayStored)
{
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        openInLanguage(hebrew);
        typeddates::checkTypingFromEveryCaretPlace(splitSaved());
    }
}

TEST_F(TypingFromEveryCaretPlaceTest, EveryPanesPeriodTakesTheDayTyped)
{
    const std::pair<const char*, BkPane> panes[] = {{"payments", BkPanePayments}, {"debts", BkPaneDebts},
        {"expenses", BkPaneExpenses}, {"transfers", BkPaneTransfers}, {"balance", BkPaneBalance},
        {"movements", BkPaneMovements}};
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        openInLanguage(hebrew);
        for (const auto& [name, pane] : panes)
            for (int field : {int(CBkListPane::FromDate), int(CBkListPane::ToDate)})
                typeddates::checkTypingFromEveryCaretPlace(period(name, pane, field));
        for (const DateWindow& w : {accountsDate("accounts, members' From", false, CBkAdvancedDlg::FromLeft),
                 accountsDate("accounts, members' To", false, CBkAdvancedDlg::ToLeft),
                 accountsDate("accounts, statement's From", true, CBkAdvancedDlg::FromRight),
                 accountsDate("accounts, statement's To", true, CBkAdvancedDlg::ToRight)})
            typeddates::checkTypingFromEveryCaretPlace(w);
    }
}

// A text without a digit of the mask's, pasted over a cheque's date, stays
// there: Save refuses it at each press rather than taking the cheque as
// dated the payment's day, and nothing is stored.
TEST_F(TypedHebrewDatesTest, ARefusedPasteOverAChequeDateIsNotTakenAsThePaymentsDayInHebrew)
{
    useHebrew();
    const DateWindow w = chequeLine();
    for (const QString& pasted :
        {QStringLiteral("August"), QString::fromUtf16(u"ט\"ו באב תשפ\"ה"), QString::fromUtf16(u"١٥/٠٨/٢٠٢٥")}) {
        SCOPED_TRACE(pasted.toStdString());
        w.forget();
        w.open([&](Dialog& dialog) {
            w.fillTheRest(dialog);
            CEditDate* edit = w.civilField(dialog);
            typeddates::pressKeys(edit, QStringLiteral("13/04/2025"));
            QApplication::setActiveWindow(&dialog);
            edit->setFocus(Qt::MouseFocusReason);
            edit->selectAll();
            QApplication::clipboard()->setText(pasted);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            edit->clearFocus();
            for (int press = 0; press < 2; ++press) {
                memberballoons::closeAll();
                dialog.pressButton(IDOK);
                EXPECT_EQ(memberballoons::on(edit), edit->RefusalText()) << "press " << press;
                EXPECT_FALSE(dialog.isEnded());
                EXPECT_EQ(edit->text(), pasted) << "kept for correcting";
            }
        });
        EXPECT_EQ(w.stored(), QString()) << "nothing stored";
    }
}

// An edited payment, expense or transfer keeps its stored day while either
// field holds a text that is no day.
TEST_F(TypedHebrewDatesTest, AnEditedRowKeepsItsDayWhileTheTextIsRefused)
{
    useHebrew();
    storeRowsToEdit();
    const DateWindow rows[] = {edited("credits", BkPanePayments, CBkCreditsDlg::UpdateCredit),
        edited("expenses", BkPaneExpenses, CBkExpensesDlg::UpdateExpense),
        edited("transfers", BkPaneTransfers, CBkTransfersDlg::EditTransfer)};
    for (const DateWindow& w : rows) {
        const char* table = w.name;
        typeddates::checkRefusedCivilThroughTheOtherField(w);
        EXPECT_EQ(w.stored(), QStringLiteral("2024-02-01")) << table;
        keepsItsDayPastARefusedHebrewText(w);
    }
}

// An edited expense or transfer keeps its stored day while the field holds
// a text that is no day.
TEST_F(TypedHebrewDatesTest, AnEditedExpenseOrTransferKeepsItsDayWhileTheTextIsRefused)
{
    useHebrew();
    storeRowsToEdit();
    for (const DateWindow& w : {edited("expenses", BkPaneExpenses, CBkExpensesDlg::UpdateExpense),
             edited("transfers", BkPaneTransfers, CBkTransfersDlg::EditTransfer)})
        keepsItsDayPastARefusedHebrewText(w);
}

// A row another tool stored with a date that is no day: the entry shows no
// day rather than today, and Save asks for one instead of storing today.
TEST_F(TypedHebrewDatesTest, AnEditedRowWhoseStoredDateIsNoDayAsksForADay)
{
    useHebrew();
    storeRowsToEdit();
    for (const char* table : {"credits", "expenses", "transfers"})
        execute(QStringLiteral("UPDATE %1 SET date='2010-13-40'").arg(QLatin1String(table)));
    window = std::make_unique<CBookKeepingDlg>(nullptr, &app->database);
    window->Create();
    for (BkPane pane : {BkPanePayments, BkPaneExpenses, BkPaneTransfers}) {
        window->tabs()->SetCurSel(pane);
        window->OnTabChanged(pane);
        window->pane(pane)->pressButton(CBkListPane::AllDates); // a day that is no day is in no period
    }
    for (const DateWindow& w : {edited("credits", BkPanePayments, CBkCreditsDlg::UpdateCredit),
             edited("expenses", BkPaneExpenses, CBkExpensesDlg::UpdateExpense),
             edited("transfers", BkPaneTransfers, CBkTransfersDlg::EditTransfer)})
        typeddates::checkUnreadableStoredDateAsksForADay(w, QStringLiteral("2010-13-40"));
}

} // namespace
