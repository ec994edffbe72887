// Every document the receipts print, read back from PDF as a reader sees it:
// each receipt layout as original and copy, a designed receipt after a first
// design, and the receipts list, in both languages, with long real values
// (an address that fills its line, 9,999,999.99, a cheque number beside its
// date): no word over another, off its page or below a legible size.
#include "PrintedFrames.h"
#include "PrintedWords.h"
#include "ReceiptsFixture.h"

#include "receipts/CReceiptDesignerDlg.h"

#include <QComboBox>

#include <set>

namespace {

struct PrintCase {
    int mode; // 0 standard, 1 full page, 2 strip, 3 designed without a stored design
    bool hebrew;
};

// The page's words run together: pdftotext gives a Hebrew word letter by
// letter, in either order.
bool reads(const PrintedWords& printed, const QString& text)
{
    QString all;
    for (const PrintedPage& page : printed.pages)
        all += page.text();
    all.remove(u' ').remove(u'\n');
    QString reversed = text;
    std::reverse(reversed.begin(), reversed.end());
    return all.contains(text) || all.contains(reversed);
}

// The sizes a payment line's cells print in: the words beside its cheque
// number.
std::set<double> lineSizes(const PrintedWords& printed, const QString& cheque, const QStringList& cells)
{
    std::set<double> sizes;
    for (const PrintedPage& page : printed.pages)
        for (const PrintedWord& number : page.find(cheque)) {
            sizes.insert(number.points);
            for (const QString& cell : cells)
                for (const PrintedWord& word : page.find(cell))
                    if (std::abs(word.box.top() - number.box.top()) < 1)
                        sizes.insert(word.points);
        }
    return sizes;
}

class ReceiptsPrintLegibly : public ReceiptsFixture, public testing::WithParamInterface<PrintCase> {
protected:
    void SetUp() override
    {
        ReceiptsFixture::SetUp();
        printInLayout(GetParam().mode, GetParam().hebrew);
        useLongValues();
        openWindow();
    }
    PrintedWords print(const std::function<void()>& action)
    {
        printed(action);
        return readPdfWords(data.file("receipts.pdf"));
    }
};

TEST_P(ReceiptsPrintLegibly, EachReceiptAsOriginalAndCopy)
{
    const bool paymentTable = GetParam().mode == 1 || GetParam().mode == 3;
    const struct {
        int id;
        QStringList words; // each must be read on the printout
        QString zip; // the designed layout's address label has none
        QString streetEnd; // the default design's address label wraps the street whole
        QStringList joins; // where the lines of an address typed on three meet: a comma, not a bare space
    } receipts[] = {
        {1, {"000001", "Haifa", "1,234.50"}, "02134", "Carmel", {"Apartment12,Beit", "Synagogue,Mount"}},
        {2, {"000002", "ביאליק", "9,999,999.99"}, "2700012", QStringLiteral("הכנסת"), {}},
    };
    for (const auto& receipt : receipts)
        for (const char* stamp : {"ORIGINAL", "COPY"}) { // the first print is the original, the next a copy
            const PrintedWords words = this->print([&] { pane->PrintReceipt(receipt.id); });
            const std::string where = "receipt " + std::to_string(receipt.id) + ", " + stamp;
            // The strip's payer lines keep three points clear of the sides of their rounded box.
            std::vector<PrintedCell> boxes;
            if (GetParam().mode == 2)
                boxes = FramedBoxes(data.file("receipts.pdf"), 0, 30, 400, 11);
            for (PrintedCell& box : boxes)
                box.box.adjust(3, 0, -3, 0);
            EXPECT_TRUE(PrintsLegibly(words, boxes)) << where;
            for (QString word : receipt.words) {
                if (!paymentTable && word.contains(u','))
                    word.remove(u','); // the total alone is not grouped
                EXPECT_TRUE(reads(words, word)) << where << ": " << word.toStdString();
            }
            for (const QString& join : receipt.joins)
                EXPECT_TRUE(reads(words, join)) << where << ": " << join.toStdString();
            if (GetParam().mode != 3)
                EXPECT_TRUE(reads(words, receipt.zip)) << where;
            else
                EXPECT_TRUE(reads(words, receipt.streetEnd)) << where << ": the street whole";
            if (paymentTable && receipt.id == 2) {
                EXPECT_TRUE(reads(words, "10000001") && reads(words, "02/02/2024"))
                    << where << ": the cheque number beside its date";
                EXPECT_EQ(1u, lineSizes(words, "10000001", {"02/02/2024", "123456789", "9,999,999.99"}).size())
                    << where << ": the payment line's cells print in one size, none shrunk to fit";
            }
            EXPECT_TRUE(reads(words, Translate("Accounting", stamp))) << where;
        }
}

// A cancelled receipt's stamp, turned across it in grey over its words,
// stands whole on the page.
TEST_P(ReceiptsPrintLegibly, ACancelledReceiptKeepsItsStampOnThePage)
{
    const PrintedWords words = print([&] { pane->PrintReceipt(3); });
    ASSERT_FALSE(words.pages.empty());
    for (const std::string& fault : legibilityFaults(words, {}, longAddresses()))
        EXPECT_EQ(std::string::npos, fault.find("runs off the page")) << fault;
}

const PrintCase printCases[] = {
    {0, false}, {1, false}, {2, false}, {3, false}, {0, true}, {1, true}, {2, true}, {3, true}};

std::string printCaseName(const testing::TestParamInfo<PrintCase>& info)
{
    static const char* const names[] = {"Standard", "FullPage", "Strip", "Designed"};
    return std::string(names[info.param.mode]) + (info.param.hebrew ? "Hebrew" : "English");
}

INSTANTIATE_TEST_SUITE_P(EachLayout, ReceiptsPrintLegibly, testing::ValuesIn(printCases), printCaseName);

class ReceiptsDocumentsPrintLegibly : public ReceiptsFixture { };

// A first design: one custom label given a text and saved, the other labels
// where the designer put them by default. The receipt prints whole.
TEST_F(ReceiptsDocumentsPrintLegibly, AFirstDesignPrintsAWholeReceipt)
{
    for (const bool hebrew : {false, true}) {
        printInLayout(3, hebrew);
        useLongValues();
        execute("DELETE FROM settings WHERE name='DesignedReceiptConfiguration'");
        execute("UPDATE receipts SET printed=0");
        const QString thanks = hebrew ? QStringLiteral("תודה") : QStringLiteral("Thanks");
        {
            CReceiptDesignerDlg designer(nullptr, db());
            designer.Create();
            auto* labels = qobject_cast<QComboBox*>(designer.item(CReceiptDesignerDlg::LabelList));
            labels->setCurrentIndex(labels->findData(1002));
            designer.SetDlgItemText(CReceiptDesignerDlg::CustomText, thanks);
            designer.pressButton(IDOK);
        }
        openWindow();
        printed([this] { pane->PrintReceipt(1); });
        const PrintedWords words = readPdfWords(data.file("receipts.pdf"));
        EXPECT_TRUE(PrintsLegibly(words)) << hebrew;
        for (const QString& word : {QStringLiteral("000001"), QStringLiteral("Cohen"), QStringLiteral("Carmel"),
                 QStringLiteral("Haifa"), QStringLiteral("1234.50"), QStringLiteral("000123"), thanks})
            EXPECT_TRUE(reads(words, word)) << hebrew << ": " << word.toStdString();
        window.reset();
        execute("DELETE FROM members WHERE id=8");
    }
}

// An address longer than the default design's two lines can hold even at the
// smallest legible size loses whole words at the end of its street, never
// its city, in both languages.
TEST_F(ReceiptsDocumentsPrintLegibly, AnAddressTooLongForItsLinesKeepsWholeWordsAndTheCity)
{
    const QString street = QStringLiteral("Sderot Moshe Montefiore 145, Entrance B, Apartment 12, ");
    const QString address = (street + street + street + street + street + street).trimmed();
    for (const bool hebrew : {false, true}) {
        printInLayout(3, hebrew);
        execute("UPDATE members SET address='" + address + "', zip='02134' WHERE id=7");
        execute("UPDATE receipts SET printed=0");
        openWindow();
        printed([this] { pane->PrintReceipt(1); });
        const PrintedWords words = readPdfWords(data.file("receipts.pdf"));
        EXPECT_TRUE(PrintsLegibly(words, {}, {address})) << hebrew;
        EXPECT_TRUE(reads(words, QStringLiteral("SderotMosheMontefiore145,EntranceB"))) << hebrew;
        EXPECT_TRUE(reads(words, QStringLiteral("\u2026Haifa"))) << hebrew << ": the city whole after the cut";
        window.reset();
    }
}

// The designer's preview of its sample receipts, with the default layout.
TEST_F(ReceiptsDocumentsPrintLegibly, TheDesignersSampleReceipts)
{
    for (const bool hebrew : {false, true}) {
        printInLayout(3, hebrew);
        CReceiptDesignerDlg designer(nullptr, db());
        designer.Create();
        const QString pdf = data.file("designer.pdf");
        QFile::remove(pdf);
        Dialog::answerNextModal(CPrintPreviewDlg::ID_PRINT);
        CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
        designer.pressButton(CReceiptDesignerDlg::PrintPreview);
        const PrintedWords words = readPdfWords(pdf);
        EXPECT_EQ(4u, words.pages.size()) << hebrew;
        EXPECT_TRUE(PrintsLegibly(words)) << hebrew;
        designer.EndDialog(IDCANCEL);
    }
}

TEST_F(ReceiptsDocumentsPrintLegibly, TheReceiptsList)
{
    for (const bool hebrew : {false, true}) {
        printInLayout(0, hebrew);
        useLongValues();
        openWindow();
        printed([this] { pane->pressButton(CBkListPane::Print); });
        const PrintedWords words = readPdfWords(data.file("receipts.pdf"));
        EXPECT_TRUE(PrintsLegibly(words)) << hebrew;
        EXPECT_TRUE(reads(words, "9,999,999.99") || reads(words, "9999999.99")) << hebrew;
        window.reset();
        execute("DELETE FROM members WHERE id=8");
    }
}

} // namespace
