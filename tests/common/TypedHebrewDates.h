// Hebrew dates as people type them into a date field, in both scripts, in
// leap and common years, with the civil day each one means; texts that are
// no whole date, or fall on a day the fields cannot show (before the year
// 1000 or after 9999), mean none.
#pragma once

#include "calendar/CalendarDate.h"

#include <QString>

#include <optional>

namespace typedhebrewdates {

struct Case {
    QString typed;
    std::optional<CivilDate> meant;
};

inline const Case kCases[] = {
    {QString::fromUtf16(u"טו אדר ב' התשפד"), CivilDate(25, 3, 2024)},
    {QString::fromUtf16(u"ט\"ו אדר ב' תשפ\"ד"), CivilDate(25, 3, 2024)},
    {QString::fromUtf16(u"טו אדר א' התשפד"), CivilDate(24, 2, 2024)},
    {QString::fromUtf16(u"טו אדר שני תשפד"), CivilDate(25, 3, 2024)},
    {QString::fromUtf16(u"טו אדר ראשון תשפד"), CivilDate(24, 2, 2024)},
    {QString::fromUtf16(u"יד אדר תשפה"), CivilDate(14, 3, 2025)},
    {QString::fromUtf16(u"טו ניסן 5785"), CivilDate(13, 4, 2025)},
    {QString::fromUtf16(u"ט\"ו ניסן תשפ\"ה"), CivilDate(13, 4, 2025)},
    {QStringLiteral("15th in Adar II, year 5784"), CivilDate(25, 3, 2024)},
    {QStringLiteral("15 Adar 1 5784"), CivilDate(24, 2, 2024)},
    {QStringLiteral("15 adar sheni, 5784"), CivilDate(25, 3, 2024)},
    {QStringLiteral("14 Nissan 5785"), CivilDate(12, 4, 2025)},
    {QStringLiteral("1st in Tishri, year 5785"), CivilDate(3, 10, 2024)},
    {QStringLiteral("15th in Nisan, year 785"), std::nullopt}, // before the first year of the era
    {QStringLiteral("15th in Nisan, year 57850"), std::nullopt}, // beyond the four-digit years
    {QString::fromUtf16(u"טו ניסן ב'"), std::nullopt}, // the year 2000, before the era
    // a year in letters cut short: without its hundreds, or its thousands alone
    {QString::fromUtf16(u"ז' אייר פ\"ה"), std::nullopt},
    {QString::fromUtf16(u"ז' אייר ה'"), std::nullopt},
    {QString::fromUtf16(u"ט\"ו ניסן ו'"), std::nullopt},
    {QString::fromUtf16(u"ט\"ו ניסן ד'"), std::nullopt},
    {QString::fromUtf16(u"ט\"ו ניסן צ\"ט"), std::nullopt},
    {QString::fromUtf16(u"ז' אייר ה'תשפ\"ה"), CivilDate(5, 5, 2025)},
    {QString::fromUtf16(u"ז' אייר תשפ\"ה"), CivilDate(5, 5, 2025)},
    {QString::fromUtf16(u"ט\"ו ניסן 2025"), std::nullopt}, // a civil year
    {QStringLiteral("15 Nisan 2025"), std::nullopt},
    {QString::fromUtf16(u"טו ניסן"), std::nullopt},
    {QString::fromUtf16(u"טו פלוני תשפה"), std::nullopt},
    {QStringLiteral("next Tuesday"), std::nullopt},
    // Slips: letters doubled or out of the order numerals are written in are
    // no numeral, never added up into another day or year; a civil date or
    // words before the day are no Hebrew date.
    {QString::fromUtf16(u"ט\"ו ניסן תשפ\"הה"), std::nullopt},
    {QString::fromUtf16(u"טטו באב תשפ\"ה"), std::nullopt},
    {QString::fromUtf16(u"יה ניסן תשפ\"ה"), std::nullopt},
    {QString::fromUtf16(u"ט\"ו ניסן תפש\"ה"), std::nullopt},
    {QString::fromUtf16(u"ט\"ו ניסן התשפהה"), std::nullopt},
    {QStringLiteral("15/04/2025"), std::nullopt},
    {QStringLiteral("15.4.2025"), std::nullopt},
    {QString::fromUtf16(u"יום ט\"ו ניסן תשפ\"ה"), std::nullopt},
    // A year of whole thousands as the fields write it, and the days around
    // the fields' first and last.
    {QString::fromUtf16(u"י' חשון ה' אלפים"), CivilDate(10, 10, 1239)},
    {QString::fromUtf16(u"א' תשרי ו' אלפים"), CivilDate(30, 9, 2239)},
    {QString::fromUtf16(u"א' תשרי י' אלפים"), CivilDate(26, 9, 6239)},
    {QStringLiteral("10th in Heshvan, year 5000"), CivilDate(10, 10, 1239)},
    {QString::fromUtf16(u"י' חשון ד' אלפים"), std::nullopt}, // 239: before the fields' days
    // Years whose numeral would spell a word avoided, in the customary order
    // of their letters (5744 as תשד"מ, 5672 as תער"ב) and in the plain one.
    {QString::fromUtf16(u"ט\"ו באב תשד\"מ"), CivilDate(13, 8, 1984)},
    {QString::fromUtf16(u"ט\"ו באב ה'תשד\"מ"), CivilDate(13, 8, 1984)},
    {QString::fromUtf16(u"ט\"ו באב התשד\"מ"), CivilDate(13, 8, 1984)},
    {QString::fromUtf16(u"ט\"ו באב תשמ\"ד"), CivilDate(13, 8, 1984)},
    {QString::fromUtf16(u"ט\"ו באב תדש\"מ"), std::nullopt}, // no custom orders these
    // A closing full stop, and marks that show nothing, pasted with the date.
    {QString::fromUtf16(u"ט\"ו ניסן תשפ\"ה."), CivilDate(13, 4, 2025)},
    {QString::fromUtf16(u"ט\"ו ניסן תשפ\"ה\u200F"), CivilDate(13, 4, 2025)},
    {QString::fromUtf16(u"\u200Fט\"ו\u200F ניסן\u200F תשפ\"ה\u200F"), CivilDate(13, 4, 2025)},
    {QString::fromUtf16(u"ט\"ו\u200E ניסן\u200B תשפ\"ה"), CivilDate(13, 4, 2025)},
    {QString::fromUtf16(u"\uFEFFט\"ו ניסן תש\u200Dפ\"ה\u061C"), CivilDate(13, 4, 2025)},
    {QStringLiteral("15 Nisan 5785.\u200E"), CivilDate(13, 4, 2025)},
    {QString::fromUtf16(u"ט\"ו ניסן\u200F"), std::nullopt},
};

} // namespace typedhebrewdates
