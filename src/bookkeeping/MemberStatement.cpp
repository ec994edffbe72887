/*
 * Turns the rows of the statement query into text cells and gathers a member's whole statement.
 * GatherMemberStatement reads the name and the overall remainder, opens the running balance from
 * the sums before the period, then passes each row through StatementLineOf and the balance. The
 * balance keeps state, so rows must reach it once each and in the query's order. Throughout,
 * payments count as plus and debts as minus, so a negative balance is money the member owes.
 */
#include "bookkeeping/MemberStatement.h"

#include "bookkeeping/BkDayCells.h"
#include "core/SQLiteDatabase.h"
#include "core/SQLiteTable.h"
#include "platform/FormatC.h"

#include <algorithm>

QString StatementNames::aliyahKindName(qint64 code) const
{
    const auto found = std::find_if(
        aliyahKinds.begin(), aliyahKinds.end(), [code](const IdNameItem& item) { return item.id == code; });
    return found != aliyahKinds.end() ? found->name : QString();
}

StatementLine StatementLineOf(const SQLite::Table& row, const StatementNames& names, BkDayCellsCache& days)
{
    auto value = [&row](const char* column) { return row.Value(QLatin1String(column)); };
    StatementLine line;
    line[StatementColId] = value("id");
    line[StatementColDebit] = Money::cellText(value("debt"));
    line[StatementColCredit] = Money::cellText(value("credit"));
    // A row with neither amount keeps only its id; its other cells, and later its balance, stay
    // empty.
    if (line[StatementColDebit].isEmpty() && line[StatementColCredit].isEmpty())
        return line;
    const BkDayCells& day = days.of(value("date"));
    line[StatementColDate] = day.civil;
    line[StatementColHebrewDate] = day.hebrew;
    const QString type = value("debt_type_id");
    // An empty text would convert to 0 and be looked up as a real code, so it is kept out; the
    // aliyah kind below is treated alike.
    line[StatementColType] = type.isEmpty() ? QString() : names.debtTypes.value(type.toInt());
    line[StatementColComment] = value("comment");
    line[StatementColReference] = value("reference");
    const QString kind = value("alia_type");
    line[StatementColAliyahKind] = kind.isEmpty() ? QString() : names.aliyahKindName(kind.toLongLong());
    line[StatementColReading] = day.reading;
    line[StatementColMark] = value("mark").toInt() != 0 ? QStringLiteral("X") : QString();
    return line;
}

Money StatementSumsBalance(SQLite::Database* db, const QString& sumsQuery)
{
    if (!db)
        return Money();
    const SQLite::TablePtr sums = db->Query(sumsQuery);
    if (!sums || !sums->ResetRow())
        return Money();
    // Payments of 300 against debts of 500 give -200.
    return Money::fromColumn(sums->Value(QStringLiteral("credit")))
        - Money::fromColumn(sums->Value(QStringLiteral("debt")));
}

// With all dates chosen, the query for the rows before the period has no date condition and sums
// every row. Starting from that would count each row twice, so the balance then starts at zero.
// The balance is copied from opening_, which must therefore stay declared before balance_ in the
// class.
StatementRunningBalance::StatementRunningBalance(
    SQLite::Database* db, qint64 memberId, const StatementFilter& filter)
    : opening_(StatementSumsBalance(db, BuildStatementQuery(memberId, StatementBefore, filter))),
      balance_(filter.byDate ? opening_ : Money()), shown_(filter.showsRunningBalance())
{
}

// The balance moves even when it is not shown; only the returned text is held back. From -200, a
// payment of 300 leads to 100.
QString StatementRunningBalance::after(const StatementLine& line)
{
    if (!line[StatementColDebit].isEmpty())
        balance_ -= Money::fromColumn(line[StatementColDebit]);
    else if (!line[StatementColCredit].isEmpty())
        balance_ += Money::fromColumn(line[StatementColCredit]);
    else
        return QString();
    return shown_ ? balance_.toString() : QString();
}

QString StatementFullName(const QString& prefix, const QString& lastName, const QString& firstName,
    const QString& suffix)
{
    // All four parts are put in by one call, so a percent sign and digit inside a name is not
    // taken for a placeholder.
    QString name = QStringLiteral("%1 %2 %3 %4").arg(prefix, lastName, firstName, suffix);
    // One pass only halves a run of spaces, four becoming two, so it repeats until no pair is
    // left.
    while (name.contains(QStringLiteral("  ")))
        name.replace(QStringLiteral("  "), QStringLiteral(" "));
    return name.trimmed();
}

MemberStatement GatherMemberStatement(SQLite::Database* db, qint64 memberId, const StatementFilter& filter,
    const StatementNames& names, BkDayCellsCache& days)
{
    MemberStatement statement;
    statement.memberId = memberId;
    // Debts and payments are each grouped by member before the join; joined row by row they would
    // multiply each other's sums.
    const SQLite::TablePtr member = db->Query(FormatC(
        "SELECT prefix, lname, fname, suffix, id, sum_debts, sum_credits FROM members LEFT JOIN (SELECT "
        "member_id,SUM(amount) AS sum_debts FROM debts GROUP BY member_id) tmp1 ON members.id=tmp1.member_id LEFT "
        "JOIN (SELECT member_id,SUM(amount) AS sum_credits FROM credits GROUP BY member_id) tmp2 ON "
        "members.id=tmp2.member_id WHERE id=%I64d",
        memberId));
    if (member && member->ResetRow()) {
        auto value = [&member](const char* column) { return member->Value(QLatin1String(column)); };
        statement.fullName = StatementFullName(value("prefix"), value("lname"), value("fname"), value("suffix"));
        statement.remainder
            = Money::fromColumn(value("sum_credits")) - Money::fromColumn(value("sum_debts"));
    }
    const bool balanceRows = filter.showsBalanceRows();
    StatementRunningBalance balance(db, memberId, filter);
    statement.opening = balance.opening();
    const SQLite::TablePtr rows = db->Query(BuildStatementQuery(memberId, StatementPeriod, filter));
    for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow()) {
        StatementLine line = StatementLineOf(*rows, names, days);
        // The balance reads the line's debit and credit cells, so it can be taken only once these
        // are filled.
        line[StatementColBalance] = balance.after(line);
        statement.rows << line;
    }
    // The balance the member owes or holds at the period's end, where the
    // running balance ends: what a closing line on his statement must say.
    if (balanceRows)
        statement.closing = balance.current();
    // Ten rows count as 14 lines with the balance rows and 12 without.
    statement.lineCount = int(statement.rows.size()) + 2 + (balanceRows ? 2 : 0);
    return statement;
}
