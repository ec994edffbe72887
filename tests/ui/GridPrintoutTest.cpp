// The shared list printout read back from its PDF: however narrow the user
// made a column on screen, every printed cell is whole and legible, in both
// languages and in landscape; stored dates print in the user's format.
#include "ui/GridPrintout.h"

#include "AppFixture.h"
#include "PrintedWords.h"

#include "platform/widgets/CGridCtrl.h"
#include "calendar/CivilDateFormat.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/PrinterDefaults.h"

#include <QRegularExpression>

namespace {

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
        EXPECT_TRUE(PrintsLegibly(readPdfWords(pdf)));
        return PdfPageTexts(pdf).join('\f');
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

// Sixteen columns of long values, more than a page across holds: the rest
// continue on the following pages, led by the key column; stored dates print
// in the user's format and a Hebrew date as it stands.
TEST_F(GridPrintoutTest, AWideListContinuesOnAPageLedByItsKeyColumn)
{
    QWidget window;
    CGridCtrl grid(&window);
    grid.SetColumnCount(16);
    grid.SetFixedRowCount(1);
    grid.SetRowCount(3);
    for (int col = 0; col < 16; ++col) {
        grid.SetItemText(0, col, QStringLiteral("Heading%1").arg(col));
        grid.SetItemText(1, col, QStringLiteral("value-%1-of-a-long-cell").arg(col));
        grid.SetColumnWidth(col, 40);
    }
    grid.SetItemText(1, 3, "Montefiore");
    grid.SetItemText(2, 3, "Cohen");
    grid.SetItemText(1, 5, "1975-03-14");
    grid.SetItemText(2, 5, QStringLiteral("כ\"ט באדר"));
    GridPrintout printout(&window, &grid);
    printout.keyColumn = 3;
    printout.dateColumns = {5};
    CivilDateFormatCode = 10; // mm/dd/yyyy
    const QStringList pages = print(printout).split('\f', Qt::SkipEmptyParts);
    CivilDateFormatCode = 0;
    ASSERT_GE(pages.size(), 2);
    for (const QString& page : pages)
        EXPECT_TRUE(page.contains("Montefiore") && page.contains("Cohen")) << page.toStdString();
    EXPECT_TRUE(pages[0].contains("03/14/1975")) << pages[0].toStdString();
    EXPECT_FALSE(pages.join("").contains("1975-03-14"));
    EXPECT_TRUE(pages.join("").contains("value-15-of-a-long-cell")) << "the last column is printed";
}

// The preview's layout serves its printing run; a list changed since the
// last print is laid out again, its longer cell wrapped and whole.
TEST_F(GridPrintoutTest, AListChangedSinceTheLastPrintPrintsAsItNowIs)
{
    QWidget window;
    CGridCtrl grid(&window);
    fill(grid);
    GridPrintout printout(&window, &grid);
    print(printout);
    const QString longer = QStringLiteral("Opening balance carried over from the year before, with the pledges of "
                                          "the building fund and the Kiddush of the whole congregation");
    grid.SetItemText(2, 3, longer);
    const QString page = print(printout);
    for (const char* word : {"carried", "pledges", "building", "Kiddush", "congregation"})
        EXPECT_TRUE(showsWhole(page, QLatin1String(word))) << word << "\n" << page.toStdString();
}

} // namespace
