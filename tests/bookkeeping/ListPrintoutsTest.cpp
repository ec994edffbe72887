// The bookkeeping window's lists on paper with the longest values a
// congregation gives them, in both languages, printed through each pane's
// own Print button and read back from the PDF as words with their boxes:
// every name, comment, amount and heading whole (none cut with an
// ellipsis), the table in one text size, columns that do not fit continued
// on pages led by the key column, and each print named by its document.
#include "BookkeepingFixture.h"
#include "PrintedWords.h"

#include "bookkeeping/CBkAdvanced2Dlg.h"
#include "bookkeeping/CBkAdvancedDlg.h"
#include "bookkeeping/CBkListPane.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "core/LanguageDocument.h"
#include "platform/widgets/CGridCtrl.h"
#include "receipts/CBkReceiptsDlg.h"
#include "ui/CEditDate.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/CTabST.h"

#include <QFocusEvent>
#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace {

struct ListCase {
    BkPane pane;
    const char* name;
    const char* reportKey; // the printed title's key in "Reports"
};

const ListCase kLists[] = {
    {BkPanePayments, "Payments", "CREDITS_REPORT"},
    {BkPaneDebts, "Debts", "DEBTS_REPORT"},
    {BkPaneExpenses, "Expenses", "EXPENSES_REPORT"},
    {BkPaneTransfers, "Transfers", "TRANSFERS_REPORT"},
    {BkPaneMovements, "Movements", "MOVEMENTS_REPORT"},
    {BkPaneBalance, "Balance", "BALANCE_REPORT"},
    {BkPaneReceipts, "Receipts", "RECEIPTS_REPORT"},
};

// A word's letters without the vowel points, as a reader compares names.
QString letters(QString text) { return text.remove(QRegularExpression(QStringLiteral("[\\p{Mn}\\s\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"))); }

// Whether a printed page shows the word whole: a word of Latin letters or
// digits as one word of the file; a Hebrew word by its letters, in either
// order, since poppler gives right-to-left runs as drawn.
bool showsWord(const PrintedPage& page, const QString& word)
{
    if (!word.contains(QRegularExpression(QStringLiteral("\\p{Hebrew}"))))
        return !page.find(word).empty();
    const QString all = letters(page.text());
    QString backwards = letters(word);
    std::reverse(backwards.begin(), backwards.end());
    return all.contains(letters(word)) || all.contains(backwards);
}

bool cutWithEllipsis(const QString& word) { return word.endsWith(QChar(0x2026)) || word.endsWith(QStringLiteral("...")); }

