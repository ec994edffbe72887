// A member's children on a real file, reached from the member record: the
// list, a child added by name or linked from the picker, the family the
// record shows (saved or not), the refusals, removal, and the copy of the
// family's details from the member record.
#include "MemberBalloons.h"
#include "MembersFixture.h"
#include "StepsInModal.h"
#include "TypedDates.h"

#include "members/CChildrenDlg.h"
#include "members/CMembersDlg.h"
#include "platform/FormatC.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

// Drives the children window through the Children button of a member record, on a real database
// file. A test opens a record on a member, runs its steps while the modal children window is up,
// then compares the window's list with the rows in the members table. Answers for nested windows,
// such as the picker or a message box, are queued before the press that opens them, since that
// press returns only after they close. The record can hold values not saved yet, and several tests
// depend on the children window using those instead of the stored row.
class CChildrenDlgTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        // Members 1 and 2 are a couple and 3 is the child of both, while 4 and 5 have only the
        // father. Member 4 is married and 5 is deleted, which separates the tests of the list from
        // those of the copy. The father_name and mother_name columns are left out, so they start
        // as null, whereas partner_name is mostly an empty text. The expected strings below tell
        // these two apart.
        run("insert into members (id, fname, lname, sex, status, partner_id, partner_name, father_id, mother_id, "
            "married, deleted, city) values"
            "(1, 'Avraham', 'Cohen', 0, 2, 2, '', 10, null, 1, 0, 'Haifa'),"
            "(2, 'Sarah', 'Cohen', 1, 0, 1, '', null, null, 1, 0, 'Haifa'),"
            "(3, 'Yitzchak', 'Cohen', 0, 2, null, '', 1, 2, 0, 0, 'Haifa'),"
            "(4, 'Yishmael', 'Cohen', 0, 2, null, '', 1, null, 1, 0, 'Haifa'),"
            "(5, 'Gone', 'Cohen', 0, 2, null, '', 1, null, 0, 1, 'Haifa'),"
            "(6, 'Lot', 'Harani', 0, 1, null, '', null, null, 0, 0, 'Sodom'),"
            "(7, 'Hagar', 'Mitzri', 1, 0, null, 'Her husband', null, null, 0, 0, ''),"
            "(8, 'Dina', 'Katz', 1, 0, null, '', null, 1, 0, 0, 'Haifa')," // linked to 1 as her mother, in error
            "(10, 'Terach', 'Cohen', 0, 2, null, '', null, null, 1, 0, 'Ur')");
    }
    void TearDown() override
    {
        // Balloons a test left open are closed before the base fixture is torn down, so that none
        // is still there when the next test looks for its own.
        memberballoons::closeAll();
        MembersFixture::TearDown();
    }
    std::unique_ptr<CMembersDlg> record(int member)
    {
        auto dialog = std::make_unique<CMembersDlg>(nullptr, &app->database);
        // The number has to be set before Create, which brings the record up on that member. A
        // record created without one counts as a member not saved yet, as the fresh record further
        // down shows.
        dialog->memberId = member;
        dialog->Create();
        return dialog;
    }
    // The children window as the member record opens it with its Children
    // button: the steps run in it, and it is closed after them unless they
    // closed it. False when it did not open.
    static bool inChildren(CMembersDlg& record, const std::function<void(CChildrenDlg&)>& steps)
    {
        // The press blocks while the children window is modal, so the steps run inside this call
        // and their effects on the record can be checked as soon as it returns.
        return StepsInModal<CChildrenDlg>([&] { record.pressButton(CMembersDlg::Children); },
            [&](CChildrenDlg& d) {
                steps(d);
                // Steps such as GoTo end the window themselves, and their result must stand.
                // Otherwise the window is cancelled here, for the press above would not return
                // while it is open.
                if (!d.isEnded())
                    d.EndDialog(IDCANCEL);
            });
    }
    void inChildrenOf(int member, const std::function<void(CChildrenDlg&)>& steps)
    {
        auto shown = record(member);
        EXPECT_TRUE(inChildren(*shown, steps));
    }
    // A child added by his first name, typed and entered as the user does.
    static void addByName(CChildrenDlg& d, const QString& name)
    {
        auto* edit = qobject_cast<QLineEdit*>(d.item(CChildrenDlg::FirstName));
        edit->setFocus();
        // Real key events are sent instead of setting the text, so that Enter takes the same road
        // as for a user. The test of new children relies on this when it counts exactly one new
        // line.
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    static QStringList lines(const CChildrenDlg& d)
    {
        QStringList all;
        // Each entry joins the shown text with the member number kept under Qt::UserRole, for
        // instance "Yitzchak Cohen#3", so one comparison covers the names, the numbers and the
        // order.
        for (int i = 0; i < d.childList()->count(); ++i)
            all << d.childList()->item(i)->text() + "#" + d.childList()->item(i)->data(Qt::UserRole).toString();
        return all;
    }
    static void select(CChildrenDlg& d, int line) { d.childList()->setCurrentRow(line); }
    QString row(int id, const QString& columns)
    {
        // A number of no member gives an empty text here, not a failure of its own. The columns
        // are put in before the id, so they must hold no place marker such as %1, which the second
        // arg would fill.
        return column(QStringLiteral("select %1 from members where id=%2").arg(columns).arg(id)).values().value(0);
    }
    // Father, mother and tribe in one text: "1-/2/2" is father 1 with a null name, mother 2 with
    // an empty name, and status 2. Each nullable part needs its ifnull because in SQL a single
    // null makes the whole || chain null. A dash therefore means null, and nothing at all means an
    // empty text. Status stands bare, so a member with a null status gives no text.
    static constexpr const char* kFamily = "ifnull(father_id,'-') || ifnull(father_name,'-') || '/' || "
                                           "ifnull(mother_id,'-') || ifnull(mother_name,'-') || '/' || status";
};

