// Every printout of the bookkeeping that carries money, in both languages and
// read back from the PDF: the member's statement, the remainders report, the
// balance, the movements and the lists of payments, debts and expenses. Each amount and date the report holds prints
// whole, a negative one with its minus in front, and the statement's rows
// keep their order down to a closing balance where the running balance ends.
#include "BookkeepingFixture.h"
#include "PaneOutput.h"
#include "PrintedWords.h"
#include "TestMainWindow.h"

#include "bookkeeping/CBkAdvanced2Dlg.h"
#include "bookkeeping/CBkAdvancedDlg.h"
#include "bookkeeping/CBkBalanceDlg.h"
#include "bookkeeping/CBkMovementsDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "core/LanguageDocument.h"
#include "platform/widgets/CGridCtrl.h"
#include "ui/CEditDate.h"
#include "ui/CTabST.h"

#include <QFocusEvent>
#include <QRegularExpression>

#include <set>

namespace {

// Amounts and dates as their cells hold them: "-20.00", "01/02/2024".
const QRegularExpression moneyOrDate(QStringLiteral("^(-?\\d+\\.\\d\\d|\\d\\d/\\d\\d/\\d{4})$"));

// The text whole: no digit, point, slash or minus glued to either end.
qsizetype wholeAt(const QString& page, const QString& text, qsizetype from = 0)
{
    const QRegularExpression whole(
        QStringLiteral("(?<![\\d.,/-])%1(?![\\d/])").arg(QRegularExpression::escape(text)));
    return page.indexOf(whole, from);
}

enum Printout {
    StatementPrintout,
    RemaindersPrintout,
    BalancePrintout,
    MovementsPrintout,
    PaymentsPrintout,
    DebtsPrintout,
    ExpensesPrintout,
};

struct PaperCase {
    Printout printout;
    bool hebrew;
};

class MoneyOnPaper : public BookkeepingFixture, public testing::WithParamInterface<PaperCase> {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        if (GetParam().hebrew)
            useHebrew();
        else
            LoadLanguageFile(program.file("Languages/English.xml"));
        AfxGetApp()->settings.Show_Empty_Balance = true;
        AfxGetApp()->settings.Show_Credit_Balance = true;
        AfxGetApp()->settings.Accounting_Advanced_PrintSumColumns = true; // every column of the grid prints
        // Members 3 and 4 and account A hold the widest and the narrowest
        // amounts as their sums, so that the remainders and the balance
        // print them too.
        execute("INSERT INTO members (id, fname, lname, address, city, zip, deleted) VALUES "
                "(1, 'Moshe', 'Cohen', '12 Herzl St.', 'Haifa', '31000', 0), "
                "(2, 'משה', 'כהן', 'הרצל 12', 'חיפה', '31000', 0), (3, 'Dan', 'Levi', '', '', '', 0), "
                "(4, 'Ruth', 'Mizrahi', '', '', '', 0), (5, 'Noa', 'Peretz', '', '', '', 0)");
        execute("INSERT INTO bank_accounts (id, name, init_amount) VALUES (-1, NULL, 0), (4, 'A', 0.01), (5, 'B', 0)");
        // Long real texts beside the amounts: a debt type, a comment, an aliyah
        // and a cheque number.
        execute("INSERT INTO debt_types (id, name) VALUES (1, 'Kiddush and Seudah Shlishit')"); // code 4
        execute("INSERT INTO aliot (id, member_id, type, date) VALUES (9, 1, 2, '2024-03-09')");
        execute("INSERT INTO debts (id, member_id, amount, date, type, comment, alia_id) VALUES "
                "(1, 1, 0.01, '2024-01-10', 0, '', NULL), "
                "(2, 1, 9999999.99, '2024-03-12', 4, 'In honour of the bar mitzvah of Yosef Chaim', 9), "
                "(3, 2, 1000, '2024-02-01', 0, '', NULL), (4, 4, 9999999.99, '2024-02-01', 0, '', NULL)");
        execute("INSERT INTO credits (id, main_id, member_id, amount, means, date, bank_id, reference) VALUES "
                "(1, 1, 1, 1000, -2, '2024-02-01', 4, 'Cheque 00012345'), (2, 2, 1, -20, -1, '2024-04-05', 5, ''), "
                "(3, 3, 2, 0.01, -1, '2024-05-06', 4, ''), (4, 4, 3, 0.01, -1, '2024-05-06', 5, ''), "
                "(5, 5, 5, 9999999.99, -1, '2024-07-01', 5, '')");
        execute("INSERT INTO expenses (id, amount, date, bank_id, paid, comment) VALUES "
                "(1, 9999999.99, '2024-06-07', 4, 1, ''), (2, -20, '2024-07-08', 5, 1, ''), "
                "(3, 0.01, '2024-08-09', 4, 1, '')");
        window = std::make_unique<CBookKeepingDlg>(nullptr, &app->database);
        window->Create();
    }
    void TearDown() override
    {
        Dialog::clearPreAnswers();
        window.reset();
        BookkeepingFixture::TearDown();
    }
    Dialog* show(BkPane tab)
    {
        window->tabs()->SetCurSel(tab);
        window->OnTabChanged(tab);
        return qobject_cast<Dialog*>(window->pane(tab));
    }
    // Types the year 2024 into the dates, as a user leaving each edit.
    static void setYear(Dialog* pane, int fromId, int toId)
    {
        for (auto [id, day, month] : {std::tuple {fromId, 1, 1}, std::tuple {toId, 31, 12}}) {
            auto* edit = dynamic_cast<CEditDate*>(pane->item(id));
            edit->SetDate(std::uint8_t(day), std::uint8_t(month), 2024);
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(edit, &out);
        }
    }
    // The amounts and dates of the grid's rows, row by row.
    static QList<QStringList> moneyAndDates(const CGridCtrl& grid, int firstRow = 1)
    {
        QList<QStringList> rows;
        for (int row = firstRow; row < grid.GetRowCount(); ++row) {
            QStringList cells;
            for (int col : grid.GetColumnOrder())
                if (grid.GetColumnWidth(col) > 0 && moneyOrDate.match(grid.GetItemText(row, col)).hasMatch())
                    cells << grid.GetItemText(row, col);
            rows << cells;
        }
        return rows;
    }
    // Prints the report; the rows of money and dates it must show.
    QList<QStringList> print(QString* page)
    {
        QWidget* owner = nullptr;
        QList<QStringList> expected;
        switch (GetParam().printout) {
        case StatementPrintout:
        case RemaindersPrintout: {
            auto* pane = qobject_cast<CBkAdvancedDlg*>(show(BkPaneAccounts));
            setYear(pane->statementPane(), CBkAdvancedDlg::FromRight, CBkAdvancedDlg::ToRight);
            pane->FillMembers();
            if (GetParam().printout == RemaindersPrintout) {
                pane->setReportKind(CBkAdvancedDlg::RemaindersReport);
                expected = moneyAndDates(*pane->membersGrid());
            } else {
                Dialog::answerNextModal(IDOK, "1");
                EXPECT_TRUE(pane->GatherStatements(CBkAdvancedDlg::StatementsFor::Printing));
                pane->setReportKind(CBkAdvancedDlg::BalanceReport);
                const MemberStatement& statement = pane->gatheredStatements().front();
                expected << QStringList {(statement.opening < Money() ? -statement.opening : statement.opening).toString()};
                for (const StatementLine& line : statement.rows) {
                    QStringList cells;
                    for (const QString& cell : line)
                        if (moneyOrDate.match(cell).hasMatch())
                            cells << cell;
                    expected << cells;
                }
                expected << QStringList {(statement.closing < Money() ? -statement.closing : statement.closing).toString()};
                EXPECT_EQ(statement.closing.toString(), statement.rows.back()[StatementColBalance])
                    << "the closing balance is where the running balance ends";
            }
            owner = pane;
            break;
        }
        default: {
            static const BkPane panes[] = {BkPaneAccounts, BkPaneAccounts, BkPaneBalance, BkPaneMovements,
                BkPanePayments, BkPaneDebts, BkPaneExpenses};
            auto* pane = qobject_cast<CBkListPane*>(show(panes[GetParam().printout]));
            pane->pressButton(CBkListPane::FilterDates);
            setYear(pane, CBkListPane::FromDate, CBkListPane::ToDate);
            expected = moneyAndDates(*pane->grid());
            owner = pane;
            break;
        }
        }
        *page = testsupport::PrintedPages(owner, data.file("report.pdf")).join(u'\f');
        // With VELMORA_SCREENSHOTS set to a folder, the PDF is kept there for a human look.
        if (const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS"); !folder.isEmpty())
            QFile::copy(data.file("report.pdf"),
                QStringLiteral("%1/%2.pdf")
                    .arg(folder, QString(testing::UnitTest::GetInstance()->current_test_info()->name()).replace(u'/', u'-')));
        return expected;
    }

    std::unique_ptr<CBookKeepingDlg> window;
};

TEST_P(MoneyOnPaper, EveryAmountAndDatePrintsWholeAndInOrder)
{
    QString page;
    const QList<QStringList> rows = print(&page);
    int cells = 0;
    qsizetype rowAt = 0;
    for (const QStringList& row : rows) {
        qsizetype first = -1;
        for (const QString& cell : row) {
            const qsizetype at = wholeAt(page, cell, rowAt);
            EXPECT_GE(at, 0) << cell.toStdString() << " whole, after the rows before it\n" << page.toStdString();
            if (at >= 0 && (first < 0 || at < first))
                first = at;
            ++cells;
        }
        if (first >= 0)
            rowAt = page.lastIndexOf(u'\n', first) + 1; // the next row starts on this line or below
    }
    EXPECT_GT(cells, 4) << "the report holds the amounts";
    for (const char* amount : {"0.01", "9999999.99"})
        EXPECT_GE(wholeAt(page, amount), 0) << amount << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains(QRegularExpression("\\d\\.\\d\\d-"))) << "a minus behind a number\n" << page.toStdString();
}

