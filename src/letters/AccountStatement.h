// A member's account statement as a letter carries it: the credits and
// debts of the statement's period in date order, each shown in eight
// columns, and the balance row of all time. The printed table and the HTML
// table of e-mailed letters are both written from these lines.
#pragma once

#include "core/Money.h"
#include "members/IdNameItem.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class LetterAccountReportSettings;
namespace SQLite {
class Table;
}

// One credit or debt of the statement.
struct StatementLine {
    QString mainId; // a credit's payment group, a debt's own id
    QString debit; // the amount of a debt, "%.2f"
    QString credit; // the amount of a credit, "%.2f"
    QString date; // as stored, year-month-day
    QString comment;
    QString reference;
    QString aliyahKind;
    // The week's reading on a Saturday, else the day's holiday (empty on an
    // ordinary day); nothing at all when the date cannot be read.
    std::optional<QString> dayName;
    bool isCredit = false;
    bool creditWarning = false; // a credit below zero: a refund
    bool lastOfResult = false; // the last row the query returned

    // The date in the user's format, as every list shows it; a text that is
    // no date as it is stored.
    QString shownDate() const;
    // The cells in column order: seven, or eight with the day's name.
    QStringList cells() const;
};

// The balance row's amounts: the debit column holds a negative balance, the
// credit column a positive one, the other "0.00"; each is marked when it holds it.
struct StatementBalance {
    QString debit;
    QString credit;
    bool debitMarked = false;
    bool creditMarked = false;
};

inline constexpr int kStatementColumnCount = 8;

// The union of the member's credits and debts, filtered by the statement's
// enabled dates, ordered by date.
QString AccountStatementSql(qint64 memberId, const LetterAccountReportSettings& options);
// The eight column headings.
QStringList StatementHeadings();
// The lines of a statement query's result; rows without any amount are left
// out. The aliyah kinds name the aliyah column by their codes; a null table
// (a failed query) gives no lines.
std::vector<StatementLine> ReadStatementLines(SQLite::Table* result, const std::vector<IdNameItem>& kinds);
StatementBalance StatementBalanceCells(Money balance);
// The balance row's caption: the member's balance of all dates, which the
// period's columns need not add up to.
QString StatementBalanceCaption();
