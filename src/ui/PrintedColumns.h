// Printed table columns as wide as their printed texts. Screen widths say
// nothing about paper: a column the user narrowed on screen would cut its
// dates and amounts, one widened would starve the others.
#pragma once

#include <QFontMetrics>
#include <QString>

#include <vector>

class CDC;
class QFont;

// Pixel widths filling totalWidth from what each column needs (its widest
// text with the cell's margins): room to spare is shared in proportion to
// the needs; in a table too wide for the page the columns that need least
// keep what they need, the widest share what is left, and the table's cells
// shrink their texts to fit.
std::vector<double> PrintedColumnWidths(const std::vector<int>& needed, int totalWidth);

// Collects the widest text of each column, the heading row's in the heading
// font and the lines' in the line font, as they print on the context.
class PrintedColumnTexts {
public:
    PrintedColumnTexts(CDC* dc, const QFont& heading, const QFont& line, int columnCount);

    void addHeading(int column, const QString& text) { widen(headings_, column, headingMetrics_.horizontalAdvance(text)); }
    // A line printed in the heading font (a sum row): it keeps its room as a line does.
    void addHeadingFontLine(int column, const QString& text)
    {
        widen(lines_, column, headingMetrics_.horizontalAdvance(text));
    }
    void addLine(int column, const QString& text) { widen(lines_, column, lineMetrics_.horizontalAdvance(text)); }
    // Pixel widths of the columns for the table's width (PrintedColumnWidths).
    // In a table too wide for the page the headings give up room first, down
    // to a part of their width, so that the lines (the amounts and dates)
    // keep theirs.
    std::vector<double> widths(int totalWidth) const;

private:
    static void widen(std::vector<int>& widest, int column, int width);

    QFontMetrics headingMetrics_;
    QFontMetrics lineMetrics_;
    int margins_;
    std::vector<int> headings_;
    std::vector<int> lines_;
};
