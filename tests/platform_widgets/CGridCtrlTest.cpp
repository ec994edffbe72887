/*
 * Drives a list grid through its own calls, through mouse clicks and through its Qt model and
 * header, and checks that they agree. The grid's row numbers count the heading row while the
 * model's do not, so grid row 1 is model row 0 and several tests convert between the two. Small
 * helpers build a grid with headings and fill its rows; the tests then load, sort, hide or move
 * and read back texts, signals, layout strings or pixels. A popup menu holds up the call that
 * opens it, so whatever is to happen inside it is queued on a timer beforehand.
 */
#include "platform/widgets/CGridCtrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// A grid as the list windows set one up: a heading row and named columns.
std::unique_ptr<CGridCtrl> makeGrid(int columns)
{
    auto grid = std::make_unique<CGridCtrl>();
    // The row count includes the fixed row, so with both at 1 the grid has a heading and no data,
    // and the first InsertRow gives row 1.
    grid->SetFixedRowCount(1);
    grid->SetRowCount(1);
    for (int col = 0; col < columns; ++col)
        grid->InsertColumn(QStringLiteral("Heading %1").arg(col));
    grid->SetHeaderSort(true);
    grid->EnableColumnReorder(true);
    grid->resize(600, 300);
    return grid;
}

// InsertRow without a position appends, so in a new grid the text at list index i lands in grid
// row i + 1.
void addRows(CGridCtrl& grid, const QStringList& firstColumn)
{
    for (const QString& text : firstColumn)
        grid.InsertRow(text);
}

QStringList columnTexts(const CGridCtrl& grid, int col)
{
    QStringList texts;
    // Starts after the fixed rows, so the heading is not part of the texts compared.
    for (int row = grid.GetFixedRowCount(); row < grid.GetRowCount(); ++row)
        texts << grid.GetItemText(row, col);
    return texts;
}

// Chooses the entry of the next popup menu that shows the given text.
void chooseInNextMenu(const QString& text)
{
    // Has to be called before the menu is opened, because the opening call returns only when the
    // menu has closed. The timer fires inside the menu's own event loop.
    QTimer::singleShot(0, [text] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            if (action->text() == text)
                action->trigger();
        // Triggering an action from code does not close the menu, so without this the call that
        // opened it would not return.
        menu->close();
    });
}

// The picture of the text of a grid's one cell, inside its rule lines.
QImage cellPicture(bool rightToLeft, const QString& text)
{
    auto grid = makeGrid(1);
    grid->SetRightToLeft(rightToLeft);
    const int row = grid->InsertRow(text);
    grid->SetItemFormat(row, 0, Qt::AlignRight);
    grid->SetColumnWidth(0, 160);
    grid->show();
    QApplication::processEvents();
    // Model index 0 is the first data row. Two pixels come off each side because a rule line in
    // the picture would count as ink of full height.
    const QRect cell = grid->visualRect(grid->model()->index(0, 0)).adjusted(2, 2, -2, -2);
    return grid->viewport()->grab(cell).toImage();
}

// How tall the ink of the leftmost inked column of a picture is: a minus or
// a full stop is short, a digit or a capital tall.
int leftmostInkHeight(const QImage& picture)
{
    // The first column from the left with a pixel darker than 128 decides. The height runs from
    // its topmost to its lowest dark pixel, gaps included: ink in rows 7 and 8 gives 2. A picture
    // without ink gives 0.
    for (int x = 0; x < picture.width(); ++x) {
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < picture.height(); ++y)
            if (qGray(picture.pixel(x, y)) < 128) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        if (top >= 0)
            return bottom - top + 1;
    }
    return 0;
}

} // namespace

