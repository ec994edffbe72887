// The currency written after amounts on receipts, by the settings' CurrencyType.
#pragma once

#include <QString>

// ("Currency", key): -1 "NONE", 1 "DOLLAR", 2 "USD", 3 "EURO", any other "NIS".
QString GetCurrencyName(int code);
