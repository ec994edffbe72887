/*
 * Reduces a pref to its kind and fills the list of kinds under the same ids, so a reading or queue
 * row can be matched to its entry.
 */
#include "members/PreferenceKinds.h"

#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "members/PersonalDates.h"
#include "platform/FormatC.h"

namespace {

QString prefs(const char* key) { return Translate(QStringLiteral("MemberPrefs"), QLatin1String(key)); }

} // namespace

qint64 PreferenceKindOf(qint64 pref)
{
    // Readings run downward from -100, so -103 becomes -100, while -1 or 5 stays as it is.
    return pref <= PersonalDates::ReadingPreference(0) ? PersonalDates::ReadingPreference(0) : pref;
}

void BuildPreferenceKindList(std::vector<IdNameItem>& list, SQLite::Database* db)
{
    list.clear();
    list.emplace_back(PersonalDates::Obligation, prefs("PREF_CHIUV"));
    list.emplace_back(PersonalDates::ReadingPreference(0), prefs("PREF_PARASHA"));
    if (!SQLite::Database::IsOpen(db))
        return;
    const QString format = TranslateFormat(
        QStringLiteral("MemberPrefs"), QStringLiteral("PREF_QUEUE_FMT"), QStringLiteral("Queue: %s"));
    const SQLite::TablePtr rows = db->Query(QStringLiteral("SELECT id,desc FROM queue_type"));
    // Null rows add nothing, and the two fixed kinds remain. Queue type 4 is listed as 5, which
    // keeps its id apart from the obligation's 0.
    for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow())
        list.emplace_back(PersonalDates::QueuePreference(rows->Value(0).toLongLong()),
            FormatC(format.toUtf8().constData(), rows->Value(1).toUtf8().constData()));
}