TEST(CGridCtrl, RowsAndCellsAreCountedWithTheHeadingRow)
{
    auto grid = makeGrid(3);
    const int row = grid->InsertRow(QStringLiteral("first"));
    EXPECT_EQ(1, row);
    EXPECT_EQ(2, grid->GetRowCount());
    EXPECT_EQ(QStringLiteral("Heading 1"), grid->GetItemText(0, 1));
    grid->SetItemTextFmt(row, 2, "%.2f", 12.5);
    // The value needs more than 32 bits, so it comes back whole only if the cell data is 64 bits
    // wide.
    grid->SetItemData(row, 0, 0x123456789LL);
    EXPECT_EQ(QStringLiteral("12.50"), grid->GetItemText(row, 2));
    EXPECT_EQ(0x123456789LL, grid->GetItemData(row, 0));
    EXPECT_EQ(QString(), grid->GetItemText(5, 0)) << "out of range reads as empty";
    // Three columns are numbered 0 to 2, so column 3 does not exist and the write is refused.
    EXPECT_FALSE(grid->SetItemText(1, 3, QStringLiteral("x")));
    EXPECT_EQ(1, grid->model()->rowCount()) << "the heading row is the view's header, not a row";
    // Removes the data rows only; the heading is a fixed row, so the count goes back to 1 and not
    // to 0.
    grid->DeleteNonFixedRows();
    EXPECT_EQ(1, grid->GetRowCount());
}

