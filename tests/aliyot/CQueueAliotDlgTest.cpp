// The suggestion window on a real file: the date it settles on, the queue
// types with their kept options, suggesting only after a change, the grid's
// Hebrew last dates, rows taken out of it, and its printout and export.
#include "../members/MembersFixture.h"
#include "../seating/PdfText.h"

#include "aliyot/CQueueAliotDlg.h"
#include "aliyot/QueueTypeOptions.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewDateText.h"
#include "calendar/Holidays.h"
#include "calendar/WeeklyReadings.h"
#include "core/DirectionalIsolate.h"
#include "platform/widgets/CGridCtrl.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/ExportGridToExcel.h"
#include "ui/GridPrintout.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

namespace {

// Fixture for driving the window without a user. Rows go in by SQL, the window is built over the
// same file, and results are read back either from the grid or, through stored(), from the
// database. Modal windows are answered in advance, so an answer has to be queued before the press
// that brings the window up.
class CQueueAliotDlgTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        // Pins today, so the date the window opens on does not depend on the machine's clock.
        LocalClock::setToday(QDate(2024, 12, 11)); // a Wednesday
        // The window reads and writes these two settings, so each test begins from queue type 1,
        // "Aliyah", with civil last dates.
        app->settings.AliotQueue_SelectedQueueType = 1;
        app->settings.Queues_Hebrew_Date = false;
    }
    // The caller owns the window through the pointer alone, as it is given no parent. Anything it
    // should find on opening, such as a further queue type, has to be in the file before this
    // call.
    std::unique_ptr<CQueueAliotDlg> open()
    {
        auto dialog = std::make_unique<CQueueAliotDlg>(nullptr, &app->database);
        dialog->Create();
        return dialog;
    }
    // Israel men in the first queue, honoured last on the dates given (empty: never).
    void members(const QList<std::pair<int, QString>>& rows)
    {
        db->BeginTransaction();
        for (const auto& [id, last] : rows) {
            // The names carry the id, so a name found in the grid or in a PDF identifies its
            // member: id 2 becomes First2 Last2.
            run(QStringLiteral("insert into members (id, fname, lname) values(%1, 'First%1', 'Last%1')").arg(id));
            run(QStringLiteral("insert into members_queue_type (member_id, queue_type_id) values(%1, 1)").arg(id));
            // Never honoured means no row in queue_positions at all, not a row with an empty date.
            if (!last.isEmpty())
                run(QStringLiteral("insert into queue_positions (member_id, queue_type_id, last_date) values(%1, 1, "
                                   "'%2')")
                        .arg(id)
                        .arg(last));
        }
        db->CommitTransaction();
    }
    static QStringList column(CQueueAliotDlg& d, int col)
    {
        QStringList cells;
        // Row 0 is the heading, so a grid not yet filled has a row count of 1 and gives an empty
        // list. The cells come in the order shown, so comparing the lists also checks the sorting.
        for (int row = 1; row < d.grid()->GetRowCount(); ++row)
            cells << d.grid()->GetItemText(row, col);
        return cells;
    }
    static void choose(CQueueAliotDlg& d, const QString& name)
    {
        // The name has to be in the list, since findText gives -1 otherwise and the combo would
        // end up with no selection. A changed index makes the window save the options of the type
        // left and show those of the type chosen.
        d.queueCombo()->setCurrentIndex(d.queueCombo()->findText(name));
    }
    static void type(CQueueAliotDlg& d, int id, const QString& text)
    {
        // Replaces the whole text, as if the field were cleared and typed anew. The id must belong
        // to a line edit, because the cast gives null for other widgets.
        qobject_cast<QLineEdit*>(d.item(id))->setText(text);
    }
    QueueSettings stored(qint64 id)
    {
        // Reads the options from the file rather than from the window's controls. An id that is
        // not found gives default options, so a test must ask for a type that exists.
        for (const QueueTypeEntry& entry : LoadQueueTypeEntries(db))
            if (entry.id == id)
                return entry.options;
        return {};
    }
    int printTo(CQueueAliotDlg& d, const QString& pdf)
    {
        // A test may print twice to the same path. Without the removal, a second print that wrote
        // nothing would be counted by the first one's pages.
        QFile::remove(pdf);
        CPrintPreviewDlg preview(&d.printout());
        EXPECT_TRUE(preview.CreatePreview());
        // The answer with the path of the PDF is queued first, because the print dialog comes up
        // inside the press below.
        CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
        preview.pressButton(CPrintPreviewDlg::ID_PRINT);
        return pdfPageCount(pdf);
    }
};

