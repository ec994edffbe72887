// A sheet's box of rows, drawn into a PDF file and read back: rows that fit
// print whole inside the box at the sheet's faces or smaller ones; rows the
// box cannot hold even at the legible size are left out, and a lone ellipsis
// on the box's last row shows where.
#include "schedule/SheetRows.h"

#include "PrintedWords.h"
#include "TestSupport.h"
#include "platform/CDC.h"

#include <QPdfWriter>

#include <gtest/gtest.h>

namespace {

constexpr int kDpi = 300;

TEST(SheetRows, RowsStandInTheirBoxAndThoseLeftOutAreShownByAnEllipsis)
{
    const struct {
        const char* what;
        int events; // names across, after three pairs
        bool cut;
    } cases[] = {{"a few rows", 3, false}, {"more rows than the box holds at the legible size", 60, true}};
    testsupport::ScratchDir dir;
    for (const auto& c : cases) {
        const QString pdf = dir.file("rows.pdf");
        const QRect box(300, 300, 900, 600); // 72 x 144 points
        {
            QPdfWriter writer(pdf);
            writer.setResolution(kDpi);
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            CDC dc(&writer);
            SheetRows rows;
            for (const char* caption : {"Shacharit", "Mincha", "Arvit"})
                rows.AddPair(caption, "23:59");
            rows.AddGap();
            for (int event = 1; event <= c.events; ++event)
                rows.AddAcross(QStringLiteral("Event %1").arg(event));
            auto face = [&](double points, bool bold) {
                return dc.CreateFont(-dc.PointsToPixels(points), bold ? FW_BOLD : FW_NORMAL, false, false, false,
                    QStringLiteral("DejaVu Sans"));
            };
            rows.Draw(dc, false, box, 0.35, face(10, false), face(13, true));
        }
        const double scale = 72.0 / kDpi;
        const std::vector<PrintedCell> room {
            {0, QRectF(box.left() * scale, box.top() * scale, box.width() * scale, box.height() * scale)}};
        const PrintedWords printed = readPdfWords(pdf);
        EXPECT_TRUE(PrintsLegibly(printed, room, {QStringLiteral("the rows left out")})) << c.what;
        ASSERT_EQ(printed.pages.size(), 1u);
        const QString text = printed.pages[0].text();
        EXPECT_TRUE(text.contains("Mincha") && text.contains("23:59")) << c.what << "\n" << text.toStdString();
        EXPECT_EQ(text.contains(QChar(0x2026)), c.cut) << c.what << "\n" << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("Event %1").arg(c.events)), !c.cut) << c.what;
        for (const PrintedWord& word : printed.pages[0].words)
            EXPECT_TRUE(room[0].box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.box)) << word.text.toStdString();
    }
}

} // namespace
