#include "ui/PrintedGridLayout.h"

#include "ui/PrintedColumns.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Text measured at one size runs a little wider at a smaller one (hinting
// and whole pixels): a column keeps this part of its text width to spare.
constexpr double kMeasureSlack = 1.03;

long long sum(const std::vector<int>& widths) { return std::accumulate(widths.begin(), widths.end(), 0LL); }

int scaled(double scale, int width, int margins) { return int(std::ceil(scale * kMeasureSlack * width)) + margins; }

enum class Fit { HeadingsWhole, CellsWhole, WordsWhole };

// Each column's width at the scale: its whole widest cell and heading; its
// whole widest cell and its heading's widest word (the heading wraps); or,
// with its cells wrapped too, the widest word of either.
std::vector<int> widthsAt(
    const std::vector<PrintedColumnNeed>& needs, const std::vector<int>& columns, double scale, int margins, Fit fit)
{
    std::vector<int> widths;
    for (int col : columns) {
        const PrintedColumnNeed& need = needs[size_t(col)];
        const int text = fit == Fit::HeadingsWhole ? std::max(need.line, need.heading)
            : fit == Fit::CellsWhole               ? std::max(need.line, need.headingWord)
                                                   : std::max(need.lineWord, need.headingWord);
        widths.push_back(scaled(scale, text, margins));
    }
    return widths;
}

// The columns at their narrowest (words whole) and the room left shared out
// towards their whole cells, the narrow ones first served.
std::vector<double> wrappedWidths(const std::vector<int>& narrowest, const std::vector<int>& whole, int totalWidth)
{
    std::vector<int> wanted;
    for (size_t i = 0; i < whole.size(); ++i)
        wanted.push_back(std::max(0, whole[i] - narrowest[i]));
    const int room = int(std::max(0LL, totalWidth - sum(narrowest)));
    std::vector<double> extra = PrintedColumnWidths(wanted, room);
    std::vector<double> widths;
    for (size_t i = 0; i < whole.size(); ++i)
        widths.push_back(narrowest[i] + (i < extra.size() ? extra[i] : 0.0));
    // Too narrow even at the narrowest (one column wider than the page): the
    // last column takes what is left and its words break.
    const double given = std::accumulate(widths.begin(), widths.end() - (widths.empty() ? 0 : 1), 0.0);
    if (!widths.empty() && given + widths.back() > totalWidth)
        widths.back() = std::max(1.0, totalWidth - given);
    return widths;
}

PrintedBand bandOf(const std::vector<PrintedColumnNeed>& needs, std::vector<int> columns, double scale, int margins,
    int totalWidth)
{
    const std::vector<int> headings = widthsAt(needs, columns, scale, margins, Fit::HeadingsWhole);
    if (sum(headings) <= totalWidth)
        return {std::move(columns), PrintedColumnWidths(headings, totalWidth)};
    const std::vector<int> whole = widthsAt(needs, columns, scale, margins, Fit::CellsWhole);
    if (sum(whole) <= totalWidth)
        return {std::move(columns), PrintedColumnWidths(whole, totalWidth)};
    const std::vector<int> narrowest = widthsAt(needs, columns, scale, margins, Fit::WordsWhole);
    return {std::move(columns), wrappedWidths(narrowest, whole, totalWidth)};
}

// The largest scale, down to the smallest, at which every cell fits whole.
double wholeCellsScale(const std::vector<PrintedColumnNeed>& needs, int margins, int totalWidth, double smallest)
{
    long long text = 0;
    for (const PrintedColumnNeed& need : needs)
        text += std::max(need.line, need.headingWord);
    const double room = double(totalWidth) - double(margins) * double(needs.size()) - double(needs.size());
    if (text <= 0)
        return 1;
    return std::clamp(room / (kMeasureSlack * double(text)), smallest, 1.0);
}

// Column after column with their cells whole, a page across at a time, each
// page led by the key column: rows of one line each keep the pages short.
// A column too wide for a page of its own wraps there.
std::vector<std::vector<int>> continuedColumns(
    const std::vector<PrintedColumnNeed>& needs, int key, double scale, int margins, int totalWidth)
{
    const int keyWidth = widthsAt(needs, {key}, scale, margins, Fit::CellsWhole)[0];
    std::vector<std::vector<int>> pages {{key}};
    long long used = keyWidth;
    for (int col = 0; col < int(needs.size()); ++col) {
        if (col == key)
            continue;
        const int width = widthsAt(needs, {col}, scale, margins, Fit::CellsWhole)[0];
        if (pages.back().size() > 1 && used + width > totalWidth) {
            pages.push_back({key});
            used = keyWidth;
        }
        pages.back().push_back(col);
        used += width;
    }
    return pages;
}

} // namespace

PrintedGridLayout LayOutPrintedGrid(
    const std::vector<PrintedColumnNeed>& needs, int margins, int totalWidth, double smallestScale, int keyColumn)
{
    if (needs.empty())
        return {1, {}};
    std::vector<int> all(needs.size());
    std::iota(all.begin(), all.end(), 0);
    if (sum(widthsAt(needs, all, 1, margins, Fit::HeadingsWhole)) <= totalWidth)
        return {1, {bandOf(needs, all, 1, margins, totalWidth)}};
    const double smallest = std::min(smallestScale, 1.0);
    double scale = wholeCellsScale(needs, margins, totalWidth, smallest);
    while (scale > smallest && sum(widthsAt(needs, all, scale, margins, Fit::CellsWhole)) > totalWidth)
        scale = std::max(smallest, scale * 0.98);
    if (sum(widthsAt(needs, all, scale, margins, Fit::WordsWhole)) <= totalWidth)
        return {scale, {bandOf(needs, all, scale, margins, totalWidth)}};
    const int key = keyColumn >= 0 && keyColumn < int(needs.size()) ? keyColumn : 0;
    PrintedGridLayout layout {scale, {}};
    for (std::vector<int>& columns : continuedColumns(needs, key, scale, margins, totalWidth))
        layout.bands.push_back(bandOf(needs, std::move(columns), scale, margins, totalWidth));
    return layout;
}

std::vector<double> OnePageAcrossWidths(
    const std::vector<PrintedColumnNeed>& needs, int margins, int width, double smallestScale, double* scale)
{
    const PrintedGridLayout layout = LayOutPrintedGrid(needs, margins, width, smallestScale, -1);
    *scale = layout.scale;
    if (layout.bands.size() == 1)
        return layout.bands.front().widths;
    std::vector<int> words;
    for (const PrintedColumnNeed& need : needs)
        words.push_back(int(std::ceil(layout.scale * std::max(need.lineWord, need.headingWord))) + margins);
    return PrintedColumnWidths(words, width);
}