TEST_F(CQueueAliotDlgTest, TheDateSettlesOnItsShabbatOrHolidayAndStepsOverEves)
{
    auto d = open();
    // 11 December 2024 is a Wednesday, so the Shabbat is three days on, the 14th.
    EXPECT_EQ(HebrewToCivil(d->selectedDate()), CivilDate(14, 12, 2024)) << "the Wednesday's Shabbat";
    EXPECT_TRUE(d->GetDlgItemText(CQueueAliotDlg::DateText).contains("14/12/2024"));
    EXPECT_EQ(d->GetDlgItemText(CQueueAliotDlg::ReadingName),
        QString::fromUtf16(ParashaNameOfHebrewDate(d->selectedDate(), true, 0)));

    // Shavuot on 2 June 2025 is a Monday and its eve is Sunday the 1st, so a step back that skips
    // the eve lands on Shabbat, 31 May. Likewise 16 October 2024 is the eve of Sukkot, and the
    // date taken moves on to the 17th.
    const struct {
        const char* name;
        CivilDate start;
        int command; // 0: the date as taken
        CivilDate expected;
    } cases[] = {
        {"a Wednesday before Sukkot goes to the holiday", {16, 10, 2024}, 0, {17, 10, 2024}},
        {"previous goes back a week", {14, 12, 2024}, CQueueAliotDlg::Previous, {7, 12, 2024}},
        {"previous from Shavuot skips its eve", {2, 6, 2025}, CQueueAliotDlg::Previous, {31, 5, 2025}},
        {"next goes on to the Shabbat", {7, 12, 2024}, CQueueAliotDlg::Next, {14, 12, 2024}},
    };
    for (const auto& c : cases) {
        // Each case sets its own start, so none depends on where the one before it ended.
        d->SetSelectedDate(CivilToHebrew(c.start));
        if (c.command)
            d->pressButton(c.command);
        EXPECT_EQ(HebrewToCivil(d->selectedDate()), c.expected) << c.name;
    }
    // The 16th settles on the first day of Sukkot, so the name shown is the holiday's and not that
    // of a weekly portion. The expected name is taken from selectedDate(), the settled date, not
    // from the date passed in.
    d->SetSelectedDate(CivilToHebrew(CivilDate(16, 10, 2024)));
    EXPECT_EQ(d->GetDlgItemText(CQueueAliotDlg::ReadingName),
        QString::fromUtf16(YomTovNameOfHebrewDate(d->selectedDate(), 0, true)));
}

TEST_F(CQueueAliotDlgTest, SuggestRunsOnlyAfterAChange)
{
    members({{1, "2024-01-01"}, {2, "2024-02-01"}});
    auto d = open();
    EXPECT_EQ(d->grid()->GetRowCount(), 1) << "nothing before the first press";
    d->pressButton(CQueueAliotDlg::Suggest);
    EXPECT_EQ(column(*d, CQueueAliotDlg::MemberIdColumn), QStringList({"1", "2"}));

    // The row is written straight to the file, past the window, so the window's own options are
    // unchanged and the next press keeps the list it has.
    members({{3, ""}}); // never honoured: first in the turn once suggested anew
    d->pressButton(CQueueAliotDlg::Suggest);
    EXPECT_EQ(column(*d, CQueueAliotDlg::MemberIdColumn), QStringList({"1", "2"})) << "no change, no new run";

    // Toggling an option counts as a change, so this press reads the file again. Member 3, with no
    // last date, now comes before the one honoured on 1 January.
    d->pressButton(CQueueAliotDlg::IgnoreBirthdays);
    d->pressButton(CQueueAliotDlg::Suggest);
    EXPECT_EQ(column(*d, CQueueAliotDlg::MemberIdColumn), QStringList({"3", "1", "2"}));
}

