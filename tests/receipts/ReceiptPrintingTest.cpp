// Receipts printed into PDF files in each built-in layout and both languages,
// read back with pdftotext: what each receipt says, how receipts and their
// copies fill the pages, and that only paper marks them printed.
#include "PrintedWords.h"
#include "ReceiptsFixture.h"

#include "receipts/ReceiptLayout.h"
#include "ui/CPrintInfo.h"

#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>

namespace {

// Drives the receipts pane through real print runs and judges them by the text of the PDF pages
// and by the printed flags in the database. The parameterized suite repeats the same checks for
// each pair of layout and language, which its SetUp applies before the window opens. The later
// suites look at what one page's text cannot tell: where words stand on a line, how receipts and
// copies are spread over sheets of a chosen size, and how the title is built from a translated
// format.
struct LayoutCase {
    // 0 is the standard cell, 1 the full page, 2 the strip and 3 the designed layout.
    int mode;
    bool hebrew;
};

class ReceiptPrintingTest : public ReceiptsFixture, public testing::WithParamInterface<LayoutCase> {
protected:
    void SetUp() override
    {
        ReceiptsFixture::SetUp();
        printInLayout(GetParam().mode, GetParam().hebrew);
        openWindow();
    }
    // Without spaces and the marks that embed right-to-left runs.
    static QString squeezed(QString text) { return text.remove(QRegularExpression("[\\s\\x{202A}-\\x{202E}]")); }
    // A text as pdftotext gives it back: Hebrew words may come reversed.
    static bool shows(const QString& page, const QString& text)
    {
        // The whole text is turned round, not word by word: "AB CD" is looked for as "ABCD" and as
        // "DCBA".
        QString reversed = squeezed(text);
        std::reverse(reversed.begin(), reversed.end());
        return squeezed(page).contains(squeezed(text)) || squeezed(page).contains(reversed);
    }
};

TEST_P(ReceiptPrintingTest, AReceiptSaysItsNumberStampAmountAndTaxLine)
{
    QStringList pages = printed([this] { pane->PrintReceipt(1); });
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("000001")) << pages[0].toStdString();
    EXPECT_TRUE(shows(pages[0], Translate("Accounting", "ORIGINAL"))) << pages[0].toStdString();
    // Layouts may print the amount with or without a thousands separator; either form passes.
    EXPECT_TRUE(pages[0].contains("1234.50") || pages[0].contains("1,234.50")) << pages[0].toStdString();
    EXPECT_TRUE(shows(pages[0], Translate("Currency", "NIS"))) << pages[0].toStdString();
    if (GetParam().mode != 3) // the designed layout has no tax line
        EXPECT_TRUE(pages[0].contains("TX-777")) << "the reported donation's tax line";
    EXPECT_EQ(scalar("SELECT printed FROM receipts WHERE id=1"), 1) << "paper marks it printed";

    // The same call now has to give a copy, because the first run set the printed flag that
    // decides between the two marks.
    pages = printed([this] { pane->PrintReceipt(1); });
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(shows(pages[0], Translate("Accounting", "COPY"))) << "loaded again after a printed run";
    EXPECT_FALSE(shows(pages[0], Translate("Accounting", "ORIGINAL")));
}

TEST_P(ReceiptPrintingTest, ACancelledReceiptSaysSo)
{
    const QStringList pages = printed([this] { pane->PrintReceipt(3); });
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("000003"));
    // Turned by 10 degrees, the mark reads in order only from the raw text.
    const QString raw = run("pdftotext", {"-raw", data.file("receipts.pdf"), "-"});
    EXPECT_TRUE(shows(raw, Translate("Accounting", "CANCELLED"))) << raw.toStdString();
    EXPECT_FALSE(pages[0].contains("TX-777"));
}

TEST_P(ReceiptPrintingTest, PreviewingNeverMarksPrinted)
{
    // The NULL columns give the result an address, city and zip without a join to members.
    ASSERT_TRUE(
        pane->LoadReceiptsToPrint("SELECT receipts.*, NULL AS address, NULL AS city, NULL AS zip FROM receipts"));
    CPrintPreviewDlg preview(pane);
    ASSERT_TRUE(preview.CreatePreview());
    QApplication::processEvents();
    // grab() paints the dialog into a pixmap, so its drawing code runs though the dialog is never
    // shown on a screen.
    preview.grab();
    preview.pressButton(CPrintPreviewDlg::ID_NEXT_PAGE);
    preview.grab();
    preview.pressButton(CPrintPreviewDlg::ID_CLOSE);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM receipts WHERE printed=1"), 1) << "only the one printed before";
}

const LayoutCase layoutCases[] = {{0, false}, {1, false}, {2, false}, {0, true}, {1, true}, {2, true}, {3, false}};

