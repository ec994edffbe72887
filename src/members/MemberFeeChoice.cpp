/*
 * Sorts a new choice of fees into links to keep, add and remove, and reduces the lists to one
 * combo value.
 */
#include "members/MemberFeeChoice.h"

void MemberFeeChoice::choose(const QList<qint64>& chosen)
{
    QList<qint64> keep, add, remove;
    for (qint64 fee : chosen) {
        if (keep.contains(fee) || add.contains(fee))
            continue;
        // A fee waiting for removal still has its stored link. With 1 linked and 2 to be removed,
        // choosing 2 and 3 keeps 2, adds 3 and removes 1.
        if (memberFeeIds.contains(fee) || feesToRemove.contains(fee))
            keep << fee;
        else
            add << fee;
    }
    for (const QList<qint64>* linked : {&memberFeeIds, &feesToRemove})
        for (qint64 fee : *linked)
            if (!chosen.contains(fee) && !remove.contains(fee))
                remove << fee;
    memberFeeIds = keep;
    feesToAdd = add;
    feesToRemove = remove;
}

qint64 MemberFeeChoice::shownEntry(qint64 noFee, qint64 severalFees) const
{
    if (memberFeeIds.size() + feesToAdd.size() >= 2)
        return severalFees;
    if (!memberFeeIds.isEmpty())
        return memberFeeIds.first();
    return feesToAdd.isEmpty() ? noFee : feesToAdd.first();
}
