// The member's choice of fees while his record is edited, kept as three lists
// so that saving touches only what changed: the links that stay, the fees to
// link and the links to remove. The links stored are always memberFeeIds and
// feesToRemove together; the chosen fees are memberFeeIds and feesToAdd.
#pragma once

#include <QList>

struct MemberFeeChoice {
    QList<qint64> memberFeeIds; // linked and still chosen
    QList<qint64> feesToAdd; // chosen, not linked yet
    QList<qint64> feesToRemove; // linked, no longer chosen

    // Makes `chosen` the member's fees: a fee linked before (even one about to
    // be removed) stays linked without a new link, in the order of the choice.
    void choose(const QList<qint64>& chosen);
    // What one combo entry stands for: several fees, the one fee, or none.
    qint64 shownEntry(qint64 noFee, qint64 severalFees) const;
};
