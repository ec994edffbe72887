// The printout check itself, on small PDF files drawn here with one fault
// each: it must name that fault and stay silent on a clean page, Hebrew
// lines and tightly wrapped lines included.
#include "PrintedWords.h"

#include "TestSupport.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

#include <algorithm>
#include <functional>

namespace {

// Drawing in points on an A4 page without margins (595 x 842).
using Drawing = std::function<void(QPainter&)>;

// Writes one page by running `draw` on a painter over the PDF. Locals are destroyed in reverse
// order, so the painter ends the page before the writer goes away, and the file is complete by the
// time this returns and a reader opens it.
void write(const QString& pdf, const Drawing& draw)
{
    QPdfWriter writer(pdf);
    // At 72 dots an inch one painter unit is one point, so the coordinates and sizes in the cases
    // can be compared directly with what is read back. Resolution and margins have to be set
    // before the painter begins on the writer.
    writer.setResolution(72);
    // With no margins the origin is the corner of the paper, so x = 570 lies 25 points from the
    // right edge of a 595 point page.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    draw(painter);
}

// `baseline` is where the letters stand, not their top: "page" at y = 841.5 is on the 842 point
// page, but the tails of its p and g hang over the foot.
void text(QPainter& painter, double points, QPointF baseline, const QString& words)
{
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPointSizeF(points);
    painter.setFont(font);
    painter.drawText(baseline, words);
}

// One drawing and the verdict expected on it. `cells` and `intendedCuts` go to legibilityFaults as
// they are.
struct Case {
    const char* name;
    Drawing draw;
    std::vector<PrintedCell> cells;
    // A fragment to be found somewhere in the reported faults, not a whole message.
    const char* fault; // nullptr: legible
    // Texts whose cutting is to be accepted. The default lets the rows that accept none leave it
    // out.
    QStringList intendedCuts = {};
};

// A text in a box too narrow for it, as a table's cell draws it: clipped to
// the box.
void boxed(QPainter& painter, const QRectF& box, const QString& words)
{
    painter.setFont(QFont(QStringLiteral("DejaVu Sans Condensed"), 8));
    // Without a word wrap flag the text stays on one line, and without Qt::TextDontClip drawText
    // cuts off what goes beyond the box. No ellipsis is added, unlike in shortened().
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, words);
}

// Draws `words` cut with an ellipsis to fit `width`. The width must be less than the text needs,
// since elidedText gives a text that fits back unchanged and there would be no cut to find.
void shortened(QPainter& painter, const QString& words, double width, QPointF baseline = {72, 100})
{
    painter.setFont(QFont(QStringLiteral("DejaVu Sans Condensed"), 8));
    // Measured for the painter's own device: metrics for the screen could use another resolution,
    // and the cut would fall elsewhere than `width` points.
    const QString cut = QFontMetricsF(painter.font(), painter.device()).elidedText(words, Qt::ElideRight, width);
    painter.drawText(baseline, cut);
}

// GoogleTest builds a new fixture for each test, so each has a `data` of its own.
class PrintedWordsTest : public testing::Test {
protected:
    testsupport::ScratchDir data;
};

