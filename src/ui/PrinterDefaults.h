// The application's default printer and its settings: the printer the print
// preview measures with, whose orientation the Landscape box and some
// reports change for later previews. Without an installed printer the
// default is a PDF printer, so previews and printing to a file still work.
#pragma once

#include <QPrinter>

#include <memory>

enum : int { DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2 };

class PrinterDefaults {
public:
    // The shared printer, made on first use.
    static QPrinter& printer();
    static int GetOrientation();
    static void SetOrientation(int orientation);
    // A new printer with the default's settings, for one printing run.
    static std::unique_ptr<QPrinter> makeRunPrinter();
    // Forgets the shared printer (tests start from the defaults).
    static void reset();

private:
    static std::unique_ptr<QPrinter>& shared();
};
