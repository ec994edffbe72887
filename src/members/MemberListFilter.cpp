/*
 * Turns the ticks of the filter boxes into a filter and the filter into SQL. ApplyFilterTickRules
 * corrects the ticks after each change, FilterOfBoxes reads the filter from them, and
 * MemberFilterConditions writes its conditions. BoxesOfFilter goes the other way for the sex,
 * marriage and deceased boxes. The functions share no state; what ties them together is the order
 * of the queue list, with two fixed entries before the types.
 */
#include "members/MemberListFilter.h"

#include "platform/FormatC.h"

#include <QStringList>


namespace {

// Of a pair of boxes that may not both be clear, the other one is ticked when
// the one changed was cleared.
void keepOneOf(bool& changed, bool& other)
{
    if (!changed && !other)
        other = true;
}

// Boxes ticked alike do not restrict, which is -1; otherwise 0 stands for the first box and 1 for
// the second.
int pairValue(bool first, bool second) { return first == second ? -1 : (first ? 0 : 1); }

} // namespace

MemberFilterBoxes ApplyFilterTickRules(MemberFilterBoxes boxes, MemberFilterBox changed, int queueEntry)
{
    switch (changed) {
    case MemberFilterBox::Male:
        keepOneOf(boxes.male, boxes.female);
        break;
    case MemberFilterBox::Female:
        keepOneOf(boxes.female, boxes.male);
        break;
    case MemberFilterBox::Married:
        keepOneOf(boxes.married, boxes.unmarried);
        break;
    case MemberFilterBox::Unmarried:
        keepOneOf(boxes.unmarried, boxes.married);
        break;
    case MemberFilterBox::HideDeceased:
        break;
    case MemberFilterBox::QueueEntry: {
        QList<bool>& ticks = boxes.queueTicks;
        // Also catches the default queueEntry of -1, for which no tick changes.
        if (queueEntry < 0 || queueEntry >= ticks.size())
            break;
        if (queueEntry == MemberFilterBoxes::AllQueues) {
            // The entry is already toggled, so its new state is copied to the types. With two
            // types, ticking it gives on, off, on, on.
            const bool all = ticks[MemberFilterBoxes::AllQueues];
            for (qsizetype i = MemberFilterBoxes::FirstQueueType; i < ticks.size(); ++i)
                ticks[i] = all;
            // The list may be too short to hold this entry.
            if (ticks.size() > MemberFilterBoxes::Unqueued)
                ticks[MemberFilterBoxes::Unqueued] = false;
        } else if (!ticks[queueEntry]) {
            ticks[MemberFilterBoxes::AllQueues] = false;
        } else if (queueEntry >= MemberFilterBoxes::FirstQueueType
            && !ticks.mid(MemberFilterBoxes::FirstQueueType).contains(false)
            && !ticks[MemberFilterBoxes::Unqueued]) {
            // Reached only for a type's entry, so the list is long enough for the Unqueued index
            // read in the condition. With two types, off, off, on, on becomes on, off, on, on.
            ticks[MemberFilterBoxes::AllQueues] = true;
        }
        break;
    }
    }
    return boxes;
}

MemberListFilter FilterOfBoxes(const MemberFilterBoxes& boxes, const QList<qint64>& queueTypeIds)
{
    MemberListFilter filter;
    filter.sex = pairValue(boxes.male, boxes.female);
    // Written out because the values run the other way from pairValue: the first box, married, is
    // 1 and not 0.
    filter.married = boxes.married == boxes.unmarried ? -1 : (boxes.married ? 1 : 0);
    filter.hideDeceased = boxes.hideDeceased;
    filter.unqueued = boxes.queueTicks.size() > MemberFilterBoxes::Unqueued
        && boxes.queueTicks[MemberFilterBoxes::Unqueued];
    // The "all queues" tick is not read: it counts only through the ticks it gave the types. With
    // every type ticked, the filter therefore names them all and still leaves out members in no
    // queue.
    for (int i = 0; i < queueTypeIds.size(); ++i) {
        const int entry = MemberFilterBoxes::FirstQueueType + i;
        if (entry < boxes.queueTicks.size() && boxes.queueTicks[entry])
            filter.queueTypes << queueTypeIds[i];
    }
    return filter;
}

MemberFilterBoxes BoxesOfFilter(const MemberListFilter& filter, int queueTypeCount)
{
    MemberFilterBoxes boxes;
    // With -1 both comparisons hold, so both boxes show ticked; with 0 only male does.
    boxes.male = filter.sex != 1;
    boxes.female = filter.sex != 0;
    boxes.married = filter.married != 0;
    boxes.unmarried = filter.married != 1;
    boxes.hideDeceased = filter.hideDeceased;
    // The queue ticks start clear; the filter's queueTypes and unqueued are not carried over.
    boxes.queueTicks = QList<bool>(MemberFilterBoxes::FirstQueueType + queueTypeCount, false);
    return boxes;
}

QString MemberFilterConditions(const MemberListFilter& filter)
{
    QString sql;
    // Any value but 0 and 1 adds no condition. The id=0 part lets the guest through for either
    // sex.
    if (filter.sex == 0 || filter.sex == 1)
        sql += FormatC(" AND (members.sex=%d OR members.id=0)", filter.sex);
    if (filter.married == 0 || filter.married == 1)
        sql += FormatC(" AND members.married=%d", filter.married);
    if (filter.hideDeceased)
        sql += QStringLiteral(" AND members.dead=0");
    // Nothing wanted means no restriction by queue; going on would produce an empty pair of
    // brackets, which is not valid SQL.
    if (filter.queueTypes.isEmpty() && !filter.unqueued)
        return sql;
    QStringList wanted;
    for (qint64 queueType : filter.queueTypes)
        wanted << FormatC("(%I64d IN (SELECT members_queue_type.queue_type_id FROM members_queue_type WHERE "
                          "members_queue_type.member_id = members.id))",
            queueType);
    if (filter.unqueued)
        wanted << QStringLiteral("(members.id NOT IN (SELECT members_queue_type.member_id FROM members_queue_type))");
    // The outer brackets are needed because AND binds tighter than OR; without them a member in a
    // wanted queue would pass whatever the other conditions say.
    return sql + QStringLiteral(" AND (%1)").arg(wanted.join(QStringLiteral(" OR ")));
}