// On a new file nobody is in a queue yet: an empty list would leave the user
// guessing, so the window says why and where members join a queue.
TEST_F(CQueueAliotDlgTest, AnEmptySuggestionSaysWhy)
{
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        if (hebrew)
            useHebrew();
        // Both passes use the same file, so this also takes the member added in the English pass
        // out of the queue.
        run("delete from members_queue_type");
        auto d = open();
        const QString queue = d->queueCombo()->currentText();
        ASSERT_FALSE(queue.isEmpty());
        // The notice is shown during the press, so its answer has to be waiting already.
        Dialog::answerNextModal(IDOK);
        d->pressButton(CQueueAliotDlg::Suggest);
        EXPECT_EQ(Dialog::lastShownText(),
            Translate("Queues", "NO_MEMBERS_IN_QUEUE").arg(IsolateLines(queue)));
        // The expected text above is built with IsolateLines; this checks that the queue's name
        // still stands in the message unbroken.
        EXPECT_TRUE(Dialog::lastShownText().contains(queue));
        EXPECT_EQ(d->grid()->GetRowCount(), 1);

        // With someone in the queue, an empty result has another cause, the options, and so
        // another message. The ids differ between the passes because member 11 is still in the
        // members table during the second.
        members({{hebrew ? 21 : 11, ""}});
        d->pressButton(CQueueAliotDlg::OnlyPaying); // nobody pays member fees
        Dialog::answerNextModal(IDOK);
        d->pressButton(CQueueAliotDlg::Suggest);
        EXPECT_EQ(Dialog::lastShownText(), Translate("Queues", "NO_MEMBER_FITS_OPTIONS"));

        // Turns the filter off again, which is also the change that lets Suggest run. Closing
        // saves the options, so a filter left on would still be set when the Hebrew pass opens its
        // window.
        d->pressButton(CQueueAliotDlg::OnlyPaying);
        Dialog::answerNextModal(IDOK); // left for a notice that should not come
        d->pressButton(CQueueAliotDlg::Suggest);
        EXPECT_EQ(Dialog::pendingPreAnswers(), 1) << "a member is suggested: nothing to explain";
        // The unused answer is dropped, or it would be taken by the first modal window of the next
        // pass.
        Dialog::clearPreAnswers();
        EXPECT_EQ(d->grid()->GetRowCount(), 2);
        d->pressButton(IDCANCEL);
    }
}

TEST_F(CQueueAliotDlgTest, HebrewLastDatesRewriteTheColumnAndSortByTheStoredDate)
{
    members({{1, "2024-05-25"}, {2, "2024-05-11"}});
    auto d = open();
    d->pressButton(CQueueAliotDlg::Suggest);
    CGridCtrl* g = d->grid();
    EXPECT_EQ(column(*d, CQueueAliotDlg::LastDateColumn), QStringList({"11/05/2024", "25/05/2024"}))
        << "in the user's date format";

    d->pressButton(CQueueAliotDlg::HebrewDates);
    // The setting follows the press at once, without waiting for the window to close.
    EXPECT_TRUE(app->settings.Queues_Hebrew_Date);
    const HebrewDate may11 = CivilToHebrew(CivilDate(11, 5, 2024));
    // The first row is member 2, honoured on 11 May, the earlier of the two dates.
    EXPECT_EQ(column(*d, CQueueAliotDlg::LastDateColumn).value(0),
        FormatHebrewDate(may11) + ", " + QString::fromUtf16(ParashaNameOfHebrewDate(may11, true, 0)));
    // "17th ..." sorts before "3rd ..." as text, after it as a date.
    for (const bool ascending : {true, false}) {
        // 11 May 2024 is 3 Iyar and 25 May is 17 Iyar, so ascending by date gives members 2 and 1,
        // while ascending by text would give 1 and 2.
        g->SetSortLevel(0, CQueueAliotDlg::LastDateColumn, ascending);
        g->Resort();
        EXPECT_EQ(
            column(*d, CQueueAliotDlg::MemberIdColumn), ascending ? QStringList({"2", "1"}) : QStringList({"1", "2"}));
    }
    d->pressButton(CQueueAliotDlg::HebrewDates);
    // The loop ended on a descending sort. Going back to civil dates rewrites the cells but leaves
    // the rows where they are, so 25 May stays on top.
    EXPECT_EQ(column(*d, CQueueAliotDlg::LastDateColumn), QStringList({"25/05/2024", "11/05/2024"}));
    // "25/05" sorts after "11/05" as text, and after "03/06" as a date.
    members({{3, "2024-06-03"}});
    // Pressed only to count as a change, so that Suggest runs again and finds member 3.
    d->pressButton(CQueueAliotDlg::IgnoreBirthdays);
    d->pressButton(CQueueAliotDlg::Suggest);
    g->SetSortLevel(0, CQueueAliotDlg::LastDateColumn, true);
    g->Resort();
    EXPECT_EQ(column(*d, CQueueAliotDlg::MemberIdColumn), QStringList({"2", "1", "3"}));
}

