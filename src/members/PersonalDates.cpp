#include "members/PersonalDates.h"

#include "app/ProductTitle.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/NewMonth.h"
#include "calendar/WeeklyReadings.h"
#include "platform/FormatC.h"

#include <QStringList>

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace {

constexpr int Cheshvan = 2;
constexpr int Kislev = 3;
constexpr int CommonAdar = 6;
using PersonalDates::AdarI;
using PersonalDates::AdarII;

// Memorials of a common-year Adar dated after this day (within about the
// last year) fall in Adar I, older ones in Adar II: one Hebrew year and two
// months before the date, which lands on the same day of Tevet.
CivilDate adarCutoff(HebrewDate date)
{
    return HebrewToCivil(PrevHebrewMonth(PrevHebrewMonth(AddHebrewYears(date, -1))));
}

QString cutoffText(CivilDate c) { return FormatC("'%0.4d-%0.2d-%0.2d'", int(c.year), int(c.month), int(c.day)); }

// The filter is a list of branches joined by OR, each of which names the
// columns of an index in full: SQLite then seeks each branch on its own. A
// condition shared by several branches and factored out ("hebyear IS NULL AND
// (a OR b)") would make it walk every recurring row of the file instead. The
// kind of a memorial is written "+pref" so that no branch seeks by kind, which
// thousands of rows share.
// One part of the filter: the rows of a date that one index seek finds.
struct DateBranch {
    enum Years { Recurring, Once, AnyYear } years = Recurring;
    int year = 0; // Once
    int month = 0;
    int day = 0;
    qint64 pref = 0; // AnyYear: a reading row's kind
    // Recurring rows of a common-year Adar in a leap year are told apart by
    // kind, and memorials by their civil date against the cut-off.
    enum Kinds { AnyKind, ObligationOnly, NoObligation } kinds = AnyKind;
    enum Dated { AnyDate, DatedAfter, DatedBefore } dated = AnyDate;
    CivilDate cutoff;
};

DateBranch recurringBranch(int month, int day, DateBranch::Kinds kinds = DateBranch::AnyKind)
{
    DateBranch b;
    b.month = month;
    b.day = day;
    b.kinds = kinds;
    return b;
}

// Recurring rows of a common year, or of Tishrei to Shevat of a leap year.
void addCommonBranches(std::vector<DateBranch>& branches, HebrewDate date, bool leap)
{
    const int d = date.day;
    branches.push_back(recurringBranch(date.month, d));
    if (date.month == Cheshvan && d == 29 && HebrewMonthLength(date.year, Cheshvan) == 29)
        branches.push_back(recurringBranch(Cheshvan, 30));
    if (date.month == Kislev && d == 29 && HebrewMonthLength(date.year, Kislev) == 29)
        branches.push_back(recurringBranch(Kislev, 30));
    if (!leap && date.month == CommonAdar) {
        // Adar itself is the first branch already.
        branches.push_back(recurringBranch(AdarI, d));
        branches.push_back(recurringBranch(AdarII, d));
        if (d == 29)
            branches.push_back(recurringBranch(AdarI, 30));
    }
}

DateBranch memorialsOfAdar(int day, DateBranch::Dated dated, HebrewDate date)
{
    DateBranch b = recurringBranch(CommonAdar, day, DateBranch::ObligationOnly);
    b.dated = dated;
    b.cutoff = adarCutoff(date);
    return b;
}

void addRecurringBranches(std::vector<DateBranch>& branches, HebrewDate date, bool memorialsInAdarI)
{
    const bool leap = IsHebrewLeapYear(date.year);
    const int d = date.day;
    if (!leap || date.month <= 5) {
        addCommonBranches(branches, date, leap);
    } else if (date.month == 6) { // Adar I
        branches.push_back(recurringBranch(AdarI, d));
        branches.push_back(memorialsInAdarI ? recurringBranch(CommonAdar, d, DateBranch::ObligationOnly)
                                            : memorialsOfAdar(d, DateBranch::DatedAfter, date));
    } else if (date.month == 7) { // Adar II
        branches.push_back(recurringBranch(AdarII, d));
        branches.push_back(recurringBranch(CommonAdar, d, DateBranch::NoObligation));
        if (!memorialsInAdarI)
            branches.push_back(memorialsOfAdar(d, DateBranch::DatedBefore, date));
    } else {
        branches.push_back(recurringBranch(date.month - 1, d));
    }
}

// The parts of the filter of a date, in the order the filter names them.
std::vector<DateBranch> branchesOf(HebrewDate date, MemberPrefsFilterOptions options, int place)
{
    std::vector<DateBranch> branches;
    addRecurringBranches(branches, date, options.memorialsInAdarI);
    const bool shabbat = IsHebrewShabbat(date);
    if (options.withMevarchim && shabbat && IsShabbatMevarchim(date))
        branches.push_back(recurringBranch(PersonalDates::MevarchimMonth, 0));
    DateBranch once;
    once.years = DateBranch::Once;
    once.year = date.year;
    once.month = date.month;
    once.day = date.day;
    branches.push_back(once);
    if (shabbat) {
        // Reading rows match on every Shabbat whose reading group holds
        // their code, whatever their date columns say.
        const int code = ParashaCodeOfHebrewDate(date, ParashaCombined, false);
        for (int member : ParashaCodeGroup(code, place)) {
            DateBranch reading;
            reading.years = DateBranch::AnyYear;
            reading.pref = PersonalDates::ReadingPreference(member);
            branches.push_back(reading);
        }
    }
    return branches;
}

QString monthDay(int month, int day)
{
    return FormatC("member_prefs.hebmonth=%d AND member_prefs.hebday=%d", month, day);
}

QString branchText(const DateBranch& b)
{
    if (b.years == DateBranch::AnyYear)
        return FormatC("(member_prefs.pref = %d)", int(b.pref));
    if (b.years == DateBranch::Once)
        return FormatC(
            "(member_prefs.hebyear=%d AND member_prefs.hebmonth=%d AND member_prefs.hebday=%d)", b.year, b.month, b.day);
    QString text = QStringLiteral("(member_prefs.hebyear IS NULL AND ") + monthDay(b.month, b.day);
    if (b.kinds == DateBranch::ObligationOnly)
        text += QStringLiteral(" AND +member_prefs.pref = 0");
    else if (b.kinds == DateBranch::NoObligation)
        text += QStringLiteral(" AND member_prefs.pref <> 0");
    if (b.dated != DateBranch::AnyDate)
        text += FormatC(" AND member_prefs.date %s ", b.dated == DateBranch::DatedAfter ? ">" : "<")
            + cutoffText(b.cutoff);
    return text + u')';
}

// The same test as the branch's text, on values read back from SQLite.
bool branchSelects(const DateBranch& b, const MemberPrefsOfDays::Keys& row)
{
    if (b.years == DateBranch::AnyYear)
        return row.pref == b.pref;
    if (row.hebmonth != b.month || row.hebday != b.day)
        return false;
    if (b.years == DateBranch::Once)
        return row.hebyear == b.year;
    if (row.hebyear)
        return false;
    if (b.kinds == DateBranch::ObligationOnly && row.pref != 0)
        return false;
    if (b.kinds == DateBranch::NoObligation && (!row.pref || *row.pref == 0))
        return false;
    if (b.dated == DateBranch::AnyDate)
        return true;
    if (!row.date)
        return false;
    const CivilDate c = b.cutoff;
    const QByteArray cutoff = QString::asprintf("%04d-%02d-%02d", int(c.year), int(c.month), int(c.day)).toLatin1();
    return b.dated == DateBranch::DatedAfter ? *row.date > cutoff : *row.date < cutoff;
}

// A value of quote(): NULL, an integer, or anything else, which equals no
// integer the filter names.
constexpr qint64 kNotAnInteger = std::numeric_limits<qint64>::min();

std::optional<qint64> quotedInteger(const QString& cell)
{
    if (cell == QLatin1String("NULL"))
        return std::nullopt;
    bool ok = false;
    const qint64 value = cell.toLongLong(&ok);
    return ok ? value : kNotAnInteger;
}

// A text column's quote(): its text between apostrophes, doubled inside.
std::optional<QByteArray> quotedText(const QString& cell)
{
    if (cell.size() < 2 || !cell.startsWith(u'\'') || !cell.endsWith(u'\''))
        return std::nullopt;
    return cell.mid(1, cell.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")).toUtf8();
}

} // namespace

int PersonalDates::EncodeRecurringMonth(HebrewDate date)
{
    if (!IsHebrewLeapYear(date.year) || date.month <= 5)
        return date.month;
    if (date.month == 6)
        return AdarI;
    if (date.month == 7)
        return AdarII;
    return date.month - 1;
}

int PersonalDates::DecodeRecurringMonth(int code, int year)
{
    const bool leap = IsHebrewLeapYear(year);
    if (code >= 1 && code <= 5)
        return code;
    if (code == CommonAdar || code == AdarII)
        return leap ? 7 : 6;
    if (code == AdarI)
        return 6;
    if (code >= 7 && code <= 12)
        return leap ? code + 1 : code;
    return 0;
}

int PersonalDates::LongestRecurringMonth(int code)
{
    // Nineteen years hold leap and common years, long and short ones, of
    // every kind.
    constexpr int kCycleStart = 5777;
    int longest = 0;
    for (int year = kCycleStart; year < kCycleStart + 19; ++year)
        if (const int month = DecodeRecurringMonth(code, year))
            longest = std::max(longest, HebrewMonthLength(year, month));
    return longest;
}

QString BuildMemberPrefsDateFilter(HebrewDate date, MemberPrefsFilterOptions options)
{
    return BuildMemberPrefsDateFilter(date, options, GetParashaMode());
}

QString BuildMemberPrefsDateFilter(HebrewDate date, MemberPrefsFilterOptions options, int place)
{
    QStringList texts;
    for (const DateBranch& branch : branchesOf(date, options, place))
        texts << branchText(branch);
    return u'(' + texts.join(QStringLiteral(" OR ")) + u')';
}

// A run of up to some four months seeks its days through the date index,
// each month's days as one span (a list of every day's parts would grow too
// long for SQLite), and each reading kind by itself. A longer run reads the
// table once from start to end, since by then so many recurring rows fall in
// it that reading them in the table's order costs less: the columns are
// written "+column" so that SQLite does not seek them through an index and
// then visit the rows out of their order. Both conditions take more rows than
// the days select where kinds or civil dates tell rows of one day apart;
// RowsOn sorts those out.
QString MemberPrefsOfDays::RangeCondition(HebrewDate first, HebrewDate last) const
{
    constexpr int kSoughtDays = 120;
    if (HebrewDayNumber(last) - HebrewDayNumber(first) >= kSoughtDays)
        return FormatC("(+member_prefs.hebyear IS NULL OR +member_prefs.hebyear BETWEEN %d AND %d OR "
                       "+member_prefs.pref <= %d)",
            int(first.year), int(last.year), int(PersonalDates::ReadingPreference(0)));
    // By (one-time year or 0 for every year, month): the first and last day.
    std::map<std::pair<int, int>, std::pair<int, int>> spans;
    std::vector<qint64> readings;
    for (HebrewDate day = first;; day = NextHebrewDay(day)) {
        for (const DateBranch& branch : branchesOf(day, options_, place_)) {
            if (branch.years == DateBranch::AnyYear) {
                if (std::find(readings.begin(), readings.end(), branch.pref) == readings.end())
                    readings.push_back(branch.pref);
                continue;
            }
            const auto key = std::pair(branch.years == DateBranch::Once ? branch.year : 0, branch.month);
            const auto span = spans.try_emplace(key, branch.day, branch.day).first;
            span->second.first = std::min(span->second.first, branch.day);
            span->second.second = std::max(span->second.second, branch.day);
        }
        if (day >= last || day == kLastHebrewDate)
            break;
    }
    QStringList texts;
    for (const auto& [key, days] : spans)
        texts << (key.first == 0 ? QStringLiteral("(member_prefs.hebyear IS NULL")
                                 : FormatC("(member_prefs.hebyear=%d", key.first))
                + FormatC(" AND member_prefs.hebmonth=%d AND member_prefs.hebday BETWEEN %d AND %d)", key.second,
                    days.first, days.second);
    for (qint64 pref : readings)
        texts << FormatC("(member_prefs.pref = %d)", int(pref));
    return u'(' + texts.join(QStringLiteral(" OR ")) + u')';
}

QString MemberPrefsOfDays::KeyColumns()
{
    return QStringLiteral("member_prefs.id, quote(member_prefs.hebyear), quote(member_prefs.hebmonth), "
                          "quote(member_prefs.hebday), quote(member_prefs.pref), quote(member_prefs.date)");
}

void MemberPrefsOfDays::Add(const QStringList& keyCells, int index)
{
    Keys keys;
    keys.id = keyCells.value(0).toLongLong();
    keys.hebyear = quotedInteger(keyCells.value(1));
    keys.hebmonth = quotedInteger(keyCells.value(2));
    keys.hebday = quotedInteger(keyCells.value(3));
    keys.pref = quotedInteger(keyCells.value(4));
    keys.date = quotedText(keyCells.value(5));
    rows_.push_back({std::move(keys), index});
    indexed_ = false;
}

void MemberPrefsOfDays::index() const
{
    if (indexed_)
        return;
    byDate_.clear();
    byKind_.clear();
    std::vector<const Row*> byId;
    byId.reserve(rows_.size());
    for (const Row& row : rows_)
        byId.push_back(&row);
    std::stable_sort(byId.begin(), byId.end(), [](const Row* a, const Row* b) { return a->keys.id < b->keys.id; });
    for (const Row* row : byId) {
        const Keys& k = row->keys;
        if (k.hebmonth && k.hebday)
            byDate_[{k.hebyear, *k.hebmonth, *k.hebday}].push_back(row);
        if (k.pref)
            byKind_[*k.pref].push_back(row);
    }
    indexed_ = true;
}

std::vector<int> MemberPrefsOfDays::RowsOn(HebrewDate day) const
{
    index();
    std::vector<int> found;
    std::unordered_set<const Row*> taken;
    for (const DateBranch& branch : branchesOf(day, options_, place_)) {
        const std::vector<const Row*>* candidates = nullptr;
        if (branch.years == DateBranch::AnyYear) {
            if (auto kind = byKind_.find(branch.pref); kind != byKind_.end())
                candidates = &kind->second;
        } else {
            const std::optional<qint64> year
                = branch.years == DateBranch::Once ? std::optional<qint64>(branch.year) : std::nullopt;
            if (auto date = byDate_.find({year, branch.month, branch.day}); date != byDate_.end())
                candidates = &date->second;
        }
        if (!candidates)
            continue;
        for (const Row* row : *candidates) {
            // A row of two parts comes with the first, as SQLite skips a row it has given.
            if (!branchSelects(branch, row->keys) || !taken.insert(row).second)
                continue;
            found.push_back(row->index);
        }
    }
    return found;
}
