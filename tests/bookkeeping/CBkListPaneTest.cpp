// The behaviour every list pane shares, through a small pane over a table of
// its own: the period, F5, printing and export of what the grid shows, and
// the column layout kept under the pane's name.
#include "BookkeepingFixture.h"
#include "PaneOutput.h"

#include "bookkeeping/BkPaneTemplates.h"
#include "bookkeeping/CBkListPane.h"
#include "platform/widgets/CButtonST.h"
#include "platform/widgets/CGridCtrl.h"
#include "platform/widgets/FooButton.h"
#include "ui/CEditDate.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/ListHelpers.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTest>

namespace {

// One period for all the sample panes, as each real kind of pane has its own. It outlives the
// panes, so a date set in one is found by the next one opened, and SetUp has to reset it between
// tests.
ListPanePeriod samplePeriod;
// The first name is the one the column layout is stored under; the second is the key of the report
// title, used for the print heading and for the proposed export name.
const ListPaneTraits sampleTraits {"bk_sample", "MOVEMENTS_REPORT", -1, 2, true};

// Lists the rows of "sample_rows": a name, a date and an amount.
class SamplePane : public CBkListPane {
public:
    // Places by hand the controls a list pane works with, giving each the id the base class knows
    // it by. The widgets become children of the body, which deletes them.
    explicit SamplePane(AutoOpenDatabase* database)
        : CBkListPane(BkPaneTemplates::Payments, BkPanePayments, database, sampleTraits, samplePeriod)
    {
        auto place = [this](QWidget* widget, int id, QRect where) {
            widget->setParent(body());
            widget->setProperty("ctrlId", id);
            widget->setGeometry(where);
        };
        place(new QRadioButton(QStringLiteral("Show All Dates")), AllDates, {5, 5, 120, 20});
        place(new QRadioButton(QStringLiteral("Filter Dates")), FilterDates, {130, 5, 120, 20});
        place(new CEditDate, FromDate, {5, 30, 100, 22});
        place(new CEditDate, ToDate, {110, 30, 100, 22});
        place(new FooButton, PickFrom, {215, 30, 22, 22});
        place(new FooButton, PickTo, {240, 30, 22, 22});
        place(new CButtonST(QStringLiteral("Refresh")), RefreshButton, {270, 30, 80, 22});
        place(new FooButton, Print, {360, 30, 22, 22});
        place(new FooButton, Export, {390, 30, 22, 22});
        place(new CGridCtrl, Grid, {7, 60, 500, 300});
        resize(600, 500);
    }
    // Counts how often the list is read, so a test can tell a refresh from none. Mutable because
    // query() is const.
    mutable int queries = 0;

protected:
    // The order here sets the column numbers that fillRow writes to: name 0, date 1, amount 2.
    QList<ListPaneColumn> columns() const override
    {
        return {{"Accounting", "DONATION", 0}, {"Accounting", "RECEIPTS", 3}, {"Accounting", "BALANCE", 2}};
    }
    // The period limits the rows only while the date filter is on. Sorting by name fixes the row
    // order that the tests compare against.
    QString query() const override
    {
        ++queries;
        QString sql = QStringLiteral("SELECT name, date, amount FROM sample_rows");
        if (isDateFilterOn())
            sql += QStringLiteral(" WHERE") + periodCondition(QStringLiteral("date"));
        return sql + QStringLiteral(" ORDER BY name");
    }
    // Amounts are written with two decimals, so 10.1 is shown as 10.10, which is the form the
    // print test looks for.
    void fillRow(int row, const SQLite::Table& result) override
    {
        grid()->SetItemText(row, 0, result.Value(QStringLiteral("name")));
        grid()->SetItemText(row, 1, result.Value(QStringLiteral("date")));
        grid()->SetItemText(row, 2, QString::asprintf("%.2f", result.Value(QStringLiteral("amount")).toDouble()));
    }
};

// Each test builds its own SamplePane, since the period and the stored layout have to be in place
// before a pane is created.
class CBkListPaneTest : public BookkeepingFixture {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        // Without this the period left by one test would decide which rows the next one lists.
        samplePeriod = {};
        execute("CREATE TABLE sample_rows (name text, date text, amount real)");
        // Two rows fall inside 2024 and one on the last day of 2023, just outside a period that
        // starts on 1 January 2024.
        execute("INSERT INTO sample_rows VALUES ('Cohen', '2024-03-05', 10.1), ('Levi', '2024-07-01', 20.2), "
                "('Mizrahi', '2023-12-31', 5)");
    }
    // Writes the shared period directly, for the next pane to pick up as it is created.
    static void setPeriod(CivilDate from, CivilDate to) { samplePeriod = {from, to}; }
    // Tells the edit that it lost the focus, as tabbing out would, without needing an active
    // window. sendEvent handles it at once, so the result can be checked on the next line.
    static void leave(QWidget* edit)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
    }
    QStringList names(SamplePane& pane)
    {
        QStringList shown;
        for (int row = 1; row < pane.grid()->GetRowCount(); ++row)
            shown << pane.grid()->GetItemText(row, 0);
        return shown;
    }
    QStringList printToPdf(SamplePane& pane) { return testsupport::PrintedPages(&pane, data.file("list.pdf")); }
};

