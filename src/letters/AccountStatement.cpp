/*
 * Builds the query for a member's statement, turns its result into lines and formats the balance
 * row. AccountStatementSql and ReadStatementLines are tied by column names: the aliases in the
 * first SELECT are those looked up in the result. StatementLine::cells and StatementHeadings are
 * tied by position, so a column added or moved in one must be changed in the other too.
 */
#include "letters/AccountStatement.h"

#include "app/ProductTitle.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/CivilDateFormat.h"
#include "calendar/HebrewDateText.h"
#include "calendar/Holidays.h"
#include "calendar/StoredDates.h"
#include "calendar/WeeklyReadings.h"
#include "core/LanguageDocument.h"
#include "core/SQLiteTable.h"
#include "settings/LetterAccountReportSettings.h"
#include "ui/ListHelpers.h"

#include <QHash>

namespace {

constexpr int kSaturday = 7;

// For March 5, 2024 and ">=" on credits this gives " AND (credits.date>='2024-03-05')". The
// comparison is between texts, and the zero padding is what makes text order agree with date
// order.
QString dateCondition(const char* table, const char* comparison, CivilDate date)
{
    return QString::asprintf(" AND (%s.date%s'%04d-%02d-%02d')", table, comparison, date.year, date.month, date.day);
}

// The reading or holiday of a stored date; nothing when the text is no date.
std::optional<QString> dayNameOf(const QString& stored, bool english, int place)
{
    const CivilDate date = ParseDashDate(stored);
    if (!IsValidCivilDate(date))
        return std::nullopt;
    // The two lookups take the place and the language in opposite order, which is easy to swap
    // unnoticed as an int and a bool convert into each other.
    const char16_t* name = CivilWeekday(date) == kSaturday ? ParashaNameOfCivilDate(date, english, place)
                                                           : YomTovNameOfCivilDate(date, place, english);
    // No name becomes an empty text rather than nullopt, so an ordinary day still gets its eighth
    // cell; only an unreadable date goes without.
    return name ? QString::fromUtf16(name) : QString();
}

} // namespace

QString StatementLine::shownDate() const
{
    const CivilDate day = ParseStoredDashDate(date);
    return IsValidCivilDate(day) ? FormatCivilDate(day) : date;
}

QStringList StatementLine::cells() const
{
    QStringList list {mainId, debit, credit, shownDate(), comment, reference, aliyahKind};
    if (dayName)
        list << *dayName;
    return list;
}

QString AccountStatementSql(qint64 memberId, const LetterAccountReportSettings& options)
{
    QString credits;
    QString debits;
    // Each limit is added to both halves of the union, under that half's own table name, and both
    // limits include the day itself.
    if (options.FilterDateFromEnabled) {
        credits += dateCondition("credits", ">=", options.FilterDateFrom);
        debits += dateCondition("debts", ">=", options.FilterDateFrom);
    }
    if (options.FilterDateToEnabled) {
        credits += dateCondition("credits", "<=", options.FilterDateTo);
        debits += dateCondition("debts", "<=", options.FilterDateTo);
    }
    // UNION ALL matches columns by position and takes their names from this first SELECT, so both
    // halves must list the same columns in the same order. Credits carry the fixed type -1.
    const QString creditPart = QStringLiteral("SELECT id, main_id, null AS debt, amount AS credit, comment, date, "
                                              "receipt_id, reference, -1 AS type FROM credits WHERE member_id=%1 %2")
                                   .arg(memberId)
                                   .arg(credits);
    // The LEFT JOIN keeps debts that have no matching aliyah; their type is null, and the kind
    // column stays empty.
    const QString debtPart
        = QStringLiteral("SELECT debts.id AS id, debts.id AS main_id, amount AS debt, null AS credit, debts.comment AS "
                         "comment, debts.date AS date, 0 AS receipt_id, null AS reference, aliot.type FROM debts LEFT "
                         "JOIN aliot ON debts.alia_id = aliot.id WHERE debts.member_id=%1 %2")
              .arg(memberId)
              .arg(debits);
    return QStringLiteral("%1 UNION ALL %2 ORDER BY date").arg(creditPart, debtPart);
}

