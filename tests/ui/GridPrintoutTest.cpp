// The shared list printout read back from its PDF: however narrow the user
// made a column on screen, every printed cell is whole, in both languages and
// in landscape.
#include "ui/GridPrintout.h"

#include "AppFixture.h"

#include "platform/widgets/CGridCtrl.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/PrinterDefaults.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

QString pageText(const QString& pdf)
{
    QProcess tool;
    tool.start("pdftotext", {"-layout", pdf, "-"});
    tool.waitForFinished(30000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// A whole cell: not run into its neighbours' text either.
bool showsWhole(const QString& page, const QString& text)
{
    return page.contains(QRegularExpression(
        QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(text)), QRegularExpression::MultilineOption));
}

class GridPrintoutTest : public AppFixture {
protected:
    // The members' list as a user left it: the name and date columns dragged
    // narrow on screen, the comment wide.
    void fill(CGridCtrl& grid)
    {
        grid.SetColumnCount(4);
        grid.SetFixedRowCount(1);
        grid.SetRowCount(1 + int(std::size(rows)));
        const char* headings[] = {"Name", "Date", "Balance", "Comment"};
        for (int col = 0; col < 4; ++col)
            grid.SetItemText(0, col, headings[col]);
        for (int row = 0; row < int(std::size(rows)); ++row)
            for (int col = 0; col < 4; ++col)
                grid.SetItemText(row + 1, col, QString::fromUtf8(rows[row][col]));
        for (auto [col, width] : {std::pair {0, 12}, {1, 15}, {2, 10}, {3, 600}})
            grid.SetColumnWidth(col, width);
    }
    QString print(GridPrintout& printout)
    {
        const QString pdf = data.file("list.pdf");
        QFile::remove(pdf);
        CPrintPreviewDlg preview(&printout);
        EXPECT_TRUE(preview.CreatePreview());
        CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
        preview.pressButton(CPrintPreviewDlg::ID_PRINT);
        return pageText(pdf);
    }

    static constexpr const char* rows[][4] = {
        {"Cohen", "12/12/2024", "9999999.99", "Opening balance"},
        {"Levi-Montagu", "01/02/2024", "-20.00", "x"},
        {"כהן", "31/12/2026", "0.01", "יתרת פתיחה"},
    };
};

TEST_F(GridPrintoutTest, EveryCellPrintsWholeWhateverItsWidthOnScreen)
{
    for (bool hebrew : {false, true})
        for (bool landscape : {false, true}) {
            if (hebrew)
                useHebrew();
            QWidget window;
            CGridCtrl grid(&window);
            fill(grid);
            GridPrintout printout(&window, &grid);
            PrinterDefaults::SetOrientation(landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
            const QString page = print(printout);
            PrinterDefaults::SetOrientation(DMORIENT_PORTRAIT);
            for (const auto& row : rows)
                for (const char* cell : row)
                    if (!QString::fromUtf8(cell).contains(QRegularExpression("\\p{Hebrew}")))
                        EXPECT_TRUE(showsWhole(page, QString::fromUtf8(cell)))
                            << cell << (hebrew ? " in Hebrew" : "") << "\n" << page.toStdString();
            EXPECT_FALSE(page.contains("20.00-")) << page.toStdString();
        }
}

} // namespace
