// The name a screen reader says for a control of a window: its own label,
// told apart from another control of the window that the same label names.
// Qt names an input without a buddy label after the group box it stands in,
// so that every field of a group sounded alike ("Dates", "Relatives"); one
// outside a group had no name, a combo box was named by the choice it shows
// ("- None -"), the colour buttons of two groups were all "Choose colour", and
// a list had no name even beside its label (Qt names an item view by its
// accessible name alone).
#pragma once

#include <QString>

class QWidget;

// The control's own label: the name given to it; a button's caption; else
// the text of the label whose buddy it is; else, for an input, that of the
// label just before it in its row, or of the heading of its column of a grid,
// when that label names no other control; else the title of a group that
// holds it alone; else the caption of the check box or radio button just
// before it in its row, which unlocks it ("Filter by type"); else, for the one
// list of the window that no label names, the window's title (that of the
// page it stands on, when the page has one: a tab's pane); else a button's
// tooltip. A field that says the kind of value it holds is named by what its
// row says and that kind (SetKindOfValue). Without the mnemonic's marker;
// empty when none.
QString OwnName(const QWidget* control);

// The own name, and when another control in sight in the window has the same
// own name, what tells them apart before it: what its row says before it
// (its nearest label, or the row's one check box or radio button, that heads
// its part of the row: "Birth date: Hebrew date", "To: Choose a date", "Align
// to civil date: Day"), else the title of the group box or pane it stands in
// when the other stands in another ("Heading: Bold"); rows alike in that too
// are told apart by such a title, else numbered from the top ("Additional
// Event: Time 2"). The rows are read in the window's reading order. A part of
// an input (the text of an editable combo box) is heard as that input.
QString HeardName(const QWidget* control);

// Tells that the field holds a kind of value ("Civil date"): it is then named
// by what its row says and that kind, "Date: Civil date", whatever its own
// label shows, as the Hebrew date beside it is named "Hebrew date".
void SetKindOfValue(QWidget* field, const QString& kind);
