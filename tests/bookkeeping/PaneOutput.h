// What a list pane prints and exports, read back: every printed page's text
// through a PDF and the poppler tools, and the file the export wrote.
#pragma once

#include "PrintedWords.h"
#include "core/LanguageDocument.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/PrintJobName.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace testsupport {

// Prints every page of the pane into the PDF and gives the pages' texts.
inline QStringList PrintedPages(QWidget* pane, const QString& pdf)
{
    QFile::remove(pdf);
    CPrintPreviewDlg preview(pane);
    EXPECT_TRUE(preview.CreatePreview());
    CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
    preview.pressButton(CPrintPreviewDlg::ID_PRINT);
    return PdfPageTexts(pdf);
}

// The words of one printed page gathered into the rows they stand on (the
// same top, to half a point), top to bottom, each row's words left to right,
// as poppler reads them back with their boxes.
inline QList<QStringList> PrintedRows(const QString& pdf, int page)
{
    const QString boxes = RunPdfTool(QStringLiteral("pdftotext"),
        {"-bbox-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    QMap<double, QMap<double, QString>> rows; // top, then left
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        double top = match.captured(2).toDouble();
        for (double known : rows.keys())
            if (qAbs(known - top) <= 0.5)
                top = known;
        rows[top].insert(match.captured(1).toDouble(), match.captured(3).replace(QStringLiteral("&amp;"), QStringLiteral("&")));
    }
    QList<QStringList> list;
    for (const auto& row : rows)
        list << row.values();
    return list;
}

// Whether the printed row holds the word. Poppler gives a right-to-left
// word letter by letter in the order drawn, so a word without digits also
// counts when its letters stand in the row forwards or backwards; amounts
// must stand whole.
inline bool PrintedRowHolds(const QStringList& row, const QString& word)
{
    if (row.contains(word))
        return true;
    if (word.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return false;
    const QString letters = row.join(QString());
    QString backwards = word;
    std::reverse(backwards.begin(), backwards.end());
    return letters.contains(word) || letters.contains(backwards);
}

// The printed row that holds every one of the words; empty when none does.
inline QStringList PrintedRowWith(const QList<QStringList>& rows, const QStringList& words)
{
    for (const QStringList& row : rows)
        if (std::all_of(words.begin(), words.end(), [&row](const QString& w) { return PrintedRowHolds(row, w); }))
            return row;
    return {};
}

// The rows as lines of words, for a failure's message.
inline std::string PrintedRowsText(const QList<QStringList>& rows)
{
    QStringList lines;
    for (const QStringList& row : rows)
        lines << row.join(u' ');
    return lines.join(u'\n').toStdString();
}

// The export offers the list under its print's name: the print job's name of
// the report's title (its period after it where the pane filters dates),
// with the spreadsheet's suffix.
inline ::testing::AssertionResult OffersThePrintsName(const QString& proposed, const char* reportKey)
{
    const QString job = PrintJobName(Translate(QStringLiteral("Reports"), QLatin1String(reportKey)));
    if (proposed.startsWith(job) && proposed.endsWith(QStringLiteral(".xml")))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << proposed.toStdString() << " is not offered as " << job.toStdString();
}

// Answers the export's file dialog with the path; gives the name it proposed.
inline void AnswerExportDialog(const QString& path, QString* proposed)
{
    QTimer::singleShot(0, [path, proposed] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        *proposed = dialog->findChild<QLineEdit*>()->text();
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

} // namespace testsupport
