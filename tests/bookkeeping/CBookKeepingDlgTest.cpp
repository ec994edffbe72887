/*
 * Tests the bookkeeping window as the holder of its eight panes, apart from what each pane lists.
 * The window loads its shared lists when it is built, while a pane is created and filled the first
 * time its tab is chosen. A refresh table records which panes hold old data: a change reported by
 * one pane flags others, and showing a flagged pane clears its flag. The remaining tests cover
 * layout, in both reading directions: panes filling the tab page, grids scrolling from the right
 * in Hebrew, and the window size kept between openings.
 */
#include "BookkeepingFixture.h"

#include "bookkeeping/BkPaneTemplates.h"
#include "bookkeeping/CBkBaseDialog.h"
#include "bookkeeping/CBkAdvancedDlg.h"
#include "bookkeeping/CBkListPane.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "platform/widgets/CGridCtrl.h"
#include "ui/CTabST.h"

#include <QScrollBar>
#include <QStyleOptionSlider>

namespace {

class CBookKeepingDlgTest : public BookkeepingFixture { };

// Where a scroll bar's thumb stands, as its style draws it.
class ScrollBarLook : public QScrollBar {
public:
    // Asks the bar's style for the rectangle of the slider, in the bar's own coordinates.
    // initStyleOption is protected in QScrollBar, which is why this goes through a subclass.
    static QRect thumb(QScrollBar* bar)
    {
        QStyleOptionSlider option;
        static_cast<ScrollBarLook*>(bar)->initStyleOption(&option);
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    }
};

// Indexed by tab number, so the order must be that of BkPane; a pane out of place would be
// compared with another one's template.
const TemplatePair paneTemplates[BkPaneCount] = {BkPaneTemplates::Accounts, BkPaneTemplates::Payments,
    BkPaneTemplates::Debts, BkPaneTemplates::Expenses, BkPaneTemplates::Receipts, BkPaneTemplates::Transfers,
    BkPaneTemplates::Balance, BkPaneTemplates::Movements};

// Goes through the tabs twice in each language. The first round records the pane made for each
// tab, and the second must find the same objects again.
TEST_F(CBookKeepingDlgTest, EachPaneIsMadeOnceOnItsFirstShowingInBothDirections)
{
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        CBookKeepingDlg dialog(nullptr, &app->database);
        dialog.Create();
        EXPECT_EQ(dialog.templateId(), hebrew ? 219 : 218);
        EXPECT_EQ(dialog.tabs()->GetItemCount(), BkPaneCount);
        EXPECT_EQ(dialog.tabs()->GetCurSel(), 0) << "it opens on the member accounts";
        CBkBaseDialog* made[BkPaneCount] = {};
        for (int round = 0; round < 2; ++round) {
            for (int tab = 0; tab < BkPaneCount; ++tab) {
                dialog.tabs()->SetCurSel(tab);
                CBkBaseDialog* pane = dialog.pane(BkPane(tab));
                ASSERT_TRUE(pane->isCreated()) << tab;
                if (round == 0)
                    made[tab] = pane;
                EXPECT_EQ(pane, made[tab]) << "made once";
                EXPECT_EQ(pane->parentWidget(), dialog.tabs()) << "on the strip's page";
                EXPECT_EQ(pane->templateId(), paneTemplates[tab].choose(hebrew));
                EXPECT_EQ(pane->geometry(), dialog.pageRect()) << "the pane fills the strip's page";
                EXPECT_TRUE(pane->isColorSet());
                // The pane just chosen must be the only visible one, since they all lie on the
                // same area of the strip.
                for (int other = 0; other < BkPaneCount; ++other)
                    EXPECT_EQ(dialog.pane(BkPane(other))->isVisible(), other == tab) << tab << " " << other;
                EXPECT_FALSE(dialog.refreshTable().NeedsRefresh(BkPane(tab))) << "refreshed on showing";
            }
        }
        // The page settles when the dialog is laid out; the pane follows it.
        dialog.resize(dialog.size() + QSize(120, 80));
        // Layout runs from the event queue, so the new size of the page is known only after this
        // call.
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog.pane(BkPane(BkPaneCount - 1))->geometry(), dialog.pageRect()) << "after the window grew";
        dialog.pressButton(IDCANCEL);
    }
}

