// The small list windows write each name as Add is pressed. A name typed
// into the name field and not added is asked about as the window is closed
// by Back or Escape: Yes adds it and closes, No closes without it, Cancel
// stays with the text. A name the list already has, or an empty field, is
// nothing lost and closes without a word. With a name of the list chosen
// the question says that name was not changed either, and how to rename it,
// where the window renames. Enter in the name field adds the name as Add
// does and keeps the window open. In both languages.
#include "AppFixture.h"

#include "aliyot/CAliaTypesDlg.h"
#include "aliyot/CMinyanListDlg.h"
#include "aliyot/MinyanList.h"
#include "aliyot/CQueueTypesDlg.h"
#include "bookkeeping/CDebtTypesDlg.h"
#include "bookkeeping/CExpenseLookupDlg.h"
#include "bookkeeping/CPaymentMethodsDlg.h"
#include "core/LanguageDocument.h"
#include "members/CChildrenDlg.h"
#include "core/SQLiteTable.h"
#include "members/AliaTypeList.h"
#include "members/DebtTypes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// One row of the table that the tests run through: how to make the window, where its name field is
// and how to read back what it has stored. A window added to the table is covered by every test
// here without further code.
struct ListWindow {
    const char* what;
    // Makes the window but neither creates nor shows it; the test calls Create and show itself.
    // Lambdas that return a pointer to the derived dialog fit as well, since std::function
    // converts the result to the base pointer.
    std::function<std::unique_ptr<Dialog>(AutoOpenDatabase*)> open;
    int nameEdit;
    // Has to give the names in the order they were added, because the tests expect a new name at
    // the end of the result.
    const char* stored; // the names the file holds, in order
    // False changes which question is expected, as chosenToRename then reports no name.
    bool renames = true; // an Update button renames the chosen entry
};

// Reads and cleans the tables behind the windows by direct SQL, so that the checks rest on what
// the file holds and not on what a window displays.
class NamesTypedButNotAddedTest : public AppFixture {
protected:
    SQLite::Database* db() { return app->database.GetDatabase(); }
    // Collects the first column of each row. An empty table makes ResetRow false at once and gives
    // an empty list.
    QStringList stored(const char* query)
    {
        QStringList names;
        SQLite::Table table = db()->QueryTable(QString::fromLatin1(query));
        for (bool row = table.ResetRow(); row; row = table.NextRow())
            names << table.Value(0);
        return names;
    }
    // Deletes the names from all eight tables, whichever window wrote them, so a test need not
    // know its window's table.
    void forget(const QStringList& names)
    {
        // Each entry ends with the column to compare, as the tables name it differently. With
        // "queue_type WHERE desc" and Kiddush the statement becomes DELETE FROM queue_type WHERE
        // desc = 'Kiddush'.
        for (const char* table :
            {"debt_types WHERE name", "payment_method WHERE name", "aliot_types WHERE name", "queue_type WHERE desc",
                "Minyan WHERE Name", "expense_types WHERE name", "providers WHERE name", "members WHERE fname"})
            for (const QString& name : names)
                db()->Execute(QStringLiteral("DELETE FROM %1 = '%2'").arg(QLatin1String(table), name));
    }
};

// The entry a window would rename with Update: the one chosen in its list
// (row 0 of some is chosen as they open), while Update is enabled. The
// expense lists show each name after its number ("3 - Rent").
QString chosenToRename(Dialog& window, const ListWindow& w)
{
    auto* list = qobject_cast<QListWidget*>(window.item(1180));
    auto* update = qobject_cast<QAbstractButton*>(window.item(1449));
    // An empty result means that nothing could be renamed, and the caller then expects the shorter
    // question, which names only the typed text.
    if (!w.renames || !list || !update || !update->isEnabled() || list->selectedItems().size() != 1)
        return {};
    const QString text = list->selectedItems().front()->text();
    const qsizetype number = text.indexOf(QStringLiteral(" - "));
    // The part before the first " - " is dropped only when it is a positive number. "3 - Rent" has
    // the separator at 1, "3" converts to 3, and mid(4) leaves "Rent". A name such as "Rent -
    // Office" converts to 0 and is returned whole, as is a name without a separator.
    return number >= 0 && text.left(number).toInt() > 0 ? text.mid(number + 3) : text;
}