// The test names have to be unique and made of letters and digits, so {0, true} becomes
// Mode0Hebrew.
INSTANTIATE_TEST_SUITE_P(EachLayout, ReceiptPrintingTest, testing::ValuesIn(layoutCases),
    [](const testing::TestParamInfo<LayoutCase>& info) {
        return QStringLiteral("Mode%1%2")
            .arg(info.param.mode)
            .arg(info.param.hebrew ? "Hebrew" : "English")
            .toStdString();
    });

class ReceiptConfirmationLineTest : public ReceiptsFixture { };

// The full page's confirmation line reads in the page's direction: in
// Hebrew its caption stands right of the number, in English left of it.
TEST_F(ReceiptConfirmationLineTest, TheCaptionComesBeforeTheNumberInTheReadersDirection)
{
    for (const bool hebrew : {true, false}) {
        printInLayout(1, hebrew);
        openWindow();
        printed([this] { pane->PrintReceipt(1); });
        // Page text loses positions, so the file is read again as words with their boxes and line
        // numbers.
        const PrintedWords words = readPdfWords(data.file("receipts.pdf"));
        ASSERT_EQ(1u, words.pages.size());
        const PrintedPage& page = words.pages[0];
        const auto number = page.find("TX-777");
        ASSERT_EQ(1u, number.size()) << hebrew << page.text().toStdString();
        int caption = 0;
        for (const PrintedWord& word : page.words) {
            if (word.line != number[0].line || word.text == number[0].text)
                continue;
            ++caption;
            if (hebrew)
                EXPECT_GT(word.box.left(), number[0].box.left()) << word.text.toStdString() << ": right of the number";
            else
                EXPECT_LT(word.box.left(), number[0].box.left()) << word.text.toStdString() << ": left of the number";
        }
        // Without this count the loop would pass on a line that holds the number alone; at least
        // three caption words must have been compared.
        EXPECT_GT(caption, 2) << hebrew;
        // The next pass opens a new window after the language has changed.
        window.reset();
    }
}

// Starts with all receipts unprinted and not cancelled, so a test can count on 1, 2 and 3 being
// there to print as originals.
class ReceiptPagesPrintingTest : public ReceiptsFixture {
protected:
    void SetUp() override
    {
        ReceiptsFixture::SetUp();
        LoadLanguageFile(program.file("Languages/English.xml"));
        execute("UPDATE receipts SET printed=0, cancelled=0");
        openWindow();
    }
    // Prints every page of the listed receipts on sheets of the size, as paper.
    QStringList printOnSheet(QSizeF points)
    {
        const QString pdf = data.file("sheet.pdf");
        // Loading comes before OnBeginPrinting, which needs the receipts to work out the pages.
        // EXPECT is used because ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(pane->LoadReceiptsToPrint(pane->BuildQuery(true)));
        {
            // The block ends the writer's life, which completes the PDF, before the pages are read
            // below.
            QPdfWriter writer(pdf);
            writer.setResolution(300);
            writer.setPageSize(QPageSize(points, QPageSize::Point));
            // With no margins the drawing area is the whole sheet: 600 points at 300 dpi are 600 /
            // 72 * 300 = 2500 units wide.
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            CDC dc(&writer);
            CPrintInfo info;
            // Makes the run count as paper, so the receipts get marked as printed.
            info.m_bPreview = false;
            info.m_rectDraw = QRect(0, 0, writer.width(), writer.height());
            pane->OnBeginPrinting(&dc, &info);
            for (UINT page = 1; page <= info.GetMaxPage(); ++page) {
                // The writer already stands on its first page, so a new one is asked for only from
                // page 2 on.
                if (page > 1)
                    writer.newPage();
                info.m_nCurPage = page;
                info.m_rectDraw = QRect(0, 0, writer.width(), writer.height());
                pane->OnPrintPage(&dc, &info);
            }
        }
        QStringList pages;
        for (int page = 1; page <= pdfPageCount(pdf); ++page)
            pages << pdfPageText(pdf, page);
        return pages;
    }
    static QStringList numbers(const QString& page)
    {
        // Takes the last two digits of a six-digit number from 1 to 9: "000002" gives "02". A
        // check number such as "000123" has only three leading zeros and is not taken for a
        // receipt.
        QStringList found;
        for (auto it = QRegularExpression("0000(0\\d)").globalMatch(page); it.hasNext();)
            found << it.next().captured(1);
        return found;
    }
};