TEST_F(PrintedWordsTest, NamesEachFaultAndPassesACleanPage)
{
    // Many faults stand beside a near twin that must pass, which pins the check from both sides.
    // Naming a text in `intendedCuts` excuses the e-mail address clipped by its box, but not the
    // amount 9,999,999.99 cut with an ellipsis; that amount may only be replaced by a lone
    // ellipsis in its named cell.
    const Case cases[] = {
        {"clean", [](QPainter& p) { text(p, 10, {72, 100}, "Mobile phone E-mail 1975-03-14"); }, {}, nullptr},
        {"Hebrew at the floor",
            [](QPainter& p) { text(p, 6, {72, 100}, QStringLiteral("כ\"ט בטבת תשפ\"ד 9,999,999.99")); }, {},
            nullptr},
        {"lines wrapped at the font's spacing",
            [](QPainter& p) {
                p.setFont(QFont(QStringLiteral("DejaVu Sans Condensed"), 8));
                // Baselines fall at 100, 100 + step and 100 + 2 * step, as close as the font
                // itself sets lines, so a check that is too strict about neighbouring lines fails
                // here.
                const double step = QFontMetricsF(p.font(), p.device()).lineSpacing();
                for (int line = 0; line < 3; ++line)
                    p.drawText(QPointF(72, 100 + line * step), QStringLiteral("12 Herzl Street, Bnei Brak"));
            },
            {}, nullptr},
        {"headings overprinted",
            [](QPainter& p) {
                text(p, 8, {72, 100}, "Mobile phone");
                // Starts 18 points into the first heading and one point lower, so the letters of
                // the two collide.
                text(p, 8, {90, 101}, "E-mail");
            },
            {}, "overprints"},
        {"lines closer than their text",
            [](QPainter& p) {
                text(p, 10, {72, 100}, "Aliyot this year");
                // Baselines 5 points apart for 10 point text: the lines run into each other.
                text(p, 10, {72, 105}, "Aliyot in 12 months");
            },
            {}, "overprints"},
        {"too small", [](QPainter& p) { text(p, 5, {72, 100}, "avraham@example.org"); }, {}, "smaller than 6 pt"},
        {"past the right edge", [](QPainter& p) { text(p, 10, {570, 100}, "Comment"); }, {}, "runs off the page"},
        {"past the foot", [](QPainter& p) { text(p, 10, {72, 841.5}, "page"); }, {}, "runs off the page"},
        {"out of its cell", [](QPainter& p) { text(p, 8, {72, 100}, "avraham@example.org"); },
            {{0, QRectF(70, 90, 40, 14)}}, "runs out of its cell"},
        {"whole in its cell", [](QPainter& p) { text(p, 8, {72, 100}, "1970-05-01"); },
            {{0, QRectF(70, 90, 60, 14)}}, nullptr},
        {"shortened", [](QPainter& p) { shortened(p, "Rosenberg-Oppenheimer-Montefiore-Stern", 60); }, {},
            "is shortened"},
        {"shortened as the test intends",
            [](QPainter& p) { shortened(p, "Rosenberg-Oppenheimer-Montefiore-Stern", 60); }, {}, nullptr,
            {"Rosenberg-Oppenheimer-Montefiore-Stern"}},
        {"a Hebrew name shortened as the test intends",
            [](QPainter& p) { shortened(p, QStringLiteral("אַבְרָהָם יְהוֹשֻׁעַ לוינשטיין"), 50); }, {}, nullptr,
            {QStringLiteral("אַבְרָהָם יְהוֹשֻׁעַ לוינשטיין")}},
        {"clipped by its box", [](QPainter& p) { boxed(p, QRectF(72, 90, 40, 14), "avraham@example.org"); }, {},
            "is clipped by its box"},
        {"a whole word clipped away", [](QPainter& p) { boxed(p, QRectF(72, 90, 60, 14), "Kiryat Bialik 2700012"); },
            {}, "\"2700012\" (", {"Kiryat Bialik"}},
        {"another text cut where it shares a word with the named value",
            [](QPainter& p) {
                // This text and the named value share "Ben-Yehuda Montefiore" but begin
                // differently. Shared words alone must not excuse the cut.
                shortened(p, "Kiddush in honour of the bar mitzvah of Yosef Chaim Ben-Yehuda Montefiore", 190);
            },
            {}, "is shortened", {"Rabbi Avraham Yehoshua Ben-Yehuda Montefiore"}},
        {"the named value cut after its first words in another cell",
            [](QPainter& p) {
                text(p, 8, {72, 100}, "Rabbi Avraham");
                // Starts at x = 134, inside the second cell (132 to 332), while "Rabbi Avraham"
                // fills the first (70 to 132). The words of one cell must not excuse a cut in the
                // next; the following case has the whole value in one cell and passes.
                shortened(p, "Yehoshua Ben-Yehuda Montefiore", 60, {134, 100});
            },
            {{0, QRectF(70, 90, 62, 14)}, {0, QRectF(132, 90, 200, 14)}}, "is shortened",
            {"Rabbi Avraham Yehoshua Ben-Yehuda Montefiore"}},
        {"the named value cut after its first words in its cell",
            [](QPainter& p) { shortened(p, "Rabbi Avraham Yehoshua Ben-Yehuda Montefiore", 120); },
            {{0, QRectF(70, 90, 200, 14)}}, nullptr, {"Rabbi Avraham Yehoshua Ben-Yehuda Montefiore"}},
        {"clipped as the test intends",
            [](QPainter& p) { boxed(p, QRectF(72, 90, 40, 14), "avraham@example.org"); }, {}, nullptr,
            {"avraham@example.org"}},
        {"shortened in the middle", [](QPainter& p) { text(p, 8, {72, 100}, "145 Rehov Ha\u2026Carmel Haifa"); }, {},
            "is shortened"},
        {"a lone ellipsis outside the named cells, beside another text",
            [](QPainter& p) { text(p, 8, {72, 100}, QStringLiteral("4th of the Omer \u2026")); }, {}, "is shortened",
            {"the events of a crowded day"}},
        {"a lone ellipsis alone in a named cell",
            [](QPainter& p) { text(p, 8, {72, 100}, QStringLiteral("\u2026")); }, {{0, QRectF(70, 90, 20, 14)}},
            nullptr, {"9,999,999.99"}},
        {"an amount is never cut", [](QPainter& p) { shortened(p, "9,999,999.99", 20); }, {}, "is shortened",
            {"9,999,999.99"}},
        {"whole inside a clip",
            [](QPainter& p) {
                // The clip reaches from 60 to 260 across and takes nothing from the text: a clip
                // is no fault in itself.
                p.setClipRect(QRectF(60, 80, 200, 40));
                text(p, 8, {72, 100}, "Kiryat Bialik 2700012");
            },
            {}, nullptr},
        {"whole in a box of its height", [](QPainter& p) { boxed(p, QRectF(72, 90, 200, 10), "Kiryat Bialik"); },
            {}, nullptr},
    };
    for (const Case& c : cases) {
        const QString pdf = data.file("guard.pdf");
        // Each case writes over the same file, so it has to be read before the next one is drawn.
        write(pdf, c.draw);
        const std::vector<std::string> faults = legibilityFaults(readPdfWords(pdf), c.cells, c.intendedCuts);
        // The faults are joined so that the expected one may be any of them; further faults beside
        // it do not fail the case, whereas a legible case allows none at all.
        std::string all;
        for (const std::string& fault : faults)
            all += fault + "\n";
        if (!c.fault)
            EXPECT_TRUE(faults.empty()) << c.name << ":\n" << all;
        else
            EXPECT_NE(all.find(c.fault), std::string::npos) << c.name << " should be found:\n" << all;
    }
}

