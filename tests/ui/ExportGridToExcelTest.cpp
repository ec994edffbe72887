/*
 * Exports one small grid in the formats the program offers and compares the files with the
 * expected text. The tests go at it on two levels: WriteGridToFile writes straight to a path,
 * whose suffix picks CSV or XML, while ExportGridToExcel first asks for the path in a modal dialog
 * that a queued timer answers. The ANSI code page and the loaded language are shared by the whole
 * process, so the tests that change them set them back. A last test has LibreOffice read the XML
 * as an independent check.
 */
#include "ui/ExportGridToExcel.h"
#include "ui/PrintJobName.h"

#include "TestSupport.h"
#include "core/LanguageDocument.h"
#include "ui/FileFilters.h"
#include "platform/widgets/CGridCtrl.h"
#include "platform/TextConversion.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace {

using testsupport::fileBytes;

// The list the export tests share: numbers, Hebrew text, quotes, a hidden
// column, a check column, and a column the user dragged to the front.
std::unique_ptr<CGridCtrl> makeMembersGrid()
{
    auto grid = std::make_unique<CGridCtrl>();
    grid->SetFixedRowCount(1);
    // Just the heading row exists at first; InsertRow below adds the data rows after it.
    grid->SetRowCount(1);
    for (const char* heading : {"Id", "Name", "Secret", "Amount", "Paid", "Comment"})
        grid->InsertColumn(QString::fromUtf8(heading));
    // These types make the export write bare numbers: "12 kg" comes out as 12 and "1250.5" as
    // 1250.50. The other columns come out as text.
    grid->SetColumnType(0, GRID_TYPE_INTEGER);
    grid->SetColumnType(3, GRID_TYPE_DECIMAL);
    struct Row {
        const char* id;
        const char* name;
        const char* amount;
        bool paid;
        const char* comment;
    };
    // The rows cover a number with a unit, quotes and a comma inside a name, an apostrophe, empty
    // numbers, a line break within a cell and negative values.
    const Row rows[] = {
        {"12 kg", "כהן, \"דוד\"", "1250.5", true, "it's"},
        {"", "Levi", "", false, "two\nlines"},
        {"-3", "שרה", "-0.25", false, ""},
    };
    for (const Row& r : rows) {
        const int row = grid->InsertRow(QString::fromUtf8(r.id));
        grid->SetItemText(row, 1, QString::fromUtf8(r.name));
        grid->SetItemText(row, 2, QStringLiteral("hidden"));
        grid->SetItemText(row, 3, QString::fromUtf8(r.amount));
        grid->SetCellType(row, 4, GridCellType::Check);
        grid->GetCheckCell(row, 4).SetCheck(r.paid);
        grid->SetItemText(row, 5, QString::fromUtf8(r.comment));
    }
    // Width zero is what hides the "Secret" column; its cells still hold text, so a leak into a
    // file would show.
    grid->SetColumnWidth(2, 0);
    // Moved after the cells are filled, since the loop above addresses columns by their first
    // positions. The shown order becomes Amount, Id, Name, Paid, Comment.
    grid->MoveColumn(3, 0);
    return grid;
}

} // namespace

TEST(ExportGridToExcel, CsvHoldsTheShownColumnsInDisplayOrderWithTypedNumbersAndChecks)
{
    testsupport::ScratchDir dir;
    auto grid = makeMembersGrid();
    struct Case {
        bool emptyAsZero;
        const char* secondRow;
    };
    // The second data row has neither Id nor Amount. With emptyAsZero they become 0.00 and 0, in
    // the form of their column types; without it they are empty quoted texts. The line break in
    // its comment becomes a space either way.
    const Case cases[] = {
        {true, "0.00,0,\"Levi\",\"\",\"two lines\","},
        {false, "\"\",\"\",\"Levi\",\"\",\"two lines\","},
    };
    for (const Case& c : cases) {
        const QString path = dir.file("members.csv");
        ASSERT_EQ(EXPORT_DONE, WriteGridToFile(*grid, path, true, c.emptyAsZero));
        // The whole file is compared: the UTF-8 mark, a title line, a blank line, the headings and
        // the rows, with a comma after the last cell too. Quotes inside a name are doubled, and a
        // checked cell is "X", an unchecked one empty.
        const QByteArray expected = QByteArray("\xEF\xBB\xBF")
            + QString::fromUtf8("\"Velmora2\",\r\n\r\n"
                                "\"Amount\",\"Id\",\"Name\",\"Paid\",\"Comment\",\r\n"
                                "1250.50,12,\"כהן, \"\"דוד\"\"\",\"X\",\"it's\",\r\n")
                  .toUtf8()
            + QByteArray(c.secondRow) + "\r\n" + QString::fromUtf8("-0.25,-3,\"שרה\",\"\",\"\",\r\n").toUtf8();
        EXPECT_EQ(expected, fileBytes(path)) << "empty as zero " << c.emptyAsZero;
    }
}

