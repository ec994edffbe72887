// What the four entries save from the text typed into their amount fields: a
// whole amount or sum, thousands separators included, or nothing at all with
// a balloon at the amount field that says why (never the number the text
// happens to start with); and how they show an amount stored.
#include "BalloonOnScreen.h"
#include "BookkeepingFixture.h"

#include "bookkeeping/CAddBankAccountDlg.h"
#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkAddDebtDlg.h"
#include "bookkeeping/CBkAddExpenseDlg.h"
#include "bookkeeping/CBkAddTransferDlg.h"
#include "calendar/LocalClock.h"

#include <QComboBox>
#include <QTest>

#include <functional>

namespace {

// The tests reach the amount through this one id in whichever entry is open, so all four dialogs
// must keep it for their amount field.
constexpr int kAmountField = 1022;

struct Entry {
    const char* table;
    // Each call builds a new dialog that the caller owns, so no case starts with text or an ended
    // state from the one before.
    std::function<std::unique_ptr<CSKDialog>()> open;
};

class TypedAmountsTest : public BookkeepingFixture {
protected:
    void SetUp() override
    {
        // The base comes first because the settings and inserts below go through its app and
        // database.
        BookkeepingFixture::SetUp();
        LocalClock::setToday(QDate(2024, 3, 5));
        app->settings.Auto_Issue_Receipt = false;
        // The ids 7 and 4 are the payer and the destination account that entries() puts into the
        // dialogs; change them in both places.
        execute("INSERT INTO members (id, fname, lname, deleted, dead) VALUES (7, 'Moshe', 'Cohen', 0, 0)");
        execute("INSERT INTO bank_accounts (id, name) VALUES (4, 'Building fund')");
    }
    void TearDown() override
    {
        // The day is set through a static call and would outlive this fixture, so it is cleared
        // rather than left at 2024-03-05 for later tests.
        LocalClock::setToday(QDate());
        BookkeepingFixture::TearDown();
    }

    // Each entry, new (row 0) or updating the row of its table.
    std::vector<Entry> entries(int row = 0)
    {
        // The lambdas hold this and a copy of row, and nothing opens until open() is called, so
        // the list must not outlive the test.
        return {
            {"credits",
                [this, row] {
                    auto dialog = std::make_unique<CBkAddCreditDlg>(nullptr, &app->database);
                    dialog->m_memberId = 7;
                    // The row id is set before Create(), since the update test reads the amount
                    // straight after it with no further loading call.
                    dialog->m_creditId = row;
                    dialog->Create();
                    return std::unique_ptr<CSKDialog>(std::move(dialog));
                }},
            {"debts",
                [this, row] {
                    auto dialog = std::make_unique<CBkAddDebtDlg>(nullptr, &app->database);
                    dialog->mMemberId = 7;
                    dialog->mDebtId = row;
                    dialog->Create();
                    return std::unique_ptr<CSKDialog>(std::move(dialog));
                }},
            {"transfers",
                [this, row] {
                    auto dialog = std::make_unique<CBkAddTransferDlg>(nullptr, db());
                    dialog->mTransferId = row;
                    dialog->Create();
                    auto* dest = qobject_cast<QComboBox*>(dialog->item(CBkAddTransferDlg::DestAccount));
                    // The combo box is an item of the created dialog, so the choice follows
                    // Create(). The row the update test opens already names account 4, so this
                    // agrees with it.
                    dest->setCurrentIndex(dest->findData(4));
                    return std::unique_ptr<CSKDialog>(std::move(dialog));
                }},
            {"expenses",
                [this, row] {
                    auto dialog = std::make_unique<CBkAddExpenseDlg>(nullptr, &app->database);
                    dialog->mExpenseId = row;
                    dialog->Create();
                    return std::unique_ptr<CSKDialog>(std::move(dialog));
                }},
        };
    }
};

TEST_F(TypedAmountsTest, EveryEntrySavesTheWholeAmountOrNothing)
{
    // The refusals fall into two kinds. Text that gives no amount includes "1,00", whose separator
    // is not followed by three digits, and "1/0", which has no result. Amounts that are too large
    // include 1000000000, just past the accepted 999,999,999.99, and a product of about 1e16 whose
    // factors would each fit.
    struct Case {
        const char* typed;
        // Compared as the text SQLite gives for a REAL, so 1,000.50 comes back as 1000.5 without
        // the trailing zero.
        const char* stored;  // null: refused
        const char* refusal; // the balloon's key
    } const cases[] = {
        {"1,000.50", "1000.5", nullptr},
        {"999,999,999.99", "999999999.99", nullptr},
        {"12abc", nullptr, "ERROR_INVALID_AMOUNT"},
        {".", nullptr, "ERROR_INVALID_AMOUNT"},
        {"1/0", nullptr, "ERROR_INVALID_AMOUNT"},
        {"1,00", nullptr, "ERROR_INVALID_AMOUNT"},
        {"1e308", nullptr, "ERROR_INVALID_AMOUNT"},
        {"1000000000", nullptr, "ERROR_AMOUNT_TOO_LARGE"},
        {"99999999*99999999", nullptr, "ERROR_AMOUNT_TOO_LARGE"},
    };
    for (const Entry& entry : entries()) {
        for (const Case& c : cases) {
            const QString typed = testsupport::inUsersLocale(c.typed);
            SCOPED_TRACE(std::string(entry.table) + " " + typed.toStdString());
            // Emptied for each case so that the query below sees only what this case saved.
            execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(entry.table)));
            // A balloon left from the previous refusal would otherwise be read as this case's
            // answer.
            closeBalloons();
            std::unique_ptr<CSKDialog> dialog = entry.open();
            QTest::keyClicks(dialog->item(kAmountField), typed);
            // The field must take every character as typed; this shows that the refusal comes from
            // saving and not from keys being filtered out.
            ASSERT_EQ(dialog->GetDlgItemText(kAmountField), typed);
            dialog->pressButton(IDOK);
            EXPECT_EQ(dialog->isEnded(), c.stored != nullptr);
            // group_concat joins all rows with commas, so an amount saved twice would read
            // "1000.5,1000.5" and fail, as would a row left by a refused case.
            EXPECT_EQ(text(QStringLiteral("SELECT group_concat(amount) FROM %1").arg(QLatin1String(entry.table))),
                QString::fromLatin1(c.stored ? c.stored : ""));
            EXPECT_EQ(balloonText(), c.refusal ? Translate("Accounting", c.refusal) : QString());
            // When the amount is saved both texts must be empty, so the same comparison serves
            // accepted and refused cases.
            EXPECT_EQ(BalloonTextAt(dialog->item(kAmountField)), balloonText()) << "its stem at the amount field";
        }
    }
}