TEST_F(CChildrenDlgTest, TheParentsSideIsListedDeletedChildrenToo)
{
    // Dina is missing although her mother_id is 1: a man's children are looked up by father_id
    // only.
    inChildrenOf(1, [&](CChildrenDlg& d) {
        EXPECT_EQ(lines(d), (QStringList {"Yitzchak Cohen#3", "Yishmael Cohen#4", "Gone Cohen#5"}));
    });
    inChildrenOf(2, [&](CChildrenDlg& d) { EXPECT_EQ(lines(d), (QStringList {"Yitzchak Cohen#3"})); });
    // This record is kept in a variable, unlike the one inside inChildrenOf, because its member
    // number is checked after the children window has closed.
    auto father = record(1);
    EXPECT_TRUE(inChildren(*father, [&](CChildrenDlg& d) {
        EXPECT_FALSE(d.IsDlgItemEnabled(CChildrenDlg::Remove));
        EXPECT_FALSE(d.IsDlgItemEnabled(CChildrenDlg::GoTo));
        select(d, 1);
        EXPECT_TRUE(d.IsDlgItemEnabled(CChildrenDlg::GoTo));
        d.pressButton(CChildrenDlg::GoTo);
        EXPECT_EQ(d.endResult(), IDOK);
        EXPECT_EQ(d.childToOpen, 4);
    }));
    EXPECT_EQ(father->memberId, 4) << "the record shows the child chosen";
}

