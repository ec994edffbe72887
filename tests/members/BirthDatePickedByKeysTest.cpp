// The members window's "..." beside the birth date opens the calendar as the
// date picker; a day chosen there without a mouse, in English and in Hebrew,
// is the birth date the window shows and stores.
#include "CalendarPickerByKeys.h"
#include "MembersFixture.h"
#include "StepsInModal.h"

#include "calendar_window/DatePicker.h"
#include "members/CMembersDlg.h"
#include "ui/ListHelpers.h"

#include <functional>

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
    // Presses the birth date's "..." button and does `keys` in the calendar
    // it opens; whether one opened.
    static bool pickTheBirthDate(CMembersDlg& window, const std::function<void(CVEKDlg&)>& keys)
    {
        return StepsInModal<CVEKDlg>([&] { window.pressButton(CMembersDlg::BirthPick); }, keys);
    }
};

TEST_P(BirthDatePickedByKeysTest, TheDayChosenByKeysIsShownAndStored)
{
    run("insert into members (id, fname, lname, birth, birth_as) values(2, 'Avi', 'Cohen', '2024-06-12', 0)");
    CMembersDlg window(nullptr, &app->database);
    window.memberId = 2;
    window.Create();
    const bool pickerShown = pickTheBirthDate(window, [](CVEKDlg& picker) {
        ASSERT_GT(tabToCalendarGrid(picker), 0) << "Tab reaches the month grid";
        // The Hebrew month is drawn from the right in both languages: Left is the next day.
        QTest::keyClick(picker.grid(), Qt::Key_Left);
        QTest::keyClick(picker.grid(), Qt::Key_Down);
        QTest::keyClick(picker.grid(), Qt::Key_Return);
    });
    ASSERT_TRUE(pickerShown) << "the birth date's button opened no calendar";
    EXPECT_EQ(window.GetDlgItemText(CMembersDlg::BirthCivil), "20/06/2024");
    EXPECT_EQ(window.GetDlgItemText(CMembersDlg::BirthHebrew),
        GetParam() ? QString::fromUtf16(u"יד' סיון ה'תשפד") : QStringLiteral("14th in Sivan, year 5784"));
    ASSERT_TRUE(window.SaveMember());
    EXPECT_EQ(column("select birth from members where id = 2"), QSet<QString> {"2024-06-20"});
}

// The picker offers only the days a date field takes: at the first and the
// last of them the keys stop there, so the day chosen is never one the field
// would then refuse.
TEST_P(BirthDatePickedByKeysTest, ThePickerStopsAtTheDaysTheFieldTakes)
{
    struct Case {
        const char* stored;
        int field; // 0: the month grid
        Qt::Key key;
        const char* shown;
        const char* kept;
    };
    const Case cases[] = {
        {"1000-01-01", 0, Qt::Key_Right, "01/01/1000", "1000-01-01"}, // the day before
        {"1000-01-05", 0, Qt::Key_Up, "01/01/1000", "1000-01-01"}, // a week back
        {"9999-12-31", 0, Qt::Key_Left, "31/12/9999", "9999-12-31"}, // the day after
        {"9999-12-28", 0, Qt::Key_Down, "31/12/9999", "9999-12-31"}, // a week on
        {"1000-03-10", CVEKDlg::CivilYear, Qt::Key_Down, "01/01/1000", "1000-01-01"}, // the year before
        {"9999-10-10", CVEKDlg::CivilYear, Qt::Key_Up, "31/12/9999", "9999-12-31"}, // the year after
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " key " + std::to_string(int(c.key)));
        run(QStringLiteral("insert or replace into members (id, fname, lname, birth, birth_as) "
                           "values(2, 'Avi', 'Cohen', '%1', 0)")
                .arg(QLatin1String(c.stored)));
        CMembersDlg window(nullptr, &app->database);
        window.memberId = 2;
        window.Create();
        const bool pickerShown = pickTheBirthDate(window, [&](CVEKDlg& picker) {
            if (c.field) {
                picker.edit(c.field)->setFocus();
                QTest::keyClick(picker.edit(c.field), c.key);
            }
            ASSERT_GT(tabToCalendarGrid(picker), 0) << "Tab reaches the month grid";
            if (!c.field)
                QTest::keyClick(picker.grid(), c.key);
            QTest::keyClick(picker.grid(), Qt::Key_Return);
        });
        ASSERT_TRUE(pickerShown) << "the birth date's button opened no calendar";
        EXPECT_EQ(window.GetDlgItemText(CMembersDlg::BirthCivil), c.shown);
        EXPECT_TRUE(window.SaveMember()) << "the day chosen is one the field takes";
        EXPECT_EQ(column("select birth from members where id = 2"), QSet<QString> {c.kept});
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, BirthDatePickedByKeysTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Hebrew" : "English"; });

} // namespace
