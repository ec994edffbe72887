// The bookkeeping as the office reaches it: from the main window's button,
// through its tabs, at the size it opens with; a payment or a debt entered on
// one tab shows on the tabs that list it when the user goes back to them.
#include "Journey.h"

#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkAddDebtDlg.h"
#include "bookkeeping/CBkAdvancedDlg.h"
#include "bookkeeping/CBkBaseDialog.h"
#include "bookkeeping/CBkCreditsDlg.h"
#include "bookkeeping/CBkDebtsDlg.h"
#include "bookkeeping/CBkListPane.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "platform/widgets/CBalloonHelp.h"
#include "ui/CTabST.h"

namespace {

class BookkeepingJourney : public JourneyTest {
protected:
    // Runs `inside` in the bookkeeping window opened from the main window.
    void inBookkeeping(const std::function<void(CBookKeepingDlg&)>& inside)
    {
        openThrough(*main, CVelmo2Dlg::BookKeeping, [&](Dialog& window) {
            auto* bookkeeping = qobject_cast<CBookKeepingDlg*>(&window);
            ASSERT_NE(bookkeeping, nullptr);
            inside(*bookkeeping);
        });
    }
    // Clicks the tab on the strip, as the user does.
    static CBkBaseDialog* clickTab(CBookKeepingDlg& window, BkPane pane)
    {
        CTabST* tabs = window.tabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabOutline(pane, false).boundingRect().center());
        EXPECT_EQ(tabs->GetCurSel(), int(pane));
        return window.pane(pane);
    }
    // The text of the open balloon whose stem points at the control.
    static QString balloonAt(const QWidget* control)
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* balloon = qobject_cast<CBalloonHelp*>(widget);
                balloon && balloon->isVisible() && balloon->parentWidget() == control)
                return balloon->content();
        return QString();
    }
    static void closeBalloons()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* balloon = qobject_cast<CBalloonHelp*>(widget))
                balloon->closeBalloon();
    }
    static CGridCtrl* listOf(CBkBaseDialog* pane) { return static_cast<CBkListPane*>(pane)->grid(); }
    static QStringList cellsOf(CGridCtrl* grid)
    {
        QStringList cells;
        for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row)
            for (int column = 0; column < grid->GetColumnCount(); ++column)
                cells << grid->GetItemText(row, column);
        return cells;
    }
    // The member's row of the member accounts.
    static int accountRow(CBookKeepingDlg& window, int member)
    {
        CGridCtrl* grid = qobject_cast<CBkAdvancedDlg*>(window.pane(BkPaneAccounts))->membersGrid();
        for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row) {
            const QString id = grid->GetItemText(row, CBkAdvancedDlg::MemberColId);
            if (id == QString::number(member) || (member == 0 && id.startsWith(QStringLiteral("0 - "))))
                return row;
        }
        return -1;
    }
    static QString accountCell(CBookKeepingDlg& window, int member, int column)
    {
        const int row = accountRow(window, member);
        CGridCtrl* grid = qobject_cast<CBkAdvancedDlg*>(window.pane(BkPaneAccounts))->membersGrid();
        return row < 0 ? QStringLiteral("<no row>") : grid->GetItemText(row, column);
    }
    // Enters an amount for the payer through the entry that the pane's button opens.
    void enterThrough(CBkBaseDialog* pane, int button, int memberEdit, int amountEdit, const QString& amount)
    {
        openThrough(*pane, button, [&](Dialog& entry) {
            expectWhole(entry, "the entry");
            type(entry, memberEdit, QString::number(payer()));
            type(entry, amountEdit, amount);
            // no receipt: the receipts have journeys of their own
            if (qobject_cast<CBkAddCreditDlg*>(&entry) && entry.IsDlgButtonChecked(CBkAddCreditDlg::IssueReceipt))
                entry.pressButton(CBkAddCreditDlg::IssueReceipt);
            entry.pressButton(IDOK);
            EXPECT_TRUE(entry.isEnded()) << Dialog::lastShownText().toStdString();
        });
    }
};

TEST_P(BookkeepingJourney, EveryTabShowsWholeAtTheSizeTheWindowOpensWith)
{
    QSize opened;
    inBookkeeping([&](CBookKeepingDlg& window) {
        opened = window.size();
        expectWhole(window, "the window");
        EXPECT_TRUE(window.isSizable());
        EXPECT_FALSE(window.frame().maximiseRect().isEmpty());
        for (int tab = 0; tab < BkPaneCount; ++tab) {
            SCOPED_TRACE(tab);
            CBkBaseDialog* pane = clickTab(window, BkPane(tab));
            EXPECT_TRUE(pane->isVisible());
            EXPECT_EQ(pane->geometry(), window.pageRect());
            EXPECT_GE(pane->width(), pane->minimumSizeHint().width());
            EXPECT_GE(pane->height(), pane->minimumSizeHint().height());
            expectControlsSized(*pane);
        }
    });
    // Back kept the size it opened with, and the window opens with it again.
    inBookkeeping([&](CBookKeepingDlg& window) {
        EXPECT_EQ(window.size(), opened);
        expectWhole(window, "reopened");
    });
}

