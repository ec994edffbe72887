// The printout of a list window: the grid as the user arranged it (its shown
// columns in their display order) under the report page's heading, a line
// row per grid row in the report settings' alternating colours, "page n of m"
// at the foot. The table prints in one text size, as large as lets every
// cell fit (PrintedGridLayout); long cells and headings wrap rather than run
// into their neighbours, and columns that do not fit at the legible size
// continue on the following pages. The list window owns one, sets what its
// own printout differs in and calls Preview; the print preview, made at the
// first call, lives as long as the printout. A window with a preview of its
// own passes its printing messages on to BeginRun and OnPrintPage.
#pragma once

#include "platform/WindowMessages.h"

#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CDC;
class CGridCtrl;
class CPrintPreviewDlg;
class QRect;
class QWidget;
struct CPrintInfo;

class GridPrintout : public QObject, public MessageTarget {
public:
    // The window is the preview's parent and gives the layout direction.
    GridPrintout(QWidget* window, CGridCtrl* grid);
    ~GridPrintout() override;

    // The report's title under the synagogue's; asked for at every page, so
    // that it can follow the window's filters.
    std::function<QString()> title;
    // Where the table starts, in points below the top of the printable area.
    int tableTopPoints = 60;
    // Grid columns that are never printed.
    QSet<int> omittedColumns;
    // A column of check boxes: it prints "X" for a ticked one.
    int checkColumn = -1;
    // The grid column that leads every page when the columns continue on
    // following pages, so that a row is found again; -1: the first shown.
    int keyColumn = -1;
    // Grid columns of stored dates (year-month-day): they print in the
    // user's short date format; other texts in them print as they are.
    QSet<int> dateColumns;
    // The text a data cell (row 1 on) prints where it is not the grid's own
    // (a tick printed as a mark); a stored date it gives still prints in the
    // user's format when its column is among the date columns.
    std::function<QString(int row, int col)> printedText;
    // Data rows printed in the heading's colours (a balance carried into the
    // period), outside the lines' alternation.
    std::function<bool(int row)> headingColoured;
    // Lines printed under the table on the last page (a sum), wrapped to the
    // table's width; the last page keeps room for them.
    std::function<QStringList()> closingLines;
    // The preview opens in landscape; the printer goes back to portrait after
    // it unless it was in landscape before.
    bool landscape = false;

    // Opens the print preview modally.
    void Preview();
    CPrintPreviewDlg* preview() const { return preview_.get(); }
    // The rows of one line a page holds below the heading row.
    int rowsPerPage() const { return rowsPerPage_; }

    // What the preview asks for; public for the reports that are printed
    // without a preview (tests, benchmarks).
    void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    void OnPrintPage(CDC* dc, CPrintInfo* info);
    // A printing run starts: laid out afresh when the grid's printed texts
    // changed since the last run was laid out, or the page did.
    void BeginRun(CDC* dc, CPrintInfo* info);

protected:
    bool event(QEvent* event) override;
    bool OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    struct Pages;

    QString cellText(int row, int col) const;
    size_t printedContent() const;
    std::vector<int> shownColumns() const;
    QRect tableArea(CDC* dc, const QRect& page) const;
    const Pages& pages(CDC* dc, const QRect& page);
    void layOut(CDC* dc, const QRect& area, Pages& pages) const;
    void measureRows(CDC* dc, Pages& pages) const;
    void breakPages(int usableHeight, Pages& pages);
    void layOutClosing(CDC* dc, int width, Pages& pages) const;
    void drawClosing(CDC* dc, const QRect& body, int tableBottom, const Pages& pages) const;

    QWidget* window_;
    CGridCtrl* grid_;
    std::unique_ptr<CPrintPreviewDlg> preview_;
    int rowsPerPage_ = 1;
    std::unique_ptr<Pages> pages_;
};
