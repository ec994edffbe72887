/*
 * Picks the member fees whose reminder has come up and words the message about them. FindDueFees
 * takes a fee's last charge date, or the stored date of the first check when it has none;
 * FindFeeReminderDates steps that date day by day towards the reminder day and adds one year in
 * the fee's own calendar. Fees whose resulting date has been reached go to FeeReminderText. Only
 * the first-check date is ever written, so a due fee is listed again at each call while its data
 * stay the same.
 */
#include "shell/FeeReminder.h"

#include "calendar/CalendarArithmetic.h"
#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "platform/LeadingNumber.h"
#include "ui/ListHelpers.h"

namespace {

constexpr int searchLimitDays = 2 * 366;

bool before(int month, int day, int refMonth, int refDay)
{
    return month < refMonth || (month == refMonth && day < refDay);
}

// Walks forward to the reminder day (or past its month), then back onto it
// when the start lay after it in the same month.
template <class Date, class Next, class Prev>
std::optional<Date> moveToReminderDay(Date date, int month, int day, Next next, Prev prev)
{
    int steps = 0;
    // A month too short for the day is left at its end: day 31 of April, walked from 10 April,
    // stops on 1 May. Civil month 13 would never stop the walk without the step limit.
    while (before(date.month, date.day, month, day)) {
        date = next(date);
        if (++steps > searchLimitDays)
            return std::nullopt;
    }
    // A charge on 20 March with reminder day 15 March goes back to 15 March, so charging a little
    // late does not shift the yearly day.
    while (date.month == month && date.day > day) {
        date = prev(date);
        if (++steps > searchLimitDays)
            return std::nullopt;
    }
    return date;
}

} // namespace

CivilDate NextCivilYearSameDay(CivilDate date)
{
    constexpr CivilDate last(19, 12, 107240);
    int year = date.year + 1;
    // The civil count has no year 0: year 1 follows year -1.
    if (year == 0)
        year = 1;
    if (year < -3761 || year > 107240)
        return last;
    const int month = std::clamp<int>(date.month, 1, 12);
    // 29 February 2024 becomes 28 February 2025.
    int day = std::min<int>(date.day, CivilMonthLength(year, month));
    // The Gregorian reform left out 5 to 14 October 1582, so 10 October 1581 gives 15 October
    // 1582.
    if (year == 1582 && month == 10 && day >= 5 && day <= 14)
        day = 15;
    const CivilDate next(day, month, year);
    return next > last ? last : next;
}

std::optional<FeeReminderDates> FindFeeReminderDates(CivilDate start, int month, int day, bool hebrew)
{
    if (hebrew) {
        const auto h = moveToReminderDay(CivilToHebrew(start), month, day, NextHebrewDay, PrevHebrewDay);
        if (!h)
            return std::nullopt;
        // The year is added before converting back, so the due day follows the Hebrew date and its
        // civil date varies.
        return FeeReminderDates {HebrewToCivil(*h), HebrewToCivil(AddHebrewYears(*h, 1))};
    }
    const auto c = moveToReminderDay(start, month, day, NextCivilDay, PrevCivilDay);
    if (!c)
        return std::nullopt;
    return FeeReminderDates {*c, NextCivilYearSameDay(*c)};
}

QList<DueFee> FindDueFees(SQLite::Database* db, CivilDate today)
{
    QList<DueFee> due;
    if (!SQLite::Database::IsOpen(db))
        return due;
    SQLite::Table fees = db->QueryTable(QStringLiteral("select * from member_fees where remind=1"));
    for (bool row = fees.ResetRow(); row; row = fees.NextRow()) {
        const int id = LeadingInteger(fees.Value(QStringLiteral("id")));
        const int month = LeadingInteger(fees.Value(QStringLiteral("remind_month")));
        const int day = LeadingInteger(fees.Value(QStringLiteral("remind_day")));
        const bool hebrew = LeadingInteger(fees.Value(QStringLiteral("remind_heb"))) == 1;

        CivilDate start;
        bool charged = false;
        // A run of several fees names none of them; its debts name each.
        SQLite::Table last = db->QueryTable(
            QStringLiteral("select id, date from fee_charges where fee_id=%1 or (fee_id is null and exists (select 1 "
                           "from debts where debts.fee_charge_id=fee_charges.id and debts.fee_id=%1)) "
                           "order by date desc, id desc limit 1;")
                .arg(id));
        if (last.ResetRow()) {
            start = ParseDashDate(last.Value(QStringLiteral("date")));
            charged = true;
        } else {
            SQLite::Table check
                = db->QueryTable(QStringLiteral("select value from settings where name='last_fee_charge_check'"));
            if (!check.ResetRow()) {
                // The first never-charged fee starts the year for the others too: they read this
                // date as their start, even later in this pass. Nothing can be due on it yet,
                // hence the skip.
                db->Execute(
                    QStringLiteral("replace INTO settings (name, value) VALUES ('last_fee_charge_check', '%1-%2-%3')")
                        .arg(today.year, 4, 10, QLatin1Char('0'))
                        .arg(today.month, 2, 10, QLatin1Char('0'))
                        .arg(today.day, 2, 10, QLatin1Char('0')));
                continue;
            }
            start = ParseDashDate(check.Value(0));
        }
        const auto dates = FindFeeReminderDates(start, month, day, hebrew);
        // The due day itself counts: charged on 10 March 2024 with reminder day 15 March, a fee is
        // listed from 15 March 2025. One without dates is passed over.
        if (!dates || today < dates->due)
            continue;
        due.append(DueFee {fees.Value(QStringLiteral("desc")), charged, dates->anchor});
    }
    return due;
}

QString FeeReminderText(const QList<DueFee>& fees)
{
    QString lines;
    for (const DueFee& fee : fees) {
        const QString when = fee.charged ? FormatDualDate(false, u' ', fee.anchor)
                                         : Translate(QStringLiteral("Velmo2"), QStringLiteral("NEVER_HAPPENED"));
        // One arg call fills both places, so a %1 or %2 inside a fee's name stays as typed.
        lines += QStringLiteral("\n%1 - %2").arg(fee.name, when);
    }
    QString text = TranslateFormat(QStringLiteral("Velmo2"), QStringLiteral("REMIND_CHARGE_FEES"),
        QStringLiteral("These member fees are due for charging:%s"));
    // Each line brings its own leading line break, so an empty list leaves just the heading.
    return text.replace(QStringLiteral("%s"), lines);
}