// The table is built at the first call and then shared by the tests. The windows themselves are
// not kept: each call of open makes a new one, which reads the file as it stands then.
const std::vector<ListWindow>& listWindows()
{
    // Static because CAliaTypesDlg is given a pointer to it, which must stay valid after the
    // lambda that opened the window has returned. For the same reason the lambda can use it
    // without a capture.
    static std::vector<IdNameItem> kinds;
    static const std::vector<ListWindow> windows {
        {"debt types",
            [](AutoOpenDatabase* file) {
                SQLite::Database* db = file->GetDatabase();
                auto window = std::make_unique<CDebtTypesDlg>(nullptr, db);
                // The dialog's names and codes are loaded here, before the test calls Create on
                // it.
                LoadDebtTypes(db, window->mTypeNames, window->mTypeCodes);
                return std::unique_ptr<Dialog>(std::move(window));
            },
            CDebtTypesDlg::NameEdit, "SELECT name FROM debt_types ORDER BY id"},
        {"payment methods",
            [](AutoOpenDatabase* file) { return std::make_unique<CPaymentMethodsDlg>(nullptr, file->GetDatabase()); },
            CPaymentMethodsDlg::NameEdit, "SELECT name FROM payment_method ORDER BY id"},
        {"aliyah types",
            [](AutoOpenDatabase* file) {
                SQLite::Database* db = file->GetDatabase();
                BuildAliaTypeList(kinds, db);
                auto window = std::make_unique<CAliaTypesDlg>(nullptr, db);
                window->aliaTypes = &kinds;
                return std::unique_ptr<Dialog>(std::move(window));
            },
            CAliaTypesDlg::NameEdit, "SELECT name FROM aliot_types ORDER BY id"},
        {"queue types",
            [](AutoOpenDatabase* file) { return std::make_unique<CQueueTypesDlg>(nullptr, file->GetDatabase()); },
            CQueueTypesDlg::NameEdit, "SELECT desc FROM queue_type ORDER BY id"},
        {"minyanim",
            [](AutoOpenDatabase* file) {
                SQLite::Database* db = file->GetDatabase();
                // Static so that the list handed to the dialog is still there once the lambda has
                // returned.
                static MinyanList minyanim;
                LoadMinyanList(minyanim, db);
                return std::make_unique<CMinyanListDlg>(nullptr, minyanim, db);
            },
            CMinyanListDlg::NameEdit, "SELECT Name FROM Minyan ORDER BY MinyanId"},
        {"expense types",
            [](AutoOpenDatabase* file) { return std::make_unique<CExpenseTypesDlg>(nullptr, file->GetDatabase()); },
            CExpenseLookupDlg::NameEdit, "SELECT name FROM expense_types ORDER BY id"},
        {"providers",
            [](AutoOpenDatabase* file) { return std::make_unique<CProvidersDlg>(nullptr, file->GetDatabase()); },
            CExpenseLookupDlg::NameEdit, "SELECT name FROM providers ORDER BY id"},
        {"children",
            [](AutoOpenDatabase* file) {
                // The children need a father in the file. OR IGNORE lets the window be opened
                // again and again with member 1 already there. The row gives no father_id, so it
                // doesn't add Dan to the names read by the query below.
                file->GetDatabase()->Execute(QStringLiteral("INSERT OR IGNORE INTO members (id, fname, lname, deleted, "
                                                            "dead) VALUES (1, 'Dan', 'Levi', 0, 0)"));
                auto window = std::make_unique<CChildrenDlg>(nullptr, file);
                // Must be the same id as in the father_id=1 of the query, or the children added
                // would not be found again.
                window->fatherId = 1;
                window->familyName = QStringLiteral("Levi");
                return std::unique_ptr<Dialog>(std::move(window));
            },
            CChildrenDlg::FirstName, "SELECT fname FROM members WHERE father_id=1 ORDER BY id", false},
    };
    return windows;
}

