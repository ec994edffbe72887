// The queue types dialog on a real file: names unique without regard to
// case, kinds bound and unbound, and a type deleted with everything of it.
#include "../members/MembersFixture.h"

#include "aliyot/CQueueTypesDlg.h"
#include "core/LanguageDocument.h"
#include "ui/CChkListBox.h"

#include <QListWidget>

namespace {

// Fixture with the dialog open on two queue types: torah, id 1, bound to kinds 0 and 1, and
// Maftir, id 2, bound to kind 9. The helpers act on the dialog's own lists, while bindings() reads
// the file, so a test can compare what is shown with what is stored.
class CQueueTypesDlgTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        // Emptied and refilled before the dialog is created, so that it opens on exactly these
        // rows.
        run("delete from queue_type");
        run("delete from aliot_types_to_queue_type");
        run("insert into queue_type (id, desc) values(1, 'torah'), (2, 'Maftir')");
        // The kind comes first in these pairs, the reverse of the "type:kind" strings that
        // bindings() gives.
        run("insert into aliot_types_to_queue_type (aliot_types_id, queue_type_id) values(0, 1), (1, 1), (9, 2)");
        dialog = std::make_unique<CQueueTypesDlg>(nullptr, db);
        dialog->Create();
    }
    void TearDown() override
    {
        // The dialog works on the db of the base fixture, so it has to go before that fixture is
        // torn down.
        dialog.reset();
        MembersFixture::TearDown();
    }
    QStringList names() const
    {
        QStringList shown;
        for (int i = 0; i < dialog->queueList()->count(); ++i)
            shown << dialog->queueList()->item(i)->text();
        return shown;
    }
    void select(const QString& name)
    {
        // The name has to match exactly. With no match the current item becomes null, and the
        // steps that follow would act on no type.
        dialog->queueList()->setCurrentItem(dialog->queueList()->findItems(name, Qt::MatchExactly).value(0));
    }
    QList<qint64> ticked() const
    {
        // Gives the kinds' codes, not their rows, in the order of the list.
        QList<qint64> codes;
        for (int i = 0; i < dialog->kindList()->GetCount(); ++i)
            if (dialog->kindList()->GetCheck(i))
                codes << dialog->kindList()->GetItemData(i);
        return codes;
    }
    void tick(qint64 code, bool on)
    {
        // The kind is found by its code, since its row depends on how the list is filled. Changing
        // the check state is what a user's click does, and the dialog writes it to the file at
        // once.
        const int entry = dialog->kindList()->FindData(code);
        dialog->kindList()->item(entry)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    // One string for each binding, such as "2:10" for queue type 2 and kind 10. As a set, it can
    // be compared without regard to the order of the rows.
    QSet<QString> bindings() { return column("select queue_type_id || ':' || aliot_types_id from aliot_types_to_queue_type"); }

    std::unique_ptr<CQueueTypesDlg> dialog;
};

TEST_F(CQueueTypesDlgTest, OpensSortedWithNothingSelected)
{
    EXPECT_EQ(names(), QStringList({"Maftir", "torah"}));
    // With no type selected there is nothing a tick, a new name or a deletion could apply to.
    EXPECT_FALSE(dialog->IsDlgItemEnabled(CQueueTypesDlg::KindList));
    EXPECT_FALSE(dialog->IsDlgItemEnabled(CQueueTypesDlg::Update));
    EXPECT_FALSE(dialog->IsDlgItemEnabled(CQueueTypesDlg::Delete));
    EXPECT_GE(dialog->kindList()->GetCount(), 12);
    select("torah");
    EXPECT_EQ(dialog->GetDlgItemText(CQueueTypesDlg::NameEdit), "torah");
    EXPECT_TRUE(dialog->IsDlgItemEnabled(CQueueTypesDlg::KindList));
    EXPECT_EQ(ticked(), (QList<qint64> {0, 1}));
}

