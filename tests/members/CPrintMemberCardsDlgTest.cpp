// The member cards on a real file: the member list and its filters, the
// options kept in the settings, the pages printed to PDF and read back, the
// mirrored layout and the page data read once per page.
#include "../seating/PdfText.h"
#include "PrintedWords.h"
#include "MembersFixture.h"

#include "calendar/CivilDateFormat.h"
#include "calendar/LocalClock.h"
#include "members/CPrintMemberCardsDlg.h"
#include "platform/CDC.h"
#include "ui/CChkListBox.h"
#include "ui/CDecimalSpinCtrl.h"
#include "ui/CPrintInfo.h"
#include "ui/CPrintPreviewDlg.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <cmath>
#include <set>

namespace {

using D = CPrintMemberCardsDlg;

// The tests open the dialog on the rows set up here, tick members, and look at what came out: the
// cards the dialog remembers drawing, or the PDF printed through the preview and read back as text
// or as words with their boxes. Settings and rows meant for the first list must be in place before
// open(), because the dialog fills its lists while it is created.
class CPrintMemberCardsDlgTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        LocalClock::setToday(QDate(2025, 5, 28));
        // Links go before the queue types they name. Both tables are emptied so that the queue
        // list holds just the two types added below, whatever the base set-up left there.
        run("delete from members_queue_type");
        run("delete from queue_type");
        run("insert into queue_type (id, desc) values(7, 'Maftir'), (8, 'Haftarah')");
        // Avraham and Sarah are the living couple, each the other's partner. Yitzchak and Terach
        // are dead, so they are listed once HideDeceased is off. Avraham has both a father_id,
        // pointing at Terach, and a typed father name, which lets a test see which of the two is
        // printed.
        run("insert into members (id, fname, lname, mname, sex, married, dead, status, birth, birth_as, wedding, "
            "wedding_as, mitzva, father_id, father_name, mother_name, partner_id, address, city, phone, email, "
            "parasha) values"
            "(1, 'Avraham', 'Cohen', 'Yosef', 0, 1, 0, 2, '1970-05-01', 1, '1995-06-20', 0, '1983-05-14', 10, "
            "'Typed father', 'Amatlai', 2, 'Herzl 3', 'Haifa', '04-1234567', 'avraham@example.org', 'Lech Lecha'),"
            "(2, 'Sarah', 'Cohen', '', 1, 1, 0, 0, '', 0, '', 0, '', null, '', '', 1, '', 'Haifa', '', '', ''),"
            "(3, 'Yitzchak', 'Levi', '', 0, 0, 1, 1, '', 0, '', 0, '', null, '', '', null, '', '', '', '', ''),"
            "(4, 'Gone', 'Away', '', 0, 0, 0, 0, '', 0, '', 0, '', null, '', '', null, '', '', '', '', ''),"
            "(10, 'Terach', 'Cohen', '', 0, 1, 1, 2, '', 0, '', 0, '', null, '', '', null, '', '', '', '', '')");
        // Member 4 is living and unmarried, so nothing but this mark keeps him out of the lists.
        run("update members set deleted=1 where id=4");
        // Avraham is in Maftir and Sarah in Haftarah, while the two dead are in no queue. The
        // queue filter tests rely on this split.
        run("insert into members_queue_type (member_id, queue_type_id) values(1, 7), (2, 8)");
    }
    // Personal dates of the member without a day, one for each comment.
    void addPreferences(int memberId, const QStringList& comments)
    {
        // The comments are put into the SQL as they are, so they must hold no apostrophe.
        for (const QString& comment : comments)
            run(QStringLiteral("insert into member_prefs (member_id, pref, date, comment, hebmonth, hebday) "
                               "values(%1, 0, '', '%2', 0, 0)")
                    .arg(memberId)
                    .arg(comment));
    }
    // "Wish 1" to "Wish <count>".
    static QStringList wishes(int count)
    {
        QStringList texts;
        for (int i = 1; i <= count; ++i)
            texts << QStringLiteral("Wish %1").arg(i);
        return texts;
    }
    static QString longComment()
    {
        // Tests search the page for parts of this text. Yahrzeit stands in it once, and it holds
        // no digit, no apostrophe and no Wish, which would upset the other searches or the insert.
        return QStringLiteral("Yahrzeit of his grandfather Rabbi Yehoshua Heschel Montefiore, "
                              "Kaddish at the morning minyan and a kiddush after the prayers");
    }
    // A third card, for the pages that hold two.
    void addThirdLivingMember() { run("insert into members (id, fname, lname) values(5, 'Yaakov', 'Cohen')"); }
    std::unique_ptr<D> open()
    {
        auto dialog = std::make_unique<D>(nullptr, db);
        dialog->Create();
        return dialog;
    }
    static QStringList entries(const CChkListBox* list)
    {
        QStringList texts;
        for (int i = 0; i < list->GetCount(); ++i)
            texts << list->GetText(i);
        return texts;
    }
    static QList<int> ticked(const CChkListBox* list)
    {
        // These are row numbers, not member ids, and the all entry counts as row 0 when it is
        // ticked.
        QList<int> ticks;
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetCheck(i))
                ticks << i;
        return ticks;
    }
    // Ticks an entry as the user's click does.
    static void tick(CChkListBox* list, int entry, bool checked = true)
    {
        list->setCurrentRow(entry);
        // The tick is stored before the signal is sent by hand, so a handler that reads the list
        // sees the new state.
        list->SetCheck(entry, checked);
        emit list->tickChanged(entry);
    }
    // The entry is looked up by member id, so the member must be listed under the filters now set.
    // With the default filter a dead member is not.
    static void tickMember(D& d, qint64 id) { tick(d.memberList(), d.memberList()->FindData(id)); }
    // Prints every page through the preview, as the Print button does.
    QString print(D& d)
    {
        // The counter gives each print of a test its own name, cards1.pdf and then cards2.pdf, so
        // a later print does not overwrite an earlier one.
        const QString pdf = dir.file(QStringLiteral("cards%1.pdf").arg(++printed));
        // Both answers are queued before the press, because the preview and its print dialog run
        // inside the Print handler. The first chooses Print in the preview, the second sends the
        // pages to the PDF.
        Dialog::answerNextModal(CPrintPreviewDlg::ID_PRINT);
        CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
        d.pressButton(D::Print);
        return pdf;
    }
    // The cards of the members printed, read back.
    PrintedWords printedCards(std::initializer_list<qint64> ids)
    {
        // A fresh dialog is opened for the print, so a test that changes the language or the rows
        // between two calls gets cards that follow the change.
        auto d = open();
        for (qint64 id : ids)
            tickMember(*d, id);
        return readPdfWords(print(*d));
    }
    // The layout text of a page, its blanks run together.
    static QString simplified(const QString& pdf, int page) { return pdfPageText(pdf, page).simplified(); }
    void addChildren(int parent, int count)
    {
        // Numbers are padded to two digits, so names and birth dates sort as text in counting
        // order and a search for Child01 cannot match Child10. A count above 31 would run past the
        // end of January.
        for (int i = 1; i <= count; ++i)
            run(QStringLiteral("insert into members (fname, lname, father_id, birth) values('Child%1', 'Cohen', %2, "
                               "'%3')")
                    .arg(i, 2, 10, QChar(u'0'))
                    .arg(parent)
                    .arg(QStringLiteral("2000-01-%1").arg(i, 2, 10, QChar(u'0'))));
    }

    // An A4 page in points, at 72 dots per inch.
    static QImage a4Page()
    {
        // A4 is 210 by 297 mm, which at 72 dots per inch is 595 by 842. The resolution is given
        // per metre: 72 / 0.0254 is about 2835.
        QImage page(595, 842, QImage::Format_RGB32);
        page.setDotsPerMeterX(2835);
        page.setDotsPerMeterY(2835);
        return page;
    }

    testsupport::ScratchDir dir;
    // The test framework builds a new fixture object for each test, so the count starts again from
    // 0.
    int printed = 0;
};

