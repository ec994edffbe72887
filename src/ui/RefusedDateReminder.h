// A date field left again, unchanged, with a text it refused: the edit tells
// its owner only of texts changed since it was last left, so the refusal
// would otherwise go unsaid while the field still holds no date.
#pragma once

#include <functional>

class QLineEdit;
class QString;

// Says the refusal again on leaving when the unchanged text is refused.
void RemindRefusedDate(
    QLineEdit* field, std::function<bool(const QString& text)> refused, std::function<void()> sayRefused);
// For a Hebrew date field, with its own refusal.
void RemindRefusedHebrewDate(QLineEdit* field);
