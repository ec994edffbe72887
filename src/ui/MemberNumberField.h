// The member's number in an entry (a personal date, an honour, a payment, a
// debt). The entry holds the member the field last named; leaving the field
// looks up a number typed, and a save reads the field again, so that the
// member saved is the one the field shows however the number came: a screen
// reader sets it whole without the field ever being left.
#pragma once

#include <QString>

#include <functional>

class QLineEdit;

// Looks up a number the field shows other than `held` with `load`, which
// shows that member and is false for a number that names none; such a
// number takes the user back to the field, its text selected, and the field
// says that no member has it. True when the field names the member held, or
// shows no number.
bool TakeMemberNumber(QLineEdit* field, int held, const std::function<bool(int id)>& load);

// The member number the field shows, or the empty text when it shows none.
QString ShownMemberNumber(const QLineEdit* field);
