// F5 or a pane's refresh button pressed while a period field of the
// bookkeeping window holds a text that is no day: the field says why, with
// its own words, and the list is not read again for the period the field no
// longer shows; once the text is a day, the list is read for it.
#include "BookkeepingFixture.h"

#include "bookkeeping/CBkAdvanced1Dlg.h"
#include "bookkeeping/CBkAdvanced2Dlg.h"
#include "bookkeeping/CBkAdvancedDlg.h"
#include "bookkeeping/CBkListPane.h"
#include "platform/widgets/CGridCtrl.h"
#include "ui/CEditDate.h"

#include <QTest>

#include <functional>

namespace {

// What the shared check needs to drive one period field: where the field and its button are, and
// which grid shows whether the list was read. The functions take the pane because it exists only
// once its window is open.
struct PeriodPane {
    const char* name;
    BkPane pane;
    // The half of the pane that holds the period field, its field and refresh button.
    std::function<Dialog*(CBkBaseDialog*)> half;
    int field;
    int refreshButton;
    std::function<CGridCtrl*(CBkBaseDialog*)> grid;
};

// Six panes hold one list each and serve as their own half. The accounts pane is listed twice,
// once for each half with its own period field and button, which makes eight cases.
std::vector<PeriodPane> periodPanes()
{
    const auto itself = [](CBkBaseDialog* pane) -> Dialog* { return pane; };
    // The static_cast is unchecked, so this may be used only for panes that are a CBkListPane; the
    // accounts pane has its own functions below.
    const auto listGrid = [](CBkBaseDialog* pane) { return static_cast<CBkListPane*>(pane)->grid(); };
    std::vector<PeriodPane> panes;
    for (auto [name, pane] :
        {std::pair {"payments", BkPanePayments}, {"debts", BkPaneDebts}, {"expenses", BkPaneExpenses},
            {"transfers", BkPaneTransfers}, {"balance", BkPaneBalance}, {"movements", BkPaneMovements}})
        panes.push_back({name, pane, itself, CBkListPane::ToDate, CBkListPane::RefreshButton, listGrid});
    const auto accounts = [](CBkBaseDialog* pane) { return static_cast<CBkAdvancedDlg*>(pane); };
    panes.push_back({"accounts, members' half", BkPaneAccounts,
        [accounts](CBkBaseDialog* pane) -> Dialog* { return accounts(pane)->membersPane(); }, CBkAdvancedDlg::FromLeft,
        CBkAdvancedDlg::RefreshMembers, [accounts](CBkBaseDialog* pane) { return accounts(pane)->membersGrid(); }});
    // This half is watched through the members' grid as well, so its refresh is expected to read
    // that list again.
    panes.push_back({"accounts, statement's half", BkPaneAccounts,
        [accounts](CBkBaseDialog* pane) -> Dialog* { return accounts(pane)->statementPane(); }, CBkAdvancedDlg::ToRight,
        CBkAdvancedDlg::RefreshStatement, [accounts](CBkBaseDialog* pane) { return accounts(pane)->membersGrid(); }});
    return panes;
}

class RefreshOverARefusedPeriodTest : public BookkeepingFixture {
protected:
    // A row no reading of the database gives: gone when the list is read again.
    static void markUnread(CGridCtrl* grid)
    {
        const int row = grid->InsertRow(QStringLiteral("not read again"));
        grid->SetItemText(row, 0, QStringLiteral("not read again"));
    }
    // Row 0 is left out of the search; the marker is found only from row 1 on.
    static bool stillUnread(CGridCtrl* grid)
    {
        for (int row = 1; row < grid->GetRowCount(); ++row)
            if (grid->GetItemText(row, 0) == QLatin1String("not read again"))
                return true;
        return false;
    }
    // Clicks into the field and types the text over what it shows, key by key.
    static void typeOver(CEditDate* field, const QString& typed)
    {
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        field->home(false);
        for (QChar ch : typed)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    // Takes each pane through two rounds with the given way of refreshing. In the first the field
    // holds 31 February: the refusal must show and the marker row must survive. In the second a
    // real day is typed: no balloon may show and the marker must be gone. A failed ASSERT leaves
    // this function, so the panes after it are not tried.
    void expectEachPane(const std::function<void(Dialog& half, int refreshButton, CEditDate* field)>& refresh)
    {
        for (const PeriodPane& p : periodPanes()) {
            SCOPED_TRACE(p.name);
            std::unique_ptr<CBookKeepingDlg> window = bookkeepingOn(p.pane);
            QApplication::setActiveWindow(window.get());
            CBkBaseDialog* pane = window->pane(p.pane);
            Dialog& half = *p.half(pane);
            auto* field = dynamic_cast<CEditDate*>(half.item(p.field));
            ASSERT_NE(field, nullptr);
            const QString shown = field->text();
            typeOver(field, QStringLiteral("31022024")); // 31 February: no day
            ASSERT_TRUE(field->IsRefused()) << field->text().toStdString();
            const QString refused = field->text();
            // Any balloon the typing itself raised is closed, so the one read below can only come
            // from the refresh.
            closeBalloons();
            markUnread(p.grid(pane));
            refresh(half, p.refreshButton, field);
            EXPECT_EQ(balloonText(), field->RefusalText()) << "the field's own words";
            EXPECT_TRUE(stillUnread(p.grid(pane))) << "the list was read again for the period it held";
            EXPECT_EQ(field->text(), refused) << "the text stays for correcting";
            closeBalloons();

            // Types back the day the field showed at first, as digits only: 31/12/2024 becomes
            // 31122024. A field that was empty gets 31 December 2024, since the second round needs
            // a day.
            typeOver(field, shown.isEmpty() ? QStringLiteral("31122024") : QString(shown).remove(u'/'));
            refresh(half, p.refreshButton, field);
            EXPECT_EQ(balloonText(), QString());
            EXPECT_FALSE(stillUnread(p.grid(pane))) << "a day typed: the list is read for it";
            closeBalloons();
        }
    }
};

TEST_F(RefreshOverARefusedPeriodTest, F5InTheFieldSaysItsWordsAndReadsNothing)
{
    expectEachPane([](Dialog&, int, CEditDate* field) {
        QTest::keyClick(field, Qt::Key_F5);
        // Lets queued work run before the balloon and the list are looked at.
        QCoreApplication::processEvents();
    });
}

TEST_F(RefreshOverARefusedPeriodTest, TheRefreshButtonSaysTheFieldsWordsAndReadsNothing)
{
    expectEachPane([](Dialog& half, int refreshButton, CEditDate*) {
        QWidget* button = half.item(refreshButton);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QCoreApplication::processEvents();
    });
}

// Covers the from field of the payments pane, where the shared check uses the to field. The period
// is noted before typing, because a refused text must not change the period the pane holds.
TEST_F(RefreshOverARefusedPeriodTest, InHebrewTheFieldsWordsAreHebrew)
{
    useHebrew();
    std::unique_ptr<CBookKeepingDlg> window = bookkeepingOn(BkPanePayments);
    QApplication::setActiveWindow(window.get());
    auto* pane = static_cast<CBkListPane*>(window->pane(BkPanePayments));
    auto* field = dynamic_cast<CEditDate*>(pane->item(CBkListPane::FromDate));
    const CivilDate held = pane->period().from;
    typeOver(field, QStringLiteral("31022024"));
    closeBalloons();
    markUnread(pane->grid());
    QTest::keyClick(field, Qt::Key_F5);
    EXPECT_EQ(balloonText(), field->RefusalText());
    // The words looked for say that there is no such day in this month. Comparing with RefusalText
    // alone would also pass if both were still in English.
    EXPECT_TRUE(balloonText().contains(QString::fromUtf16(u"אין יום כזה בחודש זה"))) << balloonText().toStdString();
    EXPECT_TRUE(stillUnread(pane->grid()));
    EXPECT_EQ(pane->period().from, held);
}

} // namespace
