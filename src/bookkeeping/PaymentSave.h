// Writing one payment entry: its credits rows (one row, or one per cheque,
// all sharing the main row's id in main_id), the rows the user removed from
// the group, one payment per payer when several are entered at once, and the
// receipt of each payment when asked for. Everything is one transaction: a
// failure leaves the file as it was and the entry as it was, so that saving
// again neither doubles a payment nor uses up a receipt number.
#pragma once

#include "bookkeeping/PaymentReceipt.h"
#include "calendar/CalendarDate.h"
#include "core/Money.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace SQLite {
class Database;
}

struct ChequeLine {
    int rowId = 0; // the credits row the line stands for; 0 not saved yet
    Money amount;
    std::optional<CivilDate> date; // none: the payment's date
    QString number;
    QString branch;
    QString bank;
    QString accountNo;
};

struct BankDetails {
    QString branch;
    QString bank;
    QString accountNo;
};

struct PaymentEntry {
    int creditId = 0; // the edited payment's main row; 0 a new payment
    int memberId = -1;
    Money amount; // unused with cheques: each cheque has its own
    QString comment;
    QString reference;
    int means = -1;
    qint64 accountId = -1; // -1 the default account, written as NULL
    CivilDate date;
    std::optional<BankDetails> wire;
    std::optional<QString> cardDigits;
    std::optional<QList<ChequeLine>> cheques; // set while the cheque list is shown
    QList<int> removedRowIds;
    // Several payers at once, each its own payment; empty normally.
    QList<std::pair<int, Money>> payers;

    bool issueReceipt = false;
    bool donation = false;
    CivilDate receiptDate;
    ReceiptNames names; // the form's names (one payer)
};

// What the entry pays in all: its cheques, its payers' amounts, or its amount.
Money PaymentEntryTotal(const PaymentEntry& entry);

struct SavedPayment {
    int mainId = 0;
    bool existed = false;
    // The group's other cheque rows, each with whether it existed before.
    QList<std::pair<int, bool>> otherRows;
    qint64 receiptId = 0;
};

struct PaymentSaveResult {
    QList<SavedPayment> payments;
    QList<int> removedRowIds;
};

enum class PaymentSaveStatus {
    Saved,
    Failed, // a statement failed; nothing was written
    HasReceipt, // the edited payment has a receipt; nothing was written
    ReceiptNumberingUnset, // a receipt was asked for while the numbering waits to be set; nothing was written
};

// On success the entry's cheque lines carry their rows' ids and its removed
// rows are cleared; otherwise the entry is unchanged.
PaymentSaveStatus WritePayment(SQLite::Database* db, PaymentEntry& entry, PaymentSaveResult& result);

// The payer names as the members table holds them (empty when it cannot say).
ReceiptNames MemberReceiptNames(SQLite::Database* db, int memberId);
