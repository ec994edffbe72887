#include "ui/PrintedColumns.h"

#include "platform/CDC.h"

#include <algorithm>
#include <numeric>

namespace {

// Whole pixels for the shares, the last column taking what rounding leaves.
std::vector<double> roundedWidths(const std::vector<double>& shares, int totalWidth)
{
    std::vector<double> widths;
    int given = 0;
    for (size_t col = 0; col + 1 < shares.size(); ++col) {
        const int width = int(shares[col]);
        widths.push_back(width);
        given += width;
    }
    if (!shares.empty())
        widths.push_back(totalWidth - given);
    return widths;
}

// The widest a column may be so that the columns, none wider than it needs,
// fill the width: the narrow ones (dates, amounts) keep all they need and
// only the widest (a comment, a long name) give up room.
double widthCap(std::vector<int> needed, int totalWidth)
{
    std::sort(needed.begin(), needed.end());
    double left = totalWidth;
    for (size_t i = 0; i < needed.size(); ++i) {
        const double share = left / double(needed.size() - i);
        if (needed[i] >= share)
            return share;
        left -= needed[i];
    }
    return totalWidth;
}

} // namespace

std::vector<double> PrintedColumnWidths(const std::vector<int>& needed, int totalWidth)
{
    const long long sum = std::accumulate(needed.begin(), needed.end(), 0LL);
    if (needed.empty() || sum <= 0 || totalWidth <= 0)
        return std::vector<double>(needed.size(), 0.0);
    std::vector<double> shares;
    if (sum <= totalWidth) {
        for (int need : needed)
            shares.push_back(double(need) * totalWidth / double(sum));
    } else {
        const double cap = widthCap(needed, totalWidth);
        for (int need : needed)
            shares.push_back(std::min(double(need), cap));
    }
    return roundedWidths(shares, totalWidth);
}

PrintedColumnTexts::PrintedColumnTexts(CDC* dc, const QFont& heading, const QFont& line, int columnCount)
    : headingMetrics_(heading, dc->device()), lineMetrics_(line, dc->device()),
      // Two insets of 2 points, a rule of 1 point, and a point of air.
      margins_(dc->GetDeviceCaps(LOGPIXELSX) * 6 / 72 + 2), headings_(size_t(std::max(columnCount, 0)), 0),
      lines_(headings_)
{
}

void PrintedColumnTexts::widen(std::vector<int>& widest, int column, int width)
{
    if (column >= 0 && size_t(column) < widest.size())
        widest[size_t(column)] = std::max(widest[size_t(column)], width);
}

std::vector<double> PrintedColumnTexts::widths(int totalWidth) const
{
    // A heading may shrink to this part of its size before a line must.
    constexpr double kHeadingShrink = 0.6;
    std::vector<int> whole;
    std::vector<int> shrunkHeadings;
    for (size_t col = 0; col < lines_.size(); ++col) {
        whole.push_back(std::max(lines_[col], headings_[col]) + margins_);
        shrunkHeadings.push_back(std::max(lines_[col], int(headings_[col] * kHeadingShrink)) + margins_);
    }
    const bool fits = std::accumulate(whole.begin(), whole.end(), 0LL) <= totalWidth;
    return PrintedColumnWidths(fits ? whole : shrunkHeadings, totalWidth);
}
