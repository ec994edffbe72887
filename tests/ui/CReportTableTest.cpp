/*
 * Exercises printing at the pixel level: table geometry and rules, page margins, the header and
 * footer frame, and the sharing of width between columns. Most tests draw on an in-memory white
 * page and read back the table's fields or the pixels; two print a PDF and read its text instead.
 * A table is driven in a fixed order: Begin sets origin and widths, cells advance across the row,
 * NewRow closes it, and DrawLines rules the closed rows. The header tests also set language and
 * application state that outlives a single call, and reset it at the end.
 */
#include "ui/CReportTable.h"

#include "PrintedWords.h"
#include "TestMainWindow.h"
#include "TestSupport.h"
#include "app/CVelmo2App.h"
#include "core/LanguageDocument.h"
#include "platform/CDC.h"
#include "ui/ApplyPageMargins.h"
#include "ui/CPrintInfo.h"
#include "ui/DrawPageHeaderFooter.h"
#include "ui/PrintedColumns.h"

#include <gtest/gtest.h>

#include <QPdfWriter>

namespace {

// A white page at 144 dots per inch: 1 point is 2 pixels.
struct Page {
    Page()
    {
        dc.CreateImageDC(QSize(1200, 1600));
        // 5669 dots per metre is 5.669 pixels per millimetre, or 144 dots per inch. The pixel
        // numbers in the tests below depend on this resolution.
        dc.image()->setDotsPerMeterX(5669);
        dc.image()->setDotsPerMeterY(5669);
        dc.SelectFont(dc.CreateFont(-20));
    }
    CDC dc;
};

} // namespace

TEST(CReportTable, ColumnWidthsAreFractionsOfTheTotalOrAbsoluteWidths)
{
    Page page;
    CReportTable table;
    // With a positive total the widths are fractions of it: 0.25, 0.5 and 0.25 of 1000 give 250,
    // 500 and 250. The line width and insets checked below come to 1, 2 and 1 points at 2 pixels
    // each.
    table.Begin(&page.dc, 0, 100, 50, 3, 1000, {0.25, 0.5, 0.25});
    EXPECT_EQ((std::vector<int> {250, 500, 250}), table.m_arColumnWidths);
    EXPECT_EQ(1000, table.m_nTotalWidth);
    EXPECT_EQ(2, table.m_nLineWidth);
    EXPECT_EQ(4, table.m_nCellInset);
    EXPECT_EQ(2, table.m_nTopInset);

    // A total of zero or less makes the widths absolute pixels. 80.9 is truncated to 80, and the
    // total becomes the sum of the truncated widths, 120 + 80 = 200.
    for (int total : {0, -5}) {
        table.Begin(&page.dc, 0, 100, 50, 2, total, {120, 80.9});
        EXPECT_EQ((std::vector<int> {120, 80}), table.m_arColumnWidths);
        EXPECT_EQ(200, table.m_nTotalWidth) << "total " << total;
    }
}

