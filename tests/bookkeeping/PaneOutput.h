// What a list pane prints and exports, read back: every printed page's text
// through a PDF and the poppler tools, and the file the export wrote.
#pragma once

#include "ui/CPrintPreviewDlg.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

namespace testsupport {

inline QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Prints every page of the pane into the PDF and gives the pages' texts.
inline QStringList PrintedPages(QWidget* pane, const QString& pdf)
{
    QFile::remove(pdf);
    CPrintPreviewDlg preview(pane);
    EXPECT_TRUE(preview.CreatePreview());
    CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
    preview.pressButton(CPrintPreviewDlg::ID_PRINT);
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    QStringList texts;
    for (int page = 1; page <= pages; ++page)
        texts << runTool(QStringLiteral("pdftotext"),
            {"-f", QString::number(page), "-l", QString::number(page), "-layout", pdf, "-"});
    return texts;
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
