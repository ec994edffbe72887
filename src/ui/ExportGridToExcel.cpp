/*
 * Asks the user for a file, then writes a grid's visible columns to it through CExcel. The dialog
 * half yields a path and the index of the chosen filter, and that index decides the encoding
 * handed to WriteGridToFile. The writing half shows no dialog: it registers its styles, opens the
 * file, then sends fixed rows as headings and the other rows cell by cell according to column
 * type. A failed open or close is returned as a code for the caller to report.
 */
#include "ui/ExportGridToExcel.h"

#include "platform/widgets/CGridCtrl.h"
#include "platform/LeadingNumber.h"
#include "ui/CExcel.h"
#include "ui/FileChooserColumns.h"
#include "ui/FileFilters.h"
#include "ui/PrintJobName.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// The filters the file dialog offers, as the Windows dialog lists them: the
// third entry writes CSV in the ANSI code page.
QStringList exportFilters() { return SpreadsheetFileFilters(true); }
// An index into exportFilters(), so it must follow the order SpreadsheetFileFilters(true) builds:
// XML 0, UTF-8 CSV 1, ANSI CSV 2.
constexpr int kAnsiCsvFilter = 2;

struct ChosenFile {
    QString path;
    // Kept beside the path because both CSV kinds end in .csv, so the path alone cannot tell their
    // encodings apart.
    int filter = 0;
};

std::optional<ChosenFile> askForFile(QWidget* parent, const QString& document, bool xmlByDefault)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(exportFilters());
    dialog.selectNameFilter(exportFilters().at(xmlByDefault ? 0 : 1));
    const QString suffix = xmlByDefault ? QStringLiteral("xml") : QStringLiteral("csv");
    dialog.setDefaultSuffix(suffix);
    const QString offered = OfferedFileOfJob(PrintJobName(document), suffix);
    dialog.setDirectory(QFileInfo(offered).absolutePath());
    dialog.selectFile(QFileInfo(offered).fileName());
    ShowChooserTheProgramsWay(dialog);
    // A name typed without a suffix takes the suffix of the chosen kind, and
    // the name offered follows the kind chosen.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        const QString chosen = exportFilters().indexOf(filter) == 0 ? QStringLiteral("xml") : QStringLiteral("csv");
        dialog.setDefaultSuffix(chosen);
        // The name box is a child of Qt's own dialog; where it is not found, only the default
        // suffix changes. With "Members.csv" typed, choosing XML chops four characters and appends
        // ".xml". Switching between the two CSV kinds leaves a .csv name as it is.
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString other = chosen == u"xml" ? QStringLiteral(".csv") : QStringLiteral(".xml");
        if (name && name->text().endsWith(other, Qt::CaseInsensitive))
            name->setText(name->text().chopped(other.size()) + u'.' + chosen);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return ChosenFile {dialog.selectedFiles().front(), int(exportFilters().indexOf(dialog.selectedNameFilter()))};
}

void writeDataCell(
    CExcel& excel, const CGridCtrl& grid, int row, int col, bool exportEmptyAsZero, int integerStyle, int decimalStyle)
{
    // Check cells are settled before the empty-text test, so an unchecked one stays blank even
    // when exportEmptyAsZero is set.
    if (grid.IsCheckCell(row, col)) {
        excel.WriteCell(grid.GetCell(row, col)->checked ? QStringLiteral("X") : QString(), -1, false);
        return;
    }
    const QString text = grid.GetItemText(row, col);
    // An empty cell is still written, which keeps the later cells of the row under their headings.
    // With exportEmptyAsZero the empty text goes on to the switch, where only integer and decimal
    // columns treat it as a number.
    if (text.isEmpty() && !exportEmptyAsZero) {
        excel.WriteCell(text, -1, false);
        return;
    }
    switch (grid.GetColumnType(col)) {
    case GRID_TYPE_INTEGER:
        excel.WriteInteger(LeadingInteger(text), integerStyle);
        break;
    case GRID_TYPE_DECIMAL:
        excel.WriteNumber(LeadingDecimal(text), decimalStyle);
        break;
    default:
        excel.WriteCell(text, -1, false);
        break;
    }
}

} // namespace

int ExportGridToExcel(
    QWidget* parent, CGridCtrl* grid, const QString& document, bool xmlByDefault, bool exportEmptyAsZero)
{
    if (!grid)
        return EXPORT_NO_GRID;
    const std::optional<ChosenFile> chosen = askForFile(parent, document, xmlByDefault);
    if (!chosen)
        return EXPORT_DONE;
    // Only filter 2 turns UTF-8 off; XML passes true, as does an index of -1 from a filter that
    // was not matched.
    return WriteGridToFile(*grid, chosen->path, chosen->filter != kAnsiCsvFilter, exportEmptyAsZero);
}

int WriteGridToFile(const CGridCtrl& grid, const QString& path, bool utf8, bool exportEmptyAsZero)
{
    CExcel excel;
    excel.Utf8 = utf8;
    const int headingStyle = excel.AddColumnStyle(CExcel::Bold, QString());
    const int integerStyle = excel.AddColumnStyle(CExcel::NumberInteger, QString());
    const int decimalStyle = excel.AddColumnStyle(CExcel::NumberDecimal, QString());
    if (!excel.Open(path))
        return EXPORT_WRITE_FAILED;
    excel.BeginWorksheet(QStringLiteral("Velmora2"));

    // Hidden columns (width 0) are left out of the file entirely.
    std::vector<int> shown;
    // The list holds grid column indexes in display order: with order 2, 0, 1 and column 0 hidden
    // it becomes 2, 1. Headings and data both walk it, so they stay aligned.
    for (int col : grid.GetColumnOrder())
        if (grid.GetColumnWidth(col) > 0)
            shown.push_back(col);
    for (size_t i = 0; i < shown.size(); ++i)
        excel.AddColumnWidth(0);

    for (int row = 0; row < grid.GetRowCount(); ++row) {
        const bool heading = row < grid.GetFixedRowCount();
        excel.BeginRow(heading ? headingStyle : -1, 0);
        for (int col : shown) {
            if (heading)
                excel.WriteCell(grid.GetItemText(row, col), -1, false);
            else
                writeDataCell(excel, grid, row, col, exportEmptyAsZero, integerStyle, decimalStyle);
        }
    }
    // Close is tested too, so a failure it reports reaches the caller instead of passing for a
    // finished export.
    return excel.Close() ? EXPORT_DONE : EXPORT_WRITE_FAILED;
}