TEST(CReportTable, CellsAdvanceByColumnAndNothingIsDrawnPastTheLast)
{
    Page page;
    struct Case {
        int rightToLeft;
        int firstLeft, firstRight;
        int xAfterTwo;
    };
    // Columns are 0.6 and 0.4 of 500, so 300 and 200 pixels. Left to right, the first cell spans
    // 100 to 400 and its text box 106 to 395; the extra -1 is there because QRect::right() is the
    // last pixel inside. Right to left, the origin 900 is the right edge, and two cells bring x
    // down to 400.
    const Case cases[] = {
        {0, 100 + 4 + 2, 100 + 300 - 4 - 1, 100 + 300 + 200},
        {1, 900 - 300 + 4 + 2, 900 - 4 - 1, 900 - 300 - 200}, // starts at the right edge, runs leftwards
    };
    for (const Case& c : cases) {
        CReportTable table;
        table.Begin(&page.dc, c.rightToLeft, c.rightToLeft ? 900 : 100, 50, 2, 500, {0.6, 0.4});
        table.AddCell(QStringLiteral("first"), 1);
        EXPECT_EQ(c.firstLeft, table.m_rcCell.left());
        EXPECT_EQ(c.firstRight, table.m_rcCell.right());
        EXPECT_EQ(52, table.m_rcCell.top());
        table.AddCell(QStringLiteral("second"));
        EXPECT_EQ(c.xAfterTwo, table.m_nCurX);
        const QRect last = table.m_rcCell;
        // The table has two columns, so this third cell must change neither the x position nor the
        // cell rectangle.
        table.AddCell(QStringLiteral("nowhere"));
        EXPECT_EQ(c.xAfterTwo, table.m_nCurX) << "past the last column nothing moves";
        EXPECT_EQ(last, table.m_rcCell);
        // Closing the row records its height, moves y down by that height from 50 and takes x back
        // to the origin, which is the right edge in a right-to-left table.
        table.NewRow();
        EXPECT_EQ(1, table.m_nRowCount);
        EXPECT_EQ(table.m_nOriginX, table.m_nCurX);
        EXPECT_EQ(50 + table.m_arRowHeights[0], table.m_nCurY);
    }
}

TEST(CReportTable, AFixedRowHeightHoldsForOneRow)
{
    Page page;
    CReportTable table;
    table.Begin(&page.dc, 0, 0, 0, 1, 100, {1.0});
    const int textHeight = table.GetRowHeight();
    EXPECT_EQ(page.dc.GetTextExtent(QStringLiteral("A")).height() + 2, textHeight);
    // NewRow uses up the fixed height: the first row gets 77, and the second falls back to the
    // text height without the caller clearing the flag.
    table.m_bFixedRowHeight = 1;
    table.m_nFixedRowHeight = 77;
    table.NewRow();
    table.NewRow();
    EXPECT_EQ((std::vector<int> {77, textHeight}), table.m_arRowHeights);
}

TEST(CReportTable, SpanCellsMirrorTheirAlignmentInARightToLeftTable)
{
    Page page;
    CReportTable table;
    table.Begin(&page.dc, 1, 600, 0, 3, 600, {0.5, 0.25, 0.25});
    // The columns are 300, 150 and 150 pixels wide. Spanning two of them from the right edge at
    // 600 covers 450 pixels, so x ends at 150.
    table.AddSpanCell(QStringLiteral("WWWW"), 2, 1, DT_LEFT);
    EXPECT_EQ(2u, table.m_nCurColumn);
    EXPECT_EQ(600 - 450, table.m_nCurX);
    // Left on a left-to-right page is the reading side: the right edge here.
    auto inked = [&page](int from, int to) {
        for (int x = from; x < to; ++x)
            for (int y = 0; y < 30; ++y)
                if (page.dc.image()->pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    };
    // The span runs from 150 to 600. Ink near 600 and none between 150 and 400 shows that DT_LEFT
    // was mirrored to the right edge.
    EXPECT_TRUE(inked(500, 600));
    EXPECT_FALSE(inked(150, 400));
    // One column is left, so a span of 5 is cut to 1 and the column index stops at 3.
    table.AddSpanCell(QStringLiteral("beyond"), 5, 0, DT_CENTER);
    EXPECT_EQ(3u, table.m_nCurColumn) << "limited to the columns left";
    table.NewRow();
    table.AddSpanCell(QStringLiteral("zero counts as one"), 0, 0, DT_RIGHT);
    EXPECT_EQ(1u, table.m_nCurColumn);
}

TEST(CReportTable, RulesFrameTheClosedRowsOnly)
{
    Page page;
    CReportTable table;
    table.Begin(&page.dc, 0, 100, 100, 2, 400, {0.5, 0.5});
    table.DrawLines(true, true); // no row closed: top and bottom on one line
    const QImage* image = page.dc.image();
    EXPECT_EQ(qRgb(0, 0, 0), image->pixel(300, 100));
    // x 300 is the boundary between the two columns, so a white pixel here also shows that no
    // column rule is drawn while there are no closed rows.
    EXPECT_EQ(qRgb(255, 255, 255), image->pixel(300, 110));

    table.NewRow();
    table.NewRow();
    const int bottom = 100 + table.m_arRowHeights[0] + table.m_arRowHeights[1];
    table.DrawLines(true, true);
    EXPECT_EQ(qRgb(0, 0, 0), image->pixel(150, bottom));
    EXPECT_EQ(qRgb(0, 0, 0), image->pixel(300, 100 + table.m_arRowHeights[0])) << "rule between the rows";
    EXPECT_EQ(qRgb(0, 0, 0), image->pixel(300, 105)) << "rule between the columns";
    EXPECT_EQ(qRgb(255, 255, 255), image->pixel(300, bottom + 6)) << "nothing under the last row";
}

// A table of narrow cells printed into a PDF file, read back by pdftotext.
static QString printedTable(const QString& pdf, int rightToLeft, const QStringList& cells, int cellWidth)
{
    {
        // The inner block destroys the table, the context and then the writer before pdftotext
        // runs; the PDF is complete only once the writer has gone.
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0)); // pixels from the page's corner
        CDC dc(&writer);
        dc.SelectFont(dc.CreatePointFont(12, QStringLiteral("DejaVu Sans")));
        CReportTable table;
        const int columns = int(cells.size());
        // A total of 0 selects absolute widths, so each column is exactly cellWidth pixels. The
        // right-to-left table starts at x 1000 and grows leftwards.
        table.Begin(&dc, rightToLeft, rightToLeft ? 1000 : 100, 100, columns, 0,
            std::vector<double>(size_t(columns), double(cellWidth)));
        for (const QString& cell : cells)
            table.AddCell(cell, rightToLeft);
        table.NewRow();
        table.DrawLines(true, true);
    }
    return RunPdfTool("pdftotext", {"-raw", pdf, "-"});
}

