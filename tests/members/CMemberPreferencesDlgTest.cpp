// The list of obligations and preferences on a real file: what each kind of
// row shows, sorting, rows refreshed in place, removal, export and print.
#include "MembersFixture.h"
#include "PrintedWords.h"

#include "members/CMemberPreferencesDlg.h"
#include "platform/widgets/CGridCtrl.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/ExportGridToExcel.h"
#include "ui/GridPrintout.h"

#include <QFile>
#include <QSignalSpy>

namespace {

// Seven preferences are seeded, five of which can be listed. The helpers find a row by the
// preference id kept in its first cell, because sorting and adding change which grid row a record
// sits in.
class CMemberPreferencesDlgTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        run("insert into members (id, fname, lname) values(1, 'Avraham', 'Cohen'), (2, 'Moshe', 'Levi')");
        // With type 4 the only queue type left, a row with pref 5 reads "Queue: Maftir": the
        // stored value is the type's id plus one. By the same rule pref 99 points at type 98,
        // which does not exist, so its kind is expected blank.
        run("delete from queue_type");
        run("insert into queue_type (id, desc) values(4, 'Maftir')");
        // A birthday (-1) and an anniversary (-2) belong to the member record and are never listed.
        run("insert into member_prefs (id, member_id, date, pref, comment, hebyear, hebmonth, hebday) values"
            "(1, 1, '2024-04-23', 0, 'memorial', NULL, 7, 15),"
            "(2, 1, '', 0, '', NULL, 20, 10),"
            "(3, 2, '', 5, '', NULL, 100, 0),"
            "(4, 2, '', -103, '', NULL, 0, 0),"
            "(5, 2, '2024-01-10', 99, '', 5784, 4, 29),"
            "(6, 1, '1990-05-05', -1, '', NULL, 8, 10),"
            "(7, 1, '2010-06-06', -2, '', NULL, 9, 24)");
    }
    std::unique_ptr<CMemberPreferencesDlg> open(int member = 0)
    {
        auto dialog = std::make_unique<CMemberPreferencesDlg>(nullptr, &app->database);
        // The filter has to be set before Create, which loads the rows. At 0 the rows of both
        // members are listed.
        dialog->memberFilter = member;
        dialog->Create();
        return dialog;
    }
    static QStringList ids(CMemberPreferencesDlg& d)
    {
        QStringList all;
        for (int row = 1; row < d.grid()->GetRowCount(); ++row)
            all << QString::number(d.grid()->GetItemData(row, 0));
        return all;
    }
    // Grid row 0 is the heading and ids() starts at row 1, hence the plus one. An id that is not
    // listed gives -1 + 1 = 0, so text() would then read the heading row.
    static int rowOf(CMemberPreferencesDlg& d, int id) { return ids(d).indexOf(QString::number(id)) + 1; }
    static QString text(CMemberPreferencesDlg& d, int id, int col) { return d.grid()->GetItemText(rowOf(d, id), col); }
    static void selectRow(CMemberPreferencesDlg& d, int row)
    {
        d.grid()->SetFocusCell(row, 0);
        d.grid()->SetSelectedRange(row, 0, row, 7);
    }
    // column() hands back an unordered set, so this suits queries with a single result. No result
    // gives an empty string.
    QString cell(const QString& sql) { return column(sql).values().value(0); }
};

