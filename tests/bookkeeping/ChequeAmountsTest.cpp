// The payment entry, opened from the payments tab as the office opens it, in
// English and in Hebrew: a cheque row without an amount (left empty, 0, or
// less than a cent, also the row a refused split leaves) is refused at that
// row in words that say why, as the row may still show "0.004", and nothing
// is stored; a payment below zero with "Issue Receipt" ticked is stored and
// says that no receipt is made for it.
#include "BalloonOnScreen.h"
#include "BookkeepingFixture.h"
#include "BoxesAsMet.h"
#include "StepsInModal.h"

#include "bookkeeping/CBkAddCreditCheckDlg.h"
#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkAddCreditSplitDlg.h"
#include "bookkeeping/CBkCreditsDlg.h"
#include "bookkeeping/PaymentMeans.h"
#include "calendar/LocalClock.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

class ChequeAmountsTest : public BookkeepingFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        LocalClock::setToday(QDate(2024, 3, 5));
        execute("INSERT INTO members (id, fname, lname, deleted, dead) VALUES (7, 'Moshe', 'Cohen', 0, 0)");
        app->settings.Auto_Issue_Receipt = true;
        if (GetParam())
            useHebrew();
        window = bookkeepingOn(BkPanePayments);
    }
    void TearDown() override
    {
        window.reset();
        Dialog::clearPreAnswers();
        LocalClock::setToday(QDate());
        BookkeepingFixture::TearDown();
    }

    // Opens the entry with the tab's Add button, types member 7 as a user
    // does, and runs `steps` in it; whether the entry opened.
    bool inTheEntry(const std::function<void(CBkAddCreditDlg&)>& steps)
    {
        return StepsInModal<CBkAddCreditDlg>([&] { window->pane(BkPanePayments)->pressButton(CBkCreditsDlg::AddCredit); },
            [&](CBkAddCreditDlg& entry) {
                QApplication::setActiveWindow(&entry);
                auto* number = qobject_cast<QLineEdit*>(entry.item(CBkAddCreditDlg::MemberIdEdit));
                number->setFocus(Qt::TabFocusReason);
                QTest::keyClicks(number, "7");
                QTest::keyClick(number, Qt::Key_Tab);
                steps(entry);
                if (!entry.isEnded()) {
                    Dialog::answerNextModal(IDNO); // should it ask before dropping what was typed
                    entry.pressButton(IDCANCEL);
                    Dialog::clearPreAnswers();
                }
            });
    }
    static void chooseCheques(CBkAddCreditDlg& entry)
    {
        auto* combo = qobject_cast<QComboBox*>(entry.item(CBkAddCreditDlg::Means));
        combo->setCurrentIndex(combo->findData(MeansCheque));
        emit combo->activated(combo->currentIndex());
    }
    static void typeInto(QLineEdit* field, const QString& text)
    {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    QString stored() { return text("SELECT ifnull(group_concat(amount, ';'), '') FROM (SELECT amount FROM credits ORDER BY id)"); }
    // The refusal of a row that holds no amount: it may show "0.004", which
    // reads as no 0, so the words say that less than an agora is none.
    QString refusal() const
    {
        return GetParam() ? QString::fromUtf8("הסכום הוא 0 (או קטן מאגורה אחת), ולכן דבר לא נשמר. יש להזין סכום שאינו אפס.")
                          : QStringLiteral("The amount is 0 (or less than one agora), so nothing was saved. Enter an amount other than 0.");
    }

    std::unique_ptr<CBookKeepingDlg> window;
};

