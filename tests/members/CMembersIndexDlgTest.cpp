// The members index on a real file: the counts of aliyot, the search, the
// filters, Hebrew dates, opening a member, the export and the printout.
#include "MembersFixture.h"
#include "PrintedWords.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/CivilDateFormat.h"
#include "calendar/HebrewDateText.h"
#include "members/CMembersDlg.h"
#include "members/CMembersIndexDlg.h"
#include "members/MembersIndexRows.h"
#include "platform/widgets/CGridCtrl.h"
#include "ui/CChkListBox.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/ExportGridToExcel.h"
#include "ui/GridPrintout.h"
#include "ui/PrinterDefaults.h"

#include <QFile>
#include <QLineEdit>

namespace {

using Col = MembersIndexRows::Column;

// Sets up a small fixed membership on a fixed day, so that expected rows and counts can be written
// out by hand. The helpers find members by id rather than by row, because sorting and filtering
// move the rows.
class CMembersIndexDlgTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        // The counts of aliyot depend on today's date, so the day is fixed before any index is
        // opened.
        LocalClock::setToday(QDate(2025, 5, 31)); // 4 Sivan 5785
        // The rows are built to differ where the tests look. Member 3 is linked to 1 as his
        // father, has a status outside the known ones, and bears as last name the city of member
        // 2. Member 1 has only a typed father's name and a birth after sunset. Member 4 is marked
        // deleted below and must not show up in the grid.
        run("insert into members (id, fname, lname, city, sex, married, dead, status, birth, birth_as, father_id, "
            "father_name, partner_name, parasha_id) values"
            "(1, 'Avraham', 'Cohen', 'Haifa', 0, 1, 0, 2, '1970-05-01', 1, null, 'Terach as typed', '', 3),"
            "(2, 'Sarah', 'Levi', 'Jerusalem', 1, 1, 0, 0, '', 0, null, '', 'Her husband', null),"
            "(3, 'Yitzchak', 'Jerusalem', 'Haifa', 0, 0, 0, 7, '', 0, 1, '', '', null),"
            "(4, 'Gone', 'Away', '', 0, 0, 0, 0, '', 0, null, '', '', null)");
        run("update members set deleted=1 where id=4");
        // Queues already in the database would disturb the filter test, so the links and then the
        // queues are cleared. Afterwards there is one queue, and member 1 is the only one in it.
        run("delete from members_queue_type");
        run("delete from queue_type");
        run("insert into queue_type (id, desc) values(7, 'Maftir')");
        run("insert into members_queue_type (member_id, queue_type_id) values(1, 7)");
    }
    // Each call builds a new index from the database and the settings as they are at that moment,
    // so a second one shows what the first has remembered.
    std::unique_ptr<CMembersIndexDlg> open()
    {
        auto dialog = std::make_unique<CMembersIndexDlg>(nullptr, &app->database);
        dialog->Create();
        return dialog;
    }
    // Row 0 is the heading, so the search starts at 1. The result is -1 when the id is not listed,
    // and it holds only until the next sort or refill.
    static int rowOf(CMembersIndexDlg& d, int id)
    {
        for (int row = 1; row < d.grid()->GetRowCount(); ++row)
            if (d.grid()->GetItemText(row, Col::Id) == QString::number(id))
                return row;
        return -1;
    }
    static QString cell(CMembersIndexDlg& d, int id, int col) { return d.grid()->GetItemText(rowOf(d, id), col); }
    // The ids are sorted as text, so the result does not depend on the grid's order. Expected
    // lists must be in text order too, which is the same as number order for the single digits
    // used here.
    static QStringList ids(CMembersIndexDlg& d)
    {
        QStringList all;
        for (int row = 1; row < d.grid()->GetRowCount(); ++row)
            all << d.grid()->GetItemText(row, Col::Id);
        all.sort();
        return all;
    }
    // The search runs when its timer fires. The handler is called directly, so the test need not
    // wait for the delay.
    static void search(CMembersIndexDlg& d, const QString& text)
    {
        d.SetDlgItemText(CMembersIndexDlg::SearchEdit, text);
        d.OnTimer(CMembersIndexDlg::TextTimer);
    }
    // The focus and the selection are both set, and the selection spans the whole row from the
    // first column to the last.
    static void selectRow(CMembersIndexDlg& d, int row)
    {
        d.grid()->SetFocusCell(row, 0);
        d.grid()->SetSelectedRange(row, 0, row, Col::ColumnCount - 1);
    }
};

