// The fee definitions dialog on a real file: the list edited in memory and
// written whole on "Save & Exit", names and amounts kept as typed, reminders
// in both calendars, and a failed write that keeps both table and dialog.
#include "MembersFixture.h"

#include "ScopedSeam.h"
#include "TypedDates.h"
#include "calendar/CalendarArithmetic.h"
#include "members/CMemberFeesDlg.h"
#include "members/FeeCharging.h"
#include "ui/CDoubleListBox.h"
#include "ui/ListHelpers.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Works the fee dialog through its fields and buttons and compares the result with the rows of
// member_fees and fees_members. Adding, updating and deleting change only the list in memory; OK
// writes the whole list, and Cancel or a failed write leaves the tables as they were. The dialog
// is created in SetUp after the rows are inserted, since it shows the fees stored by then. Its
// fields keep their contents after a button is pressed, so a fee added later takes over the
// reminder and debt type last shown unless a test changes them.
class CMemberFeesDlgTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        // Fee 1 has a civil reminder, 1 September, and no debt type. Fee 2 has a Hebrew one, day
        // 15 of month 7, and debt type 2.
        run("insert into member_fees (id, desc, amount, remind_month, remind_day, remind_heb, remind, debt_type) "
            "values(1, 'Yearly', 120, 9, 1, 0, 1, NULL), (2, 'Seat', 80.5, 7, 15, 1, 0, 2)");
        run("insert into members (id, fname, lname) values(1, 'Avi', 'Cohen')");
        run("insert into fees_members (fee_id, member_id) values(1, 1), (2, 1)");
        dialog = std::make_unique<CMemberFeesDlg>(nullptr, db);
        dialog->Create();
    }
    void TearDown() override
    {
        // The dialog works on the fixture's database, so it has to go before the base class tears
        // that down.
        dialog.reset();
        MembersFixture::TearDown();
    }
    void select(int entry) { dialog->feeList()->SetCurSel(entry); }
    void type(const QString& name, const QString& amount)
    {
        dialog->SetDlgItemText(CMemberFeesDlg::Name, name);
        dialog->SetDlgItemText(CMemberFeesDlg::Amount, amount);
    }
    void add(const QString& name, const QString& amount)
    {
        type(name, amount);
        dialog->pressButton(CMemberFeesDlg::Add);
    }
    QStringList names() const
    {
        QStringList shown;
        for (int i = 0; i < dialog->feeList()->itemCount(); ++i)
            shown << dialog->feeList()->firstText(i);
        return shown;
    }
    // "desc|amount|month|day|heb|remind|debt_type" of every row, by id.
    QStringList stored()
    {
        QStringList rows;
        // Amounts are written with two decimals so that they compare as text, for instance 80.5 as
        // "80.50". A null debt type is spelled out because it must not be mistaken for 0, which is
        // a type of its own.
        SQLite::Table table = db->QueryTable("select desc, printf('%.2f', amount), remind_month, remind_day, "
                                             "remind_heb, remind, ifnull(debt_type, 'null') from member_fees order by id");
        for (bool more = table.ResetRow(); more; more = table.NextRow()) {
            QStringList cells;
            for (int c = 0; c < 7; ++c)
                cells << table.Value(c);
            rows << cells.join('|');
        }
        return rows;
    }
    void saveAndExit()
    {
        dialog->pressButton(IDOK);
        // A failed ASSERT leaves only this helper. The calling test goes on and then fails on the
        // stored rows as well.
        ASSERT_TRUE(dialog->isEnded());
        EXPECT_EQ(dialog->endResult(), IDOK);
    }
    QComboBox* debtTypes() const { return qobject_cast<QComboBox*>(dialog->item(CMemberFeesDlg::DebtType)); }

    std::unique_ptr<CMemberFeesDlg> dialog;
};

TEST_F(CMemberFeesDlgTest, OpensWithTheStoredFeesAndNoneSelected)
{
    EXPECT_EQ(names(), QStringList({"Yearly", "Seat"}));
    // The list shows the amount without padding and with the shekel sign, while the field below
    // shows the same amount as "80.50".
    EXPECT_EQ(dialog->feeList()->secondText(1), QStringLiteral("80.5") + QChar(0x20AA));
    EXPECT_EQ(dialog->feeList()->selectedItem(), -1);
    EXPECT_EQ(debtTypes()->itemText(0), "- " + Translate("Global", "DEFAULT") + " -");
    EXPECT_EQ(debtTypes()->itemData(0).toInt(), CMemberFeesDlg::DefaultDebtType);

    select(1);
    EXPECT_EQ(dialog->GetDlgItemText(CMemberFeesDlg::Amount), "80.50");
    EXPECT_TRUE(dialog->IsDlgButtonChecked(CMemberFeesDlg::AlignHebrew));
    EXPECT_EQ(dialog->GetDlgItemText(CMemberFeesDlg::HebrewDay), "15");
    EXPECT_EQ(dialog->GetDlgItemText(CMemberFeesDlg::HebrewMonth), "7");
    EXPECT_EQ(dialog->GetDlgItemText(CMemberFeesDlg::CivilDay), "");
    EXPECT_EQ(debtTypes()->currentData().toInt(), 2);
}

