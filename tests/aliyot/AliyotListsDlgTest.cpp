// The three small dialogs behind the aliyah entry: minyanim, kinds and the
// debt types of the kinds' donations.
#include "../members/MembersFixture.h"

#include "aliyot/CAliaTypesDlg.h"
#include "aliyot/CBindAliaDebtTypesDlg.h"
#include "aliyot/CMinyanListDlg.h"
#include "members/AliaTypeList.h"
#include "ui/CChkListBox.h"

#include <QListWidget>

namespace {

// Reads the database back as strings and works the dialogs' lists by their texts, so that each
// test can compare what is shown with what is stored.
class AliyotListsDlgTest : public MembersFixture {
protected:
    QString cell(const QString& sql) { return column(sql).values().value(0); }
    // Cells are joined by '|' and rows by ';', so a whole result compares as one string; a query
    // without rows gives an empty one.
    QString rows(const QString& sql)
    {
        QStringList all;
        SQLite::Table table = db->QueryTable(sql);
        for (bool more = table.ResetRow(); more; more = table.NextRow()) {
            QStringList cells;
            for (int c = 0; c < table.GetColumnCount(); ++c)
                cells << table.Value(c);
            all << cells.join('|');
        }
        return all.join(';');
    }
    static QStringList texts(const QListWidget* list)
    {
        QStringList all;
        for (int i = 0; i < list->count(); ++i)
            all << list->item(i)->text();
        return all;
    }
    static void select(QListWidget* list, const QString& text)
    {
        // A text that is not in the list leaves no current item, and of two equal texts the first
        // is taken.
        list->setCurrentItem(list->findItems(text, Qt::MatchExactly).value(0));
    }
};

TEST_F(AliyotListsDlgTest, MinyanimAreAddedOnceRenamedAndDeleted)
{
    MinyanList minyanim;
    CMinyanListDlg dialog(nullptr, minyanim, db);
    dialog.Create();
    // Four presses leave three rows: the blanks around Vatikin are trimmed, and "shacharit" is
    // refused because it differs from "Shacharit" in case alone. The apostrophe in the last name
    // has to reach the table unchanged.
    for (const char* name : {"  Vatikin ", "Shacharit", "shacharit", "Rav's minyan"}) {
        dialog.SetDlgItemText(CMinyanListDlg::NameEdit, QString::fromUtf8(name));
        dialog.pressButton(CMinyanListDlg::Add);
    }
    EXPECT_EQ(rows("select Name from Minyan order by MinyanId"), "Vatikin;Shacharit;Rav's minyan");
    ASSERT_EQ(minyanim.size(), 3u);
    // The shared list stands in name order, while the table's ids follow the order of adding: the
    // minyan added last comes first here.
    EXPECT_EQ(minyanim[0]->Name, "Rav's minyan");

    // Renamed to another's name: accepted; the list keeps its place, the shared list its order.
    select(dialog.list(), "Vatikin");
    dialog.SetDlgItemText(CMinyanListDlg::NameEdit, "Shacharit");
    dialog.CheckDlgButton(CMinyanListDlg::ValidateShabbat, BST_CHECKED);
    dialog.pressButton(CMinyanListDlg::Update);
    EXPECT_EQ(texts(dialog.list()), (QStringList {"Rav's minyan", "Shacharit", "Shacharit"}));
    EXPECT_EQ(cell("select count(*) from Minyan where Name='Shacharit' and ValidateShabbat=1"), "1");
    // Index 2 was Vatikin and still holds the renamed minyan, since the rename does not sort the
    // list again.
    EXPECT_TRUE(minyanim[2]->ValidateShabbat);

    select(dialog.list(), "Rav's minyan");
    // The answer is set before the press because the question opens, and has to be answered, while
    // the press is still running.
    Dialog::answerNextModal(IDYES);
    dialog.pressButton(CMinyanListDlg::Delete);
    EXPECT_EQ(minyanim.size(), 2u);
    EXPECT_EQ(cell("select count(*) from Minyan"), "2");
}

TEST_F(AliyotListsDlgTest, KindsAreTrimmedUniqueAndOnlyTheUsersOwnChange)
{
    std::vector<IdNameItem> kinds;
    BuildAliaTypeList(kinds, db);
    CAliaTypesDlg dialog(nullptr, db);
    // The dialog works on the test's own vector through this pointer, so the kinds added, renamed
    // and deleted below show in it.
    dialog.aliaTypes = &kinds;
    dialog.Create();
    EXPECT_FALSE(dialog.IsDlgItemEnabled(CAliaTypesDlg::Update)); // a built-in kind
    EXPECT_FALSE(dialog.IsDlgItemEnabled(CAliaTypesDlg::Delete));
    EXPECT_TRUE(dialog.IsDlgItemEnabled(CAliaTypesDlg::QueueList));

    // Only the first name is new. The second repeats it in capitals, and the third is a built-in
    // kind's name in capitals, so the check for duplicates ignores case and covers both sorts of
    // kind.
    for (const QString& name : {QStringLiteral("  Petichah "), QStringLiteral("PETICHAH"), kinds[7].name.toUpper()}) {
        dialog.SetDlgItemText(CAliaTypesDlg::NameEdit, name);
        dialog.pressButton(CAliaTypesDlg::Add);
    }
    EXPECT_EQ(rows("select name from aliot_types"), "Petichah");
    // Twelve built-in kinds and the one added; the count is back at 12 once it is deleted.
    ASSERT_EQ(kinds.size(), 13u);
    const qint64 code = kinds.back().id;

    select(dialog.kindList(), "Petichah");
    EXPECT_TRUE(dialog.IsDlgItemEnabled(CAliaTypesDlg::Update));
    dialog.SetDlgItemText(CAliaTypesDlg::NameEdit, "Gelilah");
    dialog.pressButton(CAliaTypesDlg::Update);
    EXPECT_EQ(rows("select name from aliot_types"), "Gelilah");
    EXPECT_EQ(kinds.back().name, "Gelilah");

    // Bindings of the kind, then deleting it drops them; its aliyot keep the code.
    dialog.queueList()->item(0)->setCheckState(Qt::Checked);
    // No button was pressed since the box was ticked: a binding is written as soon as its check
    // state changes.
    EXPECT_EQ(cell(QStringLiteral("select count(*) from aliot_types_to_queue_type where aliot_types_id=%1").arg(code)),
        "1");
    run(QStringLiteral("insert into aliot (member_id, type, date) values(0, %1, '2024-12-07')").arg(code));
    Dialog::answerNextModal(IDYES);
    dialog.pressButton(CAliaTypesDlg::Delete);
    EXPECT_EQ(cell("select count(*) from aliot_types"), "0");
    EXPECT_EQ(cell(QStringLiteral("select count(*) from aliot_types_to_queue_type where aliot_types_id=%1").arg(code)),
        "0");
    EXPECT_EQ(cell("select type from aliot"), QString::number(code));
    EXPECT_EQ(kinds.size(), 12u);
}

TEST_F(AliyotListsDlgTest, BuiltInKindsKeepTheirQueueBindingsEditable)
{
    std::vector<IdNameItem> kinds;
    BuildAliaTypeList(kinds, db);
    // Emptied first, so that the one row found below can only come from the tick.
    run("delete from aliot_types_to_queue_type");
    CAliaTypesDlg dialog(nullptr, db);
    dialog.aliaTypes = &kinds;
    dialog.Create();
    dialog.kindList()->setCurrentRow(7);
    dialog.queueList()->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(rows("select aliot_types_id from aliot_types_to_queue_type"), "7");
    dialog.queueList()->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(cell("select count(*) from aliot_types_to_queue_type"), "0");
}

TEST_F(AliyotListsDlgTest, DebtTypeBindingsAreWrittenWholeAtOk)
{
    run("insert into aliot_types (id, name) values(1, 'Petichah')");
    run("insert into alia_to_debt (alia_type, debt_type) values(99, 1)"); // a kind deleted since
    CBindAliaDebtTypesDlg dialog(nullptr, db);
    dialog.Create();
    dialog.kindList()->setCurrentRow(2);
    dialog.debtTypeList()->setCurrentRow(1);
    // Setting the current row in code does not emit itemClicked, so the click that assigns the
    // debt type is sent by hand.
    emit dialog.debtTypeList()->itemClicked(dialog.debtTypeList()->currentItem());
    dialog.pressButton(IDOK);
    EXPECT_TRUE(dialog.isEnded());
    // One row for each kind, the twelve built-in and Petichah, including those with no debt type,
    // which are stored with 0. The row of kind 99 goes because the table is written anew.
    EXPECT_EQ(cell("select count(*) from alia_to_debt"), "13");
    EXPECT_EQ(cell("select count(*) from alia_to_debt where alia_type=99"), "0");
    EXPECT_EQ(rows("select alia_type from alia_to_debt where debt_type<>0"), "2");
}

TEST_F(AliyotListsDlgTest, TheRetroactiveUpdateRetypesDebtsWithoutSaving)
{
    run("insert into aliot (id, member_id, type, date) values(1, 0, 0, '2024-12-07'), (2, 0, 5, '2024-12-07')");
    // Three debts of type 2 that differ in their honour: the first belongs to one of kind 0, the
    // second to one of kind 5, the third to none.
    run("insert into debts (id, member_id, amount, type, alia_id) values(1, 0, 5, 2, 1), (2, 0, 5, 2, 2), "
        "(3, 0, 5, 2, null)");
    CBindAliaDebtTypesDlg dialog(nullptr, db);
    dialog.Create();
    dialog.kindList()->setCurrentRow(0);
    dialog.debtTypeList()->setCurrentRow(1); // member fee for the Cohen's aliyah
    emit dialog.debtTypeList()->itemClicked(dialog.debtTypeList()->currentItem());
    Dialog::answerNextModal(IDYES);
    dialog.pressButton(CBindAliaDebtTypesDlg::RetroactiveUpdate);
    // Debt 1 takes the type just chosen for kind 0. Debt 2 falls to 0, as kind 5 has no debt type
    // bound, and debt 3 keeps its 2 because no honour stands behind it.
    EXPECT_EQ(rows("select id, type from debts order by id"), "1|1;2|0;3|2");
    // The update used the choices on the form without storing them; the table stays empty until
    // OK.
    EXPECT_EQ(cell("select count(*) from alia_to_debt"), "0");
    EXPECT_FALSE(dialog.isEnded());
}

} // namespace