TEST_F(CPrintMemberCardsDlgTest, ListsTheMembersSortedUnderTheAllEntry)
{
    // Turned off to bring the two dead members into the list. The deleted member 4 stays out even
    // so.
    app->settings.Cards_HideDeceased = false;
    auto d = open();
    EXPECT_EQ(entries(d->memberList()),
        (QStringList {"All", "Cohen Avraham", "Cohen Sarah", "Cohen Terach", "Levi Yitzchak"}))
        << "the guest is no member and has no card";
    EXPECT_EQ(entries(d->queueList()), (QStringList {"All", "In no queue", "Maftir", "Haftarah"}));
    // Rows 0 and 1 are the fixed entries, so the first queue type stands in row 2 and its id has
    // to be read from the item data, not from the row.
    EXPECT_EQ(d->queueList()->GetItemData(2), 7);
    EXPECT_TRUE(ticked(d->memberList()).isEmpty());
    EXPECT_TRUE(ticked(d->queueList()).isEmpty());
    EXPECT_FALSE(d->IsDlgButtonChecked(D::PrintPicture));
}

TEST_F(CPrintMemberCardsDlgTest, OpensWithTheRememberedOptionsAndKeepsThemOnEveryRebuild)
{
    app->settings.Cards_ShowMale = false;
    app->settings.Cards_ShowMarried = false;
    app->settings.Cards_HideDeceased = true;
    app->settings.Cards_TopOffset = 1.5;
    auto d = open();
    EXPECT_FALSE(d->IsDlgButtonChecked(D::Male));
    EXPECT_TRUE(d->IsDlgButtonChecked(D::Female));
    EXPECT_FALSE(d->IsDlgButtonChecked(D::Married));
    EXPECT_EQ(d->GetDlgItemText(D::TopOffsetEdit), "1.5");
    // Men and married members are both left out, which removes Avraham as well as Sarah.
    EXPECT_EQ(entries(d->memberList()), (QStringList {"All"})) << "no unmarried woman; the guest is never offered";

    // Changing the spin box is not followed by a command of its own. The value is stored when the
    // next filter command rebuilds the list, together with the boxes.
    d->topOffsetSpin()->SetValue(2.3);
    d->CheckDlgButton(D::Married, BST_CHECKED);
    d->dispatchCommand(D::Married);
    EXPECT_TRUE(app->settings.Cards_ShowMarried);
    EXPECT_DOUBLE_EQ(app->settings.Cards_TopOffset, 2.3);
    // Sarah returns now that married members are shown; Avraham is still held back by the Male
    // box.
    EXPECT_EQ(entries(d->memberList()), (QStringList {"All", "Cohen Sarah"}));
}

TEST_F(CPrintMemberCardsDlgTest, ClearingOneBoxOfAPairTicksTheOther)
{
    auto d = open();
    // CheckDlgButton sets the box and dispatchCommand then runs its handler, which together stand
    // for a click.
    d->CheckDlgButton(D::Male, BST_UNCHECKED);
    d->dispatchCommand(D::Male);
    d->CheckDlgButton(D::Female, BST_UNCHECKED);
    d->dispatchCommand(D::Female);
    // Male was cleared first, so clearing Female would leave neither. The last click is kept and
    // the other box comes back.
    EXPECT_TRUE(d->IsDlgButtonChecked(D::Male));
    EXPECT_FALSE(d->IsDlgButtonChecked(D::Female));
    EXPECT_EQ(entries(d->memberList()), (QStringList {"All", "Cohen Avraham"})) << "the dead are hidden";
    EXPECT_FALSE(app->settings.Cards_ShowFemale);
}