TEST_F(CMemberFeesDlgTest, NamesAreUniqueWithoutRegardToCase)
{
    const struct {
        const char* what;
        int entry; // -1: Add
        QString name;
        bool accepted;
    } cases[] = {
        {"adding another fee's name in other letters", -1, "SEAT", false},
        {"renaming onto another fee in other letters", 1, "yEARLY", false},
        {"renaming onto its own name in other letters", 0, "YEARLY", true},
        {"an empty name", 0, "  ", false},
        {"a new name", -1, "Building", true},
    };
    // All cases act on one dialog, so an accepted name counts in the next ones: once renamed,
    // entry 0 is "YEARLY". The names are compared letter by letter, so a change of case alone is
    // seen as accepted.
    for (const auto& c : cases) {
        const QStringList before = names();
        if (c.entry >= 0) {
            select(c.entry);
            type(c.name, "10");
            dialog->pressButton(CMemberFeesDlg::Update);
        } else {
            add(c.name, "10");
        }
        EXPECT_EQ(names() != before, c.accepted) << c.what;
    }
    EXPECT_EQ(names(), QStringList({"YEARLY", "Seat", "Building"}));
}

TEST_F(CMemberFeesDlgTest, SaveWritesTheListWholeAndUnlinksDeletedFees)
{
    select(0);
    dialog->pressButton(CMemberFeesDlg::Delete);
    EXPECT_EQ(names(), QStringList({"Seat"}));
    EXPECT_EQ(scalar("select count(*) from member_fees"), 2) << "nothing is written before Save";
    // This name is also the name of a column, and the next one holds both kinds of quotes. Both
    // must come back as typed, so a name may not be read as part of the SQL.
    add("amount", "12.345"); // with the reminder of the fee shown last
    add(QStringLiteral("It's \"the\" fee"), "1234567.89");
    saveAndExit();
    // 12.345 reads as 12.35 because stored() rounds to two decimals. The added fees carry 9|1|0|1,
    // the reminder of the deleted fee, whose values were still in the fields.
    EXPECT_EQ(stored(), QStringList({"Seat|80.50|7|15|1|0|2", "amount|12.35|9|1|0|1|null",
                            "It's \"the\" fee|1234567.89|9|1|0|1|null"}));
    // Writing the list whole must not give the remaining fees new ids: Seat is still 2, so its
    // link to the member holds, and only the link of fee 1 is gone.
    EXPECT_EQ(column("select fee_id from fees_members"), QSet<QString>({"2"}));
}

TEST_F(CMemberFeesDlgTest, CancelKeepsEverything)
{
    const QStringList before = stored();
    select(0);
    dialog->pressButton(CMemberFeesDlg::Delete);
    add("Building", "5");
    dialog->pressButton(IDCANCEL);
    EXPECT_EQ(dialog->endResult(), IDCANCEL);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(scalar("select count(*) from fees_members"), 2);
}

TEST_F(CMemberFeesDlgTest, TheDefaultDebtTypeIsStoredEmptyAndChargedAsAMemberFee)
{
    // Zero is a real debt type and is stored as 0. The default entry is stored as null, and only
    // when the fee is charged does it become type 1.
    debtTypes()->setCurrentIndex(debtTypes()->findData(0)); // a donation
    add("Gift", "18");
    debtTypes()->setCurrentIndex(0);
    add("Plain", "10");
    saveAndExit();
    // With no fee selected the reminder fields start at day 1 of month 1, civil, without a
    // reminder.
    EXPECT_EQ(stored().mid(2), QStringList({"Gift|18.00|1|1|0|0|0", "Plain|10.00|1|1|0|0|null"}));
    // A new fee is linked to no member, so the link is made by hand or the charge would find
    // nobody to bill.
    run("insert into fees_members (fee_id, member_id) select id, 1 from member_fees where desc='Plain'");
    ASSERT_EQ(ChargeFeesByRate(db, {scalar("select id from member_fees where desc='Plain'")}, CivilDate(1, 1, 2025), "c"), 0);
    EXPECT_EQ(column("select type from debts"), QSet<QString>({"1"}));
}

TEST_F(CMemberFeesDlgTest, APickedAdarIIIsStoredAsAdar)
{
    const CivilDate adarII = HebrewToCivil(HebrewDate(14, 7, 5784)); // Purim of a leap year
    // The picker is replaced by a function that fills in the date and returns true, as if the user
    // had picked it, so no window opens.
    testsupport::ScopedSeam picker(DatePicker, [adarII](QWidget*, CivilDate& day) {
        day = adarII;
        return true;
    });
    dialog->CheckDlgButton(CMemberFeesDlg::AlignCivil, BST_UNCHECKED);
    dialog->CheckDlgButton(CMemberFeesDlg::AlignHebrew, BST_CHECKED);
    dialog->pressButton(CMemberFeesDlg::PickDate);
    EXPECT_EQ(dialog->GetDlgItemText(CMemberFeesDlg::HebrewDay), "14");
    // Months count from Tishrei, so 7 is Adar II in a leap year but Nisan in a common one, and
    // Nisan is what a stored 7 means. Keeping the 7 would move the reminder a month on, so it
    // becomes 6, Adar.
    EXPECT_EQ(dialog->GetDlgItemText(CMemberFeesDlg::HebrewMonth), "6");
    dialog->CheckDlgButton(CMemberFeesDlg::Remind, BST_CHECKED);
    add("Purim", "36");
    saveAndExit();
    EXPECT_EQ(stored().last(), "Purim|36.00|6|14|1|1|null");
}

