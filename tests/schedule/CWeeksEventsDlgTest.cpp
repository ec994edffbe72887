// The week's events window, driven through its controls on a real database.
#include "ScheduleFixture.h"

#include "calendar/CalendarArithmetic.h"
#include "core/LanguageDocument.h"
#include "schedule/CWeeksEventsChild0.h"
#include "schedule/CWeeksEventsChild1.h"
#include "schedule/CWeeksEventsChild2.h"
#include "schedule/CWeeksEventsDlg.h"
#include "schedule/ScrolledEventRows.h"
#include "schedule/WeekEventsRecord.h"
#include "ui/CEditTime.h"
#include "ui/CTabST.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

namespace {

// Takes day, month, year like CivilDate, so civil(9, 5, 2026) is 9 May.
HebrewDate civil(int day, int month, int year) { return CivilToHebrew(CivilDate(day, month, year)); }

// The tests open the window on a given day, type into its three pages and press its buttons, then
// compare the controls with the rows in week_events and settings. Questions and messages are
// answered from a queue filled before the press.
class CWeeksEventsDlgTest : public ScheduleFixture {
protected:
    void SetUp() override
    {
        ScheduleFixture::SetUp();
        app->settings.Vek_Parsha_Mode = 1;
    }
    // The day is set before Create so that the window fills its pages for it. It is a starting
    // point: a plain weekday moves on to the next Shabbat or holiday date, as 6 May does to 9 May.
    std::unique_ptr<CWeeksEventsDlg> open(HebrewDate day)
    {
        auto dialog = std::make_unique<CWeeksEventsDlg>(nullptr, db);
        dialog->SetHebrewDate(day);
        dialog->Create();
        return dialog;
    }
    // Gives the date in the form of the table's date column, such as 2026-05-09, so it can be
    // compared with the stored rows.
    static QString shown(const CWeeksEventsDlg& d) { return WeekEventsDateKey(HebrewToCivil(d.shownDay())); }
    static QString text(const char* key) { return Translate("WeeksEvents", key); }
    // Selecting everything first makes the keys replace the old text and not add to it. Real key
    // presses are used so that the edits react as they do for a user, marking the page changed and
    // turning 0830 into 08:30.
    static void type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    int rows() { return value("SELECT count(*) FROM week_events").toInt(); }
};

TEST_F(CWeeksEventsDlgTest, OpensOnTheComingShabbatOrOnAWeekdayEve)
{
    auto wednesday = open(civil(6, 5, 2026));
    EXPECT_EQ(shown(*wednesday), "2026-05-09");
    EXPECT_TRUE(wednesday->isShabbat());
    EXPECT_FALSE(wednesday->GetDlgItemText(CWeeksEventsDlg::Reading).isEmpty());
    EXPECT_EQ(wednesday->tabs()->GetItemText(0), text("SHABBATS_EVENTS"));

    auto eve = open(civil(1, 4, 2026));
    // Wednesday 1 April is the eve of Pesach, so the window stays on it and does not move on to
    // Shabbat 4 April.
    EXPECT_EQ(shown(*eve), "2026-04-01");
    EXPECT_EQ(eve->holidayCode(), 8);
    EXPECT_TRUE(eve->GetDlgItemText(CWeeksEventsDlg::Reading).isEmpty());
    EXPECT_EQ(eve->tabs()->GetItemText(0), text("CHAG_EVENTS"));
    CWeeksEventsChild0* page = eve->shabbatPage();
    // The page adds the colon itself; the translated text has none.
    EXPECT_EQ(page->GetDlgItemText(CWeeksEventsChild0::MinhaGdolaCaption), text("MINHA_GDOLA_BEFORE_CHAG") + ":");
    EXPECT_EQ(page->GetDlgItemText(CWeeksEventsChild0::EveningCaption), text("MINHA_ARVIT_EREV_CHAG") + ":");
}

TEST_F(CWeeksEventsDlgTest, TheNeilaListIsInUseOnlyOnYomKippurAndItsEve)
{
    auto dialog = open(civil(20, 9, 2026));
    CWeeksEventsChild0* page = dialog->shabbatPage();
    // The eve of Yom Kippur and the day itself, then the eve of Sukkot and its first day, which is
    // also a Shabbat. Stepping goes from holiday date to holiday date, passing over the weekdays
    // between.
    const struct {
        const char* day;
        bool neila;
    } steps[] = {{"2026-09-20", true}, {"2026-09-21", true}, {"2026-09-25", false}, {"2026-09-26", false}};
    for (const auto& step : steps) {
        EXPECT_EQ(shown(*dialog), step.day);
        EXPECT_EQ(page->IsDlgItemEnabled(CWeeksEventsChild0::NeilaRole), step.neila) << step.day;
        EXPECT_EQ(page->IsDlgItemEnabled(CWeeksEventsChild0::NeilaCaption), step.neila) << step.day;
        dialog->pressButton(CWeeksEventsDlg::NextDate);
    }
    // The loop also pressed Next after its last check, so the window is one stop past 26
    // September. Three steps back pass 26 and 25 and end on 21 September, where the list must be
    // enabled again.
    dialog->pressButton(CWeeksEventsDlg::PrevDate);
    dialog->pressButton(CWeeksEventsDlg::PrevDate);
    dialog->pressButton(CWeeksEventsDlg::PrevDate);
    EXPECT_EQ(shown(*dialog), "2026-09-21");
    EXPECT_TRUE(page->IsDlgItemEnabled(CWeeksEventsChild0::NeilaRole));
}

TEST_F(CWeeksEventsDlgTest, LeavingAChangedDayAsksFirst)
{
    auto dialog = open(civil(9, 5, 2026));
    QLineEdit* name = dialog->weekdayPage()->edit(1097);
    const struct {
        const char* press;
        int id;
        int answer;
        const char* shownAfter;
        int rowsAfter;
    } cases[] = {
        {"next, cancelled", CWeeksEventsDlg::NextDate, IDCANCEL, "2026-05-09", 0},
        {"today, cancelled", CWeeksEventsDlg::Today, IDCANCEL, "2026-05-09", 0},
        {"previous, cancelled", CWeeksEventsDlg::PrevDate, IDCANCEL, "2026-05-09", 0},
        {"next, saved", CWeeksEventsDlg::NextDate, IDYES, "2026-05-16", 1},
    };
    // Moved after opening, so that the Today button has another day to go to and must ask before
    // leaving 9 May.
    LocalClock::setToday(QDate(2026, 5, 20));
    // The three cancelled moves come first because they leave the window on 9 May with nothing
    // stored. The saved one comes last, as it moves to 16 May and writes the single row that later
    // checks count on.
    for (const auto& c : cases) {
        type(name, "Shiur");
        Dialog::answerNextModal(c.answer);
        dialog->pressButton(c.id);
        // A count of 0 shows that the question was really asked, since it took the queued answer.
        EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << c.press;
        EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "SAVE_PROMPT")) << c.press;
        EXPECT_EQ(shown(*dialog), c.shownAfter) << c.press;
        EXPECT_EQ(rows(), c.rowsAfter) << c.press;
    }
    // The first edit of the weekday page, 1097, is stored in column wa_9, under the day that was
    // left and not the one moved to.
    EXPECT_EQ(value("SELECT wa_9 FROM week_events WHERE date='2026-05-09'"), "Shiur");
    EXPECT_TRUE(name->text().isEmpty()); // the next Shabbat has no record

    type(name, "Dropped");
    Dialog::answerNextModal(IDNO);
    dialog->pressButton(CWeeksEventsDlg::Today);
    // From Wednesday 20 May the next date is Thursday 21 May, ahead of Shabbat 23 May. The row
    // count below stays at 1 because No drops the edits.
    EXPECT_EQ(shown(*dialog), "2026-05-21"); // Shavuot's eve comes before the Shabbat
    EXPECT_EQ(rows(), 1);

    dialog->pressButton(CWeeksEventsDlg::NextDate); // nothing changed: no question
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    EXPECT_EQ(shown(*dialog), "2026-05-22");
}

