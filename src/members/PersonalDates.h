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
#include <QStringList>

#include <map>
#include <optional>
#include <tuple>
#include <vector>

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
// How many days the month of a recurring code has at the most, in any year
// (0 for a code that names no month): a later day comes in no year. 30
// Heshvan and 30 Kislev come in the years those months are long, 30 Adar I
// in leap years; 30 Tevet never.
int LongestRecurringMonth(int code);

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

// The personal dates of a run of days, read in one query and handed out day
// by day: each day gets exactly the rows its date filter selects, in the
// order a query of that day alone returns them (the filter's parts in turn,
// each part's rows by id). A query per day would seek and read the same
// pages again for every day of a year.
class MemberPrefsOfDays {
public:
    MemberPrefsOfDays(MemberPrefsFilterOptions options, int place) : options_(options), place_(place) { }

    // A condition for the one query: it holds every row that a day from
    // `first` to `last` selects, and may hold rows that no day takes.
    QString RangeCondition(HebrewDate first, HebrewDate last) const;
    // The columns that query reads for Add, in this order, after its own.
    static QString KeyColumns();

    // Adds a row of that query from the texts of the key columns; `index`
    // is the caller's own number for the row.
    void Add(const QStringList& keyCells, int index);

    // The callers' numbers of the rows that the day selects.
    std::vector<int> RowsOn(HebrewDate day) const;

    // What the filter compares of one row; an empty optional is NULL.
    struct Keys {
        qint64 id = 0;
        std::optional<qint64> hebyear, hebmonth, hebday, pref;
        std::optional<QByteArray> date; // compared byte by byte, as SQLite compares text
    };

private:
    struct Row {
        Keys keys;
        int index;
    };
    void index() const;

    MemberPrefsFilterOptions options_;
    int place_;
    std::vector<Row> rows_;
    mutable bool indexed_ = false;
    // Rows by their date columns (year NULL for every year), and by kind.
    mutable std::map<std::tuple<std::optional<qint64>, qint64, qint64>, std::vector<const Row*>> byDate_;
    mutable std::map<qint64, std::vector<const Row*>> byKind_;
};
