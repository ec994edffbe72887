// The personal-dates list of a large congregation takes seconds to open the
// first time after a start: opened from the main window, in English and in
// Hebrew, it reads its rows under the wait cursor, which is gone once the
// list stands and waits for the user.
#include "CursorAtEachStatement.h"
#include "Journey.h"

#include "members/CMemberPreferencesDlg.h"

#include <optional>

namespace {

class PersonalDatesListWaitJourney : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        execute("INSERT INTO member_prefs (member_id, date, pref, comment, hebmonth, hebday) VALUES "
                "(1, '1990-03-11', 0, 'Memorial', 6, 14), (2, '', -105, '', 0, 0), (1, '', 1, 'Aliyah', 7, 1)");
    }
};

TEST_P(PersonalDatesListWaitJourney, TheListsRowsAreReadUnderTheWaitCursorUntilItStands)
{
    AutoOpenDatabase::AutoIncrement guard(&app->database); // the list reads on this connection
    CursorAtEachStatement cursors(app->database.GetDatabase());
    std::optional<bool> waitingWhileShown;
    int rowsShown = 0;
    openThrough(*main, CVelmo2Dlg::MemberPreferences, [&](Dialog& window) {
        cursors.stop(); // what the list reads as the user works in it is the user's own wait
        waitingWhileShown = QGuiApplication::overrideCursor() != nullptr;
        auto* list = qobject_cast<CMemberPreferencesDlg*>(&window);
        ASSERT_NE(list, nullptr);
        rowsShown = list->grid()->GetRowCount() - 1;
    });
    EXPECT_EQ(rowsShown, 3);
    ASSERT_FALSE(cursors.statements.filter("member_prefs").isEmpty()) << "the rows were not read on this connection";
    EXPECT_EQ(cursors.notUnderTheWaitCursor("member_prefs").join(" / ").toStdString(), "")
        << "the rows read without the wait cursor";
    EXPECT_EQ(waitingWhileShown, false);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PersonalDatesListWaitJourney,
    testing::Values(JourneyGround {false, true}, JourneyGround {true, true}), JourneyName);

} // namespace