TEST_F(CWeeksEventsDlgTest, ASaveThatFailsKeepsTheDayAndItsEdits)
{
    // The trigger makes SQLite refuse each insert into the table, so the save fails in the
    // database itself.
    run("CREATE TRIGGER refuse_days BEFORE INSERT ON week_events BEGIN SELECT RAISE(ABORT, 'refused'); END");
    auto dialog = open(civil(9, 5, 2026));
    CEditTime* shacharit = dialog->shabbatPage()->timeEdit(1419);
    type(shacharit, "0830");
    ASSERT_EQ(shacharit->text(), "08:30");

    // Two answers in the order they are needed: Yes to saving, then OK to the message that the
    // save failed.
    Dialog::answerNextModal(IDYES);
    Dialog::answerNextModal(IDOK);
    dialog->pressButton(CWeeksEventsDlg::NextDate);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "SAVE_FAILED"));
    EXPECT_EQ(shown(*dialog), "2026-05-09");
    EXPECT_EQ(shacharit->text(), "08:30");
    // The page must stay marked as changed after the failure; otherwise leaving would drop the
    // edits without a question.
    EXPECT_TRUE(dialog->shabbatPage()->m_bChanged);

    // Exit asks again because the edits are still unsaved, and No lets the window close without
    // them.
    Dialog::answerNextModal(IDNO);
    dialog->pressButton(CWeeksEventsDlg::Exit);
    EXPECT_TRUE(dialog->isEnded());
}