TEST_F(CPrintMemberCardsDlgTest, TheQueueFilterAndItsAllEntry)
{
    auto d = open();
    CChkListBox* queues = d->queueList();
    // Row 2 is Maftir, which holds Avraham alone.
    tick(queues, 2);
    EXPECT_EQ(entries(d->memberList()), (QStringList {"All", "Cohen Avraham"}));
    tick(queues, 3);
    EXPECT_EQ(ticked(queues), (QList<int> {0, 2, 3})) << "every queue type ticks the all entry";
    EXPECT_EQ(entries(d->memberList()), (QStringList {"All", "Cohen Avraham", "Cohen Sarah"}));
    // The no-queue entry is ticked on top of the queue types and adds to them. The list does not
    // grow, because Yitzchak and Terach, who are in no queue, are dead and hidden.
    tick(queues, 1);
    EXPECT_EQ(ticked(queues), (QList<int> {0, 1, 2, 3}));
    EXPECT_EQ(entries(d->memberList()), (QStringList {"All", "Cohen Avraham", "Cohen Sarah"}))
        << "the guest is in no queue, yet no member";
    tick(queues, 0, false);
    EXPECT_TRUE(ticked(queues).isEmpty()) << "the all entry clears the others and the no-queue entry";
    // Ticking the all entry brings back the queue types but leaves row 1 alone, so it means every
    // queue and not every member.
    tick(queues, 0);
    EXPECT_EQ(ticked(queues), (QList<int> {0, 2, 3}));
    // Clearing one queue type takes the all entry with it, since the types are no longer all
    // ticked.
    tick(queues, 3, false);
    EXPECT_EQ(ticked(queues), (QList<int> {2}));
}

TEST_F(CPrintMemberCardsDlgTest, RemoveFilterShowsTheDeceasedAndKeepsTheQueues)
{
    auto d = open();
    // Row 1 is the no-queue entry, set first to see whether the button leaves it in place.
    tick(d->queueList(), 1);
    d->CheckDlgButton(D::Male, BST_UNCHECKED);
    d->dispatchCommand(D::Male);
    d->pressButton(D::RemoveFilter);
    for (int box : {D::Male, D::Female, D::Married, D::Unmarried})
        EXPECT_TRUE(d->IsDlgButtonChecked(box));
    EXPECT_FALSE(d->IsDlgButtonChecked(D::HideDeceased));
    EXPECT_EQ(ticked(d->queueList()), (QList<int> {1}));
    // The kept queue filter drops Avraham and Sarah, who are both in a queue, and the dead now
    // show because HideDeceased was cleared.
    EXPECT_EQ(entries(d->memberList()), (QStringList {"All", "Cohen Terach", "Levi Yitzchak"}));
}

TEST_F(CPrintMemberCardsDlgTest, TheMembersAllEntryFollowsTheTicks)
{
    auto d = open();
    CChkListBox* members = d->memberList();
    tick(members, 0);
    EXPECT_EQ(ticked(members).size(), members->GetCount());
    // The list is All, Avraham and Sarah, so row 2 is Sarah. Clearing her tick clears the all
    // entry, and ticking her again completes the list and sets it back.
    tick(members, 2, false);
    EXPECT_FALSE(members->GetCheck(0));
    tick(members, 2);
    EXPECT_TRUE(members->GetCheck(0));
    d->pressButton(D::ClearSelection);
    EXPECT_TRUE(ticked(members).isEmpty());
    d->pressButton(D::SelectAll);
    EXPECT_EQ(ticked(members).size(), members->GetCount());
    d->CheckDlgButton(D::HideDeceased, BST_UNCHECKED);
    d->dispatchCommand(D::HideDeceased);
    EXPECT_TRUE(ticked(members).isEmpty()) << "a rebuild drops the ticks";
}

TEST_F(CPrintMemberCardsDlgTest, BeginningToPrintTakesTheTickedMembersInListOrder)
{
    addThirdLivingMember();
    auto d = open();
    // Row 0 ticks the three living members. The all entry is ticked too but must not become a
    // card, so the job below holds three ids.
    tick(d->memberList(), 0);
    QImage page = a4Page();
    CDC pageDc(&page);
    CPrintInfo info;
    info.m_rectDraw = QRect(0, 0, 595, 842);
    d->OnBeginPrinting(&pageDc, &info);
    EXPECT_EQ(d->job().members, (std::vector<qint64> {1, 2, 5}));
    EXPECT_EQ(d->job().paging.perPage, 2);
    // Three cards at two to a page need two pages; at one to a page, as further down, they need
    // three.
    EXPECT_EQ(info.GetMaxPage(), 2u);
    d->CheckDlgButton(D::PrintPicture, BST_CHECKED);
    // The offset pushes the cards down so far that no full row would fit. The row count must not
    // fall to 0, or the cards could not be spread over pages.
    d->topOffsetSpin()->SetValue(20);
    // The options are taken into the job when printing begins, so a second call is needed for the
    // picture box and the offset to count.
    d->OnBeginPrinting(&pageDc, &info);
    EXPECT_TRUE(d->job().printPictures);
    EXPECT_EQ(d->job().paging.perPage, 1) << "a top offset that leaves no room still gives a row";
    EXPECT_EQ(info.GetMaxPage(), 3u);
}

