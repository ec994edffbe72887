/*
 * Runs the SQL of an upgrade and gathers what went wrong, version by version, without stopping at
 * a failure. Both run() and query() pass their result code to record(), which drops the errors
 * that only mean the schema already differs and hands the rest to fail(). The free functions below
 * supply date parsing, Hebrew month codes and a batch of update statements.
 */
#include "UpgradeRunner.h"

#include "SQLiteDatabase.h"
#include "TextQuoting.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/WeeklyReadings.h"

#include <sqlite3.h>

UpgradeRunner::UpgradeRunner(SQLite::Database& database, const UpgradeContext& context)
    : database_(database)
    , context_(context)
    , settings_(context.settings)
{
}

void UpgradeRunner::record(int version, int code, const QString& sql)
{
    if (code == SQLITE_OK)
        return;
    // The message belongs to the latest call on this connection, so record() must run before any
    // other statement does.
    const QString message = database_.Handle() ? QString::fromUtf8(sqlite3_errmsg(database_.Handle())) : QString();
    // The file already is as the statement wants it: older files gain the
    // newer tables with their current columns before the upgrade runs.
    if (message.startsWith(QLatin1String("duplicate column name")) || message.startsWith(QLatin1String("no such column"))
        || message.startsWith(QLatin1String("no such table")))
        return;
    // Both texts go in with one arg() call: in two calls, a "%2" inside the message would be taken
    // for the place of the SQL.
    fail(version, QStringLiteral("%1 in: %2").arg(message.isEmpty() ? QString::number(code) : message, sql.left(200)));
}

void UpgradeRunner::fail(int version, const QString& what)
{
    failures_ << QStringLiteral("version %1: %2").arg(version).arg(what);
}

int UpgradeRunner::run(int version, const QString& sql)
{
    const int code = database_.Execute(sql);
    record(version, code, sql);
    return code;
}

SQLite::Table UpgradeRunner::query(int version, const QString& sql)
{
    // The error is cleared first so that the code read afterwards is this query's own. Success
    // puts the earlier error back, so a good query does not hide it; a failure leaves its own code
    // in place.
    const int before = database_.GetLastError();
    database_.SetLastError(SQLITE_OK);
    SQLite::Table table = database_.QueryTable(sql);
    const int code = database_.GetLastError();
    record(version, code, sql);
    if (code == SQLITE_OK)
        database_.SetLastError(before);
    return table;
}

std::optional<QString> UpgradeRunner::oldSetting(const QString& name)
{
    std::optional<QString> value;
    database_.QueryScalar(QStringLiteral("select value from settings where name='%1' and not value is null")
                              .arg(SqlQuote(name)),
                          value);
    return value;
}

namespace {

// Leading blanks and a sign, then digits up to the first other character; no
// digits give 0 (as the C library reads an integer).
int leadingInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    qint64 value = 0;
    // The bound stops the reading after nine significant digits, which fit an int: "12345678901"
    // gives 123456789.
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && value < 100000000)
        value = value * 10 + (text[i++].unicode() - u'0');
    return int(negative ? -value : value);
}

} // namespace

CivilDate ParseStoredDashDate(const QString& text)
{
    // A minus at position 0 is the year's sign, so the first separator is sought from 1.
    const qsizetype p1 = text.indexOf(u'-', 1);
    if (p1 < 0)
        return CivilDate(leadingInteger(text), 0, 0);
    const qsizetype p2 = text.indexOf(u'-', p1 + 1);
    const int year = leadingInteger(QStringView(text).left(p1));
    const int month = leadingInteger(p2 < 0 ? QStringView(text).mid(p1 + 1) : QStringView(text).mid(p1 + 1, p2 - p1 - 1));
    const int day = p2 < 0 ? 0 : leadingInteger(QStringView(text).mid(p2 + 1));
    return CivilDate(day, month, year);
}

bool IsValidCivilDate(CivilDate date)
{
    // The month is tested before its length is asked for, so CivilMonthLength only meets months 1
    // to 12.
    return date.year >= -3761 && date.year <= 107240 && date.year != 0 && date.month >= 1 && date.month <= 12
        && date.day >= 1 && date.day <= CivilMonthLength(date.year, date.month);
}

void HebrewMonthDayCode(CivilDate date, int& monthCode, int& day)
{
    const HebrewDate h = CivilToHebrew(date);
    monthCode = h.month;
    // Months 6 and 7 of a leap year get codes of their own, and later ones drop by one: month 8
    // becomes 7, as in a common year.
    if (IsHebrewLeapYear(h.year)) {
        if (h.month == 6)
            monthCode = 20;
        else if (h.month == 7)
            monthCode = 30;
        else if (h.month >= 8)
            monthCode = h.month - 1;
    }
    day = h.day;
}

QString ReadingCodeStatements(bool onlyWithoutCode)
{
    const char16_t* const* hebrew = GetParashaNames(false);
    const char16_t* const* english = GetParashaNames(true);
    // The -1 test binds to both name comparisons, so that members who already
    // have a code keep it.
    const QString pattern = onlyWithoutCode
        ? QStringLiteral("update members set parasha_id=%1 where parasha_id=-1 and (replace(parasha, ' ', '')=replace('%2', ' ', '') or replace(parasha, ' ', '')=replace('%3', ' ', ''))")
        : QStringLiteral("update members set parasha_id=%1 where replace(parasha, ' ', '')=replace('%2', ' ', '') or replace(parasha, ' ', '')=replace('%3', ' ', '')");
    QStringList statements;
    for (int code = 0; code <= 122; ++code) {
        // The names stand between apostrophes in the pattern already, so SqlQuote only doubles
        // those inside them.
        statements << pattern.arg(code).arg(SqlQuote(QString::fromUtf16(hebrew[code])),
                                            SqlQuote(QString::fromUtf16(english[code])));
    }
    return statements.join(u';');
}
