// Prints a window's report through its print preview into a PDF file, as
// the preview's Print button does, and reads the pages back as text with
// pdftotext, an independent reader.
#pragma once

#include "PrintedWords.h"
#include "platform/widgets/Dialog.h"
#include "ui/CPrintPreviewDlg.h"

#include <QFile>
#include <QStringList>

#include <functional>

namespace printed {

inline QStringList pageTexts(const QString& pdf) { return PdfPageTexts(pdf); }

// Runs the command that opens the preview, which prints at once into the
// file. With VELMORA_SCREENSHOTS set to a folder a copy is kept there for a
// human look.
inline QStringList printThrough(const QString& pdf, const std::function<void()>& openPreview)
{
    QFile::remove(pdf);
    CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
    Dialog::answerNextModal(CPrintPreviewDlg::ID_PRINT);
    openPreview();
    const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
    if (!folder.isEmpty()) {
        static int printed = 0;
        QFile::copy(pdf, QStringLiteral("%1/printed-%2.pdf").arg(folder).arg(++printed, 2, 10, QLatin1Char('0')));
    }
    return pageTexts(pdf);
}

} // namespace printed
