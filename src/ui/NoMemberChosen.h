// An entry for a member saved with no member chosen: the window says so at
// the member's field and takes the user there, rather than doing nothing.
#pragma once

class QWidget;

void ShowNoMemberChosen(QWidget* memberField);
