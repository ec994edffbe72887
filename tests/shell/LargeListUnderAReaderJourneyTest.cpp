// A large congregation's members index, opened from the main window, its
// every cell visited by a screen reader, closes with Back at once: it once
// left the program busy for many minutes removing what the reader had seen.
#include "Journey.h"

#include "support/Congregation.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QElapsedTimer>

namespace {

class LargeListUnderAReaderJourney : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        FillCongregation(*app->database.GetDatabase(), 1);
        QAccessible::setActive(true); // as when a reader is attached
    }
    void TearDown() override
    {
        QAccessible::setActive(false);
        JourneyTest::TearDown();
    }
};

TEST_P(LargeListUnderAReaderJourney, TheMembersIndexWalkedByAReaderClosesAtOnce)
{
    int rows = 0;
    int columns = 0;
    int cellsRead = 0;
    QElapsedTimer closing;
    openThrough(*main, CVelmo2Dlg::MembersIndex, [&](Dialog& window) {
        auto* grid = window.findChild<CGridCtrl*>();
        ASSERT_NE(grid, nullptr);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(grid);
        ASSERT_TRUE(list && list->tableInterface());
        QAccessibleTableInterface* table = list->tableInterface();
        rows = table->rowCount();
        columns = grid->model()->columnCount();
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                if (QAccessibleInterface* cell = table->cellAt(row, column); cell && cell->isValid())
                    cellsRead += cell->text(QAccessible::Name).isNull() ? 0 : 1;
        closing.start();
        window.pressButton(IDCANCEL); // Back
    });
    const qint64 closed = closing.elapsed();
    EXPECT_GE(rows, 9000) << "the 2,000 families' members";
    EXPECT_GE(cellsRead, rows * 10);
    EXPECT_GE(columns, 16) << "a list as wide as the one that hung";
    // It took over ten minutes; bench/MembersIndexBench measures it.
    EXPECT_LT(closed, 10000) << "ms from Back until the window was gone";
}

INSTANTIATE_TEST_SUITE_P(
    Journeys, LargeListUnderAReaderJourney, testing::Values(JourneyGround {false, false}), JourneyName);

} // namespace
