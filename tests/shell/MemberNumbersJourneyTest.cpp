// A member's number that names no member, in each entry that takes one (a
// payment, a debt, an honour, a personal date), reached from the main window
// as the office reaches it: Tab and Save say that no member has that number,
// in the window's language (Save also that nothing was saved, Tab, which
// saves nothing, only the number), take the user back to the field with the
// number selected, and store nothing, however the number came.
#include "Journey.h"

#include "BalloonOnScreen.h"
#include "TypedDates.h"

#include "aliyot/CAddAliaDlg.h"
#include "aliyot/CManageQueuesDlg.h"
#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkAddDebtDlg.h"
#include "bookkeeping/CBkCreditsDlg.h"
#include "bookkeeping/CBkDebtsDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "members/CAddPrefDlg.h"
#include "members/CMemberPreferencesDlg.h"
#include "ui/CTabST.h"

namespace {

class MemberNumbersJourney : public JourneyTest {
protected:
    // An entry as its window opens it from the main window.
    struct Entry {
        const char* what;
        const char* table; // where it would be stored
        std::function<void(const std::function<void(Dialog&)>&)> open;
    };
    std::vector<Entry> entries()
    {
        const auto inBookkeeping = [this](BkPane pane, int opener, const std::function<void(Dialog&)>& inside) {
            openThrough(*main, CVelmo2Dlg::BookKeeping, [&](Dialog& window) {
                auto* bookkeeping = qobject_cast<CBookKeepingDlg*>(&window);
                ASSERT_NE(bookkeeping, nullptr);
                CTabST* tabs = bookkeeping->tabs();
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabOutline(pane, false).boundingRect().center());
                openThrough(*bookkeeping->pane(pane), opener, inside);
            });
        };
        return {
            {"a payment", "credits",
                [=](const auto& inside) { inBookkeeping(BkPanePayments, CBkCreditsDlg::AddCredit, inside); }},
            {"a debt", "debts", [=](const auto& inside) { inBookkeeping(BkPaneDebts, CBkDebtsDlg::AddDebt, inside); }},
            {"an honour", "aliot",
                [this](const auto& inside) {
                    openThrough(*main, CVelmo2Dlg::ManageQueues,
                        [&](Dialog& honours) { openThrough(honours, CManageQueuesDlg::Add, inside); });
                }},
            {"a personal date", "member_prefs",
                [this](const auto& inside) {
                    openThrough(*main, CVelmo2Dlg::MemberPreferences,
                        [&](Dialog& dates) { openThrough(dates, CMemberPreferencesDlg::Add, inside); });
                }},
        };
    }
    static QLineEdit* memberNumber(Dialog& entry)
    {
        return qobject_cast<QLineEdit*>(entry.item(CBkAddCreditDlg::MemberIdEdit)); // 1221 in every entry
    }
    static void closeBalloons()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* balloon = qobject_cast<CBalloonHelp*>(widget))
                balloon->closeBalloon();
    }
};

TEST_P(MemberNumbersJourney, ANumberOfNoMemberIsRefusedWithItsWords)
{
    const QString said = Translate("Global", "NO_SUCH_MEMBER_NUMBER").arg(77);
    const QString saidAtTab = Translate("Global", "NO_SUCH_MEMBER_NUMBER_TYPED").arg(77);
    ASSERT_TRUE(said.contains("77") && saidAtTab.contains("77"));
    ASSERT_NE(said, saidAtTab);
    for (const Entry& e : entries()) {
        SCOPED_TRACE(e.what);
        const int rows = scalar(QStringLiteral("SELECT count(*) FROM %1").arg(e.table));
        // Typed, then Tab.
        e.open([&](Dialog& entry) {
            QLineEdit* number = memberNumber(entry);
            ASSERT_NE(number, nullptr);
            QApplication::setActiveWindow(&entry);
            number->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(number, "77");
            QTest::keyClick(number, Qt::Key_Tab);
            EXPECT_EQ(entry.focusWidget(), number) << "Tab is refused";
            EXPECT_EQ(number->selectedText(), "77");
            EXPECT_EQ(BalloonTextAt(number), saidAtTab) << "and says why";
            closeBalloons();
            entry.pressButton(IDOK);
            EXPECT_FALSE(entry.isEnded());
            EXPECT_EQ(BalloonTextAt(number), said);
            EXPECT_EQ(entry.focusWidget(), number);
            closeBalloons();
        });
        // Set whole by a screen reader, the field never left.
        e.open([&](Dialog& entry) {
            QLineEdit* number = memberNumber(entry);
            ASSERT_NE(number, nullptr);
            typeddates::setByAScreenReader(number, typeddates::Reader::Value, "77");
            entry.pressButton(IDOK);
            EXPECT_FALSE(entry.isEnded());
            EXPECT_EQ(BalloonTextAt(number), said);
            EXPECT_EQ(entry.focusWidget(), number);
            EXPECT_EQ(number->selectedText(), "77");
            closeBalloons();
        });
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1").arg(e.table)), rows) << "nothing stored";
    }
}

INSTANTIATE_TEST_SUITE_P(Journeys, MemberNumbersJourney, testing::ValuesIn(everyJourneyGround), JourneyName);

} // namespace
