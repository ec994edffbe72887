// The designed receipt layout's print job on a recording page at 600 dpi:
// where the cells fall, which copies print, what a receipt says and where.
#include "../bookkeeping/BookkeepingFixture.h"
#include "RecordingDevice.h"

#include "calendar/CivilDateFormat.h"
#include "core/SettingsTable.h"
#include "platform/CDC.h"
#include "receipts/DesignedReceiptPrintJob.h"
#include "receipts/DrawReceiptPaymentLines.h"
#include "settings/DesignedReceiptSettings.h"
#include "ui/CPrintInfo.h"

#include <cmath>

namespace {

// The order here is the order receiptRow fills its values in; both have to change together, since
// a row carries plain strings without names.
const QStringList kReceiptColumns {"id", "printed", "cancelled", "is_donation", "prefix", "fname", "lname", "suffix",
    "amount", "date", "comment", "address", "city"};

// Printed and cancelled are flags passed as 0 or 1: printed decides whether a receipt comes out as
// an original or as a copy, cancelled adds the stamp. The texts "John", "Doe" and "Context" are
// searched for on the page by the tests below.
QStringList receiptRow(int id, int printed = 0, int cancelled = 0, const QString& amount = "292")
{
    return {QString::number(id), QString::number(printed), QString::number(cancelled), "1", "", "John", "Doe", "",
        amount, "1999-09-19", "Context", "12 Herzl St.", "Haifa"};
}

SQLite::TablePtr receiptsTable(const QList<QStringList>& rows)
{
    return SQLite::TablePtr(new SQLite::Table(kReceiptColumns, rows));
}

// One row per amount, all else alike. Means -1 is the one shown as "Cash", and the reference
// 10000001 is what appears as the cheque number.
SQLite::TablePtr paymentTable(const QStringList& amounts)
{
    QList<QStringList> rows;
    for (const QString& amount : amounts)
        rows << QStringList {"-1", "10000001", "100", "99", "123456", "1999-10-01", amount};
    return SQLite::TablePtr(
        new SQLite::Table({"means", "reference", "branch", "bank", "accountno", "pay_date", "amount"}, rows));
}

// Each test sets up the layout, calls paginate to build a job and count its pages, then draw to
// record one page, and looks at what the recording device kept. Positions are pixels at 600 dpi,
// so 1 cm is 600 / 2.54 = 236.2 of them.
class DesignedReceiptPrintJobTest : public BookkeepingFixture {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        // Words such as "Total", "Copy" and "Cash" are expected in English, so the English file is
        // loaded here; tests that need Hebrew switch with useHebrew afterwards.
        LoadLanguageFile(program.file("Languages/English.xml"));
        // 4800 by 6600 pixels is 8 by 11 inches at 600 dpi, the same size as the recording page.
        info.m_rectDraw = QRect(0, 0, 4800, 6600);
        // The cell outlines that cells() looks for belong to the preview.
        info.m_bPreview = true;
    }
    // Paginates the receipts with the layout.
    void paginate(const QList<QStringList>& rows, std::map<qint64, SQLite::TablePtr> payments = {})
    {
        // A new job for each call lets a loop change the layout and start again without slots or
        // pages left from the previous case.
        job = std::make_unique<DesignedReceiptPrintJob>(&layout, nullptr);
        job->Attach(nullptr, receiptsTable(rows), std::move(payments));
        CDC dc(&page);
        job->Paginate(&dc, &info);
    }
    // Returns the ids that DrawPage reports for the page. A receipt with both an original and a
    // copy on it is reported once, as the two-page test shows.
    QList<qint64> draw(UINT pageNumber)
    {
        // Clearing first leaves the texts and rectangles of this page alone on the device, so
        // counts such as "one cell on page 2" hold after page 1 was drawn.
        page.clear();
        CDC dc(&page);
        info.m_nCurPage = pageNumber;
        // The CDC is new for this page, so the job paginates on it again before it draws.
        job->Paginate(&dc, &info);
        return job->DrawPage(&dc, &info);
    }
    // The receipt cells outlined on the preview page.
    std::vector<QRect> cells() const
    {
        std::vector<QRect> found;
        // Picks the cells out of the recorded rectangles by size, with 2 pixels of tolerance for
        // rounding. It fits the default cell size; after a change of ReceiptWidth or ReceiptHeight
        // the two size fields would have to follow.
        for (const QRectF& r : page.rects)
            if (std::abs(r.width() - cellWidth) <= 2 && std::abs(r.height() - cellHeight) <= 2)
                found.push_back(r.toRect());
        return found;
    }

