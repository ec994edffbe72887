// What the list panes of the bookkeeping window share: a grid of rows read
// from the database for a period (kept per kind of pane for the whole run)
// or for all dates, refreshed by F5, by its refresh button and when a date is
// changed, printed through the print preview with a heading row, alternating
// line colours and an optional sum on the last page, exported to a
// spreadsheet, and with its column layout kept under the pane's name.
//
// A pane gives its columns, its query and how one result row fills a grid
// row; its form carries the shared controls under their ids.
#pragma once

#include "bookkeeping/CBkBaseDialog.h"
#include "calendar/CalendarDate.h"
#include "core/SQLiteTable.h"

#include <QHash>
#include <QList>
#include <QSize>

#include <memory>
#include <vector>

class CDC;
class QFont;
class QRect;
class CEditDate;
class CGridCtrl;
class CPrintPreviewDlg;
struct CPrintInfo;

// The dates of a pane's filter, kept for each kind of pane for the whole run.
struct ListPanePeriod {
    CivilDate from;
    CivilDate to;
};

struct ListPaneTraits {
    const char* layoutName; // the column layout's name ("bk_credits")
    const char* exportName; // the file name the export proposes ("Credits")
    const char* reportKey; // ("Reports", key): the printed title
    int pageReserve; // rows added to the grid's when counting pages
    int sumColumn; // the amount column summed under the last page, or -1
    bool singleRowSelection;
};

struct ListPaneColumn {
    const char* section;
    const char* key;
    int sortKind; // 1 integer, 2 decimal, 3 date (by the cell's data), else text
};

class CBkListPane : public CBkBaseDialog {
    Q_OBJECT
public:
    enum Control : int {
        AllDates = 1119,
        FilterDates = 1120,
        FromDate = 1071,
        ToDate = 1074,
        PickFrom = 1207,
        PickTo = 1209,
        RefreshButton = 1312,
        Print = 1285,
        Export = 1110,
        Grid = 1146,
    };

    ~CBkListPane() override;

    // Rebuilds the grid from the database by the current filters.
    void Refresh() override;

    CGridCtrl* grid() const;
    const ListPanePeriod& period() const { return m_period; }
    bool isDateFilterOn() const;
    int selectedRow() const { return m_selectedRow; }
    int rowsPerPage() const { return m_rowsPerPage; }
    CPrintPreviewDlg* printPreview() const { return m_preview.get(); }
    // The default account's label for -1, else the account's name (empty
    // when no account has the id).
    QString GetAccountName(qint64 accountId) const;

    // Printing, as the preview asks for it.
    void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    void OnPrintPage(CDC* dc, CPrintInfo* info);
    void OnPrintPreview();
    void OnExport();

protected:
    CBkListPane(TemplatePair templates, BkPane pane, AutoOpenDatabase* database, const ListPaneTraits& traits,
        ListPanePeriod& period, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    virtual QList<ListPaneColumn> columns() const = 0;
    // The pane's query for the current filters.
    virtual QString query() const = 0;
    // Fills the grid row from the result's current row.
    virtual void fillRow(int row, const SQLite::Table& result) = 0;
    // Said after the period in the printed title (the pane's own filters).
    virtual QString filterDescription() const { return QString(); }
    // The text a cell prints (check-box columns have none of their own).
    virtual QString printedCellText(int row, int col) const;
    virtual void onSelectionChanged() { }
    virtual void onRowDoubleClicked() { }

    // The grid's shape: the standard one, or a pane's own.
    virtual void setUpGrid();
    // Rows added to the grid's when counting the printed pages.
    virtual int pageReserve() const { return m_traits.pageReserve; }
    // A row printed in the heading's colours, outside the lines' alternation.
    virtual bool printsLikeHeading(int row) const { return false; }
    // Drawn under the table on the last page; by default the sum line.
    virtual void drawAfterTable(CDC* dc, const QRect& body, int tableBottom, int rowHeight, const QFont& heading,
        const QFont& line);

    // The window's accounts (id, name, init_amount), or the pane's own
    // reading of them when it stands outside the window.
    SQLite::Table* accountTable() const;

    // The record a data row shows (0 for none), for the panes that edit records.
    virtual int recordIdOf(int row) const { return 0; }
    // The row that shows the record: the selected one when it does, else the
    // first that does; -1 when none does.
    int findRecordRow(int recordId) const;
    // Brings a row just written into view and fits the columns to it.
    void revealRow(int row);
    // Asks, runs the deletion and removes the row, which leaves no row
    // selected, and announces the change; a failed statement is told and
    // keeps the row. True when the row was deleted.
    bool deleteRecordRow(int row, const QString& sql, BkChange kind);

    // After a row was removed, none is selected.
    void setSelectedRow(int row) { m_selectedRow = row; }
    // " (col>='yyyy-mm-dd' AND col<='yyyy-mm-dd')" for the stored period.
    QString periodCondition(const QString& column) const;

private:
    void showPeriod();
    void takeDate(int editId);
    void OnAllDates();
    void OnFilterDates();
    void OnRefreshButton();
    void pickDate(int editId);
    CEditDate* dateEdit(int id) const;
    QString printedTitle() const;
    void drawSumLine(CDC* dc, const QRect& body, int tableBottom, int rowHeight);
    const std::vector<double>& printedWidths(
        CDC* dc, const std::vector<int>& shown, const QFont& heading, const QFont& line, int totalWidth);

    const ListPaneTraits& m_traits;
    ListPanePeriod& m_period;
    bool m_initialised = false; // the layout is saved only for a pane that showed one
    int m_selectedRow = -1;
    int m_rowsPerPage = 1;
    std::vector<double> m_printedWidths;
    QSize m_widthsKey;
    std::unique_ptr<CPrintPreviewDlg> m_preview;
    SQLite::TablePtr m_ownAccounts;
    mutable QHash<qint64, QString> m_accountNames;
};