TEST_F(ReceiptPagesPrintingTest, CopiesFollowTheirReceiptAcrossPages)
{
    // Three receipts with a copy each make six prints, which fill two sheets of three strips,
    // three sheets of two cells or six full pages.
    app->settings.Receipt_2Copies = true;
    struct Case {
        int mode;
        QSizeF sheet; // points
        QList<QStringList> pages;
    } cases[] = {
        // Three strips a sheet: page 2 starts with the copy of receipt 2.
        {2, {600, 640}, {{"01", "01", "02"}, {"02", "03", "03"}}},
        // Two standard cells, one above the other: a receipt and its copy share a sheet.
        {0, {560, 740}, {{"01", "01"}, {"02", "02"}, {"03", "03"}}},
        // The full page takes one receipt a sheet.
        {1, {595, 842}, {{"01"}, {"01"}, {"02"}, {"02"}, {"03"}, {"03"}}},
    };
    for (const Case& c : cases) {
        app->settings.Receipt_DesignMode = c.mode;
        // The case before marked all three as printed; left so, they would no longer be originals,
        // and the count at the end would prove nothing.
        execute("UPDATE receipts SET printed=0");
        const QStringList pages = printOnSheet(c.sheet);
        // Stops the test on a wrong page count, since the loop below indexes the expected pages by
        // the printed ones.
        ASSERT_EQ(pages.size(), c.pages.size()) << "layout " << c.mode;
        for (qsizetype page = 0; page < pages.size(); ++page)
            EXPECT_EQ(numbers(pages[page]), c.pages[page]) << "layout " << c.mode << " page " << page + 1;
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM receipts WHERE printed=1"), 3) << "paper marks every receipt";
    }
}

TEST_F(ReceiptPagesPrintingTest, PrintingAllTakesTheListedReceipts)
{
    execute("UPDATE receipts SET printed=1 WHERE id=3");
    // The list was filled when the window opened, so it has to be read again to drop receipt 3.
    pane->Refresh();
    const QStringList pages = printed([this] { pane->pressButton(CBkReceiptsDlg::PrintAll); });
    ASSERT_EQ(pages.size(), 1) << "two standard receipts on an A4 sheet";
    EXPECT_EQ(numbers(pages[0]), (QStringList {"01", "02"}));
    // Receipts 1 and 2 from this run, and 3 from the update above.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM receipts WHERE printed=1"), 3);
    EXPECT_EQ(column(0), QStringList {}) << "printing on paper refreshes the list of originals";
}

TEST_F(ReceiptPagesPrintingTest, TheFullPageListsThePaymentLinesWithTheirTotal)
{
    app->settings.Receipt_DesignMode = 1;
    const QStringList pages = printed([this] { pane->PrintReceipt(1); });
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("000123") && pages[0].contains("000124")) << pages[0].toStdString();
    // The two payment lines add up to the total: 1,000.00 + 234.50 = 1,234.50.
    EXPECT_TRUE(pages[0].contains("1,000.00") && pages[0].contains("234.50") && pages[0].contains("1,234.50"));
    EXPECT_TRUE(pages[0].contains(Translate("Accounting", "RECEIPT_PAYMENT_CHECKNO")));
}

TEST_F(ReceiptPagesPrintingTest, TheReceiptTitleTakesAFormatWithOneTextOrNone)
{
    // A format with one %s takes the text, and one with no placeholder is used as it stands,
    // dropping the text. Two placeholders, one of another kind or an empty format give way to the
    // built-in one. The blank after "for donation" comes from the argument.
    const struct {
        const char* translated;
        const char* title;
    } cases[] = {
        {"Receipt %sNo.", "Receipt for donation No."},
        {"Receipt No.", "Receipt No."},
        {"Receipt %s%s", "Receipt for donation "}, // two texts: the built-in format
        {"Receipt %d", "Receipt for donation "},
        {"", "Receipt for donation "},
    };
    const QString english = program.file("Languages/English.xml");
    QFile file(english);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString original = QString::fromUtf8(file.readAll());
    file.close();
    for (const auto& c : cases) {
        const QString path = data.file("Format.xml");
        QFile changed(path);
        ASSERT_TRUE(changed.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Each pass edits a fresh copy, as replace() changes the string in place. The entry must
        // match the language file to the letter; otherwise nothing is replaced and each case runs
        // with the file's own format.
        changed.write(QString(original)
                          .replace("<Entry key=\"RECEIPT_NO\">Receipt %sNo.</Entry>",
                              QStringLiteral("<Entry key=\"RECEIPT_NO\">%1</Entry>").arg(c.translated))
                          .toUtf8());
        // Closing writes out what is still buffered, so that the loader reads a complete file.
        changed.close();
        ASSERT_TRUE(LoadLanguageFile(path));
        EXPECT_EQ(ReceiptTitle("for donation "), QString::fromUtf8(c.title)) << c.translated;
    }
}

} // namespace
