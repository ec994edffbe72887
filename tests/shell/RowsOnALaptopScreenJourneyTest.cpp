// The entries that add rows as they are asked for (the donation lines of an
// honour, the cheques of a payment), reached from the main window, with
// more rows than the screen has room for: each stays wholly on the screen's
// free area, centred on the window it was opened from as far as the screen
// lets it, its buttons in sight; the rows scroll in their place, and the row
// that Tab reaches is scrolled into view. Offscreen the cases check the
// program's own reckoning; they run again on a 1366 x 768 X server under a
// reparenting window manager, where the server tells where the window is.
#include "DisplayServers.h"
#include "Journey.h"

#include "aliyot/CAddAliaDlg.h"
#include "aliyot/CAddAliaDonDlg.h"
#include "aliyot/CManageQueuesDlg.h"
#include "bookkeeping/CBkAddCreditCheckDlg.h"
#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkCreditsDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "bookkeeping/PaymentMeans.h"
#include "ui/CTabST.h"
#include "platform/widgets/WindowPlacement.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QWindow>

namespace {

class RowsOnALaptopScreen : public JourneyTest {
protected:
    // Where the window stands on the screen, as the server has it where there is one.
    static QRect frameOf(const QWidget& window)
    {
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            return testsupport::FrameOnServer(*window.windowHandle());
        return window.frameGeometry();
    }

    // Adds rows with Space on the last row's "+", as a user adds them, and
    // looks at the window after each.
    static void addRowsAndLook(Dialog& entry, Dialog& opener, int rows,
        const std::function<QAbstractButton*()>& lastAddButton, const std::function<QWidget*()>& lastField)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&entry, 20000));
        const QRect area = FreeScreenArea(&entry);
        for (int row = 1; row < rows; ++row) {
            QAbstractButton* add = lastAddButton();
            add->setFocus(Qt::TabFocusReason);
            QTest::keyClick(add, Qt::Key_Space);
            QCoreApplication::processEvents();
        }
        // The window manager's moves are in by now.
        QTest::qWait(QGuiApplication::platformName() == QLatin1String("xcb") ? 500 : 0);
        const QRect frame = frameOf(entry);
        EXPECT_TRUE(area.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                          << frame.height() << " on " << area.width() << "x" << area.height();
        const QRect placed = KeptWithin(CentredOn(frameOf(opener), frame.size()), area);
        EXPECT_LE((placed.topLeft() - frame.topLeft()).manhattanLength(), 4)
            << "at " << frame.x() << "," << frame.y() << ", not " << placed.x() << "," << placed.y();
        for (int id : {int(IDOK), int(IDCANCEL)}) {
            QWidget* button = entry.item(id);
            EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect()) << "button " << id << " cut";
        }
        // Tab from the row before the last comes to the last row, in sight.
        QWidget* last = lastField();
        QWidget* before = last->previousInFocusChain();
        while (before && !(before->focusPolicy() & Qt::TabFocus))
            before = before->previousInFocusChain();
        ASSERT_NE(before, nullptr);
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), last);
        EXPECT_FALSE(last->visibleRegion().isEmpty()) << "the row Tab reached is out of sight";
    }
};

TEST_P(RowsOnALaptopScreen, AnEntryWithMoreRowsThanTheScreenHoldsStaysOnItWithItsButtonsInSight)
{
    constexpr int kRows = 16;
    SCOPED_TRACE("donation lines of an honour");
    main->show();
    openThrough(*main, CVelmo2Dlg::ManageQueues, [&](Dialog& honours) {
        openThrough(honours, CManageQueuesDlg::Add, [&](Dialog& window) {
            auto& entry = static_cast<CAddAliaDlg&>(window);
            addRowsAndLook(
                entry, honours, kRows, [&] { return entry.donationLines().back()->addLineButton(); },
                [&] { return entry.donationLines().back()->amountEdit(); });
            EXPECT_EQ(int(entry.donationLines().size()), kRows);
        });
    });
}

TEST_P(RowsOnALaptopScreen, APaymentWithMoreChequesThanTheScreenHoldsStaysOnItWithItsButtonsInSight)
{
    constexpr int kRows = 20;
    main->show();
    openThrough(*main, CVelmo2Dlg::BookKeeping, [&](Dialog& window) {
        auto* bookkeeping = qobject_cast<CBookKeepingDlg*>(&window);
        ASSERT_NE(bookkeeping, nullptr);
        bookkeeping->tabs()->SetCurSel(BkPanePayments);
        bookkeeping->OnTabChanged(BkPanePayments);
        openThrough(*bookkeeping->pane(BkPanePayments), CBkCreditsDlg::AddCredit, [&](Dialog& opened) {
            auto& entry = static_cast<CBkAddCreditDlg&>(opened);
            auto* means = qobject_cast<QComboBox*>(entry.item(CBkAddCreditDlg::Means));
            means->setCurrentIndex(means->findData(MeansCheque));
            emit means->activated(means->currentIndex());
            addRowsAndLook(
                entry, *bookkeeping, kRows, [&] { return entry.chequeLines().back()->addLineButton(); },
                [&] { return entry.chequeLines().back()->amountEdit(); });
            EXPECT_EQ(int(entry.chequeLines().size()), kRows);
        });
    });
}

INSTANTIATE_TEST_SUITE_P(Journeys, RowsOnALaptopScreen,
    testing::Values(JourneyGround {false, false}, JourneyGround {true, false}), JourneyName);

TEST(RowsOnALaptopScreenOnAnXServer, PassesUnderAReparentingWindowManager)
{
    testsupport::ExpectPassUnderAWindowManager(QStringLiteral("*RowsOnALaptopScreen.*"), 4);
}

} // namespace