TEST_F(CChildrenDlgTest, ANewChildTakesTheFamilyFromTheStoredParent)
{
    // The mother's last name is made to differ from her partner's, so that the second case shows
    // whose name a child gets: that of the parent whose window is open.
    run("update members set lname='Cohen-Tzedek' where id=2");
    const struct {
        const char* what;
        int parent;
        QString name, family, lastName;
    } cases[] = {
        {"a father's child takes his tribe and his partner", 1, "Yaakov", "1-/2/2", "Cohen"},
        {"a mother's child keeps the default tribe", 2, "Esav", "1/2-/0", "Cohen-Tzedek"},
        {"a mother without a partner names her partner's text", 7, "Yishmael", "-Her husband/7-/0", "Mitzri"},
    };
    for (const auto& c : cases) {
        // The cases share one file, and children add up between them. Yaakov, added under father
        // 1, also has mother 2, so her window opens with two lines in the next case. This is why
        // the count is read first and not written down as a number.
        inChildrenOf(c.parent, [&](CChildrenDlg& d) {
            const int before = d.childList()->count();
            // The blanks around the name are typed on purpose: the line and the stored name must
            // come out without them.
            addByName(d, "  " + c.name + " ");
            auto* edit = qobject_cast<QLineEdit*>(d.item(CChildrenDlg::FirstName));
            EXPECT_TRUE(edit->text().isEmpty()) << c.what;
            // A failed ASSERT leaves only this lambda, not the test, so the remaining cases still
            // run.
            ASSERT_EQ(d.childList()->count(), before + 1) << c.what << ": Enter adds exactly one child";
            const int id = d.childList()->item(before)->data(Qt::UserRole).toInt();
            EXPECT_EQ(d.childList()->item(before)->text(), c.name + " " + c.lastName) << c.what;
            EXPECT_EQ(row(id, kFamily), c.family) << c.what;
            EXPECT_EQ(row(id, "sex"), "0") << c.what << ": a child is a son until edited";
            EXPECT_FALSE(d.isEnded());
        });
    }
}

TEST_F(CChildrenDlgTest, LinkingAMemberOverwritesHisParentsAndTribe)
{
    inChildrenOf(1, [&](CChildrenDlg& byFather) {
        Dialog::answerNextModal(IDOK, "lot");
        byFather.pressButton(CChildrenDlg::AddFromList);
        EXPECT_EQ(lines(byFather).last(), "Lot Harani#6");
    });
    // Lot had status 1 and no parents. Linking gives him the father's number, the partner as
    // mother, and the father's tribe 2.
    EXPECT_EQ(row(6, kFamily), "1-/2/2");

    inChildrenOf(7, [&](CChildrenDlg& byLoneMother) {
        Dialog::answerNextModal(IDOK, "lot");
        byLoneMother.pressButton(CChildrenDlg::AddFromList);
        EXPECT_EQ(lines(byLoneMother), (QStringList {"Lot Harani#6"}));
    });
    // The mother's name is empty here and not a dash: it is what the first link wrote, and linking
    // under the mother sets her number but leaves her own name column alone. Father 1 is replaced
    // by null and by the text of her partner's name.
    EXPECT_EQ(row(6, kFamily), "-Her husband/7/0") << "no partner: no father and tribe 0";
}

TEST_F(CChildrenDlgTest, TheParentHisParentsAndTheGuestAreRefused)
{
    const struct {
        const char* what;
        QString search; // the first member the picker lists is taken
        QString fatherShown; // the father's number typed in the record, not saved
    } cases[] = {
        {"the parent himself", "avraham"},
        {"the parent's father", "terach"},
        {"the guest", ""},
        {"the father the record shows, not yet saved", "lot", "6"},
    };
    for (const auto& c : cases) {
        auto parent = record(1);
        // In the last case the stored father is still 10 while the field shows 6. Lot is refused
        // all the same, so the check has to go by the record on screen.
        if (!c.fatherShown.isEmpty())
            typeddates::typeAndLeave(*parent, CMembersDlg::FatherId, c.fatherShown);
        EXPECT_TRUE(inChildren(*parent, [&](CChildrenDlg& d) {
            const QStringList before = lines(d);
            // An empty search leaves the whole list, whose first member is the guest, number 0.
            Dialog::answerNextModal(IDOK, c.search);
            d.pressButton(CChildrenDlg::AddFromList);
            EXPECT_EQ(memberballoons::at(d, CChildrenDlg::AddFromList), Translate("Members", "INVALID_MEMBER_RELATION"))
                << c.what;
            EXPECT_EQ(lines(d), before) << c.what;
        }));
        // The next case looks for the same text at the same button, so a balloon left over could
        // make it pass wrongly.
        memberballoons::closeAll();
    }
    // The refused members are read back because an unchanged list alone would not show that their
    // rows were left untouched.
    EXPECT_EQ(row(10, kFamily), "--/--/2");
    EXPECT_EQ(row(6, kFamily), "--/--/1");
    EXPECT_EQ(row(0, "ifnull(father_id, '-')"), "-");
}