    DesignedReceiptSettings layout;
    RecordingDevice page {QSize(4800, 6600), 600};
    CPrintInfo info;
    // The job works on the fixture's layout through a pointer, so later changes to the layout
    // reach it. Declared after the layout, it is destroyed before it.
    std::unique_ptr<DesignedReceiptPrintJob> job;
    // The default cell of 8.8 cm is 8.8 * 236.2 = 2078.7 pixels, cut to 2078.
    int cellWidth = 2078;
    int cellHeight = 2078;
};

TEST_F(DesignedReceiptPrintJobTest, TheDefaultLayoutPutsTwoByTwoCellsOnTheExamplePage)
{
    // Receipts already printed take one slot each under the default options, so three receipts
    // give three cells and leave the fourth empty.
    paginate({receiptRow(1, 1), receiptRow(2, 1), receiptRow(3, 1)});
    EXPECT_EQ(2, job->columns());
    EXPECT_EQ(2, job->rows());
    draw(1);
    const std::vector<QRect> drawn = cells();
    ASSERT_EQ(3u, drawn.size());
    // 354 is 1.5 cm: 236 pixels of page margin and 118 for the 0.5 cm space left of the cell. The
    // top, 318, is the same margin with the 0.35 cm space above the cell.
    EXPECT_NEAR(354, drawn[0].left(), 1);
    EXPECT_NEAR(318, drawn[0].top(), 1);
    EXPECT_NEAR(2432, drawn[0].left() + drawn[0].width(), 1);
    EXPECT_NEAR(2396, drawn[0].top() + drawn[0].height(), 1);
    EXPECT_EQ(2196, drawn[1].left() - drawn[0].left()) << "the next cell to the right";
    EXPECT_EQ(drawn[0].left(), drawn[2].left()) << "the third starts the next row";
    // Space and height are added before the cut to whole pixels: 9.15 cm gives 2161. Cutting each
    // first would give 82 + 2078 = 2160, and rows would drift by a pixel each.
    EXPECT_EQ(int(std::trunc((0.35f + 8.8f) * (600 / 2.54f))), drawn[2].top() - drawn[0].top());
}

// Guards the division of the page by the cell size: a zero or negative step still gives one column
// and row, and a tiny one is capped at one per pixel. With spaces of 1 cm and no size, (4800 -
// 236) / 236.2 = 19.3 gives 19 columns and (6600 - 236) / 236.2 = 26.9 gives 26 rows.
TEST_F(DesignedReceiptPrintJobTest, CellsOfAnySizeGiveAtLeastOneAndAtMostAPagesPixelsOfColumnsAndRows)
{
    const struct {
        const char* name;
        float width, height, left, right, top, bottom;
        int columns, rows;
    } cases[] = {
        {"wider and taller than the page", 30, 40, 0.5f, 0, 0.35f, 0, 1, 1},
        {"no size and no spaces", 0, 0, 0, 0, 0, 0, 1, 1},
        {"negative size", -5, -5, 0, 0, 0, 0, 1, 1},
        {"a hair's breadth", 0.0001f, 0.0001f, 0, 0, 0, 0, 4800, 6600},
        {"spaces only", 0, 0, 1, 0, 1, 0, 19, 26},
    };
    for (const auto& c : cases) {
        layout.ReceiptWidth = c.width;
        layout.ReceiptHeight = c.height;
        layout.ReceiptLeft = c.left;
        layout.ReceiptRight = c.right;
        layout.ReceiptTop = c.top;
        layout.ReceiptBottom = c.bottom;
        paginate({receiptRow(1, 1)});
        EXPECT_EQ(c.columns, job->columns()) << c.name;
        EXPECT_EQ(c.rows, job->rows()) << c.name;
        EXPECT_EQ(1, job->pageCount()) << c.name;
        // Nothing is checked after this; the point is that drawing gets through even with cells of
        // no size.
        draw(1);
    }
}

