// How an account reads in the accounts list: its name, then the bank's name,
// the code-branch-account number and the opening balance.
#pragma once

#include <QString>

namespace SQLite {
class Table;
}

// "12-600-345"; a missing part leaves its dash ("12--345"), missing leading
// parts leave none ("345").
QString BankAccountNumber(const QString& bankCode, const QString& branch, const QString& account);

struct BankAccountTexts {
    QString first;
    QString second;
};
// The texts of the table's current row; the default account (id -1) is named
// in the user's language and shows only its opening balance.
BankAccountTexts BankAccountItemTexts(const SQLite::Table& row);
BankAccountTexts DefaultAccountTexts(const QString& openingBalance);
