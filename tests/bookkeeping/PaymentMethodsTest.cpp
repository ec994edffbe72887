/*
 * Runs the payment methods window and the loaders of payment means against the fixture's database.
 * The tests fill the window by control id, press its buttons, and then compare three places: the
 * list on screen, the rows of payment_method, and the balloon or message that was shown. Modal
 * questions are answered ahead of time, so each answer has to be queued before the press that
 * opens the question. Built-in means have negative codes and stored ones have their row id, which
 * is how a test tells them apart.
 */
#include "BookkeepingFixture.h"

#include "bookkeeping/CPaymentMethodsDlg.h"
#include "bookkeeping/PaymentMeans.h"

#include <QListWidget>
#include <QTest>

namespace {

class PaymentMethodsTest : public BookkeepingFixture {
protected:
    // The cast gives null if the control is not a QListWidget, and the tests use the result
    // unchecked.
    QListWidget* list(CPaymentMethodsDlg& dialog) { return qobject_cast<QListWidget*>(dialog.item(CPaymentMethodsDlg::MethodList)); }
    // The row texts from top to bottom, so a comparison checks the order as well as the names.
    QStringList shown(CPaymentMethodsDlg& dialog)
    {
        QStringList texts;
        for (int row = 0; row < list(dialog)->count(); ++row)
            texts << list(dialog)->item(row)->text();
        return texts;
    }
};

// The flag decides whether code -2, the cheque, is listed: without it the codes go from -1
// straight to -3. The map takes no flag and holds all six built-in means.
TEST_F(PaymentMethodsTest, TheListOfMeansHasTheBuiltInOnesFirst)
{
    QStringList names;
    QList<int> codes;
    LoadPaymentMeans(names, codes, db(), false);
    EXPECT_EQ(codes, (QList<int> {-1, -3, -4, -5, -6}));
    LoadPaymentMeans(names, codes, db(), true);
    EXPECT_EQ(codes, (QList<int> {-1, -2, -3, -4, -5, -6}));
    EXPECT_EQ(names[1], "Cheque");
    EXPECT_EQ(LoadPaymentMeansMap(db()).size(), 6u);

    // A stored means comes after the built-in ones under its own row id, here 7.
    execute("INSERT INTO payment_method (id, name) VALUES (7, 'Bit')");
    LoadPaymentMeans(names, codes, db(), false);
    EXPECT_EQ(codes.last(), 7);
    EXPECT_EQ(names.last(), "Bit");
    EXPECT_EQ(LoadPaymentMeansMap(db()).at(7), "Bit");
    // The lists still hold Bit from the load before, so a size of 6 also shows that loading
    // replaces what they held.
    LoadPaymentMeans(names, codes, nullptr, true);
    EXPECT_EQ(codes.size(), 6) << "without a connection only the built-in means";
}

// A name already taken, by one of the list or by a built-in means that the
// list does not show, adds nothing and is told at the name field.
TEST_F(PaymentMethodsTest, AddingKeepsOneOfEachNameWhateverItsCase)
{
    CPaymentMethodsDlg dialog(nullptr, db());
    dialog.Create();
    struct Case {
        const char* typed;
        QStringList listed;
        bool told;
    } cases[] = {
        {"Bit", {"Bit"}, false},
        {"bIT", {"Bit"}, true},
        {"   ", {"Bit"}, false},
        {"Cash", {"Bit"}, true},
        {"cheque", {"Bit"}, true},
        {"  Paybox  ", {"Bit", "Paybox"}, false},
        {"Moshe's card", {"Bit", "Paybox", "Moshe's card"}, false},
    };
    // The cases share one window and build on each other: "bIT" is refused only because "Bit" was
    // added before it. Three blanks add nothing and say nothing, and the blanks around "Paybox"
    // are cut off before it is stored.
    for (const Case& c : cases) {
        dialog.SetDlgItemText(CPaymentMethodsDlg::NameEdit, QString::fromUtf8(c.typed));
        dialog.pressButton(CPaymentMethodsDlg::Add);
        EXPECT_EQ(shown(dialog), c.listed) << c.typed;
        EXPECT_EQ(balloonText(), c.told ? Translate("Accounting", "PAYMENT_METHOD_EXISTS") : QString()) << c.typed;
        // Closed here so that the next case does not read this one's balloon.
        closeBalloons();
    }
    // Of the seven names typed, only Bit, Paybox and Moshe's card became rows.
    EXPECT_EQ(scalar("SELECT count(*) FROM payment_method"), 3);
    EXPECT_EQ(text("SELECT name FROM payment_method WHERE name LIKE 'Moshe%'"), "Moshe's card");
    // A list row carries its database id as user data; the id of the second row must lead back to
    // Paybox.
    EXPECT_EQ(text("SELECT name FROM payment_method WHERE id=" + QString::number(list(dialog)->item(1)->data(Qt::UserRole).toLongLong())), "Paybox");
}

// Return in the name field adds the name typed there; the window stays open
// for the next one.
TEST_F(PaymentMethodsTest, ReturnInTheNameFieldAddsTheName)
{
    CPaymentMethodsDlg dialog(nullptr, db());
    dialog.Create();
    dialog.show();
    QWidget* name = dialog.item(CPaymentMethodsDlg::NameEdit);
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Bit"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(shown(dialog), QStringList {"Bit"});
    EXPECT_EQ(scalar("SELECT count(*) FROM payment_method WHERE name='Bit'"), 1);
    EXPECT_TRUE(dialog.isVisible()) << "the window closed";
    EXPECT_EQ(dialog.GetDlgItemText(CPaymentMethodsDlg::NameEdit), "");
}

// Update and Delete act on the current row of the list, so each step sets that row or relies on
// the one left by the step before.
TEST_F(PaymentMethodsTest, RenamingAndDeletingWorkOnTheChosenMeans)
{
    execute("INSERT INTO payment_method (id, name) VALUES (3, 'Bit'), (4, 'Paybox')");
    execute("INSERT INTO credits (means, amount) VALUES (4, 10)");
    CPaymentMethodsDlg dialog(nullptr, db());
    dialog.Create();
    EXPECT_EQ(list(dialog)->currentRow(), 0) << "the first is chosen at opening";
    EXPECT_EQ(dialog.GetDlgItemText(CPaymentMethodsDlg::NameEdit), "");
    // The %2 is there on purpose: text put together by chained QString::arg calls would take it
    // for a place marker and change the name.
    dialog.SetDlgItemText(CPaymentMethodsDlg::NameEdit, "Bit 100%2 app");
    dialog.pressButton(CPaymentMethodsDlg::Update);
    EXPECT_EQ(text("SELECT name FROM payment_method WHERE id=3"), "Bit 100%2 app");
    EXPECT_EQ(shown(dialog), (QStringList {"Bit 100%2 app", "Paybox"}));

    list(dialog)->setCurrentRow(1);
    // Two answers are queued because Delete opens two boxes here: the question, and then the
    // message that a payment still uses means 4.
    Dialog::answerNextModal(IDYES);
    Dialog::answerNextModal(IDOK);
    dialog.pressButton(CPaymentMethodsDlg::Delete);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Accounting", "CANNOT_DELETE_RECORD_CONNECTED"));
    EXPECT_EQ(scalar("SELECT count(*) FROM payment_method"), 2) << "a payment uses it";

    list(dialog)->setCurrentRow(0);
    Dialog::answerNextModal(IDNO);
    dialog.pressButton(CPaymentMethodsDlg::Delete);
    EXPECT_EQ(scalar("SELECT count(*) FROM payment_method"), 2) << "No keeps it";
    // Row 0 is still the current one after the No, so this press asks about the same means again.
    Dialog::answerNextModal(IDYES);
    dialog.pressButton(CPaymentMethodsDlg::Delete);
    EXPECT_EQ(scalar("SELECT count(*) FROM payment_method WHERE id=3"), 0);
    EXPECT_EQ(shown(dialog), QStringList {"Paybox"});
}

// The trigger makes SQLite abort the insert, so the window has a real database error to report.
// The typed name has to stay in the field, and the list must not show a row that was not stored.
TEST_F(PaymentMethodsTest, AFailedWriteIsReportedAndKeepsWhatWasTyped)
{
    CPaymentMethodsDlg dialog(nullptr, db());
    dialog.Create();
    execute("CREATE TRIGGER no_methods BEFORE INSERT ON payment_method BEGIN SELECT RAISE(ABORT, 'refused'); END");
    dialog.SetDlgItemText(CPaymentMethodsDlg::NameEdit, "Bit");
    Dialog::answerNextModal(IDOK);
    dialog.pressButton(CPaymentMethodsDlg::Add);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "DB_ACCESS_ERROR"));
    EXPECT_EQ(dialog.GetDlgItemText(CPaymentMethodsDlg::NameEdit), "Bit");
    EXPECT_EQ(list(dialog)->count(), 0);
}

} // namespace
