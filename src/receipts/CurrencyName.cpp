/*
 * Picks a translation key by currency code; unlisted codes, 0 included, give NIS.
 */
#include "receipts/CurrencyName.h"

#include "core/LanguageDocument.h"

QString GetCurrencyName(int code)
{
    const char* key = code == -1 ? "NONE" : code == 1 ? "DOLLAR" : code == 2 ? "USD" : code == 3 ? "EURO" : "NIS";
    return Translate(QStringLiteral("Currency"), QLatin1String(key));
}
