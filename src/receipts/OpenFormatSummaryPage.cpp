/*
 * Draws a one-page summary from top to bottom with a running y. The drawing helpers start at the y
 * they are given; drawAt and drawLineAt answer a height to add, while drawTable answers the new y
 * itself. Fonts and colours are state of the shared CDC, so they must be selected before the block
 * that needs them. The direction of the interface language decides which side leads.
 */
#include "receipts/OpenFormatSummaryPage.h"

#include "app/CVelmo2App.h"
#include "app/ProductTitle.h"
#include "core/LanguageDocument.h"
#include "platform/CDC.h"
#include "ui/CReportTable.h"
#include "ui/DrawTextWhole.h"
#include "ui/ListHelpers.h"

namespace {

const QString TitleFace = QStringLiteral("Tahoma");

// A point is 1/72 inch: 10 points at 600 dots per inch are 83 units, the fraction being cut off.
int pointsY(CDC* dc, double points) { return int(dc->logPixelsY() * points / 72); }

QFont tahoma(CDC* dc, double points, bool bold)
{
    // A negative height asks for the size of the characters themselves, without the font's
    // internal leading.
    QFont font = dc->CreateFont(-pointsY(dc, points), bold ? FW_BOLD : FW_NORMAL, false, false, false, TitleFace);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont reportFont(CDC* dc, const QString& face, float size, bool bold, bool italic, bool underline)
{
    QFont font = dc->CreateFont(int(dc->logPixelsY() * size / 72), bold ? FW_BOLD : FW_NORMAL, italic, underline,
        false, face);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Draws one line or block and answers its height.
int drawAt(CDC* dc, const QRect& rect, int y, const QString& text, UINT format)
{
    QRect box(rect.left(), y, rect.width(), rect.bottom() - y);
    return dc->DrawText(text, box, format | DT_NOPREFIX);
}

// Draws one line whole across the page, in a smaller face when it is wider
// than the page (a deep folder's path), and answers its height.
int drawLineAt(CDC* dc, const QRect& rect, int y, const QString& text, UINT format)
{
    const int height = dc->GetTextExtent(text).height();
    DrawTextWhole(*dc, text, QRect(rect.left(), y, rect.width(), height), format | DT_NOPREFIX);
    return height;
}

int drawTable(CDC* dc, const QRect& rect, int y, const OpenFormatSummaryPage& page, const ReportSettings& report)
{
    const bool rtl = LanguageDocument::rightToLeft != 0;
    CReportTable table;
    // Columns run from the leading edge, so a right-to-left table starts at the right side of the
    // page.
    table.Begin(dc, rtl, rtl ? rect.right() : rect.left(), y, int(page.columnWidths.size()), rect.width(),
        page.columnWidths);
    dc->SelectFont(reportFont(dc, report.HeaderFontFace, report.HeaderFontSize, report.HeaderFontBold,
        report.HeaderFontItalic, report.HeaderFontUnderline));
    table.FillRow(CDC::CreateSolidBrush(report.HeaderBgColor));
    dc->SetTextColor(report.HeaderFontColor);
    for (const QString& heading : page.headings)
        table.AddCell(heading, 1);
    table.NewRow();
    dc->SelectFont(reportFont(dc, report.LineFontFace, report.LineFontSize, report.LineFontBold,
        report.LineFontItalic, report.LineFontUnderline));
    // The first row takes the plain colours, the second the alternate ones, and so on.
    bool plain = true;
    for (const QStringList& row : page.rows) {
        table.FillRow(CDC::CreateSolidBrush(plain ? report.LineBgColor : report.AltLineBgColor));
        dc->SetTextColor(plain ? report.LineFontColor : report.AltLineFontColor);
        for (const QString& cell : row)
            table.AddCell(cell, 1);
        table.NewRow();
        plain = !plain;
    }
    table.DrawLines(true, true);
    return table.m_nCurY;
}

} // namespace

QString OpenFormatInfoLine(const QString& label, const QString& value)
{
    // Both values go through one arg() call, so a "%2" inside the label stays as text and is not
    // replaced by the value.
    return value.isEmpty() ? QStringLiteral("\u2022 %1").arg(label) : QStringLiteral("\u2022 %1 %2").arg(label, value);
}

void DrawOpenFormatSummaryPage(CDC* dc, const QRect& rect, const OpenFormatSummaryPage& page)
{
    const bool rtl = LanguageDocument::rightToLeft != 0;
    const UINT reading = rtl ? UINT(DT_RTLREADING) : 0u;
    const UINT leading = rtl ? UINT(DT_RIGHT) : UINT(DT_LEFT);
    const UINT trailing = rtl ? UINT(DT_LEFT) : UINT(DT_RIGHT);
    const ReportSettings& report = AfxGetApp()->settings.DefaultReportSettings;
    // Kept so that the caller's font can be put back at the end.
    const QFont previous = dc->SelectFont(tahoma(dc, 20, true));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));

    int y = rect.top();
    // A long name takes a second line rather than run off the page.
    y += drawAt(dc, rect, y, GetSynagogueTitle(), DT_CENTER | DT_WORDBREAK | reading);

    y += pointsY(dc, 10);
    dc->SelectFont(reportFont(dc, report.LineFontFace, report.LineFontSize, report.LineFontBold,
        report.LineFontItalic, report.LineFontUnderline));
    // The date and the mark start at the same y on opposite sides. The date may run over more than
    // one line, so the larger height moves y on.
    const int dateHeight = drawAt(dc, rect, y, FormatDualDate(false, u'\n', TodayCivilDate()), trailing | reading);
    const int markHeight = drawAt(dc, rect, y, Translate(QStringLiteral("Global"), QStringLiteral("BASAD")),
        leading | DT_SINGLELINE | reading);
    y += std::max(dateHeight, markHeight);

    y += pointsY(dc, 20);
    dc->SelectFont(tahoma(dc, 10, true));
    y += drawAt(dc, rect, y, page.title, DT_CENTER | DT_SINGLELINE | reading);

    y += pointsY(dc, 20);
    dc->SelectFont(tahoma(dc, 14, false));
    for (std::size_t i = 0; i < page.infoLines.size(); ++i) {
        const OpenFormatSummaryPage::InfoLine& line = page.infoLines[i];
        // A path gets DT_LEFT and no right-to-left reading, so its folder names stay in order on a
        // right-to-left page.
        y += drawLineAt(dc, rect, y, line.text, line.leftToRight ? DT_LEFT : leading | reading);
        // 12 points part the lines and 20 set the table off after the last one; without
        // information lines neither is added.
        y += pointsY(dc, i + 1 == page.infoLines.size() ? 20 : 12);
    }

    y = drawTable(dc, rect, y, page, report) + pointsY(dc, 12);
    dc->SelectFont(tahoma(dc, 14, false));
    // The table leaves the colour of its last row behind, which would tint the closing line.
    dc->SetTextColor(RGB(0, 0, 0));
    drawAt(dc, rect, y, page.exportedUsing, DT_CENTER | DT_WORDBREAK | reading);

    dc->SelectFont(reportFont(dc, report.LineFontFace, report.LineFontSize, report.LineFontBold,
        report.LineFontItalic, report.LineFontUnderline));
    dc->SetTextColor(RGB(0, 0, 0));
    // Placed from the page's bottom edge whatever y has reached; DT_BOTTOM works only together
    // with DT_SINGLELINE.
    dc->DrawText(GetProductCaption(), rect, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | reading);
    dc->SelectFont(previous);
}
