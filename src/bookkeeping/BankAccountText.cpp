/*
 * Composes the two texts of an account's list entry from the current table row, with a shorter
 * form for the default account.
 */
#include "bookkeeping/BankAccountText.h"

#include "core/LanguageDocument.h"
#include "core/Money.h"
#include "core/SQLiteTable.h"

QString BankAccountNumber(const QString& bankCode, const QString& branch, const QString& account)
{
    // A dash follows whatever has been gathered so far, not each part: "12", "" and "345" give
    // "12-", then "12--", then "12--345", while "", "600" and "345" give "600-345".
    QString number = bankCode;
    if (!number.isEmpty())
        number += u'-';
    number += branch;
    if (!number.isEmpty())
        number += u'-';
    return number + account;
}

BankAccountTexts DefaultAccountTexts(const QString& openingBalance)
{
    return {Translate(QStringLiteral("Accounting"), QStringLiteral("DEFAULT_ACCOUNT")), openingBalance};
}

BankAccountTexts BankAccountItemTexts(const SQLite::Table& row)
{
    if (row.Value(QStringLiteral("id")) == QLatin1String("-1"))
        return DefaultAccountTexts(Money::cellText(row.Value(QStringLiteral("init_amount"))));
    const QString number = BankAccountNumber(
        row.Value(QStringLiteral("bank_code")), row.Value(QStringLiteral("bank")), row.Value(QStringLiteral("account")));
    // All three values go into one arg call, so a "%2" inside a bank's name is not taken for a
    // placeholder.
    return {row.Value(QStringLiteral("name")),
        QStringLiteral("%1, %2, %3")
            .arg(row.Value(QStringLiteral("bank_name")), number, Money::cellText(row.Value(QStringLiteral("init_amount"))))};
}