// Receipt 1 is unprinted and gives an original; receipts 2 and 3 were printed and give copies.
// Original-and-copy adds a copy to the unprinted one alone, while twice doubles each slot in its
// own kind and takes precedence when both are set.
TEST_F(DesignedReceiptPrintJobTest, SlotsFollowTheCopyOptions)
{
    using Slots = std::vector<std::pair<int, bool>>; // row, copy
    const struct {
        const char* name;
        bool originalAndCopy, twice;
        Slots expected;
    } cases[] = {
        {"original and copy", true, false, {{0, false}, {0, true}, {1, true}, {2, true}}},
        {"twice wins", true, true, {{0, false}, {0, false}, {1, true}, {1, true}, {2, true}, {2, true}}},
        {"once", false, false, {{0, false}, {1, true}, {2, true}}},
    };
    for (const auto& c : cases) {
        layout.PrintOriginalAndCopy = c.originalAndCopy;
        layout.PrintTwice = c.twice;
        paginate({receiptRow(1, 0), receiptRow(2, 1), receiptRow(3, 1)});
        Slots got;
        for (const auto& slot : job->receiptSlots())
            got.emplace_back(slot.row, slot.copy);
        EXPECT_EQ(c.expected, got) << c.name;
    }
}

TEST_F(DesignedReceiptPrintJobTest, FiveSlotsInFourCellsTakeTwoPages)
{
    layout.PrintOriginalAndCopy = true;
    // Receipt 1 takes two slots and the others one each, 2 + 1 + 1 + 1 = 5, against 2 by 2 cells
    // on a page.
    paginate({receiptRow(1, 0), receiptRow(2, 1), receiptRow(3, 1), receiptRow(4, 1)});
    ASSERT_EQ(5u, job->receiptSlots().size());
    EXPECT_EQ(2, job->pageCount());
    EXPECT_EQ(2u, info.GetMaxPage());
    EXPECT_EQ((QList<qint64> {1, 2, 3}), draw(1));
    EXPECT_EQ((QList<qint64> {4}), draw(2));
    const std::vector<QRect> drawn = cells();
    ASSERT_EQ(1u, drawn.size());
    EXPECT_NEAR(354, drawn[0].left(), 1) << "in the first cell";
    EXPECT_EQ(1u, page.findExact("000004").size());
    EXPECT_EQ(1u, page.find("Copy").size());
}

TEST_F(DesignedReceiptPrintJobTest, NoReceiptsGiveNoPages)
{
    // An attached table without rows comes first, then a job that never had Attach called; both
    // have to end with zero pages.
    paginate({});
    EXPECT_EQ(0, job->pageCount());
    EXPECT_TRUE(draw(1).isEmpty());
    job = std::make_unique<DesignedReceiptPrintJob>(&layout, nullptr);
    CDC dc(&page);
    job->Paginate(&dc, &info);
    EXPECT_EQ(0u, info.GetMaxPage()) << "without a table";
}

