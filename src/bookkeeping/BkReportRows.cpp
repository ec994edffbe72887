/*
 * Hands out the application's default report settings, and measures a table row by selecting the
 * font into the device context, then restoring the previous one.
 */
#include "bookkeeping/BkReportRows.h"

#include "app/CVelmo2App.h"
#include "platform/CDC.h"
#include "ui/CReportTable.h"

const ReportSettings& BkReportSettings() { return AfxGetApp()->settings.DefaultReportSettings; }

int BkRowHeight(CDC* dc, const QFont& font)
{
    const QFont previous = dc->SelectFont(font);
    CReportTable table;
    table.m_pDC = dc;
    const int height = table.GetRowHeight();
    dc->SelectFont(previous);
    return height;
}