TEST(ExportGridToExcel, AnsiCsvUsesTheHebrewCodePageWithoutAMark)
{
    testsupport::ScratchDir dir;
    auto grid = makeMembersGrid();
    SetAnsiCodePage(CodePage::Windows1255);
    const QString path = dir.file("ansi.csv");
    ASSERT_EQ(EXPORT_DONE, WriteGridToFile(*grid, path, false, true));
    // Put back before the file is examined, because the code page is a process-wide setting that
    // later tests would inherit.
    SetAnsiCodePage(CodePage::Windows1252);
    const QByteArray text = fileBytes(path);
    EXPECT_TRUE(text.startsWith("\"Velmora2\",\r\n"));
    // The bytes are the two Hebrew words of the first name in Windows-1255, one byte a letter,
    // with the inner quotes doubled as in the UTF-8 file.
    EXPECT_TRUE(text.contains("\"\xEB\xE4\xEF, \"\"\xE3\xE5\xE3\"\"\""));
}

TEST(ExportGridToExcel, XmlSpreadsheetLeavesTheHiddenColumnOutEverywhere)
{
    testsupport::ScratchDir dir;
    auto grid = makeMembersGrid();
    const QString path = dir.file("members.xml");
    ASSERT_EQ(EXPORT_DONE, WriteGridToFile(*grid, path, true, true));
    const QString text = QString::fromUtf8(fileBytes(path));
    EXPECT_FALSE(text.contains(QStringLiteral("hidden")));
    EXPECT_FALSE(text.contains(QStringLiteral("Secret")));
    // Six columns less the hidden one make 5. The count and the cells must agree, since the cells
    // carry no column index and a reader places them by order.
    EXPECT_TRUE(text.contains(QStringLiteral("<Table ss:ExpandedColumnCount=\"5\">\r\n"
                                             "   <Column ss:AutoFitWidth=\"1\"/>\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("   <Row ss:StyleID=\"s21\">\r\n"
                                             "    <Cell><Data ss:Type=\"String\">Amount</Data></Cell>\r\n")));
    // The decimal and integer cells are typed as numbers with a style of their own, so a
    // spreadsheet can calculate with them; quotes and apostrophes in text are escaped as XML
    // entities.
    EXPECT_TRUE(text.contains(
        QStringLiteral("    <Cell ss:StyleID=\"s23\"><Data ss:Type=\"Number\">1250.50</Data></Cell>\r\n"
                       "    <Cell ss:StyleID=\"s22\"><Data ss:Type=\"Number\">12</Data></Cell>\r\n"
                       "    <Cell><Data ss:Type=\"String\">כהן, &quot;דוד&quot;</Data></Cell>\r\n"
                       "    <Cell><Data ss:Type=\"String\">X</Data></Cell>\r\n"
                       "    <Cell><Data ss:Type=\"String\">it&apos;s</Data></Cell>\r\n")));
    // Unlike the CSV, the XML keeps a line break inside a cell, as a character reference.
    EXPECT_TRUE(text.contains(QStringLiteral("two&#xA;lines")));
}

TEST(ExportGridToExcel, GridsWithoutDataRowsOrWithoutRowsAtAll)
{
    testsupport::ScratchDir dir;
    auto headingOnly = makeMembersGrid();
    // The fixed heading row stays, so the file still ends with the headings; the grid without rows
    // below gives just the title and the blank line. Both count as done, not as failures.
    headingOnly->DeleteNonFixedRows();
    ASSERT_EQ(EXPORT_DONE, WriteGridToFile(*headingOnly, dir.file("h.csv"), true, true));
    EXPECT_EQ(QByteArray("\xEF\xBB\xBF\"Velmora2\",\r\n\r\n\"Amount\",\"Id\",\"Name\",\"Paid\",\"Comment\",\r\n"),
        fileBytes(dir.file("h.csv")));

    CGridCtrl empty;
    ASSERT_EQ(EXPORT_DONE, WriteGridToFile(empty, dir.file("e.csv"), true, true));
    EXPECT_EQ(QByteArray("\xEF\xBB\xBF\"Velmora2\",\r\n\r\n"), fileBytes(dir.file("e.csv")));
}