TEST_F(CMembersIndexDlgTest, EveryMemberNotDeletedWithHisCells)
{
    auto d = open();
    // Id 0 is the guest, who is listed with the members and counted with them: three members and
    // the guest make the 4 below.
    EXPECT_EQ(ids(*d), (QStringList {"0", "1", "2", "3"}));
    EXPECT_EQ(d->GetDlgItemText(CMembersIndexDlg::Records), "4");
    EXPECT_EQ(cell(*d, 1, Col::Tribe), Translate("Velmo2", "COHEN"));
    EXPECT_EQ(cell(*d, 3, Col::Tribe), "") << "a status outside 0-2 has no tribe";
    EXPECT_EQ(cell(*d, 3, Col::FatherName), "Avraham") << "a linked father by his first name";
    EXPECT_EQ(cell(*d, 1, Col::FatherName), "Terach as typed");
    EXPECT_EQ(cell(*d, 2, Col::PartnerName), "Her husband");
    EXPECT_EQ(cell(*d, 1, Col::Birth), "1970-05-01") << "the stored form without Hebrew dates";
    EXPECT_FALSE(cell(*d, 1, Col::Reading).isEmpty());
    EXPECT_EQ(cell(*d, 2, Col::Reading), "");
    EXPECT_EQ(d->grid()->GetColumnCount(), Col::ColumnCount);
}

TEST_F(CMembersIndexDlgTest, OnlyBuiltInAliyotAreCountedFromTheYearsAndTheMonthsStart)
{
    // 31 May 2025: the Hebrew year 5785 began on 3 October 2024; twelve
    // months back, the day clamped in April and February, is 28 May 2024.
    const MembersIndexRows::CountPeriods p = MembersIndexRows::CountPeriodsOf(CivilDate(31, 5, 2025));
    // Going back from 31 May a month at a time, the day drops to 30 in April and to 28 in February
    // and does not rise again, which gives 28 May. The year's last day, 22 September, belongs to
    // the period.
    EXPECT_EQ(p.yearStart, CivilDate(3, 10, 2024));
    EXPECT_EQ(p.yearEnd, CivilDate(22, 9, 2025));
    EXPECT_EQ(p.twelveMonthsStart, CivilDate(28, 5, 2024));

    // The dates lie on both sides of each limit. For member 1, 27 May is a day too early for the
    // twelve months and 28 May just counts; 3 October opens the year, and 23 September 2025 is a
    // day past its end but still within the twelve months, which have no upper limit. For member
    // 2, 2 October misses the year by a day, and kind 11 is still counted.
    run("insert into aliot (member_id, date, type) values"
        "(1, '2024-05-27', 0), (1, '2024-05-28', 1), (1, '2024-10-03', 2), (1, '2025-09-01', 3),"
        "(1, '2025-01-01', 12), (1, '2025-09-23', 4), (2, '2024-10-02', 11)");
    auto d = open();
    EXPECT_EQ(cell(*d, 1, Col::AliyotThisYear), "2") << "3 October and a future day; kind 12 not at all";
    EXPECT_EQ(cell(*d, 1, Col::AliyotTwelveMonths), "4") << "from 28 May, the future too";
    EXPECT_EQ(cell(*d, 2, Col::AliyotThisYear), "0");
    EXPECT_EQ(cell(*d, 2, Col::AliyotTwelveMonths), "1");
}

TEST_F(CMembersIndexDlgTest, TheSearchNarrowsByEveryWordInAnyCell)
{
    auto d = open();
    const struct {
        const char* typed;
        QStringList ids;
    } cases[] = {
        {"cohen haifa", {"1", "3"}}, // 3's linked father is a Cohen
        {"  HAIFA   ", {"1", "3"}},
        {"jerusalem", {"2", "3"}}, // a city and a last name
        {"1970", {"1"}}, // the raw birth date
        {"cohen levi", {}},
        {"", {"0", "1", "2", "3"}},
    };
    // All the cases run in the same dialog, so a search must also bring back rows that the one
    // before it had hidden, as the empty text does after the search with no match.
    for (const auto& c : cases) {
        search(*d, c.typed);
        EXPECT_EQ(ids(*d), c.ids) << c.typed;
    }
    search(*d, "haifa");
    // The selection serves as the sign: it is still on row 1 afterwards if the grid was left
    // alone.
    selectRow(*d, 1);
    search(*d, "HAIFA"); // the same text in capitals does not refill
    EXPECT_EQ(d->selectedRow(), 1);
}

