/*
 * Turns one stored receipt into the entries sent to the tax authority and stores the confirmations
 * that come back. ReadTaxReceiptReport loads the receipt and its payments, FillTaxDonation makes
 * one entry of them and SplitByYear divides it by payment year. Confirmations sit in numbered
 * slots, one for each part; a cancellation uses a second run of slots after the first. Parts whose
 * slot is filled are not sent again, so a half-confirmed report can be resumed. Confirm fills the
 * slots and WriteTaxConfirmations saves them, marking the receipt as reported only when the run is
 * complete.
 */
#include "receipts/TaxReceiptReport.h"

#include "core/Money.h"
#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"
#include "platform/FormatC.h"
#include "platform/LeadingNumber.h"

#include <QRegularExpression>

#include <algorithm>

#include <map>

namespace {

// Accepts just 0 to 9, where QChar::isDigit would also take the digits of other scripts. Empty
// text is not a number.
bool digitsOnly(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

double amountOf(const QString& text) { return Money::fromColumn(text).toReal(); }

// Zero and negative numbers become 1.
int atLeastOne(const QString& text) { return std::max(1, LeadingInteger(text)); }

// Blank parts are skipped, so a missing middle name leaves no double space.
QString donorName(const SQLite::Table& receipt)
{
    QStringList parts;
    for (const char* column : {"prefix", "fname", "mname", "lname", "suffix"}) {
        const QString part = receipt.Value(QLatin1String(column)).trimmed();
        if (!part.isEmpty())
            parts << part;
    }
    return parts.isEmpty() ? QStringLiteral("Unknown") : parts.join(u' ');
}

// Four digits go as typed ("0123"); anything else gives the placeholder the authority accepts.
QString lastFourDigits(const QString& text)
{
    return text.size() == 4 && digitsOnly(text) ? text : QStringLiteral("0001");
}

// Payment method and lines by the means of the first (main) payment row.
void fillPayment(TaxDonationReceipt& entry, SQLite::Table& payments)
{
    entry.Payment_method = 1;
    if (!payments.ResetRow())
        return; // the payment rows are gone: cash, without lines
    const int means = payments.Value(QStringLiteral("means")).toInt();
    // Reads whichever row the table stands on, so the row has to be chosen before the call.
    const auto bankLine = [&payments] {
        TaxDonationCheck line;
        line.Bank_number = atLeastOne(payments.Value(QStringLiteral("bank")));
        line.Bank_branch_number = atLeastOne(payments.Value(QStringLiteral("branch")));
        line.Bank_account_number = atLeastOne(payments.Value(QStringLiteral("accountno")));
        return line;
    };
    switch (means) {
    case -1:
        entry.Payment_method = 1;
        return;
    // One line for each payment row. ResetRow has already moved to the first row, hence the
    // do-while: calling NextRow first would lose the main payment.
    case -2:
        entry.Payment_method = 2;
        do {
            TaxDonationCheck line = bankLine();
            line.Check_number = LeadingInteger(payments.Value(QStringLiteral("reference")));
            line.Check_date = payments.Value(QStringLiteral("pay_date"));
            line.Check_amount = amountOf(payments.Value(QStringLiteral("amount")));
            entry.Checks << line;
        } while (payments.NextRow());
        return;
    case -3:
        entry.Payment_method = 8;
        return;
    // Only the main payment's bank details go out, without date or amount, so SplitByYear never
    // divides such an entry.
    case -4:
        entry.Payment_method = 4;
        entry.Checks << bankLine();
        return;
    case -5:
        entry.Payment_method = 3;
        entry.Credit_transaction_type = 1;
        entry.Last_4_credit_card_digits = lastFourDigits(payments.Value(QStringLiteral("last_4_digits")));
        // These lines carry a date and an amount for each payment; the bank fields stay 0 and the
        // number is fixed at 1.
        do {
            TaxDonationCheck line;
            line.Check_number = 1;
            line.Check_date = payments.Value(QStringLiteral("pay_date"));
            line.Check_amount = amountOf(payments.Value(QStringLiteral("amount")));
            entry.Checks << line;
        } while (payments.NextRow());
        return;
    // Any other means is sent as method 10 without lines.
    default:
        entry.Payment_method = 10;
    }
}

QString yearOf(const QString& date) { return date.section(u'-', 0, 0); }

} // namespace

// Skips hyphens and blanks and stops at the first other character: "12-345 6x7" gives 123456, and
// empty text gives 0. The limit is tested before a digit is added, so the result has at most 12
// digits and cannot overflow.
qint64 AssociationNumber(const QString& setting)
{
    QString text = setting;
    text.remove(u'-').remove(u' ');
    qint64 number = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9' || number > 99999999999LL)
            break;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

// Gives nothing when the member's id number holds anything but digits. A receipt without a member
// or without an id number is still reported, under a fixed number.
std::optional<TaxDonationReceipt> FillTaxDonation(
    const SQLite::Table& receipt, SQLite::Table& payments, qint64 associationNumber, qint64 softwareNumber)
{
    const auto value = [&receipt](const char* column) { return receipt.Value(QLatin1String(column)); };
    TaxDonationReceipt entry;
    entry.receiptId = value("id").toLongLong();
    const QString idnum = value("mbr_idnum");
    if (value("member_id").toLongLong() == 0 || idnum.isEmpty())
        entry.Donor_identity = 999999999;
    else if (digitsOnly(idnum))
        entry.Donor_identity = idnum.toLongLong();
    else
        return std::nullopt;
    const bool cancelled = value("cancelled").toInt() == 1;
    entry.Charity_association_number = associationNumber;
    // Both numbers start as the receipt's row id; SplitByYear adds "/1", "/2" and so on. Confirm
    // later finds the entry by Donation_ID, so it has to be unique within a report.
    entry.Donation_ID = entry.Receipt_number = QString::number(entry.receiptId);
    entry.Donor_name = donorName(receipt);
    entry.Receipt_issuance_date = cancelled ? value("cancel_date") : value("date");
    entry.Amount_in_NIS = amountOf(value("amount"));
    entry.Document_type = cancelled ? 410 : 405;
    // For now this is the whole stored list, separated by commas; SplitByYear picks the number
    // belonging to each part.
    if (cancelled)
        entry.Base_document_number = value("tax_confirmation_id");
    entry.Accounting_software_number = softwareNumber;
    // The first payment row's date, or the receipt's own when there are no payments. fillPayment
    // moves back to the first row itself.
    entry.Receipt_date = payments.ResetRow() ? payments.Value(QStringLiteral("date")) : value("date");
    fillPayment(entry, payments);
    return entry;
}

// The map sorts by year, so part 1 is the earliest and the numbering comes out the same on each
// reading, which the slots rely on. Receipt 57 with 100 in 2025 and twice 100 in 2026 becomes 57/1
// for 100 and 57/2 for 200.
QList<TaxDonationReceipt> SplitByYear(const TaxDonationReceipt& entry)
{
    std::map<QString, QList<TaxDonationCheck>> byYear;
    for (const TaxDonationCheck& line : entry.Checks) {
        if (!line.Check_date.isEmpty())
            byYear[yearOf(line.Check_date)] << line;
    }
    // With dates in one year, or no dated line, the entry stays as it is, with the receipt's own
    // amount and no suffix.
    if (byYear.size() < 2)
        return {entry};
    const QStringList bases = entry.Base_document_number.split(u',');
    QList<TaxDonationReceipt> parts;
    int n = 0;
    for (const auto& [year, lines] : byYear) {
        ++n;
        TaxDonationReceipt part = entry;
        part.Donation_ID += QStringLiteral("/%1").arg(n);
        part.Receipt_number += QStringLiteral("/%1").arg(n);
        part.Checks = lines;
        Money sum;
        for (const TaxDonationCheck& line : lines)
            sum += Money::fromReal(line.Check_amount);
        part.Amount_in_NIS = sum.toReal();
        // The first run of stored numbers follows the order of the parts: with "111,222" part 1
        // refers to 111 and part 2 to 222.
        if (!entry.Base_document_number.isEmpty() && n <= bases.size() && !bases[n - 1].trimmed().isEmpty())
            part.Base_document_number = bases[n - 1].trimmed();
        parts << part;
    }
    return parts;
}

// entries and entrySlots run in parallel, so the index of an entry leads to its slot. An id that
// is not in this report changes nothing and returns false.
bool TaxReceiptReport::Confirm(const QString& donationId, qint32 confirmationNumber)
{
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].Donation_ID == donationId) {
            confirmations[entrySlots[i]] = QString::number(confirmationNumber);
            return true;
        }
    }
    return false;
}

