// Renders every window of the program in English and in Hebrew, as the
// screen shows it (the frame's outline cut out), into the folder that
// VELMORA_SCREENSHOTS names; scripts/screenshots runs it at single and at
// double pixel density.
#include "EveryWindow.h"

#include <QPainter>

namespace {

class EveryWindowScreenshots : public WindowTest { };

TEST_P(EveryWindowScreenshots, Shoot)
{
    const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "VELMORA_SCREENSHOTS is not set";
    QDir().mkpath(folder);
    const QPixmap grabbed = window->grab();
    QImage shot(grabbed.size(), QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(grabbed.devicePixelRatio());
    shot.fill(Qt::transparent);
    {
        QPainter painter(&shot);
        painter.setClipRegion(window->mask().isEmpty() ? QRegion(window->rect()) : window->mask());
        painter.drawPixmap(0, 0, grabbed);
    }
    const QString name = QStringLiteral("%1-%2.png")
                             .arg(QString::fromLatin1(GetParam().window->name),
                                 GetParam().hebrew ? QStringLiteral("he") : QStringLiteral("en"));
    EXPECT_TRUE(shot.save(QDir(folder).filePath(name)));
}

INSTANTIATE_TEST_SUITE_P(
    EveryWindow, EveryWindowScreenshots, testing::ValuesIn(EveryWindowInBothLanguages()), WindowTestName);

} // namespace
