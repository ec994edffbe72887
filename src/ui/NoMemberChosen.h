// An entry for a member saved with no member chosen, or left with a number
// that names no member: the window says which at the member's field and
// takes the user there, rather than doing nothing.
#pragma once

class QWidget;

void ShowNoMemberChosen(QWidget* memberField);