// Goes through every window with every case in both languages. The names are read just before
// closing and compared after it, so what a case adds is told apart from what was there.
TEST_F(NamesTypedButNotAddedTest, ClosingAsksAboutANameTypedAndNotAdded)
{
    // The answer is also the sign whether a question is expected: 0 is free for "none", as the IDs
    // used are not zero.
    const struct {
        const char* typed;
        bool escape; // else the Back button
        int answer; // 0: nothing is asked
        bool closed;
        bool added;
    } cases[] = {
        {"Kiddush", false, IDYES, true, true},
        {"Kiddush", true, IDNO, true, false},
        {"Kiddush", false, IDCANCEL, false, false},
        {"Kiddush", true, IDCANCEL, false, false},
        {"", false, 0, true, false},
        {"   ", true, 0, true, false},
        {"Yahrzeit", false, 0, true, false}, // listed already (added before closing)
    };
    AutoOpenDatabase::AutoIncrement open(&app->database);
    for (const bool hebrew : {false, true}) {
        // English has to come first, as nothing in the loop switches back from Hebrew.
        if (hebrew)
            useHebrew();
        for (const ListWindow& w : listWindows()) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(w.what) + ": \"" + c.typed + "\", " + (c.escape ? "Escape" : "Back")
                    + (hebrew ? ", Hebrew" : ", English"));
                // Read before the window opens, only to learn whether "Yahrzeit" is there yet.
                const QStringList before = stored(w.stored);
                std::unique_ptr<Dialog> window = w.open(&app->database);
                window->Create();
                window->show();
                QApplication::setActiveWindow(window.get());
                auto* name = qobject_cast<QLineEdit*>(window->item(w.nameEdit));
                // Adds the name through the window itself the first time. It is not forgotten
                // afterwards, so in the Hebrew round it is already in the file and the step is
                // passed over.
                if (QString(c.typed) == "Yahrzeit" && !before.contains("Yahrzeit")) {
                    name->setText("Yahrzeit");
                    window->pressButton(1002); // Add
                }
                name->setFocus();
                // Cleared rather than selected: in the case with nothing to type, selected text
                // would stay in the field and count as typed.
                name->clear();
                QTest::keyClicks(name, c.typed);
                if (c.answer)
                    Dialog::answerNextModal(c.answer);
                // Read after the possible Add above, so "Yahrzeit" belongs to the names expected
                // to remain; the earlier list could lack it.
                const QStringList typedBefore = stored(w.stored);
                // Taken before the window is closed, while the selection is still the one the
                // question will speak of.
                const QString chosenBefore = chosenToRename(*window, w);
                if (c.escape)
                    QTest::keyClick(name, Qt::Key_Escape);
                else
                    window->pressButton(IDCANCEL);
                // A queued answer is used up by the question it answers, so one left over would
                // mean that no question came.
                EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "asked as many times as answered";
                // An answer left by a failed case would otherwise be taken by a question of the
                // next one.
                Dialog::clearPreAnswers();
                // The text is compared only where a question was due; otherwise the last text
                // shown would come from an earlier case.
                if (c.answer) {
                    const QString& chosen = chosenBefore;
                    EXPECT_EQ(Dialog::lastShownText(),
                        chosen.isEmpty() ? Translate("Global", "NAME_NOT_ADDED_PROMPT").arg(QString(c.typed).trimmed())
                                         : Translate("Global", "NAME_NOT_ADDED_OR_UPDATED_PROMPT")
                                               .arg(QString(c.typed).trimmed(), chosen));
                }
                // The dialog object is still owned here after closing, so its visibility can be
                // asked.
                EXPECT_EQ(!window->isVisible(), c.closed);
                // The queries sort by id, so an added name is expected last.
                QStringList expected = typedBefore;
                if (c.added)
                    expected << c.typed;
                EXPECT_EQ(stored(w.stored), expected);
                if (!c.closed)
                    EXPECT_EQ(name->text(), c.typed) << "the text stays to be added";
                // Without this the next case would find "Kiddush" listed already, and closing
                // would rightly ask nothing.
                forget({"Kiddush"});
            }
        }
    }
}

// Adds by key alone, then closes with the emptied field, so the same run shows that the name was
// stored once and that no question remains.
TEST_F(NamesTypedButNotAddedTest, EnterInTheNameFieldAddsTheNameAndKeepsTheWindow)
{
    AutoOpenDatabase::AutoIncrement open(&app->database);
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        for (const ListWindow& w : listWindows()) {
            // Qt tells the main Enter key, Key_Return, from the one on the keypad, Key_Enter. A
            // window that handles only one of them fails for the other.
            for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
                SCOPED_TRACE(std::string(w.what) + (enter == Qt::Key_Enter ? ", keypad Enter" : ", Enter")
                    + (hebrew ? ", Hebrew" : ", English"));
                const QStringList before = stored(w.stored);
                std::unique_ptr<Dialog> window = w.open(&app->database);
                window->Create();
                window->show();
                QApplication::setActiveWindow(window.get());
                auto* name = qobject_cast<QLineEdit*>(window->item(w.nameEdit));
                name->setFocus();
                name->selectAll(); // a window may show its chosen entry's name there
                QTest::keyClicks(name, "Kiddush");
                // A real keypad key arrives with the keypad modifier, so the simulated one carries
                // it too.
                QTest::keyClick(name, enter, enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
                EXPECT_TRUE(window->isVisible()) << "Enter adds; only Back or Escape closes";
                EXPECT_EQ(stored(w.stored), before + QStringList {"Kiddush"});
                EXPECT_EQ(name->text(), QString()) << "the field is ready for the next name";
                // Nothing is left to ask about: Escape closes at once. (A
                // question would take the Cancel queued here and stay.)
                Dialog::answerNextModal(IDCANCEL);
                QTest::keyClick(name, Qt::Key_Escape);
                // Here one answer left is the good result: the queued Cancel was not taken.
                EXPECT_EQ(Dialog::pendingPreAnswers(), 1) << "nothing asked";
                Dialog::clearPreAnswers();
                EXPECT_FALSE(window->isVisible());
                // Compared again after closing, so that a second "Kiddush" added on the way out
                // would show.
                EXPECT_EQ(stored(w.stored), before + QStringList {"Kiddush"});
                forget({"Kiddush"});
            }
        }
    }
}

