// The payment entry's "..." button opens the calendar as the date picker; a
// user without a mouse, in English and in Hebrew, takes Tab to the month
// grid, moves the day with the arrows and hands it back with Enter, or lets a
// screen reader press it: the entry's date fields then show that day.
#include "BookkeepingFixture.h"
#include "CalendarPickerByKeys.h"
#include "StepsInModal.h"

#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkCreditsDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "calendar/LocalClock.h"
#include "calendar_window/DatePicker.h"
#include "ui/CTabST.h"
#include "ui/ListHelpers.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTimer>

#include <functional>

namespace {

class PaymentDatePickedByKeysTest : public BookkeepingFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        LocalClock::setToday(QDate(2024, 6, 12)); // a Wednesday
        InstallCalendarDatePicker();
        if (GetParam())
            useHebrew();
        window = bookkeepingOn(BkPanePayments);
    }
    void TearDown() override
    {
        window.reset();
        DatePicker = nullptr;
        LocalClock::setToday(QDate());
        BookkeepingFixture::TearDown();
    }

    struct Fields {
        QString civil;
        QString hebrew;
    };
    // Opens the payment entry with the payments tab's Add button, presses its
    // "..." button (with `press`, else as a click does) and does `inPicker` in
    // the calendar that opens; the date fields as the entry shows them after
    // the calendar closed.
    Fields pickInTheEntry(const std::function<void(CVEKDlg&)>& inPicker,
        const std::function<void(CBkAddCreditDlg&)>& press = {})
    {
        Fields shown;
        pickerShown = false;
        const auto inEntry = [&](CBkAddCreditDlg& entry) {
            // Looked for until it shows: it may open after the press came back.
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, [&] {
                if (CVEKDlg* picker = shownCalendar()) {
                    pickerShown = true;
                    watch.stop();
                    inPicker(*picker);
                }
            });
            watch.start(0);
            if (press)
                press(entry);
            else
                entry.pressButton(CBkAddCreditDlg::PickDate);
            QCoreApplication::sendPostedEvents(); // what the press left to do
            shown = {entry.GetDlgItemText(CBkAddCreditDlg::CivilDateEdit),
                entry.GetDlgItemText(CBkAddCreditDlg::HebrewDateEdit)};
            Dialog::answerNextModal(IDNO); // should the entry ask before losing the picked date
            entry.pressButton(IDCANCEL);
        };
        EXPECT_TRUE(StepsInModal<CBkAddCreditDlg>(
            [&] { window->pane(BkPanePayments)->pressButton(CBkCreditsDlg::AddCredit); }, inEntry))
            << "the Add button opened no entry";
        EXPECT_TRUE(pickerShown) << "the entry's button opened no calendar";
        Dialog::clearPreAnswers();
        return shown;
    }

    bool pickerShown = false;
    std::unique_ptr<CBookKeepingDlg> window;
};

TEST_P(PaymentDatePickedByKeysTest, TabArrowsAndEnterPutTheDayIntoTheEntry)
{
    const Fields shown = pickInTheEntry([](CVEKDlg& picker) {
        ASSERT_GT(tabToCalendarGrid(picker), 0) << "Tab reaches the month grid";
        // The Hebrew month is drawn from the right in both languages: Left is the next day.
        QTest::keyClick(picker.grid(), Qt::Key_Left);
        QTest::keyClick(picker.grid(), Qt::Key_Up);
        QTest::keyClick(picker.grid(), Qt::Key_Return);
    });
    EXPECT_EQ(shown.civil, "06/06/2024");
    EXPECT_EQ(
        shown.hebrew, GetParam() ? QString::fromUtf16(u"כט' אייר ה'תשפד") : QStringLiteral("29th in Iyyar, year 5784"));
}

TEST_P(PaymentDatePickedByKeysTest, TheReadersPressPutsTheFocusedDayIntoTheEntry)
{
    const Fields shown = pickInTheEntry([](CVEKDlg& picker) {
        ASSERT_GT(tabToCalendarGrid(picker), 0);
        QTest::keyClick(picker.grid(), Qt::Key_Down);
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(picker.grid());
        ASSERT_TRUE(grid && grid->actionInterface());
        grid->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    });
    EXPECT_EQ(shown.civil, "19/06/2024");
}

// A reader's press on the "..." button came back only once the calendar
// closed, so the reader heard nothing of the calendar (Space opened it at
// once): the press answers at once, and the calendar opens after it.
TEST_P(PaymentDatePickedByKeysTest, AReadersPressOnTheButtonAnswersAtOnceAndOpensTheCalendar)
{
    bool answeredBeforeTheCalendar = false;
    const Fields shown = pickInTheEntry(
        [](CVEKDlg& picker) {
            ASSERT_GT(tabToCalendarGrid(picker), 0);
            QTest::keyClick(picker.grid(), Qt::Key_Down);
            QTest::keyClick(picker.grid(), Qt::Key_Return);
        },
        [&](CBkAddCreditDlg& entry) {
            QAccessibleInterface* button = QAccessible::queryAccessibleInterface(entry.item(CBkAddCreditDlg::PickDate));
            ASSERT_TRUE(button && button->actionInterface());
            ASSERT_EQ(button->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
            button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            answeredBeforeTheCalendar = !pickerShown;
        });
    EXPECT_TRUE(answeredBeforeTheCalendar);
    EXPECT_EQ(shown.civil, "19/06/2024");
}

TEST_P(PaymentDatePickedByKeysTest, EscLeavesTheEntrysDateAsItWas)
{
    const Fields shown = pickInTheEntry([](CVEKDlg& picker) {
        ASSERT_GT(tabToCalendarGrid(picker), 0);
        QTest::keyClick(picker.grid(), Qt::Key_Down);
        QTest::keyClick(picker.grid(), Qt::Key_Escape);
    });
    EXPECT_EQ(shown.civil, "12/06/2024");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PaymentDatePickedByKeysTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Hebrew" : "English"; });

} // namespace
