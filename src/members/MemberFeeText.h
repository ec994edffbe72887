// How a fee definition is named in the members dialog's fee list:
// "Yearly fee (120₪)", the amount without trailing zeros.
#pragma once

#include <QString>

// The currency sign of the settings' CurrencyType: 1 and 2 the dollar, 3 the
// euro, -1 a blank, anything else the new shekel.
QChar CurrencySign(int currencyType);
// The stored amount (a REAL column's text) as money, "12.5" for 12.50 and
// "30" for 30.00.
QString ShortAmountText(const QString& amountColumn);
QString MemberFeeEntryText(const QString& description, const QString& amountColumn, int currencyType);
