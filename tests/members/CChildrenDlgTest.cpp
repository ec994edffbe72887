// A member's children on a real file: the list, a child added by name or
// linked from the picker, the refusals, removal, and the copy of the family's
// details from the member record.
#include "MemberBalloons.h"
#include "MembersFixture.h"

#include "members/CChildrenDlg.h"
#include "members/CMembersDlg.h"
#include "platform/FormatC.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

class CChildrenDlgTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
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
        memberballoons::closeAll();
        MembersFixture::TearDown();
    }
    std::unique_ptr<CChildrenDlg> open(int father, int mother = -1, const QString& family = QString())
    {
        auto dialog = std::make_unique<CChildrenDlg>(nullptr, &app->database);
        dialog->fatherId = father;
        dialog->motherId = mother;
        dialog->familyName = family;
        dialog->Create();
        return dialog;
    }
    static QStringList lines(const CChildrenDlg& d)
    {
        QStringList all;
        for (int i = 0; i < d.childList()->count(); ++i)
            all << d.childList()->item(i)->text() + "#" + d.childList()->item(i)->data(Qt::UserRole).toString();
        return all;
    }
    static void select(CChildrenDlg& d, int line) { d.childList()->setCurrentRow(line); }
    QString row(int id, const QString& columns)
    {
        return column(QStringLiteral("select %1 from members where id=%2").arg(columns).arg(id)).values().value(0);
    }
    static constexpr const char* kFamily = "ifnull(father_id,'-') || ifnull(father_name,'-') || '/' || "
                                           "ifnull(mother_id,'-') || ifnull(mother_name,'-') || '/' || status";
};

TEST_F(CChildrenDlgTest, TheParentsSideIsListedDeletedChildrenToo)
{
    EXPECT_EQ(lines(*open(1)), (QStringList {"Yitzchak Cohen#3", "Yishmael Cohen#4", "Gone Cohen#5"}));
    EXPECT_EQ(lines(*open(-1, 2)), (QStringList {"Yitzchak Cohen#3"}));
    auto d = open(1);
    EXPECT_FALSE(d->IsDlgItemEnabled(CChildrenDlg::Remove));
    EXPECT_FALSE(d->IsDlgItemEnabled(CChildrenDlg::GoTo));
    select(*d, 1);
    EXPECT_TRUE(d->IsDlgItemEnabled(CChildrenDlg::GoTo));
    d->pressButton(CChildrenDlg::GoTo);
    EXPECT_EQ(d->endResult(), IDOK);
    EXPECT_EQ(d->childToOpen, 4);
}

TEST_F(CChildrenDlgTest, ANewChildTakesTheFamilyFromTheStoredParent)
{
    run("update members set lname='Cohen-Tzedek' where id=2");
    const struct {
        const char* what;
        int father, mother;
        QString name, family, lastName;
    } cases[] = {
        {"a father's child takes his tribe and his partner", 1, -1, "Yaakov", "1-/2/2", "Cohen"},
        {"a mother's child keeps the default tribe", -1, 2, "Esav", "1/2-/0", "Cohen-Tzedek"},
        {"a mother without a partner names her partner's text", -1, 7, "Yishmael", "-Her husband/7-/0", "Mitzri"},
    };
    for (const auto& c : cases) {
        auto d = open(c.father, c.mother);
        const int before = d->childList()->count();
        auto* edit = qobject_cast<QLineEdit*>(d->item(CChildrenDlg::FirstName));
        edit->setFocus();
        QTest::keyClicks(edit, "  " + c.name + " ");
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(edit->text().isEmpty()) << c.what;
        ASSERT_EQ(d->childList()->count(), before + 1) << c.what << ": Enter adds exactly one child";
        const int id = d->childList()->item(before)->data(Qt::UserRole).toInt();
        EXPECT_EQ(d->childList()->item(before)->text(), c.name + " " + c.lastName) << c.what;
        EXPECT_EQ(row(id, kFamily), c.family) << c.what;
        EXPECT_EQ(row(id, "sex"), "0") << c.what << ": a child is a son until edited";
        EXPECT_FALSE(d->isEnded());
    }
}

TEST_F(CChildrenDlgTest, LinkingAMemberOverwritesHisParentsAndTribe)
{
    auto byFather = open(1, -1, "cohen");
    Dialog::answerNextModal(IDOK, "lot");
    byFather->pressButton(CChildrenDlg::AddFromList);
    EXPECT_EQ(lines(*byFather).last(), "Lot Harani#6");
    EXPECT_EQ(row(6, kFamily), "1-/2/2");

    auto byLoneMother = open(-1, 7);
    Dialog::answerNextModal(IDOK, "lot");
    byLoneMother->pressButton(CChildrenDlg::AddFromList);
    EXPECT_EQ(row(6, kFamily), "0Her husband/7/0") << "no partner: no father and tribe 0";
    EXPECT_EQ(lines(*byLoneMother), (QStringList {"Lot Harani#6"}));
}

TEST_F(CChildrenDlgTest, TheParentHisParentsAndTheGuestAreRefused)
{
    const struct {
        const char* what;
        QString search; // the first member the picker lists is taken
    } cases[] = {
        {"the parent himself", "avraham"},
        {"the parent's father", "terach"},
        {"the guest", ""},
    };
    for (const auto& c : cases) {
        auto d = open(1);
        const QStringList before = lines(*d);
        Dialog::answerNextModal(IDOK, c.search);
        d->pressButton(CChildrenDlg::AddFromList);
        EXPECT_EQ(memberballoons::at(*d, CChildrenDlg::AddFromList), Translate("Members", "INVALID_MEMBER_RELATION"))
            << c.what;
        EXPECT_EQ(lines(*d), before) << c.what;
        memberballoons::closeAll();
    }
    EXPECT_EQ(row(10, kFamily), "--/--/2");
    EXPECT_EQ(row(0, "ifnull(father_id, '-')"), "-");
}

TEST_F(CChildrenDlgTest, AFailingStatementAddsNoLine)
{
    auto d = open(1);
    run("create trigger refuse before update on members begin select raise(abort, 'no'); end");
    Dialog::answerNextModal(IDOK, "lot");
    Dialog::answerNextModal(IDOK); // the error's message box
    d->pressButton(CChildrenDlg::AddFromList);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_ACCESS_ERROR"));
    EXPECT_EQ(lines(*d).size(), 3);

    run("create trigger refuse_insert before insert on members begin select raise(abort, 'no'); end");
    d->SetDlgItemText(CChildrenDlg::FirstName, "Yaakov");
    Dialog::answerNextModal(IDOK);
    d->pressButton(CChildrenDlg::Add);
    EXPECT_EQ(lines(*d).size(), 3);
    EXPECT_EQ(d->GetDlgItemText(CChildrenDlg::FirstName), "Yaakov") << "the name stays for another try";
}

TEST_F(CChildrenDlgTest, RemovingClearsBothParents)
{
    auto d = open(-1, 2);
    select(*d, 0);
    d->pressButton(CChildrenDlg::Remove);
    EXPECT_TRUE(lines(*d).isEmpty());
    EXPECT_EQ(row(3, kFamily), "--/--/2");
    EXPECT_FALSE(d->IsDlgItemEnabled(CChildrenDlg::Remove));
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
    EXPECT_FALSE(Translate("Members", "NO_UNMARRIED_CHILDREN").isEmpty());
    EXPECT_EQ(Dialog::lastShownText(), Translate("Members", "NO_UNMARRIED_CHILDREN"));
}

} // namespace
