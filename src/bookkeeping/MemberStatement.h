// One member's statement as its cells: what every row of the statement
// query shows (amounts as read, dates in both calendars, the debt type, the
// aliyah kind, the reading, the paid mark), and a member's whole statement
// gathered for printing and export with its opening and closing sums and
// the running balance of each row.
#pragma once

#include "bookkeeping/MemberAccountsQuery.h"
#include "members/IdNameItem.h"

// moc and some consumers cannot read the C++20 headers behind Money.
#ifndef Q_MOC_RUN
#include "core/Money.h"
#endif

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <vector>

class BkDayCellsCache;
namespace SQLite {
class Database;
class Table;
}

// The names a statement gives to codes.
struct StatementNames {
    QHash<int, QString> debtTypes; // by debt-type code
    std::vector<IdNameItem> aliyahKinds; // ending with code -1, no name

    // The first kind of the code, or an empty text.
    QString aliyahKindName(qint64 code) const;
};

enum StatementColumn : int {
    StatementColId = 0,
    StatementColDebit,
    StatementColCredit,
    StatementColDate,
    StatementColHebrewDate,
    StatementColType,
    StatementColComment,
    StatementColReference,
    StatementColAliyahKind,
    StatementColReading,
    StatementColMark,
    StatementColBalance,
    StatementColumnCount
};

using StatementLine = std::array<QString, StatementColumnCount>;

// The cells of the result's current row: the row's own id, its debt or its
// credit as read, and the texts of the columns after them ("X" for a debt
// marked paid); the balance is left to the caller.
StatementLine StatementLineOf(const SQLite::Table& row, const StatementNames& names, BkDayCellsCache& days);

// Payments minus debts of a query of sums (modes before and after); 0 when it fails.
Money StatementSumsBalance(SQLite::Database* db, const QString& sumsQuery);

// The member's balance as his statement runs down its rows: from his balance
// before the period (0 for all dates), each debt taken off and each payment
// added. The screen, the paper and the export show it by one rule: only
// where the statement leaves none of his rows out, as only there it is his.
class StatementRunningBalance {
public:
    StatementRunningBalance(SQLite::Database* db, qint64 memberId, const StatementFilter& filter);

    // The sums of the rows before the period, as the opening row shows them.
    Money opening() const { return opening_; }
    // Where the rows taken so far leave the balance.
    Money current() const { return balance_; }
    // Takes in the line's debt or credit; gives the text of its balance
    // cell, empty where no running balance is shown.
    QString after(const StatementLine& line);

private:
    Money opening_;
    Money balance_;
    bool shown_ = false;
};

struct MemberStatement {
    qint64 memberId = 0;
    QString fullName;
    Money remainder; // payments minus debts over all dates
    int lineCount = 0; // the rows, the heading and sum lines, the balance rows
    Money opening;
    Money closing;
    QList<StatementLine> rows;
};

// "prefix lname fname suffix" with the empty parts left out.
QString StatementFullName(const QString& prefix, const QString& lastName, const QString& firstName,
    const QString& suffix);

MemberStatement GatherMemberStatement(SQLite::Database* db, qint64 memberId, const StatementFilter& filter,
    const StatementNames& names, BkDayCellsCache& days);