// A list of many thousand rows is filled between BeginLoad and EndLoad: the
// view hears of it once, not of every row and cell.
TEST(CGridCtrl, RowsFilledInOneLoadReachTheViewOnce)
{
    auto grid = makeGrid(3);
    addRows(*grid, {QStringLiteral("kept")});
    QSignalSpy resets(grid->model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(grid->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(grid->model(), &QAbstractItemModel::dataChanged);
    grid->BeginLoad();
    grid->BeginLoad(); // a helper that loads a part opens its own
    for (int i = 0; i < 500; ++i) {
        const int row = grid->InsertRow(QString::number(i));
        grid->SetItemText(row, 1, QStringLiteral("text %1").arg(i));
        grid->SetItemText(row, 2, QStringLiteral("more %1").arg(i));
    }
    // Takes out "kept", which still stands in row 1, in the middle of the load. That leaves 1 +
    // 500 - 1 = 500 rows and moves "0" up to grid row 1, so "499" ends at model row 499.
    grid->DeleteRow(1);
    grid->EndLoad();
    // Loads nest: the first EndLoad closes only the inner one, and the view must not hear anything
    // before the outer one ends.
    EXPECT_EQ(resets.count(), 0) << "until the last load ends";
    grid->EndLoad();
    // One reset stands for all 500 rows and their cells, so no single insertion or change may be
    // reported as well.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(grid->model()->rowCount(), 500);
    EXPECT_EQ(grid->model()->index(499, 1).data().toString(), QStringLiteral("text 499"));
    EXPECT_EQ(grid->GetItemText(1, 0), QStringLiteral("0"));

    // After the load every change is told again as it happens.
    grid->SetItemText(1, 1, QStringLiteral("changed"));
    EXPECT_EQ(changed.count(), 1);
    grid->InsertRow(QStringLiteral("last"));
    EXPECT_EQ(inserted.count(), 1);
}

TEST(CGridCtrl, HeadingClickSortsByTheColumnTypeAndReversesOnTheSecondClick)
{
    struct Case {
        int type;
        QStringList texts;
        QStringList ascending;
    };
    // Text goes by character code: digits, then capitals, then small letters. Integers are read
    // from the start of the text, so "12 kg" is 12, " 20" is 20, and "abc" counts as 0 and falls
    // between -4 and 3. Decimals take exponents, so "1e1" is 10, and an empty text counts as 0.
    const Case cases[] = {
        {GRID_TYPE_TEXT, {"b", "B", "a", "10", "9"}, {"10", "9", "B", "a", "b"}},
        {GRID_TYPE_INTEGER, {"12 kg", "3", "abc", "-4", " 20"}, {"-4", "abc", "3", "12 kg", " 20"}},
        {GRID_TYPE_DECIMAL, {"1.5", "1.25", "-0.5", "1e1", ""}, {"-0.5", "", "1.25", "1.5", "1e1"}},
    };
    for (const Case& c : cases) {
        auto grid = makeGrid(1);
        grid->SetColumnType(0, c.type);
        addRows(*grid, c.texts);
        grid->SortByHeading(0);
        EXPECT_EQ(c.ascending, columnTexts(*grid, 0)) << "type " << c.type;
        grid->SortByHeading(0);
        QStringList descending = c.ascending;
        // No two texts of a case are equal under its column type, so the descending order is the
        // exact reverse of the ascending one.
        std::reverse(descending.begin(), descending.end());
        EXPECT_EQ(descending, columnTexts(*grid, 0)) << "type " << c.type;
        EXPECT_EQ(QStringLiteral("Heading 0"), grid->GetItemText(0, 0)) << "the heading row stays in place";
    }
}

TEST(CGridCtrl, SortsByDataByCompareFunctionAndByEarlierHeadingsWithinTies)
{
    auto grid = makeGrid(2);
    // Two levels let the heading clicked before the latest one go on deciding between equal rows.
    grid->SetMaxSortLevels(2);
    grid->SetColumnType(1, GRID_TYPE_DATA);
    const QStringList names = {"c", "a", "b", "a"};
    // The order depends on the upper 32 bits: the full values sort the rows as 3, 1, 2, 0, while
    // the lower halves alone would give 3, 2, 0, 1.
    const qint64 keys[] = {(2024LL << 32) | 0x0301, (2023LL << 32) | 0x0C1F, (2024LL << 32) | 0x0101, 5};
    for (int i = 0; i < names.size(); ++i) {
        const int row = grid->InsertRow(names[i]);
        // The text of column 1 is the number of the row as it was inserted, so reading that column
        // after a sort shows which row went where.
        grid->SetItemText(row, 1, QString::number(i));
        grid->SetItemData(row, 1, keys[i]);
    }
    grid->SortByHeading(1); // dates
    EXPECT_EQ(QStringList({"3", "1", "2", "0"}), columnTexts(*grid, 1));
    grid->SortByHeading(0); // names, dates breaking ties
    EXPECT_EQ(QStringList({"a", "a", "b", "c"}), columnTexts(*grid, 0));
    // Rows 1 and 3 are both named "a". Row 3 comes first because its data, 5, is the smaller, as
    // the earlier sort by column 1 had it.
    EXPECT_EQ(QStringList({"3", "1", "2", "0"}), columnTexts(*grid, 1));

    // A compare function overrides the type: here the data reversed.
    grid->SetColumnType(1, GRID_TYPE_CUSTOM);
    // Gives 1 where the data of a is smaller, so a sort that is ascending to the grid lists the
    // largest data first: rows 0, 2, 1, 3.
    grid->SetColumnCompare(1, [](const CGridCell* a, const CGridCell* b, LPARAM) {
        return a->data < b->data ? 1 : (a->data > b->data ? -1 : 0);
    });
    grid->SortByHeading(1);
    EXPECT_EQ(QStringList({"0", "2", "1", "3"}), columnTexts(*grid, 1));
}

TEST(CGridCtrl, SelectionAndFocusFollowTheirRowThroughASort)
{
    auto grid = makeGrid(1);
    addRows(*grid, {"b", "c", "a"});
    // Row 1 holds "b". Sorting gives a, b, c, so the row moves to 2, and both the selection and
    // the focus have to move with it instead of staying at 1.
    grid->SetSelectedRange(1, 0, 1, 0);
    grid->SetFocusCell(1, 0);
    grid->SortByHeading(0);
    EXPECT_EQ(2, grid->GetFocusCell().row);
    EXPECT_EQ(std::vector<int> {2}, grid->GetSelectedRows());
    EXPECT_EQ(QStringLiteral("b"), grid->GetItemText(2, 0));
}

TEST(CGridCtrl, CheckCellsToggleOnAClickUnlessReadOnly)
{
    auto grid = makeGrid(2);
    addRows(*grid, {"1", "2"});
    for (int row = 1; row <= 2; ++row) {
        grid->SetCellType(row, 1, GridCellType::Check);
        // The test clicks the middle of the cell, so the box is centred to lie under the pointer.
        grid->GetCheckCell(row, 1).SetCentred();
    }
    grid->GetCheckCell(2, 1).SetReadOnly();
    grid->show();
    QSignalSpy toggled(grid.get(), &CGridCtrl::checkToggled);
    auto clickCell = [&](int row) {
        // The grid's row 1 is the model's row 0, because the model does not count the heading.
        const QModelIndex at = grid->model()->index(row - 1, 1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
    };
    clickCell(1);
    clickCell(2);
    EXPECT_TRUE(grid->GetCheckCell(1, 1).GetCheck());
    EXPECT_FALSE(grid->GetCheckCell(2, 1).GetCheck());
    // Only the click on row 1 may report a toggle; the read-only cell stays unticked and sends
    // nothing. The signal carries the grid's row and column, heading row included.
    ASSERT_EQ(1, toggled.size());
    EXPECT_EQ(1, toggled[0][0].toInt());
    EXPECT_EQ(1, toggled[0][1].toInt());
    // Asking for the check box of a text cell gives an object that reports itself invalid and
    // reads as not ticked, so callers can test it instead of checking the cell type first.
    EXPECT_FALSE(grid->GetCheckCell(1, 0).IsValid()) << "a text cell has no check box";
    EXPECT_FALSE(grid->GetCheckCell(1, 0).GetCheck());
}

TEST(CGridCtrl, LayoutStringKeepsOrderWidthsHiddenColumnsAndSort)
{
    auto grid = makeGrid(3);
    grid->SetColumnWidth(0, 120);
    grid->SetColumnWidthExplicit(0, true);
    grid->SetColumnWidth(1, 0);
    grid->SetColumnWidthExplicit(1, true);
    grid->SetSortLevel(0, 1, true);
    // The parts are the column count, then a position for each column, then a width for each
    // column, then the sort levels. Width 0 is a hidden column and -1 one whose width was not set
    // explicitly. The sort part holds pairs of column and direction, so "1,1" is column 1
    // ascending.
    EXPECT_EQ(QStringLiteral("Layout_v1-3;0;1;2;120;0;-1;1,1;"), grid->GetLayout());

    grid->SetSortLevel(0, -1, true);
    EXPECT_EQ(QStringLiteral("Layout_v1-3;0;1;2;120;0;-1;;"), grid->GetLayout()) << "no sort level: empty section";

    auto copy = makeGrid(3);
    // Set before the layout is read, since the layout brings two sort levels.
    copy->SetMaxSortLevels(2);
    ASSERT_TRUE(copy->SetLayout(QStringLiteral("Layout_v1-3;2;0;1;80;0;-1;2,0,0,1;")));
    // The layout gives positions by column and GetColumnOrder gives columns by position. "2;0;1"
    // puts column 0 in place 2, column 1 in place 0 and column 2 in place 1, which reads 1, 2, 0
    // from the left.
    EXPECT_EQ((std::vector<int> {1, 2, 0}), copy->GetColumnOrder());
    EXPECT_EQ(80, copy->GetColumnWidth(0));
    EXPECT_EQ(0, copy->GetColumnWidth(1));
    EXPECT_FALSE(copy->IsColumnWidthExplicit(2));
    // The pairs "2,0,0,1" mean column 2 descending first, then column 0 ascending.
    EXPECT_EQ(2, copy->GetSortColumn(0));
    EXPECT_FALSE(copy->GetSortAscending(0));
    EXPECT_EQ(0, copy->GetSortColumn(1));
    EXPECT_EQ(QStringLiteral("Layout_v1-3;2;0;1;80;0;-1;2,0,0,1;"), copy->GetLayout());

    copy->SetMaxSortLevels(1);
    EXPECT_EQ(QStringLiteral("Layout_v1-3;2;0;1;80;0;-1;2,0;"), copy->GetLayout())
        << "levels beyond the maximum are not written";
}

TEST(CGridCtrl, LayoutsThatDoNotFitAreIgnoredOrFallBackToTheNaturalOrder)
{
    struct Case {
        const char* layout;
        bool applied;
        std::vector<int> order;
        int width0;
    };
    // A refused layout and a bare head both leave the grid as it was. Bad positions are treated
    // differently: the order falls back to 0, 1, 2, but the widths in the same string still apply,
    // hence 50.
    const Case cases[] = {
        {"Layout_v1-4;0;1;2;3;50;50;50;50;;", false, {2, 0, 1}, 90}, // other column count
        {"Layout_v2-3;0;1;2;50;50;50;;", false, {2, 0, 1}, 90}, // other version
        {"Layout_v1-3", true, {2, 0, 1}, 90}, // head alone: nothing else
        {"Layout_v1-3;0;0;2;50;-1;-1;0,1;", true, {0, 1, 2}, 50}, // repeated position
        {"Layout_v1-3;0;1;7;50;-1;-1;;", true, {0, 1, 2}, 50}, // position out of range
        {"Layout_v1-3;1;2;0;50;-1;-1;;", true, {2, 0, 1}, 50},
    };
    for (const Case& c : cases) {
        auto grid = makeGrid(3);
        // A width of 90 and the order 2, 0, 1 mark the untouched grid, so the result tells an
        // ignored layout from one that fell back to the natural order.
        grid->SetColumnWidth(0, 90);
        grid->MoveColumn(2, 0);
        EXPECT_EQ(c.applied, grid->SetLayout(QString::fromLatin1(c.layout))) << c.layout;
        EXPECT_EQ(c.order, grid->GetColumnOrder()) << c.layout;
        EXPECT_EQ(c.width0, grid->GetColumnWidth(0)) << c.layout;
    }
}

TEST(CGridCtrl, ColumnChooserListsColumnsByNumberAndShowsAHiddenOneAtItsContentWidth)
{
    auto grid = makeGrid(3);
    grid->m_bColumnChooser = true;
    const int row = grid->InsertRow(QStringLiteral("x"));
    grid->SetItemText(row, 1, QStringLiteral("a rather long text that needs room"));
    // Column 2 now stands first on the screen, yet the menu must list the columns by number.
    grid->MoveColumn(2, 0);
    grid->SetColumnWidth(1, 0);
    grid->show();

    QStringList listed;
    // Runs inside the open menu. The entries and their ticks are noted before one is triggered, so
    // the list shows the state the menu opened with.
    QTimer::singleShot(0, [&listed] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            listed << action->text() + (action->isChecked() ? "+" : "-");
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Heading 1"))
                action->trigger();
        menu->close();
    });
    grid->ShowColumnChooser(QPoint(10, 10));
    EXPECT_EQ(QStringList({"Heading 0+", "Heading 1-", "Heading 2+"}), listed);
    // Column 1 was hidden at width 0. Showing it again measures its content, and the width counts
    // as found by the grid, not as set by the user.
    EXPECT_GT(grid->GetColumnWidth(1), QFontMetrics(grid->font()).horizontalAdvance("a rather long text"));
    EXPECT_FALSE(grid->IsColumnWidthExplicit(1));

    chooseInNextMenu(QStringLiteral("Heading 2"));
    grid->ShowColumnChooser(QPoint(10, 10));
    // Hiding through the menu sets the width to 0 and marks it explicit, so the layout string
    // writes 0 for the column and not -1.
    EXPECT_EQ(0, grid->GetColumnWidth(2));
    EXPECT_TRUE(grid->IsColumnWidthExplicit(2));
    EXPECT_TRUE(grid->GetLayout().contains(QStringLiteral(";0;")));
}

TEST(CGridCtrl, RightClickOpensTheChooserOnlyOnTheHeadingAndOnlyWhenTheParentLetsIt)
{
    auto grid = makeGrid(2);
    grid->InsertRow(QStringLiteral("x"));
    grid->show();
    std::vector<std::pair<int, int>> offered;
    bool parentHandles = false;
    // Notes each right click it is offered. Returning true tells the grid that the click has been
    // dealt with, and then no chooser may open.
    grid->SetRightClickHandler([&](int row, int col, const QPoint&) {
        offered.emplace_back(row, col);
        return parentHandles;
    });
    int menus = 0;
    // Queued before each heading click: if a menu opens, the timer counts and closes it from
    // inside; if none does, processEvents lets the timer run and find nothing.
    auto closeMenuIfAny = [&menus] {
        QTimer::singleShot(0, [&menus] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                ++menus;
                popup->close();
            }
        });
    };
    QHeaderView* heading = grid->horizontalHeader();
    // Five pixels into the second column, so the handler must be offered row 0, the heading, and
    // column 1.
    const QPoint onHeading(heading->sectionViewportPosition(1) + 5, heading->height() / 2);

    grid->m_bColumnChooser = true;
    closeMenuIfAny();
    emit heading->customContextMenuRequested(onHeading);
    QApplication::processEvents();
    EXPECT_EQ(1, menus);

    parentHandles = true;
    closeMenuIfAny();
    emit heading->customContextMenuRequested(onHeading);
    QApplication::processEvents();
    EXPECT_EQ(1, menus) << "the parent handled the click";

    parentHandles = false;
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
    QApplication::processEvents();
    EXPECT_EQ(1, menus) << "a data row opens no chooser";
    // The handler hears of clicks on data rows too. The last entry is grid row 1, which is model
    // row 0.
    EXPECT_EQ((std::vector<std::pair<int, int>> {{0, 1}, {0, 1}, {1, 0}}), offered);

    grid->m_bColumnChooser = false;
    closeMenuIfAny();
    emit heading->customContextMenuRequested(onHeading);
    QApplication::processEvents();
    EXPECT_EQ(1, menus) << "the chooser is switched off";
}

