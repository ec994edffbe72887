/*
 * Reads a typed amount digit by digit into whole cents, which avoids binary fractions; an exponent
 * or more than 15 whole digits goes through LeadingDecimal instead. Reading stops at the first
 * character that does not fit, and an empty text gives zero.
 */
#include "members/TypedAmount.h"

#include "platform/LeadingNumber.h"

namespace {

// More whole digits than this no longer fit cents into 64 bits.
constexpr int kMostWholeDigits = 15;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

Money TypedAmount(QStringView text)
{
    const QStringView typed = text.trimmed();
    qsizetype pos = 0;
    const bool negative = pos < typed.size() && typed[pos] == u'-';
    if (pos < typed.size() && (typed[pos] == u'-' || typed[pos] == u'+'))
        ++pos;
    qint64 cents = 0;
    int wholeDigits = 0;
    for (; pos < typed.size() && isDigit(typed[pos]); ++pos, ++wholeDigits)
        cents = cents * 10 + typed[pos].digitValue();
    cents *= 100;
    int fractionDigits = 0;
    bool roundUp = false;
    if (pos < typed.size() && typed[pos] == u'.')
        for (++pos; pos < typed.size() && isDigit(typed[pos]); ++pos, ++fractionDigits) {
            const int digit = typed[pos].digitValue();
            if (fractionDigits == 0)
                cents += digit * 10;
            else if (fractionDigits == 1)
                cents += digit;
            else if (fractionDigits == 2)
                roundUp = digit >= 5;
        }
    const bool exponent = pos < typed.size() && (typed[pos] == u'e' || typed[pos] == u'E');
    if (exponent || wholeDigits > kMostWholeDigits)
        return Money::fromReal(LeadingDecimal(text)); // beyond what is typed as money; near enough
    // Rounding precedes the sign, so halves move away from zero: -2.345 becomes -235 cents.
    if (roundUp)
        ++cents;
    return Money::fromCents(negative ? -cents : cents);
}
