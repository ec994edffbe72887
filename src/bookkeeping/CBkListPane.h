// What the list panes of the bookkeeping window share: a grid of rows read
// from the database for a period (kept per kind of pane for the whole run)
// or for all dates, refreshed by F5, by its refresh button and when a date is
// changed, printed through the print preview as every list prints
// (GridPrintout: one text size, long cells wrapped, columns that do not fit
// continued on following pages led by the key column) with an optional sum
// on the last page, exported to a spreadsheet, and with its column layout
// kept under the pane's name.
//
// A pane gives its columns, its query and how one result row fills a grid
// row; its form carries the shared controls under their ids.
#pragma once

#include "bookkeeping/CBkBaseDialog.h"
#include "calendar/CalendarDate.h"
#include "core/SQLiteTable.h"
#include "ui/PeriodDateField.h"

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
class GridPrintout;
struct CPrintInfo;

// The dates of a pane's filter, kept for each kind of pane for the whole run.
struct ListPanePeriod {
    CivilDate from;
    CivilDate to;
};

struct ListPaneTraits {
    const char* layoutName; // the column layout's name ("bk_credits")
    const char* reportKey; // ("Reports", key): the printed title
    int keyColumn; // the column leading every page across, or -1 for the first shown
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
    void OnSharedListChanged(SharedList list) override;

    CGridCtrl* grid() const;
    const ListPanePeriod& period() const { return m_period; }
    bool isDateFilterOn() const;
    int selectedRow() const { return m_selectedRow; }
    // The rows of one line a printed page holds below the heading row.
    int rowsPerPage() const;
    CPrintPreviewDlg* printPreview() const { return m_preview.get(); }
    // The default account's label for -1, else the account's name (empty
    // when no account has the id).
    QString GetAccountName(qint64 accountId) const;

    // Printing, as the preview asks for it; a run's beginning lays the grid
    // out afresh.
    void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    void OnPrintPage(CDC* dc, CPrintInfo* info);
    // The list's own print: refused while the period fields show no period.
    void OnPrintList();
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
    // A row printed in the heading's colours, outside the lines' alternation.
    virtual bool printsLikeHeading(int row) const { return false; }
    // Printed under the table on the last page; by default the sum line.
    virtual QStringList closingLines() const;
    // What the next print is named by: the list's report and its period.
    virtual QString printedDocumentName() const;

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
    // Before the list is used for its period (printed, exported, its rows
    // printed): the list shows the period its fields show, read again when
    // they moved it; false, after saying why at the field, while they show
    // none (a text that is no day, an end before the start).
    bool listOfPeriodShown();

private:
    void showPeriod();
    void takeDate(int editId);
    void OnAllDates();
    void OnFilterDates();
    void OnRefreshButton();
    void pickDate(int editId);
    CEditDate* dateEdit(int id) const;
    PeriodFields periodFields() const;
    ShownPeriod takePeriodShown();
    QString printedTitle() const;
    GridPrintout& printout();

    const ListPaneTraits& m_traits;
    ListPanePeriod& m_period;
    bool m_initialised = false; // the layout is saved only for a pane that showed one
    int m_selectedRow = -1;
    std::unique_ptr<GridPrintout> m_printout;
    std::unique_ptr<CPrintPreviewDlg> m_preview;
    SQLite::TablePtr m_ownAccounts;
    mutable QHash<qint64, QString> m_accountNames;
};