// The first pane starts with an empty shared period and must fill in the default year. The second
// finds dates already there and must keep them rather than go back to the default.
TEST_F(CBkListPaneTest, ThePeriodStartsAtTheDefaultYearAndIsKeptForTheKindOfPane)
{
    app->settings.Filter_Default_Year = 1;
    {
        SamplePane pane(&app->database);
        pane.Create();
        EXPECT_EQ(pane.period().from, GetFilterYearStart());
        EXPECT_EQ(pane.period().to, GetFilterYearEnd());
        EXPECT_EQ(pane.IsDlgButtonChecked(CBkListPane::FilterDates), BST_CHECKED);
        // A count of 1 is the heading alone: creating the pane has read no rows.
        EXPECT_EQ(pane.grid()->GetRowCount(), 1) << "the window refreshes a pane, not its opening";
    }
    setPeriod({1, 1, 2024}, {31, 12, 2024});
    SamplePane again(&app->database);
    again.Create();
    EXPECT_EQ(again.GetDlgItemText(CBkListPane::FromDate), "01/01/2024");
    again.Refresh();
    EXPECT_EQ(names(again), (QStringList {"Cohen", "Levi"}));
}

// Follows the query count through leaving a date unchanged, changing it, and turning the filter
// off and on.
TEST_F(CBkListPaneTest, OnlyAChangedDateRefreshes)
{
    setPeriod({1, 1, 2024}, {31, 12, 2024});
    SamplePane pane(&app->database);
    pane.Create();
    pane.Refresh();
    ASSERT_EQ(pane.queries, 1);
    leave(pane.item(CBkListPane::FromDate));
    EXPECT_EQ(pane.queries, 1) << "left unchanged: nothing is read";

    static_cast<CEditDate*>(pane.item(CBkListPane::FromDate))->SetDate(2, 1, 2024);
    leave(pane.item(CBkListPane::FromDate));
    EXPECT_EQ(pane.queries, 2);
    EXPECT_EQ(pane.period().from, CivilDate(2, 1, 2024));

    // Moving the end to 30 June leaves out Levi, whose row is dated 1 July.
    static_cast<CEditDate*>(pane.item(CBkListPane::ToDate))->SetDate(30, 6, 2024);
    leave(pane.item(CBkListPane::ToDate));
    EXPECT_EQ(names(pane), QStringList {"Cohen"});

    pane.pressButton(CBkListPane::AllDates);
    EXPECT_EQ(names(pane), (QStringList {"Cohen", "Levi", "Mizrahi"}));
    EXPECT_FALSE(pane.IsDlgItemEnabled(CBkListPane::FromDate));
    // Showing all dates switches the filter off but doesn't clear it, so going back to filtering
    // lists the same single row.
    EXPECT_EQ(pane.period().to, CivilDate(30, 6, 2024)) << "kept for later";
    pane.pressButton(CBkListPane::FilterDates);
    EXPECT_EQ(names(pane), QStringList {"Cohen"});
}

// A typed date normally counts when its field loses the focus, and F5 leaves the focus where it
// is. The key must therefore take the date first and then read the list, once and not twice.
TEST_F(CBkListPaneTest, F5TakesADateBeingTyped)
{
    setPeriod({1, 1, 2024}, {31, 12, 2024});
    SamplePane pane(&app->database);
    pane.Create();
    pane.Refresh();
    auto* from = static_cast<CEditDate*>(pane.item(CBkListPane::FromDate));
    from->setFocus();
    ASSERT_EQ(pane.focusWidget(), from);
    from->SetDate(1, 6, 2024);
    QTest::keyClick(from, Qt::Key_F5);
    EXPECT_EQ(pane.period().from, CivilDate(1, 6, 2024));
    EXPECT_EQ(pane.queries, 2) << "once, for the new date, at the key";
    EXPECT_EQ(names(pane), QStringList {"Levi"});

    // Away from the date fields F5 reads again even though nothing has changed.
    QTest::keyClick(pane.grid(), Qt::Key_F5);
    EXPECT_EQ(pane.queries, 3);
}

