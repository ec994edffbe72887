#include "ui/PrinterDefaults.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPrinterInfo>

namespace {

// Printers print at their own resolution; a PDF is made at a printer's.
constexpr int kPdfResolution = 600;

void configure(QPrinter& printer)
{
    const QPrinterInfo installed = QPrinterInfo::defaultPrinter();
    if (!installed.isNull()) {
        printer.setPrinterName(installed.printerName());
    } else {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(kPdfResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        // Like a real printer, the PDF keeps a narrow edge it does not print on.
        printer.setPageMargins(QMarginsF(4, 4, 4, 4), QPageLayout::Millimeter);
    }
    printer.setFullPage(false);
}

} // namespace

std::unique_ptr<QPrinter>& PrinterDefaults::shared()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

QPrinter& PrinterDefaults::printer()
{
    if (!shared()) {
        shared() = std::make_unique<QPrinter>(QPrinter::HighResolution);
        configure(*shared());
        // The printer goes before the application object does.
        static const bool cleanupAdded = [] {
            qAddPostRoutine([] { shared().reset(); });
            return true;
        }();
        Q_UNUSED(cleanupAdded);
    }
    return *shared();
}

int PrinterDefaults::GetOrientation()
{
    return printer().pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
}

void PrinterDefaults::SetOrientation(int orientation)
{
    printer().setPageOrientation(orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait);
}

std::unique_ptr<QPrinter> PrinterDefaults::makeRunPrinter()
{
    const QPrinter& defaults = printer();
    auto run = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (defaults.outputFormat() == QPrinter::NativeFormat) {
        run->setPrinterName(defaults.printerName());
    } else {
        run->setOutputFormat(QPrinter::PdfFormat);
        run->setResolution(defaults.resolution());
    }
    run->setPageLayout(defaults.pageLayout());
    run->setFullPage(false);
    return run;
}

void PrinterDefaults::reset() { shared().reset(); }