TEST_F(CMembersIndexDlgTest, TheFiltersQueryAgainAndAreRemembered)
{
    auto d = open();
    d->pressButton(CMembersIndexDlg::Female); // cleared
    // Pressing a box only starts the timer. The grid is queried again when the timer fires, so the
    // test fires it by hand after each change.
    EXPECT_TRUE(d->isTimerRunning(CMembersIndexDlg::FilterTimer));
    d->OnTimer(CMembersIndexDlg::FilterTimer);
    EXPECT_EQ(ids(*d), (QStringList {"0", "1", "3"})) << "men, and the guest";
    EXPECT_FALSE(app->settings.Index_ShowFemale);

    d->pressButton(CMembersIndexDlg::Male); // Male cleared too: Female comes back
    // With both boxes cleared no member could be listed, so clearing the second one ticks the
    // first again.
    EXPECT_TRUE(d->IsDlgButtonChecked(CMembersIndexDlg::Female));
    d->OnTimer(CMembersIndexDlg::FilterTimer);
    EXPECT_EQ(ids(*d), (QStringList {"0", "2"}));

    // Every queue ticked hides the members in none; clearing it shows them again.
    CChkListBox* queues = d->queueList();
    // The tick is set from code, so the signal for it is emitted by hand. Entry 0 stands for all
    // the queues: ticking it must tick entry 2 as well.
    queues->SetCheck(0, true);
    emit queues->tickChanged(0);
    EXPECT_TRUE(queues->GetCheck(2));
    d->OnTimer(CMembersIndexDlg::FilterTimer);
    EXPECT_EQ(ids(*d), QStringList {}) << "no woman is in a queue";
    d->pressButton(CMembersIndexDlg::Male); // ticked again
    d->OnTimer(CMembersIndexDlg::FilterTimer);
    // Only member 1 is in a queue. The guest, whom the men and women boxes leave in place, is
    // hidden by this filter.
    EXPECT_EQ(ids(*d), QStringList {"1"});
    queues->SetCheck(0, false);
    emit queues->tickChanged(0);
    d->OnTimer(CMembersIndexDlg::FilterTimer);
    EXPECT_EQ(ids(*d), (QStringList {"0", "1", "2", "3"}));

    // The remembered boxes open the next index.
    d->pressButton(CMembersIndexDlg::Married); // cleared
    // The filter timer is not fired after the last press, so the choice must have been remembered
    // at the press itself. Members 1 and 2 are the married ones and drop out.
    auto next = open();
    EXPECT_EQ(ids(*next), (QStringList {"0", "3"}));
}

TEST_F(CMembersIndexDlgTest, HebrewDatesTakeTheNextDayAfterSunset)
{
    auto d = open();
    d->pressButton(CMembersIndexDlg::HebrewDates); // ticked
    d->OnTimer(CMembersIndexDlg::FilterTimer);
    // The birth is stored as 1 May with the sunset flag, so the Hebrew text is that of 2 May. A
    // member with no birth date keeps an empty cell.
    EXPECT_EQ(cell(*d, 1, Col::Birth), CivilDateHebrewText(CivilDate(2, 5, 1970)));
    EXPECT_EQ(cell(*d, 2, Col::Birth), "");
    EXPECT_TRUE(app->settings.Index_Hebrew_Date);
}

TEST_F(CMembersIndexDlgTest, UpdateOpensTheMemberOfAnyRowButTheGuest)
{
    auto d = open();
    // With false the order is descending, so the highest id listed, 3, comes to row 1 and the
    // guest goes last. The button must go by the member in the row and not by the row's number.
    d->grid()->SetSortLevel(0, Col::Id, false);
    d->grid()->Resort();
    ASSERT_EQ(d->grid()->GetItemText(1, Col::Id), "3");
    selectRow(*d, 1);
    EXPECT_TRUE(d->IsDlgItemEnabled(CMembersIndexDlg::Update)) << "row 1 after a sort is a member";
    Dialog::answerNextModal(IDCANCEL);
    d->pressButton(CMembersIndexDlg::Update);
    // A second dialog is built just to read its title. It is not created and so needs no database.
    EXPECT_EQ(Dialog::lastShownCaption(), CMembersDlg(nullptr, nullptr).windowTitle());

    selectRow(*d, rowOf(*d, 0));
    Dialog::answerNextModal(IDOK);
    d->pressButton(CMembersIndexDlg::Update);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Members", "CANT_PICK_UP_GUEST"));

    // A saved member refills the grid with the search text in force.
    search(*d, "haifa");
    // The city is changed directly in the database, so the grid still lists only 1 and 3. Member 2
    // can appear only if the index reads the database again after the save.
    run("update members set city='Haifa' where id=2");
    selectRow(*d, rowOf(*d, 3));
    Dialog::answerNextModal(CMembersDlg::Save);
    d->pressButton(CMembersIndexDlg::Update);
    EXPECT_EQ(ids(*d), (QStringList {"1", "2", "3"}));
}

