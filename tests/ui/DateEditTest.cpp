#include <gtest/gtest.h>

#include "ui/CEditDate.h"
#include "ui/CEditTime.h"
#include "platform/widgets/CBalloonHelp.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <algorithm>

namespace {

// A window with the edit and a second field to move the focus to.
template <class Edit> struct EditWindow {
    QWidget window;
    Edit* edit = new Edit(&window);
    QLineEdit* other = new QLineEdit(&window);

    EditWindow()
    {
        other->move(0, 40);
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
    }
    void leave() { other->setFocus(); }
};

TEST(DateEdit, EmptyEditShowsTheMaskAndStaysBlank)
{
    EditWindow<CEditDate> w;
    EXPECT_EQ(QStringLiteral("  /  /    "), w.edit->text());
    w.leave();
    EXPECT_EQ(QStringLiteral("  /  /    "), w.edit->text());
    EXPECT_TRUE(w.edit->IsBlank());
}

TEST(DateEdit, TypedDatesReadBackInBothOrders)
{
    struct Case {
        int order;
        char separator;
        const char* keys;
        const char* shown;
        int day, month, year;
    };
    for (const Case& c :
        {Case {0, '/', "3111 23", "01/12/2023", 1, 12, 2023}, Case {1, '-', "0229 1900", "03-01-1900", 1, 3, 1900},
            Case {2, '/', "2024/2/30", "2024/03/01", 1, 3, 2024}}) {
        EditWindow<CEditDate> w;
        w.edit->SetLayout(QLatin1Char(c.separator), c.order);
        w.edit->setCursorPosition(0);
        QTest::keyClicks(w.edit, QString::fromLatin1(c.keys).remove(QLatin1Char(' ')));
        w.leave();
        EXPECT_EQ(QString::fromLatin1(c.shown), w.edit->text()) << c.keys;
        std::uint8_t day = 0, month = 0;
        std::int32_t year = 0;
        w.edit->GetDate(day, month, year);
        EXPECT_EQ(c.day, day);
        EXPECT_EQ(c.month, month);
        EXPECT_EQ(c.year, year);
    }
}

TEST(DateEdit, BackspaceOverTheSeparatorComesBackOnLeaving)
{
    EditWindow<CEditDate> w;
    w.edit->SetDate(12, 5, 2023);
    w.edit->setCursorPosition(3);
    QTest::keyClick(w.edit, Qt::Key_Backspace);
    EXPECT_EQ(QStringLiteral("12 05/2023"), w.edit->text());
    w.leave();
    EXPECT_EQ(QStringLiteral("12/05/2023"), w.edit->text());
}

TEST(DateEdit, PastedDateIsShownNormalised)
{
    EditWindow<CEditDate> w;
    QApplication::clipboard()->setText(QStringLiteral("31/04/24"));
    w.edit->selectAll();
    w.edit->pasteAndRefresh();
    EXPECT_EQ(QStringLiteral("01/05/2024"), w.edit->text());
}

// Typed past the mask the digits fill it from the start; a date with a year
// of five digits (pasted whole) or before the era is refused with a balloon
// and the field keeps the date it showed.
TEST(DateEdit, ADateNoOneMeansIsRefusedWithABalloon)
{
    EditWindow<CEditDate> w;
    w.edit->setCursorPosition(int(w.edit->text().size()));
    QTest::keyClicks(w.edit, QStringLiteral("14031975"));
    w.leave();
    EXPECT_EQ(QStringLiteral("14/03/1975"), w.edit->text());

    QApplication::clipboard()->setText(QStringLiteral("01/01/107240"));
    w.edit->setFocus();
    w.edit->selectAll();
    w.edit->pasteAndRefresh();
    EXPECT_EQ(QStringLiteral("14/03/1975"), w.edit->text());
    EXPECT_EQ(w.edit->findChildren<CBalloonHelp*>().size(), 1);
    w.edit->findChildren<CBalloonHelp*>().front()->closeBalloon();

    // A year before the era, typed with its minus sign, is no date the office keeps.
    w.edit->setFocus();
    w.edit->setText(QStringLiteral("01/01/    "));
    w.edit->setCursorPosition(6);
    QTest::keyClicks(w.edit, QStringLiteral("-761"));
    EXPECT_EQ(QStringLiteral("01/01/-761"), w.edit->text());
    w.leave();
    EXPECT_EQ(QStringLiteral("14/03/1975"), w.edit->text());
    const auto balloons = w.edit->findChildren<CBalloonHelp*>();
    EXPECT_TRUE(std::any_of(balloons.begin(), balloons.end(), [](CBalloonHelp* b) { return b->isVisible(); }));
}

TEST(DateEdit, DeleteBlanksTheSelection)
{
    EditWindow<CEditDate> w;
    w.edit->SetDate(12, 5, 2023);
    w.edit->setSelection(0, 5);
    QTest::keyClick(w.edit, Qt::Key_Delete);
    EXPECT_EQ(QStringLiteral("  /  /2023"), w.edit->text());
}

TEST(TimeEdit, OverflowingTimeIsShownNormalised)
{
    EditWindow<CEditTime> w;
    EXPECT_EQ(QStringLiteral("  :  "), w.edit->text());
    w.edit->setText(QStringLiteral("25:70"));
    w.leave();
    EXPECT_EQ(QStringLiteral("02:10"), w.edit->text());

    w.edit->setFocus();
    w.edit->setText(QStringLiteral("  :  "));
    w.edit->setCursorPosition(0);
    QTest::keyClicks(w.edit, QStringLiteral("2400"));
    EXPECT_EQ(QStringLiteral("24:00"), w.edit->text());
    w.leave();
    EXPECT_EQ(QStringLiteral("00:00"), w.edit->text());
}

} // namespace