// The print follows the screen: the date is hidden by a width of 0 and the amount is moved in
// front, so the page must read amount, name.
TEST_F(CBkListPaneTest, PrintsTheColumnsAsShownWithTheSumOnTheLastPage)
{
    setPeriod({1, 1, 2024}, {31, 12, 2024});
    SamplePane pane(&app->database);
    pane.Create();
    pane.Refresh();
    pane.grid()->SetColumnWidth(1, 0); // the date hidden through the heading menu
    pane.grid()->MoveColumn(2, 0); // the amount dragged first
    const QStringList pages = printToPdf(pane);
    ASSERT_EQ(pages.size(), 1);
    const QString page = pages[0];
    EXPECT_TRUE(page.contains("Account Movements (01/01/2024 - 31/12/2024)")) << page.toStdString();
    EXPECT_FALSE(page.contains("Receipts")) << "a hidden column is not printed";
    EXPECT_FALSE(page.contains("2024-03-05"));
    EXPECT_LT(page.indexOf("Balance"), page.indexOf("Donation")) << "headings in their order on screen";
    EXPECT_TRUE(page.contains(QRegularExpression("10\\.10\\s+Cohen"))) << page.toStdString();
    // 10.1 + 20.2 = 30.30; the sum stays with the amount column after it was moved.
    EXPECT_TRUE(page.contains("Total: 30.30"));
}

// An empty list still prints one page with its headings and a zero total. The 150 rows then test
// where pages break and where the total goes.
TEST_F(CBkListPaneTest, ManyRowsMakeManyPagesAndNoRowsOnePage)
{
    execute("DELETE FROM sample_rows");
    SamplePane pane(&app->database);
    pane.Create();
    pane.pressButton(CBkListPane::AllDates);
    QStringList pages = printToPdf(pane);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("Donation"));
    EXPECT_TRUE(pages[0].contains("Total: 0.00"));

    // The numbers are padded to three digits because the rows are sorted as text, where "Row 10"
    // would come before "Row 2".
    for (int i = 0; i < 150; ++i)
        execute(QStringLiteral("INSERT INTO sample_rows VALUES ('Row %1', '2024-01-01', 1)").arg(i, 3, 10, QLatin1Char('0')));
    pane.Refresh();
    pages = printToPdf(pane);
    ASSERT_GT(pages.size(), 1);
    const int perPage = pane.rowsPerPage();
    // The 150 rows and two more lines, divided by the page size and rounded up: with 40 to a page,
    // (152 + 39) / 40 gives 4.
    EXPECT_EQ(pages.size(), (150 + 1 + 1 + perPage - 1) / perPage);
    EXPECT_TRUE(pages.last().contains("Total: 150.00"));
    EXPECT_FALSE(pages.first().contains("Total:"));
    EXPECT_TRUE(pages[1].contains("Donation")) << "every page has the heading row";
    // The rows are numbered from 000, so the row with the number perPage has perPage rows before
    // it and falls on the second page.
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Row %1").arg(perPage, 3, 10, QLatin1Char('0'))));
}

// The file must leave out the hidden date column, quote the names and leave the amounts unquoted.
TEST_F(CBkListPaneTest, ExportsWhatTheGridShows)
{
    SamplePane pane(&app->database);
    pane.Create();
    pane.pressButton(CBkListPane::AllDates);
    pane.grid()->SetColumnWidth(1, 0);
    const QString path = data.file("list.csv");
    QString proposed;
    // Set up before the press, because the file dialog opens during it. The name the pane offers
    // is caught in proposed.
    testsupport::AnswerExportDialog(path, &proposed);
    pane.pressButton(CBkListPane::Export);
    EXPECT_TRUE(testsupport::OffersThePrintsName(proposed, "MOVEMENTS_REPORT"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(csv.contains("\"Donation\",\"Balance\"")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("\"Levi\",20.2")) << csv.toStdString();
    EXPECT_FALSE(csv.contains("2024-07-01"));
}

// The inner block ends the first pane, by which time its layout must be stored. The second pane
// then has to open with it and keep it when the rows are read.
TEST_F(CBkListPaneTest, TheColumnLayoutSurvivesReopening)
{
    {
        SamplePane pane(&app->database);
        pane.Create();
        pane.grid()->SetColumnWidth(1, 0); // hidden through the heading menu, which marks it the user's
        pane.grid()->SetColumnWidthExplicit(1, true);
        pane.grid()->MoveColumn(2, 0);
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM col_sizes WHERE name='bk_sample'"), 1);
    SamplePane again(&app->database);
    again.Create();
    again.Refresh();
    EXPECT_EQ(again.grid()->GetColumnWidth(1), 0);
    // Lists the column numbers from the first place on: amount, name, date.
    EXPECT_EQ(again.grid()->GetColumnOrder(), (std::vector<int> {2, 0, 1}));
}

} // namespace
