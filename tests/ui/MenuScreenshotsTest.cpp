// Renders the menu bar with an open drop-down in English and in Hebrew (right
// to left) into PNG files for a human look. Runs only when VELMORA_SCREENSHOTS
// names the output folder (scripts/screenshots sets it).
#include "MenuTestHost.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>

namespace {

using namespace menutest;

QIcon folderIcon()
{
    QPixmap pixmap(16, 16);
    // A new QPixmap has undefined pixels, so it is cleared before the two rectangles are painted.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(150, 110, 20));
    p.setBrush(QColor(240, 200, 90));
    p.drawRect(1, 4, 13, 9);
    p.drawRect(1, 2, 5, 2);
    return QIcon(pixmap);
}

// The dialog with its open drop-down over it, as the screen shows them.
QImage composite(Host& host, QMenu* popup)
{
    // Both rectangles are in screen coordinates, because the popup is a window of its own and
    // grabbing the host does not include it.
    const QRect hostRect(host.mapToGlobal(QPoint(0, 0)), host.size());
    const QRect popupRect(popup->mapToGlobal(QPoint(0, 0)), popup->size());
    const QRect all = hostRect.united(popupRect).adjusted(-8, -8, 8, 8);
    QImage shot(all.size(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(QColor(90, 90, 90));
    QPainter p(&shot);
    // Subtracting the corner of the whole turns screen positions into image positions: a host at
    // (100, 100) with its popup below and inside its width lands at (8, 8), the margin.
    p.drawPixmap(hostRect.topLeft() - all.topLeft(), host.grab());
    // Drawn last, so that it covers the dialog where the two overlap.
    p.drawPixmap(popupRect.topLeft() - all.topLeft(), popup->grab());
    return shot;
}

void shoot(bool hebrew, int item, int activeRow, const QString& name)
{
    const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
    Host host(hebrew, editorMenu(hebrew));
    host.bar->GetMenu().action(ID_OPEN, MF_BYCOMMAND)->setIcon(folderIcon());
    host.open();
    // For item 0 no arrow key follows, so the Alt tap alone has to open the first drop-down.
    host.altTap();
    for (int i = 0; i < item; ++i) {
        // In a right-to-left bar the next item lies to the left.
        host.key(hebrew ? Qt::Key_Left : Qt::Key_Right);
        host.settle();
    }
    QMenu* popup = host.popup();
    // A fatal assertion leaves only this function, so the caller still goes on to the next
    // picture.
    ASSERT_NE(nullptr, popup);
    // Sends one press more than the index: activeRow 1 takes two Downs.
    for (int i = 0; i <= activeRow; ++i)
        host.key(Qt::Key_Down);
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(composite(host, popup).save(path)) << path.toStdString();
    host.key(Qt::Key_Escape);
    host.settle();
}

void shootHotBar(bool hebrew, const QString& name)
{
    Host host(hebrew, editorMenu(hebrew));
    host.open();
    // Item 1 is only hovered and nothing drops down, so grabbing the host alone gives the full
    // picture.
    QTest::mouseMove(host.bar, host.bar->itemRect(1).center());
    QApplication::processEvents();
    const QString path = QDir(qEnvironmentVariable("VELMORA_SCREENSHOTS")).filePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(host.grab().save(path)) << path.toStdString();
}

TEST(MenuScreenshots, BarWithOpenDropDownInBothDirections)
{
    if (qEnvironmentVariableIsEmpty("VELMORA_SCREENSHOTS"))
        GTEST_SKIP() << "VELMORA_SCREENSHOTS is not set";
    for (bool hebrew : {false, true}) {
        // Keeps the two directions from overwriting each other's files, as in menu-file-en.png and
        // menu-file-he.png.
        const QString suffix = hebrew ? QStringLiteral("-he") : QStringLiteral("-en");
        shoot(hebrew, 0, 1, QStringLiteral("menu-file") + suffix);
        shoot(hebrew, 1, 2, QStringLiteral("menu-view") + suffix);
        shootHotBar(hebrew, QStringLiteral("menu-bar-hot") + suffix);
    }
}

} // namespace
