/*
 * Works out the texts and sort key of a stored day at its first lookup and answers later lookups
 * from a hash keyed by the stored text. An entry keeps the language and reading mode that were in
 * force when it was made.
 */
#include "bookkeeping/BkDayCells.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/CivilDateFormat.h"
#include "calendar/HebrewDateText.h"
#include "calendar/Holidays.h"
#include "calendar/WeeklyReadings.h"
#include "app/ProductTitle.h"
#include "ui/ListHelpers.h"

namespace {

constexpr int kSaturday = 7;

} // namespace

const BkDayCells& BkDayCellsCache::of(const QString& stored)
{
    auto day = days_.find(stored);
    if (day != days_.end())
        return *day;
    BkDayCells cells;
    const CivilDate date = ParseDashDate(stored);
    if (!stored.isEmpty() && date.day != 0) {
        const bool english = !CalendarTextsInHebrew();
        const char16_t* name = CivilWeekday(date) == kSaturday
            ? ParashaNameOfCivilDate(date, english, GetParashaMode())
            : YomTovNameOfCivilDate(date, GetParashaMode(), english);
        // The factors leave room for any month and day, so the key sorts by date: 2024-03-05 gives
        // 132644864 + 768 + 5 = 132645637.
        cells = {FormatCivilDate(date), FormatHebrewDate(CivilToHebrew(date)),
            name ? QString::fromUtf16(name) : QString(), qint64(date.year) * 65536 + date.month * 256 + date.day};
    }
    // The reference points into the hash, where a later insert may move entries; use or copy it
    // before the next call.
    return *days_.insert(stored, cells);
}