TEST(ExportGridToExcel, AsksForTheFileAndReportsNoGridAndUnwritableFiles)
{
    testsupport::ScratchDir dir;
    auto grid = makeMembersGrid();
    // No answer is queued for a dialog here, so a null grid has to be turned down before one
    // opens.
    EXPECT_EQ(EXPORT_NO_GRID, ExportGridToExcel(nullptr, nullptr, QStringLiteral("Index"), true, true));

    // The dialog proposes the list as its print is named, with the XML
    // suffix; the typed name's suffix, not the filter, decides the format.
    auto answerDialog = [](const QString& path, int filter, QString* proposed) {
        // ExportGridToExcel blocks while its dialog is open, so the answer is queued before the
        // call and runs in the dialog's own event loop. The path is captured by value because the
        // timer fires after this lambda has returned.
        QTimer::singleShot(0, [=] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (proposed)
                *proposed = dialog->findChild<QLineEdit*>()->text() + "|" + dialog->defaultSuffix();
            // An empty path stands for a user who cancels; the export then returns EXPORT_DONE and
            // not an error.
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectNameFilter(dialog->nameFilters().at(filter));
            dialog->selectFile(path);
            // Called by name because accept() is protected in QFileDialog.
            QMetaObject::invokeMethod(dialog, "accept");
        });
    };
    QString proposed;
    answerDialog(QString(), 0, &proposed);
    EXPECT_EQ(EXPORT_DONE, ExportGridToExcel(nullptr, grid.get(), QStringLiteral("Index"), true, true));
    EXPECT_EQ(PrintJobName(QStringLiteral("Index")) + QStringLiteral(".xml|xml"), proposed);

    // The XML kind is selected but the name ends in .CSV: the suffix wins, in capitals too, and
    // the file starts with the UTF-8 mark of a CSV.
    answerDialog(dir.file("TYPED.CSV"), 0, nullptr);
    EXPECT_EQ(EXPORT_DONE, ExportGridToExcel(nullptr, grid.get(), QStringLiteral("Index"), true, true));
    EXPECT_TRUE(fileBytes(dir.file("TYPED.CSV")).startsWith("\xEF\xBB\xBF\"Velmora2\","));

    // The folder "gone" does not exist, so the file cannot be created.
    answerDialog(dir.file("gone/list.xml"), 0, nullptr);
    EXPECT_EQ(EXPORT_WRITE_FAILED, ExportGridToExcel(nullptr, grid.get(), QStringLiteral("Index"), true, true));
}

// A Hebrew user's save dialog names the kinds of file in Hebrew, and the
// third kind still writes CSV in the Hebrew code page.
TEST(ExportGridToExcel, TheFileKindsAreNamedInTheUsersLanguage)
{
    testsupport::ScratchDir dir;
    auto grid = makeMembersGrid();
    ASSERT_TRUE(LoadLanguageFile(QStringLiteral(VELMORA_SOURCE_DIR "/languages/Hebrew.xml")));
    QStringList offered;
    // Capturing by reference works here because the export call below blocks until the dialog
    // closes, while the locals are still alive.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        offered = dialog->nameFilters();
        // Two of the kinds share the .csv suffix, so the suffix alone cannot tell them apart; the
        // selected kind settles the encoding. value() gives an empty string if fewer kinds are
        // offered, where at() would stop the test program.
        dialog->selectNameFilter(offered.value(2));
        dialog->selectFile(dir.file("list.csv"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_EQ(EXPORT_DONE, ExportGridToExcel(nullptr, grid.get(), QStringLiteral("Index"), true, true));
    // Cleared before the checks, so that the last one sees the English names again and later tests
    // do not start in Hebrew.
    LanguageDocument::Clear();
    EXPECT_EQ(offered,
        (QStringList {QStringLiteral("גיליון Excel בתבנית XML \u200E(*.xml)"),
            QStringLiteral("ערכים מופרדים בפסיקים בקידוד UTF-8 (CSV) \u200E(*.csv)"),
            QStringLiteral("ערכים מופרדים בפסיקים (CSV) \u200E(*.csv)")}))
        << "a left-to-right mark keeps each Hebrew kind's patterns whole, and the dialog still reads them";
    EXPECT_FALSE(fileBytes(dir.file("list.csv")).startsWith("\xEF\xBB\xBF")) << "the ANSI kind writes no mark";
    EXPECT_TRUE(PictureFileFilters().startsWith(QStringLiteral("All Pictures (*.jpg *.gif *.bmp *.png);;")))
        << "English again once the Hebrew file is gone";
}

// An independent reader: LibreOffice converts the spreadsheet to CSV. The
// check runs where LibreOffice is installed (scripts/check-export installs it).
TEST(ExportGridToExcel, OpensInLibreOfficeWithTheRightCells)
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed (scripts/check-export installs it)";
    testsupport::ScratchDir dir;
    auto grid = makeMembersGrid();
    const QString xml = dir.file("members.xml");
    ASSERT_EQ(EXPORT_DONE, WriteGridToFile(*grid, xml, true, true));

    QProcess convert;
    convert.setWorkingDirectory(dir.path());
    // A profile inside the scratch folder keeps the run apart from the user's own LibreOffice
    // settings and from an instance already open.
    convert.start(office,
        {"-env:UserInstallation=file://" + dir.file("profile"), "--headless", "--convert-to",
            "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false", "--outdir", dir.file("out"), xml});
    ASSERT_TRUE(convert.waitForFinished(120000));
    QFile csv(dir.file("out/members.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << convert.readAllStandardError().toStdString();
    const QString cells = QString::fromUtf8(csv.readAll());
    // Numbers come back as values, not as written: 1250.50 reads as 1250.5, and the empty numbers,
    // exported as zero, as 0. The line break survives inside its quoted cell.
    const QString expected = QString::fromUtf8("Amount,Id,Name,Paid,Comment\n"
                                               "1250.5,12,\"כהן, \"\"דוד\"\"\",X,it's\n"
                                               "0,0,Levi,,\"two\nlines\"\n"
                                               "-0.25,-3,שרה,,\n");
    // Carriage returns are dropped so that the comparison does not depend on the line endings the
    // converter writes.
    EXPECT_EQ(expected, QString(cells).remove(u'\r'));
}
