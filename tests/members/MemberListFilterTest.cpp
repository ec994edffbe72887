// The members' filter by sex, marital state, death and queues: the tick rules
// of its boxes and the members its condition keeps on a real file.
#include "MembersFixture.h"

#include "members/MemberListFilter.h"

namespace {

using Box = MemberFilterBox;

// The queue ticks go by position: entry 0 is all queues, entry 1 the members in no queue, and the
// queue types start at entry 2. Without the last argument there are no queue entries at all.
MemberFilterBoxes ticks(bool male, bool female, bool married, bool unmarried, QList<bool> queues = {})
{
    MemberFilterBoxes b;
    b.male = male;
    b.female = female;
    b.married = married;
    b.unmarried = unmarried;
    b.queueTicks = queues;
    return b;
}

TEST(MemberListFilterTest, TheTickRules)
{
    // The rules mend what a click left behind. One box of each pair stays ticked, and entry 0
    // mirrors the types: ticking entry 3 of {false, false, true, true} completes them and gives
    // {true, false, true, true}. A ticked entry 1 keeps entry 0 clear, since all queues and no
    // queue exclude each other.
    const struct {
        const char* what;
        MemberFilterBoxes clicked; // as the click left the boxes
        Box box;
        // The queue entry that was clicked, counted as in ticks(); -1 for the boxes that have no
        // entries.
        int entry;
        MemberFilterBoxes after;
    } cases[] = {
        {"clearing Male while Female is clear ticks Female", ticks(false, false, true, true), Box::Male, -1,
            ticks(false, true, true, true)},
        {"clearing Female while Male is clear ticks Male", ticks(false, false, true, true), Box::Female, -1,
            ticks(true, false, true, true)},
        {"clearing Married alone is kept", ticks(true, true, false, true), Box::Married, -1,
            ticks(true, true, false, true)},
        {"clearing Unmarried while Married is clear ticks Married", ticks(true, true, false, false), Box::Unmarried,
            -1, ticks(true, true, true, false)},
        {"all queues ticks every type and clears the unqueued", ticks(1, 1, 1, 1, {true, true, false, false}),
            Box::QueueEntry, 0, ticks(1, 1, 1, 1, {true, false, true, true})},
        {"all queues cleared clears every type", ticks(1, 1, 1, 1, {false, false, true, true}), Box::QueueEntry, 0,
            ticks(1, 1, 1, 1, {false, false, false, false})},
        {"clearing a type clears all queues", ticks(1, 1, 1, 1, {true, false, false, true}), Box::QueueEntry, 2,
            ticks(1, 1, 1, 1, {false, false, false, true})},
        {"clearing the unqueued clears all queues", ticks(1, 1, 1, 1, {true, false, true, true}), Box::QueueEntry, 1,
            ticks(1, 1, 1, 1, {false, false, true, true})},
        {"ticking the last type ticks all queues", ticks(1, 1, 1, 1, {false, false, true, true}), Box::QueueEntry, 3,
            ticks(1, 1, 1, 1, {true, false, true, true})},
        {"but not while the unqueued are ticked", ticks(1, 1, 1, 1, {false, true, true, true}), Box::QueueEntry, 3,
            ticks(1, 1, 1, 1, {false, true, true, true})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApplyFilterTickRules(c.clicked, c.box, c.entry), c.after) << c.what;
}

TEST(MemberListFilterTest, BoxesAndFiltersMatch)
{
    // Both boxes ticked and both clear mean the same, -1 for no condition. Otherwise male is 0 and
    // female 1, and unmarried is 0 and married 1.
    EXPECT_EQ(FilterOfBoxes(ticks(true, true, true, true), {}).sex, -1);
    EXPECT_EQ(FilterOfBoxes(ticks(false, false, false, false), {}).sex, -1) << "both clear in the settings: no filter";
    EXPECT_EQ(FilterOfBoxes(ticks(true, false, false, true), {}).sex, 0);
    EXPECT_EQ(FilterOfBoxes(ticks(false, true, true, false), {}).married, 1);
    // The ids belong to the ticks from entry 2 on: in {false, true, true, false} entry 2 is ticked
    // and stands for 7, entry 3 is clear and leaves out 9. Entry 1 adds no id to the list.
    EXPECT_EQ(FilterOfBoxes(ticks(true, true, false, true, {false, true, true, false}), {7, 9}).queueTypes,
        QList<qint64> {7});
    MemberListFilter women;
    women.sex = 1;
    women.married = 0;
    // The second argument is the number of queue types, so 2 gives four ticks, the two fixed
    // entries included. Turning the boxes back below must give an equal filter, or showing and
    // closing the settings would change it.
    const MemberFilterBoxes shown = BoxesOfFilter(women, 2);
    EXPECT_EQ(shown, ticks(false, true, false, true, {false, false, false, false}));
    EXPECT_EQ(FilterOfBoxes(shown, {7, 9}), women);
}

class MemberListFilterQueryTest : public MembersFixture {
protected:
    QStringList listed(const MemberListFilter& filter)
    {
        QStringList ids;
        // The filter's text is appended directly to a condition, so it has to be empty or begin
        // with its own AND. Deleted members are kept out by this query and not by the filter.
        SQLite::Table rows = db->QueryTable(
            "SELECT members.id FROM members WHERE members.deleted=0" + MemberFilterConditions(filter) + " ORDER BY 1");
        for (bool more = rows.ResetRow(); more; more = rows.NextRow())
            ids << rows.Value(0);
        return ids;
    }
};

TEST_F(MemberListFilterQueryTest, TheConditionKeepsTheRightMembers)
{
    run("update members set sex=1 where id=0"); // the guest is listed whatever his stored sex
    // Each member differs in what one of the filters looks at: 1 is a married man, 2 an unmarried
    // woman, 3 a dead man, and 4 would pass as a married woman if deleted rows were let in.
    run("insert into members (id, fname, lname, sex, married, dead, deleted) values"
        "(1, 'a', 'man', 0, 1, 0, 0), (2, 'a', 'woman', 1, 0, 0, 0), (3, 'dead', 'man', 0, 0, 1, 0),"
        "(4, 'deleted', 'woman', 1, 1, 0, 1)");
    // The links go before the types they refer to. Afterwards member 1 is in queue 7 and member 2
    // in queue 9, while member 3 and the guest are in none.
    run("delete from members_queue_type");
    run("delete from queue_type");
    run("insert into queue_type (id, desc) values(7, 'Maftir'), (9, 'Haftarah')");
    run("insert into members_queue_type (member_id, queue_type_id) values(1, 7), (2, 9)");
    // -1 for sex or married and an empty list of queues set no condition.
    const auto filter = [](int sex, int married, bool hideDead, bool unqueued, QList<qint64> queues) {
        MemberListFilter f;
        f.sex = sex;
        f.married = married;
        f.hideDeceased = hideDead;
        f.unqueued = unqueued;
        f.queueTypes = queues;
        return f;
    };
    // The queue choices widen one another, while the other conditions narrow. Queue 9 or none
    // gives member 2 plus the unqueued 0 and 3; men in queue 7 or 9 gives only member 1. The guest
    // is exempt from the sex condition alone: asking for the married or for a queue leaves him
    // out.
    const struct {
        const char* what;
        MemberListFilter filter;
        QStringList ids;
    } cases[] = {
        {"no filter", filter(-1, -1, false, false, {}), {"0", "1", "2", "3"}},
        {"men, and the guest", filter(0, -1, false, false, {}), {"0", "1", "3"}},
        {"women, and the guest", filter(1, -1, false, false, {}), {"0", "2"}},
        {"married", filter(-1, 1, false, false, {}), {"1"}},
        {"unmarried", filter(-1, 0, false, false, {}), {"0", "2", "3"}},
        {"the dead hidden", filter(-1, -1, true, false, {}), {"0", "1", "2"}},
        {"one queue", filter(-1, -1, false, false, {7}), {"1"}},
        {"either queue", filter(-1, -1, false, false, {7, 9}), {"1", "2"}},
        {"in no queue", filter(-1, -1, false, true, {}), {"0", "3"}},
        {"a queue or none", filter(-1, -1, false, true, {9}), {"0", "2", "3"}},
        {"men in a queue", filter(0, -1, false, false, {7, 9}), {"1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listed(c.filter), c.ids) << c.what;
}

} // namespace
