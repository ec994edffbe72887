/*
 * Converts money between doubles, text and whole cents, and splits it or takes percentages in
 * integer arithmetic. Column text passes through a double and is rounded once to the cent, while
 * typed text is built digit by digit and never meets floating point. Both parsers end in the same
 * pair of helpers, so a caller's flag is set on success as well as on failure, and a null flag is
 * skipped.
 */
#include "Money.h"

#include <cmath>

namespace {

constexpr qint64 kCentsPerUnit = 100;
// Beyond this many whole units a cent no longer fits the 64 bits exactly.
constexpr int kMostIntegerDigits = 15;

Money failed(bool* ok)
{
    if (ok)
        *ok = false;
    return Money();
}

Money succeeded(Money amount, bool* ok)
{
    if (ok)
        *ok = true;
    return amount;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Reads the digits at `pos` into `value`, at most `most` of them; the count read.
int readDigits(QStringView text, qsizetype& pos, qint64& value, int most)
{
    int count = 0;
    // A digit beyond the limit stays unread at `pos`: in "12.345" the 5 is left over, and fromText
    // then refuses the text.
    while (pos < text.size() && isDigit(text[pos]) && count < most) {
        value = value * 10 + text[pos].digitValue();
        ++pos;
        ++count;
    }
    return count;
}

} // namespace

Money Money::fromReal(double value, bool* ok)
{
    const double cents = value * double(kCentsPerUnit);
    // The limit lies under the 64-bit maximum of about 9.22e18, so llround stays in range.
    if (!std::isfinite(cents) || std::fabs(cents) >= 9.0e18)
        return failed(ok);
    return succeeded(Money(std::llround(cents)), ok); // llround: halves away from zero
}

Money Money::fromColumn(QStringView text, bool* ok)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return succeeded(Money(), ok);
    bool isNumber = false;
    const double value = trimmed.toDouble(&isNumber); // always the C locale
    if (!isNumber)
        return failed(ok);
    return fromReal(value, ok);
}

Money Money::fromText(QStringView text, bool* ok)
{
    const QStringView trimmed = text.trimmed();
    qsizetype pos = 0;
    // The sign is kept apart from the number because the units of "-0.05" are 0 and could not
    // carry it.
    const bool negative = pos < trimmed.size() && trimmed[pos] == u'-';
    if (pos < trimmed.size() && (trimmed[pos] == u'-' || trimmed[pos] == u'+'))
        ++pos;
    qint64 units = 0;
    const int unitDigits = readDigits(trimmed, pos, units, kMostIntegerDigits);
    qint64 cents = 0;
    int centDigits = 0;
    if (pos < trimmed.size() && trimmed[pos] == u'.') {
        ++pos;
        centDigits = readDigits(trimmed, pos, cents, 2);
        if (centDigits == 1)
            cents *= 10;
    }
    if (pos != trimmed.size() || unitDigits + centDigits == 0)
        return failed(ok);
    const qint64 total = units * kCentsPerUnit + cents;
    return succeeded(Money(negative ? -total : total), ok);
}

QString Money::toString() const
{
    const qint64 whole = cents_ < 0 ? -cents_ : cents_;
    return QString::asprintf("%s%lld.%02lld", cents_ < 0 ? "-" : "", whole / kCentsPerUnit, whole % kCentsPerUnit);
}

QList<Money> Money::splitIntoInstalments(int count) const
{
    if (count < 1)
        return {};
    // Integer division cuts toward zero, for a negative amount too.
    const qint64 each = cents_ / count / kCentsPerUnit * kCentsPerUnit;
    QList<Money> instalments(count, Money(each));
    // The first instalment absorbs the remainder, so the sum stays exact: -100000 cents in 3 gives
    // -33400, -33300, -33300.
    instalments.front() = Money(cents_ - each * (count - 1));
    return instalments;
}

Money Money::percentage(double percent) const
{
    // The rate in ten-thousandths of a per cent keeps the product an integer.
    constexpr qint64 kScale = 10000;
    const auto rate = static_cast<__int128>(std::llround(percent * double(kScale)));
    const __int128 product = static_cast<__int128>(cents_) * rate;
    constexpr __int128 divisor = 100 * kScale;
    __int128 result = product / divisor;
    const __int128 rest = product % divisor;
    // 2.5 per cent of 100 cents gives the product 2500000: quotient 2, rest 500000. Twice the rest
    // reaches the divisor 1000000, so the result is 3.
    if (2 * (rest < 0 ? -rest : rest) >= divisor)
        result += product < 0 ? -1 : 1;
    return Money(qint64(result));
}

QString Money::cellText(const QString& column)
{
    bool ok = false;
    const Money amount = fromColumn(column, &ok);
    // fromColumn accepts blank text as 0, so blankness is tested here to keep an empty cell from
    // showing "0.00".
    return ok && !column.trimmed().isEmpty() ? amount.toString() : column;
}