TEST_F(CMembersIndexDlgTest, TheExportAndThePrintout)
{
    testsupport::ScratchDir dir;
    auto d = open();
    ASSERT_EQ(WriteGridToFile(*d->grid(), dir.file("index.csv"), true, true), EXPORT_DONE);
    QFile csv(dir.file("index.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
    // The heading is looked for by one of its column titles, since other lines may stand above it
    // in the file.
    const auto heading = std::find_if(lines.begin(), lines.end(),
        [](const QString& l) { return l.contains(Translate("Members", "ALIOT_TIMES_12_MONTHS")); });
    ASSERT_NE(heading, lines.end()) << lines.join("\n").toStdString();
    EXPECT_EQ(lines.end() - heading, 5) << "the heading and the four members";
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) {
        return l.contains("\"Cohen\"") && l.contains("\"Terach as typed\"");
    }));

    const QString pdf = dir.file("index.pdf");
    CPrintPreviewDlg preview(&d->printout());
    EXPECT_TRUE(preview.CreatePreview());
    CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
    preview.pressButton(CPrintPreviewDlg::ID_PRINT);
    // Page 2 is read further down, so the test stops here if the page count is wrong.
    ASSERT_EQ(PdfPageCount(pdf), 2) << "the columns a portrait page cannot hold continue on a second";
    const QString page = PdfPageText(pdf, 1);
    EXPECT_TRUE(page.contains(Translate("Members", "MEMBERS_INDEX"))) << page.toStdString();
    EXPECT_TRUE(page.contains("Avraham"));
    const QString second = PdfPageText(pdf, 2);
    EXPECT_TRUE(second.contains("Cohen")) << "the last name leads the second page too\n" << second.toStdString();
    // Only the first word is looked for, because a long title may be broken over several lines in
    // its column.
    EXPECT_TRUE(second.contains(Translate("Members", "ALIOT_TIMES_12_MONTHS").split(' ').first()));
    EXPECT_FALSE(second.contains("Avraham")) << "the first name stays on the first page";
}

// A member whose every one of the 23 columns holds a long real value.
struct FullMember {
    bool hebrew;
    // A piece of SQL holding 18 values already quoted, pasted into the insert as it stands. Their
    // number and order must match the columns from prefix to partner_name.
    const char* values; // the members columns, in the order of the insert below
};

// The English member comes first because the test switches to Hebrew and does not switch back.
// Both have the same e-mail address, postcode and dates, so one set of checks serves for both.
const FullMember kFullMembers[] = {
    {false,
        "'Rabbi', 'Ben-Yehuda Montefiore', 'Avraham Yehoshua', 'Heschel', 'Jr.', 'Bnei Brak', "
        "'12 Rabbi Akiva Street, apartment 4', '5120149', 'Central District', 'Israel', '+972-3-5551234', "
        "'+972-52-5551234', 'avraham.ben-yehuda@example.org', '1975-03-14', '1998-06-21', 'Yehoshua Heschel', "
        "'Chana Rivka', 'Miriam Devorah'"},
    {true,
        "'הרב', 'בן-יהודה מונטיפיורי', 'אברהם יהושע', 'השל', 'הצעיר', 'בני ברק', 'רחוב רבי עקיבא 12, דירה 4', "
        "'5120149', 'מחוז המרכז', 'ישראל', '03-5551234', '052-5551234', 'avraham.ben-yehuda@example.org', "
        "'1975-03-14', '1998-06-21', 'יהושע השל', 'חנה רבקה', 'מרים דבורה'"},
};

