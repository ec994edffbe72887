// The printout of a list window: the grid as the user arranged it (its shown
// columns in their display order, each as wide as its printed texts) under the report page's heading, a line row per grid row in the
// report settings' alternating colours, "page n of m" at the foot. The list
// window owns one, sets what its own printout differs in and calls Preview;
// the print preview, made at the first call, lives as long as the printout.
#pragma once

#include "platform/WindowMessages.h"

#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CDC;
class CGridCtrl;
class CPrintPreviewDlg;
class QFont;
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
    // Rows added to the grid's own (its heading row included) when counting pages.
    int pageReserve = -1;
    // Grid columns that are never printed.
    QSet<int> omittedColumns;
    // A column of check boxes: it prints "X" for a ticked one.
    int checkColumn = -1;
    // The preview opens in landscape; the printer goes back to portrait after
    // it unless it was in landscape before.
    bool landscape = false;

    // Opens the print preview modally.
    void Preview();
    CPrintPreviewDlg* preview() const { return preview_.get(); }
    int rowsPerPage() const { return rowsPerPage_; }

    // What the preview asks for; public for the reports that are printed
    // without a preview (tests, benchmarks).
    void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    void OnPrintPage(CDC* dc, CPrintInfo* info);

protected:
    bool event(QEvent* event) override;
    bool OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    QString cellText(int row, int col) const;
    std::vector<int> shownColumns() const;
    const std::vector<double>& printedWidths(
        CDC* dc, const std::vector<int>& shown, const QFont& heading, const QFont& line, int totalWidth);

    QWidget* window_;
    CGridCtrl* grid_;
    std::unique_ptr<CPrintPreviewDlg> preview_;
    int rowsPerPage_ = 1;
    std::vector<double> columnWidths_;
    QSize widthsKey_;
};
