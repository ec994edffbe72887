/*
 * Fills a recipient from the current row of a members table and works out the balance only when it
 * is first asked for. The balance has a query of its own, made with the id from that row, and its
 * result stays in the record.
 */
#include "letters/LetterRecipient.h"

#include "core/SQLiteDatabase.h"
#include "core/SQLiteTable.h"

LetterRecipient MakeLetterRecipient(const SQLite::Table& members)
{
    auto cell = [&](const char* column) { return members.Value(QString::fromLatin1(column)); };
    LetterRecipient recipient;
    recipient.id = cell("id").toInt();
    recipient.email = cell("email");
    recipient.firstName = cell("fname");
    recipient.middleName = cell("mname");
    recipient.lastName = cell("lname");
    recipient.prefix = cell("prefix");
    recipient.suffix = cell("suffix");
    recipient.address = cell("address");
    recipient.city = cell("city");
    recipient.sex = cell("sex").toInt();
    // Built from the parts read above; the last name leads and the middle name is left out.
    recipient.displayName
        = JoinNameParts({recipient.prefix, recipient.lastName, recipient.firstName, recipient.suffix});
    return recipient;
}

QString JoinNameParts(const QStringList& parts)
{
    // One empty part between two names leaves two blanks, which become one; two empty parts in a
    // row leave three, which become two.
    return parts.join(u' ').replace(QLatin1String("  "), QLatin1String(" ")).trimmed();
}

Money GetRecipientBalance(LetterRecipient& recipient, SQLite::Database* db)
{
    if (recipient.balanceKnown)
        return recipient.balance;
    Money balance;
    if (SQLite::Database::IsOpen(db)) {
        // Each half of the union gives one total with null for the other, and the outer sums bring
        // them into one row, credits first. Joining the two tables directly would count amounts
        // repeatedly.
        const QString sql = QStringLiteral(
            "SELECT SUM(temp_sums.sum_credits), SUM(temp_sums.sum_debts) FROM ( SELECT SUM(amount) AS sum_debts, "
            "null AS sum_credits FROM debts WHERE member_id=%1 GROUP BY member_id  UNION ALL  SELECT null AS "
            "sum_debts, SUM(amount) AS sum_credits FROM credits WHERE member_id=%1 GROUP BY member_id ) temp_sums")
                                .arg(recipient.id);
        SQLite::TablePtr sums = db->Query(sql);
        if (sums && sums->ResetRow())
            balance = Money::fromColumn(sums->Value(0)) - Money::fromColumn(sums->Value(1));
    }
    recipient.balance = balance;
    // Set after a failed read as well, so the 0 is kept and this record does not query again.
    recipient.balanceKnown = true;
    return balance;
}