TEST_F(CMembersIndexDlgTest, TheWholeIndexPrintsLegiblyInBothOrientationsAndLanguages)
{
    testsupport::ScratchDir dir;
    CivilDateFormatCode = 0; // dd/mm/yyyy
    for (const FullMember& member : kFullMembers) {
        if (member.hebrew)
            useHebrew();
        // The guest, id 0, stays, so the index holds him and the thirty members inserted next.
        run("delete from members where id > 0");
        for (int id = 1; id <= 30; ++id)
            run(QStringLiteral("insert into members (id, prefix, lname, fname, mname, suffix, city, address, zip, "
                               "state, country, phone, cellphone, email, birth, wedding, father_name, mother_name, "
                               "partner_name, sex, married, dead, status, parasha_id) values (%1, %2, 0, 1, 0, 2, 3)")
                    .arg(id)
                    .arg(QString::fromUtf8(member.values)));
        for (int landscape : {DMORIENT_PORTRAIT, DMORIENT_LANDSCAPE}) {
            PrinterDefaults::SetOrientation(landscape);
            auto d = open();
            const QString pdf = dir.file("index.pdf");
            // The same file name is used in each round. An old file left in place could pass for
            // the new printout if nothing was printed.
            QFile::remove(pdf);
            // Both answers are queued before the button is pressed: one for the preview, which is
            // told to print, and one for the print dialog that follows from it.
            CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
            Dialog::answerNextModal(CPrintPreviewDlg::ID_PRINT);
            d->pressButton(CMembersIndexDlg::Print);
            const PrintedWords printed = readPdfWords(pdf);
            const std::string where = (member.hebrew ? "Hebrew, " : "English, ")
                + std::string(landscape == DMORIENT_LANDSCAPE ? "landscape" : "portrait");
            EXPECT_TRUE(PrintsLegibly(printed)) << where;

            QString all;
            std::vector<double> lineSizes;
            for (const PrintedPage& page : printed.pages) {
                // The columns may be spread over several pages, so the values are looked for in
                // the text of all of them together.
                all += page.text() + "\n";
                for (const char* word : {"0", "avraham.ben-yehuda@example.org", "5120149"})
                    for (const PrintedWord& found : page.find(word))
                        lineSizes.push_back(found.points);
            }
            // The second test is for the Hebrew member, whose numbers have no country code:
            // without its prefix the mobile number is 52-5551234, which is found inside
            // 052-5551234.
            for (const char* value : {"avraham.ben-yehuda@example.org", "+972-52-5551234", "5120149", "14/03/1975",
                     "21/06/1998"})
                EXPECT_TRUE(all.contains(value) || all.contains(QString(value).remove("+972-")))
                    << where << ": " << value << "\n" << all.toStdString();
            EXPECT_FALSE(all.contains("1975-03-14")) << where << ": dates print in the user's format";
            ASSERT_FALSE(lineSizes.empty()) << where;
            // If the smallest and the largest size are equal, all the words found share one size,
            // so a long address was not shrunk to fit its column.
            EXPECT_EQ(*std::min_element(lineSizes.begin(), lineSizes.end()),
                *std::max_element(lineSizes.begin(), lineSizes.end()))
                << where << ": the lines print in one size";
        }
    }
    // The orientation is kept outside the dialog, so it is set back to portrait for the tests that
    // come after.
    PrinterDefaults::SetOrientation(DMORIENT_PORTRAIT);
}

TEST_F(CMembersIndexDlgTest, PostcodesAreExportedAsTextAndListedInNumberOrder)
{
    run("update members set zip='02134' where id=1");
    run("update members set zip='SW1A 1AA' where id=2");
    run("update members set zip='900' where id=3");
    testsupport::ScratchDir dir;
    auto d = open();
    ASSERT_EQ(WriteGridToFile(*d->grid(), dir.file("index.xml"), true, true), EXPORT_DONE);
    QFile xml(dir.file("index.xml"));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(xml.readAll());
    // The cells must be of type String, because a spreadsheet reading 02134 as a number would drop
    // its leading zero.
    for (const char* zip : {"02134", "SW1A 1AA", "900"})
        EXPECT_TRUE(written.contains(QStringLiteral("<Data ss:Type=\"String\">%1</Data>").arg(zip))) << zip;

    d->grid()->SortByHeading(Col::Zip);
    QStringList order;
    for (int row = 1; row < d->grid()->GetRowCount(); ++row)
        order << d->grid()->GetItemText(row, Col::Zip);
    // The guest's empty postcode comes first, then the one that is no number, then the numbers by
    // value: 900 before 2134. Sorted as text, 02134 would come before 900.
    EXPECT_EQ(order, (QStringList {"", "SW1A 1AA", "900", "02134"}));
}

} // namespace
