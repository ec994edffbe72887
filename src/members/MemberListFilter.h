// The filter of a list of members by sex, marital state, death and queue
// types, as the members index and the member cards offer it: the check boxes
// and the queue list the user ticks, the rules that keep their ticks
// consistent, the filter they stand for and its SQL condition on "members".
// Pure functions: no window and no database.
#pragma once

#include <QList>
#include <QString>

// The filter in force.
struct MemberListFilter {
    int sex = -1; // -1 both, 0 men, 1 women; the guest is listed under every sex
    int married = -1; // -1 both, 1 married, 0 unmarried
    bool hideDeceased = false;
    bool unqueued = false; // members in no queue are wanted
    QList<qint64> queueTypes; // members of any of these queue types are wanted

    bool operator==(const MemberListFilter&) const = default;
};

// The ticks of the filter's boxes. The queue list holds "all queues" first,
// then "in no queue", then one entry per queue type.
struct MemberFilterBoxes {
    enum : int { AllQueues = 0, Unqueued = 1, FirstQueueType = 2 };
    bool male = true, female = true;
    bool married = true, unmarried = true;
    bool hideDeceased = false;
    QList<bool> queueTicks;

    bool operator==(const MemberFilterBoxes&) const = default;
};

// What the user changed: a box, or the entry of the queue list given.
enum class MemberFilterBox { Male, Female, Married, Unmarried, HideDeceased, QueueEntry };

// The boxes after the user changed one (already toggled in `boxes`): Male and
// Female are never both clear, nor Married and Unmarried (clearing the one
// ticks the other); ticking or clearing "all queues" does so to every queue
// type and clears "in no queue"; clearing a queue type clears "all queues";
// ticking the last one while "in no queue" is clear ticks "all queues".
MemberFilterBoxes ApplyFilterTickRules(MemberFilterBoxes boxes, MemberFilterBox changed, int queueEntry = -1);

// The filter the boxes stand for; queueTypeIds names the queue list's types
// in order (its entry FirstQueueType + i is queueTypeIds[i]).
MemberListFilter FilterOfBoxes(const MemberFilterBoxes& boxes, const QList<qint64>& queueTypeIds);

// The boxes that show a filter remembered as two pairs of ticks: a pair ticked
// alike means "both", and then both boxes show ticked.
MemberFilterBoxes BoxesOfFilter(const MemberListFilter& filter, int queueTypeCount);

// The conditions added to "... WHERE members.deleted=0", each starting " AND".
QString MemberFilterConditions(const MemberListFilter& filter);
