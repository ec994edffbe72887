/*
 * Drives the month grid inside a small host window and checks what a user or the enclosing window
 * would see of it. The fixture builds a fresh host and grid for each test; a test then picks a
 * day, toggles the month kind, or sends mouse events, and reads back cell texts, cell states and
 * the selected day. Messages from the grid land in the host's list, which tests clear before
 * counting. Small helpers scan rows 1 to 6 of the grid, since row 0 holds the weekday captions.
 * Expected dates rest on today being 14 March 2025 when a test begins.
 */
#include "CalendarWindowFixture.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/DayEvents.h"
#include "calendar/HebrewNumeral.h"
#include "calendar/WeeklyReadings.h"
#include "calendar_window/CVEKCalendar.h"
#include "core/RegisteredMessages.h"
#include "platform/widgets/CBalloonHelp.h"

#include <QEnterEvent>
#include <QPointer>
#include <algorithm>
#include <QTest>

namespace {

// The window around the grid: it records what the grid tells it.
class Host : public QWidget {
public:
    // The two dates are filled only for WM_VEK_DATE_CHANGED; for other messages they stay default
    // and mean nothing.
    struct Told {
        UINT message;
        CivilDate civil;
        HebrewDate hebrew;
    };
    std::vector<Told> told;
    int count(UINT message) const
    {
        return int(std::count_if(told.begin(), told.end(), [message](const Told& t) { return t.message == message; }));
    }

protected:
    // Records and consumes window messages, and hands other events to QWidget so that showing,
    // resizing and painting still work.
    bool event(QEvent* event) override
    {
        if (const WindowMessageEvent* m = WindowMessageEvent::from(event)) {
            Told t {m->message(), {}, {}};
            if (m->message() == WM_VEK_DATE_CHANGED) {
                // For this message the parameters are addresses of the dates. They are copied
                // while the message is being handled, because a test reads them after the sender
                // has returned and the pointed-to objects may be gone.
                t.civil = *reinterpret_cast<const CivilDate*>(m->wParam());
                t.hebrew = *reinterpret_cast<const HebrewDate*>(m->lParam());
            }
            told.push_back(t);
            return true;
        }
        return QWidget::event(event);
    }
};

class CVEKCalendarTest : public CalendarWindowFixture {
protected:
    void SetUp() override
    {
        CalendarWindowFixture::SetUp();
        host = std::make_unique<Host>();
        host->resize(700, 490);
        // The host is the grid's Qt parent and owns it, so the raw pointer is only for access.
        grid = new CVEKCalendar(host.get());
        grid->setGeometry(0, 0, 700, 490);
        host->show();
    }
    void TearDown() override
    {
        // Destroying the host also deletes the grid, after which the grid pointer must not be
        // used. It happens before the base teardown, so the widgets go while the fixture's
        // surroundings still stand.
        host.reset();
        CalendarWindowFixture::TearDown();
    }

    // The outline of a shown month, enough to tell whether its days begin in the right column and
    // fill the right number of rows.
    struct Shape {
        int blanks = 0; // inactive cells before the first day
        int days = 0; // active cells
        int lastRow = 0; // the last row with a day
    };
    Shape shape() const
    {
        Shape s;
        bool started = false;
        for (int row = 1; row < 7; ++row) {
            for (int column = 0; column < 7; ++column) {
                if (grid->cell(row, column)->isInactive()) {
                    // Only blanks ahead of the first day count; those after the last day are
                    // skipped. A month of 30 days starting in column 6 gives 6 blanks, one day in
                    // row 1, 28 in rows 2 to 5 and one in row 6, hence {6, 30, 6}.
                    s.blanks += started ? 0 : 1;
                    continue;
                }
                started = true;
                ++s.days;
                s.lastRow = row;
            }
        }
        return s;
    }
    // The civil day numbers of the active cells in order.
    std::vector<int> civilDays() const
    {
        // A day cell's text is the Hebrew numeral, a tab and the civil day, so the part after the
        // tab is the number wanted.
        std::vector<int> days;
        for (int row = 1; row < 7; ++row)
            for (int column = 0; column < 7; ++column)
                if (!grid->cell(row, column)->isInactive())
                    days.push_back(grid->cell(row, column)->text().section('\t', 1).toInt());
        return days;
    }
    // Gives null when the date is not in the month shown. Many tests use the result without
    // checking, so they must first bring the date's month into view.
    CVEKCalendarChild* cellShowing(CivilDate date) const
    {
        for (int row = 1; row < 7; ++row)
            for (int column = 0; column < 7; ++column)
                if (!grid->cell(row, column)->isInactive() && grid->cell(row, column)->civilDate() == date)
                    return grid->cell(row, column);
        return nullptr;
    }
    // Toggles only when needed, since a second toggle would bring Hebrew months back.
    void useCivilMonths()
    {
        if (!grid->isCivilMonthMode())
            grid->ToggleMonthMode();
    }