TEST_F(CWeeksEventsDlgTest, ADayIsSavedLoadedAndDeletedWithEveryPage)
{
    auto dialog = open(civil(9, 5, 2026));
    CWeeksEventsChild0* shabbat = dialog->shabbatPage();
    type(shabbat->timeEdit(1419), "0815");
    shabbat->roleList(0)->setEditText("Ba'al Koreh");
    type(shabbat->edit(1105), "Kiddush");
    // The regular page's entries are kept in settings and not in the day's row, as the query for
    // regular_event_t0 shows.
    type(dialog->regularPage()->edit(1097), "Daf Yomi");
    type(dialog->regularPage()->timeEdit(1417), "2000");
    dialog->pressButton(CWeeksEventsDlg::Save);
    EXPECT_FALSE(shabbat->m_bChanged);
    EXPECT_FALSE(dialog->regularPage()->m_bChanged);
    // The trailing bar with nothing after it is the untouched time s_0. It must be stored as an
    // empty text: in SQLite a NULL in the chain would turn the whole result into NULL.
    EXPECT_EQ(value("SELECT s_2 || '|' || sr_0 || '|' || sa_8 || '|' || s_0 FROM week_events"),
        "08:15|Ba'al Koreh|Kiddush|");
    EXPECT_EQ(value("SELECT value FROM settings WHERE name='regular_event_t0'"), "20:00");

    // Leaving and coming back fills the pages from the stored row, so the checks below see what
    // was loaded and not what was typed. No question is expected, as Save cleared the change
    // marks.
    dialog->pressButton(CWeeksEventsDlg::NextDate);
    dialog->pressButton(CWeeksEventsDlg::PrevDate);
    EXPECT_EQ(shabbat->timeEdit(1419)->text(), "08:15");
    EXPECT_EQ(shabbat->roleList(0)->currentText(), "Ba'al Koreh");
    EXPECT_EQ(shabbat->edit(1105)->text(), "Kiddush");
    EXPECT_FALSE(shabbat->m_bChanged);

    Dialog::answerNextModal(IDYES);
    dialog->pressButton(CWeeksEventsDlg::Delete);
    EXPECT_EQ(Dialog::lastShownText(), text("DELETE_WEEK_EVENTS"));
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(shabbat->timeEdit(1419)->IsBlank());
    EXPECT_TRUE(shabbat->edit(1105)->text().isEmpty());
    // Regular events belong to no single day, so deleting the day leaves them in place.
    EXPECT_EQ(dialog->regularPage()->edit(1097)->text(), "Daf Yomi");
}