TEST(CReportTable, ATextWiderThanItsCellShrinksAndIsNeverCut)
{
    testsupport::ScratchDir dir;
    const QStringList cells {"1,000.00", "9,999,999.99", "12/12/2024", "-20.00"};
    for (int rtl : {0, 1}) {
        const QString text = printedTable(dir.file("cells.pdf"), rtl, cells, 200); // 48 points: half of what they need
        for (const QString& cell : cells)
            EXPECT_TRUE(text.contains(cell)) << cell.toStdString() << " rtl " << rtl << "\n" << text.toStdString();
        // Bidirectional layout can move a leading minus sign to the other end of a number, so the
        // reversed form is looked for explicitly.
        EXPECT_FALSE(text.contains("20.00-")) << "a number reads left to right in a right-to-left table";
    }
}

// The one cut a report table makes on purpose: at the legible floor a text
// still wider than its cell ends in an ellipsis inside the cell, so that
// the reader sees something is missing rather than a text run into the next.
TEST(CReportTable, ATextTooWideEvenAtTheLegibleSizeIsCutVisiblyInsideItsCell)
{
    testsupport::ScratchDir dir;
    const QString pdf = dir.file("narrow.pdf");
    // 60 pixels at 300 dots per inch: 14.4 points, too few for an amount at 6 points.
    const QStringList cells {"9,999,999.99", "12/12/2024", "1,000.00"};
    printedTable(pdf, 0, cells, 60);
    std::vector<PrintedCell> rooms;
    // PDF positions are in points, and a pixel at 300 dots per inch is 72 / 300 = 0.24 points. The
    // first cell therefore starts at 24 points and is 14.4 wide, matching the origin and cell
    // width used in printedTable.
    for (int col = 0; col < 3; ++col)
        rooms.push_back({0, QRectF((100 + 60 * col) * 0.24, 100 * 0.24, 60 * 0.24, 20)});
    const PrintedWords printed = readPdfWords(pdf);
    EXPECT_TRUE(PrintsLegibly(printed, rooms, cells)) << "the cut is named: these cells cannot hold their values";
    ASSERT_EQ(1u, printed.pages.size());
    const QString text = printed.pages[0].text();
    // The reader may give the ellipsis as one character or as three points.
    EXPECT_TRUE(text.contains(QChar(0x2026)) || text.contains(QStringLiteral("..."))) << text.toStdString();
}

