// The refusal an amount field gives: what the user typed is read wholly
// (ReadTypedAmount), and a text that is no amount, or an amount too large for
// the books, is answered by a balloon that says which, with nothing saved.
#pragma once

#include "core/Money.h"
#include "ui/AmountTyping.h"

#include <QString>

#include <optional>

class QLineEdit;
class QWidget;

// The entry dialogs' refusal or failure: an error balloon without a title at
// the control (the button that would have saved, or the field itself), in
// the place of the one the control showed.
void ShowEntryBalloon(QWidget* anchor, const QString& text, int timeoutMs);
// The balloon that says why a typed amount was refused.
void ShowAmountRefusal(TypedAmountFault fault, QWidget* anchor);
// What the user typed into an amount field (an empty field is 0) as its rule
// reads it, or nothing after the refusal balloon at the anchor: nothing may
// be saved then. An amount below the rule's floor of no 0 or a cent is
// refused with the words for it; the floor of a 0 as written is the caller's
// to tell, in words of its own.
std::optional<Money> EntryAmount(const QString& typed, QWidget* anchor, AmountRule rule = {});
// Has the field show the amount a save stores from its text (AmountAsStored),
// what an amount field shows once the user leaves it.
void ShowAmountAsStored(QLineEdit* field, AmountRule rule = {});
// Has an amount field that is no expression edit (CNumericEdit, which holds
// its rule) show, once the user leaves it, the amount its save stores from it
// by the same rule.
void ShowAmountAsStoredOnLeaving(QLineEdit* field, AmountRule rule = {});
