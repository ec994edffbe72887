/*
 * Loads and sorts the list of minyanim and finds the one, if any, that wants its honours' day
 * confirmed.
 */
#include "aliyot/MinyanList.h"

#include "aliyot/AliyahDates.h"
#include "core/SQLiteDatabase.h"

#include <algorithm>

void LoadMinyanList(MinyanList& list, SQLite::Database* database)
{
    list.clear();
    if (!SQLite::Database::IsOpen(database))
        return;
    SQLite::TablePtr rows = database->Query(QStringLiteral("SELECT * FROM Minyan ORDER BY Name"));
    for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow()) {
        auto entry = std::make_unique<MinyanEntry>();
        entry->MinyanId = rows->Value(QStringLiteral("MinyanId")).toLongLong();
        entry->Name = rows->Value(QStringLiteral("Name"));
        // Only the exact text "1" switches the check on; an empty value leaves it off.
        entry->ValidateShabbat = rows->Value(QStringLiteral("ValidateShabbat")) == QLatin1String("1");
        list.push_back(std::move(entry));
    }
}

void SortMinyanList(MinyanList& list)
{
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->Name < b->Name; });
}

const MinyanEntry* MinyanQuestionsDay(const MinyanList& list, qint64 minyanId, CivilDate day, int place)
{
    const auto minyan
        = std::find_if(list.begin(), list.end(), [minyanId](const auto& entry) { return entry->MinyanId == minyanId; });
    // Id 0 matches no minyan, whatever the list holds.
    if (minyanId == 0 || minyan == list.end() || !(*minyan)->ValidateShabbat || IsHonoursDay(day, place))
        return nullptr;
    // The pointer refers to an entry the list owns, so it must not be kept across a reload, which
    // destroys the entries.
    return minyan->get();
}
