/*
 * Runs the two small editors of named rows, expense types and providers, through adding, renaming,
 * deleting and failed writes against a real database. A table of cases supplies the SQL names and
 * a factory for each dialog, and the first three tests loop over it, so one body checks both. Each
 * loop pass seeds its table, builds the dialog, drives it through its controls, then compares the
 * list and the stored rows. Answers to modal questions have to be queued before the button that
 * raises them is pressed. The last test covers the help topic, where the two dialogs differ.
 */
#include "BookkeepingFixture.h"

#include "bookkeeping/CExpenseLookupDlg.h"

#include <QListWidget>

namespace {

// The two dialogs differ only in their table; every case runs on both.
struct Lookup {
    const char* table;
    // Column of expenses that holds the id of a row in this table; a value there is what blocks
    // deletion.
    const char* expenseColumn;
    const char* refusalKey;
    // Returns the dialog through its base class, so the tests handle both kinds alike; the caller
    // owns it.
    std::function<std::unique_ptr<CExpenseLookupDlg>(SQLite::Database*)> make;
};

const Lookup lookups[] = {
    {"expense_types", "type", "CANNOT_DELETE_BK_RECORD",
        [](SQLite::Database* db) { return std::make_unique<CExpenseTypesDlg>(nullptr, db); }},
    {"providers", "provider_id", "CANNOT_DELETE_PROVIDER",
        [](SQLite::Database* db) { return std::make_unique<CProvidersDlg>(nullptr, db); }},
};

class ExpenseLookupsTest : public BookkeepingFixture {
protected:
    QListWidget* list(CExpenseLookupDlg& dialog) { return qobject_cast<QListWidget*>(dialog.item(CExpenseLookupDlg::RowList)); }
    QStringList shown(CExpenseLookupDlg& dialog)
    {
        QStringList texts;
        for (int row = 0; row < list(dialog)->count(); ++row)
            texts << list(dialog)->item(row)->text();
        return texts;
    }
    // value(0) yields null when no item has exactly this text, so a misspelt text leaves no row
    // chosen instead of reading past an empty list.
    void choose(CExpenseLookupDlg& dialog, const QString& text)
    {
        list(dialog)->setCurrentItem(list(dialog)->findItems(text, Qt::MatchExactly).value(0));
    }
};

TEST_F(ExpenseLookupsTest, RowsShowTheirIdsAndTheSameNameMayComeTwice)
{
    for (const Lookup& lookup : lookups) {
        const QString table = QString::fromLatin1(lookup.table);
        // Ids 9 and 10 tell the two sort orders apart: as texts "10 - Water" comes before "9 -
        // Electricity", as numbers it would come after.
        execute(QStringLiteral("INSERT INTO %1 (id, name) VALUES (9, 'Electricity'), (10, 'Water')").arg(table));
        auto dialog = lookup.make(db());
        dialog->Create();
        EXPECT_EQ(shown(*dialog), (QStringList {"10 - Water", "9 - Electricity"})) << "sorted as texts";
        EXPECT_EQ(list(*dialog)->currentRow(), -1);

        dialog->SetDlgItemText(CExpenseLookupDlg::NameEdit, "  Water  ");
        dialog->pressButton(CExpenseLookupDlg::Add);
        // The apostrophe would end an SQL literal early if the name were pasted into the statement
        // unescaped.
        dialog->SetDlgItemText(CExpenseLookupDlg::NameEdit, "Rabbi's office");
        dialog->pressButton(CExpenseLookupDlg::Add);
        EXPECT_EQ(shown(*dialog), (QStringList {"10 - Water", "11 -   Water  ", "12 - Rabbi's office", "9 - Electricity"}))
            << lookup.table << ": the new item shows the name as typed";
        EXPECT_EQ(text(QStringLiteral("SELECT name FROM %1 WHERE id=11").arg(table)), "Water") << "stored trimmed";
        EXPECT_EQ(text(QStringLiteral("SELECT name FROM %1 WHERE id=12").arg(table)), "Rabbi's office");

        choose(*dialog, "9 - Electricity");
        // "%3" looks like a QString::arg placeholder, so this name would be mangled if it passed
        // through a later arg() call.
        dialog->SetDlgItemText(CExpenseLookupDlg::NameEdit, "Power 100%3");
        dialog->pressButton(CExpenseLookupDlg::Update);
        EXPECT_EQ(text(QStringLiteral("SELECT name FROM %1 WHERE id=9").arg(table)), "Power 100%3");
        EXPECT_TRUE(shown(*dialog).contains("9 - Power 100%3")) << lookup.table;
    }
}

TEST_F(ExpenseLookupsTest, ARowThatAnExpenseNamesIsNotDeleted)
{
    for (const Lookup& lookup : lookups) {
        const QString table = QString::fromLatin1(lookup.table);
        execute(QStringLiteral("INSERT INTO %1 (id, name) VALUES (1, 'Electricity'), (2, 'Water')").arg(table));
        execute(QStringLiteral("INSERT INTO expenses (amount, paid, %1) VALUES (120, 0, 1)").arg(lookup.expenseColumn));
        auto dialog = lookup.make(db());
        dialog->Create();

        choose(*dialog, "1 - Electricity");
        // Yes is queued, so the row surviving is due to the refusal and not to the answer.
        Dialog::answerNextModal(IDYES);
        dialog->pressButton(CExpenseLookupDlg::Delete);
        EXPECT_EQ(balloonText(), Translate("Accounting", QString::fromLatin1(lookup.refusalKey))) << lookup.table;
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)), 2);
        closeBalloons();

        choose(*dialog, "2 - Water");
        Dialog::answerNextModal(IDNO);
        dialog->pressButton(CExpenseLookupDlg::Delete);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)), 2) << "No keeps it";
        Dialog::answerNextModal(IDYES);
        dialog->pressButton(CExpenseLookupDlg::Delete);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)), 1);
        EXPECT_EQ(shown(*dialog), QStringList {"1 - Electricity"});
        // Both passes share the expenses table, so it is emptied before the next lookup adds its
        // own row.
        execute("DELETE FROM expenses");
    }
}