TEST_F(CChildrenDlgTest, AFailingStatementAddsNoLine)
{
    inChildrenOf(1, [&](CChildrenDlg& d) {
        // The trigger is set once the window is open, so loading the list is not affected and only
        // the link's update fails. Three lines, as at the start, show that a line is added only
        // after its statement has succeeded.
        run("create trigger refuse before update on members begin select raise(abort, 'no'); end");
        // Answers are used up in the order they are queued: this one goes to the picker, the next
        // to the error box.
        Dialog::answerNextModal(IDOK, "lot");
        Dialog::answerNextModal(IDOK); // the error's message box
        d.pressButton(CChildrenDlg::AddFromList);
        EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_ACCESS_ERROR"));
        EXPECT_EQ(lines(d).size(), 3);

        run("create trigger refuse_insert before insert on members begin select raise(abort, 'no'); end");
        d.SetDlgItemText(CChildrenDlg::FirstName, "Yaakov");
        Dialog::answerNextModal(IDOK);
        d.pressButton(CChildrenDlg::Add);
        EXPECT_EQ(lines(d).size(), 3);
        EXPECT_EQ(d.GetDlgItemText(CChildrenDlg::FirstName), "Yaakov") << "the name stays for another try";
    });
}

TEST_F(CChildrenDlgTest, RemovingClearsBothParents)
{
    inChildrenOf(2, [&](CChildrenDlg& d) {
        select(d, 0);
        d.pressButton(CChildrenDlg::Remove);
        EXPECT_TRUE(lines(d).isEmpty());
        // The window was opened from the mother, yet father 1 is cleared as well. The tribe stays
        // 2, since removal touches the parents only.
        EXPECT_EQ(row(3, kFamily), "--/--/2");
        EXPECT_FALSE(d.IsDlgItemEnabled(CChildrenDlg::Remove));
    });
}