TEST(ApplyPageMargins, MillimetresAreTruncatedPixelsOfTheContext)
{
    Page page; // 144 dpi: 5.669 pixels per millimetre
    QRect rect(0, 0, 1200, 1600);
    // 10 mm is 56.69 pixels and becomes 56, 1 mm becomes 5, and 0.5 mm is 2.83 and becomes 2. The
    // right and bottom edges start at 1199 and 1599 because QRect edges are inclusive.
    ApplyPageMargins(&page.dc, rect, 10.0f, 1.0f, 0.5f, 0.0f);
    EXPECT_EQ(56, rect.left());
    EXPECT_EQ(5, rect.top());
    EXPECT_EQ(1199 - 2, rect.right());
    EXPECT_EQ(1599, rect.bottom());
}

TEST(DrawPageHeaderFooter, LeavesTheBodyBelowTheTitleAndAboveTheFooter)
{
    auto app = std::make_unique<CVelmo2App>();
    ASSERT_TRUE(LoadLanguageFile(QStringLiteral(VELMORA_SOURCE_DIR "/languages/English.xml")));
    Page page;
    CPrintInfo info;
    info.SetMaxPage(3);
    QRect oneLine(0, 0, 1200, 1600);
    DrawPageHeaderFooter(&page.dc, &oneLine, QStringLiteral("Debts"), true, &info);
    // The rectangle passed in is shrunk to the body. A one-line title takes 50 points, or 100
    // pixels, at the top, and the footer takes 20 points, or 40 pixels, at the bottom.
    EXPECT_EQ(2 * (10 + 20 + 20), oneLine.top());
    EXPECT_EQ(1599 - 2 * 20, oneLine.bottom());

    QRect twoLines(0, 0, 1200, 1600);
    DrawPageHeaderFooter(&page.dc, &twoLines, QStringLiteral("Debts\n(2024)"), false, &info);
    EXPECT_EQ(oneLine.top() + 2 * 10, twoLines.top()) << "a second title line takes 10 points more";
    EXPECT_EQ(1599, twoLines.bottom()) << "no footer";

    const QString three = QStringLiteral("Statement\nCohen Moshe (2024)\n( debts only )");
    QRect threeLines(0, 0, 1200, 1600);
    DrawPageHeaderFooter(&page.dc, &threeLines, three, true, &info);
    EXPECT_EQ(oneLine.top() + 2 * 20, threeLines.top()) << "each further line takes 10 points more";
    // PageFrameBody must return the same rectangle that drawing leaves, or a layout planned with
    // it would not match the printed page.
    EXPECT_EQ(PageFrameBody(&page.dc, QRect(0, 0, 1200, 1600), three, true), threeLines)
        << "the body is known before the page is drawn";
    EXPECT_EQ(PageFrameBody(&page.dc, QRect(0, 0, 1200, 1600), QStringLiteral("Debts\n(2024)"), false), twoLines);

    // A title too wide to pass between the date and the blessing mark starts below them.
    const QString wide = QStringLiteral("Debts and Donations Report of the Great Synagogue (01/01/2024 - 31/12/2024)");
    QRect wideTitle(0, 0, 1200, 1600);
    DrawPageHeaderFooter(&page.dc, &wideTitle, wide, true, &info);
    // Only the direction is checked, since how far the title drops depends on the font; the exact
    // value is tied to PageFrameBody on the next line.
    EXPECT_GT(wideTitle.top(), oneLine.top());
    EXPECT_EQ(PageFrameBody(&page.dc, QRect(0, 0, 1200, 1600), wide, true), wideTitle);

    QRect untouched(0, 0, 100, 100);
    // Without a CPrintInfo the call must leave the rectangle as it was.
    DrawPageHeaderFooter(&page.dc, &untouched, QStringLiteral("x"), true, nullptr);
    EXPECT_EQ(QRect(0, 0, 100, 100), untouched);
    LanguageDocument::Clear();
}

