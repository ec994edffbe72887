// Times a screen reader sets whole into the time fields of the week's events
// window, opened from the diary as the office opens it, the focus never in
// the field, in each language: a text that is no time stops Save at its
// field, on its page and in its row (scrolled into view), with words that say
// so, and nothing is stored; a time set so is stored. On the accessibility
// bus, a reader hears those words, and those of a key the field did not take.
#include "EventsReportFixture.h"
#include "OnTheAccessibilityBus.h"
#include "ReaderOnTheBus.h"
#include "TypedDates.h"
#include "WeekTimeFields.h"

#include "schedule/CDiaryDlg.h"
#include "schedule/CWeeksEventsChild1.h"
#include "schedule/CWeeksEventsDlg.h"
#include "schedule/ScrolledEventRows.h"
#include "ui/CEditTime.h"
#include "ui/CTabST.h"

namespace {

using typeddates::Reader;
using typeddates::setByAScreenReader;

class TimesSetWholeTest : public EventsReportFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        EventsReportFixture::SetUp();
        LocalClock::setToday(QDate(2026, 5, 6));
        if (GetParam())
            useHebrew();
    }
    void TearDown() override
    {
        LocalClock::setToday(QDate());
        EventsReportFixture::TearDown();
    }
    static CWeeksEventsPage* page(CWeeksEventsDlg& dialog, Page p)
    {
        const std::array<CWeeksEventsPage*, 3> pages {dialog.shabbatPage(), dialog.weekdayPage(), dialog.regularPage()};
        return pages[p];
    }
    static QString notATime(const QString& text) { return Translate("Global", "NOT_A_TIME").arg(text); }
    // The week's events opened from the diary, the steps run in it.
    void inTheWindow(const std::function<void(CWeeksEventsDlg&)>& steps)
    {
        CDiaryDlg diary(nullptr, &app->database);
        diary.Create();
        const bool reached = StepsInModal<CWeeksEventsDlg>([&] { diary.pressButton(CDiaryDlg::WeeksEvents); },
            [&](CWeeksEventsDlg& dialog) {
                ASSERT_EQ(WeekEventsDateKey(HebrewToCivil(dialog.shownDay())), kShabbatKey);
                steps(dialog);
                memberballoons::closeAll();
                if (!dialog.isEnded())
                    dialog.EndDialog(IDCANCEL);
            });
        EXPECT_TRUE(reached) << "the window did not open";
    }
};

TEST_P(TimesSetWholeTest, ATextThatIsNoTimeStopsTheSaveAtItsFieldAndATimeIsStored)
{
    const QString notTimes[] = {QStringLiteral("25:99"), QStringLiteral("0930"), QStringLiteral("ab:cd"),
        QStringLiteral("9:5"), QStringLiteral("12:60")};
    inTheWindow([&](CWeeksEventsDlg& dialog) {
        QApplication::setActiveWindow(&dialog);
        int n = 0;
        for (const TimeField& field : everyTimeField()) {
            const QString text = notTimes[n % std::size(notTimes)];
            const Reader reader = n++ % 2 ? Reader::Value : Reader::EditableText;
            SCOPED_TRACE(QStringLiteral("\"%1\" set into field %2 of page %3").arg(text).arg(field.id).arg(field.page)
                             .toStdString());
            // Save pressed from another page: the field's page is shown.
            dialog.tabs()->SetCurSel((field.page + 1) % 3);
            CEditTime* edit = page(dialog, field.page)->timeEdit(field.id);
            setByAScreenReader(edit, reader, text);
            dialog.pressButton(CWeeksEventsDlg::Save);
            EXPECT_EQ(dialog.tabs()->GetCurSel(), int(field.page));
            EXPECT_TRUE(edit->hasFocus());
            EXPECT_EQ(memberballoons::on(edit), notATime(text));
            EXPECT_EQ(edit->text(), text) << "kept to be corrected";
            EXPECT_EQ(value(field.stored), QStringLiteral("<none>")) << "nothing was saved";
            setByAScreenReader(edit, reader, QString());
        }
        for (const TimeField& field : everyTimeField())
            setByAScreenReader(page(dialog, field.page)->timeEdit(field.id), Reader::Value, QStringLiteral("07:45"));
        dialog.pressButton(CWeeksEventsDlg::Save);
        for (const TimeField& field : everyTimeField())
            EXPECT_EQ(value(field.stored), QStringLiteral("07:45")) << "field " << field.id << " of page " << field.page;
    });
}

