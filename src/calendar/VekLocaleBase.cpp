/*
 * Hands out the English and Hebrew name providers, each a static local built on first call.
 */
#include "calendar/VekLocaleBase.h"

#include "calendar/VekLocaleEnglish.h"
#include "calendar/VekLocaleHebrew.h"

const VekLocaleBase& VekEnglishLocale()
{
    static const VekLocaleEnglish locale;
    return locale;
}

const VekLocaleBase& VekHebrewLocale()
{
    static const VekLocaleHebrew locale;
    return locale;
}
