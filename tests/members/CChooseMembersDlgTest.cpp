// The choose-members picker on a real file: the two lists, the moves and the
// set of chosen ids that the opener reads back.
#include "MembersFixture.h"

#include "members/CChooseMembersDlg.h"
#include "platform/widgets/CGridCtrl.h"

#include <QItemSelectionModel>
#include <QTest>

namespace {

using Set = std::set<qint64>;

// Checks the two-list picker by the rows of its grids and by the set of ids it hands back. A test
// opens it with a set, selects rows by id, presses a mover and reads both grids and the set again.
// Grids and set are compared separately because they can differ: an id that no listed member has
// stays in the set without a row. The order of rows matters too, since moved rows are added at the
// end of the other list.
class CChooseMembersDlgTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        run("insert into members (id, fname, lname, deleted) values(1, 'Avraham', 'Cohen', 0), "
            "(2, 'Sarah', 'Levi', 0), (3, 'Yitzchak', 'Katz', 0), (4, 'Gone', 'Away', 1), (5, 'Rivka', 'Adler', 0)");
    }
    std::unique_ptr<CChooseMembersDlg> open(const Set& chosen = {}, SQLite::Database* database = nullptr)
    {
        // Without a database of its own the picker gets the fixture's open one. The set is handed
        // in before Create, so the rows are already divided when the lists are first read.
        auto dialog = std::make_unique<CChooseMembersDlg>(nullptr, database ? database : db);
        dialog->SetChosenMembers(chosen);
        dialog->Create();
        return dialog;
    }
    static CGridCtrl* grid(CChooseMembersDlg& d, int id) { return qobject_cast<CGridCtrl*>(d.item(id)); }
    // The ids of a grid's rows, top to bottom.
    static QStringList ids(CChooseMembersDlg& d, int id)
    {
        QStringList all;
        // Row 0 of the grid is the heading, so members start at row 1.
        for (int row = 1; row < grid(d, id)->GetRowCount(); ++row)
            all << grid(d, id)->GetItemText(row, 0);
        return all;
    }
    static QStringList members(CChooseMembersDlg& d) { return ids(d, CChooseMembersDlg::MembersGrid); }
    static QStringList chosen(CChooseMembersDlg& d) { return ids(d, CChooseMembersDlg::ChosenGrid); }
    // Adds the rows of the given ids to the grid's selection.
    static void select(CChooseMembersDlg& d, int gridId, const QStringList& rowIds)
    {
        CGridCtrl* g = grid(d, gridId);
        // The grid counts its heading as row 0 but the model does not, hence row - 1. The Select
        // flag adds to what is already selected, and Rows widens it to the whole line.
        for (int row = 1; row < g->GetRowCount(); ++row)
            if (rowIds.contains(g->GetItemText(row, 0)))
                g->selectionModel()->select(
                    g->model()->index(row - 1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

TEST_F(CChooseMembersDlgTest, ListsEveryMemberNotDeletedOnTheSideOfTheSetHandedIn)
{
    auto d = open({2, 5});
    // Member 0 is not inserted by SetUp: it comes with the fixture's file and is listed like the
    // others.
    EXPECT_EQ(members(*d), (QStringList {"0", "1", "3"}));
    EXPECT_EQ(chosen(*d), (QStringList {"2", "5"}));
    CGridCtrl* g = grid(*d, CChooseMembersDlg::ChosenGrid);
    EXPECT_EQ(g->GetItemText(1, 1), "Levi");
    EXPECT_EQ(g->GetItemText(1, 2), "Sarah");
    EXPECT_EQ(g->GetItemText(0, 0), "Member ID");
    EXPECT_EQ(g->GetColumnType(0), GRID_TYPE_INTEGER);
}

TEST_F(CChooseMembersDlgTest, DeletedMembersAreNeverListedEvenWhenChosen)
{
    auto d = open({4});
    EXPECT_FALSE(members(*d).contains("4"));
    EXPECT_TRUE(chosen(*d).isEmpty());
    d->pressButton(CChooseMembersDlg::ChooseAll);
    EXPECT_FALSE(chosen(*d).contains("4"));
}

TEST_F(CChooseMembersDlgTest, AnIdOfNoListedMemberStaysChosenUntilUnchooseAll)
{
    auto d = open({1, 99});
    select(*d, CChooseMembersDlg::ChosenGrid, {"1"});
    d->pressButton(CChooseMembersDlg::Unchoose);
    // Button 1 is IDOK, and button 2 in the later tests is IDCANCEL.
    d->pressButton(1);
    EXPECT_EQ(d->endResult(), IDOK);
    // Unchoose takes out only the ids of the rows it moves. No row stands for 99, so only
    // UnchooseAll, which empties the set, drops it.
    EXPECT_EQ(d->GetChosenMembers(), (Set {99}));

    auto cleared = open({1, 99});
    cleared->pressButton(CChooseMembersDlg::UnchooseAll);
    EXPECT_EQ(cleared->GetChosenMembers(), Set {});
    // Member 1 comes back at the end and not in its place by number, as lists are not sorted again
    // after a move.
    EXPECT_EQ(members(*cleared), (QStringList {"0", "2", "3", "5", "1"}));
}

TEST_F(CChooseMembersDlgTest, ChooseWithNothingSelectedChangesNothing)
{
    auto d = open({2});
    d->pressButton(CChooseMembersDlg::Choose);
    d->pressButton(CChooseMembersDlg::Unchoose);
    EXPECT_EQ(members(*d), (QStringList {"0", "1", "3", "5"}));
    EXPECT_EQ(chosen(*d), (QStringList {"2"}));
    EXPECT_EQ(d->GetChosenMembers(), (Set {2}));
}

TEST_F(CChooseMembersDlgTest, ChooseAllThenUnchooseOneLeavesEveryOtherMemberChosen)
{
    auto d = open();
    d->pressButton(CChooseMembersDlg::ChooseAll);
    EXPECT_TRUE(members(*d).isEmpty());
    select(*d, CChooseMembersDlg::ChosenGrid, {"3"});
    d->pressButton(CChooseMembersDlg::Unchoose);
    EXPECT_EQ(members(*d), (QStringList {"3"}));
    EXPECT_EQ(d->GetChosenMembers(), (Set {0, 1, 2, 5}));
}

TEST_F(CChooseMembersDlgTest, SeveralRowsMovedAtOnceArriveInReverseOrder)
{
    auto d = open({5});
    select(*d, CChooseMembersDlg::MembersGrid, {"1", "2", "3"});
    d->pressButton(CChooseMembersDlg::Choose);
    // The selected rows move from the bottom up: 3 goes first, then 2, then 1, each added below
    // the 5 already there.
    EXPECT_EQ(chosen(*d), (QStringList {"5", "3", "2", "1"}));
    EXPECT_EQ(members(*d), (QStringList {"0"}));
    // The selection is gone after a move, so pressing Choose again would move nothing.
    EXPECT_TRUE(grid(*d, CChooseMembersDlg::MembersGrid)->GetSelectedRows().empty());
    d->pressButton(CChooseMembersDlg::ChooseAll);
    EXPECT_EQ(chosen(*d), (QStringList {"5", "3", "2", "1", "0"}));

    select(*d, CChooseMembersDlg::ChosenGrid, {"5", "2"});
    d->pressButton(CChooseMembersDlg::Unchoose);
    // Rows 5 and 2 stand first and third in the chosen list. Taken from the bottom, 2 arrives
    // before 5.
    EXPECT_EQ(members(*d), (QStringList {"2", "5"}));
    EXPECT_EQ(chosen(*d), (QStringList {"3", "1", "0"}));
    EXPECT_EQ(d->GetChosenMembers(), (Set {0, 1, 3}));
}

TEST_F(CChooseMembersDlgTest, ADoubleClickMovesTheRowToTheOtherList)
{
    auto d = open();
    CGridCtrl* g = grid(*d, CChooseMembersDlg::MembersGrid);
    // The model's row 1 is the second member, since member 0 comes first. visualRect counts from
    // the viewport, which is why the click below is sent there and not to the grid.
    const QRect cell = g->visualRect(g->model()->index(1, 1)); // member 1
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(chosen(*d), (QStringList {"1"}));
    EXPECT_EQ(d->GetChosenMembers(), (Set {1}));
}

TEST_F(CChooseMembersDlgTest, CancelEndsWithIdcancelAfterMoves)
{
    auto d = open({1});
    d->pressButton(CChooseMembersDlg::ChooseAll);
    d->pressButton(2);
    EXPECT_EQ(d->endResult(), IDCANCEL);
}

TEST_F(CChooseMembersDlgTest, WithTheConnectionClosedTheSetHandedInComesBack)
{
    // This database is never opened, so nothing can be listed. Both ids must survive OK, or an
    // opener would lose its choice because the list could not be read.
    SQLite::Database closed;
    auto d = open({1, 7}, &closed);
    EXPECT_TRUE(members(*d).isEmpty());
    EXPECT_TRUE(chosen(*d).isEmpty());
    d->pressButton(1);
    EXPECT_EQ(d->endResult(), IDOK);
    EXPECT_EQ(d->GetChosenMembers(), (Set {1, 7}));
}

TEST_F(CChooseMembersDlgTest, ANewSetMovesTheListedRowsInTheirOrder)
{
    auto d = open({1});
    d->SetChosenMembers({2, 3, 42});
    // Before the change the left list is 0, 2, 3, 5. Members 2 and 3 leave it and 1 is added at
    // its end, while 42 is kept in the set without a row.
    EXPECT_EQ(members(*d), (QStringList {"0", "5", "1"}));
    EXPECT_EQ(chosen(*d), (QStringList {"2", "3"}));
    EXPECT_EQ(d->GetChosenMembers(), (Set {2, 3, 42}));
}

TEST_F(CChooseMembersDlgTest, APreAnswerNamesTheChosenMembers)
{
    // The text of the answer replaces the set handed in: 1 is no longer chosen afterwards.
    Dialog::answerNextModal(IDOK, "3, 5");
    CChooseMembersDlg d(nullptr, db);
    d.SetChosenMembers({1});
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.GetChosenMembers(), (Set {3, 5}));
}

TEST_F(CChooseMembersDlgTest, TheHebrewListsReadFromTheRight)
{
    // The language is switched before the picker is created, so its grids are built for it.
    useHebrew();
    auto d = open();
    EXPECT_TRUE(grid(*d, CChooseMembersDlg::MembersGrid)->IsRightToLeft());
    EXPECT_TRUE(grid(*d, CChooseMembersDlg::ChosenGrid)->IsRightToLeft());
    // The movers keep their texts: the right-to-left window draws them mirrored.
    EXPECT_EQ(d->GetDlgItemText(CChooseMembersDlg::Choose), ">");
    EXPECT_EQ(d->GetDlgItemText(CChooseMembersDlg::UnchooseAll), "<<");
}

} // namespace
