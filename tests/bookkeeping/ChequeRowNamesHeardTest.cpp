// The cheque rows of the payment entry as a screen reader hears them, in
// English and in Hebrew: rows alike are numbered from the top, and a row put
// in above others numbers them anew; the reader, which keeps the names it once
// read, is told so, and says the row's new number when the caret comes to it.
#include "BookkeepingFixture.h"
#include "CachingReader.h"
#include "DisplayServers.h"
#include "OnTheAccessibilityBus.h"
#include "StepsInModal.h"

#include "bookkeeping/CBkAddCreditCheckDlg.h"
#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkCreditsDlg.h"
#include "bookkeeping/PaymentMeans.h"
#include "calendar/LocalClock.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

class ChequeRowNamesHeardTest : public BookkeepingFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        LocalClock::setToday(QDate(2024, 3, 5));
        execute("INSERT INTO members (id, fname, lname, deleted, dead) VALUES (7, 'Moshe', 'Cohen', 0, 0)");
        if (GetParam())
            useHebrew();
    }
    void TearDown() override
    {
        QAccessible::installUpdateHandler(nullptr);
        LocalClock::setToday(QDate());
        BookkeepingFixture::TearDown();
    }
    static void press(QAbstractButton* button)
    {
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        QApplication::processEvents();
    }
    // What the reader says as the caret comes to the row's amount from the
    // row's "+" button: a caret already there comes to nothing, and is told
    // nothing.
    static QString heardAt(const CBkAddCreditCheckDlg* row)
    {
        row->addLineButton()->setFocus(Qt::TabFocusReason);
        CachingReader::said.clear();
        row->amountEdit()->setFocus(Qt::BacktabFocusReason);
        QApplication::processEvents();
        return CachingReader::said;
    }
};

// Run on a display with the accessibility bus (below): elsewhere nothing is
// told to any reader, since no platform reader makes it active.
TEST_P(ChequeRowNamesHeardTest, DISABLED_OnTheBusARowPutInAboveOthersTellsTheirNewNumbers)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 20000)) << "no reader is told anything";
    auto window = bookkeepingOn(BkPanePayments);
    const QString name = QCoreApplication::translate("CBkAddCreditCheckDlg", "Cheque amount");
    const bool entered = StepsInModal<CBkAddCreditDlg>(
        [&] { window->pane(BkPanePayments)->pressButton(CBkCreditsDlg::AddCredit); },
        [&](CBkAddCreditDlg& entry) {
            // A focus is told to a reader only in the window the display has
            // made active, as it does the entry a user opened.
            entry.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&entry)) << "the entry is never the active window";
            auto* means = qobject_cast<QComboBox*>(entry.item(CBkAddCreditDlg::Means));
            means->setCurrentIndex(means->findData(MeansCheque));
            emit means->activated(means->currentIndex());
            // Three rows, the middle one taken out: the first and the last are
            // rows 1 and 2, and a row put in after the first stands between them.
            CBkAddCreditCheckDlg* first = entry.chequeLines().front();
            press(first->addLineButton());
            press(entry.chequeLines()[1]->addLineButton());
            ASSERT_EQ(entry.chequeLines().size(), 3u);
            press(entry.chequeLines()[1]->removeLineButton());
            ASSERT_EQ(entry.chequeLines().size(), 2u);
            CBkAddCreditCheckDlg* last = entry.chequeLines().back();
            CachingReader::kept.clear();
            QAccessible::installUpdateHandler(&CachingReader::hear);
            EXPECT_EQ(heardAt(first).toStdString(), (name + QStringLiteral(" 1")).toStdString());
            EXPECT_EQ(heardAt(last).toStdString(), (name + QStringLiteral(" 2")).toStdString());

            press(first->addLineButton());
            ASSERT_EQ(entry.chequeLines().size(), 3u);
            ASSERT_EQ(entry.chequeLines().back(), last) << "the new row stands between them";
            EXPECT_EQ(heardAt(entry.chequeLines()[1]).toStdString(), (name + QStringLiteral(" 2")).toStdString());
            EXPECT_EQ(heardAt(last).toStdString(), (name + QStringLiteral(" 3")).toStdString());
            EXPECT_EQ(heardAt(first).toStdString(), (name + QStringLiteral(" 1")).toStdString());
            QAccessible::installUpdateHandler(nullptr);
            Dialog::answerNextModal(IDNO);
            entry.pressButton(IDCANCEL);
            Dialog::clearPreAnswers();
        });
    EXPECT_TRUE(entered);
}

TEST_P(ChequeRowNamesHeardTest, ARowPutInAboveOthersTellsTheReaderTheirNewNumbers)
{
    ExpectPassesOnTheAccessibilityBus(QStringLiteral("DISABLED_OnTheBusARowPutInAboveOthersTellsTheirNewNumbers"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ChequeRowNamesHeardTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Hebrew" : "English"; });

} // namespace