class ListPrintouts : public BookkeepingFixture, public testing::WithParamInterface<std::tuple<ListCase, bool>> {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        speak(std::get<1>(GetParam()));
        addLongValues();
        window = std::make_unique<CBookKeepingDlg>(nullptr, &app->database);
        window->Create();
    }
    void TearDown() override
    {
        Dialog::clearPreAnswers();
        window.reset();
        BookkeepingFixture::TearDown();
    }
    void speak(bool hebrew)
    {
        if (hebrew)
            useHebrew();
        else
            LoadLanguageFile(program.file("Languages/English.xml"));
        app->settings.SynagogueName = QStringLiteral("Ohel Yaakov");
    }
    // The values that cut before: a name of 60 characters, a long hyphenated
    // surname, a Hebrew name with its vowel points, 999,999,999.99 and
    // comments of a sentence.
    void addLongValues()
    {
        execute("INSERT INTO members (id, fname, lname, deleted) VALUES "
                "(1, 'Avraham Yehoshua Heschel', 'Rosenberg-Oppenheimer-Montefiore-Stern', 0), "
                "(2, 'אַבְרָהָם יְהוֹשֻׁעַ', 'בֶּן־שְׁלֹמֹה', 0)");
        execute("INSERT INTO bank_accounts (id, name, init_amount) VALUES (-1, NULL, 0), "
                "(4, 'Building fund account of the Ohel Yaakov congregation', 0.01), (5, 'Petty cash', 0)");
        execute("INSERT INTO debt_types (id, name) VALUES (1, 'Kiddush and Seudah Shlishit in memory of the departed')");
        execute("INSERT INTO credits (id, main_id, member_id, amount, means, date, bank_id, reference, comment) VALUES "
                "(1, 1, 1, 999999999.99, -1, '2026-02-02', 4, 'Cheque 00012345', "
                "'Building fund pledge in memory of his parents, paid in full'), "
                "(2, 2, 2, 180, -1, '2026-02-07', 5, '', 'תרומה לזכר הורים')");
        execute("INSERT INTO debts (id, member_id, amount, date, type, comment, alia_id) VALUES "
                "(1, 1, 999999999.99, '2026-02-02', 4, 'In honour of the bar mitzvah of Yosef Chaim and his brothers', "
                "NULL), (2, 2, 36, '2026-02-07', 0, '', NULL)");
        execute("INSERT INTO expense_types (id, name) VALUES (1, 'Repairs to the women''s gallery roof')");
        execute("INSERT INTO providers (id, name) VALUES (1, 'Oppenheimer-Montefiore Building Contractors Ltd.')");
        execute("INSERT INTO expenses (id, amount, comment, date, type, provider_id, bank_id, reference, paid, paid_date) "
                "VALUES (1, 999999999.99, 'After the winter storm, the whole northern side', '2026-02-02', 1, 1, 4, "
                "'Invoice 2026-000123', 1, '2026-02-03')");
        execute("INSERT INTO transfers (id, source_bank, dest_bank, amount, date, comment, reference) VALUES "
                "(1, 5, 4, 999999999.99, '2026-02-02', 'Deposit of the yearly appeal collected in the hall', 'D-77')");
        execute("INSERT INTO receipts (id, member_id, credit_ids, amount, date, lname, fname, is_donation, comment, "
                "printed, cancelled) VALUES (10001, 1, '1', 999999999.99, '2026-02-02', "
                "'Rosenberg-Oppenheimer-Montefiore-Stern', 'Avraham Yehoshua Heschel', 1, "
                "'Building fund pledge in memory of his parents', 0, 0), "
                "(10002, 2, '2', 180, '2026-02-07', 'בֶּן־שְׁלֹמֹה', 'אַבְרָהָם יְהוֹשֻׁעַ', 1, '', 0, 0)");
    }
    CBkListPane* show(BkPane tab)
    {
        window->tabs()->SetCurSel(tab);
        auto* pane = qobject_cast<CBkListPane*>(window->pane(tab));
        EXPECT_NE(pane, nullptr);
        return pane;
    }
    // The year 2026, typed into the dates as a user leaving each edit.
    static void showYear(CBkListPane* pane)
    {
        pane->pressButton(CBkListPane::FilterDates);
        for (auto [id, day, month] : {std::tuple {CBkListPane::FromDate, 1, 1}, std::tuple {CBkListPane::ToDate, 31, 12}}) {
            auto* edit = dynamic_cast<CEditDate*>(pane->item(id));
            edit->SetDate(std::uint8_t(day), std::uint8_t(month), 2026);
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(edit, &out);
        }
    }
    // Presses the command, which opens a print preview, and prints into the file.
    PrintedWords printThrough(const std::function<void()>& command)
    {
        const QString pdf = data.file("list.pdf");
        QFile::remove(pdf);
        CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
        Dialog::answerNextModal(CPrintPreviewDlg::ID_PRINT);
        command();
        // With VELMORA_SCREENSHOTS set to a folder, the PDF is kept there for a human look.
        if (const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS"); !folder.isEmpty())
            QFile::copy(pdf, QStringLiteral("%1/%2.pdf").arg(folder, QString(testing::UnitTest::GetInstance()->current_test_info()->name()).replace(u'/', u'-')));
        return readPdfWords(pdf);
    }
    // The print job's name, which names the PDF file the print dialog offers.
    QString jobName() const
    {
        const QString info = RunPdfTool(QStringLiteral("pdfinfo"), {data.file("list.pdf")});
        return QRegularExpression(QStringLiteral("Title:\\s+([^\\n]*)")).match(info).captured(1).trimmed();
    }

    std::unique_ptr<CBookKeepingDlg> window;
};