TEST(CGridCtrl, AFixedFirstColumnKeepsItsPlace)
{
    auto grid = makeGrid(3);
    grid->SetFixedColumnCount(1);
    // Goes straight to the Qt header, as a drag by the user would, so the grid has to react to the
    // header's move and not only check its own MoveColumn.
    grid->horizontalHeader()->moveSection(2, 0);
    EXPECT_EQ(0, grid->GetColumnAtPosition(0));
}

// The look of a list in both directions, kept as PNG files in the folder
// named by VELMORA_GRID_LOOK_DIR when it is set.
TEST(CGridCtrl, ListsLookTheSameInBothDirections)
{
    // Without the variable the text is empty and no picture is written; the width check still runs
    // for both directions.
    const QString keep = qEnvironmentVariable("VELMORA_GRID_LOOK_DIR");
    for (bool rightToLeft : {false, true}) {
        auto grid = makeGrid(0);
        for (const char* heading : {"Id", "Name", "Amount", "Paid"})
            grid->InsertColumn(
                rightToLeft ? QString::fromUtf8(heading) + QStringLiteral(" ·") : QString::fromUtf8(heading));
        grid->SetRightToLeft(rightToLeft);
        grid->SetColumnType(0, GRID_TYPE_INTEGER);
        grid->SetMaxSortLevels(2);
        for (int i = 1; i <= 12; ++i) {
            // As i runs from 1 to 12, i * 7 % 13 gives each number from 1 to 12 once in mixed
            // order, beginning 7, 1, 8, so the sort below has work to do.
            const int row = grid->InsertRow(QString::number(i * 7 % 13));
            grid->SetItemText(
                row, 1, rightToLeft ? QStringLiteral("משפחת לוי %1").arg(i) : QStringLiteral("Levi family %1").arg(i));
            // The amounts run from -27.50 to 110.00; the first three are negative and get the
            // coloured background.
            grid->SetItemText(row, 2, QString::asprintf("%.2f", i * 12.5 - 40));
            grid->SetItemFormat(row, 2, Qt::AlignRight);
            if (i * 12.5 - 40 < 0)
                grid->SetItemBkColour(row, 2, RGB(255, 210, 210));
            grid->SetCellType(row, 3, GridCellType::Check);
            grid->GetCheckCell(row, 3).SetCentred();
            grid->GetCheckCell(row, 3).SetCheck(i % 3 == 0);
        }
        grid->SortByHeading(0);
        grid->AutoSizeColumns();
        grid->SetSelectedRange(3, 0, 3, 3);
        grid->resize(420, 300);
        grid->show();
        EXPECT_GT(grid->GetColumnWidth(1), grid->fontMetrics().horizontalAdvance(grid->GetItemText(1, 1)));
        if (!keep.isEmpty()) {
            QDir().mkpath(keep);
            grid->grab().save(keep + (rightToLeft ? "/grid-he.png" : "/grid-en.png"));
        }
    }
}

