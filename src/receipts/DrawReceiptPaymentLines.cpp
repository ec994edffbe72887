#include "receipts/DrawReceiptPaymentLines.h"

#include "calendar/CivilDateFormat.h"
#include "core/DirectionalIsolate.h"
#include "core/LanguageDocument.h"
#include "platform/CDC.h"
#include "platform/FormatC.h"
#include "receipts/CurrencyName.h"
#include "settings/Velmo2Settings.h"
#include "ui/CReportTable.h"
#include "ui/ListHelpers.h"

#include <numeric>
#include "core/SectionTexts.h"

namespace {


int pointsX(const CDC& dc, double points) { return int(dc.GetDeviceCaps(LOGPIXELSX) * points / 72); }
int pointsY(const CDC& dc, double points) { return int(dc.GetDeviceCaps(LOGPIXELSY) * points / 72); }

// One row: its height and the insets of its cells.
void beginRow(
    CReportTable& table, const CDC& dc, double heightFactor, double insetFactor, double insetPoints, int letter)
{
    table.m_bFixedRowHeight = 1;
    table.m_nFixedRowHeight = int(heightFactor * letter + pointsY(dc, 2));
    table.m_nCellInset = pointsX(dc, 3);
    table.m_nTopInset = int(insetFactor * letter + pointsY(dc, insetPoints));
}

// The frame and the rules between rows and columns in grey.
void drawRules(CDC& dc, const CReportTable& table)
{
    const QPen previous = dc.SelectPen(CDC::CreatePen(PS_SOLID, 1, RGB(153, 153, 153)));
    const int width = table.m_nTotalWidth;
    const int left = table.m_bRightToLeft ? table.m_nOriginX - width : table.m_nOriginX;
    const int top = table.m_nOriginY;
    const int bottom = top + std::accumulate(table.m_arRowHeights.begin(), table.m_arRowHeights.end(), 0);
    int y = top;
    dc.MoveTo(left, y);
    dc.LineTo(left + width, y);
    for (int height : table.m_arRowHeights) {
        y += height;
        dc.MoveTo(left, y);
        dc.LineTo(left + width, y);
    }
    for (int x : {left, left + width}) {
        dc.MoveTo(x, top);
        dc.LineTo(x, bottom);
    }
    int offset = 0;
    for (size_t col = 0; col + 1 < table.m_arColumnWidths.size(); ++col) {
        offset += table.m_arColumnWidths[col];
        const int x = table.m_bRightToLeft ? table.m_nOriginX - offset : table.m_nOriginX + offset;
        dc.MoveTo(x, top);
        dc.LineTo(x, bottom);
    }
    dc.SelectPen(previous);
}

} // namespace

QString FormatGroupedAmount(double amount)
{
    QString text = FormatC("%0.2f", amount);
    const qsizetype digitsStart = text.startsWith(u'-') ? 1 : 0;
    for (qsizetype at = text.indexOf(u'.') - 3; at > digitsStart; at -= 3)
        text.insert(at, u',');
    return text;
}

void DrawReceiptPaymentLines(const SQLite::Table& lines, const QFont& font, const Velmo2Settings& settings, CDC& dc,
    std::map<qint64, QString> meansNames, const QRect& rect, double total)
{
    const COLORREF textColor = dc.GetTextColor();
    const int letter = dc.GetTextExtent(QStringLiteral("A")).height();
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    const bool rtl = LanguageDocument::rightToLeft != 0;
    CReportTable table;
    table.Begin(&dc, rtl, rtl ? rect.left() + rect.width() : rect.left(), rect.top(), 7, rect.width(),
        {0.18, 0.14, 0.15, 0.10, 0.10, 0.15, 0.18});

    dc.SelectFont(bold);
    beginRow(table, dc, 1.3, 0.15, 1, letter);
    table.FillRow(CDC::CreateSolidBrush(RGB(35, 35, 35)));
    dc.SetTextColor(RGB(255, 255, 255));
    for (const char* key : {"RECEIPT_PAYMENT_METHOD", "RECEIPT_PAYMENT_DATE", "RECEIPT_PAYMENT_CHECKNO",
             "RECEIPT_PAYMENT_BRANCH", "RECEIPT_PAYMENT_BANK", "RECEIPT_PAYMENT_ACCOUNTNO", "RECEIPT_PAYMENT_AMOUNT"})
        table.AddCell(accounting(key), 1);
    table.NewRow();

    const ReportSettings& colors = settings.DefaultReportSettings;
    dc.SelectFont(font);
    SQLite::Table rows = lines;
    for (bool more = rows.ResetRow(); more; more = rows.NextRow()) {
        beginRow(table, dc, 1.1, 0.05, 1, letter);
        table.FillRow(CDC::CreateSolidBrush(colors.LineBgColor));
        dc.SetTextColor(colors.LineFontColor);
        auto value = [&rows](const char* column) { return rows.Value(QLatin1String(column)); };
        table.AddCell(meansNames[value("means").toLongLong()], 1);
        table.AddCell(FormatCivilDate(ParseDashDate(value("pay_date"))), 1);
        for (const char* column : {"reference", "branch", "bank", "accountno"})
            table.AddCell(value(column), 1);
        table.AddCell(FormatGroupedAmount(value("amount").toDouble()), 1);
        table.NewRow();
    }

    beginRow(table, dc, 1.3, 0.15, 0, letter);
    table.FillRow(CDC::CreateSolidBrush(RGB(237, 237, 237)));
    dc.SetTextColor(colors.LineFontColor);
    for (int empty = 0; empty < 5; ++empty)
        table.AddCell(QString(), 1);
    table.AddCell(Translate(QStringLiteral("Reports"), QStringLiteral("TOTAL_SUM")), 1);
    table.AddCell(IsolateLeftToRight(FormatGroupedAmount(total), rtl) + u' ' + GetCurrencyName(settings.CurrencyType), 1);
    table.NewRow();

    drawRules(dc, table);
    dc.SetTextColor(textColor);
}
