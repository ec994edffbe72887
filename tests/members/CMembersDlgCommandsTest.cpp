// The members dialog's commands around the record: the fee choice and its
// three lists, the member-id edit, tidy names, Enter moving on, the fee
// definitions and a record read again after a bulk update.
#include "MembersFixture.h"

#include "members/CMembersDlg.h"
#include "members/MemberFeeChoice.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

using Ids = QList<qint64>;

// Each case starts from the stored links and applies its choices in turn to one object, as a user
// changing his mind before saving would. Afterwards the kept links, the inserts due and the
// deletes due are compared. In the first case fee 2 enters feesToAdd and drops out again without a
// trace, as it was never stored, while the stored fee 1 ends in feesToRemove.
TEST(MemberFeeChoiceTest, ChoosingKeepsStoredLinksAndAddsOrRemovesOnlyWhatChanged)
{
    constexpr qint64 A = 1, B = 2, C = 3;
    const struct {
        const char* what;
        Ids stored;
        QList<Ids> choices;
        Ids member, add, remove;
    } cases[] = {
        {"A stored; A, then A and B, then none", {A}, {{A}, {A, B}, {}}, {}, {}, {A}},
        {"a removed fee chosen again is linked without an insert", {A}, {{}, {A}}, {A}, {}, {}},
        {"one fee for another", {A}, {{B}}, {}, {B}, {A}},
        {"in the order of the choice", {A, B}, {{C, B}}, {B}, {C}, {A}},
        {"nothing stored, nothing chosen", {}, {{}}, {}, {}, {}},
        {"a fee chosen twice counts once", {}, {{C, C}}, {}, {C}, {}},
    };
    for (const auto& c : cases) {
        MemberFeeChoice choice;
        choice.memberFeeIds = c.stored;
        // A choice builds on the lists the last one left. Choosing none moves A to feesToRemove,
        // and choosing A again has to move it back, not add it, or the save would insert a link
        // that already exists.
        for (const Ids& chosen : c.choices)
            choice.choose(chosen);
        EXPECT_EQ(choice.memberFeeIds, c.member) << c.what;
        EXPECT_EQ(choice.feesToAdd, c.add) << c.what;
        EXPECT_EQ(choice.feesToRemove, c.remove) << c.what;
    }
}

TEST(MemberFeeChoiceTest, TheComboShowsSeveralTheOneFeeOrNone)
{
    MemberFeeChoice choice;
    // The caller passes the entries that stand for no fee and for several. Kept and added fees
    // count together: 4 kept and 5 to add make two, so -2 is returned.
    EXPECT_EQ(choice.shownEntry(-1, -2), -1);
    choice.feesToAdd = {5};
    EXPECT_EQ(choice.shownEntry(-1, -2), 5);
    choice.memberFeeIds = {4};
    EXPECT_EQ(choice.shownEntry(-1, -2), -2);
    choice.feesToAdd.clear();
    EXPECT_EQ(choice.shownEntry(-1, -2), 4);
}

// The dialog opens on member 1, who has fee 1 linked; member 2 is there to switch to. The helpers
// emit the signals themselves, because Qt does not send them when a value is set from code.
class CMembersDlgCommandsTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        run("insert into members (id, fname, lname, prefix) values(1, 'Avi', 'Cohen', ''), (2, 'Dan', 'Levi', '')");
        run("insert into member_fees (id, desc, amount) values(1, 'Yearly', 120), (2, 'Seat', 80)");
        run("insert into fees_members (fee_id, member_id) values(1, 1)");
        dialog = std::make_unique<CMembersDlg>(nullptr, &app->database);
        dialog->memberId = 1;
        dialog->Create();
        // Focus is reported for the active window, so without this the tests that ask for
        // focusWidget() could find none.
        QApplication::setActiveWindow(dialog.get());
    }
    void TearDown() override
    {
        // The dialog holds a pointer to the fixture's database and so has to go before the base
        // takes its state down.
        dialog.reset();
        MembersFixture::TearDown();
    }
    QComboBox* fees() const { return qobject_cast<QComboBox*>(dialog->item(CMembersDlg::Fees)); }
    QLineEdit* edit(int id) const { return qobject_cast<QLineEdit*>(dialog->item(id)); }
    // Entries are found by their data, a fee id or one of the dialog's special values, so the
    // order in the combo does not matter. setCurrentIndex alone does not emit activated.
    void chooseFee(qint64 entry)
    {
        const int index = fees()->findData(entry);
        fees()->setCurrentIndex(index);
        emit fees()->activated(index);
    }
    void leave(int id, const QString& text)
    {
        edit(id)->setText(text);
        emit edit(id)->editingFinished();
    }

    std::unique_ptr<CMembersDlg> dialog;
};

