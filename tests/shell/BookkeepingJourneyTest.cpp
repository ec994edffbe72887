// The bookkeeping as the office reaches it: from the main window's button,
// through its tabs, at the size it opens with; a payment or a debt entered on
// one tab shows on the tabs that list it when the user goes back to them.
#include "Journey.h"

#include "OfferedFiles.h"

#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkAddDebtDlg.h"
#include "bookkeeping/CBkAdvanced1Dlg.h"
#include "bookkeeping/CBkAdvancedDlg.h"
#include "bookkeeping/CBkAdvanced2Dlg.h"
#include "bookkeeping/CBkBaseDialog.h"
#include "bookkeeping/CBkCreditsDlg.h"
#include "bookkeeping/CBkDebtsDlg.h"
#include "bookkeeping/CBkListPane.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "bookkeeping/ReceiptNumberingUnset.h"
#include "platform/FormatC.h"
#include "platform/ProgramFolder.h"
#include "platform/widgets/CBalloonHelp.h"
#include "receipts/CBkIssueReceiptDlg.h"
#include "receipts/ReceiptNumbering.h"
#include "shell/CSettingsMainDlg.h"
#include "shell/CSettingsPageDb.h"
#include "ui/CTabST.h"
#include "ui/PrintJobName.h"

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

// A restore that could not learn the last receipt number handed out leaves
// the numbering unset (RestoreJourney): a payment with a receipt, and a
// receipt issued for a payment saved without one, are refused with the words
// that say where to set the number, and nothing is numbered, until the number
// is set on the Settings' Database page, which asks for the last receipt
// handed out and offers none.
TEST_P(BookkeepingJourney, NoReceiptIsNumberedUntilTheNumberingARestoreLeftUnsetIsSet)
{
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        ASSERT_TRUE(SetNextReceiptNumber(app->database.GetDatabase(), 10004));
        ASSERT_EQ(MarkReceiptNumberingUnset(app->database.GetDatabase(), true), 0);
    }
    const QString refused = Translate("Accounting", "RECEIPT_NUMBERING_UNSET");
    const int paymentsBefore = scalar("SELECT count(*) FROM credits");
    // Saves a payment of 52, with a receipt or without; whether it was saved.
    const auto pay = [&](CBookKeepingDlg& window, bool withReceipt) {
        bool saved = false;
        openThrough(*clickTab(window, BkPanePayments), CBkCreditsDlg::AddCredit, [&](Dialog& entry) {
            type(entry, CBkAddCreditDlg::MemberIdEdit, QString::number(payer()));
            type(entry, CBkAddCreditDlg::Amount, QStringLiteral("52"));
            if (entry.IsDlgButtonChecked(CBkAddCreditDlg::IssueReceipt) != withReceipt)
                entry.pressButton(CBkAddCreditDlg::IssueReceipt);
            if (entry.IsDlgButtonChecked(CBkAddCreditDlg::DonationReceipt))
                entry.pressButton(CBkAddCreditDlg::DonationReceipt);
            Dialog::answerNextModal(IDOK); // the box that says why nothing was saved, if one shows
            entry.pressButton(IDOK);
            saved = entry.isEnded();
            Dialog::clearPreAnswers();
            Dialog::answerNextModal(IDNO); // leaving it unsaved
        });
        Dialog::clearPreAnswers();
        return saved;
    };
    // Presses "Issue Receipt" in the window the payments tab opens for the
    // payment; the receipt number the window then shows.
    const auto issueForThePayment = [&](CBookKeepingDlg& window) {
        auto* pane = static_cast<CBkCreditsDlg*>(clickTab(window, BkPanePayments));
        int row = -1;
        for (int r = pane->grid()->GetFixedRowCount(); r < pane->grid()->GetRowCount(); ++r)
            if (pane->grid()->GetItemText(r, CBkCreditsDlg::ColAmount).toDouble() == 52)
                row = r;
        EXPECT_GE(row, 1);
        pane->grid()->SetFocusCell(row, 1);
        pane->grid()->SetSelectedRange(row, 0, row, CBkCreditsDlg::ColComment);
        pane->UpdateButtons();
        QString number;
        openThrough(*pane, CBkCreditsDlg::IssueReceipt, [&](Dialog& issue) {
            if (issue.IsDlgButtonChecked(CBkIssueReceiptDlg::DonationReceipt))
                issue.pressButton(CBkIssueReceiptDlg::DonationReceipt);
            Dialog::answerNextModal(IDOK);
            issue.pressButton(CBkIssueReceiptDlg::Issue);
            Dialog::clearPreAnswers();
            number = issue.GetDlgItemText(CBkIssueReceiptDlg::ReceiptIdText).trimmed();
        });
        return number;
    };

    inBookkeeping([&](CBookKeepingDlg& window) {
        EXPECT_FALSE(pay(window, true));
        EXPECT_EQ(Dialog::lastShownText(), refused);
        EXPECT_EQ(scalar("SELECT count(*) FROM credits"), paymentsBefore) << "nothing was saved";
        // As the words say: the payment saved without its receipt.
        EXPECT_TRUE(pay(window, false));
        issueForThePayment(window);
        EXPECT_EQ(Dialog::lastShownText(), Translate("Accounting", "RECEIPT_NUMBERING_UNSET_ISSUE"))
            << "the window has no check box to clear";
        EXPECT_EQ(scalar("SELECT count(*) FROM receipts"), 0);
    });

    openThrough(*main, CVelmo2Dlg::Settings, [&](Dialog& window) {
        CSettingsPageDb* page = qobject_cast<CSettingsMainDlg*>(&window)->databasePage();
        // The restore's question: OK on the box as it opens sets nothing (no
        // number is offered) and is asked again; the last receipt of the
        // receipt book typed there is followed.
        Dialog::answerNextModal(IDOK);
        Dialog::answerNextModal(IDOK);
        Dialog::answerNextModal(IDOK, QStringLiteral("10009"));
        Dialog::answerNextModal(IDOK);
        page->pressButton(CSettingsPageDb::ResetReceiptNumbering);
        EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
        EXPECT_EQ(Dialog::lastShownText(),
            FormatC(Translate("Settings", "RECEIPTS_NUMBERING_CHANGED").toUtf8().constData(), 10010));
        Dialog::clearPreAnswers();
    });

    inBookkeeping([&](CBookKeepingDlg& window) {
        EXPECT_EQ(issueForThePayment(window), QStringLiteral("10010"));
        EXPECT_TRUE(pay(window, true));
        EXPECT_EQ(scalar("SELECT max(id) FROM receipts"), 10011);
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

// The members' balances exported to a spreadsheet are offered where their
// print is, under its name in the program's language, as every list is
// (the lists of the other windows: ExportedListsJourney).
TEST_P(BookkeepingJourney, TheMembersBalancesAreExportedWhereAndAsTheirPrintIsOffered)
{
    inBookkeeping([&](CBookKeepingDlg& window) {
        auto* accounts = qobject_cast<CBkAdvancedDlg*>(clickTab(window, BkPaneAccounts));
        ASSERT_NE(accounts, nullptr);
        Dialog& balances = *accounts->membersPane();
        const QFileInfo print(offeredPrint(balances, CBkAdvancedDlg::PrintRemainders));
        ASSERT_FALSE(print.fileName().isEmpty());
        EXPECT_TRUE(print.completeBaseName().contains(Translate("Reports", "MEMBER_REMAINDERS_REPORT")))
            << print.fileName().toStdString();
        const auto [folder, name] = offeredExport(balances, CBkAdvancedDlg::ExportRemainders);
        EXPECT_EQ(folder, print.absolutePath()) << "where every print is offered";
        EXPECT_NE(QDir(folder), QDir(ProgramFolder::path())) << "not the program's own folder";
        EXPECT_EQ(name, print.completeBaseName() + QStringLiteral(".xml")) << "named as its print";

        // The statements, exported before the members are chosen, go by the
        // name their print of several members takes, of their period.
        const auto [statementsFolder, statementsName]
            = offeredExport(*accounts->statementPane(), CBkAdvancedDlg::ExportStatements);
        EXPECT_EQ(statementsFolder, print.absolutePath());
        const QString statements = DocumentOfPeriod(Translate("Reports", "PRINTED_STATEMENTS"),
            accounts->periodDay(true, CBkAdvancedDlg::FromRight), accounts->periodDay(true, CBkAdvancedDlg::ToRight));
        EXPECT_EQ(statementsName, PrintJobName(statements) + QStringLiteral(".xml"));
    });
}

INSTANTIATE_TEST_SUITE_P(Journeys, BookkeepingJourney, testing::ValuesIn(everyJourneyGround), JourneyName);

} // namespace
