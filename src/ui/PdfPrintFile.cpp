#include "ui/PdfPrintFile.h"

#include "core/DirectionalIsolate.h"
#include "core/LanguageDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include <cstdio>

PdfPrintFile::PdfPrintFile(QPrinter& printer)
{
    if (printer.outputFileName().isEmpty())
        return;
    target_ = QFileInfo(printer.outputFileName()).absoluteFilePath();
    earlierFile_ = QFileInfo::exists(target_);
    QFile::remove(part());
    // The format follows the name's suffix unless set: a part file is a PDF too.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(part());
}

PdfPrintFile::~PdfPrintFile()
{
    if (intoFile() && !finished_)
        QFile::remove(part());
}

bool PdfPrintFile::finish()
{
    if (!intoFile())
        return true;
    // std::rename puts the new file in place of an earlier one in one step,
    // where QFile::rename would refuse it or copy.
    finished_ = std::rename(QFile::encodeName(part()).constData(), QFile::encodeName(target_).constData()) == 0;
    return finished_;
}

QString PdfPrintFile::notSavedText(bool cancelled) const
{
    const char* key = !cancelled ? "PRINT_FILE_NOT_WRITTEN"
        : earlierFile_           ? "PRINT_CANCELLED_FILE_KEPT"
                                 : "PRINT_CANCELLED_NO_FILE";
    return Translate(QStringLiteral("PrintPreview"), QLatin1String(key)).arg(IsolatedPath(target_));
}