TEST_F(CPrintMemberCardsDlgTest, NoMemberTickedPrintsAPageOfBlankCards)
{
    auto d = open();
    const QString pdf = print(*d);
    ASSERT_EQ(pdfPageCount(pdf), 1);
    // With nobody ticked the page is filled: the number of blank cards is whatever fits, not one.
    EXPECT_EQ(d->drawnCards().size(), size_t(d->job().paging.perPage));
    const QString text = simplified(pdf, 1);
    for (const char* expected : {"( Cohen / Levi / Israel )", "Male / Female", "Yes / No", "No picture",
             "Last name", "Spouse's father", "Preferences", "Children", "B\"H"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("Member no.")) << "a blank card has no member number";
    EXPECT_TRUE(text.contains("Printed")) << text.toStdString();
}

TEST_F(CPrintMemberCardsDlgTest, AFilledCardShowsTheMembersDetails)
{
    // The dated rows check the day and month names: month 7 with day 15 prints as 15th in Nisan,
    // and month 30 with day 21 as 21st in Adar B. The row with pref -1 must not be printed even
    // though it has a comment.
    run("insert into member_prefs (member_id, pref, date, comment, hebyear, hebmonth, hebday) values"
        "(1, 0, '', 'Memorial of his father', NULL, 7, 15), (1, 0, '', 'Yahrzeit of mother', NULL, 30, 21), "
        "(1, -103, '', '', NULL, 0, 0), "
        "(1, -1, '1970-05-01', 'birthday rows are not shown', NULL, 0, 0)");
    auto d = open();
    tickMember(*d, 1);
    const QString pdf = print(*d);
    ASSERT_EQ(pdfPageCount(pdf), 1);
    const QString text = simplified(pdf, 1);
    // Dates are stored as year, month, day and printed the other way round, so 1970-05-01 is
    // looked for as 01/05/1970. Terach and Sarah come from the linked rows, Amatlai from the typed
    // mother's name.
    for (const char* expected : {"Cohen", "Avraham", "Yosef", "Terach", "Amatlai", "Sarah", "Herzl 3", "Haifa",
             "04-1234567", "avraham@example.org", "01/05/1970", "20/06/1995", "14/05/1983", "Lech Lecha", "Cohen",
             "Male", "Yes", "Member no. 1", "No picture", "15th in Nisan, Memorial of his father",
             "21st in Adar B, Yahrzeit of mother", "VaYera"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[\\x{0590}-\\x{05FF}]"))))
        << "an English card writes no Hebrew letters\n" << text.toStdString();
    EXPECT_FALSE(text.contains("Typed father")) << "the linked father's own name wins";
    EXPECT_FALSE(text.contains("birthday rows"));
    // This pair of choices belongs to a blank card; a filled one prints the member's own value.
    EXPECT_FALSE(text.contains("Male / Female"));
    ASSERT_EQ(d->drawnCards().size(), 1u) << "one member, one card";
}

TEST_F(CPrintMemberCardsDlgTest, ElevenChildLinesAtMost)
{
    const struct {
        int children;
        int lines;
        const char* last;
        const char* notShown;
    } cases[] = {{0, 10, nullptr, nullptr}, {10, 10, "Child10", nullptr}, {12, 11, "Child11", "Child12"}};
    for (const auto& c : cases) {
        // Children of the previous case stay in the table, so they are removed before the next
        // number is added.
        run("delete from members where fname like 'Child%'");
        addChildren(1, c.children);
        auto d = open();
        tickMember(*d, 1);
        const QString pdf = print(*d);
        ASSERT_EQ(d->drawnCards().size(), 1u);
        // The card has at least ten child lines and at most eleven: no child gives 10, ten
        // children give 10, and twelve give 11 with the last child left off.
        EXPECT_EQ(d->drawnCards()[0].childLines, c.lines) << c.children;
        const QString text = simplified(pdf, 1);
        if (c.last) {
            EXPECT_TRUE(text.contains(c.last)) << c.children;
        }
        if (c.notShown) {
            EXPECT_FALSE(text.contains(c.notShown)) << c.children;
        }
    }
}

TEST_F(CPrintMemberCardsDlgTest, ChildrenInTheOrderOfTheirBirthText)
{
    // The rows are inserted out of order on purpose: sorted by id, Zevulun would come first. As
    // text the empty date of Dina comes before 2001, and 2001 before 2005.
    run("insert into members (fname, lname, father_id, birth, birth_as) values"
        "('Zevulun', 'Cohen', 1, '2005-02-01', 0), ('Reuven', 'Cohen', 1, '2001-07-10', 1), "
        "('Dina', 'Cohen', 1, '', 0)");
    auto d = open();
    tickMember(*d, 1);
    const QString text = simplified(print(*d), 1);
    const qsizetype dina = text.indexOf("Dina");
    const qsizetype reuven = text.indexOf("Reuven - 10/07/2001");
    const qsizetype zevulun = text.indexOf("Zevulun - 01/02/2005");
    // indexOf returns -1 for a text not found. Once Dina is known to be there, the two comparisons
    // after it also prove that the later names were found.
    ASSERT_GE(dina, 0) << text.toStdString();
    EXPECT_LT(dina, reuven) << "no birth date first, with the name alone";
    EXPECT_LT(reuven, zevulun) << text.toStdString();
    EXPECT_FALSE(text.contains("Dina -"));
}

TEST_F(CPrintMemberCardsDlgTest, TheFirstSevenPreferences)
{
    // One more than the card shows, so that the cut after the seventh can be seen.
    for (int i = 1; i <= 8; ++i)
        run(QStringLiteral("insert into member_prefs (member_id, pref, date, comment, hebmonth, hebday) "
                           "values(1, 0, '', 'Wish %1', 0, 0)")
                .arg(i));
    auto d = open();
    tickMember(*d, 1);
    const QString text = simplified(print(*d), 1);
    for (int i = 1; i <= 7; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("Wish %1").arg(i))) << i;
    EXPECT_FALSE(text.contains("Wish 8"));
}

// Sarah has nine personal dates: her card lists the first seven and says
// that two more exist. Avraham's long comment wraps into the rows his two
// other dates leave free, at the card's size, never cut, in both languages.
TEST_F(CPrintMemberCardsDlgTest, TheFirstSevenPreferencesAMarkForMoreAndALongCommentWrapped)
{
    const QString comment = longComment();
    // Three dates take three of the seven rows, which leaves four for the long comment to run on
    // into.
    addPreferences(1, {comment, QStringLiteral("Aliyah"), QStringLiteral("Maftir")});
    addPreferences(2, wishes(9));
    // English goes first because useHebrew() is not undone within the test. The order of the two
    // passes matters.
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        const PrintedWords printed = printedCards({1, 2});
        ASSERT_EQ(printed.pages.size(), 1u) << hebrew;
        EXPECT_TRUE(PrintsLegibly(printed)) << hebrew;
        const PrintedPage& page = printed.pages.front();
        for (const QString& word : comment.split(u' ')) {
            const auto found = page.find(word);
            ASSERT_FALSE(found.empty()) << word.toStdString() << " whole, " << hebrew << "\n"
                                        << page.text().toStdString();
            // The short comment serves as the measure of the card's normal size. Half a point is
            // allowed for rounding.
            EXPECT_GE(found[0].points, page.find(QStringLiteral("Aliyah")).front().points - 0.5)
                << word.toStdString() << " at the card's size";
        }
        const QString text = simplified(printed.file, 1);
        for (int i = 1; i <= 7; ++i)
            EXPECT_TRUE(text.contains(QStringLiteral("Wish %1").arg(i))) << i << ", " << hebrew;
        EXPECT_FALSE(text.contains("Wish 8"));
        QString squeezed = page.text();
        // Hebrew may be read back a letter at a time, so blanks are taken out along with the
        // invisible direction marks, and the mark for more dates is compared without them.
        squeezed.remove(QRegularExpression(QStringLiteral("[\\s\\x{200E}\\x{200F}\\x{2066}-\\x{2069}]")));
        QString more = Translate("Members", "MORE_PREFERENCES").remove(u' ');
        // Nine dates less the seven shown leave 2. With a single digit the text can be reversed as
        // a whole without spoiling the number.
        more.replace(QStringLiteral("%d"), QStringLiteral("2"));
        QString reversed = more;
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_TRUE(squeezed.contains(more) || squeezed.contains(reversed))
            << more.toStdString() << ", " << hebrew << "\n"
            << page.text().toStdString();
        EXPECT_FALSE(squeezed.contains(QStringLiteral("%d")));
        // The mark follows the list it speaks of, under its seventh line.
        const std::vector<PrintedWord> sevens = page.find(QStringLiteral("7"));
        // The digit must be found just once as a word of its own, so that it surely belongs to
        // Wish 7 and can fix the place of the seventh line.
        ASSERT_EQ(sevens.size(), 1u) << hebrew;
        bool under = false;
        // The digit 2 also stands in Wish 2, so one match in the right place is enough: at or
        // below the foot of the seventh line, and near it across the page.
        for (const PrintedWord& two : page.find(QStringLiteral("2")))
            under = under
                || (two.box.top() >= sevens[0].box.bottom() - 0.5 && std::abs(two.box.left() - sevens[0].box.left()) < 150);
        EXPECT_TRUE(under) << "the count under Wish 7, " << hebrew << "\n" << page.text().toStdString();
    }
}

// Seven personal dates fill the card's seven rows: a long comment among them
// has no free row to wrap into, and is cut where the row ends with a mark
// that says so, in both languages.
TEST_F(CPrintMemberCardsDlgTest, ALongCommentInSevenFullRowsEndsInAMark)
{
    const QString comment = longComment();
    // The long comment comes first and six wishes follow, which makes seven rows with none free.
    addPreferences(1, QStringList {comment} + wishes(6));
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        const PrintedWords printed = printedCards({1});
        ASSERT_EQ(printed.pages.size(), 1u) << hebrew;
        // The comment is handed over as well, unlike in the calls for pages where nothing is
        // expected to be cut.
        EXPECT_TRUE(PrintsLegibly(printed, {}, {comment})) << hebrew;
        const PrintedPage& page = printed.pages.front();
        // The comment's first word is printed whatever happens to its end, so it gives the height
        // of the line on which the mark is looked for.
        const std::vector<PrintedWord> first = page.find(QStringLiteral("Yahrzeit"));
        ASSERT_EQ(first.size(), 1u) << hebrew << "\n" << page.text().toStdString();
        bool marked = false;
        // The mark may be joined to the last word printed, so the end of each word is examined.
        // Centres less than 1 apart count as the same line.
        for (const PrintedWord& word : page.words)
            marked = marked
                || (word.text.endsWith(QChar(0x2026)) && std::abs(word.box.center().y() - first[0].box.center().y()) < 1);
        EXPECT_TRUE(marked) << "the cut line ends in an ellipsis, " << hebrew << "\n" << page.text().toStdString();
        // The long comment must not take a row from the six others.
        EXPECT_EQ(page.find(QStringLiteral("Wish")).size(), 6u) << hebrew;
    }
}

