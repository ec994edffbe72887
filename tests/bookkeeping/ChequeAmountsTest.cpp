// The payment entry, opened from the payments tab as the office opens it, in
// English and in Hebrew: a payment below zero with "Issue Receipt" ticked is
// stored and says that no receipt is made for it.
#include "BalloonOnScreen.h"
#include "BookkeepingFixture.h"
#include "BoxesAsMet.h"
#include "StepsInModal.h"

#include "bookkeeping/CBkAddCreditCheckDlg.h"
#include "bookkeeping/CBkAddCreditDlg.h"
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

    std::unique_ptr<CBookKeepingDlg> window;
};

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
