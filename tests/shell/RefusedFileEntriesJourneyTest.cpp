// A data file refused when it was opened (found damaged), met through every
// window that enters a record: Save, Add and OK tell the refusal's own reason
// before any field is checked, rather than "choose the member from the list"
// in a list the file could not fill, and "Design receipts" says it rather
// than doing nothing. Nothing reaches the file.
#include "Journey.h"

#include "BalloonOnScreen.h"
#include "DamagedDataFile.h"
#include "../members/MemberBalloons.h"

#include "aliyot/CAddAliaDlg.h"
#include "aliyot/CManageQueuesDlg.h"
#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkCreditsDlg.h"
#include "bookkeeping/CBkDebtsDlg.h"
#include "bookkeeping/CBkExpensesDlg.h"
#include "bookkeeping/CBkTransfersDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "members/CMemberPreferencesDlg.h"
#include "members/CMembersDlg.h"
#include "receipts/CBkReceiptsDlg.h"
#include "ui/CTabST.h"

namespace {

class RefusedFileEntriesJourney : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        startOnTheFileDamaged();
    }

    // The program started again on its file, damaged meanwhile in a session
    // that ended mid-write: the file is refused at the start.
    void startOnTheFileDamaged()
    {
        const QString file = app->databasePathOverride;
        main->EndDialog(IDCANCEL);
        app->setMainWindow(nullptr);
        main.reset();
        app->CloseSession();
        testsupport::DamageRowsPageOf(file, "members");
        testsupport::writeFileBytes(file + "-journal", QByteArray());
        Dialog::clearPreAnswers();
        Dialog::answerNextModal(IDOK);
        app->databasePathOverride = file;
        delete app->OpenDatabase();
        main = std::make_unique<CVelmo2Dlg>();
        app->setMainWindow(main.get());
        main->Create();
        Dialog::clearPreAnswers();
        ASSERT_TRUE(app->databaseRefused);
    }
    static QString refusal()
    {
        return Translate("Global", "SAVE_REFUSED_NOT_OPENED") + u'\n' + Translate("Global", "DB_DAMAGED");
    }
    // Each press of the buttons says the reason at the anchor, the window
    // staying with what was typed.
    static void expectEachPressTold(Dialog& entry, std::initializer_list<int> buttons, int anchor)
    {
        for (int button : buttons) {
            if (!entry.IsDlgItemEnabled(button))
                continue;
            memberballoons::closeAll();
            entry.pressButton(button);
            EXPECT_FALSE(entry.isEnded()) << button;
            EXPECT_EQ(BalloonTextAt(entry.item(anchor)), refusal()) << button;
        }
    }
    static CBkBaseDialog* showTab(CBookKeepingDlg& bookkeeping, BkPane pane)
    {
        CTabST* tabs = bookkeeping.tabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabOutline(pane, false).boundingRect().center());
        return bookkeeping.pane(pane);
    }
};

TEST_P(RefusedFileEntriesJourney, EveryBookkeepingEntrySaysWhyTheFileTakesNothing)
{
    const struct {
        const char* name;
        BkPane pane;
    } entries[] = {{"payment", BkPanePayments}, {"debt", BkPaneDebts}, {"expense", BkPaneExpenses}};
    openThrough(*main, CVelmo2Dlg::BookKeeping, [&](Dialog& window) {
        auto* bookkeeping = qobject_cast<CBookKeepingDlg*>(&window);
        ASSERT_NE(bookkeeping, nullptr);
        for (const auto& e : entries) {
            SCOPED_TRACE(e.name);
            // Add is the button 1002 of each pane and of each entry.
            openThrough(*showTab(*bookkeeping, e.pane), CBkCreditsDlg::AddCredit, [&](Dialog& entry) {
                type(entry, CBkAddCreditDlg::Amount, QStringLiteral("52"));
                expectEachPressTold(entry, {IDOK, CBkAddCreditDlg::Add}, IDOK);
            });
        }
        // The transfer's entry and the receipts' design work on the open file:
        // they say why they do not open.
        const struct {
            BkPane pane;
            int button;
        } boxes[] = {{BkPaneTransfers, CBkTransfersDlg::AddTransfer}, {BkPaneReceipts, CBkReceiptsDlg::DesignReceipts}};
        for (const auto& b : boxes) {
            Dialog::clearPreAnswers();
            Dialog::answerNextModal(IDOK);
            showTab(*bookkeeping, b.pane)->pressButton(b.button);
            EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "a box told it: " << b.button;
            EXPECT_EQ(Dialog::lastShownText(), refusal()) << b.button;
        }
        Dialog::clearPreAnswers();
    });
}

TEST_P(RefusedFileEntriesJourney, TheHonourMemberAndPersonalDateEntriesSayWhyTheFileTakesNothing)
{
    openThrough(*main, CVelmo2Dlg::ManageQueues, [&](Dialog& honours) {
        openThrough(honours, CManageQueuesDlg::Add, [&](Dialog& entry) {
            expectEachPressTold(entry, {CAddAliaDlg::Add}, CAddAliaDlg::Add);
            expectEachPressTold(entry, {IDOK}, IDOK);
        });
    });
    openThrough(*main, CVelmo2Dlg::Members, [&](Dialog& members) {
        type(members, CMembersDlg::LastName, QStringLiteral("Levi"));
        expectEachPressTold(members, {CMembersDlg::Save}, CMembersDlg::Save);
        Dialog::answerNextModal(IDNO); // "save the changes?" as the window closes
    });
    Dialog::clearPreAnswers();
    openThrough(*main, CVelmo2Dlg::MemberPreferences, [&](Dialog& preferences) {
        openThrough(preferences, CMemberPreferencesDlg::Add, [&](Dialog& entry) {
            Dialog::answerNextModal(IDOK);
            entry.pressButton(IDOK);
            EXPECT_FALSE(entry.isEnded());
            EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "a box told it";
            EXPECT_EQ(Dialog::lastShownText(), refusal());
            Dialog::clearPreAnswers();
        });
    });
}

INSTANTIATE_TEST_SUITE_P(Languages, RefusedFileEntriesJourney,
    testing::Values(JourneyGround {false, true}, JourneyGround {true, true}), JourneyName);

} // namespace
