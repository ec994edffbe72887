// The receipts pane of the bookkeeping window: the receipts of a period by
// whether they are cancelled and printed, with their state towards the tax
// authority. A receipt is cancelled here with two presses, receipts are
// printed (the selected, all listed, or one by its number) in the layout the
// look options chose, marked printed and given their members' current names.
#pragma once

#include "bookkeeping/BkDayCells.h"
#include "bookkeeping/CBkListPane.h"
#include "core/SQLiteTable.h"
#include "receipts/ReceiptPages.h"
#include "receipts/ReceiptsQuery.h"

#include <QPointer>

#include <map>
#include <memory>

class DesignedReceiptPrintJob;
class CPrintPreviewDlg;
namespace SQLite {
class Database;
}

namespace Ui {
class CBkReceiptsDlg;
}

class CBkReceiptsDlg : public CBkListPane {
    Q_OBJECT
public:
    enum Control : int {
        ShowValid = 1346,
        ShowCancelled = 1347,
        ShowNotPrinted = 1348,
        ShowPrinted = 1349,
        CancelReceiptButton = 1045,
        PrintSelected = 1296,
        PrintAll = 1295,
        PrintByNumber = 1294,
        FlagPrinted = 1131,
        UpdateFromMembers = 1454,
        ReportSelected = 1649,
        ReportAll = 1650,
        DesignReceipts = 1090,
    };
    enum Column : int {
        ColId = 0,
        ColAmount,
        ColOriginal,
        ColCancelled,
        ColCreditIds,
        ColMember,
        ColLastName,
        ColFirstName,
        ColIssuingDate,
        ColCancelDate,
        ColComment,
        ColDonation,
        ColMeans,
        ColTaxConfirmation,
        ColTaxReported,
    };
    enum class PrintMode { List, Receipts };
    static constexpr UINT CancelTimer = 0;

    explicit CBkReceiptsDlg(AutoOpenDatabase* database, QWidget* parent = nullptr);
    ~CBkReceiptsDlg() override;

    ReceiptsFilter filter() const;
    QString BuildQuery(bool withAddress) const;

    // Prints one receipt in the layout in force; nothing for an id of 0 or
    // less or one that no receipt has.
    void PrintReceipt(int receiptId);
    void OnPrintSelected();
    void OnPrintAll();
    void OnPrintByNumber();
    void OnCancelReceipt();
    void OnFlagPrinted();
    void OnUpdateFromMembers();
    void OnDesignReceipts();
    void OnReportSelected();
    void OnReportAll();
    void UpdateButtons();
    void Refresh() override;

    // Printing, as the preview asks for it.
    void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    void OnPrintPage(CDC* dc, CPrintInfo* info);
    void OnEndPrinting(CPrintInfo* info);
    void DrawReceiptStandard(CDC* dc, CPrintInfo* info);
    void DrawReceiptFullPage(CDC* dc, CPrintInfo* info);
    void DrawReceiptStrip(CDC* dc, CPrintInfo* info);

    bool isCancelArmed() const { return m_cancelArmed; }
    void OnTimer(UINT id) override;
    PrintMode printMode() const { return m_printMode; }
    // Loads the receipts of the query for printing; false when there are none.
    bool LoadReceiptsToPrint(const QString& query);
    const SQLite::Table* receiptsToPrint() const { return m_receipts.get(); }
    // The built-in layout that draws Receipt_DesignMode.
    static ReceiptLayoutKind LayoutInForce();
    // Whether receipts print in the layout the user designed (3).
    static bool PrintsDesignedLayout();
    // The designed layout's job of the last print; null before one.
    DesignedReceiptPrintJob* designedJob() const { return m_designedJob.get(); }

protected:
    bool OnInitDialog() override;
    QList<ListPaneColumn> columns() const override;
    QString query() const override { return BuildQuery(false); }
    void fillRow(int row, const SQLite::Table& result) override;
    QString printedCellText(int row, int col) const override;
    QString printedDocumentName() const override;
    void onSelectionChanged() override;

private:
    void OnStatusBox(int clicked, int other);
    void printReceipts(const QString& query);
    void printDesignedReceipts(SQLite::Database* db);
    void markPrinted(const QList<qint64>& ids);
    QList<qint64> selectedReceiptIds() const;
    bool isChecked(int row, int col) const;
    void endCancelArmed();
    void reportToTax(const QList<int>& rows, bool start);
    bool waitsForReporting(int row) const;
    bool reportingSetUp();
    void tellWherePrintedWent();

    std::unique_ptr<Ui::CBkReceiptsDlg> ui_;
    SQLite::TablePtr m_receipts;
    std::map<qint64, SQLite::TablePtr> m_paymentLines;
    PrintMode m_printMode = PrintMode::List;
    QString m_receiptsDocument; // what the receipts printed last are named by
    int m_receiptsPerPage = 1;
    int m_receiptsPerRow = 1;
    bool m_cancelArmed = false;
    QPointer<QWidget> m_cancelBalloon; // "press again", closed when the press no longer would
    std::unique_ptr<DesignedReceiptPrintJob> m_designedJob;
    std::unique_ptr<CPrintPreviewDlg> m_designedPreview;
    BkDayCellsCache m_days;
};

// Makes the bookkeeping window build this pane on its receipts tab and the
// payments pane print its receipts through it.
void InstallReceiptsPane();
