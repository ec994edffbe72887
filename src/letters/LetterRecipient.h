// One member who receives a printed or e-mailed letter: the names and address
// as the recipients list read them, and the account balance, read from the
// database at most once per run.
#pragma once

#include "core/Money.h"

#include <QString>

namespace SQLite {
class Database;
class Table;
}

struct LetterRecipient {
    qint64 id = 0;
    QString email;
    QString displayName;
    QString firstName;
    QString middleName;
    QString lastName;
    QString prefix;
    QString suffix;
    QString address;
    QString city;
    int sex = 0;
    bool balanceKnown = false;
    Money balance;
};

// The recipient of the table's current row; a missing column reads as empty.
LetterRecipient MakeLetterRecipient(const SQLite::Table& members);

// Pairs of spaces made one in a single left-to-right pass, then trimmed: the
// names of a member joined with blanks where some are empty.
QString JoinNameParts(const QStringList& parts);

// All the member's credits less all the member's debts, to the cent; read once
// and kept in the record. A member without rows, or a read that fails, has 0.
Money GetRecipientBalance(LetterRecipient& recipient, SQLite::Database* db);