TEST_F(DesignedReceiptPrintJobTest, RightToLeftFillsRowsFromTheRightAndLabelsStillCountFromTheLeft)
{
    layout.ReceiptPrintOrderRTL = true;
    layout.ReceiptRight = 0.5f;
    layout.ReceiptLeft = 0;
    // Label 3 is the receipt number. Put 1 cm from the cell's left edge, it shows whether labels
    // are mirrored along with the cells.
    layout.LabelSettings[3].LabelLeft = 1;
    paginate({receiptRow(1, 1), receiptRow(2, 1), receiptRow(3, 1)});
    draw(1);
    const std::vector<QRect> drawn = cells();
    ASSERT_EQ(3u, drawn.size());
    // The space is now on the right, so the first cell ends at 4800 less the 236 margin and the
    // 118 space, at 4446.
    const int right = 4800 - 236 - 118;
    EXPECT_NEAR(right, drawn[0].left() + drawn[0].width(), 1) << "the first cell at the right";
    EXPECT_EQ(-2196, drawn[1].left() - drawn[0].left()) << "the second to its left";
    EXPECT_EQ(drawn[0].left(), drawn[2].left()) << "the next row starts at the right again";
    const auto number = page.findExact("000001");
    ASSERT_EQ(1u, number.size());
    EXPECT_NEAR(drawn[0].left() + 236, number[0].at.x(), 2);
}

TEST_F(DesignedReceiptPrintJobTest, PaymentLinesGroupTheirAmountsAndTotal)
{
    // With three digits after the minus sign no comma may follow the sign: -123 is "-123.00", not
    // "-,123.00". Four digits and seven digits cover one and two commas.
    for (const auto& [amount, text] : {std::pair {-1234.5, "-1,234.50"}, {-123.0, "-123.00"}, {123.0, "123.00"},
             {1234567.5, "1,234,567.50"}})
        EXPECT_EQ(QString(text), FormatGroupedAmount(amount));

    std::map<qint64, SQLite::TablePtr> payments;
    payments[1] = paymentTable({"-1234.5", "-123", "123"});
    paginate({receiptRow(1, 1, 0, "-1234.5")}, std::move(payments));
    draw(1);
    for (const char* text : {"-1,234.50", "-123.00", "123.00", "Total"})
        EXPECT_FALSE(page.find(text).empty()) << text;
    EXPECT_FALSE(page.find("Cash").empty()) << "the means by name";
}

// The default layout's table: a date beside its cheque number, each whole,
// and the total of millions with its currency inside the table.
TEST_F(DesignedReceiptPrintJobTest, ThePaymentTableHoldsADateBesideItsChequeNumberAndItsTotal)
{
    std::map<qint64, SQLite::TablePtr> payments;
    payments[1] = paymentTable({"1234567.89"});
    paginate({receiptRow(1, 1, 0, "1234567.89")}, std::move(payments));
    draw(1);
    const ReceiptLabelSettings table = layout.LabelSettings.LabelOf(10);
    const double left = 354 + int(table.LabelLeft * 600 / 2.54f);
    const double right = left + int(table.LabelWidth * 600 / 2.54f);
    // The day comes first in CivilDate, so this is the 1999-10-01 that paymentTable puts in its
    // row.
    const auto date = page.findExact(FormatCivilDate(CivilDate(1, 10, 1999)));
    const auto cheque = page.findExact("10000001");
    // An exact match means amount and currency were drawn as one text, neither wrapped nor
    // shortened.
    const auto total = page.findExact("1,234,567.89 " + Translate("Currency", "NIS"));
    ASSERT_EQ(1u, date.size());
    ASSERT_EQ(1u, cheque.size());
    ASSERT_EQ(1u, total.size()) << "the total whole";
    EXPECT_LT(date[0].ink.right(), cheque[0].ink.left()) << "the date ends before the cheque number begins";
    EXPECT_GE(total[0].ink.left(), left);
    EXPECT_LE(total[0].ink.right(), right) << "the total inside the table";
}

TEST_F(DesignedReceiptPrintJobTest, APaymentTableLongerThanItsBoxRunsOnBelowIt)
{
    QStringList many;
    for (int i = 0; i < 12; ++i)
        many << "10";
    std::map<qint64, SQLite::TablePtr> payments;
    payments[1] = paymentTable(many);
    ReceiptLabelSettings& box = layout.LabelSettings[10];
    // Half a centimetre is 118 pixels, far too low for twelve payments and a total. The total has
    // to be drawn below the box rather than dropped.
    box.LabelHeight = 0.5f;
    paginate({receiptRow(1, 1)}, std::move(payments));
    draw(1);
    const auto total = page.find("Total");
    ASSERT_EQ(1u, total.size());
    EXPECT_GT(total[0].at.y(), 318 + int((box.LabelTop + box.LabelHeight) * 600 / 2.54f));
}

