/*
 * Builds the fee's list entry from its description, the shortened amount and the currency sign.
 */
#include "members/MemberFeeText.h"

#include "core/Money.h"

QChar CurrencySign(int currencyType)
{
    switch (currencyType) {
    case 1:
    case 2:
        return u'$';
    case 3:
        return QChar(0x20AC);
    case -1:
        return u' ';
    default:
        return QChar(0x20AA);
    }
}

QString ShortAmountText(const QString& amountColumn)
{
    QString text = Money::fromColumn(amountColumn).toString();
    // The decimal point stops the loop, so zeros of the whole part stay: "100.00" becomes "100."
    // here and "100" after the next step.
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString MemberFeeEntryText(const QString& description, const QString& amountColumn, int currencyType)
{
    return QStringLiteral("%1 (%2%3)").arg(description, ShortAmountText(amountColumn), CurrencySign(currencyType));
}