    std::unique_ptr<Host> host;
    CVEKCalendar* grid = nullptr;
};

TEST_F(CVEKCalendarTest, OpensOnTodayWithFortyNineCellsAndTheMinuteClock)
{
    EXPECT_EQ(grid->selectedDay(), CivilDate(14, 3, 2025));
    EXPECT_EQ(grid->todayCivil(), CivilDate(14, 3, 2025));
    // Seven captions and six rows of seven days: 7 + 42 = 49.
    EXPECT_EQ(grid->findChildren<CVEKCalendarChild*>().size(), 49);
    EXPECT_TRUE(grid->isClockRunning());
    for (int column = 0; column < 7; ++column)
        EXPECT_TRUE(grid->cell(0, column)->isHeader());
    EXPECT_EQ(grid->cell(0, 0)->text(), Translate("Vek", "SUNDAY"));
    EXPECT_EQ(grid->cell(0, 6)->text(), Translate("Vek", "SATURDAY"));
    // Hebrew months run from the right, civil months from the left.
    EXPECT_GT(grid->cell(1, 0)->x(), grid->cell(1, 6)->x());
    useCivilMonths();
    EXPECT_LT(grid->cell(1, 0)->x(), grid->cell(1, 6)->x());
}

TEST_F(CVEKCalendarTest, BlanksAndRowsFollowTheMonthsFirstWeekday)
{
    struct Case {
        const char* what;
        bool civil;
        CivilDate day;
        Shape expected;
    };
    // A blanks value of -1 or a lastRow of 0 means that the number is not checked. CivilWeekday
    // counts Sunday as 1, so one less is the number of blanks. October 1582 has 31 - 10 = 21 days;
    // the first civil month begins on the 7th and has 31 - 6 = 25; the last one stops at the 19th.
    const Case cases[] = {
        {"Tishrei 5784 starts on Shabbat", false, {16, 9, 2023}, {6, 30, 6}},
        {"Iyyar 5783 starts on Shabbat, 29 days", false, {22, 4, 2023}, {6, 29, 5}},
        {"Tamuz 5784, 29 days from Sunday", false, {20, 7, 2024}, {0, 29, 5}},
        {"Tevet 5786, 29 days from Sunday", false, {21, 12, 2025}, {0, 29, 5}},
        {"June 2024 starts on Shabbat", true, {10, 6, 2024}, {6, 30, 6}},
        {"February 2015, 28 days from Sunday", true, {1, 2, 2015}, {0, 28, 4}},
        {"October 1582 in civil months", true, {20, 10, 1582}, {CivilWeekday(CivilDate(1, 10, 1582)) - 1, 21, 0}},
        {"the first civil month", true, {20, 10, -3761}, {CivilWeekday(kFirstCivilDate) - 1, 25, 0}},
        {"the last civil month", true, {1, 12, 107240}, {CivilWeekday(CivilDate(1, 12, 107240)) - 1, 19, 0}},
        {"the first Hebrew month", false, kFirstCivilDate, {CivilWeekday(kFirstCivilDate) - 1, 30, 0}},
        {"the last Hebrew month", false, kLastCivilDate, {-1, 29, 0}},
    };
    for (const Case& c : cases) {
        // The month kind must be settled before the shape is read, as the same day lies in a
        // different span of cells in each mode.
        if (c.civil != grid->isCivilMonthMode())
            grid->ToggleMonthMode();
        grid->SetCivilDate(c.day);
        const Shape s = shape();
        if (c.expected.blanks >= 0)
            EXPECT_EQ(s.blanks, c.expected.blanks) << c.what;
        EXPECT_EQ(s.days, c.expected.days) << c.what;
        if (c.expected.lastRow > 0)
            EXPECT_EQ(s.lastRow, c.expected.lastRow) << c.what;
    }
}

TEST_F(CVEKCalendarTest, TheGregorianReformSkipsTenDaysInBothModes)
{
    // The 4th is followed directly by the 15th, so the list holds 4 + 17 = 21 days.
    std::vector<int> october {1, 2, 3, 4};
    for (int day = 15; day <= 31; ++day)
        october.push_back(day);
    useCivilMonths();
    grid->SetCivilDate(CivilDate(4, 10, 1582));
    EXPECT_EQ(civilDays(), october);

    grid->ToggleMonthMode();
    const std::vector<int> days = civilDays();
    const auto four = std::find(days.begin(), days.end(), 4);
    // Both asserts must stop the test here, because the next check dereferences the element after
    // the 4th.
    ASSERT_NE(four, days.end());
    ASSERT_NE(four + 1, days.end());
    EXPECT_EQ(*(four + 1), 15) << "the Hebrew month goes on from 4 to 15 October";
    EXPECT_EQ(cellShowing(CivilDate(15, 10, 1582))->text(),
        HebrewNumeral(CivilToHebrew(CivilDate(15, 10, 1582)).day) + "\t15");
}

TEST_F(CVEKCalendarTest, TheFirstAndLastMonthsStartAndEndAtTheSupportedDays)
{
    useCivilMonths();
    grid->SetCivilDate(kFirstCivilDate);
    // The calendar's first supported day is the 7th of its month, so no earlier day of that month
    // may appear as an active cell.
    EXPECT_EQ(civilDays().front(), 7);
    EXPECT_EQ(cellShowing(kFirstCivilDate)->text(), QString::fromUtf16(u"א\t7"));
    grid->SetCivilDate(kLastCivilDate);
    EXPECT_EQ(civilDays().back(), 19);
}

TEST_F(CVEKCalendarTest, HolidayShabbatotNameNoReading)
{
    // A Shabbat shows its reading first, except on these days.
    auto holidayShabbat = [](HebrewDate h) {
        // A leap year has a second Adar, which moves Nisan from month 7 to month 8. 21 Tishrei is
        // missing from the days below because it would be a Shabbat only if the year began on a
        // Sunday, which the Hebrew calendar does not allow.
        const int nisan = IsHebrewLeapYear(h.year) ? 8 : 7;
        if (h.month == 1)
            return h.day == 1 || h.day == 10 || (h.day >= 15 && h.day <= 20) || h.day == 22;
        return h.month == nisan && h.day >= 15 && h.day <= 21;
    };
    int holidays = 0;
    int plain = 0;
    for (int year = 5780; year <= 5800; ++year) {
        for (int month : {1, IsHebrewLeapYear(year) ? 8 : 7}) {
            grid->SetHebrewDate(HebrewDate(1, month, year));
            // Column 6 is Shabbat in either month kind; only its place on screen changes.
            for (int row = 1; row < 7; ++row) {
                const CVEKCalendarChild* shabbat = grid->cell(row, 6);
                if (shabbat->isInactive())
                    continue;
                const HebrewDate h = CivilToHebrew(shabbat->civilDate());
                // On a holiday the cell must hold exactly these texts, with no reading ahead of
                // them. On other days only the beginning is compared, since events may follow the
                // reading.
                const QString events = GetDayEventTexts(true, 0, shabbat->civilDate()).texts.join("\r\n");
                if (holidayShabbat(h)) {
                    ++holidays;
                    EXPECT_EQ(shabbat->eventText(), events) << year << "/" << month << "/" << int(h.day);
                } else {
                    ++plain;
                    const QString reading = QString::fromUtf16(ParashaNameOfHebrewDate(h, true, 0));
                    EXPECT_TRUE(shabbat->eventText().startsWith(reading)) << year << "/" << month << "/" << int(h.day);
                }
            }
        }
    }
    // Guards against a loop that met too few days of either sort and so proved little.
    EXPECT_GT(holidays, 20);
    EXPECT_GT(plain, 20);
}

TEST_F(CVEKCalendarTest, TodayWinsOverSelectedAndMarksItsCaption)
{
    const CivilDate today(14, 3, 2025); // a Friday
    EXPECT_EQ(cellShowing(today)->state(), CVEKCalendarChild::Today);
    EXPECT_EQ(grid->cell(0, 5)->state(), CVEKCalendarChild::Today);

    // This day shares the Friday column with today, so its caption could be claimed by both; Today
    // must win there too.
    grid->SetCivilDate(CivilDate(21, 3, 2025)); // the next Friday
    EXPECT_EQ(cellShowing(CivilDate(21, 3, 2025))->state(), CVEKCalendarChild::Selected);
    EXPECT_EQ(cellShowing(today)->state(), CVEKCalendarChild::Today);
    EXPECT_EQ(grid->cell(0, 5)->state(), CVEKCalendarChild::Today) << "today's caption stays";

    grid->SetCivilDate(CivilDate(18, 3, 2025)); // a Tuesday
    EXPECT_EQ(grid->cell(0, 2)->state(), CVEKCalendarChild::Selected);
    EXPECT_EQ(cellShowing(CivilDate(21, 3, 2025))->state(), CVEKCalendarChild::Normal);
    // Counts day cells only. The Tuesday caption is also Selected but lies in row 0, outside the
    // loop.
    int selected = 0;
    for (int row = 1; row < 7; ++row)
        for (int column = 0; column < 7; ++column)
            selected += grid->cell(row, column)->state() == CVEKCalendarChild::Selected;
    EXPECT_EQ(selected, 1);
}

TEST_F(CVEKCalendarTest, EveryRefillTellsTheWindowTheSelectedDay)
{
    // Drops what arrived while the grid was being set up, so the counts below start from zero.
    host->told.clear();
    grid->SetCivilDate(CivilDate(1, 4, 2025));
    // No events are processed in between, so the message must reach the host within the call
    // itself.
    ASSERT_EQ(host->count(WM_VEK_DATE_CHANGED), 1);
    EXPECT_EQ(host->told.back().civil, CivilDate(1, 4, 2025));
    EXPECT_EQ(host->told.back().hebrew, CivilToHebrew(CivilDate(1, 4, 2025)));
    grid->SetCivilDate(CivilDate(1, 4, 2025));
    EXPECT_EQ(host->count(WM_VEK_DATE_CHANGED), 1) << "the same day refills nothing";
    // February 2025 has 28 days, so the 31st runs on to 31 - 28 = 3 March.
    grid->SetCivilDate(CivilDate(31, 2, 2025));
    EXPECT_EQ(grid->selectedDay(), CivilDate(3, 3, 2025)) << "normalised";
}

TEST_F(CVEKCalendarTest, ClicksOnDaysAndCaptions)
{
    // Adar 5785: 14 March 2025 (today) is a Friday in the third week.
    grid->SetCivilDate(CivilDate(11, 3, 2025)); // Tuesday of the same week
    // A caption picks its weekday in the row of the selected day: from Tuesday the 11th, Monday is
    // the 10th.
    QTest::mouseClick(grid->cell(0, 1), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->selectedDay(), CivilDate(10, 3, 2025)) << "the Monday of the selected week";

    QTest::mouseClick(cellShowing(CivilDate(20, 3, 2025)), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->selectedDay(), CivilDate(20, 3, 2025));

    // Adar 5785 starts on Shabbat: the captions of the first row's blanks lead nowhere.
    grid->SetCivilDate(CivilDate(1, 3, 2025));
    // 1 March is alone in column 6 of the first row, so the Sunday caption has a blank under it in
    // the selected week.
    ASSERT_TRUE(grid->cell(1, 0)->isInactive());
    QTest::mouseClick(grid->cell(0, 0), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->selectedDay(), CivilDate(1, 3, 2025)) << "a caption over a blank";

    QTest::mouseClick(grid->cell(1, 0), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->selectedDay(), CivilDate(1, 3, 2025)) << "a blank";

    // Neither the selected day nor today in view: not possible by selection,
    // but a caption then has no row to act on.
    grid->setToday(CivilDate(1, 1, 2000));
    // A selected day other than 1 March makes the next call a real change, which refills the grid.
    grid->setSelectedDay(CivilDate(1, 1, 2001));
    grid->SetCivilDate(CivilDate(1, 3, 2025));
    // Wipes the Selected mark the refill has just set, leaving no day cell from which a row could
    // be found.
    for (int row = 1; row < 7; ++row)
        for (int column = 0; column < 7; ++column)
            grid->cell(row, column)->SetState(CVEKCalendarChild::Normal);
    grid->OnChildClicked(grid->cell(0, 3));
    EXPECT_EQ(grid->selectedDay(), CivilDate(1, 3, 2025));
}

TEST_F(CVEKCalendarTest, DoubleClickOnABlankPostsAndKeepsTheSelection)
{
    grid->SetCivilDate(CivilDate(5, 3, 2025));
    host->told.clear();
    QTest::mouseDClick(grid->cell(1, 0), Qt::LeftButton);
    // Two rounds of events, so that a message posted during the first is delivered before the
    // count.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(host->count(WM_VEK_DBLCLICKED), 1);
    EXPECT_EQ(grid->selectedDay(), CivilDate(5, 3, 2025));

    QTest::mouseDClick(cellShowing(CivilDate(6, 3, 2025)), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The list was not cleared after the blank, so this is a total of both double-clicks. On a
    // real day the selection moves as well.
    EXPECT_EQ(host->count(WM_VEK_DBLCLICKED), 2);
    EXPECT_EQ(grid->selectedDay(), CivilDate(6, 3, 2025));
}

TEST_F(CVEKCalendarTest, MidnightMovesOnlyTheTodayMark)
{
    grid->SetCivilDate(CivilDate(20, 3, 2025));
    grid->CheckClock();
    EXPECT_EQ(cellShowing(CivilDate(14, 3, 2025))->state(), CVEKCalendarChild::Today) << "the same day changes nothing";

    // Stands in for midnight. The grid is then asked directly, so the test need not wait for the
    // minute clock.
    SetCalendarToday(CivilDate(15, 3, 2025));
    grid->CheckClock();
    EXPECT_EQ(grid->todayCivil(), CivilDate(15, 3, 2025));
    EXPECT_EQ(grid->todayHebrew(), CivilToHebrew(CivilDate(15, 3, 2025)));
    EXPECT_EQ(cellShowing(CivilDate(15, 3, 2025))->state(), CVEKCalendarChild::Today);
    // The old day falls back to Normal because the selection is on the 20th; were it selected, it
    // would have to show Selected.
    EXPECT_EQ(cellShowing(CivilDate(14, 3, 2025))->state(), CVEKCalendarChild::Normal);
    EXPECT_EQ(grid->selectedDay(), CivilDate(20, 3, 2025));
    EXPECT_EQ(cellShowing(CivilDate(20, 3, 2025))->state(), CVEKCalendarChild::Selected);
}

TEST_F(CVEKCalendarTest, ABalloonOncePerMouseEntry)
{
    CVEKCalendarChild* purim = cellShowing(CivilDate(14, 3, 2025));
    ASSERT_FALSE(purim->eventText().isEmpty());
    // The events are sent straight to the cell, so the result does not depend on where the real
    // pointer is.
    auto enter = [](QWidget* cell) {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), cell->mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(cell, &event);
        QCoreApplication::processEvents();
    };
    auto leave = [](QWidget* cell) {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(cell, &event);
    };
    enter(purim);
    // A QPointer turns null if the balloon is deleted, so later comparisons never use a dangling
    // address.
    QPointer<CBalloonHelp> first = grid->balloon();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->title(), purim->text());
    EXPECT_EQ(first->content(), purim->eventText());
    EXPECT_EQ(first->options(), CVEKCalendar::kBalloonOptionsLtr);
    enter(purim);
    EXPECT_EQ(grid->balloon(), first) << "no second balloon without leaving";
    leave(purim);
    enter(purim);
    // Holds whether the first balloon still exists or not: if it was deleted, its pointer is null
    // and this asks that a new one be there.
    EXPECT_NE(grid->balloon(), first.data());

    CVEKCalendarChild* plainDay = cellShowing(CivilDate(4, 3, 2025));
    ASSERT_TRUE(plainDay->eventText().isEmpty());
    QPointer<CBalloonHelp> shown = grid->balloon();
    enter(plainDay);
    EXPECT_EQ(grid->balloon(), shown.data()) << "a day without texts shows nothing";
}

} // namespace
