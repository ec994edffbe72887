// How a wide list falls onto the page: one text size as large as lets the
// cells fit, headings and then long cells wrapped rather than shrunk below
// the legible size, and columns continued on following pages led by the key
// column; and how a cell's text breaks into lines without losing a letter.
#include "ui/PrintedCellLines.h"
#include "ui/PrintedGridLayout.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <numeric>

namespace {

struct LayoutCase {
    const char* name;
    std::vector<PrintedColumnNeed> needs; // line, lineWord, heading, headingWord
    int total;
    double smallest;
    int key;
    double scaleFrom, scaleTo; // the text size chosen
    std::vector<std::vector<int>> bands; // the columns of each page across
};

TEST(PrintedGridLayout, OneSizeThenWrappingThenPagesAcross)
{
    const PrintedColumnNeed hundred {100, 100, 60, 60};
    const LayoutCase cases[] = {
        {"room for everything, headings whole", {{100, 60, 150, 90}, {50, 50, 40, 40}}, 400, 0.6, -1, 1, 1, {{0, 1}}},
        {"headings wrap before the text shrinks", {{100, 60, 300, 80}, {100, 60, 100, 100}}, 250, 0.6, -1, 1, 1,
            {{0, 1}}},
        {"the text shrinks as far as it must", {hundred, hundred, hundred, hundred}, 300, 0.5, -1, 0.6, 0.63,
            {{0, 1, 2, 3}}},
        {"at the legible size long cells wrap", {{400, 100, 60, 60}, {400, 100, 60, 60}}, 400, 0.6, -1, 0.6, 0.6,
            {{0, 1}}},
        {"beyond that the columns continue, led by the key",
            {hundred, hundred, hundred, hundred, hundred, hundred}, 250, 1, 2, 1, 1,
            {{2, 0}, {2, 1}, {2, 3}, {2, 4}, {2, 5}}},
        {"several columns a page across", {hundred, hundred, hundred, hundred, hundred}, 500, 1, -1, 1, 1,
            {{0, 1, 2, 3}, {0, 4}}},
        {"a column wider than a page of its own", {{50, 50, 20, 20}, {1000, 1000, 20, 20}}, 300, 1, 0, 1, 1,
            {{0, 1}}},
    };
    for (const LayoutCase& c : cases) {
        const PrintedGridLayout layout = LayOutPrintedGrid(c.needs, 10, c.total, c.smallest, c.key);
        EXPECT_GE(layout.scale, c.scaleFrom) << c.name;
        EXPECT_LE(layout.scale, c.scaleTo) << c.name;
        std::vector<std::vector<int>> bands;
        for (const PrintedBand& band : layout.bands) {
            bands.push_back(band.columns);
            ASSERT_EQ(band.columns.size(), band.widths.size()) << c.name;
            EXPECT_LE(std::accumulate(band.widths.begin(), band.widths.end(), 0.0), c.total) << c.name;
            for (size_t i = 0; i < band.columns.size(); ++i) {
                const PrintedColumnNeed& need = c.needs[size_t(band.columns[i])];
                const bool lastResort = band.columns.size() * 10 + need.lineWord * layout.scale > size_t(c.total);
                if (!lastResort)
                    EXPECT_GE(band.widths[i], layout.scale * std::max(need.lineWord, need.headingWord) + 10)
                        << c.name << ": column " << band.columns[i] << " keeps its words whole";
            }
        }
        EXPECT_EQ(c.bands, bands) << c.name;
    }
}

TEST(PrintedGridLayout, AColumnThatFitsWholeIsNotWrapped)
{
    // The e-mail fits whole beside the short columns: only the address wraps.
    const std::vector<PrintedColumnNeed> needs {{40, 40, 20, 20}, {300, 80, 60, 60}, {200, 200, 50, 50}};
    const PrintedGridLayout layout = LayOutPrintedGrid(needs, 10, 400, 1, -1);
    ASSERT_EQ(1u, layout.bands.size());
    EXPECT_GE(layout.bands[0].widths[0], 1.03 * 40 + 10);
    EXPECT_GE(layout.bands[0].widths[2], 1.03 * 200 + 10);
    EXPECT_LT(layout.bands[0].widths[1], 300);
}

TEST(PrintedCellLines, EveryLetterOnALineThatFitsAndNoLineShorterThanItCouldBe)
{
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(20);
    const QFontMetrics metrics(font);
    const struct {
        QString text;
        QString widthOf; // the cell is as wide as this text
    } cases[] = {
        {"12 Rabbi Akiva Street, apartment 4", "Rabbi Akiva"},
        {"Cohen", "Cohen"},
        {"12 Herzl Street\nBnei Brak\nIsrael", "12 Herzl Street, Bnei Brak"},
        {"avraham.ben-yehuda@example.org 1975", "avraham"},
        {"9,999,999.99", "9,999"},
    };
    for (const auto& c : cases) {
        const int width = metrics.horizontalAdvance(c.widthOf);
        const QStringList lines = PrintedCellLines(c.text, metrics, width);
        for (int i = 0; i < lines.size(); ++i) {
            EXPECT_LE(metrics.horizontalAdvance(lines[i]), width) << lines[i].toStdString();
            const QString next = i + 1 < lines.size() ? lines[i + 1].section(' ', 0, 0) : QString();
            if (!next.isEmpty() && !c.text.contains(lines[i] + "\n"))
                EXPECT_GT(metrics.horizontalAdvance(lines[i] + ' ' + next), width)
                    << "\"" << next.toStdString() << "\" would have fitted after \"" << lines[i].toStdString() << "\"";
        }
        // What is read: the marks that keep a cut line's comma by its word are no letters.
        EXPECT_EQ(QString(c.text).remove(' ').remove('\n'),
            lines.join("").remove(' ').remove(QChar(0x200E)).remove(QChar(0x200F)))
            << "nothing lost";
    }
    EXPECT_EQ(QStringList({"12 Herzl Street", "Bnei Brak", "Israel"}),
        PrintedCellLines("12 Herzl Street\nBnei Brak\nIsrael", metrics, 1000))
        << "the text's own lines are kept";
    EXPECT_EQ(QStringList({""}), PrintedCellLines("", metrics, 10));
    EXPECT_EQ(metrics.horizontalAdvance("apartment"), WidestPrintedWord("12 Rabbi Akiva Street, apartment 4", metrics));
    EXPECT_EQ(metrics.horizontalAdvance("12 Herzl Street"), WidestPrintedLine("12 Herzl Street\nIsrael", metrics));
}

// A line cut between words is drawn as a paragraph of its own: the comma or
// stop after its last word would take the direction the line is drawn in
// and stand at its far end. A mark of the word's own direction follows it;
// digits, a line that ends in a letter and a text's own last line need none.
TEST(PrintedCellLines, PunctuationAtACutStaysWithItsWord)
{
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(20);
    const QFontMetrics metrics(font);
    const QChar ltr(0x200E);
    const QChar rtl(0x200F);
    const struct {
        QString text;
        QStringList lines; // a word a line
    } cases[] = {
        {"Kaddish, kiddush, Maftir.", {"Kaddish," + QString(ltr), "kiddush," + QString(ltr), "Maftir."}},
        {"קדיש, קידוש, מפטיר.", {"קדיש," + QString(rtl), "קידוש," + QString(rtl), "מפטיר."}},
        {"בניסן, Kaddish; kiddush", {"בניסן," + QString(rtl), "Kaddish;" + QString(ltr), "kiddush"}},
        {"Kaddish (Maftir), 1975, tomorrow", {"Kaddish", "(Maftir)," + QString(ltr), "1975,", "tomorrow"}},
        {"Kaddish kiddush", {"Kaddish", "kiddush"}},
    };
    for (const auto& c : cases) {
        int width = 0;
        for (const QString& word : c.text.split(' '))
            width = std::max(width, metrics.horizontalAdvance(word));
        EXPECT_EQ(PrintedCellLines(c.text, metrics, width), c.lines) << c.text.toStdString();
    }
    EXPECT_EQ(PrintedCellLines("Kaddish, kiddush,", metrics, 1000), QStringList {"Kaddish, kiddush,"})
        << "a line not cut reads as it stands";
}

} // namespace