TEST_F(CMemberPreferencesDlgTest, EveryKindOfRowShowsItsDate)
{
    auto d = open();
    using C = CMemberPreferencesDlg;
    EXPECT_EQ(ids(*d), (QStringList {"1", "2", "3", "4", "5"}));
    // Row 1 has no stored hebyear, yet year 5784 is expected, as 23 April 2024 is 15 Nisan 5784.
    // Row 5 is the one listed seed with a hebyear and the one expected as one-time.
    const struct {
        int id;
        const char* civil;
        QString hebrew;
        QString kind;
        bool oneTime;
    } rows[] = {
        {1, "23/04/2024", "15th in Nisan, year 5784", Translate("MemberPrefs", "PREF_CHIUV"), false},
        {2, "", "10th in Adar A", Translate("MemberPrefs", "PREF_CHIUV"), false},
        {3, "", Translate("Queues", "MEVARCHIM"), "Queue: Maftir", false},
        {4, "", "VaYera", Translate("MemberPrefs", "PREF_PARASHA"), false},
        {5, "10/01/2024", "29th in Teveth, year 5784", "", true}, // its queue type was deleted
    };
    for (const auto& r : rows) {
        EXPECT_EQ(text(*d, r.id, C::CivilDateColumn), r.civil) << r.id;
        EXPECT_EQ(text(*d, r.id, C::HebrewDateColumn), r.hebrew) << r.id;
        EXPECT_EQ(text(*d, r.id, C::KindColumn), r.kind) << r.id;
        EXPECT_EQ(d->grid()->GetCheckCell(rowOf(*d, r.id), C::OneTimeColumn).GetCheck(), r.oneTime) << r.id;
    }
    EXPECT_EQ(text(*d, 1, C::LastNameColumn), "Cohen");
    EXPECT_EQ(text(*d, 1, C::CommentColumn), "memorial");
}