TEST_P(BookkeepingJourney, APaymentShowsInTheAccountsTheBalanceAndTheMovements)
{
    inBookkeeping([&](CBookKeepingDlg& window) {
        // shown once before the payment, as a user looks round first
        const QStringList balanceBefore = cellsOf(listOf(clickTab(window, BkPaneBalance)));
        clickTab(window, BkPaneMovements);
        enterThrough(clickTab(window, BkPanePayments), CBkCreditsDlg::AddCredit, CBkAddCreditDlg::MemberIdEdit,
            CBkAddCreditDlg::Amount, QStringLiteral("36"));
        EXPECT_TRUE(gridShowsAmount(listOf(window.pane(BkPanePayments)), 36));

        clickTab(window, BkPaneAccounts);
        EXPECT_EQ(accountCell(window, payer(), CBkAdvancedDlg::MemberColSumCredits), QStringLiteral("36.00"));
        EXPECT_TRUE(gridShowsAmount(listOf(clickTab(window, BkPaneMovements)), 36));
        EXPECT_NE(cellsOf(listOf(clickTab(window, BkPaneBalance))), balanceBefore);
    });
}

TEST_P(BookkeepingJourney, APaymentWithAReceiptShowsInTheReceiptsTab)
{
    inBookkeeping([&](CBookKeepingDlg& window) {
        clickTab(window, BkPaneReceipts); // looked at first, as a user looks round
        openThrough(*clickTab(window, BkPanePayments), CBkCreditsDlg::AddCredit, [&](Dialog& entry) {
            type(entry, CBkAddCreditDlg::MemberIdEdit, QString::number(payer()));
            type(entry, CBkAddCreditDlg::Amount, QStringLiteral("52"));
            if (!entry.IsDlgButtonChecked(CBkAddCreditDlg::IssueReceipt))
                entry.pressButton(CBkAddCreditDlg::IssueReceipt);
            // a receipt that is not a donation: the tax reports have journeys of their own
            if (entry.IsDlgButtonChecked(CBkAddCreditDlg::DonationReceipt))
                entry.pressButton(CBkAddCreditDlg::DonationReceipt);
            entry.pressButton(IDOK);
            EXPECT_TRUE(entry.isEnded()) << Dialog::lastShownText().toStdString();
        });
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM receipts WHERE amount=52")), 1);
        EXPECT_TRUE(gridShowsAmount(listOf(clickTab(window, BkPaneReceipts)), 52));
    });
}

TEST_P(BookkeepingJourney, ADebtShowsInTheMemberAccounts)
{
    inBookkeeping([&](CBookKeepingDlg& window) {
        enterThrough(clickTab(window, BkPaneDebts), CBkDebtsDlg::AddDebt, CBkAddDebtDlg::MemberIdEdit,
            CBkAddDebtDlg::Amount, QStringLiteral("18"));
        clickTab(window, BkPaneAccounts);
        EXPECT_EQ(accountCell(window, payer(), CBkAdvancedDlg::MemberColSumDebts),
            GetParam().withData ? QStringLiteral("518.00") : QStringLiteral("18.00"));
    });
}

// An amount typed and no member chosen: either saving button says so at the
// member's field and takes the user there; nothing is saved and the entry
// stays with what was typed.
TEST_P(BookkeepingJourney, AnEntryWithoutAMemberSaysSoAtTheMembersField)
{
    struct Case {
        const char* what;
        BkPane pane;
        int opener, memberEdit, amountEdit;
        const char* table;
    } const cases[] = {
        {"payment", BkPanePayments, CBkCreditsDlg::AddCredit, CBkAddCreditDlg::MemberIdEdit, CBkAddCreditDlg::Amount,
            "credits"},
        {"debt", BkPaneDebts, CBkDebtsDlg::AddDebt, CBkAddDebtDlg::MemberIdEdit, CBkAddDebtDlg::Amount, "debts"},
    };
    inBookkeeping([&](CBookKeepingDlg& window) {
        for (const Case& c : cases) {
            const int rowsBefore = scalar(QStringLiteral("SELECT count(*) FROM %1").arg(c.table));
            for (int button : {int(IDOK), int(CBkAddCreditDlg::Add)}) {
                SCOPED_TRACE(std::string(c.what) + (button == IDOK ? ", Save and Close" : ", Add"));
                openThrough(*clickTab(window, c.pane), c.opener, [&](Dialog& entry) {
                    type(entry, c.amountEdit, QStringLiteral("50"));
                    entry.pressButton(button);
                    EXPECT_FALSE(entry.isEnded());
                    EXPECT_EQ(balloonAt(entry.item(c.memberEdit)), Translate("Global", "NO_MEMBER_CHOSEN"));
                    EXPECT_EQ(entry.focusWidget(), entry.item(c.memberEdit));
                    EXPECT_EQ(entry.GetDlgItemText(c.amountEdit), QStringLiteral("50"));
                    closeBalloons();
                });
            }
            EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1").arg(c.table)), rowsBefore) << c.what;
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Journeys, BookkeepingJourney, testing::ValuesIn(everyJourneyGround), JourneyName);

} // namespace
