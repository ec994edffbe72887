// Queues given to many members at once, on a real file: who is reached, who
// keeps his queues, and a failure that leaves every membership as it was.
#include "MembersFixture.h"

#include "members/CQueueCollUpdateDlg.h"
#include "members/QueueAssignment.h"
#include "ui/CChkListBox.h"

#include <QMap>

namespace {

// Members are set up so that each stands for one reason to be reached or passed over, with today
// fixed so that ages do not move. The first tests call AssignQueues directly; the later ones drive
// the same data through the dialog, with the answers to its questions given in advance. Both read
// the outcome back from members_queue_type with queues().
class QueueAssignmentTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        LocalClock::setToday(QDate(2024, 10, 3)); // 1 Tishrei 5785
        // The types are replaced so that their ids and their number are known: the cases name ids
        // 1 to 3, and the dialog's list is expected to hold exactly three.
        run("delete from queue_type");
        run("insert into queue_type (id, desc) values(1, 'Torah'), (2, 'Maftir'), (3, 'Sermon')");
        // 13 Hebrew years back from 1 Tishrei 5785 is 1 Tishrei 5772, 29 September 2011.
        run("insert into members (id, fname, lname, sex, dead, deleted, birth, birth_as) values"
            "(1, 'No', 'Birth', 0, 0, 0, NULL, 0), (2, 'A', 'Woman', 1, 0, 0, '1980-01-01', 0),"
            "(3, 'A', 'Deceased', 0, 1, 0, '1930-01-01', 0), (4, 'A', 'Deleted', 0, 0, 1, '1970-01-01', 0),"
            "(5, 'Has', 'Queue', 0, 0, 0, '1960-01-01', 0), (6, 'Too', 'Young', 0, 0, 0, '2011-09-30', 0),"
            "(7, 'Just', 'Thirteen', 0, 0, 0, '2011-09-29', 0), (8, 'After', 'Sunset', 0, 0, 0, '2011-09-29', 1),"
            "(9, 'Sunset', 'DayBefore', 0, 0, 0, '2011-09-28', 1)");
        run("insert into members_queue_type (member_id, queue_type_id) values(5, 3)");
    }
    // Every member's queues, "1,2" in id order; members without any are left out.
    QMap<int, QString> queues()
    {
        QMap<int, QString> held;
        // group_concat joins values in the order it meets them, so the inner select sorts them
        // first; otherwise "2,1" could come back and fail against "1,2".
        SQLite::Table rows = db->QueryTable("select member_id, group_concat(queue_type_id) from (select * from "
                                            "members_queue_type order by member_id, queue_type_id) group by member_id");
        for (bool more = rows.ResetRow(); more; more = rows.NextRow())
            held[rows.Value(0).toInt()] = rows.Value(1);
        return held;
    }
};

// In the age case member 7, born on the limit, is reached and member 6, born a day later, is not.
// A birth after sunset counts as the next Hebrew day: member 8 falls on 2 Tishrei and is left out,
// while member 9, born on the 28th, falls on 1 Tishrei and is reached.
TEST_F(QueueAssignmentTest, WhoIsReachedByTheChoices)
{
    const QString both = "1,2";
    const struct {
        const char* what;
        // The values are, in order: the queues to give, men, women, pass over the deceased, pass
        // over members who have queues, and the age, nullopt for no age limit.
        QueueAssignment assignment;
        QMap<int, QString> after;
    } cases[] = {
        {"every living member without queues; the guest and deleted never",
            {{1, 2}, true, true, true, true, std::nullopt},
            {{1, both}, {2, both}, {5, "3"}, {6, both}, {7, both}, {8, both}, {9, both}}},
        {"men only, the deceased too, and members with queues have theirs replaced",
            {{1, 2}, true, false, false, false, std::nullopt},
            {{1, both}, {3, both}, {5, both}, {6, both}, {7, both}, {8, both}, {9, both}}},
        {"13 Hebrew years on 1 Tishrei 5785, or no birth date",
            {{1, 2}, true, true, true, true, 13}, {{1, both}, {2, both}, {5, "3"}, {7, both}, {9, both}}},
        {"nothing ticked takes the matching members' queues away", {{}, true, true, true, false, std::nullopt},
            {}},
    };
    for (const auto& c : cases) {
        run("delete from members_queue_type");
        run("insert into members_queue_type (member_id, queue_type_id) values(5, 3), (0, 1), (4, 2)");
        ASSERT_EQ(AssignQueues(db, c.assignment), 0) << c.what;
        QMap<int, QString> expected = c.after;
        expected[0] = "1"; // the guest and the deleted member keep theirs
        expected[4] = "2";
        EXPECT_EQ(queues(), expected) << c.what;
    }
}

