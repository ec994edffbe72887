// What the receipts pane lists: its query by the period and the four status
// boxes, and each receipt's state towards the tax authority.
#pragma once

#include "calendar/CalendarDate.h"

#include <QString>

struct ReceiptsFilter {
    bool byDate = false;
    CivilDate from;
    CivilDate to;
    bool valid = true; // not cancelled
    bool cancelled = false;
    bool notPrinted = true; // originals
    bool printed = false; // copies
};

// Every column of receipts and the means of its payment; with the address,
// the member's address, city and zip too (what printing needs).
QString BuildReceiptsQuery(const ReceiptsFilter& filter, bool withAddress);

// The receipt as the tax authority sees it: reporting applies to donations
// dated 2015-01-01 or later.
enum ReceiptReporting : int {
    NothingToReport = 0,
    WaitsForReporting = 1,
    ReportedToTax = 2,
};
struct ReceiptTaxFacts {
    bool donation = false;
    QString date; // as stored, "yyyy-mm-dd"
    bool cancelled = false;
    bool taxReported = false;
    bool cancelTaxReported = false;
};
// A cancelled receipt that was never reported has nothing to report; one that
// was reported waits until its cancellation is reported too.
ReceiptReporting GetReceiptReporting(const ReceiptTaxFacts& receipt);
