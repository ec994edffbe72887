// An editable month list of the calendar windows, read as it is typed into
// and again as it is left, the same way in every such list.
#pragma once

#include "calendar_window/TypedDates.h"

#include <functional>

class QComboBox;
class QObject;
class QString;

// Calls `typed` as each key is typed into the list and `left` as it is left.
// Qt's own completion of the list's names stays off: the picking completes
// the name, and the two at once lose the part of it left to type.
void BindTypedMonthList(
    QComboBox* list, QObject* context, const std::function<void()>& typed, const std::function<void()>& left);

// As a key is typed: picks the entry the text names and, once `picked` has
// acted on it, shows the entry's name with the rest of it after the text
// selected, for the typing to go on over it; a name spelled otherwise than
// the list's stays as typed. Whether an entry was picked; a text that picks
// none stays as typed.
bool PickTypedMonth(QComboBox* list, MonthList kind, const std::function<void()>& picked);

// As the list is left: the entry its text names, shown by the list's name
// for it; an emptied list shows its entry again. A text that names no month
// stays to be corrected, refused with `words` at the list: -1. Before the
// words, `undoTyping` takes the window back to where it stood before the
// text was begun (a letter on the way may have picked a month and moved it),
// so that what the words say stayed has.
int TakeTypedMonthOnLeaving(
    QComboBox* list, MonthList kind, const QString& words, const std::function<void()>& undoTyping);
