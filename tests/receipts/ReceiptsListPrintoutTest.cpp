// The receipts tab's list on paper as every bookkeeping list prints, with
// the longest values in both languages; and a receipt printed by its number
// is offered under that number, not under the window's name.
#include "../bookkeeping/ListPrintouts.h"

#include "receipts/CBkReceiptsDlg.h"

namespace {

using listprintouts::ListCase;

const ListCase kReceipts {BkPaneReceipts, "Receipts", "RECEIPTS_REPORT"};

class ReceiptsListPrintout : public listprintouts::ListPrintoutFixture {
protected:
    void SetUp() override
    {
        InstallReceiptsPane(); // as the program does at its start
        ListPrintoutFixture::SetUp();
    }
};

TEST_P(ReceiptsListPrintout, EveryValueAndHeadingPrintsWholeInOneSizeUnderTheDocumentsName)
{
    CBkListPane* pane = show(BkPaneReceipts);
    ASSERT_NE(pane, nullptr);
    showYear(pane);
    ASSERT_GT(pane->grid()->GetRowCount(), 1) << "the long values are listed";
    const PrintedWords printed = printThrough([pane] { pane->pressButton(CBkListPane::Print); });
    listprintouts::ExpectWholeInOneSize(*this, kReceipts, pane, printed);
}

TEST_P(ReceiptsListPrintout, AReceiptIsNamedByItsNumber)
{
    const bool hebrew = std::get<1>(GetParam());
    CBkListPane* receipts = show(BkPaneReceipts);
    ASSERT_NE(receipts, nullptr);
    Dialog::answerNextModal(IDOK, QStringLiteral("10001")); // the receipt's number, asked for
    printThrough([receipts] { receipts->pressButton(CBkReceiptsDlg::PrintByNumber); });
    EXPECT_EQ(jobName().toStdString(), hebrew ? "Ohel Yaakov - קבלה 10001" : "Ohel Yaakov - Receipt 10001");

    // The list printed after it goes by the list's name again.
    showYear(receipts);
    printThrough([receipts] { receipts->pressButton(CBkListPane::Print); });
    EXPECT_EQ(jobName().toStdString(),
        (QStringLiteral("Ohel Yaakov - ") + Translate("Reports", "RECEIPTS_REPORT") + QStringLiteral(" 2026")).toStdString());
}

INSTANTIATE_TEST_SUITE_P(, ReceiptsListPrintout, testing::Combine(testing::Values(kReceipts), testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<ListCase, bool>>& info) {
        return std::string(std::get<1>(info.param) ? "Hebrew" : "English");
    });

} // namespace