TEST_F(CMembersDlgCommandsTest, TheFeeComboChoosesOneSeveralOrNoFees)
{
    EXPECT_EQ(fees()->currentData().toLongLong(), 1);
    chooseFee(2);
    EXPECT_TRUE(dialog->modified);
    EXPECT_EQ(dialog->feeChoice.feesToAdd, Ids {2});
    EXPECT_EQ(dialog->feeChoice.feesToRemove, Ids {1});

    // The text is the chooser's answer. Fee 1 returns from feesToRemove to the kept links, and fee
    // 2 stays the one insert due.
    Dialog::answerNextModal(IDOK, "1,2");
    chooseFee(CMembersDlg::SeveralFees);
    EXPECT_EQ(dialog->feeChoice.memberFeeIds, Ids {1});
    EXPECT_EQ(dialog->feeChoice.feesToAdd, Ids {2});
    EXPECT_EQ(fees()->currentData().toLongLong(), CMembersDlg::SeveralFees);

    Dialog::answerNextModal(IDOK, "1");
    chooseFee(CMembersDlg::SeveralFees);
    EXPECT_EQ(fees()->currentData().toLongLong(), 1) << "one fee chosen shows that fee";

    // After the cancel the lists are untouched, but the combo is expected to stay on the entry
    // just picked, not to go back to fee 1.
    Dialog::answerNextModal(IDCANCEL);
    chooseFee(CMembersDlg::SeveralFees);
    EXPECT_EQ(dialog->feeChoice.memberFeeIds, Ids {1}) << "a cancelled chooser changes nothing";
    EXPECT_EQ(fees()->currentData().toLongLong(), CMembersDlg::SeveralFees);

    chooseFee(CMembersDlg::NoFee);
    ASSERT_TRUE(dialog->SaveMember());
    EXPECT_EQ(scalar("select count(*) from fees_members"), 0);
}

TEST_F(CMembersDlgCommandsTest, TheMemberIdEditLoadsAnotherMember)
{
    // One dialog runs through the cases, so their order counts: member 2 is already open when "2a"
    // and "NEW" are tried, and "1" goes back to member 1, whom the refused "99" must leave in
    // place.
    const struct {
        const char* typed;
        int shown;
        bool refused; // the focus goes back to the edit
    } cases[] = {
        {"2", 2, false}, {" 2 ", 2, false}, {"2a", 2, false}, {"NEW", 2, false}, {"1", 1, false},
        {"99", 1, true}, // last: leaving it again would ask again
    };
    for (const auto& c : cases) {
        // leave() moves no focus, so starting elsewhere means that focus found on the id edit came
        // from the refusal.
        edit(CMembersDlg::FirstName)->setFocus();
        leave(CMembersDlg::MemberIdField, c.typed);
        EXPECT_EQ(dialog->memberId, c.shown) << c.typed;
        EXPECT_EQ(QApplication::focusWidget() == edit(CMembersDlg::MemberIdField), c.refused) << c.typed;
        if (c.refused)
            EXPECT_EQ(edit(CMembersDlg::MemberIdField)->selectedText(), c.typed);
    }
}