TEST_F(DesignedReceiptPrintJobTest, ALabelAlignsByItsSettingAndAnUnknownAlignmentIsLeft)
{
    const struct {
        int align;
        int side; // -1 left, 0 centre, 1 right
    } cases[] = {{0, -1}, {1, 0}, {2, 1}, {7, -1}};
    // The box starts 1 cm into the cell, at 354 + 236 = 590, and ends 5 cm on, at 590 + 1181 =
    // 1771. A right-aligned number therefore starts beyond the middle, 1180, a centred one beyond
    // 610 and a left-aligned one at 590.
    ReceiptLabelSettings& label = layout.LabelSettings[3];
    label.LabelLeft = 1;
    label.LabelWidth = 5;
    for (const auto& c : cases) {
        label.TextAlign = c.align;
        paginate({receiptRow(1, 1)});
        draw(1);
        const auto number = page.findExact("000001");
        ASSERT_EQ(1u, number.size()) << c.align;
        const double boxLeft = 354 + 236;
        const double boxRight = boxLeft + int(5 * 600 / 2.54f);
        const double x = number[0].at.x();
        if (c.side < 0)
            EXPECT_NEAR(boxLeft, x, 2) << c.align;
        else if (c.side > 0)
            EXPECT_GT(x, boxLeft + (boxRight - boxLeft) / 2) << c.align;
        else
            EXPECT_GT(x, boxLeft + 20) << c.align;
    }
}

TEST_F(DesignedReceiptPrintJobTest, HiddenAndEmptyLabelsDrawNothingAndCustomLabelsTheirOwnText)
{
    layout.LabelSettings[3].IsHidden = true;
    // A label of zero width counts as empty: the receipt's comment, "Context", disappears without
    // being marked hidden.
    layout.LabelSettings[8].LabelWidth = 0;
    layout.LabelSettings[1005].CustomText = "Thank you";
    layout.LabelSettings[1005].LabelTop = 5;
    // With this setting off the name is expected as last name and first name alone, "Doe John".
    app->settings.Receipt_PreSuf = false;
    paginate({receiptRow(1, 1)});
    draw(1);
    EXPECT_TRUE(page.findExact("000001").empty());
    EXPECT_TRUE(page.find("Context").empty());
    EXPECT_EQ(1u, page.find("Thank you").size());
    EXPECT_FALSE(page.find("Doe John").empty()) << "the other labels print";
    // The test never touches label 1011, so finding its key shows that drawing puts labels into
    // the caller's own layout.
    EXPECT_EQ(1u, layout.LabelSettings.Labels().count(1011)) << "every label drawn joins the layout";
}

TEST_F(DesignedReceiptPrintJobTest, ACancelledReceiptGetsTheGreyMarkLast)
{
    paginate({receiptRow(1, 1, 1)});
    draw(1);
    ASSERT_FALSE(page.texts.empty());
    // Texts are kept in drawing order, so the last one lies over everything else on the receipt.
    const RecordingDevice::Text& last = page.texts.back();
    EXPECT_EQ(Translate("Accounting", "CANCELLED"), last.text);
    EXPECT_EQ(QColor(0xAA, 0xAA, 0xAA), last.colour);
    EXPECT_FALSE(last.transform.isIdentity()) << "turned";
}

