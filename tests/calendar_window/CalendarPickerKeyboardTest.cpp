// The month grid by keyboard and by a screen reader, in both languages: Tab
// reaches it, the arrows move the day the way the cells stand on the screen
// (a Hebrew month is drawn from the right, a civil one from the left), and in
// the picker Enter or the reader's press hands the day back.
#include "CachingReader.h"
#include "CalendarPickerByKeys.h"
#include "CalendarWindowFixture.h"
#include "DisplayServers.h"
#include "OnTheAccessibilityBus.h"

#include "calendar_window/CVEKCalendarChild.h"
#include "calendar_window/CalendarGridAccessible.h"
#include "calendar_window/CalendarMenu.h"

#include <QAccessible>
#include <QLineEdit>

namespace {

constexpr CivilDate kWednesday {12, 6, 2024}; // 6 Sivan 5784, mid-week and mid-month

class CalendarPickerKeyboardTest : public CalendarWindowFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        CalendarWindowFixture::SetUp();
        if (GetParam())
            useHebrew();
    }
    std::unique_ptr<CVEKDlg> open(BYTE picker)
    {
        auto calendar = std::make_unique<CVEKDlg>(nullptr, picker);
        calendar->SetCivilDate(kWednesday);
        calendar->Create();
        return calendar;
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    static QAccessibleActionInterface* actions(QObject* object)
    {
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(object);
        return read ? read->actionInterface() : nullptr;
    }
};

TEST_P(CalendarPickerKeyboardTest, ArrowsMoveTheDayAsTheCellsStandOnTheScreen)
{
    struct Case {
        bool civilMonths;
        Qt::Key key;
        CivilDate expected;
    };
    const Case cases[] = {
        {false, Qt::Key_Left, {13, 6, 2024}}, // Sunday at the right: the next day stands at the left
        {false, Qt::Key_Right, {11, 6, 2024}},
        {false, Qt::Key_Up, {5, 6, 2024}}, // into the month before, which the grid then shows
        {false, Qt::Key_Down, {19, 6, 2024}},
        {true, Qt::Key_Left, {11, 6, 2024}}, // Sunday at the left
        {true, Qt::Key_Right, {13, 6, 2024}},
        {true, Qt::Key_Up, {5, 6, 2024}},
        {true, Qt::Key_Down, {19, 6, 2024}},
    };
    auto calendar = open(0);
    ASSERT_GT(tabToCalendarGrid(*calendar), 0) << "Tab reaches the month grid";
    bool civilMonths = false;
    for (const Case& c : cases) {
        if (c.civilMonths != civilMonths) {
            calendar->dispatchCommand(CalendarMenu::MonthKind);
            civilMonths = c.civilMonths;
            ASSERT_EQ(calendar->grid()->isCivilMonthMode(), civilMonths);
        }
        calendar->SetCivilDate(kWednesday);
        const int before = calendar->grid()->selectedCell()->x();
        QTest::keyClick(calendar->grid(), c.key);
        const std::string what = (civilMonths ? "civil month, key " : "Hebrew month, key ") + std::to_string(c.key);
        EXPECT_EQ(calendar->GetCivilDate(), c.expected) << what;
        EXPECT_EQ(calendar->GetDlgItemText(CVEKDlg::CivilDay), QString::number(c.expected.day)) << what;
        const CVEKCalendarChild* focused = calendar->grid()->selectedCell();
        ASSERT_TRUE(focused) << what;
        EXPECT_TRUE(focused->hasFocusMark()) << what;
        if (c.key == Qt::Key_Left)
            EXPECT_LT(focused->x(), before) << what;
        if (c.key == Qt::Key_Right)
            EXPECT_GT(focused->x(), before) << what;
    }
}

