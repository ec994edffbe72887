// Reading printed PDF files back with poppler's tools, through the shared
// reader of printouts: page count, page size, the text of a page and where a
// word stands on it.
#pragma once

#include "PrintedWords.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

inline QString run(const QString& program, const QStringList& arguments) { return RunPdfTool(program, arguments); }

inline int pdfPageCount(const QString& pdf) { return PdfPageCount(pdf); }

inline QString pdfPageText(const QString& pdf, int page) { return PdfPageText(pdf, page); }

// The left edge of every place a word stands on a page, in points.
inline QList<double> wordLefts(const QString& pdf, int page, const QString& word)
{
    const QString html
        = run("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    QList<double> lefts;
    const QRegularExpression pattern(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>%1</word>")
                                         .arg(QRegularExpression::escape(word)));
    for (auto it = pattern.globalMatch(html); it.hasNext();)
        lefts << it.next().captured(1).toDouble();
    return lefts;
}

inline double pdfPageWidth(const QString& pdf)
{
    const auto match = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+)")).match(run("pdfinfo", {pdf}));
    return match.captured(1).toDouble();
}

// The names of the fonts a PDF file embeds.
inline QString pdfFonts(const QString& pdf) { return run("pdffonts", {pdf}); }
