// The one-page summaries of the open-format export: the synagogue's title,
// today's date and the blessing mark, the report's title, its information
// lines, one table, the line naming the software that made the export and the
// product caption at the bottom. What does not fit on the page is not printed.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

class CDC;

struct OpenFormatSummaryPage {
    struct InfoLine {
        QString text;
        bool leftToRight = false; // a path: left to right in both directions
    };

    QString title;
    std::vector<InfoLine> infoLines; // the table follows the last one
    std::vector<double> columnWidths; // fractions of the page's width
    QStringList headings;
    std::vector<QStringList> rows;
    QString exportedUsing; // the software, its registration number, the run's date and time
};

// "• label value"; the marker opens every information line.
QString OpenFormatInfoLine(const QString& label, const QString& value = QString());

void DrawOpenFormatSummaryPage(CDC* dc, const QRect& rect, const OpenFormatSummaryPage& page);