// Leaving a reminder field shows its part as the list will, or says why the
// text is none and keeps it: never a day or month nobody typed.
TEST_F(CMemberFeesDlgTest, ReminderFieldsAreKeptInTheirRange)
{
    const struct {
        int field;
        const char* typed;
        const char* shown;
        const char* refusalKey; // empty: taken
    } cases[] = {
        {CMemberFeesDlg::CivilDay, "05", "5", ""},
        {CMemberFeesDlg::CivilDay, "0", "0", "REMINDER_DAY_NOT_TAKEN"},
        {CMemberFeesDlg::CivilDay, "45", "45", "REMINDER_DAY_NOT_TAKEN"},
        {CMemberFeesDlg::CivilDay, "1412", "1412", "REMINDER_DAY_NOT_TAKEN"},
        {CMemberFeesDlg::CivilMonth, "13", "13", "REMINDER_MONTH_NOT_TAKEN"},
        {CMemberFeesDlg::CivilMonth, "August", "August", "REMINDER_MONTH_NOT_TAKEN"},
        {CMemberFeesDlg::HebrewDay, "31", "31", "REMINDER_HEBREW_DAY_NOT_TAKEN"},
        {CMemberFeesDlg::HebrewMonth, "0", "0", "REMINDER_HEBREW_MONTH_NOT_TAKEN"},
        {CMemberFeesDlg::HebrewMonth, "7", "7", ""},
    };
    for (const auto& c : cases) {
        // The same field is used in several cases. The balloon that refuses month 0, for one,
        // would otherwise still stand when the valid 7 is checked for having none.
        memberballoons::closeAll();
        typeddates::typeAndLeave(*dialog, c.field, c.typed);
        EXPECT_EQ(dialog->GetDlgItemText(c.field), c.shown) << c.field << " " << c.typed;
        // An empty key means that no balloon is expected, which at() reports as an empty text.
        EXPECT_EQ(memberballoons::at(*dialog, c.field), *c.refusalKey ? Translate("Members", c.refusalKey) : QString())
            << c.field << " " << c.typed;
    }
    // The last balloon is closed here because this fixture's TearDown, unlike that of the children
    // tests, does not do it.
    memberballoons::closeAll();
}

TEST_F(CMemberFeesDlgTest, HebrewRemindersAreTypedInLettersInHebrew)
{
    // The dialog made in SetUp is in English, so it is made anew after the switch. The fees
    // inserted there are still in the file.
    dialog.reset();
    useHebrew();
    dialog = std::make_unique<CMemberFeesDlg>(nullptr, db);
    dialog->Create();
    select(1);
    EXPECT_EQ(dialog->GetDlgItemText(CMemberFeesDlg::HebrewDay), QStringLiteral("טו"));
    EXPECT_EQ(dialog->GetDlgItemText(CMemberFeesDlg::HebrewMonth), QStringLiteral("ניסן"));
    dialog->SetDlgItemText(CMemberFeesDlg::HebrewDay, QStringLiteral("י"));
    dialog->SetDlgItemText(CMemberFeesDlg::HebrewMonth, QStringLiteral("אלול"));
    type("Seat", "80.5");
    dialog->pressButton(CMemberFeesDlg::Update);
    add("Unknown month", "1");
    saveAndExit();
    // Letters are read back into numbers: the letter for ten gives day 10, and Elul gives month
    // 12. The second fee has the same reminder and debt type because Update leaves the fields
    // filled.
    EXPECT_EQ(stored().mid(1), QStringList({"Seat|80.50|12|10|1|0|2", "Unknown month|1.00|12|10|1|0|2"}));
}

TEST_F(CMemberFeesDlgTest, AFailedSaveKeepsTheTableAndTheDialog)
{
    const QStringList before = stored();
    // The trigger refuses inserts only, so the old rows can be deleted before the write fails.
    // That they are all back afterwards shows that both steps are undone together.
    run("create trigger refused before insert on member_fees begin select raise(abort, 'no'); end");
    select(0);
    dialog->pressButton(CMemberFeesDlg::Delete);
    add("Building", "5");
    Dialog::answerNextModal(IDOK);
    dialog->pressButton(IDOK);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_ACCESS_ERROR"));
    EXPECT_FALSE(dialog->isEnded());
    EXPECT_EQ(stored(), before) << "the deletion went back with the failed insert";
    EXPECT_EQ(scalar("select count(*) from fees_members"), 2);
    // The edited list survives the failure, so the user can try again without entering the changes
    // anew.
    EXPECT_EQ(names(), QStringList({"Seat", "Building"}));
}

} // namespace
