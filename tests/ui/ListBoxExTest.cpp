/*
 * Drives a real CListBoxEx inside a shown parent widget with simulated mouse and key events, then
 * checks selection, sorting, column widths and scrolling. Clicks and keys on the list take effect
 * at once, while header actions travel as posted messages, so those tests call deliverPosted()
 * before looking at the rows or at what the parent recorded. Each test builds its own ListFixture,
 * so no selection, sort direction or column width carries over.
 */
#include <gtest/gtest.h>

#include "core/RegisteredMessages.h"
#include "ui/CListBoxEx.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// Records the registered messages that reach the list's parent.
class Parent : public QWidget, public MessageTarget {
public:
    std::vector<std::pair<UINT, WPARAM>> received;

protected:
    // Registered messages are tried first and end up in OnWindowMessage; events that
    // dispatchMessage does not take go on to the normal QWidget handling.
    bool event(QEvent* e) override { return dispatchMessage(e) || QWidget::event(e); }
    bool OnWindowMessage(UINT message, WPARAM wParam, LPARAM, LRESULT&) override
    {
        received.push_back({message, wParam});
        return true;
    }
};

// The header posts to the list, which posts on to its parent.
void deliverPosted()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

// The list is a child of parent, which deletes it, so the raw pointer needs no delete. parent must
// stay declared before list, whose initializer takes its address.
struct ListFixture {
    Parent parent;
    CListBoxEx* list = new CListBoxEx(&parent);

    explicit ListFixture(int width = 606)
    {
        parent.resize(width + 20, 300);
        list->resize(width, 300);
        parent.show();
        list->SetColumnCount();
        list->header()->setSortable(true);
    }
    void fill(std::initializer_list<const char*> firstCells)
    {
        for (const char* text : firstCells)
            list->AddRow(QString::fromUtf8(text));
    }
    // Gives the middle of a row counted from the top of the viewport, so it matches the list's row
    // numbers only while the list is not scrolled.
    QPoint rowPoint(int row) const { return QPoint(10, row * list->rowHeight() + list->rowHeight() / 2); }
    QPoint headerPoint(int column) const
    {
        int x = 0;
        for (int c = 0; c < column; ++c)
            x += list->columnWidth(c);
        return QPoint(x + list->columnWidth(column) / 2, 10);
    }
};

TEST(ListBoxEx, FreshListSelectsRowZeroAndClicksBelowClearIt)
{
    ListFixture f;
    f.fill({"Cohen", "Levi", "Israel"});
    EXPECT_EQ(0, f.list->GetCurSel());
    // The spy starts after the rows are filled in, so the count of 2 below covers just the two
    // clicks: one that selects and one that clears.
    QSignalSpy changes(f.list, &CListBoxEx::selChange);

    QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, f.rowPoint(1));
    EXPECT_EQ(1, f.list->GetCurSel());
    QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, f.rowPoint(7));
    EXPECT_EQ(-1, f.list->GetCurSel());
    EXPECT_EQ(2, changes.count());
}

TEST(ListBoxEx, KeysWrapAroundWithoutNotifying)
{
    ListFixture f;
    f.fill({"a", "b", "c"});
    QSignalSpy changes(f.list, &CListBoxEx::selChange);
    // Up from row 0 wraps to the last row, 2, and Down from there wraps to 0. Unlike clicks, these
    // moves must not emit selChange.
    QTest::keyClick(f.list, Qt::Key_Up);
    EXPECT_EQ(2, f.list->GetCurSel());
    QTest::keyClick(f.list, Qt::Key_Down);
    EXPECT_EQ(0, f.list->GetCurSel());
    QTest::keyClick(f.list, Qt::Key_End);
    EXPECT_EQ(2, f.list->GetCurSel());
    EXPECT_EQ(0, changes.count());
}

TEST(ListBoxEx, TitleClicksSortAscendingThenDescending)
{
    ListFixture f;
    f.fill({"b", "C", "a"});
    // Only the row "b" gets a second cell; the last sort in this test relies on that.
    f.list->SetCellText(0, 1, QStringLiteral("x"));
    QTest::mouseClick(f.list->header(), Qt::LeftButton, {}, f.headerPoint(0));
    deliverPosted();
    auto firstCells = [&] {
        QStringList cells;
        for (int r = 0; r < f.list->GetRowCount(); ++r)
            cells << f.list->FindRow(r)->at(0);
        return cells;
    };
    EXPECT_EQ(QStringList({"C", "a", "b"}), firstCells()); // code units: capitals first
    QTest::mouseClick(f.list->header(), Qt::LeftButton, {}, f.headerPoint(0));
    deliverPosted();
    EXPECT_EQ(QStringList({"b", "a", "C"}), firstCells());
    ASSERT_EQ(2u, f.parent.received.size());
    EXPECT_EQ(WM_SORTHEADER_SORT, f.parent.received[0].first);

    // Another column keeps the direction (now descending); rows without the
    // sorted cell count as empty text and so come after "x".
    QTest::mouseClick(f.list->header(), Qt::LeftButton, {}, f.headerPoint(1));
    deliverPosted();
    EXPECT_EQ(QStringLiteral("x"), f.list->FindRow(0)->value(1));
}

TEST(ListBoxEx, DraggedBorderResizesButNeverBelowZero)
{
    ListFixture f;
    const int border = f.list->columnWidth(0);
    // Column 0 starts at x = 0, so its width is also the position of its right border. Pressing
    // one pixel past it still grabs column 0, and the release 1000 pixels to the left would make
    // the width negative without the limit at 0.
    QTest::mousePress(f.list->header(), Qt::LeftButton, {}, QPoint(border + 1, 10));
    QTest::mouseRelease(f.list->header(), Qt::LeftButton, {}, QPoint(border - 1000, 10));
    deliverPosted();
    EXPECT_EQ(0, f.list->columnWidth(0));
    ASSERT_FALSE(f.parent.received.empty());
    EXPECT_EQ(WM_SORTHEADER_RESIZED, f.parent.received.back().first);
    EXPECT_EQ(0u, f.parent.received.back().second);
}

TEST(ListBoxEx, PartlyVisibleColumnExtendsTheHorizontalRange)
{
    ListFixture f;
    // Equal widths make the counts plain arithmetic: 4 × 130 = 520 fits into 606, 5 × 130 = 650
    // does not.
    for (int c = 0; c < CListBoxEx::kColumnCount; ++c)
        f.list->SetColumnWidth(c, 130);
    // 606 pixels hold four columns of 130 and part of a fifth.
    EXPECT_EQ(4, f.list->visibleColumns());
    EXPECT_TRUE(f.list->partialColumn());
    EXPECT_EQ(4, f.list->horizontalScrollBar()->maximum());
}

TEST(ListBoxEx, ScrollingKeepsTheSelectedRowInView)
{
    ListFixture f;
    for (int i = 0; i < 100; ++i)
        f.list->AddRow(QString::number(i));
    QTest::keyClick(f.list, Qt::Key_End);
    EXPECT_EQ(99, f.list->GetCurSel());
    // The selected last row sits at the bottom of the view: with 10 visible rows the top row would
    // be 90. Down then wraps to row 0 and must scroll all the way back.
    EXPECT_EQ(100 - f.list->visibleRows(), f.list->topRow());
    QTest::keyClick(f.list, Qt::Key_Down);
    EXPECT_EQ(0, f.list->topRow());
}

} // namespace