// Every member's rows fill the list in one go: the grid's view hears of the
// load once, not of each of its rows and cells.
TEST_F(CMemberPreferencesDlgTest, TheListIsFilledInOneLoad)
{
    // Built by hand and not through open(), because the spies must be on the model before Create
    // loads the rows.
    CMemberPreferencesDlg d(nullptr, &app->database);
    QSignalSpy changed(d.grid()->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(d.grid()->model(), &QAbstractItemModel::rowsInserted);
    d.Create();
    EXPECT_EQ(ids(d), (QStringList {"1", "2", "3", "4", "5"}));
    // The model counts the data rows without the heading, which GetRowCount includes. A model
    // reset emits neither of the two watched signals, while a load row by row would show up in the
    // counts below.
    EXPECT_EQ(d.grid()->model()->rowCount(), 5);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(inserted.count(), 0);
}

TEST_F(CMemberPreferencesDlgTest, OneMembersRows)
{
    auto d = open(2);
    EXPECT_EQ(ids(*d), (QStringList {"3", "4", "5"}));
    EXPECT_FALSE(d->IsDlgItemEnabled(CMemberPreferencesDlg::Update));
    selectRow(*d, 1);
    EXPECT_TRUE(d->IsDlgItemEnabled(CMemberPreferencesDlg::Update));
    EXPECT_TRUE(d->IsDlgItemEnabled(CMemberPreferencesDlg::Remove));
}

TEST_F(CMemberPreferencesDlgTest, UndatedRowsSortFirstAndAnUpdatedRowKeepsItsPlace)
{
    auto d = open();
    d->grid()->SortByHeading(CMemberPreferencesDlg::CivilDateColumn);
    QStringList sorted = ids(*d);
    // Ids 2, 3 and 4 have no date and take the first three places, in an order left open here.
    // Then 10 January 2024 comes before 23 April 2024.
    EXPECT_EQ(sorted.mid(3), (QStringList {"5", "1"})) << "the undated rows first, then by date";
    // Row 1 moved a year back would sort first; refreshed, it stays where it is.
    const int row = rowOf(*d, 1);
    run("update member_prefs set date='2020-01-01', comment='moved' where id=1");
    d->RefreshRow(1, row);
    EXPECT_EQ(rowOf(*d, 1), row);
    EXPECT_EQ(text(*d, 1, CMemberPreferencesDlg::CommentColumn), "moved");
    // An added row goes to the end; a birthday is never shown.
    run("insert into member_prefs (id, member_id, date, pref, hebmonth, hebday) values(8, 2, '', 0, 3, 30)");
    // Row 0, the heading's, stands for a record not listed yet, so id 8 is appended. Id 6 has pref
    // -1 and adds nothing, which leaves 8 last.
    d->RefreshRow(8, 0);
    d->RefreshRow(6, 0);
    EXPECT_EQ(ids(*d).last(), "8");
}

TEST_F(CMemberPreferencesDlgTest, RemovingARowAndAFailedRemoval)
{
    auto d = open();
    selectRow(*d, rowOf(*d, 2));
    run("create trigger keep_prefs before delete on member_prefs begin select raise(abort, 'kept'); end");
    // Answers are used up in the order the boxes appear: the first confirms the removal, the
    // second closes the error box that the trigger's abort brings up.
    Dialog::answerNextModal(IDYES);
    Dialog::answerNextModal(IDOK);
    d->pressButton(CMemberPreferencesDlg::Remove);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_ACCESS_ERROR"));
    EXPECT_TRUE(ids(*d).contains("2")) << "the row stays while the database keeps it";
    run("drop trigger keep_prefs");
    Dialog::answerNextModal(IDYES);
    // The selection outlives the failed removal, so Remove can be pressed again without selecting
    // the row anew.
    d->pressButton(CMemberPreferencesDlg::Remove);
    EXPECT_FALSE(ids(*d).contains("2"));
    EXPECT_EQ(cell("select count(*) from member_prefs where id=2"), "0");
    EXPECT_FALSE(d->IsDlgItemEnabled(CMemberPreferencesDlg::Remove));
}

TEST_F(CMemberPreferencesDlgTest, TheExportAndThePrintout)
{
    testsupport::ScratchDir dir;
    auto d = open();
    ASSERT_EQ(WriteGridToFile(*d->grid(), dir.file("prefs.csv"), true, true), EXPORT_DONE);
    QFile csv(dir.file("prefs.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString exported = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(exported.contains("\"memorial\"")) << exported.toStdString();
    EXPECT_TRUE(exported.contains("\"Queue: Maftir\""));

    const QString pdf = dir.file("prefs.pdf");
    auto printTo = [&] {
        // The earlier file goes first, so a print that writes nothing cannot be counted by the
        // pages of the one before.
        QFile::remove(pdf);
        CPrintPreviewDlg preview(&d->printout());
        EXPECT_TRUE(preview.CreatePreview());
        CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
        preview.pressButton(CPrintPreviewDlg::ID_PRINT);
        EXPECT_TRUE(PrintsLegibly(readPdfWords(pdf)));
        return PdfPageCount(pdf);
    };
    ASSERT_EQ(printTo(), 1);
    const QString page = PdfPageText(pdf, 1);
    EXPECT_TRUE(page.contains(Translate("Reports", "MEMBERS_PREFERENCES_REPORT"))) << page.toStdString();
    EXPECT_TRUE(page.contains("Page 1 of 1"));
    const QStringList lines = page.split('\n');
    const auto line = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.contains("10/01/2024"); });
    ASSERT_NE(line, lines.end());
    EXPECT_TRUE(line->trimmed().endsWith("X")) << "the one-time row is marked: " << line->toStdString();

    // Rows that fill two pages exactly make two pages, not a third.
    const int perPage = d->printout().rowsPerPage();
    ASSERT_GT(perPage, 1);
    db->BeginTransaction();
    // The five listed seeds count too: with 40 rows a page, 75 are added to make 80. The day i %
    // 29 + 1 stays within 1 to 29, which exists in every Hebrew month.
    for (int i = 0; i < 2 * perPage - 5; ++i)
        run(QStringLiteral("insert into member_prefs (member_id, date, pref, hebmonth, hebday) values(1, '', 0, 1, %1)")
                .arg(i % 29 + 1));
    db->CommitTransaction();
    d->LoadRows();
    ASSERT_EQ(d->grid()->GetRowCount() - 1, 2 * perPage);
    EXPECT_EQ(printTo(), 2);
}

} // namespace