// A line of the card's language that ends in a long comment of the other
// direction, cut in seven full rows: the mark stands where the comment is
// cut, against its last letters printed, not at the far end of the line.
TEST_F(CPrintMemberCardsDlgTest, ACommentOfTheOtherDirectionIsMarkedWhereItIsCut)
{
    const QString hebrewComment = QStringLiteral("לעילוי נשמת סבו הרב יהושע השל מונטיפיורי, קדיש במניין של שחרית "
                                                 "וקידוש אחרי התפילה בבית הכנסת הגדול של העיר");
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        // The second pass adds seven dates of its own; those of the first would otherwise fill the
        // rows.
        run("delete from member_prefs");
        // The label is in the card's language and the comment in the other one, so a single line
        // holds both directions.
        const QString label = hebrew ? QStringLiteral("יארצייט") : QStringLiteral("Yahrzeit");
        const QString comment = hebrew ? longComment() : hebrewComment;
        addPreferences(1, QStringList {label + u' ' + comment} + wishes(6));
        const PrintedWords printed = printedCards({1});
        ASSERT_EQ(printed.pages.size(), 1u) << hebrew;
        const PrintedPage& page = printed.pages.front();
        // The mark, and the comment's letters on its line (the reader may take each letter apart).
        const auto mark = std::find_if(page.words.begin(), page.words.end(),
            [](const PrintedWord& word) { return word.text.contains(QChar(0x2026)); });
        ASSERT_NE(mark, page.words.end()) << "the cut comment is marked, " << hebrew << "\n"
                                          << page.text().toStdString();
        std::vector<double> letters;
        for (const PrintedWord& word : page.words) {
            const bool ofComment = std::any_of(word.text.begin(), word.text.end(), [hebrew](QChar c) {
                // The script tells the comment apart from the label: Latin letters on the Hebrew
                // card, Hebrew letters on the English one. The word that holds the mark is left
                // out, as its place is what is being tested.
                return hebrew ? c.isLetter() && c.script() == QChar::Script_Latin : c.script() == QChar::Script_Hebrew;
            });
            if (ofComment && &word != &*mark && std::abs(word.box.center().y() - mark->box.center().y()) < 1)
                letters.push_back(word.box.center().x());
        }
        ASSERT_GE(letters.size(), 2u) << hebrew << "\n" << page.text().toStdString();
        // The comment reads away from the label: its cut end is the side nearest the label.
        const auto [leftmost, rightmost] = std::minmax_element(letters.begin(), letters.end());
        // On the Hebrew card the label stands at the right and the Latin comment runs from left to
        // right, so its last printed letter is the rightmost and the mark follows it there. The
        // English card is the mirror image.
        if (hebrew)
            EXPECT_GT(mark->box.center().x(), *rightmost) << page.text().toStdString();
        else
            EXPECT_LT(mark->box.center().x(), *leftmost) << page.text().toStdString();
    }
}

