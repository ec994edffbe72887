// Which members the letters window lists as possible recipients: the sex and
// marital pairs (never both of a pair off) and the e-mail filter.
#pragma once

#include <QString>

struct RecipientFilters {
    bool male = true;
    bool female = true;
    bool married = true;
    bool unmarried = true;
    bool emailOnly = false;
};

// The members query of the filters: the living, not deleted members without
// the guest.
QString RecipientsQuery(const RecipientFilters& filters);

// After a box of a pair was clicked: when that left both boxes of the pair
// off, the other one is turned on again.
void KeepOneOfPair(bool& clicked, bool& other);
