#include "receipts/DrawReceiptPaymentLines.h"

#include "calendar/CivilDateFormat.h"
#include "core/DirectionalIsolate.h"
#include "core/LanguageDocument.h"
#include "core/SectionTexts.h"
#include "platform/CDC.h"
#include "platform/FormatC.h"
#include "receipts/CurrencyName.h"
#include "settings/Velmo2Settings.h"
#include "ui/CReportTable.h"
#include "ui/ListHelpers.h"
#include "ui/PrintedCellLines.h"
#include "ui/PrintedColumns.h"

#include <QFontMetrics>

#include <algorithm>
#include <numeric>

namespace {

constexpr int kColumns = 7;
constexpr const char* kHeadings[kColumns] = {"RECEIPT_PAYMENT_METHOD", "RECEIPT_PAYMENT_DATE", "RECEIPT_PAYMENT_CHECKNO",
    "RECEIPT_PAYMENT_BRANCH", "RECEIPT_PAYMENT_BANK", "RECEIPT_PAYMENT_ACCOUNTNO", "RECEIPT_PAYMENT_AMOUNT"};

int pointsX(const CDC& dc, double points) { return int(dc.GetDeviceCaps(LOGPIXELSX) * points / 72); }
int pointsY(const CDC& dc, double points) { return int(dc.GetDeviceCaps(LOGPIXELSY) * points / 72); }

// Each payment line's cells as they print: the means by name, the date in
// the user's format, the cheque's number, branch, bank and account, the
// amount grouped by threes.
QList<QStringList> lineCells(const SQLite::Table& lines, std::map<qint64, QString>& meansNames)
{
    QList<QStringList> cells;
    SQLite::Table rows = lines;
    for (bool more = rows.ResetRow(); more; more = rows.NextRow()) {
        auto value = [&rows](const char* column) { return rows.Value(QLatin1String(column)); };
        cells.append({meansNames[value("means").toLongLong()], FormatCivilDate(ParseDashDate(value("pay_date"))),
            value("reference"), value("branch"), value("bank"), value("accountno"),
            FormatGroupedAmount(value("amount").toDouble())});
    }
    return cells;
}

// A column whose heading's widest word its cell cannot hold takes the room
// from the columns with more than their texts need, the widest slack first,
// so that "Branch" breaks between words, never inside one. A column keeps
// what its own widest line and heading word need.
void widenForHeadingWords(std::vector<double>& widths, CDC& dc, const QFont& heading, const QFont& line,
    const QStringList& headings, const QList<QStringList>& lines, const QString& totalAmount)
{
    const QFontMetrics headingMetrics(heading, dc.device());
    const QFontMetrics lineMetrics(line, dc.device());
    const int margins = 2 * pointsX(dc, 3) + pointsX(dc, 1) + 1;
    std::vector<double> wanted(kColumns, 0), kept(kColumns, 0);
    for (int column = 0; column < kColumns && size_t(column) < widths.size(); ++column) {
        int widestLine = column == kColumns - 1 ? lineMetrics.horizontalAdvance(totalAmount) : 0;
        for (const QStringList& cells : lines)
            widestLine = std::max(widestLine, lineMetrics.horizontalAdvance(cells[column]));
        wanted[size_t(column)] = WidestPrintedWord(headings[column], headingMetrics) + margins;
        kept[size_t(column)] = std::max(wanted[size_t(column)], double(widestLine + margins));
    }
    for (size_t column = 0; column < widths.size() && column < size_t(kColumns); ++column) {
        double missing = wanted[column] - widths[column];
        while (missing > 0) {
            size_t giver = column;
            double slack = 0;
            for (size_t other = 0; other < widths.size() && other < size_t(kColumns); ++other)
                if (other != column && widths[other] - kept[other] > slack) {
                    giver = other;
                    slack = widths[other] - kept[other];
                }
            if (giver == column)
                break;
            const double given = std::min(slack, missing);
            widths[giver] -= given;
            widths[column] += given;
            missing -= given;
        }
    }
}

// The columns as wide as what they print, so that a date and a cheque
// number stand whole beside each other; the total's amount counts as a line
// of the amount column.
std::vector<double> columnWidths(CDC& dc, const QFont& heading, const QFont& line, const QStringList& headings,
    const QList<QStringList>& lines, const QString& totalAmount, int width)
{
    PrintedColumnTexts texts(&dc, heading, line, kColumns);
    for (int column = 0; column < kColumns; ++column)
        texts.addHeading(column, headings[column]);
    for (const QStringList& cells : lines)
        for (int column = 0; column < kColumns; ++column)
            texts.addLine(column, cells[column]);
    texts.addLine(kColumns - 1, totalAmount);
    std::vector<double> widths = texts.widths(width);
    widenForHeadingWords(widths, dc, heading, line, headings, lines, totalAmount);
    return widths;
}

// How many columns, counted from the amount's, the total with its currency
// needs to stand in whole; the caption takes the columns before them.
int totalSpan(const CReportTable& table, int needed)
{
    int width = 0;
    for (int span = 1; span < kColumns; ++span) {
        width += table.m_arColumnWidths[size_t(kColumns - span)];
        if (width >= needed)
            return span;
    }
    return kColumns - 1;
}

// One row: its height and the insets of its cells.
void beginRow(
    CReportTable& table, const CDC& dc, double heightFactor, double insetFactor, double insetPoints, int letter)
{
    table.m_bFixedRowHeight = 1;
    table.m_nFixedRowHeight = int(heightFactor * letter + pointsY(dc, 2));
    table.m_nCellInset = pointsX(dc, 3);
    table.m_nTopInset = int(insetFactor * letter + pointsY(dc, insetPoints));
}

// The frame and the rules between rows and columns in grey; in the total
// row, the last, only the rule between its caption and its amount.
void drawRules(CDC& dc, const CReportTable& table, int totalColumns)
{
    const QPen previous = dc.SelectPen(CDC::CreatePen(PS_SOLID, 1, RGB(153, 153, 153)));
    const int width = table.m_nTotalWidth;
    const int left = table.m_bRightToLeft ? table.m_nOriginX - width : table.m_nOriginX;
    const int top = table.m_nOriginY;
    const int bottom = top + std::accumulate(table.m_arRowHeights.begin(), table.m_arRowHeights.end(), 0);
    const int totalTop = bottom - (table.m_arRowHeights.empty() ? 0 : table.m_arRowHeights.back());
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
    for (int col = 0; col + 1 < int(table.m_arColumnWidths.size()); ++col) {
        offset += table.m_arColumnWidths[size_t(col)];
        const int x = table.m_bRightToLeft ? table.m_nOriginX - offset : table.m_nOriginX + offset;
        dc.MoveTo(x, top);
        dc.LineTo(x, col + 1 == kColumns - totalColumns ? bottom : totalTop);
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
    QStringList headings;
    for (const char* key : kHeadings)
        headings << accounting(key);
    const QList<QStringList> cells = lineCells(lines, meansNames);
    const QString totalAmount = FormatGroupedAmount(total);
    CReportTable table;
    table.Begin(&dc, rtl, rtl ? rect.left() + rect.width() : rect.left(), rect.top(), kColumns, 0,
        columnWidths(dc, bold, font, headings, cells, totalAmount, rect.width()));

    // A narrow column's heading wraps between its words rather than lose
    // its end; a row of one line keeps the height it always had.
    dc.SelectFont(bold);
    beginRow(table, dc, 1.3, 0.15, 1, letter);
    const QFontMetrics headingMetrics(bold, dc.device());
    const int oneLine = table.m_nFixedRowHeight - 2;
    const int step = table.RowLineCount(headingMetrics, headings) > 1 ? headingMetrics.lineSpacing() : oneLine;
    dc.SetTextColor(RGB(255, 255, 255));
    table.AddRowLines(headingMetrics, step, CDC::CreateSolidBrush(RGB(35, 35, 35)), headings);

    const ReportSettings& colors = settings.DefaultReportSettings;
    dc.SelectFont(font);
    for (const QStringList& line : cells) {
        beginRow(table, dc, 1.1, 0.05, 1, letter);
        table.FillRow(CDC::CreateSolidBrush(colors.LineBgColor));
        dc.SetTextColor(colors.LineFontColor);
        for (const QString& cell : line)
            table.AddCell(cell, 1);
        table.NewRow();
    }

    beginRow(table, dc, 1.3, 0.15, 0, letter);
    table.FillRow(CDC::CreateSolidBrush(RGB(237, 237, 237)));
    dc.SetTextColor(colors.LineFontColor);
    const QString totalText = IsolateLeftToRight(totalAmount, rtl) + u' ' + GetCurrencyName(settings.CurrencyType);
    const int span = totalSpan(table, dc.GetTextExtent(totalText).width() + 2 * table.m_nCellInset + table.m_nLineWidth);
    table.AddSpanCell(Translate(QStringLiteral("Reports"), QStringLiteral("TOTAL_SUM")), kColumns - span, 1, DT_RIGHT);
    table.AddSpanCell(totalText, span, 1, DT_LEFT);
    table.NewRow();

    drawRules(dc, table, span);
    dc.SetTextColor(textColor);
}