// A Hebrew card's line of a Hebrew day and a long English comment wraps: the
// comma after the comment's last word on a line stays beside that word, as
// it reads in the whole line, and does not stand at the line's far end.
TEST_F(CPrintMemberCardsDlgTest, ACommaOfACommentWrappedOnAHebrewCardStaysBesideItsWord)
{
    useHebrew();
    // Short words joined by commas make it likely that a line ends at a comma wherever the wrap
    // falls.
    const QStringList words = {"Kaddish", "kiddush", "Maftir", "Haftarah", "Shacharit", "Mincha", "Maariv", "Mussaf",
        "Hallel", "Yizkor", "Selichot", "Tashlich", "Kapparot", "Lulav", "Etrog", "Sukkah"};
    run(QStringLiteral("insert into member_prefs (member_id, pref, date, comment, hebyear, hebmonth, hebday) "
                       "values(1, 0, '', '%1', NULL, 7, 15)")
            .arg(words.join(QStringLiteral(", "))));
    const PrintedWords printed = printedCards({1});
    ASSERT_EQ(printed.pages.size(), 1u);
    const PrintedPage& page = printed.pages.front();
    int lines = 0;
    std::set<int> seen;
    for (const PrintedWord& printedWord : page.words) {
        // The invisible marks that keep a direction are no part of what is read.
        const QString text
            = QString(printedWord.text).remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}]")));
        const bool latin = std::any_of(
            text.begin(), text.end(), [](QChar c) { return c.isLetter() && c.script() == QChar::Script_Latin; });
        if (!latin)
            continue;
        // A comma read before its word was drawn on the wrong side of it.
        EXPECT_FALSE(text.startsWith(u',')) << "a comma at the far end of its line: " << text.toStdString() << "\n"
                                            << page.text().toStdString();
        const QString bare = QString(text).remove(u',');
        // The last word has no comma after it in the joined text, so it is left out of this check.
        if (words.mid(0, words.size() - 1).contains(bare)) {
            EXPECT_TRUE(text.endsWith(u',')) << bare.toStdString() << " without its comma\n"
                                             << page.text().toStdString();
            // The set takes a line number once, so the counter grows by one for each new line and
            // not for each word.
            if (seen.insert(printedWord.line).second)
                ++lines;
        }
    }
    // Had the comment fitted on one line, the comma checks above would prove nothing about
    // wrapping.
    EXPECT_GE(lines, 2) << "the comment wraps\n" << page.text().toStdString();
}

TEST_F(CPrintMemberCardsDlgTest, EveryCardOfTheTickedMembersOverThePages)
{
    addThirdLivingMember();
    auto d = open();
    tick(d->memberList(), 0); // Avraham, Sarah and Yaakov: two pages of A4
    const QString pdf = print(*d);
    ASSERT_EQ(pdfPageCount(pdf), 2);
    EXPECT_TRUE(simplified(pdf, 1).contains("Member no. 1"));
    EXPECT_TRUE(simplified(pdf, 1).contains("Member no. 2"));
    EXPECT_TRUE(simplified(pdf, 2).contains("Member no. 5"));
    // This search would also match a number such as 10, but Terach, who has it, is dead and
    // hidden.
    EXPECT_FALSE(simplified(pdf, 2).contains("Member no. 1"));
    EXPECT_FALSE(simplified(pdf, 1).contains("Member no. 0")) << "the guest has no card";
}

TEST_F(CPrintMemberCardsDlgTest, AMemberWhoseRowIsGoneGetsAnEmptyCard)
{
    auto d = open();
    tickMember(*d, 2);
    // The row is removed between the tick and the print. The dialog still holds the id and finds
    // no member for it when the card is read.
    run("delete from members where id=2");
    const QString text = simplified(print(*d), 1);
    // This card differs from a blank one: it has a number, 0, where a blank card has none.
    EXPECT_TRUE(text.contains("Member no. 0"));
    EXPECT_TRUE(text.contains("No picture"));
    EXPECT_FALSE(text.contains("Sarah"));
    // Covers the Male / Female choice of a blank card too, since that text contains this word.
    EXPECT_FALSE(text.contains("Female"));
}

TEST_F(CPrintMemberCardsDlgTest, AHebrewCardReadsFromTheRight)
{
    useHebrew();
    auto d = open();
    tickMember(*d, 1);
    const QString pdf = print(*d);
    ASSERT_EQ(d->drawnCards().size(), 1u);
    const DrawnMemberCard& card = d->drawnCards()[0];
    // From left to right the columns are picture, second and first, the reverse of the English
    // card.
    EXPECT_LT(card.pictureFrame.right(), card.secondColumn.left()) << "the picture column at the left";
    EXPECT_LT(card.secondColumn.right(), card.firstColumn.left());
    EXPECT_LT(card.printedDate.center().x(), card.card.center().x()) << "the printed date at the left";
    EXPECT_GT(card.basad.center().x(), card.card.center().x()) << "B\"H at the right";
    EXPECT_NEAR(card.captionBox.center().x(), card.card.center().x(), 2) << "the caption stays centred";
    const QString text = simplified(pdf, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("תמונה"))) << text.toStdString();
    // The clock is fixed in SetUp, so the date printed and the one formatted here are the same
    // day.
    EXPECT_TRUE(text.contains(FormatCivilDate(TodayCivilDate()))) << "printed in the program's date format\n"
                                                                   << text.toStdString();
}

TEST_F(CPrintMemberCardsDlgTest, ALatinAddressKeepsItsOwnOrderOnAHebrewCard)
{
    useHebrew();
    run("update members set address='4217 Herzl St.', email='avraham.cohen@example.org' where id=1");
    auto d = open();
    tickMember(*d, 1);
    const PrintedWords printed = readPdfWords(print(*d));
    ASSERT_FALSE(printed.pages.empty());
    const PrintedPage& page = printed.pages.front();
    // Laid out as Hebrew, the number could land to the right of the street name, so the boxes are
    // compared and not just the text.
    const auto number = page.find("4217");
    const auto street = page.find("Herzl");
    ASSERT_EQ(number.size(), 1u) << page.text().toStdString();
    ASSERT_EQ(street.size(), 1u) << page.text().toStdString();
    EXPECT_LT(number[0].box.right(), street[0].box.left()) << "the number stands before the street, at the left";
    // In a line that runs from the right, a closing point can jump to the front of the word; it
    // would then no longer be read as one word with St.
    EXPECT_EQ(page.find("St.").size(), 1u) << "the point stays at the end\n" << page.text().toStdString();
}