TEST(CGridCtrl, AmountsDatesAndLatinNamesReadLeftToRightInARightToLeftGrid)
{
    for (const char* text : {"-20.00", "01/02/2024", "Cohen Moshe Jr."}) {
        // Set in a right-to-left line, the minus of "-20.00" or the full stop of "Jr." would move
        // to the other end. The ink furthest left would then have another height, which is what
        // the comparison catches.
        const int leftToRight = leftmostInkHeight(cellPicture(false, text));
        EXPECT_GT(leftToRight, 0) << text;
        EXPECT_EQ(leftToRight, leftmostInkHeight(cellPicture(true, text))) << text << " starts as it does left to right";
    }
}

namespace {

// Qt keeps the persistent indexes of a model (one for each cell a screen
// reader has visited) in an open hash keyed by the index's hash: keys that
// run on without a gap make each removal search the whole run, and closing
// a wide, long list walked by a reader took many minutes. Counted here: the
// neighbours among the hashes of a grid's cells, which a wide grid's
// row * 16 + column made of nearly every cell.
TEST(CGridCtrl, TheCellsOfAWideLongGridHashApart)
{
    // Under row * 16 + column, 16 columns fill the range without a gap, and with 24 columns,
    // columns 16 to 23 of one row share their values with columns 0 to 7 of the next.
    for (const int columns : {4, 16, 24}) {
        SCOPED_TRACE(columns);
        auto grid = makeGrid(columns);
        for (int row = 0; row < 2000; ++row)
            grid->InsertRow(QString::number(row));
        QAbstractItemModel* model = grid->model();
        std::vector<size_t> hashes;
        for (int row = 0; row < model->rowCount(); ++row)
            for (int col = 0; col < model->columnCount(); ++col)
                hashes.push_back(qHash(model->index(row, col)));
        std::sort(hashes.begin(), hashes.end());
        size_t neighbours = 0;
        // After sorting, close hashes stand side by side. A difference of 0 counts as well as 1,
        // so equal hashes are caught too. With 24 columns there are 48000 cells, and fewer than
        // 480 such pairs are allowed.
        for (size_t i = 1; i < hashes.size(); ++i)
            neighbours += hashes[i] - hashes[i - 1] <= 1 ? 1 : 0;
        EXPECT_LT(neighbours, hashes.size() / 100) << "of " << hashes.size() << " cells";
        // Two indexes are equal only if their internal ids are too, so whatever id a cell gets
        // must be the same each time its index is made, also by way of sibling.
        EXPECT_EQ(model->index(5, 2), model->index(5, 2)) << "one cell, one index";
        EXPECT_EQ(model->index(5, 2).sibling(7, 1), model->index(7, 1));
    }
}

} // namespace