// An entry opened to update a row shows its amount as a money cell does, two
// decimals, not as the data file's REAL column reads ("100.0").
TEST_F(TypedAmountsTest, AnUpdateShowsTheStoredAmountWithTwoDecimals)
{
    // The rows in the four tables all take id 3, the row passed to entries() below.
    execute(
        "INSERT INTO credits (id, main_id, member_id, amount, means, date) VALUES (3, 3, 7, 100, -1, '2024-03-05')");
    execute("INSERT INTO debts (id, member_id, amount, date) VALUES (3, 7, 100, '2024-03-05')");
    execute("INSERT INTO transfers (id, amount, source_bank, dest_bank, date) VALUES (3, 100, -1, 4, '2024-03-05')");
    // One stored decimal here, against none in the others, checks that 100.5 is padded to 100.50
    // as well as 100 to 100.00.
    execute("INSERT INTO expenses (id, amount, date) VALUES (3, 100.5, '2024-03-05')");
    for (const Entry& entry : entries(3)) {
        SCOPED_TRACE(entry.table);
        std::unique_ptr<CSKDialog> dialog = entry.open();
        EXPECT_EQ(dialog->GetDlgItemText(kAmountField),
            QString::fromLatin1(entry.table == std::string("expenses") ? "100.50" : "100.00"));
    }
    // Account 4 already exists from SetUp, so it is given a balance rather than inserted again.
    execute("UPDATE bank_accounts SET init_amount=250 WHERE id=4");
    CAddBankAccountDlg editor(nullptr, db());
    editor.m_accountId = 4;
    editor.Create();
    EXPECT_EQ(editor.GetDlgItemText(CAddBankAccountDlg::OpeningBalance), "250.00");
}

// The opening balance's field lets only a signed decimal number be typed:
// what it shows is saved whole, or nothing is.
TEST_F(TypedAmountsTest, TheOpeningBalanceSavesWhatTheFieldShowsOrNothing)
{
    struct Case {
        const char* typed;
        // Kept apart from the typed text because this field drops keys: "1,500.50" loses its comma
        // and "12abc" stops at 12, which is then a valid amount to save. The last case has twenty
        // digits, more than a 64-bit integer can hold, and must still be refused as too large.
        const char* shown;
        const char* stored;  // null: refused
        const char* refusal; // the balloon's key
    } const cases[] = {
        {"1,500.50", "1500.50", "1500.5", nullptr},
        {"12abc", "12", "12.0", nullptr},
        {"1000000000", "1000000000", nullptr, "ERROR_AMOUNT_TOO_LARGE"},
        {"99999999999999999999", "99999999999999999999", nullptr, "ERROR_AMOUNT_TOO_LARGE"},
    };
    for (const Case& c : cases) {
        const QString typed = testsupport::inUsersLocale(c.typed);
        SCOPED_TRACE(typed.toStdString());
        // This also removes the account SetUp added, leaving the saved row as the only one the
        // query can find.
        execute("DELETE FROM bank_accounts");
        closeBalloons();
        CAddBankAccountDlg editor(nullptr, db());
        editor.Create();
        // The name is filled in so that the amount is the only field in question.
        QTest::keyClicks(editor.item(CAddBankAccountDlg::Name), "Building fund");
        QTest::keyClicks(editor.item(CAddBankAccountDlg::OpeningBalance), typed);
        // Checked before saving, so a stored value can be traced to what the field showed and not
        // to the keys pressed.
        ASSERT_EQ(editor.GetDlgItemText(CAddBankAccountDlg::OpeningBalance), testsupport::inUsersLocale(c.shown));
        editor.pressButton(IDOK);
        EXPECT_EQ(editor.isEnded(), c.stored != nullptr);
        EXPECT_EQ(text("SELECT group_concat(init_amount) FROM bank_accounts"), QString::fromLatin1(c.stored ? c.stored : ""));
        EXPECT_EQ(balloonText(), c.refusal ? Translate("Accounting", c.refusal) : QString());
        EXPECT_EQ(BalloonTextAt(editor.item(CAddBankAccountDlg::OpeningBalance)), balloonText());
    }
}

} // namespace