// The last flag is false, so member 5's old queue is due to be replaced. SQLite's abort undoes
// only the failing statement; getting his row back, and losing any rows already inserted, takes a
// rollback of the whole transaction.
TEST_F(QueueAssignmentTest, AFailingInsertKeepsEveryMembership)
{
    run("create trigger refused before insert on members_queue_type when new.member_id=9 "
        "begin select raise(abort, 'no'); end");
    EXPECT_NE(AssignQueues(db, {{1}, true, true, true, false, std::nullopt}), 0);
    EXPECT_EQ(queues(), (QMap<int, QString> {{5, "3"}}));
    EXPECT_FALSE(db->InTransaction());
}

class CQueueCollUpdateDlgTest : public QueueAssignmentTest {
protected:
    void SetUp() override
    {
        QueueAssignmentTest::SetUp();
        // Made after the base has filled queue_type, so that the list shows the three test types.
        dialog = std::make_unique<CQueueCollUpdateDlg>(nullptr, db);
        dialog->Create();
    }
    void TearDown() override
    {
        // The dialog was given db, so it goes before the base fixture is taken down.
        dialog.reset();
        QueueAssignmentTest::TearDown();
    }
    std::unique_ptr<CQueueCollUpdateDlg> dialog;
};

TEST_F(CQueueCollUpdateDlgTest, OpensWithTheQueueTypesAndTheFourBoxesTicked)
{
    ASSERT_EQ(dialog->queueList()->GetCount(), 3);
    EXPECT_EQ(dialog->queueList()->GetText(0), "Torah");
    for (int id : {CQueueCollUpdateDlg::UpdateMales, CQueueCollUpdateDlg::UpdateFemales,
             CQueueCollUpdateDlg::IgnoreDeceased, CQueueCollUpdateDlg::IgnoreQueued})
        EXPECT_TRUE(dialog->IsDlgButtonChecked(id)) << id;
    EXPECT_FALSE(dialog->IsDlgButtonChecked(CQueueCollUpdateDlg::OnlyAge));
    // The first press leaves only women ticked. The second would leave neither sex, so men are
    // expected to be ticked again.
    dialog->pressButton(CQueueCollUpdateDlg::UpdateMales);
    dialog->pressButton(CQueueCollUpdateDlg::UpdateFemales);
    EXPECT_TRUE(dialog->IsDlgButtonChecked(CQueueCollUpdateDlg::UpdateMales)) << "one sex stays ticked";
}

TEST_F(CQueueCollUpdateDlgTest, UpdateAsksFirstAndEndsOnceQueuesWereGiven)
{
    // SetCheck takes the row in the list, not the queue's id: row 1 is Maftir, id 2, which is why
    // the members reached end with "2".
    dialog->queueList()->SetCheck(1, true);
    dialog->CheckDlgButton(CQueueCollUpdateDlg::OnlyAge, BST_CHECKED);
    dialog->SetDlgItemText(CQueueCollUpdateDlg::Age, "13");
    // The answer must be ready before the press, because the question opens while pressButton
    // runs.
    Dialog::answerNextModal(IDNO);
    dialog->pressButton(IDOK);
    EXPECT_FALSE(dialog->isEnded());
    EXPECT_EQ(Dialog::lastShownText(), Translate("Members", "UPDATE_QUEUES_PROMPT")) << "the question says queues are left";
    EXPECT_EQ(queues().size(), 1);

    Dialog::answerNextModal(IDYES);
    dialog->pressButton(IDOK);
    EXPECT_EQ(dialog->endResult(), IDOK);
    EXPECT_EQ(queues(), (QMap<int, QString> {{1, "2"}, {2, "2"}, {5, "3"}, {7, "2"}, {9, "2"}}));
}

TEST_F(CQueueCollUpdateDlgTest, NothingTickedOnlyTakesQueuesAwayAndStaysOpen)
{
    // Member 5 is the only one with a queue, so with this box still ticked he would be passed over
    // and nothing would change.
    dialog->CheckDlgButton(CQueueCollUpdateDlg::IgnoreQueued, BST_UNCHECKED);
    Dialog::answerNextModal(IDYES);
    dialog->pressButton(IDOK);
    EXPECT_FALSE(dialog->isEnded());
    EXPECT_TRUE(queues().isEmpty());
}

TEST_F(CQueueCollUpdateDlgTest, AFailureIsToldAndTheDialogStays)
{
    run("create trigger refused before insert on members_queue_type begin select raise(abort, 'no'); end");
    dialog->queueList()->SetCheck(0, true);
    // Two answers are lined up in the order they are used: IDYES for the question, then IDOK for
    // the message that the save failed.
    Dialog::answerNextModal(IDYES);
    Dialog::answerNextModal(IDOK);
    dialog->pressButton(IDOK);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "SAVE_FAILED"));
    EXPECT_FALSE(dialog->isEnded());
    EXPECT_EQ(queues(), (QMap<int, QString> {{5, "3"}}));
}

} // namespace