// The logo stands beside the date, above a title of two lines long enough to
// pass under it: every pixel of it prints, in either direction.
TEST(DrawPageHeaderFooter, TheTitleLeavesTheWholeLogoShowing)
{
    auto app = std::make_unique<CVelmo2App>();
    TestMainWindow main;
    const QColor blue(40, 80, 160);
    main.logo = QImage(120, 48, QImage::Format_RGB32); // 120 x 48 points fit the box at 60 x 24
    main.logo->fill(blue);
    app->setMainWindow(&main);
    app->settings.Print_Logo_Reports = true;
    for (int rtl : {0, 1}) {
        // The direction is a static flag read while drawing, so it is set before each page is
        // drawn.
        LanguageDocument::rightToLeft = rtl;
        Page page;
        CPrintInfo info;
        info.SetMaxPage(1);
        QRect body(0, 0, 1200, 1600);
        DrawPageHeaderFooter(&page.dc, &body,
            QStringLiteral("Member Account Statement\nBen-Yehuda Montefiore Avraham Yehoshua, Member ID: 1234 "
                           "(01/01/2024 - 31/12/2024)"),
            true, &info);
        int shown = 0;
        for (int y = 0; y < body.top(); ++y)
            for (int x = 0; x < 1200; ++x)
                shown += page.dc.image()->pixelColor(x, y) == blue;
        // At 2 pixels per point the logo covers 120 x 48 = 5760 pixels. The tolerance of 240 is
        // two of its rows, so a title line printed across it would fail the count.
        EXPECT_NEAR(shown, 2 * 60 * 2 * 24, 2 * 60 * 2) << "rtl " << rtl; // at 144 dpi, a row of pixels to spare
    }
    LanguageDocument::Clear();
    // main is declared after app and is destroyed first, so the application must let go of the
    // pointer before the test ends.
    app->setMainWindow(nullptr);
}

TEST(PrintedColumns, HeadingsGiveUpRoomBeforeTheAmounts)
{
    Page page;
    const QFont font = page.dc.CreateFont(-20);
    const QFontMetrics metrics(font, page.dc.device());
    const QString amount = QStringLiteral("-9999020.00");
    const QStringList headings {"Reference no.", "Weekly reading", "Hebrew dates", "Running total"};
    // Four columns under headings a little wider than the amount beside them.
    PrintedColumnTexts texts(&page.dc, font, font, 5);
    for (int col = 0; col < 4; ++col) {
        texts.addHeading(col, headings[col]);
        const double ratio = double(metrics.horizontalAdvance(headings[col])) / metrics.horizontalAdvance(amount);
        // Font metrics decide whether this case tests anything: each heading must be wider than
        // the amount, but by less than 1.6 times.
        ASSERT_TRUE(ratio > 1 && ratio < 1.6) << ratio;
    }
    texts.addLine(4, amount);
    const int margins = 144 * 6 / 72 + 2;
    // Each margin is 6 points, 12 pixels, plus 2. The room holds 4.5 amount widths besides the
    // margins, while five columns at full width need more than 5, so something has to shrink. Once
    // the amount has its own width, the four headings share at most 3.5.
    const int room = int(4.5 * metrics.horizontalAdvance(amount)) + 5 * margins;
    const std::vector<double> widths = texts.widths(room);
    EXPECT_GE(widths[4], metrics.horizontalAdvance(amount) + margins) << "the amount keeps its width";
    double sum = 0;
    for (double width : widths)
        sum += width;
    // The widths must use up the room exactly, with no rounding remainder lost or added.
    EXPECT_EQ(sum, room);
}
