// Renders a display surface with a text item, a picture item and the
// selection handles, once with English and once with Hebrew text, into PNG
// files for a human look. Runs only when VELMORA_SCREENSHOTS names the output
// folder (scripts/screenshots sets it).
#include "DisplayTestSupport.h"

#include "display/CPresentorItem_RichText.h"
#include "display/CPresentorWnd.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLinearGradient>
#include <QPainter>

namespace {

// Every character outside ASCII as \uN? so the RTF stays 7-bit.
QString rtfEscaped(const QString& text)
{
    QString out;
    for (QChar c : text)
        out += c.unicode() < 128 ? QString(c) : QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
    return out;
}

QString announcement(bool hebrew)
{
    const QString paragraph = hebrew ? QStringLiteral("\\rtlpar\\qr ") : QStringLiteral("\\ltrpar\\ql ");
    const QStringList lines = hebrew
        ? QStringList {QStringLiteral("\\b\\fs48 זמני התפילות\\b0\\fs28"), QStringLiteral("מנחה: 17:45"),
              QStringLiteral("קבלת שבת: 18:05"), QStringLiteral("שחרית: 08:30"), QStringLiteral("שבת שלום!")}
        : QStringList {QStringLiteral("\\b\\fs48 Prayer times\\b0\\fs28"), QStringLiteral("Mincha: 17:45"),
              QStringLiteral("Kabbalat Shabbat: 18:05"), QStringLiteral("Shacharit: 08:30"),
              QStringLiteral("Shabbat shalom!")};
    // The colour table opens with an empty entry 0, so \cf1 picks the dark blue. Sizes are in half
    // points: the heading's \fs48 is 24 pt, and the \fs28 after it holds for the lines below.
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}{\\colortbl;\\red0\\green0\\blue128;}"
                                 "\\f0\\cf1 ");
    for (const QString& line : lines)
        rtf += paragraph + rtfEscaped(line) + QStringLiteral("\\par ");
    return rtf + QStringLiteral("}");
}

QImage landscape()
{
    // A new QImage of this size has undefined pixels; the sky fill over the whole rectangle sets
    // each one.
    QImage image(320, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0, QColor(90, 150, 220));
    sky.setColorAt(1, QColor(250, 220, 160));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(250, 240, 120));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(230, 70), 30, 30);
    painter.setBrush(QColor(60, 110, 60));
    painter.drawRect(0, 150, 320, 50);
    return image;
}

TEST(PresentorScreenshots, SurfaceWithTextPictureAndHandles)
{
    const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "VELMORA_SCREENSHOTS names no folder";
    QDir().mkpath(folder);
    for (bool hebrew : {false, true}) {
        // Each language gets a surface of its own, so no item or scroll position carries over.
        CPresentorWnd surface;
        surface.CreateHandles();
        surface.SetBackgroundColor(RGB(235, 235, 240));
        surface.AddImageItem(440, 60, 320, 220, landscape(), RGB(255, 255, 255), true, true, 1, RGB(80, 80, 80));
        surface.AddRichTextItem(40, 60, 360, 300, announcement(hebrew), RGB(255, 252, 235), 70, 3, 1, false, 2,
            RGB(120, 120, 120));
        surface.AddRichTextItem(40, 400, 720, 150, announcement(hebrew), RGB(255, 255, 255), 70, 3, 2, false, 1,
            RGB(0, 0, 128));
        // The cast holds only while the last item added is a rich text one. Its timer handler is
        // then called sixty times by hand, so the picture does not depend on waiting.
        auto& scrolling = static_cast<CPresentorItem_RichText&>(*surface.GetItems().back().item);
        for (int i = 0; i < 60; ++i)
            scrolling.OnScrollTimer();
        // The picture was added first, so it is the item that gets selected.
        surface.SelectItem(surface.GetItems().front().item.get());
        surface.show();
        const QString path = QDir(folder).filePath(hebrew ? "display-surface-he.png" : "display-surface-en.png");
        EXPECT_TRUE(surface.grab().save(path)) << path.toStdString();
    }
}

} // namespace
