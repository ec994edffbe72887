// A printed line's height as it is drawn: a text in its face's own letters
// takes the face's line; one whose letters another font lends (Hebrew in a
// Latin face, an invisible isolate mark) takes the line of the font it is
// drawn with, so that lines set that far apart never overprint.
#include "ui/DrawnLineStep.h"

#include "platform/CDC.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(DrawnLineStep, IsTheFacesLineOrTheTallerLineOfTheFontsItBorrowsFrom)
{
    QImage page(800, 200, QImage::Format_RGB32);
    page.setDotsPerMeterX(11811); // 300 dots per inch
    page.setDotsPerMeterY(11811);
    CDC dc(&page);
    const struct {
        const char* face;
        QStringList texts;
        bool borrows; // a letter of the texts is not in the face
    } cases[] = {
        {"Lato", {"Levi Dan", "12:30"}, false},
        {"Lato", {"Levi Dan", QStringLiteral("הרב אברהם")}, true},
        {"Lato", {QStringLiteral("\u2068Levi Dan\u2069")}, true},
        {"DejaVu Sans", {QStringLiteral("הרב אברהם"), "Levi Dan"}, false},
    };
    for (const auto& c : cases) {
        dc.SelectFont(dc.CreateFont(-dc.PointsToPixels(10), FW_NORMAL, false, false, false, c.face));
        const QFontMetrics metrics(dc.GetFont(), dc.device());
        const int step = DrawnLineStep(dc, c.texts);
        EXPECT_GE(step, metrics.height()) << c.face;
        int tallest = metrics.height();
        for (const QString& text : c.texts) {
            QRect drawn(0, 0, 1, 1);
            dc.DrawText(text, drawn, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
            tallest = std::max(tallest, drawn.height());
        }
        EXPECT_GE(step, tallest) << c.face << " " << c.texts.join(u'|').toStdString() << ": no line drawn taller";
        if (!c.borrows)
            EXPECT_EQ(step, metrics.height()) << c.face << " " << c.texts.join(u'|').toStdString();
    }
}

} // namespace