TEST_F(DesignedReceiptPrintJobTest, DatesFollowTheDateModeInHebrewAndAreWordsInEnglish)
{
    const CivilDate date {19, 9, 1999};
    // Formatting a date needs neither a table nor pagination, so the job is used without Attach.
    job = std::make_unique<DesignedReceiptPrintJob>(&layout, nullptr);
    const QString english = job->FormatReceiptDate(date);
    EXPECT_TRUE(english.contains("September") && english.contains("1999")) << english.toStdString();
    useHebrew();
    // Mode 1 gives the Hebrew date and mode 2 the civil one. Mode 0 and an unknown mode such as 5
    // give both, Hebrew first, with a space between. The same job picks up each change through its
    // layout pointer.
    layout.DateMode = 1;
    const QString hebrew = job->FormatReceiptDate(date);
    layout.DateMode = 2;
    const QString civil = job->FormatReceiptDate(date);
    EXPECT_FALSE(hebrew.contains("1999"));
    EXPECT_TRUE(civil.contains("1999"));
    for (int mode : {0, 5}) {
        layout.DateMode = mode;
        EXPECT_EQ(hebrew + u' ' + civil, job->FormatReceiptDate(date)) << mode;
    }
}

TEST_F(DesignedReceiptPrintJobTest, WithoutALayoutTheJobReadsTheStoredOne)
{
    DesignedReceiptSettings stored;
    // 20 differs from the default of 8.8, so it can have come only from the stored row. Without a
    // connection the defaults apply.
    stored.ReceiptWidth = 20;
    ASSERT_TRUE(SaveSerializable(DesignedReceiptSettings::RowName, db(), &stored));
    DesignedReceiptPrintJob fromFile(nullptr, db());
    EXPECT_FLOAT_EQ(20, fromFile.layout().ReceiptWidth);
    DesignedReceiptPrintJob withoutConnection(nullptr, nullptr);
    EXPECT_FLOAT_EQ(8.8f, withoutConnection.layout().ReceiptWidth);
}

} // namespace

namespace {

// A payment table narrower than the cell: columns narrower than their
// headings, whose letters wrap onto further lines rather than end in "…".
TEST_F(DesignedReceiptPrintJobTest, NarrowColumnsWrapTheirHeadingsWhole)
{
    std::map<qint64, SQLite::TablePtr> payments;
    payments[1] = paymentTable({"1234567.89"});
    // 7.5 cm is 1771 pixels for seven columns, about 253 each on average, which forces long
    // headings to wrap.
    layout.LabelSettings[10].LabelWidth = 7.5f;
    paginate({receiptRow(1, 1, 0, "1234567.89")}, std::move(payments));
    draw(1);
    QString drawn; // the texts in the order drawn, a cell's lines one after the other
    for (const RecordingDevice::Text& text : page.texts) {
        EXPECT_FALSE(text.text.contains(QChar(0x2026)) || text.text.contains(QStringLiteral("...")))
            << text.text.toStdString();
        drawn += text.text;
    }
    // A heading may be broken at a space or inside a word, so spaces are removed here and from the
    // expected heading before the two are compared.
    drawn.remove(u' ');
    for (const char* key : {"RECEIPT_PAYMENT_METHOD", "RECEIPT_PAYMENT_DATE", "RECEIPT_PAYMENT_CHECKNO",
             "RECEIPT_PAYMENT_BRANCH", "RECEIPT_PAYMENT_BANK", "RECEIPT_PAYMENT_ACCOUNTNO", "RECEIPT_PAYMENT_AMOUNT"})
        EXPECT_TRUE(drawn.contains(Translate("Accounting", key).remove(u' '))) << key;
}

// The stamp of a cancelled receipt, turned across its cell, keeps its first
// and last letters on the page in either column of cells and language.
TEST_F(DesignedReceiptPrintJobTest, TheCancellationStampStaysOnThePage)
{
    // English has to come first, because useHebrew stays in force for the rest of the test.
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        // Two unprinted receipts put a stamp in both columns, and so near both the left and the
        // right edge of the page.
        paginate({receiptRow(1, 0, 1), receiptRow(2, 0, 1)});
        draw(1);
        const auto stamps = page.find(Translate("Accounting", "CANCELLED"));
        ASSERT_FALSE(stamps.empty()) << hebrew;
        for (const RecordingDevice::Text& stamp : stamps) {
            EXPECT_GE(stamp.ink.left(), 0) << hebrew;
            EXPECT_LE(stamp.ink.right(), page.width()) << hebrew;
        }
    }
}

} // namespace
