// The export of every list window: asks for a file name and writes the
// grid's shown columns, in their display order, as an Excel XML spreadsheet
// or CSV (UTF-8 or ANSI, by the chosen filter).
#pragma once

#include <QString>

class CGridCtrl;
class QWidget;

// Results of ExportGridToExcel.
enum : int {
    EXPORT_DONE = 0, // written, or the user cancelled
    EXPORT_NO_GRID = 1,
    EXPORT_WRITE_FAILED = 2, // the caller shows ("Global", "ERROR_ACCESS_FILE")
};

// The file is offered as the window's print offers its PDF: in the folder
// of the prints, named by the synagogue and `document`, the list as its print
// names it in the user's language ("Members Index", "אלפון חברים").
int ExportGridToExcel(
    QWidget* parent, CGridCtrl* grid, const QString& document, bool xmlByDefault, bool exportEmptyAsZero);

// The writing half, for a path already chosen: XML or CSV by the path's
// suffix; utf8 false writes a CSV file in the ANSI code page.
int WriteGridToFile(const CGridCtrl& grid, const QString& path, bool utf8, bool exportEmptyAsZero);
