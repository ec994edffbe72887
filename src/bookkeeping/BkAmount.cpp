#include "bookkeeping/BkAmount.h"

#include "bookkeeping/BkNotices.h"
#include "core/LanguageDocument.h"
#include "platform/LeadingNumber.h"
#include "ui/AmountTyping.h"

#include <cmath>
#include <cstdlib>

qint64 AmountFromText(QStringView text) { return std::llround(LeadingDecimal(text) * 100.0); }

QString AmountText(qint64 cents)
{
    const qint64 whole = std::llabs(cents) / 100;
    const qint64 part = std::llabs(cents) % 100;
    return QStringLiteral("%1%2.%3").arg(cents < 0 ? QStringLiteral("-") : QString()).arg(whole).arg(part, 2, 10, QLatin1Char('0'));
}

std::optional<Money> EntryAmount(const QString& typed, QWidget* saveButton)
{
    const TypedAmountReading read = ReadTypedAmount(typed);
    if (read.ok())
        return read.amount;
    const QLatin1String key(read.fault == TypedAmountFault::TooLarge ? "ERROR_AMOUNT_TOO_LARGE" : "ERROR_INVALID_AMOUNT");
    ShowEntryBalloon(saveButton, Translate(QStringLiteral("Accounting"), key), 5000);
    return std::nullopt;
}
