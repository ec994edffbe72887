// Reading printed PDF files back with poppler's tools: page count, page
// size, the text of a page and where a word stands on it.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int pdfPageCount(const QString& pdf)
{
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run("pdfinfo", {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

inline QString pdfPageText(const QString& pdf, int page)
{
    return run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-layout", pdf, "-"});
}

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