// A delete the file refused leaves the day stored, so the office is told and
// the page still shows what is there.
TEST_F(CWeeksEventsDlgTest, ADeleteThatFailsIsToldAndKeepsTheDayShown)
{
    auto dialog = open(civil(9, 5, 2026));
    CWeeksEventsChild0* shabbat = dialog->shabbatPage();
    type(shabbat->edit(1105), "Kiddush");
    dialog->pressButton(CWeeksEventsDlg::Save);
    ASSERT_EQ(rows(), 1);
    // Added after the save, so that a stored day exists for the refused delete to leave behind.
    run("CREATE TRIGGER refuse_deletes BEFORE DELETE ON week_events BEGIN SELECT RAISE(ABORT, 'refused'); END");

    // Yes to the question whether to delete, then OK to the failure message. Both must be used up.
    Dialog::answerNextModal(IDYES);
    Dialog::answerNextModal(IDOK);
    dialog->pressButton(CWeeksEventsDlg::Delete);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "SAVE_FAILED"));
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(shabbat->edit(1105)->text(), "Kiddush");
    // A failed delete must not mark the page as changed either, since it still matches the stored
    // row.
    EXPECT_FALSE(shabbat->m_bChanged);
}

TEST_F(CWeeksEventsDlgTest, ADayWithoutARecordComputesItsTimesFromTheOffsets)
{
    // One offset for each time, in the order of the edits: the first, -20, belongs to edit 1431
    // and time 1417, the last, 5, to time 1424. An entry of -+ means no offset, which leaves both
    // its edit and its time blank.
    run("REPLACE INTO settings (name, value) VALUES('shabbat_events_mins', '-20,-+,0,-+,-+,-+,-+,5,')");
    auto dialog = open(civil(9, 5, 2026));
    CWeeksEventsChild0* page = dialog->shabbatPage();
    EXPECT_EQ(page->GetDlgItemText(1431), "-20");
    EXPECT_TRUE(page->GetDlgItemText(1432).isEmpty());
    EXPECT_FALSE(page->timeEdit(1417)->IsBlank());
    EXPECT_TRUE(page->timeEdit(1418)->IsBlank());
    // The third offset is 0, which is a real offset and gives a time, unlike the blank one before
    // it.
    EXPECT_FALSE(page->timeEdit(1419)->IsBlank());
    EXPECT_FALSE(page->timeEdit(1424)->IsBlank());
    // Times the window computes by itself do not count as the user's changes, or merely opening a
    // day would lead to the save question.
    EXPECT_FALSE(page->m_bChanged);

    // Leaving an offset edit computes its own time only.
    const QString sunrise = page->timeEdit(1419)->text();
    type(page->edit(1433), "10");
    // Sent straight to the edit, so the test does not depend on the window system moving the
    // focus.
    QFocusEvent left(QEvent::FocusOut);
    QCoreApplication::sendEvent(page->edit(1433), &left);
    EXPECT_NE(page->timeEdit(1419)->text(), sunrise);
    EXPECT_TRUE(page->m_bChanged);
}