TEST_P(ChequeAmountsTest, ARowWithoutAnAmountIsRefusedAtThatRowAndNothingIsStored)
{
    struct Case {
        QStringList rows; // the amounts typed into the cheque rows, from the top
        int refused; // the row refused; -1 when the payment is stored
        const char* stored;
        const char* said = nullptr; // the words of the box met on saving, if any
    } const cases[] = {
        {{""}, 0, ""},
        {{"0"}, 0, ""},
        {{"0.00"}, 0, ""},
        {{"0.004"}, 0, ""},
        {{"-0"}, 0, ""},
        {{"100", ""}, 1, ""},
        {{"100", "0.00"}, 1, ""},
        {{"", "100"}, 0, ""},
        // What worked before still does: cheques of an amount, and a cheque
        // paid back, which says that no receipt is made for it.
        {{"100", "50.5"}, -1, "100.0;50.5"},
        {{"-50"}, -1, "-50.0", "NO_RECEIPT_BELOW_ZERO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.join(u'|').toStdString());
        execute("DELETE FROM credits; DELETE FROM receipts");
        closeBalloons();
        bool shown = false;
        QList<MetBox> met;
        ASSERT_TRUE(inTheEntry([&](CBkAddCreditDlg& entry) {
            chooseCheques(entry);
            for (qsizetype i = 1; i < c.rows.size(); ++i) {
                entry.chequeLines().back()->addLineButton()->click();
                QApplication::processEvents();
            }
            ASSERT_EQ(entry.chequeLines().size(), std::size_t(c.rows.size()));
            for (qsizetype i = 0; i < c.rows.size(); ++i)
                typeInto(entry.chequeLines()[std::size_t(i)]->amountEdit(), testsupport::inUsersLocale(c.rows[i].toLatin1().constData()));
            met = meetBoxes([&] { entry.pressButton(IDOK); }, [](const MetBox&) { return pressEnter; });
            EXPECT_EQ(entry.isEnded(), c.refused < 0);
            if (c.refused >= 0) {
                QLineEdit* field = entry.chequeLines()[std::size_t(c.refused)]->amountEdit();
                shown = BalloonTextAt(field) == Translate("Accounting", "ERROR_ZERO_AMOUNT");
                EXPECT_EQ(BalloonTextAt(field).toStdString(), refusal().toStdString());
                EXPECT_EQ(QApplication::focusWidget(), field) << "the caret at the row refused";
            }
        }));
        EXPECT_EQ(shown, c.refused >= 0) << "the words at the row refused";
        QStringList said;
        for (const MetBox& box : met)
            said << box.text;
        EXPECT_EQ(said, c.said ? QStringList {Translate("Accounting", c.said)} : QStringList());
        EXPECT_EQ(stored().toStdString(), c.stored);
    }
}

// A split the entry refuses leaves its one row as it was, empty: that row is
// refused as any empty row is.
TEST_P(ChequeAmountsTest, TheRowARefusedSplitLeavesEmptyIsRefused)
{
    bool shown = false;
    ASSERT_TRUE(inTheEntry([&](CBkAddCreditDlg& entry) {
        chooseCheques(entry);
        const bool split = StepsInModal<CBkAddCreditSplitDlg>([&] { entry.pressButton(CBkAddCreditDlg::SplitCheques); },
            [](CBkAddCreditSplitDlg& dialog) {
                dialog.SetDlgItemText(CBkAddCreditSplitDlg::Total, QStringLiteral("0.01"));
                dialog.SetDlgItemText(CBkAddCreditSplitDlg::Count, QStringLiteral("2"));
                dialog.pressButton(IDOK);
                EXPECT_FALSE(dialog.isEnded()) << "a cent is not split in two";
                dialog.pressButton(IDCANCEL);
            });
        EXPECT_TRUE(split);
        ASSERT_EQ(entry.chequeLines().size(), 1u);
        EXPECT_EQ(entry.chequeLines().front()->amountText(), QString());
        closeBalloons();
        entry.pressButton(IDOK);
        EXPECT_FALSE(entry.isEnded());
        shown = BalloonTextAt(entry.chequeLines().front()->amountEdit()) == Translate("Accounting", "ERROR_ZERO_AMOUNT");
    }));
    EXPECT_TRUE(shown);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM credits"), 0);
}

TEST_P(ChequeAmountsTest, APaymentBelowZeroIsStoredAndSaysNoReceiptIsMadeForIt)
{
    QList<MetBox> met;
    ASSERT_TRUE(inTheEntry([&](CBkAddCreditDlg& entry) {
        EXPECT_EQ(entry.IsDlgButtonChecked(CBkAddCreditDlg::IssueReceipt), BST_CHECKED);
        typeInto(qobject_cast<QLineEdit*>(entry.item(CBkAddCreditDlg::Amount)), QStringLiteral("-50"));
        met = meetBoxes([&] { entry.pressButton(IDOK); }, [](const MetBox&) { return pressEnter; });
        EXPECT_TRUE(entry.isEnded());
    }));
    ASSERT_EQ(met.size(), 1);
    EXPECT_EQ(met.front().text, Translate("Accounting", "NO_RECEIPT_BELOW_ZERO"));
    EXPECT_EQ(stored(), "-50.0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM receipts"), 0);

    // A payment above zero gets its receipt without a word.
    execute("DELETE FROM credits");
    ASSERT_TRUE(inTheEntry([&](CBkAddCreditDlg& entry) {
        typeInto(qobject_cast<QLineEdit*>(entry.item(CBkAddCreditDlg::Amount)), QStringLiteral("50"));
        met = meetBoxes([&] { entry.pressButton(IDOK); }, [](const MetBox&) { return pressEnter; });
    }));
    EXPECT_TRUE(met.isEmpty());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM receipts"), 1);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ChequeAmountsTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Hebrew" : "English"; });

} // namespace