// The Shabbat's ten events stand in six rows: a time out of view is found
// and scrolled back into view, from either end of the list.
TEST_P(TimesSetWholeTest, ATextThatIsNoTimeInARowScrolledAwayIsScrolledBack)
{
    inTheWindow([&](CWeeksEventsDlg& dialog) {
        QApplication::setActiveWindow(&dialog);
        ScrolledEventRows* rows = dialog.shabbatPage()->events();
        const int firstRowTime = 1425;
        const int lastRowTime = firstRowTime + rows->visibleRows() - 1;
        const struct {
            int shownFrom; // the rows' first event when the text is set
            int field;
            int scrolledTo; // ... and when Save is pressed
            int shownAt; // the rows' first event the refusal shows
        } cases[] = {{0, firstRowTime, rows->lastFirstRow(), 0}, {rows->lastFirstRow(), lastRowTime, 0, rows->lastFirstRow()}};
        for (const auto& c : cases) {
            rows->setFirstRow(c.shownFrom);
            CEditTime* edit = dialog.shabbatPage()->timeEdit(c.field);
            setByAScreenReader(edit, Reader::Value, QStringLiteral("0930"));
            rows->setFirstRow(c.scrolledTo);
            ASSERT_NE(edit->text(), QStringLiteral("0930")) << "out of view";
            dialog.pressButton(CWeeksEventsDlg::Save);
            EXPECT_EQ(rows->firstRow(), c.shownAt);
            EXPECT_EQ(edit->text(), QStringLiteral("0930"));
            EXPECT_EQ(memberballoons::on(edit), notATime(QStringLiteral("0930")));
            EXPECT_EQ(value(weekColumn(QStringLiteral("s_8"))), QStringLiteral("<none>")) << "nothing was saved";
            setByAScreenReader(edit, Reader::Value, QString());
        }
    });
}

// Run on a display with the accessibility bus (below).
TEST_P(TimesSetWholeTest, DISABLED_OnTheBusTheTimeRefusalsAreHeard)
{
    ReaderOnTheBus reader;
    const QString deaf = reader.listen();
    ASSERT_TRUE(deaf.isEmpty()) << deaf.toStdString();
    inTheWindow([&](CWeeksEventsDlg& dialog) {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        CEditTime* edit = dialog.shabbatPage()->timeEdit(CWeeksEventsChild0::FirstTime);
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, QStringLiteral("0815"));
        reader.forget();
        QTest::keyClicks(edit, QStringLiteral("a"));
        EXPECT_TRUE(reader.waitToSay(QStringLiteral("notice: ") + Translate("Global", "TIME_KEY_NOT_TAKEN")))
            << reader.said().join(u'\n').toStdString();

        CEditTime* other = dialog.weekdayPage()->timeEdit(CWeeksEventsChild1::FirstTime);
        setByAScreenReader(other, Reader::EditableText, QStringLiteral("25:99"));
        reader.forget();
        dialog.pressButton(CWeeksEventsDlg::Save);
        EXPECT_TRUE(reader.waitToSay(QStringLiteral("notice: ") + notATime(QStringLiteral("25:99"))))
            << reader.said().join(u'\n').toStdString();
    });
}

TEST_P(TimesSetWholeTest, TheTimeRefusalsAreHeardOnTheBus)
{
    ExpectPassesOnTheAccessibilityBus(QStringLiteral("DISABLED_OnTheBusTheTimeRefusalsAreHeard"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TimesSetWholeTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Hebrew" : "English"; });

} // namespace
