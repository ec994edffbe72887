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

// What an amount field takes, shared by its save and by what it shows once
// the user leaves it, so that the two never part: a field that kept "-20" in
// sight while its save stored 20 told the user one thing and did another.
struct AmountRule {
    // A sum to give or to charge (a default gift, a constant fee) has no
    // sign: "-20" is 20.
    enum class Sign { AsTyped, Dropped } sign = Sign::AsTyped;
    // What the field takes of an amount that reads as 0.
    enum class Floor {
        // 0 however it was written: "0.004" and "5-5" are the 0.00 stored.
        AnyAmount,
        // 0 only as it is written ("0", or nothing typed); the save refuses
        // what reads as 0 but was typed otherwise.
        ZeroAsWritten,
        // No 0 (a payment, an expense, a cheque, a charge).
        NotZero,
        // Nothing below a cent, 0 and amounts below 0 included (a debt, a
        // transfer).
        AtLeastACent,
    } floor = Floor::ZeroAsWritten;
};

// An empty field is 0. A text that is no number or expression, division by
// zero, and an amount beyond kLargestTypedAmount either way are faults. The
// amount is rounded to the cent with halves away from zero on its digits as
// written (12.345 is 12.35, 1.005 is 1.01), and taken without its sign where
// the rule drops it.
TypedAmountReading ReadTypedAmount(const QString& typed, AmountRule rule = {});

// Whether the rule refuses the amount read (an amount below its floor).
bool BelowTheFloor(const QString& typed, Money amount, AmountRule rule);

// What an amount field shows once the user leaves it: the amount a save
// stores from the text, to the cent and with two decimals ("100/3" shows
// 33.33, "12.345" 12.35, "1,000" 1000.00, "-20" 20.00 where the sign is
// dropped), in the user's decimal character. A plain number that is that
// amount already ("50", "12.5") stays as typed, and so does a text that
// reads as no amount, or as an amount the rule refuses: the save tells what
// is wrong with it ("0.004" is no 0 as written, "-0" no pledge taken away).
QString AmountAsStored(const QString& typed, AmountRule rule = {});

// Whether the text is a 0 as one writes it: zeros, with the decimal point
// among them or not ("0", "0.00"), without a sign or a sum. A field where 0
// takes something away takes only this, or nothing typed, as 0: "-0", "5-5"
// and "0.004" (under a cent) read as 0 too, but were not meant as it.
bool WrittenAsZero(const QString& typed);

// Whether the text is a plain number above 0 that is smaller than a cent
// ("0.004"): it reads as 0, though what was typed is no 0.
bool WrittenBelowACent(const QString& typed);
