/*
 * Converts between decimal text and whole cents.
 */
#include "bookkeeping/BkAmount.h"

#include "platform/LeadingNumber.h"

#include <cmath>
#include <cstdlib>

qint64 AmountFromText(QStringView text) { return std::llround(LeadingDecimal(text) * 100.0); }

QString AmountText(qint64 cents)
{
    // The sign is written separately, because -50 cents has a whole part of 0, which would lose
    // it: the result is "-0.50".
    const qint64 whole = std::llabs(cents) / 100;
    const qint64 part = std::llabs(cents) % 100;
    return QStringLiteral("%1%2.%3").arg(cents < 0 ? QStringLiteral("-") : QString()).arg(whole).arg(part, 2, 10, QLatin1Char('0'));
}
