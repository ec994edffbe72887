#include "calendar/DafYomi.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewNumeral.h"
#include "calendar/VekLocaleBase.h"

namespace {

// Tractate indexes of the names table.
enum Tractate {
    Brachot,
    Shabbat,
    Eiruvin,
    Psahim,
    Shekalim,
    RoshHashana,
    Yoma,
    Suka,
    Beiza,
    Taanit,
    Megila,
    Hagiga,
    MoedKatan,
    Yevamot,
    Ktubot,
    Nedarim,
    Nazir,
    Sota,
    Gitin,
    Kidushin,
    BabaKamma,
    BabaMezia,
    BabaBatra,
    Sanhedrin,
    Shavuot,
    Makot,
    AvodaZara,
    Horiot,
    Zvahim,
    Minhot,
    Holin,
    Bechorot,
    Arachin,
    Tmura,
    Kritot,
    Meila,
    Kinim,
    Tamid,
    Midot,
    Nida,
};

struct CycleEntry {
    int tractate;
    int days;
    int firstPage; // every tractate starts at page 2, but Kinim, Tamid and Midot
        // continue the page numbers of Me'ila as they are printed
};

// In the order the cycle learns them.
constexpr CycleEntry kCycle[] = {
    {Brachot, 63, 2},
    {Shabbat, 156, 2},
    {Eiruvin, 104, 2},
    {Psahim, 120, 2},
    {Shekalim, 21, 2},
    {Yoma, 87, 2},
    {Suka, 55, 2},
    {Beiza, 39, 2},
    {RoshHashana, 34, 2},
    {Taanit, 30, 2},
    {Megila, 31, 2},
    {MoedKatan, 28, 2},
    {Hagiga, 26, 2},
    {Yevamot, 121, 2},
    {Ktubot, 111, 2},
    {Nedarim, 90, 2},
    {Nazir, 65, 2},
    {Sota, 48, 2},
    {Gitin, 89, 2},
    {Kidushin, 81, 2},
    {BabaKamma, 118, 2},
    {BabaMezia, 118, 2},
    {BabaBatra, 175, 2},
    {Sanhedrin, 112, 2},
    {Makot, 23, 2},
    {Shavuot, 48, 2},
    {AvodaZara, 75, 2},
    {Horiot, 13, 2},
    {Zvahim, 119, 2},
    {Minhot, 109, 2},
    {Holin, 141, 2},
    {Bechorot, 60, 2},
    {Arachin, 33, 2},
    {Tmura, 33, 2},
    {Kritot, 27, 2},
    {Meila, 21, 2},
    {Kinim, 3, 23},
    {Tamid, 8, 26},
    {Midot, 4, 34},
    {Nida, 72, 2},
};

constexpr int kCycleDays = 2711;
// Until the cycle that began on 24 June 1975, Shekalim was learnt in the
// edition of 13 pages, nine days fewer.
constexpr int kOldShekalimDays = 12;
constexpr int kOldCycleDays = kCycleDays - (21 - kOldShekalimDays);

int dayNumberOf(int day, int month, int year) { return CivilDayNumber(CivilDate(day, month, year)); }

} // namespace

DafYomiPage DafYomiOfCivilDate(CivilDate date)
{
    static const int newCycleStart = dayNumberOf(24, 6, 1975);
    static const int firstCycleStart = dayNumberOf(11, 9, 1923);
    const int dayNumber = CivilDayNumber(NormalizeCivilDate(date));
    if (dayNumber < firstCycleStart)
        return {};
    const bool oldCycles = dayNumber < newCycleStart;
    const int cycleDays = oldCycles ? kOldCycleDays : kCycleDays;
    const int since = dayNumber - (oldCycles ? firstCycleStart : newCycleStart);
    int day = ((since % cycleDays) + cycleDays) % cycleDays; // 0-based day of the cycle
    for (const CycleEntry& entry : kCycle) {
        const int days = oldCycles && entry.tractate == Shekalim ? kOldShekalimDays : entry.days;
        if (day < days)
            return {entry.tractate, entry.firstPage + day};
        day -= days;
    }
    return {Brachot, 2}; // not reached: the days add up to the cycle
}

QString DafYomiText(bool english, CivilDate date)
{
    const DafYomiPage daf = DafYomiOfCivilDate(date);
    if (!daf.isPage())
        return {};
    const QString tractate = QString::fromUtf16(VekLocale(english).TractateNames()[daf.tractate]);
    if (english)
        return QStringLiteral("%1 Page %2").arg(tractate).arg(daf.page);
    return QStringLiteral("\u05DE\u05E1\u05DB\u05EA %1 \u05D3\u05E3 %2'").arg(tractate, HebrewNumeral(daf.page));
}