// Page Up and Page Down did nothing: on the grid they move a month back or
// on in the kind of month it shows, in a date field in that field's calendar;
// a day the month lacks becomes its last day.
TEST_P(CalendarPickerKeyboardTest, PageUpAndPageDownMoveAMonth)
{
    struct Case {
        bool civilMonths;
        int field; // 0: the grid
        Qt::Key key;
        CivilDate from;
        CivilDate expected;
    };
    const Case cases[] = {
        {false, 0, Qt::Key_PageDown, kWednesday, {12, 7, 2024}}, // 6 Tammuz
        {false, 0, Qt::Key_PageUp, kWednesday, {14, 5, 2024}}, // 6 Iyar
        {false, 0, Qt::Key_PageDown, {10, 3, 2024}, {8, 4, 2024}}, // 30 Adar I, 29 Adar II
        {true, 0, Qt::Key_PageDown, kWednesday, {12, 7, 2024}},
        {true, 0, Qt::Key_PageUp, kWednesday, {12, 5, 2024}},
        {true, 0, Qt::Key_PageDown, {31, 1, 2024}, {29, 2, 2024}},
        {true, CVEKDlg::HebrewDay, Qt::Key_PageUp, kWednesday, {14, 5, 2024}},
        {false, CVEKDlg::HebrewYear, Qt::Key_PageUp, kWednesday, {14, 5, 2024}},
        {false, CVEKDlg::CivilDay, Qt::Key_PageUp, kWednesday, {12, 5, 2024}},
        {false, CVEKDlg::CivilYear, Qt::Key_PageDown, {31, 1, 2024}, {29, 2, 2024}},
    };
    auto calendar = open(1);
    ASSERT_GT(tabToCalendarGrid(*calendar), 0);
    bool civilMonths = false;
    for (const Case& c : cases) {
        if (c.civilMonths != civilMonths) {
            calendar->dispatchCommand(CalendarMenu::MonthKind);
            civilMonths = c.civilMonths;
        }
        calendar->SetCivilDate(c.from);
        QWidget* pressed = c.field ? static_cast<QWidget*>(calendar->edit(c.field)) : calendar->grid();
        QTest::keyClick(pressed, c.key);
        const std::string what = std::string(civilMonths ? "civil" : "Hebrew") + " month shown, field "
            + std::to_string(c.field) + ", key " + std::to_string(c.key);
        EXPECT_EQ(calendar->GetCivilDate(), c.expected) << what;
        EXPECT_EQ(calendar->GetDlgItemText(CVEKDlg::CivilDay), QString::number(c.expected.day)) << what;
    }
    EXPECT_FALSE(calendar->isEnded());
}