// A member with every field long and real: each card, in both languages,
// prints every word whole, clear of its neighbours and large enough to read.
TEST_F(CPrintMemberCardsDlgTest, ACardOfLongValuesPrintsLegiblyInBothLanguages)
{
    // The father link is cleared because a linked father's name wins over the typed one, and the
    // long typed name is wanted here.
    run("update members set lname='Ben-Yehuda Montefiore', fname='Avraham Yehoshua', mname='Heschel', "
        "address='12 Rabbi Akiva Street, apartment 4', city='Bnei Brak', email='avraham.ben-yehuda@example.org', "
        "phone='+972-3-5551234', cellphone='+972-52-5551234', father_id=null, father_name='Yehoshua Heschel', "
        "mother_name='Chana Rivka Devorah', parasha='Vayakhel-Pekudei' where id=1");
    // Added once, outside the loop, so both languages print the same three children.
    addChildren(1, 3);
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        auto d = open();
        tickMember(*d, 1);
        const PrintedWords printed = readPdfWords(print(*d));
        EXPECT_TRUE(PrintsLegibly(printed)) << (hebrew ? "Hebrew" : "English");
        const QString text = simplified(printed.file, 1);
        for (const char* whole : {"avraham.ben-yehuda@example.org", "+972-52-5551234", "Montefiore", "Akiva"})
            EXPECT_TRUE(text.contains(QLatin1String(whole))) << whole << "\n" << text.toStdString();
    }
}

// A surname of 60 characters and a long e-mail address: smaller, and wrapped
// where one line cannot hold them, but never cut, in both languages.
TEST_F(CPrintMemberCardsDlgTest, ALongSurnameAndEmailPrintWholeInBothLanguages)
{
    run("update members set lname='Rosenberg-Oppenheimer-Montefiore-Stern Ben-Yehuda Levinsohn', "
        "email='avraham.yehoshua.rosenberg-oppenheimer@montefiore-example.org' where id=1");
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        auto d = open();
        tickMember(*d, 1);
        const PrintedWords printed = readPdfWords(print(*d));
        ASSERT_FALSE(printed.pages.empty());
        EXPECT_TRUE(PrintsLegibly(printed)) << (hebrew ? "Hebrew" : "English");
        const PrintedPage& page = printed.pages.front();
        for (const char* word : {"Ben-Yehuda", "Levinsohn"})
            EXPECT_EQ(page.find(word).size(), 1u) << word << "\n" << page.text().toStdString();
        // A long hyphenated name may be broken over two lines, so its pieces are looked for by how
        // they begin and end. One beginning and one end are expected for the surname and one of
        // each for the address, hence 2.
        int begun = 0, ended = 0;
        for (const PrintedWord& word : page.words) {
            EXPECT_FALSE(word.text.endsWith(QChar(0x2026)) || word.text.endsWith(QLatin1String("...")))
                << word.text.toStdString() << " cut, " << hebrew;
            begun += word.text.startsWith(QLatin1String("Rosenberg")) || word.text.startsWith(QLatin1String("avraham."));
            ended += word.text.endsWith(QLatin1String("-Stern")) || word.text.endsWith(QLatin1String("example.org"));
        }
        EXPECT_EQ(begun, 2) << "the surname's and the address's beginnings\n" << page.text().toStdString();
        EXPECT_EQ(ended, 2) << "and their ends";
    }
}

// An address longer than its cell takes the empty row above it as a second
// line, at the card's own size rather than shrunk or cut, in both languages.
TEST_F(CPrintMemberCardsDlgTest, ALongAddressWrapsInBothLanguages)
{
    const struct {
        bool hebrew;
        const char* address;
    } cases[] = {{false, "145 Rehov HaNasi Ha-Rishon, Entrance B, Apartment 12"},
        {true, "שדרות ירושלים 125, כניסה ב, קומה 3, דירה 14"}};
    for (const auto& c : cases) {
        if (c.hebrew)
            useHebrew();
        run(QStringLiteral("update members set address='%1' where id=1").arg(QString::fromUtf8(c.address)));
        auto d = open();
        tickMember(*d, 1);
        const PrintedWords printed = readPdfWords(print(*d));
        ASSERT_FALSE(printed.pages.empty());
        EXPECT_TRUE(PrintsLegibly(printed)) << c.address;
        const PrintedPage& page = printed.pages.front();
        ASSERT_EQ(page.find(QStringLiteral("Haifa")).size(), 1u) << page.text().toStdString();
        // The city is stored in Latin letters for both cases, so it can be read back whole and
        // gives the card's normal size.
        const double city = page.find(QStringLiteral("Haifa")).front().points;
        // pdftotext reads Hebrew a letter at a time and in the order drawn:
        // its words are looked for in the page's text without blanks, either
        // way round, and measured by the numbers among them.
        QString squeezed = page.text();
        squeezed.remove(QRegularExpression(QStringLiteral("[\\s\\x{200E}\\x{200F}\\x{2066}-\\x{2069}]")));
        std::set<double> lines;
        for (const QString& word : QString::fromUtf8(c.address).split(u' ')) {
            const QString bare = QString(word).remove(u',');
            QString reversed = bare;
            std::reverse(reversed.begin(), reversed.end());
            EXPECT_TRUE(squeezed.contains(bare) || squeezed.contains(reversed)) << word.toStdString() << " whole";
            // A Hebrew word without a digit may come back as single letters and cannot be found by
            // itself. In the Hebrew address the numbers 125, 3 and 14 are left to be measured.
            if (c.hebrew && !word.contains(QRegularExpression(QStringLiteral("\\d"))))
                continue;
            const auto found = page.find(c.hebrew ? QString(word).remove(u',') : word);
            ASSERT_EQ(found.size(), 1u) << word.toStdString() << " whole\n" << page.text().toStdString();
            EXPECT_GE(found[0].points, city - 1) << word.toStdString() << " about as large as the city";
            // Tops are rounded so that words on one line give one value, and the size of the set
            // is the number of lines.
            lines.insert(std::round(found[0].box.top()));
        }
        // Exactly two: one would mean the address was squeezed into its cell, three that it ran
        // past the single free row.
        EXPECT_EQ(lines.size(), 2u) << c.address << "\n" << page.text().toStdString();
    }
}