TEST_F(ExpenseLookupsTest, EmptyTablesAndFailedWrites)
{
    for (const Lookup& lookup : lookups) {
        auto dialog = lookup.make(db());
        dialog->Create();
        EXPECT_TRUE(shown(*dialog).isEmpty());
        dialog->SetDlgItemText(CExpenseLookupDlg::NameEdit, "Water");
        // Nothing is chosen in an empty list: Update must not turn into an insert, and Delete has
        // nothing to remove.
        dialog->pressButton(CExpenseLookupDlg::Update);
        dialog->pressButton(CExpenseLookupDlg::Delete);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1").arg(lookup.table)), 0);

        // The trigger makes inserts fail while reads still work, which singles out the error path
        // of Add.
        execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'no'); END").arg(lookup.table));
        Dialog::answerNextModal(IDOK);
        dialog->pressButton(CExpenseLookupDlg::Add);
        EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_ACCESS_ERROR")) << lookup.table;
        // After a failed insert the typed name stays for another try, and no item is listed for a
        // row that was not stored.
        EXPECT_EQ(dialog->GetDlgItemText(CExpenseLookupDlg::NameEdit), "Water");
        EXPECT_TRUE(shown(*dialog).isEmpty());
        // The trigger has the same name in both passes, so creating it again would fail if it were
        // still there.
        execute("DROP TRIGGER refuse");
    }
}

TEST_F(ExpenseLookupsTest, OnlyProvidersHaveAHelpTopicWhileOpen)
{
    // A known topic to start from shows both that the providers dialog replaces it and that
    // closing restores it.
    app->helpTopic = "Main.htm";
    {
        CProvidersDlg providers(nullptr, db());
        providers.Create();
        EXPECT_EQ(app->helpTopic, "Providers.htm");
        // isVisibleTo() asks whether the button would show if the dialog did, so the check does
        // not depend on the dialog being on screen.
        EXPECT_TRUE(providers.item(CExpenseLookupDlg::Help)->isVisibleTo(&providers));
        providers.pressButton(IDCANCEL);
    }
    EXPECT_EQ(app->helpTopic, "Main.htm");
    CExpenseTypesDlg types(nullptr, db());
    types.Create();
    EXPECT_EQ(app->helpTopic, "Main.htm");
    EXPECT_FALSE(types.item(CExpenseLookupDlg::Help)->isVisibleTo(&types));
}

} // namespace
