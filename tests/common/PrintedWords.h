// A printed PDF file read back as a reader sees it, by poppler's tools
// (independent of the Qt code that wrote it): every word with its box and its
// text size, page by page, and the faults that make a printout unreadable.
//
// A printout is legible when
//  - no two words overprint each other (boxes crossing by more than half a
//    point across and a quarter of the lower word's height),
//  - every word stands whole on its page and, where the test names the
//    table's cells, whole inside the cell that holds most of it,
//  - no text is smaller than kLegiblePoints (6 pt): below it a photocopy
//    or an older reader loses the digits of a date or an amount,
//  - no value is cut: no word is shortened with an ellipsis ("…" or "...")
//    and none is clipped by the box it is drawn in. The text tools read a
//    clipped word whole, so the clips are read from the page's drawing.
// A word drawn wholly beyond the page's edge is not in the file's text at
// all: a test sees it only by looking for the words it expects.
//
// A cut the page cannot avoid (a cell that cannot hold its value even at the
// smallest legible size) is named by the test: the value as stored, whose
// words may then print shortened or clipped where they stand among the
// value's own other words, in one line and, where the test names cells, in
// one cell; another text that shares a word with it is no cut of it. An
// ellipsis alone in a cell the test names stands for a value none of whose
// words fit there; a lone one anywhere else is a cut like any other. An
// amount, a date, a number or a mark is never cut: a word holding a digit,
// or a lone mark such as "*", is a fault even when its value is named.
//
//   const PrintedWords printed = readPdfWords(pdf);
//   EXPECT_TRUE(PrintsLegibly(printed));
//   EXPECT_TRUE(PrintsLegibly(printed, cells)); // cells in points, per page
//   EXPECT_TRUE(PrintsLegibly(printed, {}, {"Rosenberg-Oppenheimer-Montefiore-Stern"}));
#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline constexpr double kLegiblePoints = 6.0;

// Boxes are in points from the page's top left corner, as pdftotext gives
// them; texts have a font's ligatures ("ﬁ") read back as their letters.
struct PrintedWord {
    QString text;
    QRectF box;
    double points = 0; // the text size; 0 when poppler gave none
    int line = 0;      // pdftotext's line on the page, counted from 0
};

// A glyph the page draws inside a clip: where its baseline starts and the
// box the drawing cuts it to, in points from the page's top left corner.
struct ClippedGlyph {
    QPointF origin;
    QRectF clip;
};

struct PrintedPage {
    QSizeF size; // points
    std::vector<PrintedWord> words;
    std::vector<ClippedGlyph> clipped; // read from the page's drawing

    // The page's words in pdftotext's reading order, a line to a line.
    QString text() const;
    // The words reading exactly so, in the order pdftotext found them.
    std::vector<PrintedWord> find(const QString& word) const;
};

struct PrintedWords {
    QString file;
    std::vector<PrintedPage> pages; // empty when the file is missing or unreadable
};

// A table cell a word must stay inside; page counts from 0.
struct PrintedCell {
    int page = 0;
    QRectF box;
};

PrintedWords readPdfWords(const QString& pdf);

// One line per fault, naming the page, the words and their boxes; empty for
// a legible printout. A file without pages is a fault too. intendedCuts are
// the values the test accepts to see cut (see above).
std::vector<std::string> legibilityFaults(const PrintedWords& printed, const std::vector<PrintedCell>& cells = {},
    const QStringList& intendedCuts = {});

// For EXPECT_TRUE / ASSERT_TRUE: fails with the faults listed.
::testing::AssertionResult PrintsLegibly(
    const PrintedWords& printed, const std::vector<PrintedCell>& cells = {}, const QStringList& intendedCuts = {});

// A desktop's usual fonts, as scripts/deps unpacks them beside the system's
// (VELMORA_DESKTOP_FONTS names another folder); empty when they are not there.
// A missing face, or a letter missing from a face, is then drawn in one of
// them, with its own widths and heights.
QString DesktopFontsFolder();
// Runs this test program once more on the tests the gtest filter names, with
// those fonts added to what fontconfig finds: passes when they all pass, and
// fails without the fonts (a run without them proves nothing).
//   EXPECT_TRUE(PassesWithDesktopFonts("ReceiptsPrintLegibly.*"));
::testing::AssertionResult PassesWithDesktopFonts(const QString& gtestFilter);

// The poppler tools themselves, for what the word boxes do not say. What
// they write has a font's ligatures ("ﬁ" in a path holding "fi") read back as
// the letters they join, as everything read from a printout here has: a
// text compared with a printed one must not depend on the fonts' joins.
QString RunPdfTool(const QString& program, const QStringList& arguments);
int PdfPageCount(const QString& pdf);
// The document's title: the print job's name, which names the file offered.
QString PdfTitle(const QString& pdf);
// A page (counted from 1) as pdftotext -layout lays it out in characters.
QString PdfPageText(const QString& pdf, int page);
// Every page's -layout text.
QStringList PdfPageTexts(const QString& pdf);
