/*
 * Drives the bank accounts list and its editor through their controls on a fresh database, then
 * checks both what the controls show and what lands in the bank_accounts table. A test sets rows
 * up with SQL or types them into the editor, presses a button, and reads back the list, a query or
 * the open balloon. The account with id -1 is the default one: the list shows it first even when
 * the table holds no row for it. Modal windows are answered from a queue, so an answer has to be
 * queued before the press that opens the window.
 */
#include "BookkeepingFixture.h"

#include "bookkeeping/BankAccountText.h"
#include "bookkeeping/CAddBankAccountDlg.h"
#include "bookkeeping/CBankAccountsDlg.h"
#include "ui/CDoubleListBox.h"

#include <QAccessible>

namespace {

class BankAccountsTest : public BookkeepingFixture {
protected:
    // Flattens each row to "first text|second text|account id", so one comparison covers the
    // texts, the order and the ids together.
    QStringList shown(CBankAccountsDlg& dialog)
    {
        QStringList items;
        CDoubleListBox* list = dialog.accountList();
        for (int i = 0; i < list->itemCount(); ++i)
            items << QStringLiteral("%1|%2|%3").arg(list->firstText(i), list->secondText(i)).arg(list->data(i));
        return items;
    }
    QString defaultAccount() const { return Translate("Accounting", "DEFAULT_ACCOUNT"); }

