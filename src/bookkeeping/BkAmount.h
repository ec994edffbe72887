// Amounts of the bookkeeping as exact cents: read from what the user typed
// or from a REAL cell, written into SQL as "%.2f", added without a running
// double.
#pragma once

#include <QString>
#include <QStringView>

// The leading number of the text (blanks skipped, reading stops where a
// number cannot go on; none gives 0), rounded to the cent.
qint64 AmountFromText(QStringView text);
// "-12.50", whatever the user's locale.
QString AmountText(qint64 cents);
// What the user typed into an amount field: an arithmetic expression's
// value, else the text's leading number (0 when there is none).
double TypedAmountValue(const QString& typed);