// Every word of the report stands whole on its page, clear of its neighbours
// and large enough to read, with the synagogue's logo printed above it.
TEST_P(MoneyOnPaper, EveryWordPrintsWholeApartAndLegible)
{
    TestMainWindow main;
    main.logo = QImage(600, 240, QImage::Format_RGB32);
    main.logo->fill(QColor(40, 80, 160));
    app->setMainWindow(&main);
    AfxGetApp()->settings.Print_Logo_Reports = true;
    QString page;
    print(&page);
    app->setMainWindow(nullptr);
    const PrintedWords printed = readPdfWords(data.file("report.pdf"));
    EXPECT_TRUE(PrintsLegibly(printed));
    if (GetParam().printout != StatementPrintout)
        return;
    // The member's balance of all dates is not the period's closing balance, and says so.
    const QString allDates = Translate(QStringLiteral("Reports"), QStringLiteral("ALL_DATES_SUM_FORMAT")).section(u':', 0, 0);
    EXPECT_TRUE(page.contains(allDates)) << page.toStdString();
    // Whole words, though a long one may wrap in its cell.
    const QString hebrewDate = GetParam().hebrew ? QStringLiteral("כט' טבת ה'תשפד") : QStringLiteral("29th in Teveth, year 5784");
    for (const QString& value : {hebrewDate, QStringLiteral("In honour of the bar mitzvah of Yosef Chaim"),
             QStringLiteral("Kiddush and Seudah Shlishit"), QStringLiteral("Cheque 00012345")})
        for (const QString& word : value.split(u' '))
            EXPECT_TRUE(page.contains(word)) << word.toStdString() << "\n" << page.toStdString();
    // The table's lines, the balance rows' captions among them, print in one
    // size (the word boxes read Hebrew a letter at a time).
    QStringList cells = {QStringLiteral("9999999.99"), QStringLiteral("10/01/2024"), QStringLiteral("Shlishit")};
    if (!GetParam().hebrew)
        cells << QStringLiteral("Opening") << QStringLiteral("Closing") << QStringLiteral("Donation")
              << QStringLiteral("29th");
    std::set<double> sizes;
    for (const QString& cell : cells)
        for (const PrintedWord& word : printed.pages.front().find(cell))
            sizes.insert(word.points);
    EXPECT_EQ(sizes.size(), 1u) << "sizes of " << cells.join(u',').toStdString() << ": " << *sizes.begin() << " to " << *sizes.rbegin();
}

const PaperCase paperCases[] = {{StatementPrintout, false}, {RemaindersPrintout, false}, {BalancePrintout, false},
    {MovementsPrintout, false}, {PaymentsPrintout, false}, {DebtsPrintout, false}, {ExpensesPrintout, false},
    {StatementPrintout, true}, {RemaindersPrintout, true}, {BalancePrintout, true}, {MovementsPrintout, true},
    {PaymentsPrintout, true}, {DebtsPrintout, true}, {ExpensesPrintout, true}};

// No prefix: the suite runs by its own name, --gtest_filter=MoneyOnPaper.*
std::string paperCaseName(const testing::TestParamInfo<PaperCase>& info)
{
    static const char* const names[] = {"Statement", "Remainders", "Balance", "Movements", "Payments", "Debts", "Expenses"};
    return std::string(names[info.param.printout]) + (info.param.hebrew ? "Hebrew" : "English");
}

INSTANTIATE_TEST_SUITE_P(, MoneyOnPaper, testing::ValuesIn(paperCases), paperCaseName);

} // namespace