TEST_F(CMembersDlgCommandsTest, UnsavedEditsAreAskedAboutBeforeAnotherMemberIsLoaded)
{
    // Key events emit textEdited, which setText does not, so the record counts as changed in the
    // way real typing changes it.
    QTest::keyClicks(edit(CMembersDlg::Comment), "typed");
    Dialog::answerNextModal(IDCANCEL);
    leave(CMembersDlg::MemberIdField, "2");
    EXPECT_EQ(dialog->memberId, 1);
    EXPECT_EQ(dialog->GetDlgItemText(CMembersDlg::MemberIdField), "2") << "the typed id stays";

    Dialog::answerNextModal(IDYES); // saved, then loaded
    leave(CMembersDlg::MemberIdField, "2");
    EXPECT_EQ(dialog->memberId, 2);
    EXPECT_FALSE(dialog->modified);
}

TEST_F(CMembersDlgCommandsTest, NamesLoseOuterAndDoubledBlanks)
{
    leave(CMembersDlg::LastName, "Cohen");
    EXPECT_FALSE(dialog->modified) << "an unchanged name is left alone";
    leave(CMembersDlg::LastName, "  Ben   David ");
    EXPECT_EQ(dialog->GetDlgItemText(CMembersDlg::LastName), "Ben David");
    EXPECT_TRUE(dialog->modified);
}

TEST_F(CMembersDlgCommandsTest, EnterMovesToTheNextFieldAndPressesNothing)
{
    edit(CMembersDlg::FirstName)->setFocus();
    QTest::keyClick(edit(CMembersDlg::FirstName), Qt::Key_Return);
    EXPECT_FALSE(dialog->isEnded());
    EXPECT_NE(QApplication::focusWidget(), edit(CMembersDlg::FirstName));
    EXPECT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    QWidget* save = dialog->item(CMembersDlg::Save);
    save->setFocus();
    // Key_Enter is the keypad's key and Key_Return, used above, the main one; both are covered.
    QTest::keyClick(save, Qt::Key_Enter);
    EXPECT_FALSE(dialog->saved);
}

TEST_F(CMembersDlgCommandsTest, NewFeeDefinitionsRefillTheComboAndKeepItsChoice)
{
    run("insert into member_fees (id, desc, amount) values(3, 'Building', 10)");
    Dialog::answerNextModal(IDOK);
    dialog->pressButton(CMembersDlg::FeeDefinitions);
    // Three fees plus the entries for no fee and several fees make five.
    EXPECT_EQ(fees()->count(), 5);
    EXPECT_EQ(fees()->currentData().toLongLong(), 1);
}

TEST_F(CMembersDlgCommandsTest, AfterABulkUpdateTheRecordIsReadAgain)
{
    run("update members set prefix='Rabbi' where id=1"); // as the bulk dialog would
    Dialog::answerNextModal(IDCANCEL);
    dialog->pressButton(CMembersDlg::PrefixSuffixBulk);
    EXPECT_EQ(dialog->GetDlgItemText(CMembersDlg::Prefix), "Rabbi");
    // Saving right after the reload shows that the record's fields are current: a prefix still
    // held from before the update would overwrite "Rabbi" with a blank.
    ASSERT_TRUE(dialog->SaveMember());
    EXPECT_EQ(column("select prefix from members where id=1"), QSet<QString>({"Rabbi"}));

    run("insert into members_queue_type (member_id, queue_type_id) select 1, id from queue_type");
    Dialog::answerNextModal(IDCANCEL);
    dialog->pressButton(CMembersDlg::QueuesBulk);
    ASSERT_TRUE(dialog->SaveMember());
    EXPECT_EQ(scalar("select count(*) from members_queue_type where member_id=1"),
        scalar("select count(*) from queue_type"));
}

} // namespace
