// Members' personal dates (member_prefs rows): what the pref codes mean, how a
// recurring row stores its Hebrew month, and the SQL condition that selects
// the rows falling on a given Hebrew day.
//
// A recurring row (hebyear NULL) stores the month as a code that means the
// same month in every year: 1-5 Tishrei to Shevat, 6 Adar of a common year,
// 20 Adar I, 30 Adar II, 7-12 Nisan to Elul, 100 (day 0) every Shabbat
// Mevarchim, 0 (day 0) a weekly-reading row. A one-time row stores the month
// as counted through its year (13 months in a leap year).
#pragma once

#include "calendar/CalendarDate.h"

#include <QString>

namespace PersonalDates {

// Kinds of row (member_prefs.pref).
inline constexpr qint64 Obligation = 0;
inline constexpr qint64 Birthday = -1;
inline constexpr qint64 WeddingAnniversary = -2;
// A wish to be honoured in a queue type, or on a weekly reading's Shabbat.
constexpr qint64 QueuePreference(qint64 queueTypeId) { return queueTypeId + 1; }
constexpr qint64 ReadingPreference(int readingCode) { return -100 - readingCode; }

// Month codes of a recurring row that are no month number.
inline constexpr int AdarI = 20;
inline constexpr int AdarII = 30;
inline constexpr int MevarchimMonth = 100;
inline constexpr int ReadingMonth = 0;

// The stored month code of a recurring row made from the Hebrew date.
int EncodeRecurringMonth(HebrewDate date);
// The month, counted through the year, in which a recurring month code falls
// in the given year: Adar I and Adar II of a common year are its Adar, Adar of
// a common year is Adar II of a leap year. 0 for a code that names no month
// (0, 100 and anything outside the table).
int DecodeRecurringMonth(int code, int year);

} // namespace PersonalDates

struct MemberPrefsFilterOptions {
    // The setting MemorialsRecurInAdarA: obligations of a common-year Adar
    // fall in Adar I of a leap year.
    bool memorialsInAdarI = false;
    // Also the rows of every Shabbat Mevarchim (the honours suggestion).
    bool withMevarchim = false;
    // Set by the honours suggestion, clear for the schedule; the filter
    // itself does not depend on it.
    bool forSuggestion = false;
};

// A complete, parenthesised condition over member_prefs that selects the rows
// falling on the date, for the caller's WHERE clause. The reading rows follow
// the place of readings of the settings (GetParashaMode).
QString BuildMemberPrefsDateFilter(HebrewDate date, MemberPrefsFilterOptions options);
// The same for a given place of readings (0 combined, 1 Israel, 2 abroad).
QString BuildMemberPrefsDateFilter(HebrewDate date, MemberPrefsFilterOptions options, int place);