TEST_F(CQueueAliotDlgTest, ARowTakenOutByTheMenuStaysOutOfThePrintAndTheNextPress)
{
    members({{1, "2024-01-01"}, {2, "2024-02-01"}, {3, "2024-03-01"}});
    auto d = open();
    d->pressButton(CQueueAliotDlg::Suggest);
    // The click below needs the row's place on the screen, so the window has to be shown and laid
    // out first.
    d->show();
    CGridCtrl* g = d->grid();
    // Model rows do not count the heading, unlike the rows of GetItemText: model row 1 is the
    // second member, grid row 2.
    const QRect second = g->visualRect(g->model()->index(1, CQueueAliotDlg::LastNameColumn));
    const QStringList before = column(*d, CQueueAliotDlg::LastNameColumn);
    // The menu is open while the click is being handled, so the keys that pick its first entry
    // have to be scheduled before the click. The timer fires once the menu is processing events.
    QTimer::singleShot(0, [] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    QTest::mouseClick(g->viewport(), Qt::RightButton, {}, second.center());
    ASSERT_EQ(g->GetRowCount(), 3);
    QStringList after = column(*d, CQueueAliotDlg::LastNameColumn);
    ASSERT_EQ(after.size(), 2);
    // Takes the two names left from the three there were, which leaves the one removed wherever it
    // stood.
    const QString removed
        = QSet<QString>(before.begin(), before.end()).subtract({after[0], after[1]}).values().value(0);
    EXPECT_EQ(removed, "Last2") << "the row clicked";
    EXPECT_EQ(d->candidates().size(), 3u) << "the suggestion itself keeps the row";

    testsupport::ScratchDir dir;
    const QString pdf = dir.file("queue.pdf");
    ASSERT_EQ(printTo(*d, pdf), 1);
    const QString text = pdfPageText(pdf, 1);
    EXPECT_FALSE(text.contains(removed)) << text.toStdString();
    EXPECT_TRUE(text.contains("Last1"));
    EXPECT_TRUE(text.contains("Members suggested for Aliyah - " + d->GetDlgItemText(CQueueAliotDlg::ReadingName)))
        << text.toStdString();
    EXPECT_FALSE(text.contains(Translate("Queues", "PARTNER_NAME"))) << "the spouse's columns are not printed";
    // No option has changed, so the press does not run a new suggestion, and the count stays at
    // the heading and two members.
    d->pressButton(CQueueAliotDlg::Suggest);
    EXPECT_EQ(g->GetRowCount(), 3);
}

TEST_F(CQueueAliotDlgTest, ThePrintoutSuggestsFirstAndFillsItsPages)
{
    testsupport::ScratchDir dir;
    const QString pdf = dir.file("queue.pdf");
    auto d = open();
    // With these three quotas at 0, the Members quota alone decides how many are suggested, so the
    // last check can expect that number exactly.
    type(*d, CQueueAliotDlg::Israelis, "0");
    type(*d, CQueueAliotDlg::Levis, "0");
    type(*d, CQueueAliotDlg::Cohens, "0");
    EXPECT_EQ(printTo(*d, pdf), 1) << "no candidates: the heading on one page";
    // Taken from the printout just printed, so the number of members below fits the real page and
    // no fixed page size is assumed.
    const int perPage = d->printout().rowsPerPage();
    ASSERT_GT(perPage, 1);
    QList<std::pair<int, QString>> rows;
    // Five more than one page holds: with 40 rows to a page, 45 members fill the first and leave 5
    // for the second. This gives two pages as long as a page holds at least five rows.
    for (int id = 1; id <= perPage + 5; ++id)
        rows.append({id, QString()});
    members(rows);
    // Nobody presses Suggest here. The typed quota is a change, and printing has to bring the list
    // up to date by itself.
    type(*d, CQueueAliotDlg::Members, QString::number(perPage + 5));
    EXPECT_EQ(printTo(*d, pdf), 2) << "the changed quota is suggested before printing";
    EXPECT_EQ(d->grid()->GetRowCount() - 1, perPage + 5);
}

TEST_F(CQueueAliotDlgTest, TheExportReadsBack)
{
    members({{1, "2024-01-01"}});
    auto d = open();
    d->pressButton(CQueueAliotDlg::Suggest);
    testsupport::ScratchDir dir;
    // The file takes the text the grid shows, so the stored 2024-01-01 is looked for below as
    // 01/01/2024.
    ASSERT_EQ(WriteGridToFile(*d->grid(), dir.file("Aliot_Queue.csv"), true, true), EXPORT_DONE);
    QFile csv(dir.file("Aliot_Queue.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(text.contains("\"Last1\",\"First1\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"01/01/2024\""));
    EXPECT_TRUE(text.contains(Translate("Queues", "SOON_AGAIN")));
}

TEST_F(CQueueAliotDlgTest, QueueTypesKeepTheirOptions)
{
    // Only the id and the name are given, so no options were ever saved for this type. It has to
    // be there before the window opens and fills its list.
    run("insert into queue_type (id, desc) values(9, 'Added later')");
    auto d = open();
    EXPECT_EQ(d->queueCombo()->currentText(), "Aliyah");
    EXPECT_EQ(d->queueCombo()->itemText(0), "Added later") << "sorted by name";

    // A queue type never saved shows the defaults.
    choose(*d, "Added later");
    EXPECT_EQ(app->settings.AliotQueue_SelectedQueueType, 9);
    // The empty Children field means no limit, which is stored as -1.
    const std::pair<int, QString> shown[]
        = {{CQueueAliotDlg::Cohens, "3"}, {CQueueAliotDlg::Levis, "3"}, {CQueueAliotDlg::Israelis, "8"},
            {CQueueAliotDlg::Members, "4"}, {CQueueAliotDlg::Children, ""}, {CQueueAliotDlg::Weeks, "4"}};
    for (const auto& [id, text] : shown)
        EXPECT_EQ(d->GetDlgItemText(id), text) << id;
    for (int id : {CQueueAliotDlg::IgnoreWomen, CQueueAliotDlg::EventsAfter, CQueueAliotDlg::ChiuvsAfter})
        EXPECT_EQ(d->IsDlgButtonChecked(id), BST_CHECKED) << id;
    for (int id : {CQueueAliotDlg::IgnoreBirthdays, CQueueAliotDlg::OnlyPaying, CQueueAliotDlg::BothShabbats,
             CQueueAliotDlg::EventsBefore, CQueueAliotDlg::ChiuvsBefore})
        EXPECT_EQ(d->IsDlgButtonChecked(id), BST_UNCHECKED) << id;

    // 60 weeks are kept as 52, a limit of 2 children as 2; another type without a limit empties the edit.
    type(*d, CQueueAliotDlg::Weeks, "60");
    type(*d, CQueueAliotDlg::Children, "2");
    d->pressButton(CQueueAliotDlg::EventsBefore);
    // Leaving a type is what saves it, so the values typed for type 9 can be read from the file
    // only after this line.
    choose(*d, "Maftir");
    EXPECT_EQ(stored(9).MaxFutureEventsWeeks, 52);
    EXPECT_EQ(stored(9).MaxMemberChildren, 2);
    EXPECT_FALSE(stored(9).EventsPrecedeShabbat);
    EXPECT_EQ(d->GetDlgItemText(CQueueAliotDlg::Children), "");
    // Leaving Maftir, type 5, saves it in turn with its empty Children field.
    choose(*d, "Aliyah");
    EXPECT_EQ(stored(5).MaxMemberChildren, -1);

    // A queue type deleted in the queue types window falls back to the first by name.
    choose(*d, "Maftir");
    // The row goes while Maftir is still the chosen type. The window learns of it only when the
    // queue types window closes and the list is filled again.
    run("delete from queue_type where id=5");
    Dialog::answerNextModal(IDCANCEL); // the queue types window, closed at once
    d->pressButton(CQueueAliotDlg::QueueTypes);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    EXPECT_EQ(d->queueCombo()->findText("Maftir"), -1);
    EXPECT_EQ(d->queueCombo()->currentText(), "Added later");
    EXPECT_EQ(d->currentQueueType(), 9);
    // 52 is the value kept for type 9, so the options were loaded along with the name.
    EXPECT_EQ(d->GetDlgItemText(CQueueAliotDlg::Weeks), "52");
}

TEST_F(CQueueAliotDlgTest, AFailedSaveOfTheOptionsIsTold)
{
    auto d = open();
    // Refuses every update of queue_type, so saving the options on leaving type 1 fails. The
    // trigger is made after opening, so opening is not affected.
    run("create trigger keep_options before update on queue_type begin select raise(abort, 'kept'); end");
    type(*d, CQueueAliotDlg::Weeks, "7");
    Dialog::answerNextModal(IDOK);
    choose(*d, "Maftir");
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_ACCESS_ERROR"));
    // The file still has the 4 weeks it had before, not the 7 typed.
    EXPECT_EQ(stored(1).MaxFutureEventsWeeks, 4);
}

TEST_F(CQueueAliotDlgTest, ClosingSavesTheOptionsShown)
{
    auto d = open();
    type(*d, CQueueAliotDlg::Cohens, "1");
    // Cancel does not discard the options: neither Suggest nor another type was chosen, so only
    // closing can have saved the 1.
    d->pressButton(IDCANCEL);
    EXPECT_EQ(stored(1).CountCohens, 1);
}

} // namespace
