// Texts printed whole in boxes, read back from a PDF file as words with
// their boxes and sizes: a text keeps its face where it fits, takes a
// smaller one or wraps between whole words where it does not, and at the
// legible size is cut with an ellipsis rather than run out of its box.
#include "ui/DrawTextInBox.h"

#include "PrintedWords.h"
#include "TestSupport.h"
#include "platform/CDC.h"

#include <gtest/gtest.h>

#include <QPdfWriter>
#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr int kDpi = 300;

QRectF inPoints(const QRect& box)
{
    const double scale = 72.0 / kDpi;
    return QRectF(box.left() * scale, box.top() * scale, box.width() * scale, box.height() * scale);
}

TEST(DrawTextInBox, ATextKeepsItsFaceShrinksOrWrapsAndIsCutOnlyAtTheLegibleSize)
{
    struct Case {
        const char* what;
        QString text;
        QSize box; // pixels at 300 dpi
        bool whole;
        double largestPoints; // the face may not exceed it
    };
    const Case cases[] = {
        {"fits", QStringLiteral("Levi Dan"), {600, 100}, true, 12},
        {"own lines", QStringLiteral("Ben-Yehuda\nAvraham"), {600, 200}, true, 12},
        {"one line smaller", QStringLiteral("Ben-Yehuda Montefiore"), {420, 60}, true, 11},
        {"wrapped", QStringLiteral("Ben-Yehuda Montefiore Avraham Yehoshua"), {300, 400}, true, 12},
        {"Hebrew wrapped", QStringLiteral("אברהם יהושע בן-יהודה מונטיפיורי"), {300, 400}, true, 12},
        {"cut", QStringLiteral("Kiddush in honour of the bar mitzvah of Yosef Chaim Ben-Yehuda Montefiore"), {200, 40},
            false, 12},
    };
    testsupport::ScratchDir dir;
    const QString pdf = dir.file("boxes.pdf");
    std::vector<PrintedCell> cells;
    {
        QPdfWriter writer(pdf);
        writer.setResolution(kDpi);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        CDC dc(&writer);
        int top = 100;
        for (const Case& c : cases) {
            const QRect box(QPoint(200, top), c.box);
            dc.SelectFont(dc.CreateFont(-dc.PointsToPixels(12), FW_NORMAL, false, false, false, "DejaVu Sans"));
            DrawTextInBox(dc, c.text, box, DT_CENTER | DT_TOP);
            cells.push_back({0, inPoints(box)});
            top += c.box.height() + 200;
        }
    }
    const PrintedWords printed = readPdfWords(pdf);
    ASSERT_EQ(printed.pages.size(), 1u);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        std::vector<PrintedWord> words;
        for (const PrintedWord& word : printed.pages.front().words)
            if (cells[i].box.adjusted(-20, -20, 20, 20).contains(word.box.center()))
                words.push_back(word);
        ASSERT_FALSE(words.empty()) << c.what;
        QString text;
        for (const PrintedWord& word : words) {
            EXPECT_TRUE(cells[i].box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.box))
                << c.what << ": \"" << word.text.toStdString() << "\" leaves its box";
            EXPECT_GE(word.points, kLegiblePoints - 0.1) << c.what;
            EXPECT_LE(word.points, c.largestPoints + 0.1) << c.what;
            text += word.text;
        }
        // Every letter printed, in whatever order the reader gives right-to-left words.
        auto sorted = [](QString letters) {
            letters.remove(QRegularExpression(QStringLiteral("\\s")));
            std::sort(letters.begin(), letters.end());
            return letters;
        };
        if (c.whole)
            EXPECT_EQ(sorted(text), sorted(c.text)) << c.what << ": " << text.toStdString();
        // The reader gives the ellipsis as three points.
        EXPECT_EQ(text.contains(QStringLiteral("...")) || text.contains(QChar(0x2026)), !c.whole) << c.what << ": " << text.toStdString();
    }
}

} // namespace
