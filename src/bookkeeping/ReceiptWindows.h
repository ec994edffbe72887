// The receipts' windows that the bookkeeping opens stand above it; the
// program installs them at start-up. Without one installed the command does
// nothing.
#pragma once

#include <QList>
#include <QtGlobal>

#include <functional>
#include <memory>

class AutoOpenDatabase;
class CBkBaseDialog;
class QWidget;

struct IssueReceiptOutcome {
    int endCode = 0; // 4: the user asked to print the receipt
    qint64 receiptId = 0; // the payment's receipt, issued now or before
    bool issued = false; // a receipt was issued in this run
};

// The issue-receipt dialog for the payment group of the main row.
inline std::function<IssueReceiptOutcome(QWidget* parent, AutoOpenDatabase* database, int creditId)>
    RunIssueReceiptDialog;

// The pane of the window's receipts tab; an empty page without one.
inline std::function<std::unique_ptr<CBkBaseDialog>(AutoOpenDatabase* database)> MakeReceiptsPane;
// Prints the receipt in the layout in force through the window's receipts pane.
inline std::function<void(CBkBaseDialog* receiptsPane, qint64 receiptId)> PrintReceiptThroughPane;
// Reports the receipts to the tax authority at once; the ids left unreported.
inline std::function<QList<qint64>(QWidget* parent, AutoOpenDatabase* database, const QList<qint64>& receiptIds)>
    RunTaxReportWindow;
// Whether receipts can be reported online on this computer (an installation
// sets the tax authority's address up); not without the check installed.
inline std::function<bool()> TaxReportingIsSetUp;
inline bool OnlineTaxReportingSetUp() { return TaxReportingIsSetUp && TaxReportingIsSetUp(); }
