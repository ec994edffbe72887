// Amounts of the bookkeeping as exact cents: read from what the user typed
// or from a REAL cell, written into SQL as "%.2f", added without a running
// double.
#pragma once

#include "core/Money.h"

#include <QString>
#include <QStringView>

#include <optional>

class QWidget;

// The leading number of the text (blanks skipped, reading stops where a
// number cannot go on; none gives 0), rounded to the cent.
qint64 AmountFromText(QStringView text);
// "-12.50", whatever the user's locale.
QString AmountText(qint64 cents);
// What the user typed into an entry's amount field (an empty field is 0).
// When it is no amount, or one too large for the books, a balloon at the
// entry's save button says so and nothing comes back: nothing may be saved.
std::optional<Money> EntryAmount(const QString& typed, QWidget* saveButton);
