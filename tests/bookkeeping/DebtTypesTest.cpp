/*
 * Drives the debt types dialog through its own buttons on a test database, and checks the rows
 * shown, the stored tables and the balloon or box that answers. A type the user adds is known
 * elsewhere by its id plus 3, because codes 0 to 2 belong to the built-in types; so the type with
 * id 1 is in use where a debt, a member fee or an aliyah binding holds 4. Boxes that would block a
 * test are answered ahead, so an answer has to be queued before the button that brings up the box
 * is pressed.
 */
#include "BookkeepingFixture.h"

#include "bookkeeping/CBkAddDebtDlg.h"
#include "bookkeeping/CDebtTypesDlg.h"
#include "members/DebtTypes.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>

namespace {

class DebtTypesTest : public BookkeepingFixture {
protected:
    // The names and codes are filled in before Create(), so a test that wants types listed from
    // the start inserts them before it calls this.
    std::unique_ptr<CDebtTypesDlg> open()
    {
        auto dialog = std::make_unique<CDebtTypesDlg>(nullptr, db());
        LoadDebtTypes(db(), dialog->mTypeNames, dialog->mTypeCodes);
        dialog->Create();
        return dialog;
    }
    QListWidget* list(CDebtTypesDlg& dialog) { return qobject_cast<QListWidget*>(dialog.item(CDebtTypesDlg::TypeList)); }
    // Reads the rows from the widget and not from the table, so a list that no longer agrees with
    // the database is noticed.
    QStringList shown(CDebtTypesDlg& dialog)
    {
        QStringList texts;
        for (int row = 0; row < list(dialog)->count(); ++row)
            texts << list(dialog)->item(row)->text();
        return texts;
    }
};

TEST_F(DebtTypesTest, UserTypesFollowTheBuiltInOnesWithTheirIdPlusThree)
{
    QStringList names;
    QList<int> codes;
    LoadDebtTypes(db(), names, codes);
    EXPECT_EQ(names, (QStringList {"Donation", "Member fees", "Other"}));
    EXPECT_EQ(codes, (QList<int> {0, 1, 2}));
    // The three built-in types are loaded into the dialog too, yet none of them gets a row, as
    // they can be neither renamed nor deleted here.
    EXPECT_TRUE(shown(*open()).isEmpty());

    execute("INSERT INTO debt_types (id, name) VALUES (5, 'Kiddush'), (1, 'Building')");
    // The same two lists are passed again and end with five entries, not eight: loading replaces
    // what they held. Ids 1 and 5 become codes 4 and 8, though 5 was inserted first.
    LoadDebtTypes(db(), names, codes);
    EXPECT_EQ(codes, (QList<int> {0, 1, 2, 4, 8}));
    EXPECT_EQ(names.mid(3), (QStringList {"Building", "Kiddush"}));
}

// A name another type has, listed or built in (the list does not show those),
// in any letter case, is refused with a balloon at the name field: the lists
// that offer the types would show it twice.
TEST_F(DebtTypesTest, AddingRenamingAndTheirLimits)
{
    auto dialog = open();
    struct Case {
        int button;
        const char* typed;
        QStringList listed;
        bool told;
    } cases[] = {
        {CDebtTypesDlg::Add, "Kiddush", {"Kiddush"}, false},
        {CDebtTypesDlg::Add, "KIDDUSH", {"Kiddush"}, true},
        {CDebtTypesDlg::Add, "Donation", {"Kiddush"}, true},
        {CDebtTypesDlg::Add, " member FEES ", {"Kiddush"}, true},
        {CDebtTypesDlg::Add, " Rabbi's fund ", {"Kiddush", "Rabbi's fund"}, false},
        {CDebtTypesDlg::Update, "", {"Kiddush", "Rabbi's fund"}, false},
    };
    // The cases run on one dialog and build on each other, so their order matters: the second
    // "KIDDUSH" is refused only because the first case added it. Blanks around a name are dropped
    // before it is compared and stored, and an update with an empty name changes nothing and tells
    // nothing.
    for (const Case& c : cases) {
        dialog->SetDlgItemText(CDebtTypesDlg::NameEdit, QString::fromUtf8(c.typed));
        dialog->pressButton(c.button);
        EXPECT_EQ(shown(*dialog), c.listed) << c.typed;
        EXPECT_EQ(balloonText(), c.told ? Translate("Accounting", "DEBT_TYPE_EXISTS") : QString()) << c.typed;
        // A balloon left open would be read again by the next case, which may expect none.
        closeBalloons();
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM debt_types"), 2);
    const int fund = scalar("SELECT id FROM debt_types WHERE name='Rabbi''s fund'");
    list(*dialog)->setCurrentRow(1);
    // The apostrophe and the "%2" must be stored as typed: pasted into SQL text the first would
    // end the literal, and a later arg() would fill in the second.
    dialog->SetDlgItemText(CDebtTypesDlg::NameEdit, "Rabbi's fund 10%2");
    dialog->pressButton(CDebtTypesDlg::Update);
    EXPECT_EQ(text(QStringLiteral("SELECT name FROM debt_types WHERE id=%1").arg(fund)), "Rabbi's fund 10%2");
    // A row carries the type's code, not its table id, and a rename must leave it alone.
    EXPECT_EQ(list(*dialog)->item(1)->data(Qt::UserRole).toInt(), fund + 3);

    // Code 4 is the type with id 1, "Kiddush", so this debt shows below whether renaming its type
    // touches it.
    execute("INSERT INTO debts (type, amount) VALUES (4, 18)");
    list(*dialog)->setCurrentRow(0);
    for (const char* taken : {"Donation", "rabbi's FUND 10%2"}) {
        dialog->SetDlgItemText(CDebtTypesDlg::NameEdit, taken);
        dialog->pressButton(CDebtTypesDlg::Update);
        EXPECT_EQ(text("SELECT name FROM debt_types WHERE id=1"), "Kiddush") << taken;
        EXPECT_EQ(balloonText(), Translate("Accounting", "DEBT_TYPE_EXISTS")) << taken;
        EXPECT_EQ(dialog->GetDlgItemText(CDebtTypesDlg::NameEdit), taken) << "what was typed stays";
        closeBalloons();
    }
    dialog->SetDlgItemText(CDebtTypesDlg::NameEdit, "KIDDUSH"); // its own name in another case
    dialog->pressButton(CDebtTypesDlg::Update);
    EXPECT_EQ(text("SELECT name FROM debt_types WHERE id=1"), "KIDDUSH");
    EXPECT_EQ(scalar("SELECT type FROM debts"), 4) << "debts keep their code";
}

// The debt entry's types button opens the list; in Hebrew a built-in name
// typed as the program shows it is refused there too.
TEST_F(DebtTypesTest, TheBuiltInNamesAreRefusedInHebrewFromTheDebtEntry)
{
    useHebrew();
    bool told = false;
    QStringList listed;
    // DoModal() blocks, so the steps are queued first and run inside its event loop. The inner
    // timer is set before the types button is pressed for the same reason: that press opens a
    // second modal dialog, which has to be closed before the entry can be cancelled.
    QTimer::singleShot(0, [&] {
        auto* entry = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(entry, nullptr);
        QTimer::singleShot(0, [&] {
            auto* types = qobject_cast<CDebtTypesDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(types, nullptr);
            types->SetDlgItemText(CDebtTypesDlg::NameEdit, Translate("Accounting", "DONATION"));
            types->pressButton(CDebtTypesDlg::Add);
            told = balloonText() == Translate("Accounting", "DEBT_TYPE_EXISTS");
            listed = shown(*types);
            closeBalloons();
            types->pressButton(IDCANCEL);
        });
        entry->pressButton(CBkAddDebtDlg::DebtTypes);
        entry->pressButton(IDCANCEL);
    });
    CBkAddDebtDlg debt(nullptr, &app->database);
    debt.DoModal();
    // It starts as false, so this also fails when the inner steps never ran.
    EXPECT_TRUE(told);
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_EQ(scalar("SELECT count(*) FROM debt_types"), 0);
    // Without this the test could pass in English, where the same lookup gives "Donation".
    EXPECT_EQ(Translate("Accounting", "DONATION"), QString::fromUtf8("תרומה"));
}

TEST_F(DebtTypesTest, ATypeStillNamedAnywhereIsNotDeleted)
{
    struct Case {
        const char* use;
        bool deleted;
    } cases[] = {
        {"INSERT INTO debts (type, amount) VALUES (4, 18)", false},
        {"INSERT INTO member_fees (desc, amount, debt_type) VALUES ('Yearly', 360, 4)", false},
        {"INSERT INTO alia_to_debt (alia_type, debt_type) VALUES (1, 4)", false},
        {"INSERT INTO debts (type, amount) VALUES (5, 18)", true}, // another type's debt
        {"SELECT 1", true},
    };
    for (const Case& c : cases) {
        // Every table that can name a type is emptied, so that only this case's own statement
        // decides.
        execute("DELETE FROM debts; DELETE FROM member_fees; DELETE FROM alia_to_debt; DELETE FROM debt_types");
        execute("INSERT INTO debt_types (id, name) VALUES (1, 'Kiddush'), (2, 'Building')");
        execute(QString::fromUtf8(c.use));
        auto dialog = open();
        Dialog::answerNextModal(IDYES);
        // The first answer agrees to the deletion, the second closes the box that refuses it.
        // Where nothing is refused, the second may be left over, which is why the answers are
        // cleared at the end of each case.
        Dialog::answerNextModal(IDOK);
        // No row is chosen by the test, yet it is the first one, "Kiddush" with id 1, that the
        // button acts on.
        dialog->pressButton(CDebtTypesDlg::Delete);
        EXPECT_EQ(scalar("SELECT count(*) FROM debt_types WHERE id=1"), c.deleted ? 0 : 1) << c.use;
        EXPECT_EQ(shown(*dialog).size(), c.deleted ? 1 : 2) << c.use;
        if (!c.deleted) {
            EXPECT_EQ(Dialog::lastShownText(), Translate("Accounting", "CANNOT_DELETE_RECORD_CONNECTED"));
        }
        Dialog::clearPreAnswers();
    }
}

TEST_F(DebtTypesTest, DeletingTheLastTypeLeavesNothingToChange)
{
    execute("INSERT INTO debt_types (id, name) VALUES (1, 'Kiddush')");
    auto dialog = open();
    Dialog::answerNextModal(IDYES);
    dialog->pressButton(CDebtTypesDlg::Delete);
    EXPECT_TRUE(shown(*dialog).isEmpty());
    // With no row left, both buttons must do nothing: a name typed now may not come in as a new
    // type.
    dialog->SetDlgItemText(CDebtTypesDlg::NameEdit, "Building");
    dialog->pressButton(CDebtTypesDlg::Update);
    Dialog::answerNextModal(IDYES);
    dialog->pressButton(CDebtTypesDlg::Delete);
    EXPECT_EQ(scalar("SELECT count(*) FROM debt_types"), 0);
}

TEST_F(DebtTypesTest, AFailedAddIsReportedAndKeepsTheName)
{
    auto dialog = open();
    // The trigger makes just the insert fail while the table can still be read, so the error comes
    // from the add itself.
    execute("CREATE TRIGGER no_types BEFORE INSERT ON debt_types BEGIN SELECT RAISE(ABORT, 'refused'); END");
    dialog->SetDlgItemText(CDebtTypesDlg::NameEdit, "Kiddush");
    Dialog::answerNextModal(IDOK);
    dialog->pressButton(CDebtTypesDlg::Add);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_ACCESS_ERROR"));
    EXPECT_EQ(dialog->GetDlgItemText(CDebtTypesDlg::NameEdit), "Kiddush");
    EXPECT_TRUE(shown(*dialog).isEmpty());
}

} // namespace

TEST_F(DebtTypesTest, TheAliyahDefaultsButtonOpensTheBindings)
{
    auto dialog = open();
    Dialog::answerNextModal(IDCANCEL);
    dialog->pressButton(CDebtTypesDlg::AliaDefaults);
    // The queued answer is used up only when a modal dialog appears, so none pending proves that
    // one did.
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "the bindings were shown";
}
