/*
 * Lays out a sheet's rows (caption and value pairs, names across the whole width, gaps) in a box
 * and draws them as a two-column table. Draw() has fit() look for the largest font size at which
 * the rows stand in the height, and for each size bestDivision() tries several column splits,
 * measuring them with rowHeights(). Measuring and drawing use the same table class and line steps,
 * so a change to how a row is drawn needs the same change in rowHeights().
 */
#include "schedule/SheetRows.h"

#include "platform/CDC.h"
#include "ui/CReportTable.h"
#include "ui/DrawTextWhole.h"
#include "ui/DrawnLineStep.h"
#include "ui/PrintedCellLines.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <numeric>

struct SheetRows::Layout {
    QFont normal;
    QFont across;
    double valueShare = 0.5;
    int height = 0; // of all the rows
};

namespace {

QFont scaled(QFont font, double factor)
{
    // A font set in points reports a pixel size of -1, so each font is scaled in the unit it was
    // made with, and not below 1.
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * factor))));
    else
        font.setPointSizeF(std::max(1.0, font.pointSizeF() * factor));
    return font;
}

// The rows' lines as drawn in the font, their borrowed letters' fonts included.
int lineStep(CDC& dc, const QFont& font, const QStringList& texts)
{
    const QFont previous = dc.SelectFont(font);
    const int step = DrawnLineStep(dc, texts);
    dc.SelectFont(previous);
    return step;
}

// The divisions of the width worth trying: the sheet's own first, then others
// in steps of a twentieth.
std::vector<double> divisions(double own)
{
    std::vector<double> shares {own};
    for (int twentieths = 4; twentieths <= 16; ++twentieths)
        shares.push_back(twentieths / 20.0);
    return shares;
}

} // namespace

void SheetRows::AddPair(const QString& caption, const QString& value) { rows_.push_back({Row::Pair, caption, value}); }

void SheetRows::AddAcross(const QString& name) { rows_.push_back({Row::Across, name, QString()}); }

void SheetRows::AddGap() { rows_.push_back({Row::Gap, QString(), QString()}); }

int SheetRows::textRowsFrom(size_t first) const
{
    // A `first` past the end is brought back to it and counts 0; gaps hold no text and are not
    // counted.
    return int(std::count_if(rows_.begin() + std::ptrdiff_t(std::min(first, rows_.size())), rows_.end(),
        [](const Row& row) { return row.kind != Row::Gap; }));
}

QStringList SheetRows::texts(int kind) const
{
    QStringList found;
    for (const Row& row : rows_)
        if (row.kind == kind)
            found << row.caption << row.value;
    return found;
}

std::vector<int> SheetRows::rowHeights(CDC& dc, const QRect& box, const Layout& layout) const
{
    CReportTable table;
    table.Begin(&dc, 0, box.left(), box.top(), 2, box.width(), {1 - layout.valueShare, layout.valueShare});
    const QFontMetrics normal(layout.normal, dc.device());
    const QFontMetrics across(layout.across, dc.device());
    const int normalStep = lineStep(dc, layout.normal, texts(Row::Pair));
    const int acrossStep = lineStep(dc, layout.across, texts(Row::Across));
    const int acrossWidth = table.m_nTotalWidth - 2 * table.m_nCellInset - table.m_nLineWidth;
    std::vector<int> heights;
    for (const Row& row : rows_) {
        if (row.kind == Row::Pair)
            heights.push_back(table.RowHeightOfLines(table.RowLineCount(normal, {row.caption, row.value}), normalStep));
        else if (row.kind == Row::Across)
            heights.push_back(
                table.RowHeightOfLines(int(PrintedCellLines(row.caption, across, acrossWidth).size()), acrossStep));
        else
            heights.push_back(table.RowHeightOfLines(1, normalStep));
    }
    return heights;
}

// At these faces, the division of the width whose rows take the least
// height; a word never breaks inside where another division holds it whole.
SheetRows::Layout SheetRows::bestDivision(
    CDC& dc, const QRect& box, double valueShare, const QFont& normal, const QFont& across) const
{
    const QFontMetrics metrics(normal, dc.device());
    const int insets = dc.PointsToPixels(2) * 2 + dc.PointsToPixels(1) + 1;
    int widestCaption = 0, widestValue = 0;
    for (const Row& row : rows_)
        if (row.kind == Row::Pair) {
            widestCaption = std::max(widestCaption, WidestPrintedWord(row.caption, metrics) + insets);
            widestValue = std::max(widestValue, WidestPrintedWord(row.value, metrics) + insets);
        }
    Layout best {normal, across, valueShare, -1};
    for (const double share : divisions(valueShare)) {
        const bool wordsWhole = widestValue <= box.width() * share && widestCaption <= box.width() * (1 - share);
        // The sheet's own share is measured even when it breaks a word, so there is always a
        // result. Another share must hold every word: in a box 400 wide, 0.20 gives the values 80
        // pixels, and a word needing 90 with its insets rules it out.
        if (!wordsWhole && share != valueShare)
            continue;
        Layout candidate {normal, across, share, 0};
        const std::vector<int> heights = rowHeights(dc, box, candidate);
        candidate.height = std::accumulate(heights.begin(), heights.end(), 0);
        // On equal heights the sheet's own share wins, being tried first; among the others the
        // smallest does.
        if (best.height < 0 || candidate.height < best.height
            || (candidate.height == best.height && share == valueShare))
            best = candidate;
    }
    return best;
}