// For a cancellation only the second run counts: with two parts, slots 2 and 3. A slot past the
// end of the list reads as empty, hence incomplete.
bool TaxReceiptReport::IsComplete() const
{
    const int first = cancellation ? partCount : 0;
    for (int slot = first; slot < first + partCount; ++slot) {
        if (confirmations.value(slot).trimmed().isEmpty())
            return false;
    }
    return true;
}

// Gives nothing when the database is closed, no receipt qualifies or FillTaxDonation refuses the
// donor. A report may also come back with no entries, when each part already has its confirmation.
std::optional<TaxReceiptReport> ReadTaxReceiptReport(
    SQLite::Database* db, qint64 receiptId, qint64 associationNumber, qint64 softwareNumber)
{
    if (!SQLite::Database::IsOpen(db))
        return std::nullopt;
    // A valid receipt qualifies until it is reported; a cancelled one qualifies only if it was
    // reported and its cancellation was not.
    SQLite::TablePtr receipt = db->Query(FormatC(
        "SELECT receipts.id, receipts.member_id, receipts.credit_ids, receipts.amount, receipts.cancelled, "
        "receipts.date, receipts.cancel_date, receipts.lname, receipts.fname, receipts.mname, receipts.prefix, "
        "receipts.suffix, receipts.tax_confirmation_id, members.idnum AS mbr_idnum  FROM receipts  LEFT JOIN members "
        "ON receipts.member_id = members.id  WHERE receipts.id=%I64d  AND receipts.is_donation=1  AND "
        "((receipts.cancelled = 0 AND receipts.is_tax_reported=0) OR (receipts.cancelled = 1 AND "
        "receipts.is_tax_reported = 1 AND receipts.is_cancel_tax_reported = 0))  AND receipts.date >= '2025-01-01'  "
        "LIMIT 1",
        receiptId));
    if (!receipt || !receipt->ResetRow())
        return std::nullopt;
    // Only a plain list of row ids goes into the statement.
    static const QRegularExpression idList(QStringLiteral("^[0-9]+(,[0-9]+)*$"));
    // Blanks are removed first, so "12, 13" passes. Any other form leaves the payments empty, and
    // the entry then goes out as method 1 without lines.
    const QString creditIds = receipt->Value(QStringLiteral("credit_ids")).remove(u' ');
    SQLite::Table payments;
    if (idList.match(creditIds).hasMatch()) {
        // The comparison is 1 for the main payment, so descending order puts it first, where
        // fillPayment takes the means from.
        payments = db->QueryTable(FormatC(
            "SELECT credits.amount, credits.date, credits.bank_id, credits.means, credits.reference, credits.branch, "
            "credits.bank, credits.accountno, credits.last_4_digits, credits.pay_date FROM credits  WHERE credits.id "
            "IN(%s) ORDER BY (credits.main_id = credits.id) DESC, credits.id",
            creditIds.toUtf8().constData()));
    }
    const std::optional<TaxDonationReceipt> entry
        = FillTaxDonation(*receipt, payments, associationNumber, softwareNumber);
    if (!entry)
        return std::nullopt;
    TaxReceiptReport report;
    report.receiptId = receiptId;
    report.cancellation = entry->Document_type == 410;
    const QList<TaxDonationReceipt> parts = SplitByYear(*entry);
    report.partCount = int(parts.size());
    const QString stored = receipt->Value(QStringLiteral("tax_confirmation_id"));
    report.confirmations = stored.isEmpty() ? QStringList() : stored.split(u',');
    // Makes room for each slot. A cancellation in two parts with "111,222" stored gets four: the
    // last two are empty, and those parts are the ones to send.
    while (report.confirmations.size() < report.partCount * (report.cancellation ? 2 : 1))
        report.confirmations << QString();
    const int first = report.cancellation ? report.partCount : 0;
    for (int n = 0; n < report.partCount; ++n) {
        if (report.confirmations[first + n].trimmed().isEmpty()) {
            report.entries << parts[n];
            report.entrySlots << first + n;
        }
    }
    return report;
}

bool WriteTaxConfirmations(SQLite::Database* db, const TaxReceiptReport& report)
{
    if (!SQLite::Database::IsOpen(db))
        return false;
    // The numbers are saved even when some are still missing, so nothing confirmed is lost; the
    // flag waits for the last one.
    const bool complete = report.IsComplete();
    const QString flags = !complete ? QString()
        : report.cancellation       ? QStringLiteral(", is_cancel_tax_reported = 1")
                                    : QStringLiteral(", is_tax_reported = 1");
    // Also copies the member's present id number into the receipt. The UTF-8 temporaries live
    // until the end of the full expression, long enough for FormatC to read them.
    return db->Execute(FormatC("UPDATE receipts SET tax_confirmation_id = %s%s, idnum = (SELECT idnum FROM members "
                               "WHERE members.id = receipts.member_id LIMIT 1) WHERE id = %I64d",
               SqlQuote(report.ConfirmationText(), true).toUtf8().constData(), flags.toUtf8().constData(), report.receiptId))
        == 0;
}
