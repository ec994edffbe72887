// What the user typed into an amount field, read wholly: a number in the
// user's locale (its thousands separator between groups of three digits) or an
// arithmetic expression of such numbers. Reading only the leading number would
// save "1,000.50" as 1.00 and "12abc" as 12.00 while the field still shows what
// was typed.
#pragma once

#include "core/Money.h"

#include <QString>

#include <optional>

// The largest amount the books take: beyond it a REAL column no longer holds
// every cent exactly.
inline constexpr Money kLargestTypedAmount = Money::fromCents(99'999'999'999);

enum class TypedAmountFault { None, NotAnAmount, TooLarge };

struct TypedAmountReading {
    Money amount;
    TypedAmountFault fault = TypedAmountFault::None;
    bool ok() const { return fault == TypedAmountFault::None; }
};

// An empty field is 0. A text that is no number or expression, division by
// zero, and an amount beyond kLargestTypedAmount either way are faults. The
// amount is rounded to the cent with halves away from zero on its digits as
// written (12.345 is 12.35, 1.005 is 1.01).
TypedAmountReading ReadTypedAmount(const QString& typed);

// What an amount field shows once the user leaves it: the amount a save
// stores from the text, to the cent and with two decimals ("100/3" shows
// 33.33, "12.345" 12.35, "1,000" 1000.00), in the user's decimal character.
// A plain number that is that amount already ("50", "12.5") stays as typed,
// and so does a text that reads as no amount, or as 0: the save tells what
// is wrong with it ("0.004" is no 0 as written, "-0" no pledge taken away).
QString AmountAsStored(const QString& typed);

// Whether the text is a 0 as one writes it: zeros, with the decimal point
// among them or not ("0", "0.00"), without a sign or a sum. A field where 0
// takes something away takes only this, or nothing typed, as 0: "-0", "5-5"
// and "0.004" (under a cent) read as 0 too, but were not meant as it.
bool WrittenAsZero(const QString& typed);

// Whether the text is a plain number above 0 that is smaller than a cent
// ("0.004"): it reads as 0, though what was typed is no 0.
bool WrittenBelowACent(const QString& typed);