// The largest faces, from the sheet's own down to the legible size, at which
// the rows stand in the box's height; the smallest where none does.
SheetRows::Layout SheetRows::fit(
    CDC& dc, const QRect& box, double valueShare, const QFont& normal, const QFont& across) const
{
    const Layout whole = bestDivision(dc, box, valueShare, normal, across);
    // Sizes are compared in pixels, so a normal font set in points counts as 1 here and is not
    // shrunk.
    const int own = std::max(1, normal.pixelSize());
    const int legible = std::max(1, dc.PointsToPixels(kLegibleTextPoints));
    if (whole.height <= box.height() || own <= legible)
        return whole;
    auto at = [&](int size) {
        const double factor = double(size) / own;
        // The across font shrinks by the same factor but stops at the legible size and never
        // grows: when a normal font of 20 is brought to 10, an across font of 12 would fall to 6,
        // but with a legible size of 10 it stays at 10.
        const double acrossFactor = std::max(factor, double(legible) / std::max(1, across.pixelSize()));
        return bestDivision(dc, box, valueShare, scaled(normal, factor), scaled(across, std::min(1.0, acrossFactor)));
    };
    // The heights shrink with the size: halve the sizes between the legible
    // one and the sheet's own until the largest that fits is found.
    int low = legible;
    int high = own;
    Layout found = at(low);
    // `high` is known not to fit, while `low` either fits or is the legible size, kept regardless.
    // From 10 to 20, with 16 the largest that fits, the sizes tried are 15, 17 and 16.
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        const Layout tried = at(middle);
        if (tried.height <= box.height()) {
            low = middle;
            found = tried;
        } else {
            high = middle;
        }
    }
    return found;
}

int SheetRows::Draw(
    CDC& dc, bool rightToLeft, const QRect& box, double valueShare, const QFont& normal, const QFont& across) const
{
    if (rows_.empty())
        return 0;
    // With no width nothing can be drawn, so every row with text counts as left out.
    if (box.width() <= 0)
        return textRowsFrom(0);
    const QFont previous = dc.GetFont();
    const Layout layout = fit(dc, box, valueShare, normal, across);
    const std::vector<int> heights = rowHeights(dc, box, layout);
    // The rows the box holds; where some are left out, the last one it holds
    // gives its place to an ellipsis.
    size_t held = 0;
    // Only whole rows count: rows of 20 in a box 70 high give held = 3, as a fourth would reach
    // 80.
    for (int used = 0; held < heights.size() && used + heights[held] <= box.height(); ++held)
        used += heights[held];
    const bool cut = held < rows_.size();

    CReportTable table;
    table.Begin(&dc, rightToLeft, rightToLeft ? box.right() : box.left(), box.top(), 2, box.width(),
        {1 - layout.valueShare, layout.valueShare});
    const QFontMetrics normalMetrics(layout.normal, dc.device());
    const QFontMetrics acrossMetrics(layout.across, dc.device());
    const int reading = rightToLeft ? 1 : 0;
    const int normalStep = lineStep(dc, layout.normal, texts(Row::Pair));
    const int acrossStep = lineStep(dc, layout.across, texts(Row::Across));
    dc.SelectFont(layout.normal);
    for (size_t i = 0; i < held; ++i) {
        const Row& row = rows_[i];
        if (cut && i + 1 == held) {
            table.AddSpanRowLines(normalMetrics, normalStep, QStringLiteral("\u2026"), 2, reading, DT_CENTER);
        } else if (row.kind == Row::Pair) {
            table.AddRowLines(normalMetrics, normalStep, QBrush(), {row.caption, row.value}, {reading, reading});
        } else if (row.kind == Row::Across) {
            dc.SelectFont(layout.across);
            table.AddSpanRowLines(acrossMetrics, acrossStep, row.caption, 2, reading, DT_CENTER);
            dc.SelectFont(layout.normal);
        } else {
            // A gap has no text to size it, so its height is set to the one line that rowHeights()
            // counted.
            table.m_bFixedRowHeight = 1;
            table.m_nFixedRowHeight = table.RowHeightOfLines(1, normalStep);
            table.NewRow();
        }
    }
    dc.SelectFont(previous);
    // The row the ellipsis replaced counts as left out too: of five pairs with held = 3, two are
    // drawn and 3 is returned. With held = 0 not even the ellipsis is drawn, and the count takes
    // in all rows with text.
    return cut ? textRowsFrom(held > 0 ? held - 1 : 0) : 0;
}