TEST_P(CalendarPickerKeyboardTest, EnterOnTheGridOrTheReadersPressHandsTheDayBack)
{
    auto window = open(0);
    ASSERT_GT(tabToCalendarGrid(*window), 0);
    QTest::keyClick(window->grid(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(window->isEnded()) << "the calendar as a window only shows the day";
    window.reset();

    auto typed = open(1);
    QTest::keyClick(typed->edit(CVEKDlg::CivilDay), Qt::Key_Return);
    settle();
    EXPECT_FALSE(typed->isEnded()) << "Enter in a date field chooses nothing";
    typed.reset();

    auto byKeys = open(1);
    ASSERT_GT(tabToCalendarGrid(*byKeys), 0);
    QTest::keyClick(byKeys->grid(), Qt::Key_Down);
    QTest::keyClick(byKeys->grid(), Qt::Key_Enter);
    settle();
    EXPECT_EQ(byKeys->endResult(), IDOK);
    EXPECT_EQ(byKeys->GetCivilDate(), CivilDate(19, 6, 2024));
    byKeys.reset();

    auto readerOnGrid = open(1);
    QAccessibleActionInterface* grid = actions(readerOnGrid->grid());
    ASSERT_TRUE(grid);
    ASSERT_TRUE(grid->actionNames().contains(QAccessibleActionInterface::pressAction()));
    grid->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_EQ(readerOnGrid->endResult(), IDOK);
    EXPECT_EQ(readerOnGrid->GetCivilDate(), kWednesday);
    readerOnGrid.reset();

    auto readerOnDay = open(1);
    CVEKCalendarChild* friday = nullptr;
    for (int row = 1; row < CVEKCalendar::kRows && !friday; ++row)
        for (int column = 0; column < CVEKCalendar::kColumns; ++column)
            if (readerOnDay->grid()->cell(row, column)->civilDate() == CivilDate(21, 6, 2024))
                friday = readerOnDay->grid()->cell(row, column);
    ASSERT_TRUE(friday);
    ASSERT_TRUE(actions(friday));
    actions(friday)->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_EQ(readerOnDay->endResult(), IDOK);
    EXPECT_EQ(readerOnDay->GetCivilDate(), CivilDate(21, 6, 2024));
}

// What a reader says on the grid: its own name, and the focused day in words
// in the program's language.
TEST_P(CalendarPickerKeyboardTest, TheReaderSaysTheFocusedDay)
{
    const bool hebrew = GetParam();
    auto calendar = open(1);
    ASSERT_GT(tabToCalendarGrid(*calendar), 0);
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(calendar->grid());
    EXPECT_EQ(grid->text(QAccessible::Name), hebrew ? QString::fromUtf16(u"ימי החודש") : "Days of the month");
    QTest::keyClick(calendar->grid(), Qt::Key_Down);
    const QString aWeekOn = hebrew ? QString::fromUtf16(u"יום רביעי, י\"ג בסיון ה'תשפ\"ד, 19 ביוני 2024")
                                   : QStringLiteral("Wednesday, 13th in Sivan, year 5784, 19 June 2024");
    EXPECT_EQ(grid->text(QAccessible::Value), aWeekOn);
    QAccessibleInterface* focused = grid->focusChild();
    ASSERT_TRUE(focused);
    EXPECT_EQ(focused->text(QAccessible::Name), aWeekOn);
    EXPECT_TRUE(focused->state().focused);
    EXPECT_TRUE(focused->state().selected);
    EXPECT_EQ(focused->role(), QAccessible::ListItem);
}

// Page Up and Page Down fill the cells with another month's days: each cell
// that now stands for another day tells the reader so before the focus comes
// to it, so that the reader says the day in focus, not the one the cell held
// before. Run on a display with the accessibility bus (below): elsewhere
// nothing is told to any reader, since no platform reader makes it active.
TEST_P(CalendarPickerKeyboardTest, DISABLED_OnTheBusAfterPageUpOrDownTheReaderSaysTheNewMonthsDay)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 20000)) << "no reader is told anything";
    auto calendar = open(1);
    ASSERT_GT(tabToCalendarGrid(*calendar), 0);
    CachingReader::kept.clear();
    QAccessible::installUpdateHandler(&CachingReader::hear);
    // The reader has met every day of the month shown.
    for (int row = 1; row < CVEKCalendar::kRows; ++row)
        for (int column = 0; column < CVEKCalendar::kColumns; ++column)
            CachingReader::nameOf(QAccessible::queryAccessibleInterface(calendar->grid()->cell(row, column)));
    for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Down}) {
        CachingReader::said.clear();
        QTest::keyClick(calendar->grid(), key);
        const QString day = CalendarDayWords(calendar->GetCivilDate());
        EXPECT_EQ(CachingReader::said.toStdString(), day.toStdString()) << "after key " << key;
    }
    QAccessible::installUpdateHandler(nullptr);
}

TEST_P(CalendarPickerKeyboardTest, AfterPageUpOrDownTheReaderSaysTheNewMonthsDay)
{
    ExpectPassesOnTheAccessibilityBus(QStringLiteral("DISABLED_OnTheBusAfterPageUpOrDownTheReaderSaysTheNewMonthsDay"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, CalendarPickerKeyboardTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Hebrew" : "English"; });

} // namespace
