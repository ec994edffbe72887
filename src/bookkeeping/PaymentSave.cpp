/*
 * Writes an entry to the credits table as an edited payment, as one new payment per payer, or as a
 * single new payment. WritePayment opens the savepoint, lets PaymentWriter change copies of the
 * entry and the result, and hands the copies back only after the release. For each payment the
 * main row is written first, because its id becomes the group's main_id; the other cheque rows and
 * the removals follow, and the receipt comes last, as it collects the group's rows by main_id. A
 * non-zero result code stops the remaining steps.
 */
#include "bookkeeping/PaymentSave.h"

#include "bookkeeping/ReceiptNumberingUnset.h"

#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"
#include "members/MemberRecord.h"
#include "members/Savepoint.h"
#include "platform/FormatC.h"

#include <QStringList>

namespace {

// A detail as a quoted text, or NULL when the detail is not asked for.
QByteArray quotedOrNull(const std::optional<QString>& text)
{
    // SqlQuote brings its own quotes here, so the statements place this at a bare %s, where NULL
    // can stand as well.
    return text ? SqlQuote(*text, true).toUtf8() : QByteArrayLiteral("NULL");
}
QByteArray day(CivilDate date) { return MemberRecord::StoredDate(date).toUtf8(); }
QByteArray money(Money amount) { return amount.toString().toUtf8(); }
QByteArray account(const PaymentEntry& e)
{
    return e.accountId == -1 ? QByteArrayLiteral("NULL") : QByteArray::number(e.accountId);
}

std::optional<QString> wirePart(const PaymentEntry& e, QString BankDetails::*part)
{
    // The member pointer picks the field; without wire details the empty result becomes NULL in
    // quotedOrNull.
    return e.wire ? std::optional<QString>((*e.wire).*part) : std::nullopt;
}

// Every row the save would touch: the group, its cheque lines, the rows removed from it.
QString touchedRows(const PaymentEntry& e)
{
    // For payment 7 with cheque rows 7 and 9, a new line and removed row 12, this gives "(id=7 OR
    // main_id=7 OR id IN (7,9,12))". The outer brackets hold the ORs together when the caller adds
    // its AND.
    QStringList ids;
    if (e.cheques)
        for (const ChequeLine& line : *e.cheques)
            if (line.rowId > 0)
                ids << QString::number(line.rowId);
    // Removed rows are checked too: the DELETE would pass over one with a receipt and still report
    // success.
    for (int id : e.removedRowIds)
        ids << QString::number(id);
    QString where = FormatC("(id=%d OR main_id=%d", e.creditId, e.creditId);
    if (!ids.isEmpty())
        where += QStringLiteral(" OR id IN (%1)").arg(ids.join(u','));
    return where + u')';
}

// No value when the check itself failed.
std::optional<bool> touchesAReceipt(SQLite::Database* db, const PaymentEntry& e)
{
    std::optional<QString> count;
    if (db->QueryScalar(
            QStringLiteral("SELECT COUNT(*) FROM credits WHERE %1 AND receipt_id IS NOT NULL").arg(touchedRows(e)),
            count)
            != 0
        || !count)
        return std::nullopt;
    return count->toInt() > 0;
}

// Writes payments statement by statement, returning 0 or the first failing code. It undoes nothing
// itself, so it must run inside the caller's savepoint. It changes the entry it is given: cheque
// lines receive row ids and the removed list grows and is emptied.
class PaymentWriter {
public:
    PaymentWriter(SQLite::Database* db, PaymentEntry& entry, PaymentSaveResult& result)
        : db_(db), e_(entry), result_(result)
    {
    }

    int insertPayment(int memberId, Money amount, const ReceiptNames& names)
    {
        // main_id is left out because the row's id is not known until it is inserted; it is filled
        // in afterwards. With cheques, the first line then overwrites this row's amount, reference
        // and bank details.
        const int rc = db_->Execute(FormatC(
            "INSERT INTO credits (member_id, amount, comment, branch, bank, accountno, last_4_digits, date, pay_date, "
            "bank_id, means, reference, receipt_id) VALUES(%d, %s, '%s', %s, %s, %s, %s, '%s', '%s', %s, %d, '%s', "
            "NULL)",
            memberId, money(amount).constData(), SqlQuoteUtf8(e_.comment).constData(),
            quotedOrNull(wirePart(e_, &BankDetails::branch)).constData(),
            quotedOrNull(wirePart(e_, &BankDetails::bank)).constData(),
            quotedOrNull(wirePart(e_, &BankDetails::accountNo)).constData(), quotedOrNull(e_.cardDigits).constData(),
            day(e_.date).constData(), day(e_.date).constData(), account(e_).constData(), e_.means,
            SqlQuoteUtf8(e_.reference).constData()));
        if (rc != 0)
            return rc;
        return writeGroupAndReceipt(int(db_->GetLastInsertRowId()), false, memberId, amount, names);
    }

