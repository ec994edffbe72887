// What one receipt sends to the tax authority: its donation entry built from
// the receipt and its payment rows, split into one entry per year of its
// cheques or card charges, and where each entry's confirmation number is kept.
//
// The receipt's tax_confirmation_id holds the numbers by position, comma
// separated: first one per part of the donation report, then one per part of
// the cancellation report. A part without a number yet leaves its place empty,
// so that a later send carries only the parts still unconfirmed, and the
// receipt counts as reported only when every part of the report has a number.
#pragma once

#include "receipts/TaxDonationReceipt.h"

#include <QStringList>

#include <optional>

namespace SQLite {
class Database;
class Table;
} // namespace SQLite

// The entry of the receipt at the current row of `receipt` (the report
// query's columns) with its payment rows; none when the member's identity
// number holds anything but digits.
std::optional<TaxDonationReceipt> FillTaxDonation(
    const SQLite::Table& receipt, SQLite::Table& payments, qint64 associationNumber, qint64 softwareNumber);

// One entry per distinct year of the dated payment lines ("/1", "/2", ... in
// ascending order of the years); the entry itself when there are fewer than two.
QList<TaxDonationReceipt> SplitByYear(const TaxDonationReceipt& entry);

// The association number of the settings' text, "-" and blanks left out.
qint64 AssociationNumber(const QString& setting);

struct TaxReceiptReport {
    qint64 receiptId = 0;
    bool cancellation = false;
    int partCount = 1; // the entries of the whole report, sent or not
    QStringList confirmations; // the stored numbers by position
    QList<TaxDonationReceipt> entries; // the parts still without a number
    QList<int> entrySlots; // where each of them keeps its number

    // Keeps the number the authority gave the entry of this Donation_ID;
    // false when the ID is none of this receipt's entries.
    bool Confirm(const QString& donationId, qint32 confirmationNumber);
    // Every part of this report (donation or cancellation) has its number.
    bool IsComplete() const;
    QString ConfirmationText() const { return confirmations.join(u','); }
};

// Reads the receipt if it is to be reported now (a donation dated 2025 or
// later, not yet reported, or cancelled after it was reported); none otherwise.
std::optional<TaxReceiptReport> ReadTaxReceiptReport(
    SQLite::Database* db, qint64 receiptId, qint64 associationNumber, qint64 softwareNumber);

// Stores the numbers of the report (and the member's identity number, as
// reported); marks the receipt reported, or its cancellation, once complete.
bool WriteTaxConfirmations(SQLite::Database* db, const TaxReceiptReport& report);
