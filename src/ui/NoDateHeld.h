// A save pressed while the date fields hold no date: the window says why at
// the field at fault, on every press, rather than doing nothing.
#pragma once

class CEditDate;
class QLineEdit;
class QWidget;

// The civil text that is no day, else the Hebrew text that does not read,
// else that there is no date at all (said at the civil field).
void ShowNoDateHeld(CEditDate* civil, QLineEdit* hebrew);

// A date field that must hold a day, as it stands at a save: true when it
// does; else its refusal, or for an empty field the no-date words (an empty
// mask would otherwise be read as 1 January 2000).
bool ConfirmDateTyped(CEditDate* civil);