    int updatePayment()
    {
        QString sql = FormatC("UPDATE credits SET member_id=%d, amount=%s, comment='%s', date='%s', pay_date='%s', "
                              "bank_id=%s, means=%d, reference='%s' ",
            e_.memberId, money(e_.amount).constData(), SqlQuoteUtf8(e_.comment).constData(), day(e_.date).constData(),
            day(e_.date).constData(), account(e_).constData(), e_.means, SqlQuoteUtf8(e_.reference).constData());
        // The wire and card columns join the statement only when the entry has them, so the stored
        // details otherwise stay as they are.
        if (e_.wire)
            sql += FormatC(", branch=%s, bank=%s, accountno=%s", SqlQuote(e_.wire->branch, true).toUtf8().constData(),
                SqlQuote(e_.wire->bank, true).toUtf8().constData(),
                SqlQuote(e_.wire->accountNo, true).toUtf8().constData());
        if (e_.cardDigits)
            sql += FormatC(", last_4_digits=%s", SqlQuote(*e_.cardDigits, true).toUtf8().constData());
        // An UPDATE that matches no row still returns 0. A receipted row would thus be skipped
        // without an error, which is why WritePayment looks for receipts beforehand.
        sql += FormatC("WHERE id=%d AND receipt_id IS NULL", e_.creditId);
        if (const int rc = db_->Execute(sql))
            return rc;
        return writeGroupAndReceipt(e_.creditId, true, e_.memberId, e_.amount, e_.names);
    }

private:
    int writeGroupAndReceipt(int mainId, bool update, int memberId, Money amount, const ReceiptNames& names)
    {
        SavedPayment saved;
        saved.mainId = mainId;
        saved.existed = update;
        // writeCheques replaces this with the sum of the lines: cheques of 100 and 50 make a
        // receipt of 150, whatever the entry's own amount says.
        Money receiptAmount = amount;
        int rc = 0;
        if (e_.cheques && e_.payers.isEmpty())
            rc = writeCheques(mainId, update, memberId, receiptAmount, saved);
        else {
            // A new single row becomes the main row of its own group, so that lookups by main_id
            // find it. An edited row keeps the main_id it has.
            if (!update)
                rc = db_->Execute(FormatC("UPDATE credits SET main_id=id WHERE id=%d", mainId));
            if (rc == 0)
                rc = removeRows(mainId);
        }
        // Without an amount above zero the receipt is skipped and the payment is still saved.
        if (rc == 0 && e_.issueReceipt && receiptAmount > Money()) {
            const ReceiptRequest request {
                memberId, receiptAmount, e_.donation, mainId, e_.comment, e_.receiptDate, names};
            saved.receiptId = IssuePaymentReceipt(db_, request);
            // A refused receipt gives no SQLite code, so a non-zero value is set here to make the
            // whole save fail.
            if (saved.receiptId == 0)
                rc = 1;
        }
        if (rc == 0)
            result_.payments << saved;
        return rc;
    }

    // Deletes the rows taken out of the group and notes their ids in the result.
    int removeRows(int mainId)
    {
        for (int id : std::as_const(e_.removedRowIds)) {
            // The group's other rows carry this id as main_id, so the main row stays even if its
            // cheque was removed; writeCheques gives the row to the first remaining line.
            if (id == mainId)
                continue;
            if (const int rc = db_->Execute(FormatC("DELETE FROM credits WHERE id=%d AND receipt_id IS NULL", id)))
                return rc;
            result_.removedRowIds << id;
        }
        // With several payers this method runs once per payment; emptying the list keeps later
        // runs from reporting the same ids again.
        e_.removedRowIds.clear();
        return 0;
    }

    // Matches the cheque lines to rows, removes the rows left over, then writes each line and sums
    // the amounts into total.
    int writeCheques(int mainId, bool update, int memberId, Money& total, SavedPayment& saved)
    {
        QList<ChequeLine>& lines = *e_.cheques;
        bool mainCarried = false;
        for (const ChequeLine& line : lines)
            mainCarried = mainCarried || line.rowId == mainId;
        // The main row must stand for some line. If group 7, 9, 10 loses cheque 7, the line of row
        // 9 moves into row 7, row 9 is listed for removal, and row 10 stays. For a new payment the
        // first line takes the row insertPayment has just made.
        if (!lines.isEmpty() && (!update || !mainCarried)) {
            if (lines.front().rowId > 0 && lines.front().rowId != mainId)
                e_.removedRowIds << lines.front().rowId;
            lines.front().rowId = mainId;
        }
        // Must come after the step above, which may add one more row to the list.
        if (const int rc = removeRows(mainId))
            return rc;
        total = Money();
        for (ChequeLine& line : lines) {
            // Read before writeCheque, which gives a new line its id. The update flag is needed as
            // well, because the first line of a new payment already carries the main row's id.
            const bool existed = update && line.rowId > 0;
            if (const int rc = writeCheque(line, mainId, memberId))
                return rc;
            total += line.amount;
            if (line.rowId != mainId)
                saved.otherRows << std::pair {line.rowId, existed};
        }
        return 0;
    }