TEST_F(PrintedWordsTest, ReadsWordsWithTheirSizesAndAMissingFileAsAFault)
{
    const QString pdf = data.file("sizes.pdf");
    write(pdf, [](QPainter& p) {
        text(p, 12, {72, 100}, "Members index");
        text(p, 7, {72, 130}, "1975-03-14");
    });
    const PrintedWords printed = readPdfWords(pdf);
    // Stops the test here if the page count is wrong, as the lines below index the first page.
    ASSERT_EQ(1u, printed.pages.size());
    EXPECT_NEAR(595, printed.pages[0].size.width(), 1);
    EXPECT_EQ(QStringLiteral("Members index\n1975-03-14"), printed.pages[0].text());
    ASSERT_EQ(1u, printed.pages[0].find("1975-03-14").size());
    // The tolerance allows for rounding in the PDF yet still tells 7 points from 6 or 8.
    EXPECT_NEAR(7, printed.pages[0].find("1975-03-14")[0].points, 0.4);
    EXPECT_NEAR(12, printed.pages[0].find("index")[0].points, 0.4);
    EXPECT_NEAR(72, printed.pages[0].find("Members")[0].box.left(), 1);

    // Nothing was written under this name. A printout that cannot be read must fail, or a report
    // that never printed would pass for one without faults.
    EXPECT_FALSE(PrintsLegibly(readPdfWords(data.file("missing.pdf"))));
}

// A font joins "fi", "fl", "ff", "ffi" and "ffl" into one glyph, which the
// PDF's text gives back as one character ("ﬁ"): every way a test reads a
// printout gives the letters apart, so that a path or a word printed and
// read back compares equal whatever letters it holds.
TEST_F(PrintedWordsTest, EveryReaderGivesTheLettersAFontJoinedApart)
{
    const QString pdf = data.file("joined.pdf");
    // Holds all five joins: ffi in "office" and "affix", fl in "flute", ffl in "waffle", and fi,
    // fl and ff in a row at the end of the path.
    const QString words = QStringLiteral("office flute affix waffle /tmp/velmora-fiflff");
    write(pdf, [&](QPainter& p) { text(p, 12, {72, 100}, words); });
    // U+FB00 to U+FB06 are Unicode's Latin ligatures, the single characters a joined glyph may be
    // read back as.
    const auto joined = [](const QString& read) {
        return std::any_of(
            read.begin(), read.end(), [](QChar c) { return c.unicode() >= 0xFB00 && c.unicode() <= 0xFB06; });
    };
    QProcess raw;
    // Runs pdftotext directly, not through the readers under test, to see the text before they
    // take the letters apart. The "-" sends it to standard output.
    raw.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    raw.waitForFinished(60000);
    // Guards the rest of the test: with a font that joins nothing, the readers would pass without
    // having done anything. It also stops here when pdftotext did not run, since the output is
    // then empty.
    ASSERT_TRUE(joined(QString::fromUtf8(raw.readAllStandardOutput())))
        << "the page's font joins the letters, as the printouts' fonts do";

    const struct {
        const char* reader;
        QString read;
    } readers[] = {
        {"the words and their boxes", readPdfWords(pdf).pages.at(0).text()},
        {"a page's text", PdfPageText(pdf, 1)},
        {"every page's text", PdfPageTexts(pdf).join(u'\n')},
        {"a tool's own output",
            RunPdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")})},
    };
    for (const auto& r : readers) {
        // Looked for word by word, because pdftotext's -bbox output puts every word in an element
        // of its own and the whole sentence never appears in a row.
        for (const QString& word : words.split(u' '))
            EXPECT_TRUE(r.read.contains(word)) << r.reader << ": " << word.toStdString() << "\n"
                                               << r.read.toStdString();
        // Finding the words is not enough: a joined character left anywhere else in the output
        // fails the reader too.
        EXPECT_FALSE(joined(r.read)) << r.reader;
    }
}

} // namespace
