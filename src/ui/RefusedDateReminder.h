// A date field left again, unchanged, with a text it refused: the edit tells
// its owner only of texts changed since it was last left, so the refusal
// would otherwise go unsaid while the field still holds no date.
#pragma once

class QLineEdit;

// Says the Hebrew date field's refusal again on leaving when the unchanged
// text is refused.
void RemindRefusedHebrewDate(QLineEdit* field);
