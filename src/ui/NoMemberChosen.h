// An entry for a member saved with no member chosen, or left with a number
// that names no member: the window says which at the member's field and
// takes the user there, rather than doing nothing.
#pragma once

class QWidget;

// At Save: nothing was saved, and why.
void ShowNoMemberChosen(QWidget* memberField);
// On leaving the field with a number no member has: nothing was being saved,
// only the number is told.
void ShowNoSuchMemberTyped(QWidget* memberField);
