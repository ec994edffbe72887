// A date drawn into a narrow cell of a printed card: the font shrinks a pixel
// at a time until the text fits, and at the smallest height the text is cut
// with an ellipsis.
#include "../seating/PdfText.h"
#include "TestSupport.h"

#include "members/DrawTextFitted.h"
#include "platform/CDC.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPdfWriter>
#include <QRegularExpression>

#include <algorithm>

namespace {

class DrawTextFittedTest : public testing::Test {
protected:
    DrawTextFittedTest() : image(1200, 200, QImage::Format_RGB32), dc(&image)
    {
        image.fill(Qt::white);
        font = dc.CreateFont(kHeight, FW_NORMAL, false, false, false, QStringLiteral("David"));
    }
    int widthAt(const QString& text, const QFont& f)
    {
        const QFont previous = dc.SelectFont(f);
        const int width = dc.GetTextExtent(text).width();
        dc.SelectFont(previous);
        return width;
    }
    // Whether anything was drawn outside the rectangle.
    bool inkOutside(const QRect& rect) const
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!rect.contains(x, y) && image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    }

    static constexpr int kHeight = 40;
    static constexpr int kSmallest = 24; // the card's 8 points at 216 dpi
    QImage image;
    CDC dc;
    QFont font;
    const QString date = QStringLiteral("5th in Adar II, year 5784 - 15/03/2024");
};

TEST_F(DrawTextFittedTest, AFittingTextKeepsItsFont)
{
    const QRect rect(10, 10, widthAt(date, font) + 20, 60);
    const FittedText fitted = DrawTextFitted(dc, rect, date, DT_LEFT | DT_BOTTOM, font, kSmallest);
    EXPECT_EQ(fitted.height, QFontMetrics(font, &image).height());
    EXPECT_FALSE(fitted.cut);
}

TEST_F(DrawTextFittedTest, ALongerTextShrinksUntilItFits)
{
    const QRect rect(10, 10, widthAt(date, font) * 8 / 10, 60);
    const FittedText fitted = DrawTextFitted(dc, rect, date, DT_LEFT | DT_BOTTOM, font, kSmallest);
    EXPECT_FALSE(fitted.cut);
    EXPECT_LT(fitted.height, QFontMetrics(font, &image).height());
    EXPECT_GT(fitted.height, kSmallest);
    const QFont drawn = dc.CreateFont(fitted.height, FW_NORMAL, false, false, false, QStringLiteral("David"));
    EXPECT_LE(widthAt(date, drawn), rect.width());
    const QFont larger = dc.CreateFont(fitted.height + 1, FW_NORMAL, false, false, false, QStringLiteral("David"));
    EXPECT_GT(widthAt(date, larger), rect.width()) << "one pixel at a time";
    EXPECT_FALSE(inkOutside(rect));
}

TEST_F(DrawTextFittedTest, AtTheSmallestHeightTheTextIsCut)
{
    const QRect rect(10, 10, widthAt(date, font) / 4, 60);
    const QFont before = dc.GetFont();
    const FittedText fitted = DrawTextFitted(dc, rect, date, DT_LEFT | DT_BOTTOM, font, kSmallest);
    EXPECT_EQ(fitted.height, kSmallest);
    EXPECT_TRUE(fitted.cut);
    EXPECT_FALSE(inkOutside(rect));
    EXPECT_EQ(dc.GetFont(), before) << "the font before is given back";
}

TEST_F(DrawTextFittedTest, TheCutTextEndsWithAnEllipsis)
{
    testsupport::ScratchDir dir;
    const QString pdf = dir.file("fitted.pdf");
    {
        QPdfWriter writer(pdf);
        writer.setResolution(216);
        CDC pdfDc(&writer);
        const QFont pdfFont = pdfDc.CreateFont(kHeight, FW_NORMAL, false, false, false, QStringLiteral("David"));
        DrawTextFitted(pdfDc, QRect(100, 100, widthAt(date, font) / 3, 60), date, DT_LEFT | DT_BOTTOM, pdfFont,
            kSmallest);
    }
    const QString text = pdfPageText(pdf, 1).trimmed();
    EXPECT_TRUE(text.startsWith("5th in")) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QChar(0x2026))) << text.toStdString();
    EXPECT_FALSE(text.contains("2024"));
}

// A Hebrew line that ends in an English comment, cut on one line just after
// a comma (a personal date on a Hebrew member card): the comma stays beside
// its word where the line is cut, as in the whole line, and does not stand
// at the line's far end; whether the line is fitted or drawn cut by the
// device context, as every shortened line is drawn.
TEST_F(DrawTextFittedTest, ACommaWhereAnEnglishCommentIsCutStaysBesideItsWord)
{
    const QString kept = QStringLiteral("ט\"ו בניסן Kaddish, kiddush,");
    const QString line = kept + QStringLiteral(" Maftir, Haftarah");
    enum class Drawn { Fitted, CutByTheDeviceContext };
    for (const Drawn drawn : {Drawn::Fitted, Drawn::CutByTheDeviceContext}) {
        SCOPED_TRACE(drawn == Drawn::Fitted ? "fitted" : "cut by the device context");
        testsupport::ScratchDir dir;
        const QString pdf = dir.file("cut.pdf");
        {
            QPdfWriter writer(pdf);
            writer.setResolution(216);
            CDC pdfDc(&writer);
            const QFont smallest = pdfDc.CreateFont(kSmallest, FW_NORMAL, false, false, false, QStringLiteral("David"));
            // Room for what is kept and its ellipsis, not for the space after the comma.
            pdfDc.SelectFont(smallest);
            const QRect rect(100, 100, pdfDc.GetTextExtent(kept + QChar(0x2026)).width() + 1, 60);
            const UINT format = DT_RIGHT | DT_BOTTOM | DT_NOPREFIX | DT_RTLREADING;
            if (drawn == Drawn::Fitted)
                EXPECT_TRUE(DrawTextFitted(pdfDc,
                    rect, line, format, pdfDc.CreateFont(kHeight, FW_NORMAL, false, false, false, QStringLiteral("David")),
                    kSmallest)
                                .cut);
            else
                pdfDc.DrawText(line, rect, format | DT_SINGLELINE | DT_END_ELLIPSIS);
        }
        const QString text = pdfPageText(pdf, 1).remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}]")));
        EXPECT_FALSE(text.contains("Maftir")) << text.toStdString();
        EXPECT_TRUE(text.contains("kiddush,")) << "the comma beside its word: " << text.toStdString();
        const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        EXPECT_TRUE(std::none_of(words.begin(), words.end(), [](const QString& w) { return w.startsWith(u','); }))
            << "a comma at the far end of the line: " << text.toStdString();
    }
}

} // namespace
