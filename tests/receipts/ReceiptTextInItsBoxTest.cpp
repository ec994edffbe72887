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
        execute("UPDATE members SET address='145 Rehov HaNasi Ha-Rishon, Entrance B, Apartment 12', zip='02134' WHERE id=7");
        execute("INSERT INTO members (id, fname, lname, prefix, suffix, address, city, zip) VALUES "
                "(8, 'אברהם', 'לוינשטיין', '', '', 'שדרות ירושלים 125, כניסה ב, קומה 3, דירה 14', 'קרית ביאליק', "
                "'2700012')");
        // The guest's receipt becomes theirs: a payer on every first page.
        execute("UPDATE credits SET member_id=8, amount=9999999.99, means=-2, reference='10000001', branch='123', "
                "bank='12', accountno='123456789' WHERE receipt_id=2");
        execute("UPDATE receipts SET member_id=8, amount=9999999.99, lname='לוינשטיין', fname='אברהם' WHERE id=2");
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
