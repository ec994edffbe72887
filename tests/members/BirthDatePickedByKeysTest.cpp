// The members window's "..." beside the birth date opens the calendar as the
// date picker; a day chosen there without a mouse, in English and in Hebrew,
// is the birth date the window shows and stores.
#include "CalendarPickerByKeys.h"
#include "MembersFixture.h"

#include "calendar_window/DatePicker.h"
#include "members/CMembersDlg.h"
#include "ui/ListHelpers.h"

#include <QTimer>

namespace {

class BirthDatePickedByKeysTest : public MembersFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        InstallCalendarDatePicker();
        if (GetParam())
            useHebrew();
    }
    void TearDown() override
    {
        DatePicker = nullptr;
        MembersFixture::TearDown();
    }
};

TEST_P(BirthDatePickedByKeysTest, TheDayChosenByKeysIsShownAndStored)
{
    run("insert into members (id, fname, lname, birth, birth_as) values(2, 'Avi', 'Cohen', '2024-06-12', 0)");
    CMembersDlg window(nullptr, &app->database);
    window.memberId = 2;
    window.Create();
    bool pickerShown = false;
    QTimer::singleShot(0, [&] {
        CVEKDlg* picker = shownCalendar();
        if (!picker)
            return;
        pickerShown = true;
        ASSERT_GT(tabToCalendarGrid(*picker), 0) << "Tab reaches the month grid";
        // The Hebrew month is drawn from the right in both languages: Left is the next day.
        QTest::keyClick(picker->grid(), Qt::Key_Left);
        QTest::keyClick(picker->grid(), Qt::Key_Down);
        QTest::keyClick(picker->grid(), Qt::Key_Return);
    });
    window.pressButton(CMembersDlg::BirthPick);
    ASSERT_TRUE(pickerShown) << "the birth date's button opened no calendar";
    EXPECT_EQ(window.GetDlgItemText(CMembersDlg::BirthCivil), "20/06/2024");
    EXPECT_EQ(window.GetDlgItemText(CMembersDlg::BirthHebrew),
        GetParam() ? QString::fromUtf16(u"יד' סיון ה'תשפד") : QStringLiteral("14th in Sivan, year 5784"));
    ASSERT_TRUE(window.SaveMember());
    EXPECT_EQ(column("select birth from members where id = 2"), QSet<QString> {"2024-06-20"});
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, BirthDatePickedByKeysTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Hebrew" : "English"; });

} // namespace
