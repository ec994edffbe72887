#include "ui/GridPrintout.h"

#include "app/CVelmo2App.h"
#include "core/LanguageDocument.h"
#include "core/RegisteredMessages.h"
#include "platform/CDC.h"
#include "platform/widgets/CGridCtrl.h"
#include "settings/Velmo2Settings.h"
#include "ui/ApplyPageMargins.h"
#include "ui/CPrintInfo.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/CReportTable.h"
#include "ui/DrawPageHeaderFooter.h"
#include "ui/ListPageLayout.h"
#include "ui/PrintedColumns.h"
#include "ui/PrinterDefaults.h"
#include "ui/ReportFonts.h"

#include <algorithm>
#include <vector>

namespace {

const ReportSettings& reportSettings() { return AfxGetApp()->settings.DefaultReportSettings; }

int rowHeightIn(CDC* dc, const QFont& font)
{
    const QFont previous = dc->SelectFont(font);
    CReportTable table;
    table.m_pDC = dc;
    const int height = table.GetRowHeight();
    dc->SelectFont(previous);
    return height;
}

} // namespace

GridPrintout::GridPrintout(QWidget* window, CGridCtrl* grid) : window_(window), grid_(grid) { }

GridPrintout::~GridPrintout() = default;

bool GridPrintout::event(QEvent* event) { return dispatchMessage(event) || QObject::event(event); }

bool GridPrintout::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    if (message == WM_PREVIEW_BEGIN_PRINTING) {
        columnWidths_.clear();
        OnBeginPrinting(reinterpret_cast<CDC*>(wParam), reinterpret_cast<CPrintInfo*>(lParam));
    } else if (message == WM_PREVIEW_PRINT)
        OnPrintPage(reinterpret_cast<CDC*>(wParam), reinterpret_cast<CPrintInfo*>(lParam));
    else
        return false;
    return true;
}

void GridPrintout::Preview()
{
    if (!preview_) {
        preview_ = std::make_unique<CPrintPreviewDlg>(this, window_);
        preview_->SetProgramTexts(LanguageDocument::rightToLeft);
    }
    const bool wasLandscape = PrinterDefaults::GetOrientation() == DMORIENT_LANDSCAPE;
    if (landscape)
        PrinterDefaults::SetOrientation(DMORIENT_LANDSCAPE);
    preview_->DoModal();
    if (landscape && !wasLandscape)
        PrinterDefaults::SetOrientation(DMORIENT_PORTRAIT);
}

void GridPrintout::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    if (!dc || !info)
        return;
    const ReportSettings& s = reportSettings();
    ApplyPageMargins(dc, info->m_rectDraw, s.PageMarginLeft, s.PageMarginTop, s.PageMarginRight, s.PageMarginBottom);
    const int usableHeight = info->m_rectDraw.height() - dc->PointsToPixels(70);
    rowsPerPage_ = ListRowsPerPage(
        usableHeight, rowHeightIn(dc, ReportHeaderFont(dc)), rowHeightIn(dc, ReportLineFont(dc)));
    info->SetMaxPage(UINT(ListPageCount(grid_ ? grid_->GetRowCount() : 1, pageReserve, rowsPerPage_)));
}

QString GridPrintout::cellText(int row, int col) const
{
    if (col == checkColumn)
        return grid_->IsCheckCell(row, col) && grid_->GetCheckCell(row, col).GetCheck() ? QStringLiteral("X")
                                                                                          : QString();
    return grid_->GetItemText(row, col);
}

std::vector<int> GridPrintout::shownColumns() const
{
    std::vector<int> shown;
    for (int col : grid_->GetColumnOrder())
        if (grid_->GetColumnWidth(col) > 0 && !omittedColumns.contains(col))
            shown.push_back(col);
    return shown;
}

// Measured once a printing run (every row, so that the columns keep their
// widths from page to page), again when the page is of another width.
const std::vector<double>& GridPrintout::printedWidths(
    CDC* dc, const std::vector<int>& shown, const QFont& heading, const QFont& line, int totalWidth)
{
    const QSize key(dc->GetDeviceCaps(LOGPIXELSX), totalWidth);
    if (columnWidths_.size() != shown.size() || widthsKey_ != key) {
        columnWidths_ = PrintedGridColumnWidths(dc, *grid_, shown, heading, line,
            [this](int row, int col) { return cellText(row, col); }, totalWidth);
        widthsKey_ = key;
    }
    return columnWidths_;
}

void GridPrintout::OnPrintPage(CDC* dc, CPrintInfo* info)
{
    if (!dc || !info || !grid_)
        return;
    OnBeginPrinting(dc, info);
    const ReportSettings& s = reportSettings();
    const bool rtl = LanguageDocument::rightToLeft != 0;
    const QFont heading = ReportHeaderFont(dc);
    const QFont line = ReportLineFont(dc);

    QRect body = info->m_rectDraw;
    DrawPageHeaderFooter(dc, &body, title ? title() : QString(), true, info);
    body.setTop(std::max(body.top(), info->m_rectDraw.top() + dc->PointsToPixels(tableTopPoints)));
    const QFont previous = dc->SelectFont(heading);
    dc->SetBkMode(TRANSPARENT);

    const std::vector<int> shown = shownColumns();
    CReportTable table;
    table.Begin(dc, rtl, rtl ? body.right() : body.left(), body.top(), int(shown.size()), 0,
        printedWidths(dc, shown, heading, line, body.width()));
    table.FillRow(CDC::CreateSolidBrush(s.HeaderBgColor));
    dc->SetTextColor(s.HeaderFontColor);
    for (int col : shown)
        table.AddCell(grid_->GetItemText(0, col), rtl);
    table.NewRow();

    dc->SelectFont(line);
    const int first = rowsPerPage_ * (int(info->m_nCurPage) - 1) + 1;
    const int end = std::min(grid_->GetRowCount(), first + rowsPerPage_);
    for (int row = first; row < end; ++row) {
        const bool alternate = (row - first) % 2 == 1;
        table.FillRow(CDC::CreateSolidBrush(alternate ? s.AltLineBgColor : s.LineBgColor));
        dc->SetTextColor(alternate ? s.AltLineFontColor : s.LineFontColor);
        for (int col : shown)
            table.AddCell(cellText(row, col), rtl);
        table.NewRow();
    }
    table.DrawLines(true, true);
    dc->SelectFont(previous);
}
