/*
 * Reads receipts, accounts and money movements of one period from the database and passes them,
 * record by record, to the open format writer. WriteDocuments, WriteAccounts and WriteMovements
 * each load their rows through query(), fill a record per row and stop with false at the first
 * failed query or refused record; queryFailed_ tells the two cases apart. The movements refer to
 * the accounts by the keys that AccountKey makes, so both must go on using it.
 */
#include "receipts/OpenFormatExport.h"

#include "bookkeeping/AccountBalanceQuery.h"
#include "calendar/CalendarArithmetic.h"
#include "core/Money.h"
#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"
#include "platform/FormatC.h"
#include "receipts/ITAOpenFormatHelper.h"
#include "ui/ListHelpers.h"

#include <QHash>

namespace {

// Takes a column name and three numbers, twice over. Both end days belong to the period. The dates
// are compared as text, which follows the calendar only because month and day are padded with
// zeros: unpadded, '2024-3-5' would sort after '2024-12-01'.
const char* const PeriodFormat = " WHERE (%s>='%0.4d-%0.2d-%0.2d' AND %s<='%0.4d-%0.2d-%0.2d')";

// Blanks, tabs and commas cut from both ends, so that parts joined with ", "
// leave no separator behind when one of them is empty.
QString trimSeparators(const QString& text)
{
    auto separator = [](QChar c) { return c == u' ' || c == u'\t' || c == u','; };
    qsizetype first = 0, last = text.size();
    while (first < last && separator(text[first]))
        ++first;
    while (last > first && separator(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

// Repeats until no pair of blanks is left, since one pass only halves a longer run: four blanks
// become two, then one.
QString singleBlanks(QString text)
{
    text = text.trimmed();
    while (text.contains(QLatin1String("  ")))
        text.replace(QLatin1String("  "), QLatin1String(" "));
    return text;
}

// The negative numbers are the fixed means. Everything else, including 0 and text that toInt()
// could not read, falls to 9.
int paymentMethodOf(int means)
{
    switch (means) {
    case -1: return 1; // cash
    case -2: return 2; // cheque
    case -3: return 8; // standing order
    default: return 9;
    }
}

OpenFormatPaymentLine cashLine(Money amount, CivilDate date)
{
    OpenFormatPaymentLine line;
    line.paymentMethod = 1;
    line.amount = amount;
    line.dueDate = date;
    return line;
}

} // namespace

OpenFormatExport::OpenFormatExport(
    SQLite::Database* db, ITAOpenFormatHelper& writer, CivilDate from, CivilDate to, Texts texts)
    : db_(db), writer_(writer), from_(from), to_(to), texts_(std::move(texts))
{
}

// An id below 1, or text that is no number and so reads as 0, means the default account: "-1" and
// "" give "DEFAULT", "7" gives "ID7".
QString OpenFormatExport::AccountKey(const QString& accountId)
{
    const int id = accountId.toInt();
    return id < 1 ? QStringLiteral("DEFAULT") : QStringLiteral("ID%1").arg(id);
}

QString OpenFormatExport::periodCondition(const char* column) const
{
    return FormatC(PeriodFormat, column, from_.year, from_.month, from_.day, column, to_.year, to_.month, to_.day);
}

// Runs one SELECT and reports whether it worked; an empty result is a success. queryFailed_ is set
// afresh by each call, so it speaks of the latest query only.
bool OpenFormatExport::query(const QString& sql, SQLite::Table& rows)
{
    if (!SQLite::Database::IsOpen(db_)) {
        queryFailed_ = true;
        return false;
    }
    const int earlierError = db_->GetLastError();
    // Cleared so that an error left from before is not taken for a failure of this query. After a
    // success the earlier error is put back for whoever still wants to read it; after a failure
    // the new one stays.
    db_->SetLastError(0);
    rows = db_->QueryTable(sql);
    queryFailed_ = db_->GetLastError() != 0;
    if (!queryFailed_)
        db_->SetLastError(earlierError);
    return !queryFailed_;
}

bool OpenFormatExport::WriteDocuments()
{
    SQLite::Table receipts;
    // The LEFT JOIN keeps receipts that have no member. The member's name columns get names of
    // their own because receipts.* brings in columns such as fname and lname, and both sets are
    // read below.
    if (!query(QStringLiteral("SELECT receipts.*,  members.fname as 'members.fname', members.lname as "
                              "'members.lname', members.prefix as 'members.prefix', members.suffix as "
                              "'members.suffix',  members.address, members.city, members.state, members.country, "
                              "members.zip, members.phone, members.cellphone  FROM receipts LEFT JOIN members ON "
                              "members.id=receipts.member_id ")
                   + periodCondition("date"),
            receipts))
        return false;

    // The payment lines of all the period's receipts at once: credits has no
    // index on receipt_id, and a query per receipt would read it whole each time.
    SQLite::Table credits;
    // The inner SELECT picks receipts by the same period as the query above, so a payment line
    // follows its receipt even when its own pay_date lies outside the period.
    if (!query(QStringLiteral("SELECT receipt_id, means, reference, branch, bank, accountno, pay_date, amount FROM "
                              "credits WHERE receipt_id IN (SELECT id FROM receipts")
                   + periodCondition("date") + QStringLiteral(") ORDER BY credits.id"),
            credits))
        return false;
    QHash<qint64, QList<OpenFormatPaymentLine>> linesOf;
    for (bool row = credits.ResetRow(); row; row = credits.NextRow()) {
        OpenFormatPaymentLine line;
        line.paymentMethod = paymentMethodOf(credits.Value(QStringLiteral("means")).toInt());
        line.bankNumber = credits.Value(QStringLiteral("bank"));
        line.branchNumber = credits.Value(QStringLiteral("branch"));
        line.accountNumber = credits.Value(QStringLiteral("accountno"));
        // The reference is passed on for cheques only; with other methods the cheque number stays
        // unset.
        if (line.paymentMethod == 2)
            line.chequeNumber = credits.Value(QStringLiteral("reference"));
        line.dueDate = ParseDashDate(credits.Value(QStringLiteral("pay_date")));
        line.amount = Money::fromColumn(credits.Value(QStringLiteral("amount")));
        linesOf[credits.Value(QStringLiteral("receipt_id")).toLongLong()] << line;
    }

    for (bool row = receipts.ResetRow(); row; row = receipts.NextRow()) {
        auto value = [&receipts](const char* column) { return receipts.Value(QLatin1String(column)); };
        // Puts the family name before the first name. An empty part leaves two blanks side by
        // side, which singleBlanks closes: "Dr", "Doe", "" and "Jr" give "Dr Doe Jr". All parts go
        // into one arg() call, so a "%1" inside a name is not taken for a placeholder.
        auto nameOf = [this, &value](const char* prefix, const char* lname, const char* fname, const char* suffix) {
            return singleBlanks(prefixAndSuffix ? QStringLiteral("%1 %2 %3 %4")
                                                      .arg(value(prefix), value(lname), value(fname), value(suffix))
                                                : QStringLiteral("%1 %2").arg(value(lname), value(fname)));
        };
        OpenFormatDocument document;
        document.linkNumber = value("id").toLongLong();
        document.documentNumber = QString::number(document.linkNumber);
        document.date = ParseDashDate(value("date"));
        document.customerKey = value("member_id").toLongLong();
        document.customerName = nameOf("prefix", "lname", "fname", "suffix");
        // The name kept on the receipt comes first; the member's present name only fills in when
        // that one is blank. A receipt with member id 0 is written as a guest's even if it carries
        // a name.
        if (document.customerName.isEmpty())
            document.customerName = nameOf("members.prefix", "members.lname", "members.fname", "members.suffix");
        if (document.customerKey == 0 || document.customerName.isEmpty())
            document.customerName = texts_.guest;
        document.phone = value("cellphone").isEmpty() ? value("phone") : value("cellphone");
        document.street = value("address");
        document.city = value("city");
        document.zip = value("zip");
        document.country = trimSeparators(QStringLiteral("%1, %2").arg(value("state"), value("country")));
        document.amount = Money::fromColumn(value("amount"));
        document.cancelled = value("cancelled").toInt() == 1;
        document.donation = value("is_donation").toInt() == 1;
        document.lines = linesOf.value(document.linkNumber);
        Money sum;
        for (const OpenFormatPaymentLine& line : document.lines)
            sum += line.amount;
        // Keeps the lines adding up to the receipt's amount. A receipt of 100 with lines of 30 and
        // 50 gets a cash line of 20, lines of 120 get one of -20, and a receipt without lines gets
        // one cash line of 100.
        if (document.lines.isEmpty() || sum != document.amount)
            document.lines << cashLine(document.amount - sum, document.date);
        if (!writer_.WriteC100(document))
            return false;
    }
    return true;
}

bool OpenFormatExport::WriteAccounts()
{
    struct Account {
        int id;
        Money opening;
        QString name;
    };
    // The default account is listed first and is written even when bank_accounts has no row for
    // it. A row with id -1 gives it only the opening balance, its name staying the one from the
    // texts, and the loop below relies on its being at index 0.
    QList<Account> accounts {{-1, Money(), texts_.defaultAccount}};
    SQLite::Table rows;
    if (!query(QStringLiteral("SELECT id,name,init_amount FROM bank_accounts"), rows))
        return false;
    for (bool row = rows.ResetRow(); row; row = rows.NextRow()) {
        const int id = rows.Value(QStringLiteral("id")).toInt();
        const Money opening = Money::fromColumn(rows.Value(QStringLiteral("init_amount")));
        if (id == -1)
            accounts[0].opening = opening;
        else
            accounts << Account {id, opening, rows.Value(QStringLiteral("name"))};
    }

    for (const Account& account : accounts) {
        SQLite::Table before, during;
        // The first query ends on the day before the period and the second starts on its first
        // day, so no day is counted in both.
        if (!query(BuildAccountBalanceQuery(account.id, CivilDate(), PrevCivilDay(from_)), before)
            || !query(BuildAccountBalanceQuery(account.id, from_, to_), during))
            return false;
        auto money = [](SQLite::Table& table, const char* column) {
            // An account without a result row counts as zero.
            return table.ResetRow() ? Money::fromColumn(table.Value(QLatin1String(column))) : Money();
        };
        // The same bound as in AccountKey, so that the "DEFAULT" key and the default trial balance
        // code go together.
        const bool isDefault = account.id < 1;
        OpenFormatAccount record;
        record.key = AccountKey(QString::number(account.id));
        record.name = account.name;
        // The balance on the eve of the period: an opening of 1000 with earlier income of 300 and
        // expense of 200 gives 1100.
        record.openingBalance = account.opening + money(before, "income") - money(before, "expense");
        record.totalDebit = money(during, "income");
        record.totalCredit = -money(during, "expense");
        record.trialBalanceCode = isDefault ? QStringLiteral("1") : QStringLiteral("2");
        record.trialBalanceDescription = isDefault ? QStringLiteral("DEFAULT") : QStringLiteral("BANK");
        if (!writer_.WriteB110(record))
            return false;
    }
    return true;
}

bool OpenFormatExport::WriteMovements()
{
    const QString period = periodCondition("date");
    // The four SELECTs must list the same columns in the same order, as UNION ALL matches them by
    // position. Expenses count only once paid, with the sign turned. The labels stand inside SQL
    // literals, hence SqlQuote, and the CASE keeps a missing type or provider from making the
    // whole text NULL. The ', ' left over when one is missing is trimmed when the row is read.
    const QString expenses
        = FormatC("SELECT -amount AS amount, 0 as means, %d as type, bank_id, NULL AS other_bank_id, date, paid_date AS "
                  "pay_date, comment, reference, expenses.id AS id, expenses.id AS main_id, ('E' || expenses.id) AS "
                  "line_no, 1 AS line_sub, ( (CASE WHEN expense_types.name IS NULL THEN ('') ELSE ('%s: ' || "
                  "expense_types.name) END)  || ', ' ||  (CASE WHEN providers.name IS NULL THEN ('') ELSE ('%s: ' || "
                  "providers.name) END)) AS details FROM expenses LEFT JOIN expense_types ON "
                  "expenses.type=expense_types.id LEFT JOIN providers ON expenses.provider_id=providers.id",
              int(OpenFormatMovementKind::Expense), SqlQuote(texts_.expenseType).toUtf8().constData(),
              SqlQuote(texts_.providerName).toUtf8().constData())
        + period + QStringLiteral(" and paid=1");
    // A payment is taken when either its date or its pay_date falls in the period, so a cheque
    // dated before the period but payable within it is included.
    const QString payments
        = FormatC("SELECT amount AS amount, means as means, %d as type, bank_id, NULL AS other_bank_id, date, pay_date, "
                  "credits.comment AS comment, reference, credits.id AS id, credits.main_id AS main_id, ('C' || "
                  "credits.id) AS line_no, 1 AS line_sub, (members.fname || ' ' ||  members.lname) AS details FROM "
                  "credits LEFT JOIN members ON credits.member_id = members.id",
              int(OpenFormatMovementKind::Payment))
        + period
        + FormatC(" OR (pay_date>='%0.4d-%0.2d-%0.2d' AND pay_date<='%0.4d-%0.2d-%0.2d')", from_.year, from_.month,
            from_.day, to_.year, to_.month, to_.day);
    // A transfer yields two rows with one line_no: line_sub 1 takes the amount from the source
    // bank, and line_sub 2, from the next SELECT, adds it to the destination.
    const QString transferOut
        = FormatC("SELECT -amount AS amount, 0 as means, %d as type, source_bank AS bank_id, dest_bank AS "
                  "other_bank_id, date, date AS pay_date, comment, reference, transfers.id AS id, transfers.id AS "
                  "main_id, ('T' || transfers.id) AS line_no, 1 AS line_sub, '' AS details FROM transfers %s",
            int(OpenFormatMovementKind::Transfer), period.toUtf8().constData());
    const QString transferIn
        = FormatC("SELECT amount AS amount, 0 as means, %d as type, dest_bank AS bank_id, source_bank AS "
                  "other_bank_id, date, date AS pay_date, comment, reference, transfers.id AS id, transfers.id AS "
                  "main_id, ('T' || transfers.id) AS line_no, 2 AS line_sub, '' AS details FROM transfers %s",
            int(OpenFormatMovementKind::Transfer), period.toUtf8().constData());
    SQLite::Table rows;
    // The parts go in as arguments, so a percent sign in a label is not read as a format. line_no
    // is text: on one date the C rows come before E and T, and 'C10' before 'C9'. line_sub then
    // puts a transfer's outgoing row before its incoming one.
    if (!query(FormatC("%s UNION ALL %s UNION ALL %s UNION ALL %s ORDER BY date ASC, line_no ASC, line_sub ASC",
                   expenses.toUtf8().constData(), payments.toUtf8().constData(), transferOut.toUtf8().constData(),
                   transferIn.toUtf8().constData()),
            rows))
        return false;

    for (bool row = rows.ResetRow(); row; row = rows.NextRow()) {
        auto value = [&rows](const char* column) { return rows.Value(QLatin1String(column)); };
        OpenFormatMovement movement;
        // Both rows of a transfer share this number and differ in lineNumber. An expense and a
        // transfer may have the same id, so the number identifies a transaction only together with
        // its kind.
        movement.transactionNumber = value("main_id").toLongLong();
        movement.lineNumber = value("line_sub").toInt();
        movement.kind = value("type").toInt();
        movement.reference = value("reference");
        QString details = trimSeparators(value("details"));
        const auto means = paymentMeans.find(value("means").toLongLong());
        // Expenses and transfers select 0 as means and so get no payment method; an unknown or
        // nameless one is left out as well. Trimming after each join lets any part be empty: no
        // details and a method "Card" give "Method: Card", without a leading comma, if the label
        // is "Method".
        if (value("means").toInt() != 0 && means != paymentMeans.end() && !means->second.isEmpty())
            details = trimSeparators(details + QStringLiteral(", %1: %2").arg(texts_.paymentMethod, means->second));
        movement.details = trimSeparators(details + QStringLiteral(", ") + value("comment"));
        movement.date = ParseDashDate(value("date"));
        movement.valueDate = ParseDashDate(value("pay_date"));
        movement.accountKey = AccountKey(value("bank_id"));
        movement.counterAccountKey = AccountKey(value("other_bank_id"));
        movement.amount = Money::fromColumn(value("amount"));
        if (!writer_.WriteB100(movement))
            return false;
    }
    return true;
}