QStringList StatementHeadings()
{
    return {QStringLiteral("#"), Translate(QStringLiteral("Accounting"), QStringLiteral("DEBIT")),
        Translate(QStringLiteral("Accounting"), QStringLiteral("CREDIT")),
        Translate(QStringLiteral("Global"), QStringLiteral("DATE")),
        Translate(QStringLiteral("Global"), QStringLiteral("COMMENT")),
        Translate(QStringLiteral("Accounting"), QStringLiteral("REFERENCE")),
        // The kind's column also names kibbudim; the key "ALIA" of this section reads "<Aliyot...>".
        Translate(QStringLiteral("Aliot"), QStringLiteral("ALIA_KIBBUD")),
        Translate(QStringLiteral("Global"), QStringLiteral("PARASHA"))};
}

std::vector<StatementLine> ReadStatementLines(SQLite::Table* result, const std::vector<IdNameItem>& kinds)
{
    std::vector<StatementLine> lines;
    if (!result || result->GetRowCount() == 0)
        return lines;
    SQLite::Table& rows = *result;
    const int mainId = rows.GetColumnIndex(QStringLiteral("main_id"));
    const int debt = rows.GetColumnIndex(QStringLiteral("debt"));
    const int credit = rows.GetColumnIndex(QStringLiteral("credit"));
    const int comment = rows.GetColumnIndex(QStringLiteral("comment"));
    const int date = rows.GetColumnIndex(QStringLiteral("date"));
    const int reference = rows.GetColumnIndex(QStringLiteral("reference"));
    const int type = rows.GetColumnIndex(QStringLiteral("type"));

    // A table by code spares a search through the kinds for every row; a code that is not in it
    // gives an empty name.
    QHash<qint64, QString> kindNames;
    for (const IdNameItem& kind : kinds)
        kindNames.insert(kind.id, kind.name);
    const bool english = LanguageDocument::code != QLatin1String("he");
    const int place = GetParashaMode();
    QHash<QString, std::optional<QString>> dayNames; // many rows share a day

    lines.reserve(std::size_t(rows.GetRowCount()));
    const int last = rows.GetRowCount() - 1;
    rows.ResetRow();
    // NextRow stands in the loop header so that the continue below still moves the table on;
    // otherwise row and table would drift apart.
    for (int row = 0; row <= last; ++row, rows.NextRow()) {
        StatementLine line;
        const QString debitStored = rows.Value(debt);
        const QString creditStored = rows.Value(credit);
        if (debitStored.isEmpty() && creditStored.isEmpty())
            continue;
        line.debit = Money::cellText(debitStored);
        line.credit = Money::cellText(creditStored);
        line.mainId = rows.Value(mainId);
        // The query gives credits a null debt, so an empty debit cell is what tells a credit from
        // a debt.
        line.isCredit = line.debit.isEmpty();
        line.creditWarning = line.isCredit && line.credit.startsWith(u'-');
        line.date = rows.Value(date);
        line.comment = rows.Value(comment);
        line.reference = rows.Value(reference);
        const QString code = rows.Value(type);
        if (!code.isEmpty())
            line.aliyahKind = kindNames.value(code.toLongLong());
        // Unreadable dates are remembered as well, as nullopt, so each distinct text is worked out
        // once per call.
        auto day = dayNames.find(line.date);
        if (day == dayNames.end())
            day = dayNames.insert(line.date, dayNameOf(line.date, english, place));
        line.dayName = *day;
        line.lastOfResult = row == last;
        lines.push_back(std::move(line));
    }
    return lines;
}

// A balance of -1250 cents gives debit "12.50", marked, and credit "0.00"; the sign is dropped
// because the column already tells it. A zero balance shows "0.00" in both, with neither marked.
StatementBalance StatementBalanceCells(Money balance)
{
    StatementBalance cells;
    const bool debit = balance.cents() < 0;
    const bool credit = balance.cents() > 0;
    cells.debit = debit ? (-balance).toString() : Money().toString();
    cells.credit = credit ? balance.toString() : Money().toString();
    cells.debitMarked = debit;
    cells.creditMarked = credit;
    return cells;
}

QString StatementBalanceCaption()
{
    return Translate(QStringLiteral("LetterAttachReport"), QStringLiteral("BALANCE_CAPTION"));
}
