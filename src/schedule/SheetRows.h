// The rows of one box of a printed sheet: pairs of a caption and a name or a
// time, names printed across both columns, and gaps between groups. They are
// gathered first and laid out when drawn, so that the box holds them: every
// text wraps between words in its cell, the columns divide where the rows
// take the fewest lines, and both faces shrink together only as far as the
// box's height needs, never below the legible size. Rows the box cannot hold
// even then are left out, and an ellipsis across its last row shows where;
// the one who prints is told how many, since on the wall the ellipsis does
// not say what is missing.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

class CDC;

class SheetRows {
public:
    void AddPair(const QString& caption, const QString& value);
    void AddAcross(const QString& name);
    void AddGap();
    bool IsEmpty() const { return rows_.empty(); }

    // valueShare: the value column's share of the width the sheet gives it,
    // kept where no other division takes fewer lines. normal: the pairs'
    // face; across: the face of the names across. The context's font is given
    // back. Returns the count of rows with a text that the box left out (the
    // one the ellipsis stands in for included).
    int Draw(
        CDC& dc, bool rightToLeft, const QRect& box, double valueShare, const QFont& normal, const QFont& across) const;

private:
    struct Row {
        enum Kind { Pair, Across, Gap } kind;
        QString caption; // the name, across
        QString value;
    };
    struct Layout;
    Layout fit(CDC& dc, const QRect& box, double valueShare, const QFont& normal, const QFont& across) const;
    Layout bestDivision(CDC& dc, const QRect& box, double valueShare, const QFont& normal, const QFont& across) const;
    std::vector<int> rowHeights(CDC& dc, const QRect& box, const Layout& layout) const;
    // The texts of the rows of a kind, whose lines the row's face draws.
    QStringList texts(int kind) const;
    // The rows with a text from the index on.
    int textRowsFrom(size_t first) const;

    std::vector<Row> rows_;
};
