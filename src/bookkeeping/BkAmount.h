// Amounts of the bookkeeping as exact cents: read from what the user typed
// or from a REAL cell, written into SQL as "%.2f", added without a running
// double.
#pragma once

#include "core/Money.h"

#include <QString>
#include <QStringView>

// The leading number of the text (blanks skipped, reading stops where a
// number cannot go on; none gives 0), rounded to the cent.
qint64 AmountFromText(QStringView text);
// "-12.50", whatever the user's locale.
QString AmountText(qint64 cents);