    int writeCheque(ChequeLine& line, int mainId, int memberId)
    {
        // A date whose day is 0 counts as no date. The row's date column holds the payment's date,
        // and only pay_date follows the cheque: a payment of 1 March with a cheque for 1 April
        // stores both.
        const CivilDate paid = line.date && line.date->day != 0 ? *line.date : e_.date;
        // main_id is set here too, which is how the main row of a new cheque payment comes to
        // point at itself.
        if (line.rowId > 0)
            return db_->Execute(FormatC(
                "UPDATE credits SET member_id=%d, amount=%s, comment='%s', date='%s', pay_date='%s', bank_id=%s, "
                "means=%d, reference='%s', branch='%s', bank='%s', accountno='%s', main_id=%d WHERE id=%d AND "
                "receipt_id IS NULL",
                memberId, money(line.amount).constData(), SqlQuoteUtf8(e_.comment).constData(),
                day(e_.date).constData(), day(paid).constData(), account(e_).constData(), e_.means,
                SqlQuoteUtf8(line.number).constData(), SqlQuoteUtf8(line.branch).constData(),
                SqlQuoteUtf8(line.bank).constData(), SqlQuoteUtf8(line.accountNo).constData(), mainId, line.rowId));
        const int rc = db_->Execute(FormatC(
            "INSERT INTO credits (member_id, amount, comment, date, pay_date, bank_id, means, reference, branch, bank, "
            "accountno, main_id, receipt_id) VALUES(%d, %s, '%s', '%s', '%s', %s, %d, '%s', '%s', '%s', '%s', %d, "
            "NULL)",
            memberId, money(line.amount).constData(), SqlQuoteUtf8(e_.comment).constData(), day(e_.date).constData(),
            day(paid).constData(), account(e_).constData(), e_.means, SqlQuoteUtf8(line.number).constData(),
            SqlQuoteUtf8(line.branch).constData(), SqlQuoteUtf8(line.bank).constData(),
            SqlQuoteUtf8(line.accountNo).constData(), mainId));
        if (rc == 0)
            line.rowId = int(db_->GetLastInsertRowId());
        return rc;
    }

    SQLite::Database* db_;
    PaymentEntry& e_;
    PaymentSaveResult& result_;
};

} // namespace

PaymentSaveStatus WritePayment(SQLite::Database* db, PaymentEntry& entry, PaymentSaveResult& result)
{
    if (!SQLite::Database::IsOpen(db))
        return PaymentSaveStatus::Failed;
    // Opened before the receipt check, so that the check and the writes belong to the same
    // transaction.
    Savepoint savepoint(db, QStringLiteral("save_payment"));
    if (savepoint.openResult() != 0)
        return PaymentSaveStatus::Failed;
    // The copies take the changes of a save that may fail halfway. Otherwise a new cheque line
    // would keep the id of a row that was undone, and saving again would update that missing row
    // instead of inserting one.
    PaymentEntry work = entry;
    PaymentSaveResult written;
    PaymentWriter writer(db, work, written);
    int rc = 0;
    if (work.creditId > 0) {
        // If the check cannot be read the save is refused, rather than taking the rows as free of
        // receipts.
        const std::optional<bool> receipted = touchesAReceipt(db, work);
        if (!receipted)
            return PaymentSaveStatus::Failed;
        if (*receipted)
            return PaymentSaveStatus::HasReceipt;
        rc = writer.updatePayment();
    } else if (!work.payers.isEmpty()) {
        // Each payer gets a separate main row and receipt, with names from the members table
        // because the form's names belong to one payer. After a failure the remaining payers are
        // passed over.
        for (const auto& [memberId, amount] : std::as_const(work.payers))
            if (rc == 0)
                rc = writer.insertPayment(memberId, amount, MemberReceiptNames(db, memberId));
    } else {
        rc = writer.insertPayment(work.memberId, work.amount, work.names);
    }
    // The receipt refused for the numbering is told as such, not as a file that failed.
    if (rc != 0 && work.issueReceipt && ReceiptNumberingUnset(db).value_or(false))
        return PaymentSaveStatus::ReceiptNumberingUnset;
    if (rc != 0 || savepoint.release() != 0)
        return PaymentSaveStatus::Failed;
    // Only now are the row ids lasting, so only now may the caller's entry carry them.
    entry = work;
    result = written;
    return PaymentSaveStatus::Saved;
}

ReceiptNames MemberReceiptNames(SQLite::Database* db, int memberId)
{
    ReceiptNames names;
    SQLite::TablePtr row
        = db->Query(FormatC("SELECT lname, fname, mname, prefix, suffix FROM members WHERE id=%d", memberId));
    // The values are taken by position, so the SELECT must keep the field order of ReceiptNames.
    // Without a row the names stay empty.
    if (row && row->ResetRow())
        names = {row->Value(0), row->Value(1), row->Value(2), row->Value(3), row->Value(4)};
    return names;
}

Money PaymentEntryTotal(const PaymentEntry& entry)
{
    Money total;
    // A cheque list that is set decides the total even when it is empty, giving zero instead of
    // falling back on the entry's amount.
    if (entry.cheques) {
        for (const ChequeLine& cheque : *entry.cheques)
            total += cheque.amount;
    } else if (!entry.payers.isEmpty()) {
        for (const auto& payer : entry.payers)
            total += payer.second;
    } else {
        total = entry.amount;
    }
    return total;
}
