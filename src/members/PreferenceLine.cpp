/*
 * Builds one line from a member_prefs row: dayText takes the first case that fits the row, and
 * FormatPreferenceLine joins the comment to it. Either half may be empty, so separators are
 * stripped only after joining.
 */
#include "members/PreferenceLine.h"

#include "calendar/CivilDateFormat.h"
#include "calendar/HebrewDateText.h"
#include "core/LanguageDocument.h"
#include "core/SQLiteTable.h"
#include "members/PersonalDates.h"
#include "members/PreferenceDayText.h"
#include "ui/ListHelpers.h"

namespace {

// A stored civil date that names a day; day 0 when the text holds none.
CivilDate civilDateOf(const SQLite::Table& row)
{
    return ParseDashDate(row.Value(QStringLiteral("date")));
}

QString dayText(const SQLite::Table& row)
{
    const qint64 pref = row.Value(QStringLiteral("pref")).toLongLong();
    const int month = row.Value(QStringLiteral("hebmonth")).toInt();
    const int day = row.Value(QStringLiteral("hebday")).toInt();
    const QString year = row.Value(QStringLiteral("hebyear"));
    const CivilDate civil = civilDateOf(row);
    // Tested before year and day, since a Mevarchim row has day 0 and would otherwise be taken for
    // a plain civil date.
    if (month == PersonalDates::MevarchimMonth)
        return Translate(QStringLiteral("Vek"), QStringLiteral("MEVARCHIM"));
    if (pref <= PersonalDates::ReadingPreference(0))
        return PreferenceDayText(pref, month, day);
    if (!year.isEmpty()) {
        // A one-time row keeps the month as counted through its year.
        const QString hebrew = FormatHebrewDate(HebrewDate(day, month, year.toInt()));
        return civil.day > 0 ? QStringLiteral("%1, %2").arg(hebrew, FormatCivilDate(civil)) : hebrew;
    }
    // Without a year the month is a recurring code, where 7 is Nisan; in the branch above, 7 in a
    // leap year is Adar II.
    if (day > 0)
        return month > 0 ? PreferenceDayText(PersonalDates::Obligation, month, day) : QString();
    return civil.day > 0 ? FormatCivilDate(civil) : QString();
}

bool isSeparator(QChar c) { return c == u' ' || c == u','; }

} // namespace

QString FormatPreferenceLine(const SQLite::Table& row)
{
    QString line = dayText(row) + QStringLiteral(", ") + row.Value(QStringLiteral("comment"));
    qsizetype first = 0;
    while (first < line.size() && isSeparator(line[first]))
        ++first;
    // Stopping at first makes a line of separators alone come out empty. Blanks and commas at the
    // comment's own end go too.
    qsizetype end = line.size();
    while (end > first && isSeparator(line[end - 1]))
        --end;
    return line.mid(first, end - first);
}