    // Fills the editor's fields (in the order name, bank name, code, branch,
    // account, opening balance) and presses OK.
    int save(CAddBankAccountDlg& editor, const QStringList& fields)
    {
        // The order here must match the order in which tests list their fields. The loop runs over
        // the fields given, so a shorter list leaves the later controls untouched, and a list may
        // hold at most six.
        const int ids[] = {CAddBankAccountDlg::Name, CAddBankAccountDlg::BankName, CAddBankAccountDlg::BankCode,
            CAddBankAccountDlg::Branch, CAddBankAccountDlg::AccountNumber, CAddBankAccountDlg::OpeningBalance};
        for (int i = 0; i < fields.size(); ++i)
            editor.SetDlgItemText(ids[i], fields[i]);
        editor.pressButton(IDOK);
        // 0 stands for an editor that stayed open, which keeps a refused save distinct from IDOK.
        return editor.isEnded() ? editor.endResult() : 0;
    }
};

// Empty parts at the front vanish together with their dash, but once a part is filled every later
// dash stays. So "", "600", "345" gives "600-345", while "12", "", "345" gives "12--345" and the
// gap shows that the branch is empty.
TEST_F(BankAccountsTest, TheNumberJoinsCodeBranchAndAccount)
{
    struct Case {
        const char *code, *branch, *account, *number;
    } cases[] = {
        {"12", "600", "345", "12-600-345"},
        {"12", "", "345", "12--345"},
        {"", "", "345", "345"},
        {"", "600", "345", "600-345"},
        {"12", "600", "", "12-600-"},
        {"", "", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BankAccountNumber(c.code, c.branch, c.account), c.number) << c.number;
}

TEST_F(BankAccountsTest, TheDefaultAccountComesFirstAndKeepsOnlyItsOpeningBalance)
{
    {
        CBankAccountsDlg dialog(nullptr, &app->database);
        dialog.Create();
        EXPECT_EQ(shown(dialog), QStringList {defaultAccount() + "||-1"});
        // The answer is queued although no question is expected: if it is still pending after the
        // press, no modal window took it.
        Dialog::answerNextModal(IDYES);
        dialog.pressButton(CBankAccountsDlg::Delete);
        EXPECT_EQ(Dialog::pendingPreAnswers(), 1) << "the default account is never offered for deletion";
        // An answer left in the queue would be taken by the next modal window that opens.
        Dialog::clearPreAnswers();
    }
    CAddBankAccountDlg editor(nullptr, db());
    editor.m_accountId = CAddBankAccountDlg::kDefaultAccount;
    editor.Create();
    EXPECT_EQ(editor.GetDlgItemText(CAddBankAccountDlg::Name), defaultAccount());
    EXPECT_FALSE(editor.IsDlgItemEnabled(CAddBankAccountDlg::BankCode));
    editor.SetDlgItemText(CAddBankAccountDlg::OpeningBalance, "1500");
    editor.pressButton(IDOK);
    EXPECT_EQ(editor.endResult(), IDOK);
    EXPECT_EQ(text("SELECT init_amount FROM bank_accounts WHERE id=-1"), "1500.0");
    // count(column) skips NULL, so a sum of zero means that the translated name shown in the
    // editor was not written to the table.
    EXPECT_EQ(text("SELECT count(name) + count(bank) + count(bank_code) FROM bank_accounts"), "0");

    // Zion's fund is inserted before Building, yet the list is expected to show Building first, so
    // the order comes from the name and not from the id. The NULL branch of account 5 gives the
    // double dash in "12--345".
    execute("INSERT INTO bank_accounts (id, name, bank_name, bank_code, bank, account, init_amount) VALUES "
            "(4, 'Zion''s fund', 'Leumi', 10, 800, 123456, 250.5), (5, 'Building', 'Poalim', 12, NULL, 345, 0)");
    CBankAccountsDlg dialog(nullptr, &app->database);
    dialog.Create();
    EXPECT_EQ(shown(dialog),
        (QStringList {defaultAccount() + "|1500.00|-1", "Building|Poalim, 12--345, 0.00|5",
            "Zion's fund|Leumi, 10-800-123456, 250.50|4"}));
}

TEST_F(BankAccountsTest, NumberFieldsTakeWholeNumbersOnly)
{
    // Spaces around a number and zeros in front of it are dropped. The nineteen digits of the last
    // case would fit a signed 64-bit integer and are refused all the same, so the limit of the
    // field lies lower.
    struct Case {
        const char* typed;
        const char* stored; // "<none>" when refused
    } cases[] = {
        {"", ""},
        {" 12 ", "12"},
        {"0012", "12"},
        {"1; DROP TABLE members", "<none>"},
        {"1 OR 1=1", "<none>"},
        {"12a", "<none>"},
        {"-5", "<none>"},
        {"1.5", "<none>"},
        {"1234567890123456789", "<none>"},
    };
    for (const Case& c : cases) {
        // The queries below have no WHERE clause, so the table may hold only the row of the
        // current case.
        execute("DELETE FROM bank_accounts");
        CAddBankAccountDlg editor(nullptr, db());
        editor.Create();
        // Only the bank code varies; the same other values are saved in the accepted cases, so a
        // refusal can come only from the code.
        const bool saved = save(editor, {"Main", "Leumi", QString::fromUtf8(c.typed), "600", "345", "100"}) == IDOK;
        EXPECT_EQ(saved, QString::fromUtf8(c.stored) != "<none>") << c.typed;
        EXPECT_EQ(text("SELECT ifnull(bank_code, '') FROM bank_accounts"), c.stored) << c.typed;
        if (!saved) {
            EXPECT_EQ(balloonText(), Translate("Accounting", "DIGITS_ONLY")) << c.typed;
            EXPECT_EQ(editor.GetDlgItemText(CAddBankAccountDlg::BankCode), QString::fromUtf8(c.typed)) << "kept";
        }
        // A balloon left open would be found by balloonText() in the next case.
        closeBalloons();
    }
    // The typed DROP TABLE was handled as text and not run: the members table is still there.
    EXPECT_EQ(scalar("SELECT count(*) FROM sqlite_master WHERE name='members'"), 1);
}

TEST_F(BankAccountsTest, AnEmptyNumberIsStoredAsNull)
{
    CAddBankAccountDlg editor(nullptr, db());
    editor.Create();
    ASSERT_EQ(save(editor, {"  Moshe's box ", " Leumi ", "", "", "", "abc"}), IDOK);
    // After a save the editor holds the id of the new row, which is what lets the second editor
    // below open the same account.
    EXPECT_GE(editor.m_accountId, 1);
    EXPECT_EQ(
        scalar("SELECT count(*) FROM bank_accounts WHERE bank IS NULL AND bank_code IS NULL AND account IS NULL"), 1);
    EXPECT_EQ(
        text("SELECT name || '|' || bank_name || '|' || init_amount FROM bank_accounts"), "Moshe's box|Leumi|0.0");

    CAddBankAccountDlg again(nullptr, db());
    again.m_accountId = editor.m_accountId;
    again.Create();
    EXPECT_EQ(again.GetDlgItemText(CAddBankAccountDlg::Name), "Moshe's box");
    // The percent sign followed by a digit looks like a QString::arg placeholder and has to be
    // stored as typed.
    ASSERT_EQ(save(again, {"Fund 100%7", "Leumi", "12", "", "", "99.5"}), IDOK);
    EXPECT_EQ(text("SELECT name || '|' || bank_code || '|' || init_amount FROM bank_accounts"), "Fund 100%7|12|99.5");
}

TEST_F(BankAccountsTest, AddedAccountsGoLastAndEditedOnesChangeInPlace)
{
    execute("INSERT INTO bank_accounts (id, name, bank_name, init_amount) VALUES (3, 'Zion', 'Leumi', 0)");
    CBankAccountsDlg dialog(nullptr, &app->database);
    dialog.Create();
    Dialog::answerNextModal(IDOK); // the editor, saved as it opens: an account without a name
    dialog.pressButton(CBankAccountsDlg::Add);
    ASSERT_EQ(dialog.accountList()->itemCount(), 3);
    EXPECT_EQ(dialog.accountList()->firstText(2), "") << "last though it sorts first";

    // Row 0 is the default account, so Zion stands at row 1.
    dialog.accountList()->SetCurSel(1);
    execute("UPDATE bank_accounts SET name='Zion Main' WHERE id=3"); // what the editor would write
    Dialog::answerNextModal(IDOK);
    dialog.pressButton(CBankAccountsDlg::Update);
    EXPECT_EQ(dialog.accountList()->firstText(1), "Zion Main");
}

// An expense, a credit or either side of a transfer is enough to hold an account. The last case
// has a credit on the default account, which must not hold account 3.
TEST_F(BankAccountsTest, AnAccountInUseIsNotDeleted)
{
    struct Case {
        const char* use;
        bool deleted;
    } cases[] = {
        {"INSERT INTO expenses (amount, bank_id) VALUES (10, 3)", false},
        {"INSERT INTO credits (amount, bank_id) VALUES (10, 3)", false},
        {"INSERT INTO transfers (source_bank, dest_bank, amount) VALUES (-1, 3, 10)", false},
        {"INSERT INTO transfers (source_bank, dest_bank, amount) VALUES (3, -1, 10)", false},
        {"INSERT INTO credits (amount, bank_id) VALUES (10, -1)", true},
    };
    for (const Case& c : cases) {
        execute("DELETE FROM expenses; DELETE FROM credits; DELETE FROM transfers; DELETE FROM bank_accounts");
        execute("INSERT INTO bank_accounts (id, name) VALUES (3, 'Zion')");
        execute(QString::fromUtf8(c.use));
        CBankAccountsDlg dialog(nullptr, &app->database);
        dialog.Create();
        dialog.accountList()->SetCurSel(1);
        // The yes is queued for the refused cases too, so the account staying cannot be put down
        // to the user's answer.
        Dialog::answerNextModal(IDYES);
        dialog.pressButton(CBankAccountsDlg::Delete);
        EXPECT_EQ(scalar("SELECT count(*) FROM bank_accounts"), c.deleted ? 0 : 1) << c.use;
        // The default account remains listed in both outcomes, hence 1 or 2 rows against 0 or 1 in
        // the table.
        EXPECT_EQ(dialog.accountList()->itemCount(), c.deleted ? 1 : 2) << c.use;
        EXPECT_EQ(balloonText(), c.deleted ? QString() : Translate("Accounting", "CANNOT_DELETE_BANK_ACCOUNT"))
            << c.use;
        closeBalloons();
    }
}

TEST_F(BankAccountsTest, TheHelpTopicIsTheAccountsWhileOpen)
{
    app->helpTopic = "Main.htm";
    {
        CBankAccountsDlg dialog(nullptr, &app->database);
        dialog.Create();
        EXPECT_EQ(app->helpTopic, "Banks.htm");
        dialog.pressButton(IDCANCEL);
        EXPECT_TRUE(dialog.isEnded());
    }
    // Checked after the dialog is destroyed, so the earlier topic must be back by then at the
    // latest.
    EXPECT_EQ(app->helpTopic, "Main.htm");
}

// A reader hears each number field by its own label: the branch is not
// announced as the bank.
TEST_F(BankAccountsTest, EachNumberFieldIsHeardByWhatItHolds)
{
    // Nothing in the loop switches back to English, so the English pass has to come first.
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        CAddBankAccountDlg editor(nullptr, db());
        editor.Create();
        // Asks Qt's accessibility layer for the name, which is what a screen reader gets, instead
        // of reading the label on the screen.
        const auto heard
            = [&](int id) { return QAccessible::queryAccessibleInterface(editor.item(id))->text(QAccessible::Name); };
        EXPECT_EQ(heard(CAddBankAccountDlg::Branch), hebrew ? QString::fromUtf8("מס' סניף:") : "Branch #:");
        EXPECT_EQ(heard(CAddBankAccountDlg::BankCode), hebrew ? QString::fromUtf8("קוד בנק:") : "Bank Code:");
        EXPECT_EQ(heard(CAddBankAccountDlg::AccountNumber), hebrew ? QString::fromUtf8("מס' חשבון:") : "Account #:");
    }
}

} // namespace