// A family entered in one sitting: the spouse linked in the record (with
// "+", by her number typed, or by a number a screen reader set) and a child
// added before the record is saved has the spouse for his other parent, in
// both languages, on either parent's side; the record then saved links the
// couple too.
TEST_F(CChildrenDlgTest, AFamilyEnteredInOneSittingIsLinkedAsTheRecordShowsIt)
{
    enum class Spouse { Added, Typed, SetByAScreenReader };
    const struct {
        Spouse road;
        const char* name;
    } roads[] = {{Spouse::Added, "added with +"}, {Spouse::Typed, "her number typed"},
        {Spouse::SetByAScreenReader, "her number set by a screen reader"}};
    // Twelve rounds run on one file: two languages, three ways to link the spouse, and two sides.
    // Each makes its own parent, spouse and orphan, so the numbers differ from round to round and
    // are read back after every insert.
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        for (const auto& road : roads) {
            for (const bool father : {true, false}) {
                SCOPED_TRACE(std::string(hebrew ? "Hebrew, " : "English, ") + road.name
                    + (father ? ", a father" : ", a mother"));
                // A parent saved a moment ago, alone; a spouse of the other sex,
                // and an unlinked member to be linked as a second child.
                run(QStringLiteral("insert into members (fname, lname, sex, status) values ('Parent', 'Shalev', %1, 0)")
                        .arg(father ? 0 : 1));
                const int parent = int(db->GetLastInsertRowId());
                run(QStringLiteral("insert into members (fname, lname, sex) values ('Spouse', 'Oren', %1)")
                        .arg(father ? 1 : 0));
                int spouse = int(db->GetLastInsertRowId());
                run("insert into members (fname, lname, sex) values ('Orphan', 'Shalevi', 0)");
                const int orphan = int(db->GetLastInsertRowId());
                auto shown = record(parent);
                qobject_cast<QComboBox*>(shown->item(CMembersDlg::Status))->setCurrentIndex(1); // Levi, not saved
                auto* spouseNumber = qobject_cast<QLineEdit*>(shown->item(CMembersDlg::PartnerId));
                switch (road.road) {
                case Spouse::Added:
                    Dialog::answerNextModal(IDOK, "Oren|Spouse");
                    shown->pressButton(CMembersDlg::AddPartner);
                    // With "+" the record decides which member it links, so the number is taken
                    // from the field and replaces that of the row inserted above.
                    spouse = spouseNumber->text().toInt();
                    break;
                case Spouse::Typed:
                    typeddates::typeAndLeave(*shown, CMembersDlg::PartnerId, QString::number(spouse));
                    break;
                case Spouse::SetByAScreenReader:
                    typeddates::setByAScreenReader(spouseNumber, typeddates::Reader::Value, QString::number(spouse));
                    break;
                }
                ASSERT_GT(spouse, 0);
                // With no partner stored, the spouse in the child's family can come only from the
                // fields of the open record. The same goes for tribe 1, since the stored status is
                // 0.
                ASSERT_EQ(row(parent, "ifnull(partner_id, '-')"), "-") << "the record is not saved yet";
                // If the window fails to open or adds no child, born stays -1, no row matches it,
                // and the checks below fail instead of reading some other member.
                int born = -1;
                EXPECT_TRUE(inChildren(*shown, [&](CChildrenDlg& d) {
                    addByName(d, "Child");
                    ASSERT_EQ(d.childList()->count(), 1);
                    born = d.childList()->item(0)->data(Qt::UserRole).toInt();
                    Dialog::answerNextModal(IDOK, "shalevi");
                    d.pressButton(CChildrenDlg::AddFromList);
                    EXPECT_EQ(lines(d).size(), 2);
                }));
                // With parent 11 and spouse 12, a father gives "11-/12/1" and a mother "12/11-/0".
                // The dash stands on the side of the parent whose window was open, and only a
                // father hands on the tribe chosen in the record.
                const QString parents = father ? QStringLiteral("%1-/%2/1").arg(parent).arg(spouse)
                                               : QStringLiteral("%1/%2-/0").arg(spouse).arg(parent);
                EXPECT_EQ(row(born, kFamily), parents) << "the child added by name";
                EXPECT_EQ(row(born, "lname"), "Shalev");
                EXPECT_EQ(row(orphan, kFamily), parents) << "the child linked from the list";
                run(QStringLiteral("update members set lname='Linked' where id=%1").arg(orphan)); // out of the next search
                shown->pressButton(CMembersDlg::Save);
                EXPECT_TRUE(shown->saved);
                // Saving the parent writes the link into both rows, so the spouse points back
                // without having been opened.
                EXPECT_EQ(row(parent, "partner_id"), QString::number(spouse));
                EXPECT_EQ(row(spouse, "partner_id"), QString::number(parent));
                memberballoons::closeAll();
            }
        }
    }
}

// A spouse's number of no member in the record: the children window does
// not open on a family it cannot link, and the number's field says why.
TEST_F(CChildrenDlgTest, AFamilyWithARelativeOfNoMemberIsNotLinked)
{
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        for (const auto reader : {false, true}) {
            SCOPED_TRACE(std::string(hebrew ? "Hebrew" : "English") + (reader ? ", set by a screen reader" : ", typed"));
            auto shown = record(7);
            auto* number = qobject_cast<QLineEdit*>(shown->item(CMembersDlg::PartnerId));
            if (reader)
                typeddates::setByAScreenReader(number, typeddates::Reader::Value, "99");
            else
                typeddates::typeAndLeave(*shown, CMembersDlg::PartnerId, "99");
            // Leaving the field may already have raised a balloon. It is closed so that the one
            // checked below comes from pressing Children.
            memberballoons::closeAll();
            EXPECT_FALSE(inChildren(*shown, [](CChildrenDlg&) {})) << "no children window";
            EXPECT_EQ(memberballoons::at(*shown, CMembersDlg::PartnerId),
                FormatC(Translate("Members", "INVALID_MEMBER_ID").toUtf8().constData(), 99));
            EXPECT_EQ(shown->focusWidget(), number);
            EXPECT_EQ(number->selectedText(), "99");
            memberballoons::closeAll();
        }
    }
    EXPECT_EQ(column("select count(*) from members where mother_id=7"), QSet<QString> {"0"});
}