TEST_F(CWeeksEventsDlgTest, ScrollingShowsTheLaterEventsAndCountsAsAChange)
{
    WeekEventsRow row;
    for (int i = 0; i < 20; ++i)
        row.weekdayEventNames[i] = QStringLiteral("E%1").arg(i + 1);
    // Stored directly, before the window opens, so that it loads all twenty names from the record.
    ASSERT_TRUE(SaveWeekRecord(db, CivilDate(9, 5, 2026), row, {}, QString()).committed);
    auto dialog = open(civil(9, 5, 2026));
    CWeeksEventsChild1* page = dialog->weekdayPage();
    EXPECT_EQ(page->edit(1097)->text(), "E1");
    auto* bar = qobject_cast<QScrollBar*>(page->item(CWeeksEventsChild1::EventsBar));
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    // The page shows ten events at a time. Scrolled to the end, its first edit holds the eleventh
    // and its last the twentieth.
    EXPECT_EQ(page->edit(1097)->text(), "E11");
    EXPECT_EQ(page->edit(1675)->text(), "E20");
    EXPECT_TRUE(page->m_bChanged);

    type(page->edit(1675), "Twenty");
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    // The text typed while scrolled down must land at index 19, the event then in view, and
    // survive scrolling back to the top where its edit shows another event.
    EXPECT_EQ(dialog->currentRow().weekdayEventNames[19], "Twenty");

    Dialog::answerNextModal(IDCANCEL);
    dialog->pressButton(CWeeksEventsDlg::NextDate);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "SAVE_PROMPT"));
}

TEST_F(CWeeksEventsDlgTest, EnterNeverClosesTheWindow)
{
    auto dialog = open(civil(9, 5, 2026));
    // One target of each kind: a plain edit, a time edit and the tab bar. The casts give the list
    // a single element type.
    for (QWidget* target : {static_cast<QWidget*>(dialog->shabbatPage()->edit(1105)),
             static_cast<QWidget*>(dialog->shabbatPage()->timeEdit(1417)), static_cast<QWidget*>(dialog->tabs())}) {
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_FALSE(dialog->isEnded());
    }
}

// The captions beside the minutes say in full what the minutes count from,
// at the size the window opens, in each language; the prayers' captions
// (a holiday's among them) and the roles' beside them keep their room.
TEST_F(CWeeksEventsDlgTest, TheMinutesCaptionsShowWhole)
{
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        // An ordinary Shabbat, the eve of Pesach and Yom Kippur, because the captions change with
        // the kind of day.
        for (HebrewDate day : {civil(9, 5, 2026), civil(1, 4, 2026), civil(21, 9, 2026)}) {
            auto dialog = open(day);
            dialog->show();
            // Lets the pending layout work finish, so that the widths and positions measured below
            // are those of the shown window.
            QCoreApplication::processEvents();
            CWeeksEventsChild0* page = dialog->shabbatPage();
            const QRegularExpression captionNames(QStringLiteral("^(offset|time|role)Caption\\d$"));
            const QList<QLabel*> captions = page->findChildren<QLabel*>(captionNames);
            // Three captions for each time. Without this count a renamed label would drop out of
            // the search and go unchecked.
            ASSERT_EQ(captions.size(), 3 * CWeeksEventsChild0::TimeCount);
            for (QLabel* caption : captions) {
                SCOPED_TRACE((hebrew ? "Hebrew: " : "English: ") + caption->text().toStdString());
                EXPECT_TRUE(caption->isVisible());
                // sizeHint is the width the whole text needs; a caption narrower than that would
                // be cut off.
                EXPECT_LE(caption->sizeHint().width(), caption->width());
                for (QLabel* other : captions)
                    if (other != caption) {
                        EXPECT_FALSE(caption->geometry().intersects(other->geometry())) << other->text().toStdString();
                    }
            }
        }
    }
}

TEST_F(CWeeksEventsDlgTest, TheTabsShowTheirPages)
{
    auto dialog = open(civil(9, 5, 2026));
    // Qt reports a widget as visible only if its parents are shown too, so this also relies on the
    // window being shown once it is created.
    EXPECT_TRUE(dialog->shabbatPage()->isVisible());
    // The tabs are numbered from 0: Shabbat, weekdays, regular events. Choosing one must hide the
    // page shown before.
    dialog->tabs()->SetCurSel(2);
    EXPECT_FALSE(dialog->shabbatPage()->isVisible());
    EXPECT_TRUE(dialog->regularPage()->isVisible());
    dialog->tabs()->SetCurSel(1);
    EXPECT_TRUE(dialog->weekdayPage()->isVisible());
}

} // namespace
