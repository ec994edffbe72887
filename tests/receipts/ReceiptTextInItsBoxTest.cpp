// Every text a receipt cuts to a box stands whole inside it: the strip's
// payer box keeps the payer's city, the designed layout's labels keep their
// lines, in each layout and both languages, with a payer whose address
// takes three lines. Drawn on a recording page, where the ink and the clip
// of each text are known.
#include "ReceiptsFixture.h"
#include "RecordingDevice.h"

namespace {

struct BoxCase {
    int mode; // 0 standard, 1 full page, 2 strip, 3 designed without a stored design
    bool hebrew;
};

class ReceiptTextInItsBox : public ReceiptsFixture, public testing::WithParamInterface<BoxCase> {
protected:
    void SetUp() override
    {
        ReceiptsFixture::SetUp();
        printInLayout(GetParam().mode, GetParam().hebrew);
        useLongValues();
        execute("UPDATE receipts SET cancelled=0");
        openWindow();
    }
};

TEST_P(ReceiptTextInItsBox, NoTextIsCutByTheBoxItIsDrawnIn)
{
    // A4 as the preview shows it on a screen and as a printer prints it.
    for (const int dpi : {100, 600}) {
        RecordingDevice page(QSize(827 * dpi / 100, 1169 * dpi / 100), dpi);
        {
            CDC dc(&page);
            CPrintInfo info;
            info.m_bPreview = true;
            info.m_rectDraw = QRect(0, 0, page.width(), page.height());
            drawFirstPage(dc, info);
        }
        QStringList cities;
        for (const RecordingDevice::Text& text : page.texts) {
            if (text.text.contains("Haifa") || text.text.contains("ביאליק"))
                cities << text.text;
            if (!text.clip || text.line.isEmpty())
                continue;
            const QRectF box = text.clip->adjusted(-1, -1, 1, 1);
            EXPECT_TRUE(box.contains(text.line))
                << dpi << " dpi: " << text.text.toStdString() << " line " << text.line.top() << ".."
                << text.line.bottom() << " x " << text.line.left() << ".." << text.line.right() << ", box "
                << box.top() << ".." << box.bottom() << " x " << box.left() << ".." << box.right();
        }
        EXPECT_GE(cities.size(), GetParam().mode == 1 ? 1 : 2)
            << dpi << " dpi, the payers' cities print: " << cities.join(" | ").toStdString();
    }
}

const BoxCase boxCases[] = {
    {0, false}, {1, false}, {2, false}, {3, false}, {0, true}, {1, true}, {2, true}, {3, true}};

std::string boxCaseName(const testing::TestParamInfo<BoxCase>& info)
{
    static const char* const names[] = {"Standard", "FullPage", "Strip", "Designed"};
    return std::string(names[info.param.mode]) + (info.param.hebrew ? "Hebrew" : "English");
}

INSTANTIATE_TEST_SUITE_P(EachLayout, ReceiptTextInItsBox, testing::ValuesIn(boxCases), boxCaseName);

} // namespace
