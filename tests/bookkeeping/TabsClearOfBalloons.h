// The bookkeeping's tabs in sight and in reach while a balloon stands at a
// filter near the top of a page.
#pragma once

#include "bookkeeping/CBookKeepingDlg.h"
#include "platform/widgets/CBalloonHelp.h"
#include "ui/CTabST.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

// The balloon at a filter, near the top of the page, once covered the
// bookkeeping tabs above it for its whole life and took their clicks: it
// hangs below its filter, and a click on another tab reaches that tab.
inline void expectTheTabsFree(CBookKeepingDlg& window, QWidget& filter)
{
    CTabST* strip = window.tabs();
    const QRect tabsOnScreen(strip->mapToGlobal(QPoint(0, 0)), QSize(strip->width(), strip->stripHeight() + 2));
    for (CBalloonHelp* balloon : filter.findChildren<CBalloonHelp*>()) {
        if (balloon->isVisible()) {
            const QRect shown = balloon->frameGeometry();
            EXPECT_FALSE(shown.intersects(tabsOnScreen))
                << "the balloon at " << shown.y() << "-" << shown.bottom() << ", the tabs at " << tabsOnScreen.y()
                << "-" << tabsOnScreen.bottom();
            EXPECT_TRUE(balloon->pointsUp());
        }
    }
    const int chosen = strip->GetCurSel();
    const int other = chosen == 0 ? 1 : 0;
    const QPoint onTab = strip->mapToGlobal(strip->tabOutline(other, false).boundingRect().center());
    QWidget* clicked = QApplication::widgetAt(onTab);
    ASSERT_EQ(clicked, strip) << "the click lands on " << (clicked ? clicked->metaObject()->className() : "nothing");
    QTest::mouseClick(clicked, Qt::LeftButton, {}, clicked->mapFromGlobal(onTab));
    EXPECT_EQ(strip->GetCurSel(), other);
    strip->SetCurSel(chosen);
}