// In a right-to-left window the bar's minimum has to show the first columns, at the right, with
// the thumb on that side too. Columns and thumb are checked apart because either could be mirrored
// without the other.
TEST_F(CBookKeepingDlgTest, InHebrewAGridScrollsFromTheRightWhereItsFirstColumnsStand)
{
    useHebrew();
    execute("INSERT INTO credits (id, main_id, member_id, amount, means, date, comment) VALUES "
            "(1, 1, 0, 36, -1, date('now'), 'a long comment')");
    CBookKeepingDlg window(nullptr, &app->database);
    window.Create();
    auto* accounts = qobject_cast<CBkAdvancedDlg*>(window.pane(BkPaneAccounts));
    window.tabs()->SetCurSel(BkPanePayments);
    for (CGridCtrl* grid : {static_cast<CBkListPane*>(window.pane(BkPanePayments))->grid(), accounts->membersGrid(),
             accounts->statementGrid()}) {
        SCOPED_TRACE(grid->parentWidget()->metaObject()->className());
        // Three times the grid's width in the last column makes sure there is something to scroll,
        // whatever the other widths are.
        grid->SetColumnWidth(grid->GetColumnCount() - 1, 3 * grid->width()); // more than the grid shows
        QCoreApplication::processEvents();
        QScrollBar* bar = grid->horizontalScrollBar();
        ASSERT_GT(bar->maximum(), bar->minimum());
        bar->setValue(bar->minimum());
        const int viewport = grid->viewport()->width();
        EXPECT_GT(grid->columnViewportPosition(0), viewport / 2) << "the first column at the right";
        EXPECT_GT(ScrollBarLook::thumb(bar).center().x(), bar->width() / 2) << "and the thumb with it";
        bar->setValue(bar->maximum());
        EXPECT_LT(ScrollBarLook::thumb(bar).center().x(), bar->width() / 2);
    }
}

// After opening, only the accounts pane exists and is up to date. The others keep their refresh
// flag until their tab is chosen.
TEST_F(CBookKeepingDlgTest, PanesNotYetShownAreNotMadeAndWaitForTheirRefresh)
{
    CBookKeepingDlg dialog(nullptr, &app->database);
    dialog.Create();
    EXPECT_TRUE(dialog.pane(BkPaneAccounts)->isCreated());
    EXPECT_FALSE(dialog.refreshTable().NeedsRefresh(BkPaneAccounts));
    for (int tab = 1; tab < BkPaneCount; ++tab) {
        EXPECT_FALSE(dialog.pane(BkPane(tab))->isCreated()) << tab;
        EXPECT_TRUE(dialog.refreshTable().NeedsRefresh(BkPane(tab))) << tab;
    }
    dialog.tabs()->SetCurSel(BkPanePayments);
    // Reported from the payments pane, the change makes the accounts pane, already shown and up to
    // date, need a refresh again. Going back to its tab does that.
    dialog.MarkChanged(PaymentsChanged, BkPanePayments);
    EXPECT_TRUE(dialog.refreshTable().NeedsRefresh(BkPaneAccounts));
    dialog.tabs()->SetCurSel(BkPaneAccounts);
    EXPECT_FALSE(dialog.refreshTable().NeedsRefresh(BkPaneAccounts));
}

// Create is not called: the lists must be there from the constructor on, as the panes read them.
TEST_F(CBookKeepingDlgTest, TheSharedListsAreLoadedWhenTheWindowIsBuilt)
{
    execute("INSERT INTO payment_method (id, name) VALUES (2, 'Bit')");
    execute("INSERT INTO debt_types (id, name) VALUES (1, 'Kiddush')");
    execute("INSERT INTO bank_accounts (id, name, init_amount) VALUES (-1, NULL, 20), (4, 'Leumi', 0)");
    CBookKeepingDlg dialog(nullptr, &app->database);
    // The built-in means have negative codes and a method of the user's keeps its row id, here 2.
    EXPECT_EQ(dialog.m_paymentMeansCodes, (QList<int> {-1, -2, -3, -4, -5, -6, 2}));
    // Debt types differ: 0 to 2 are built in, and the user's row with id 1 gets code 4.
    EXPECT_EQ(dialog.m_debtTypeCodes, (QList<int> {0, 1, 2, 4}));
    EXPECT_EQ(dialog.m_debtTypeNames.last(), "Kiddush");
    ASSERT_TRUE(dialog.bankAccounts());
    EXPECT_EQ(dialog.bankAccounts()->GetRowCount(), 2);
}

// Enter sends IDOK, which must leave the window open, while IDCANCEL ends it and stores its size.
// The second window opens with a stored size, and the pane on each tab must still fill the page.
TEST_F(CBookKeepingDlgTest, BackKeepsTheWindowSizeAndEnterDoesNotClose)
{
    {
        CBookKeepingDlg dialog(nullptr, &app->database);
        dialog.Create();
        dialog.resize(1000, 700);
        dialog.dispatchCommand(IDOK);
        EXPECT_FALSE(dialog.isEnded());
        dialog.pressButton(IDCANCEL);
        EXPECT_TRUE(dialog.isEnded());
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM wnd_sizes WHERE name='bookkeeping'"), 1);
    CBookKeepingDlg again(nullptr, &app->database);
    again.Create();
    for (int tab = 0; tab < BkPaneCount; ++tab) {
        again.tabs()->SetCurSel(tab);
        EXPECT_EQ(again.pane(BkPane(tab))->geometry(), again.pageRect()) << tab;
    }
}

} // namespace