TEST_F(CPrintMemberCardsDlgTest, AnEnglishCardReadsFromTheLeft)
{
    auto d = open();
    tickMember(*d, 1);
    // The PDF is not read here. Printing fills drawnCards(), which holds the boxes compared below.
    print(*d);
    ASSERT_EQ(d->drawnCards().size(), 1u);
    const DrawnMemberCard& card = d->drawnCards()[0];
    EXPECT_GT(card.pictureFrame.left(), card.secondColumn.right());
    EXPECT_GT(card.secondColumn.left(), card.firstColumn.right());
    EXPECT_GT(card.printedDate.center().x(), card.card.center().x());
    EXPECT_LT(card.basad.center().x(), card.card.center().x());
}

// Counts the SQL statements started on one connection for as long as the object lives. SQLite
// keeps a single trace callback per connection, so two counters on the same one would not both
// count.
class StatementCount {
public:
    explicit StatementCount(SQLite::Database* db) : db_(db)
    {
        // SQLite is given the address of this object, so it must stay where it was built. The
        // lambda captures nothing, as a C callback requires, and gets the object back through its
        // second argument.
        sqlite3_trace_v2(
            db->Handle(), SQLITE_TRACE_STMT,
            [](unsigned, void* self, void*, void*) {
                ++static_cast<StatementCount*>(self)->count;
                return 0;
            },
            this);
    }
    // Clears the callback while the object still exists; otherwise the next statement would write
    // to a counter that is gone. The connection must therefore outlive this object.
    ~StatementCount() { sqlite3_trace_v2(db_->Handle(), 0, nullptr, nullptr); }
    int count = 0;

private:
    SQLite::Database* db_;
};

TEST_F(CPrintMemberCardsDlgTest, APageIsReadOnceWithThreeQueriesPerCard)
{
    addThirdLivingMember();
    auto d = open();
    tick(d->memberList(), 0); // three members, two to a page
    QImage image = a4Page();
    CDC dc(&image);
    CPrintInfo info;
    info.m_rectDraw = QRect(0, 0, 595, 842);
    d->OnBeginPrinting(&dc, &info);
    // Started after OnBeginPrinting, so queries made while the job is prepared are not counted.
    StatementCount statements(db);
    // Page 1 holds two cards, and 2 x 3 gives 6. Page 2 has the third card alone and adds 3, which
    // makes 9.
    info.m_nCurPage = 1;
    d->OnPrintPage(&dc, &info);
    EXPECT_EQ(statements.count, 6);
    d->OnPrintPage(&dc, &info);
    EXPECT_EQ(statements.count, 6) << "a repaint reads nothing";
    info.m_nCurPage = 2;
    d->OnPrintPage(&dc, &info);
    EXPECT_EQ(statements.count, 9);
    // Members may change between two runs, so cards kept from the last one must not be shown
    // again.
    d->OnBeginPrinting(&dc, &info);
    EXPECT_EQ(d->cache().page(), -1) << "a new run empties the cache";
}

TEST_F(CPrintMemberCardsDlgTest, WithoutAConnectionNothingIsListedOrDrawn)
{
    SQLite::Database closed;
    // The database object exists but was never opened. The list then lacks even its all entry.
    D d(nullptr, &closed);
    d.Create();
    EXPECT_EQ(d.memberList()->GetCount(), 0);
    QImage image = a4Page();
    CDC dc(&image);
    CPrintInfo info;
    info.m_rectDraw = QRect(0, 0, 595, 842);
    // On an open connection, printing with nobody ticked draws a page of blank cards. Without one
    // no card is drawn at all.
    d.OnBeginPrinting(&dc, &info);
    d.OnPrintPage(&dc, &info);
    EXPECT_TRUE(d.drawnCards().empty());
}

TEST_F(CPrintMemberCardsDlgTest, PrintKeepsTheOffsetAndReusesItsPreview)
{
    auto d = open();
    d->topOffsetSpin()->SetValue(0.7);
    // The preview is closed without printing, so the offset checked below was stored by the press
    // of the button and not by a finished print.
    Dialog::answerNextModal(CPrintPreviewDlg::ID_CLOSE);
    d->pressButton(D::Print);
    EXPECT_DOUBLE_EQ(app->settings.Cards_TopOffset, 0.7);
    CPrintPreviewDlg* preview = d->printPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->text(0), Translate("PrintPreview", "PRINT_PREVIEW"));
    // Each modal run uses up one answer, so the second press needs its own.
    Dialog::answerNextModal(CPrintPreviewDlg::ID_CLOSE);
    d->pressButton(D::Print);
    EXPECT_EQ(d->printPreview(), preview);
}

// Each print of cards offers a file of its own: named by the member, by the
// count of members, or as blank cards, in the program's language.
TEST_F(CPrintMemberCardsDlgTest, APrintIsNamedByItsMemberOrItsCount)
{
    addThirdLivingMember();
    app->settings.SynagogueName = QStringLiteral("Ohel Yaakov");
    // The Hebrew rows come last, because once the language is switched it stays so for the rest of
    // the loop.
    const struct {
        bool hebrew;
        QList<qint64> members;
        const char* name;
    } cases[] = {
        {false, {1}, "Ohel Yaakov - Member card - Cohen Avraham"},
        {false, {1, 2, 5}, "Ohel Yaakov - Member cards (3)"},
        {false, {}, "Ohel Yaakov - Blank member cards"},
        {true, {2}, "Ohel Yaakov - כרטיס מתפלל - Cohen Sarah"},
        {true, {1, 5}, "Ohel Yaakov - כרטיסי מתפללים (2)"},
        {true, {}, "Ohel Yaakov - כרטיסי מתפללים ריקים"},
    };
    for (const auto& c : cases) {
        if (c.hebrew)
            useHebrew();
        // A new dialog for each row starts with nothing ticked and takes up the language just set.
        auto d = open();
        for (qint64 id : c.members)
            tickMember(*d, id);
        EXPECT_EQ(PdfTitle(print(*d)).toStdString(), c.name);
    }
}

} // namespace