TEST_F(CChildrenDlgTest, TheMemberRecordOpensTheChildrenOfASavedMember)
{
    CMembersDlg fresh(nullptr, &app->database);
    fresh.Create();
    fresh.pressButton(CMembersDlg::Children);
    EXPECT_EQ(memberballoons::at(fresh, CMembersDlg::Children), Translate("Members", "SAVE_BEFORE_CHILDREN"));
    fresh.pressButton(CMembersDlg::CopyToChildren); // no question is asked: the member is to be saved first
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    EXPECT_EQ(memberballoons::at(fresh, CMembersDlg::CopyToChildren), Translate("Members", "SAVE_BEFORE_COPY_CHILDREN"));

    CMembersDlg record(nullptr, &app->database);
    record.memberId = 1;
    record.Create();
    // Closing the children window with Cancel leaves the record unmarked. Closing it with OK marks
    // it as saved even when nothing was changed, and with no child chosen the record stays on
    // member 1.
    Dialog::answerNextModal(IDCANCEL);
    record.pressButton(CMembersDlg::Children);
    EXPECT_FALSE(record.saved);
    Dialog::answerNextModal(IDOK);
    record.pressButton(CMembersDlg::Children);
    EXPECT_TRUE(record.saved) << "the children may have changed";
    EXPECT_EQ(record.memberId, 1);
}

TEST_F(CChildrenDlgTest, TheCopyReachesTheUnmarriedChildrenOfTheChosenSide)
{
    CMembersDlg record(nullptr, &app->database);
    record.memberId = 1;
    record.Create();
    // The apostrophe also shows that a quote in a copied value reaches the children's rows intact.
    record.SetDlgItemText(CMembersDlg::City, "Be'er Sheva"); // not saved: copied as shown
    record.SetDlgItemText(CMembersDlg::LastName, "Kohen");
    Dialog::answerNextModal(IDNO);
    record.pressButton(CMembersDlg::CopyToChildren);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Members", "PROMPT_COPY_CHILDREN"));
    EXPECT_EQ(row(3, "city"), "Haifa");

    Dialog::answerNextModal(IDYES);
    Dialog::answerNextModal(IDOK); // what was copied
    record.pressButton(CMembersDlg::CopyToChildren);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    // Two children are reached, 3 and 5. Of the others, 4 is married and 8 has member 1 as her
    // mother, not her father.
    EXPECT_EQ(Dialog::lastShownText(), FormatC(Translate("Members", "COPIED_TO_CHILDREN").toUtf8().constData(), 2));
    EXPECT_TRUE(record.saved);
    EXPECT_EQ(row(3, "lname || '|' || city || '|' || status"), "Kohen|Be'er Sheva|2");
    EXPECT_EQ(row(5, "city"), "Be'er Sheva") << "a deleted child is reached";
    EXPECT_EQ(row(4, "city"), "Haifa") << "a married child keeps his details";
    EXPECT_EQ(row(8, "city"), "Haifa") << "only the father's side of a man";
    EXPECT_EQ(row(6, "city"), "Sodom");
}

TEST_F(CChildrenDlgTest, ACopyThatReachesNoChildSaysSo)
{
    useHebrew();
    CMembersDlg record(nullptr, &app->database);
    record.memberId = 6;
    record.Create();
    Dialog::answerNextModal(IDYES);
    Dialog::answerNextModal(IDOK);
    record.pressButton(CMembersDlg::CopyToChildren);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    // Were the text missing from the Hebrew strings, both sides of the next check could be empty
    // and still agree, so it is first shown to exist.
    EXPECT_FALSE(Translate("Members", "NO_UNMARRIED_CHILDREN").isEmpty());
    EXPECT_EQ(Dialog::lastShownText(), Translate("Members", "NO_UNMARRIED_CHILDREN"));
}

} // namespace
