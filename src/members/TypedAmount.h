// An amount as the user types it into a fee or charge box: the number at the
// start of the text, as the C library reads one, rounded to the cent with
// halves away from zero on the decimal digits typed (12.345 is 12.35, which
// reading it through a double would make 12.34).
#pragma once

#include "core/Money.h"

#include <QStringView>

// A text without a number at its start is 0.
Money TypedAmount(QStringView text);