TEST_P(ListPrintouts, EveryValueAndHeadingPrintsWholeInOneSizeUnderTheDocumentsName)
{
    const ListCase& list = std::get<0>(GetParam());
    CBkListPane* pane = show(list.pane);
    ASSERT_NE(pane, nullptr);
    showYear(pane);
    const CGridCtrl& grid = *pane->grid();
    ASSERT_GT(grid.GetRowCount(), 1) << "the long values are listed";
    const PrintedWords printed = printThrough([pane] { pane->pressButton(CBkListPane::Print); });
    ASSERT_FALSE(printed.pages.empty());
    EXPECT_TRUE(PrintsLegibly(printed));

    for (const PrintedPage& page : printed.pages)
        for (const PrintedWord& word : page.words)
            EXPECT_FALSE(cutWithEllipsis(word.text)) << "cut: " << word.text.toStdString() << "\n" << page.text().toStdString();

    // Every word of every shown cell and heading, somewhere; the headings
    // in one size throughout, and the lines in one.
    const QStringList titleWords = Translate("Reports", list.reportKey).split(u' ');
    std::set<double> headingSizes, lineSizes;
    for (int row = 0; row < grid.GetRowCount(); ++row)
        for (int col = 0; col < grid.GetColumnCount(); ++col) {
            if (grid.GetColumnWidth(col) <= 0)
                continue;
            for (const QString& word : grid.GetItemText(row, col).split(u' ', Qt::SkipEmptyParts)) {
                const bool found = std::any_of(printed.pages.begin(), printed.pages.end(),
                    [&word](const PrintedPage& page) { return showsWord(page, word); });
                EXPECT_TRUE(found) << "row " << row << ", column " << col << ": " << word.toStdString() << " whole\n"
                                   << printed.pages.front().text().toStdString();
                const bool amount = word.contains(QRegularExpression(QStringLiteral("^[0-9.]{6,}$")));
                for (const PrintedPage& page : printed.pages)
                    for (const PrintedWord& at : page.find(word)) {
                        if (row > 0 && amount)
                            lineSizes.insert(std::round(at.points * 10) / 10);
                        else if (row == 0 && !titleWords.contains(word))
                            headingSizes.insert(std::round(at.points * 10) / 10);
                    }
            }
        }
    EXPECT_EQ(lineSizes.size(), 1u) << "the amounts print in one size";
    EXPECT_LE(headingSizes.size(), 1u) << "the headings print in one size";

    const QString period = QStringLiteral(" 2026");
    EXPECT_EQ(jobName().toStdString(),
        (QStringLiteral("Ohel Yaakov - ") + Translate("Reports", list.reportKey) + period).toStdString());
}

// Payments hold twelve columns of long values, more than a portrait page
// holds at the legible size: the rest continue on a following page, and
// every page leads with the surname, so that a row is found again.
TEST_P(ListPrintouts, ColumnsThatDoNotFitContinueLedByTheKeyColumn)
{
    if (std::get<0>(GetParam()).pane != BkPanePayments)
        GTEST_SKIP() << "the payments' list is the widest";
    CBkListPane* pane = show(BkPanePayments);
    showYear(pane);
    const PrintedWords printed = printThrough([pane] { pane->pressButton(CBkListPane::Print); });
    ASSERT_GE(printed.pages.size(), 2u) << "the columns continue";
    for (const PrintedPage& page : printed.pages)
        for (const char* surname : {"Rosenberg-Oppenheimer-Montefiore-Stern", "בֶּן־שְׁלֹמֹה"})
            EXPECT_TRUE(showsWord(page, QString::fromUtf8(surname))) << surname << "\n" << page.text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(, ListPrintouts, testing::Combine(testing::ValuesIn(kLists), testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<ListCase, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Hebrew" : "English");
    });

// A receipt, a member's statement and the balance are offered under names of
// their own, in the user's language, so that printing one does not offer to
// overwrite the file of another.
class DocumentNames : public ListPrintouts { };

TEST_P(DocumentNames, EachPrintIsNamedByItsDocument)
{
    const bool hebrew = std::get<1>(GetParam());
    auto* receipts = qobject_cast<CBkReceiptsDlg*>(show(BkPaneReceipts));
    ASSERT_NE(receipts, nullptr);
    printThrough([receipts] { receipts->PrintReceipt(10001); });
    EXPECT_EQ(jobName().toStdString(), hebrew ? "Ohel Yaakov - קבלה 10001" : "Ohel Yaakov - Receipt 10001");

    window->tabs()->SetCurSel(BkPaneAccounts);
    auto* accounts = qobject_cast<CBkAdvancedDlg*>(window->pane(BkPaneAccounts));
    ASSERT_NE(accounts, nullptr);
    accounts->FillMembers();
    CGridCtrl* members = accounts->membersGrid();
    int row = 1;
    while (row < members->GetRowCount() && members->GetItemText(row, CBkAdvancedDlg::MemberColId) != "1")
        ++row;
    ASSERT_LT(row, members->GetRowCount());
    members->SetFocusCell(row, 1);
    accounts->OnMemberSelChanged(row);
    Dialog::answerNextModal(IDYES); // this member only
    printThrough([accounts] { accounts->statementPane()->pressButton(CBkAdvancedDlg::PrintStatements); });
    const QString statement = hebrew ? QStringLiteral("Ohel Yaakov - כרטסת - ") : QStringLiteral("Ohel Yaakov - Statement - ");
    EXPECT_TRUE(jobName().startsWith(statement)) << jobName().toStdString();
    EXPECT_TRUE(jobName().contains("Rosenberg-Oppenheimer-Montefiore-Stern")) << jobName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(, DocumentNames, testing::Combine(testing::Values(kLists[0]), testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<ListCase, bool>>& info) {
        return std::string(std::get<1>(info.param) ? "Hebrew" : "English");
    });

} // namespace
