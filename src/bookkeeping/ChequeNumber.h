// The number of the cheque after another in a book of cheques: one more,
// keeping the leading zeros of the previous number's text.
#pragma once

#include <QString>

// "000123" gives "000124", "99" gives "100"; an empty text stays empty.
QString NextChequeNumber(const QString& previous);
