// The list of recorded honours on a real file: its filters, totals, sorting,
// deletion, export and printout.
#include "../members/MembersFixture.h"
#include "../seating/PdfText.h"

#include "aliyot/AliyotList.h"
#include "aliyot/CAddAliaDlg.h"
#include "aliyot/CManageQueuesDlg.h"
#include "calendar/CivilDateFormat.h"
#include "platform/widgets/CGridCtrl.h"
#include "ui/CChkListBox.h"
#include "ui/CEditDate.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/ExportGridToExcel.h"
#include "ui/GridPrintout.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <QXmlStreamReader>

namespace {

// Runs the dialog on a real database filled with a small set of rows. The tests drive its controls
// as a user would, then compare the grid, the message texts and the tables. The honours are told
// apart by the id kept as item data in the grid, so a test need not know at which row an honour
// stands.
class CManageQueuesDlgTest : public MembersFixture {
protected:
    // Three of the four honours fall in 2024, the year of the fixed today; honour 4, of 2023, is
    // there to be left out by the default period. Member 3 has two honours, 3 and 4. Honour 1 has
    // two debts, 100 and 50.5, so its donations come to 150.50.
    void SetUp() override
    {
        MembersFixture::SetUp();
        LocalClock::setToday(QDate(2024, 12, 11));
        // The period outlives a dialog, so it is emptied here; otherwise the dates set by one test
        // would decide what the next one lists.
        CManageQueuesDlg::period() = {};
        app->settings.Filter_Default_Year = 1;
        run("insert into members (id, fname, lname, status) values(1, 'Avraham', 'Cohen', 2), (2, 'Moshe', 'Levi', "
            "1), (3, 'Dan', 'Israeli', 0)");
        run("insert into aliot (id, member_id, type, date, comment) values(1, 1, 0, '2024-12-07', 'first'), "
            "(2, 2, 1, '2024-03-02', ''), (3, 3, 9, '2024-10-17', ''), (4, 3, 0, '2023-05-06', 'last year')");
        run("insert into debts (member_id, amount, alia_id, type) values(1, 100, 1, 0), (1, 50.5, 1, 0)");
    }
    std::unique_ptr<CManageQueuesDlg> open()
    {
        auto dialog = std::make_unique<CManageQueuesDlg>(nullptr, &app->database);
        dialog->Create();
        return dialog;
    }
    static QStringList column(CManageQueuesDlg& d, int col)
    {
        QStringList cells;
        for (int row = 1; row < d.grid()->GetRowCount(); ++row)
            cells << d.grid()->GetItemText(row, col);
        return cells;
    }
    // Gives the honour ids in grid order, not the member ids: the cell's text is the member's
    // number, but its item data is the honour's id. Row 0 is the heading, so the index of an id in
    // this list plus 1 is its grid row.
    static QStringList ids(CManageQueuesDlg& d)
    {
        QStringList all;
        for (int row = 1; row < d.grid()->GetRowCount(); ++row)
            all << QString::number(d.grid()->GetItemData(row, CManageQueuesDlg::MemberIdColumn));
        return all;
    }
    // Ticks an entry as the user does, with the list told of it.
    static void tick(CManageQueuesDlg& d, qint64 code, bool on)
    {
        CChkListBox* list = d.kindFilter();
        const int index = list->FindData(code);
        list->setCurrentRow(index);
        list->SetCheck(index, on);
        emit list->tickChanged(index);
    }
    static void selectRow(CManageQueuesDlg& d, int row)
    {
        d.grid()->SetFocusCell(row, 0);
        d.grid()->SetSelectedRange(row, 0, row, 10);
    }
    // Reads a single value from the database, bypassing the dialog, so that a test sees what was
    // really stored. The base class must be named because the grid helper called column hides the
    // one that takes SQL.
    QString cell(const QString& sql) { return MembersFixture::column(sql).values().value(0); }
};

// The first dialog is closed by the end of the inner block before the second opens, so the year
// 2023 can reach the second only through the shared period.
TEST_F(CManageQueuesDlgTest, OpensOnTheDefaultYearAndKeepsThePeriodForTheRun)
{
    {
        auto dialog = open();
        EXPECT_EQ(dialog->GetDlgItemText(CManageQueuesDlg::FromDate), "01/01/2024");
        EXPECT_EQ(ids(*dialog).size(), 3) << "last year's honour is outside the period";
        EXPECT_EQ(dialog->GetDlgItemText(CManageQueuesDlg::Records), "3");
        auto* from = static_cast<CEditDate*>(dialog->item(CManageQueuesDlg::FromDate));
        from->SetDate(1, 1, 2023);
        // Setting the date from code is followed by a focus-out, as when the user tabs away. With
        // the start moved to 1 January 2023, honour 4 of May 2023 comes in and the count goes from
        // 3 to 4.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(from, &out);
        EXPECT_EQ(ids(*dialog).size(), 4);
    }
    auto again = open();
    EXPECT_EQ(again->GetDlgItemText(CManageQueuesDlg::FromDate), "01/01/2023");
    again->pressButton(CManageQueuesDlg::AllDates);
    EXPECT_FALSE(again->IsDlgItemEnabled(CManageQueuesDlg::FromDate));
}

TEST_F(CManageQueuesDlgTest, RowsShowTheMemberTheDayTheKindAndTheDonations)
{
    run("insert into Minyan (MinyanId, Name, StartDate) values(5, 'Vatikin', '2024-01-01')");
    run("update aliot set MinyanId=5 where id=1");
    auto dialog = open();
    CGridCtrl* g = dialog->grid();
    // An absent id gives -1 + 1 = 0, the heading row, which is why the row is checked to be above
    // 0 before its cells are read.
    const int row = ids(*dialog).indexOf("1") + 1;
    ASSERT_GT(row, 0);
    EXPECT_EQ(g->GetItemText(row, CManageQueuesDlg::MemberIdColumn), "1");
    EXPECT_EQ(g->GetItemText(row, CManageQueuesDlg::LastNameColumn), "Cohen");
    // "Cohen" is expected in three columns for different reasons: here it is the member's status
    // 2, above it the last name, and below it the honour's kind 0.
    EXPECT_EQ(g->GetItemText(row, CManageQueuesDlg::StatusColumn), "Cohen");
    EXPECT_EQ(g->GetItemText(row, CManageQueuesDlg::CivilDateColumn), "07/12/2024");
    EXPECT_FALSE(g->GetItemText(row, CManageQueuesDlg::HebrewDateColumn).isEmpty());
    EXPECT_EQ(g->GetItemText(row, CManageQueuesDlg::KindColumn), "Cohen");
    EXPECT_EQ(g->GetItemText(row, CManageQueuesDlg::MinyanColumn), "Vatikin");
    EXPECT_FALSE(g->GetItemText(row, CManageQueuesDlg::ReadingColumn).isEmpty()) << "a Shabbat has its reading";
    EXPECT_EQ(g->GetItemText(row, CManageQueuesDlg::DonationColumn), "150.50") << "two decimals, as every money cell";
    EXPECT_EQ(g->GetItemText(row, CManageQueuesDlg::CommentColumn), "first");
    const int weekday = ids(*dialog).indexOf("3") + 1; // a Thursday, Sukkot's first weekday
    // Honour 3 has no debts, and its cell is left empty instead of showing 0.00.
    EXPECT_EQ(g->GetItemText(weekday, CManageQueuesDlg::DonationColumn), "");
}

// The steps build on one another, so their order matters. After everything is cleared, ticking
// kind 0 lists honour 1 but not honour 4, which has the same kind but lies outside the period.
// Clearing kind 1 at the end drops honour 2 and also unticks the "all" entry.
TEST_F(CManageQueuesDlgTest, TheKindFilter)
{
    auto dialog = open();
    CChkListBox* list = dialog->kindFilter();
    EXPECT_TRUE(list->GetCheck(0)) << "every kind is ticked at first";
    const struct {
        const char* what;
        qint64 code;
        bool on;
        QStringList listed;
        bool allTicked;
    } steps[] = {
        {"all cleared: no kind ticked lists everything", -1, false, {"1", "2", "3"}, false},
        {"one kind ticked lists only it", 0, true, {"1"}, false},
        {"a second kind", 9, true, {"1", "3"}, false},
        {"all ticked again", -1, true, {"1", "2", "3"}, true},
        {"one kind cleared clears all", 1, false, {"1", "3"}, false},
    };
    for (const auto& step : steps) {
        tick(*dialog, step.code, step.on);
        QStringList listed = ids(*dialog);
        // Sorted because the filter decides which honours are listed, and their order is not the
        // point here.
        listed.sort();
        EXPECT_EQ(listed, step.listed) << step.what;
        EXPECT_EQ(list->GetCheck(0), step.allTicked) << step.what;
    }
    // Ticking the last cleared kind ticks "all" again.
    tick(*dialog, 1, true);
    EXPECT_TRUE(list->GetCheck(0));
}

TEST_F(CManageQueuesDlgTest, TheTicksOutliveTheEntryDialog)
{
    auto dialog = open();
    tick(*dialog, -1, false);
    tick(*dialog, 9, true);
    // The answer is queued before the button is pressed, since the press opens the modal entry
    // dialog and does not return until that is closed.
    Dialog::answerNextModal(IDCANCEL);
    dialog->pressButton(CManageQueuesDlg::Add);
    CChkListBox* list = dialog->kindFilter();
    QList<qint64> ticked;
    for (int i = 0; i < list->GetCount(); ++i)
        if (list->GetCheck(i))
            ticked << list->GetItemData(i);
    EXPECT_EQ(ticked, QList<qint64> {9});
    EXPECT_EQ(list->GetItemData(list->currentRow()), 9) << "the selected kind is selected again";
}

TEST_F(CManageQueuesDlgTest, TheDonationsAreSummed)
{
    // An empty cell counts as nothing: 150.50 + 20 = 170.50, that is 17050 cents. An empty list
    // sums to zero.
    EXPECT_EQ(SumOfDonations({"150.5", "", "20"}), Money::fromCents(17050));
    EXPECT_EQ(SumOfDonations({}), Money());
    auto dialog = open();
    Dialog::answerNextModal(IDOK);
    dialog->pressButton(CManageQueuesDlg::SumDonations);
    // Just the end of the message is compared, so its wording may change. Honour 1 alone has
    // donations, so the total equals its cell.
    EXPECT_TRUE(Dialog::lastShownText().endsWith(": 150.50")) << Dialog::lastShownText().toStdString();
}

TEST_F(CManageQueuesDlgTest, RecalculatingSaysItIsDone)
{
    useHebrew();
    auto dialog = open();
    Dialog::answerNextModal(IDOK);
    dialog->pressButton(CManageQueuesDlg::Recalculate);
    // No answer left in the queue shows that a message really was opened and took the one queued
    // above.
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    // Without this check a missing translation could pass the comparison below as two equal empty
    // texts.
    EXPECT_FALSE(Translate("Aliot", "QUEUES_RECALCULATED").isEmpty());
    EXPECT_EQ(Dialog::lastShownText(), Translate("Aliot", "QUEUES_RECALCULATED"));
}

TEST_F(CManageQueuesDlgTest, TheCivilDateSortsByDateInAnyFormat)
{
    CivilDateFormatCode = 10; // month first: the texts alone would put December before March
    run("insert into aliot (id, member_id, type, date) values(5, 3, 0, '2024-11-30')");
    auto dialog = open();
    // By date the order is 2 March, 17 October, 30 November, 7 December, hence honours 2, 3, 5, 1.
    dialog->grid()->SortByHeading(CManageQueuesDlg::CivilDateColumn);
    EXPECT_EQ(ids(*dialog), (QStringList {"2", "3", "5", "1"}));
    dialog->grid()->SortByHeading(CManageQueuesDlg::HebrewDateColumn);
    // The second click on the same heading turns the order round, so the latest honour comes
    // first.
    dialog->grid()->SortByHeading(CManageQueuesDlg::HebrewDateColumn);
    EXPECT_EQ(ids(*dialog), (QStringList {"1", "5", "3", "2"}));
    // The format is a global that outlives the test, so it is put back for those that follow. The
    // checks above are EXPECT and not ASSERT, so a failed one does not skip this line.
    CivilDateFormatCode = 0;
}

// Kind 0 feeds queue 1 and kind 9 feeds queue 3, and member 3 starts at 2024-10-17 in both. Honour
// 3 is turned into kind 0, so once it is deleted, queue 1 falls back to honour 4 of 2023-05-06,
// although the list does not show that honour. No honour of kind 9 remains, so queue 3 is left as
// it was.
TEST_F(CManageQueuesDlgTest, DeletingAnHonourRecomputesTheMembersQueues)
{
    run("delete from aliot_types_to_queue_type");
    run("insert into aliot_types_to_queue_type values(0, 1), (9, 3)");
    run("insert into queue_positions (member_id, queue_type_id, last_date) values(3, 1, '2024-10-17'), (3, 3, "
        "'2024-10-17')");
    run("update aliot set type=0 where id=3");
    auto dialog = open();
    selectRow(*dialog, ids(*dialog).indexOf("3") + 1);
    EXPECT_TRUE(dialog->IsDlgItemEnabled(CManageQueuesDlg::Delete));
    Dialog::answerNextModal(IDYES);
    dialog->pressButton(CManageQueuesDlg::Delete);
    EXPECT_EQ(cell("select count(*) from aliot where id=3"), "0");
    EXPECT_FALSE(ids(*dialog).contains("3"));
    EXPECT_EQ(cell("select last_date from queue_positions where member_id=3 and queue_type_id=1"), "2023-05-06")
        << "back to the honour that remains";
    EXPECT_EQ(cell("select last_date from queue_positions where member_id=3 and queue_type_id=3"), "2024-10-17")
        << "a queue without a remaining honour keeps its place";
}

TEST_F(CManageQueuesDlgTest, AFailedDeleteKeepsTheHonourAndItsDonations)
{
    // The trigger makes the removal of the donations fail, so the test can see that the honour and
    // its donations are deleted together or not at all.
    run("create trigger keep_debts before delete on debts begin select raise(abort, 'kept'); end");
    auto dialog = open();
    const int row = ids(*dialog).indexOf("1") + 1;
    selectRow(*dialog, row);
    // Two answers are needed, in this order: Yes to the question, then OK to the error message.
    Dialog::answerNextModal(IDYES);
    Dialog::answerNextModal(IDOK);
    dialog->pressButton(CManageQueuesDlg::Delete);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_ACCESS_ERROR"));
    EXPECT_EQ(cell("select count(*) from aliot where id=1"), "1");
    EXPECT_EQ(cell("select count(*) from debts where alia_id=1"), "2");
    EXPECT_EQ(dialog->grid()->GetItemData(row, 0), 1) << "the row stays";

    // Answered No, nothing is deleted.
    run("drop trigger keep_debts");
    Dialog::answerNextModal(IDNO);
    // The row is not selected again, so the selection has to survive the failed attempt for this
    // press to ask its question.
    dialog->pressButton(CManageQueuesDlg::Delete);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Aliot", "DELETE_ALIA_PROMPT")) << "the question names the donations";
    EXPECT_EQ(cell("select count(*) from aliot where id=1"), "1");
}

TEST_F(CManageQueuesDlgTest, AnEditedHonourIsRewrittenInPlaceAndANewOneAppended)
{
    auto dialog = open();
    const int row = ids(*dialog).indexOf("2") + 1;
    selectRow(*dialog, row);
    run("update aliot set comment='changed' where id=2");
    // With true the honour's existing row is rewritten and stays selected; with false, as below, a
    // row is added at the end without asking the filters.
    dialog->RefreshAliaRow(2, true);
    EXPECT_EQ(dialog->grid()->GetItemText(row, CManageQueuesDlg::CommentColumn), "changed");
    EXPECT_EQ(dialog->selectedRow(), row);
    dialog->RefreshAliaRow(4, false); // outside the period, appended all the same
    EXPECT_EQ(ids(*dialog).last(), "4");
}

TEST_F(CManageQueuesDlgTest, TheRecordsCountFollowsHonoursAddedAndDeleted)
{
    auto dialog = open();
    ASSERT_EQ(dialog->GetDlgItemText(CManageQueuesDlg::Records), "3");
    // Pressing Add blocks in the entry dialog's own event loop, so the work inside it is scheduled
    // beforehand and runs once that loop is turning. It must end by closing the entry dialog, or
    // the press below would never return.
    QTimer::singleShot(0, [] {
        auto* entry = qobject_cast<CAddAliaDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(entry, nullptr);
        for (const char* member : {"1", "2"}) {
            auto* id = qobject_cast<QLineEdit*>(entry->item(CAddAliaDlg::MemberIdEdit));
            id->setText(QString::fromLatin1(member));
            // Setting the text from code does not emit this signal, so it is sent by hand, as if
            // the user had left the field.
            emit id->editingFinished();
            entry->pressButton(CAddAliaDlg::Add);
        }
        entry->pressButton(IDCANCEL);
    });
    dialog->pressButton(CManageQueuesDlg::Add);
    // The table goes from 4 to 6 rows and the count from 3 to 5; the difference of one is honour
    // 4, outside the period.
    EXPECT_EQ(cell("select count(*) from aliot"), "6");
    EXPECT_EQ(dialog->GetDlgItemText(CManageQueuesDlg::Records), "5");

    selectRow(*dialog, 1);
    Dialog::answerNextModal(IDYES);
    dialog->pressButton(CManageQueuesDlg::Delete);
    EXPECT_EQ(dialog->GetDlgItemText(CManageQueuesDlg::Records), "4");
}

TEST_F(CManageQueuesDlgTest, TheMemberFilter)
{
    auto dialog = open();
    auto* idEdit = qobject_cast<QLineEdit*>(dialog->item(CManageQueuesDlg::MemberIdEdit));
    idEdit->setText("3");
    emit idEdit->editingFinished();
    // Member 3 has two honours, but the one of 2023 is still held back by the period: the two
    // filters work together.
    EXPECT_EQ(ids(*dialog), (QStringList {"3"}));
    EXPECT_EQ(dialog->GetDlgItemText(CManageQueuesDlg::LastName), "Israeli");
    idEdit->setText("77"); // nobody: the filter stays
    emit idEdit->editingFinished();
    EXPECT_EQ(dialog->memberFilter(), 3);
    idEdit->setText("");
    emit idEdit->editingFinished();
    EXPECT_EQ(ids(*dialog).size(), 3);
}

TEST_F(CManageQueuesDlgTest, TheExportReadsBack)
{
    auto dialog = open();
    testsupport::ScratchDir dir;
    // The same call writes XML or CSV depending on the file name, as the second export below
    // shows. Both are read back from disk.
    ASSERT_EQ(WriteGridToFile(*dialog->grid(), dir.file("Aliot.xml"), true, true), EXPORT_DONE);
    QFile xml(dir.file("Aliot.xml"));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&xml);
    QStringList data;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"Data")
            data << reader.readElementText();
    // The loop also ends when the XML is malformed, so the error has to be asked for separately.
    EXPECT_FALSE(reader.hasError());
    EXPECT_TRUE(data.contains("150.50")) << data.join('|').toStdString();
    EXPECT_TRUE(data.contains("Cohen"));

    ASSERT_EQ(WriteGridToFile(*dialog->grid(), dir.file("Aliot.csv"), true, true), EXPORT_DONE);
    QFile csv(dir.file("Aliot.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The empty piece after the last line break is dropped, so the count below is of real lines.
    // Index 0 is the title, 1 the heading and 2 the first honour.
    const QStringList lines = QString::fromUtf8(csv.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << "the title, the heading and three honours";
    EXPECT_TRUE(lines[2].startsWith("1,\"Cohen\",\"Avraham\",\"Cohen\",\"07/12/2024\"")) << lines[2].toStdString();
    // Amounts are written without quotes and texts with them.
    EXPECT_TRUE(lines[2].contains(",150.50,\"first\"")) << lines[2].toStdString();
}

TEST_F(CManageQueuesDlgTest, ThePrintout)
{
    testsupport::ScratchDir dir;
    auto dialog = open();
    const QString pdf = dir.file("aliot.pdf");
    // Prints the list through a new preview and returns the number of pages. The old file is
    // removed first, so that a print that fails cannot be taken for the one before, and the new
    // preview lays the pages out with the margins in force at the time.
    auto printTo = [&] {
        QFile::remove(pdf);
        CPrintPreviewDlg preview(&dialog->printout());
        EXPECT_TRUE(preview.CreatePreview());
        CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
        preview.pressButton(CPrintPreviewDlg::ID_PRINT);
        return pdfPageCount(pdf);
    };
    ASSERT_EQ(printTo(), 1);
    const QString text = pdfPageText(pdf, 1);
    EXPECT_TRUE(text.contains(Translate("Reports", "ALIOT_AND_KIBBUDIM_REPORT") + " (01/01/2024 - 31/12/2024)"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Page 1 of 1"));
    EXPECT_TRUE(text.contains("Israeli"));

    // A page with room for no line still prints one line a page.
    ReportSettings& report = app->settings.DefaultReportSettings;
    report.PageMarginTop = report.PageMarginBottom = 140;
    EXPECT_EQ(printTo(), 3);
    // One honour lands on each page in list order: Cohen on page 1, Levi on page 2, Israeli on
    // page 3.
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(pdfPageText(pdf, page).contains(QStringList({"Cohen", "Levi", "Israeli"})[page - 1])) << page;

    // An empty list prints its heading on one page.
    dialog->kinds().clear();
    run("delete from aliot");
    // The rows were deleted directly in the database, so the grid has to be loaded again before it
    // is empty. The huge margins still apply to this print.
    dialog->LoadAliot();
    EXPECT_EQ(printTo(), 1);
}

} // namespace