// "Kiddush" added and chosen in the list, its name typed over with "Seudah",
// Update not pressed: Back asks about both names; Cancel stays and Update
// then renames; Yes adds "Seudah" beside "Kiddush".
TEST_F(NamesTypedButNotAddedTest, ClosingWithAChosenNameTypedOverTellsItWasNotRenamed)
{
    const int kList = 1180, kAdd = 1002, kUpdate = 1449;
    AutoOpenDatabase::AutoIncrement open(&app->database);
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        for (const ListWindow& w : listWindows()) {
            // Each answer gets a new window and starts from the names in before, since forget
            // removes both names at the end of the round.
            for (const int answer : {IDCANCEL, IDYES}) {
                SCOPED_TRACE(std::string(w.what) + (answer == IDYES ? ", Yes" : ", Cancel, Update")
                    + (hebrew ? ", Hebrew" : ", English"));
                const QStringList before = stored(w.stored);
                std::unique_ptr<Dialog> window = w.open(&app->database);
                window->Create();
                window->show();
                QApplication::setActiveWindow(window.get());
                auto* name = qobject_cast<QLineEdit*>(window->item(w.nameEdit));
                name->setFocus();
                name->selectAll();
                QTest::keyClicks(name, "Kiddush");
                window->pressButton(kAdd);
                // An ASSERT, as the rest of the round chooses this very entry and would have
                // nothing to work on without it.
                ASSERT_EQ(stored(w.stored), before + QStringList {"Kiddush"});
                auto* list = qobject_cast<QListWidget*>(window->item(kList));
                // Matched by part of the text, because the expense lists show a number before the
                // name, as in "3 - Kiddush".
                const QList<QListWidgetItem*> added = list->findItems("Kiddush", Qt::MatchContains);
                ASSERT_EQ(added.size(), 1);
                // The click below is placed by the item's rectangle in the viewport, so an entry
                // scrolled out of view would be missed.
                list->scrollToItem(added.front());
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(added.front()).center());
                ASSERT_TRUE(added.front()->isSelected());
                // The click was on the list, so the field needs the focus back, and selecting all
                // makes the typing replace whatever name it shows.
                name->setFocus();
                name->selectAll();
                QTest::keyClicks(name, "Seudah");

                Dialog::answerNextModal(answer);
                window->pressButton(IDCANCEL);
                EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "asked";
                Dialog::clearPreAnswers();
                // The children window has no renaming, so even with an entry chosen its question
                // names only "Seudah".
                EXPECT_EQ(Dialog::lastShownText(),
                    w.renames ? Translate("Global", "NAME_NOT_ADDED_OR_UPDATED_PROMPT").arg("Seudah", "Kiddush")
                              : Translate("Global", "NAME_NOT_ADDED_PROMPT").arg("Seudah"));
                if (answer == IDYES) {
                    EXPECT_FALSE(window->isVisible());
                    // Both names are there, in the order they were added: the chosen entry was
                    // left as it was.
                    EXPECT_EQ(stored(w.stored), before + QStringList({"Kiddush", "Seudah"}));
                } else if (w.renames) {
                    EXPECT_TRUE(window->isVisible());
                    window->pressButton(kUpdate);
                    // The chosen row itself took the new name: "Seudah" stands where "Kiddush"
                    // was, and the list is one longer than before, not two.
                    EXPECT_EQ(stored(w.stored), before + QStringList {"Seudah"});
                    // Would be taken by a question, if one came, and keep the window open; so one
                    // answer still pending and a hidden window together show that the rename
                    // settled the matter.
                    Dialog::answerNextModal(IDCANCEL);
                    window->pressButton(IDCANCEL);
                    EXPECT_EQ(Dialog::pendingPreAnswers(), 1) << "nothing left to ask about";
                    Dialog::clearPreAnswers();
                    EXPECT_FALSE(window->isVisible());
                }
                // The window goes before its rows are deleted, also in the Cancel round of the
                // children, where it may still be open.
                window.reset();
                // Which names remain depends on the round: both after Yes, "Seudah" after Update,
                // "Kiddush" where the window can't rename.
                forget({"Kiddush", "Seudah"});
            }
        }
    }
}

} // namespace