TEST_F(CQueueTypesDlgTest, NamesAreAddedOnceWithoutRegardToCaseButRenamedFreely)
{
    // "Torah" and " TORAH " both equal the existing torah once spaces and case are set aside. The
    // apostrophe in "Sermon's turn" has to arrive as part of the name and not end the SQL text.
    const struct {
        const char* typed;
        bool written; // the edit is emptied after a statement
    } cases[] = {{"Torah", false}, {" TORAH ", false}, {"", false}, {"Sermon's turn", true}};
    for (const auto& c : cases) {
        dialog->SetDlgItemText(CQueueTypesDlg::NameEdit, c.typed);
        dialog->pressButton(CQueueTypesDlg::Add);
        // A refused name stays in the edit so it can be corrected. The empty one was empty from
        // the start, hence the second condition.
        EXPECT_EQ(dialog->GetDlgItemText(CQueueTypesDlg::NameEdit).isEmpty(), c.written || !*c.typed) << c.typed;
    }
    EXPECT_EQ(column("select desc from queue_type"), QSet<QString>({"torah", "Maftir", "Sermon's turn"}));
    EXPECT_EQ(names(), QStringList({"Maftir", "Sermon's turn", "torah"}));

    select("Maftir");
    // Only Add looks for a name already taken; Update writes this one even though type 1 has it.
    dialog->SetDlgItemText(CQueueTypesDlg::NameEdit, "torah");
    dialog->pressButton(CQueueTypesDlg::Update);
    EXPECT_EQ(column("select desc from queue_type where id=2"), QSet<QString>({"torah"}))
        << "a name another type has is accepted when renaming";
}

TEST_F(CQueueTypesDlgTest, TickingAKindBindsItAndClearingItUnbindsIt)
{
    select("Maftir");
    const QSet<QString> before = bindings();
    tick(10, true);
    EXPECT_EQ(bindings(), before + QSet<QString> {"2:10"});
    tick(10, false);
    EXPECT_EQ(bindings(), before);

    // Makes each new binding fail from here on. The tick below then brings up an error message,
    // whose answer is queued first.
    run("create trigger refused before insert on aliot_types_to_queue_type begin select raise(abort, 'no'); end");
    Dialog::answerNextModal(IDOK);
    tick(3, true);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "told that nothing was saved";
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_ACCESS_ERROR"));
    EXPECT_EQ(bindings(), before);
    // The failed tick on kind 3 is gone from the list too, so the dialog does not show a binding
    // the file lacks.
    EXPECT_EQ(ticked(), (QList<qint64> {9})) << "the ticks go back to what the file holds";
}

TEST_F(CQueueTypesDlgTest, DeletingATypeTakesItsPositionsMembershipsAndBindings)
{
    run("insert into members (id, fname, lname) values(1, 'Avi', 'Cohen')");
    // The member has a place in both queues, so the checks can tell rows of type 1, which must go,
    // from those of type 2, which must stay.
    run("insert into queue_positions (member_id, queue_type_id, last_date) values(1, 1, '2024-01-01'), (1, 2, '')");
    run("insert into members_queue_type (member_id, queue_type_id) values(1, 1), (1, 2)");
    run("insert into member_prefs (member_id, pref) values(1, 2)"); // a wish for torah
    select("torah");
    // Answering No first shows that the press alone deletes nothing.
    Dialog::answerNextModal(IDNO);
    dialog->pressButton(CQueueTypesDlg::Delete);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Queues", "DELETE_QUEUE_TYPE_PROMPT")) << "the question names the places";
    EXPECT_EQ(names(), QStringList({"Maftir", "torah"}));

    Dialog::answerNextModal(IDYES);
    dialog->pressButton(CQueueTypesDlg::Delete);
    EXPECT_EQ(names(), QStringList({"Maftir"}));
    EXPECT_EQ(column("select id from queue_type"), QSet<QString>({"2"}));
    EXPECT_EQ(column("select queue_type_id from queue_positions"), QSet<QString>({"2"}));
    EXPECT_EQ(column("select queue_type_id from members_queue_type"), QSet<QString>({"2"}));
    EXPECT_EQ(bindings(), QSet<QString>({"2:9"}));
    EXPECT_EQ(column("select pref from member_prefs"), QSet<QString>({"2"})) << "wishes stay";
}

TEST_F(CQueueTypesDlgTest, AFailedDeleteKeepsTheTypeWithAllItsRows)
{
    // Makes the deletion fail at the bindings, so whatever was deleted before that point has to
    // come back.
    run("create trigger refused before delete on aliot_types_to_queue_type begin select raise(abort, 'no'); end");
    select("torah");
    // Two windows come up in one press, the question and then the error, so two answers are queued
    // in that order.
    Dialog::answerNextModal(IDYES);
    Dialog::answerNextModal(IDOK);
    dialog->pressButton(CQueueTypesDlg::Delete);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "told that nothing was deleted";
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_ACCESS_ERROR"));
    EXPECT_EQ(names(), QStringList({"Maftir", "torah"}));
    EXPECT_EQ(column("select id from queue_type"), QSet<QString>({"1", "2"}));
    // A transaction left open would take in the statements that come after it, so the failed
    // delete has to end its own.
    EXPECT_FALSE(db->InTransaction());
}

} // namespace
