// The seat map editor on a real database file: halls kept by name, the
// chooser, the binding dialog and the editor's own behaviour.
#include "AppFixture.h"

#include "core/AutoOpenDatabase.h"
#include "seating/CLoadMapDlg.h"
#include "seating/CSeatsMappingConnectSeatDlg.h"
#include "seating/CSeatsMappingDlg.h"
#include "ui/CListBoxEx.h"
#include "members/CSearchMemberDlg.h"
#include "seating/CSeatsMappingWnd.h"
#include "seating/HallRows.h"
#include "ui/CMenuBarST.h"
#include "ui/CWndMenuST.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace {

// Drives the editor and its dialogs against the fixture's app->database and checks the outcome
// twice: in the widgets, and in the seats_mapping rows read back through the helpers. Modal
// dialogs block the call that opens them, so a test either queues an answer with
// Dialog::answerNextModal before that call, or sets a timer whose handler runs inside the dialog's
// own event loop and works its controls. Helpers take an AutoIncrement guard before asking for the
// database handle and hold it until they are done. Rows a test wants in the Load menu are stored
// before the editor is opened.
class CSeatsMappingDlgTest : public AppFixture {
protected:
    // The editor is created but not shown; tests that need real painting or layout call show()
    // themselves. The timer is stopped right after Create(), before a test runs an event loop,
    // because the chooser it opens would take the next queued answer meant for another dialog.
    std::unique_ptr<CSeatsMappingDlg> open()
    {
        auto editor = std::make_unique<CSeatsMappingDlg>(nullptr, &app->database);
        editor->Create();
        editor->KillTimer(0); // the chooser that opens by itself is tested on its own
        return editor;
    }
    // A changed hall of one seat.
    static void draw(CSeatsMappingDlg& editor, int seats = 1)
    {
        // Seats stand 20 apart from x = 0, so three of them start at 0, 20 and 40. They are
        // appended to what the hall already has: drawing twice on one editor gives two objects at
        // the same spot, which the tests expecting 2 after a second save count on.
        for (int i = 0; i < seats; ++i)
            editor.canvas()->hall().append(NewSeatMapObject(SeatMapObject::Seat, 20 * i, 0));
        // The seats go straight into the hall instead of through the canvas's mouse handling, so
        // the changed flag is set by hand. The tests of the save prompt depend on it.
        editor.canvas()->SetModified(true);
    }
    QStringList storedNames()
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        return StoredHallNames(app->database.GetDatabase());
    }
    // A missing row and a blob that cannot be read both give size_t(-1), never 0. So a check for 0
    // objects passes for a hall stored empty and fails if its row has gone.
    size_t storedObjects(const QString& name)
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        const auto row = ReadHallRow(app->database.GetDatabase(), name);
        const auto objects = row ? ReadHallBlob(row->blob) : std::nullopt;
        return objects ? objects->size() : size_t(-1);
    }
    static bool menuEnabled(CSeatsMappingDlg& editor, UINT command)
    {
        // Tests the grayed bit alone, so other state bits, such as a check mark, do not change the
        // answer.
        return !(editor.menuBar()->GetMenu().GetMenuState(command, MF_BYCOMMAND) & MF_GRAYED);
    }
    static QStringList loadMenu(CSeatsMappingDlg& editor)
    {
        QStringList names;
        // The halls are found by position: the second entry of the first menu. Putting an entry
        // before it would make this helper read something else. The labels are read by position
        // too, so no command ids are needed, and a menu without halls gives an empty list.
        CMenu load = editor.menuBar()->GetMenu().GetSubMenu(0).GetSubMenu(1);
        for (int i = 0; i < load.GetMenuItemCount(); ++i)
            names << load.GetMenuString(UINT(i), MF_BYPOSITION);
        return names;
    }
    // Writes a row without going through the editor, so blobs and bounds the editor would not
    // produce itself can be tried. The assertion is fatal to this helper alone: gtest returns from
    // the function it stands in, which must therefore return void, and the calling test goes on.
    void storeRow(const QString& name, const QByteArray& blob, const HallBounds& bounds = {})
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        ASSERT_TRUE(InsertHallRow(app->database.GetDatabase(), name, blob, bounds));
    }
};

TEST_F(CSeatsMappingDlgTest, ANewHallIsNamedTrimmedAndTheNextSaveUpdatesItsRow)
{
    auto editor = open();
    draw(*editor);
    // Two blanks on either side of the typed name; the row and hallName() must both hold the name
    // without them.
    Dialog::answerNextModal(IDOK, QStringLiteral("  Main hall  "));
    EXPECT_TRUE(editor->SaveHall());
    EXPECT_EQ(QStringList {"Main hall"}, storedNames());
    EXPECT_EQ("Main hall", editor->hallName());
    EXPECT_FALSE(editor->canvas()->IsModified());
    EXPECT_EQ(QStringList {"Main hall"}, loadMenu(*editor));

    draw(*editor);
    EXPECT_TRUE(editor->SaveHall());
    // One answer was queued and the first save used it. None was queued for the second save, which
    // has to find the name the editor already holds.
    EXPECT_EQ(0, Dialog::pendingPreAnswers());
    EXPECT_EQ(QStringList {"Main hall"}, storedNames());
    // One seat from the first draw and one from the second: the row now holds the newer drawing,
    // and the single name above shows that no second row was added.
    EXPECT_EQ(2u, storedObjects("Main hall"));
}

TEST_F(CSeatsMappingDlgTest, NamesAreCutToSixtyFourAndTrimmedAgain)
{
    struct Case {
        QString typed;
        QString stored;
    };
    // The first name is 60 letters, 4 blanks and 6 letters, 70 in all. Cut to 64 it ends in the 4
    // blanks, and the second trim leaves the 60 letters; without that trim the blanks would be
    // stored. The second name is simply cut from 70 to 64. The third is nothing but blanks and
    // trims to an empty name, which is refused.
    const Case cases[] = {
        {QString(60, 'a') + "    bbbbbb", QString(60, 'a')},
        {QString(70, 'c'), QString(64, 'c')},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        // A new editor for each case, so the name left by the case before cannot satisfy the
        // check. The database is shared by the cases, which is why the stored names are searched
        // and not compared as a whole.
        auto editor = open();
        draw(*editor);
        Dialog::answerNextModal(IDOK, c.typed);
        // The expected result follows from the stored name: saving succeeds when something is left
        // after trimming, and fails for the blank name.
        EXPECT_EQ(!c.stored.isEmpty(), editor->SaveHallAs());
        EXPECT_EQ(c.stored, editor->hallName());
        if (!c.stored.isEmpty()) {
            EXPECT_TRUE(storedNames().contains(c.stored));
        }
    }
}

// An apostrophe ends a string literal in SQL, so a statement built by pasting the name in would
// break. Saving, loading, renaming and deleting each carry the name to the database, and each is
// tried here.
TEST_F(CSeatsMappingDlgTest, ANameWithAnApostropheGoesThroughItsWholeLife)
{
    auto editor = open();
    draw(*editor, 3);
    Dialog::answerNextModal(IDOK, QStringLiteral("Levi's hall"));
    ASSERT_TRUE(editor->SaveHall());
    EXPECT_EQ(QStringList {"Levi's hall"}, storedNames());

    // Empties the canvas first, so the three seats counted below can have come from nowhere but
    // the stored row. The hall has just been saved, so no answer is queued for a save prompt.
    editor->NewHall();
    editor->LoadHall(QStringLiteral("Levi's hall"));
    EXPECT_EQ(3u, editor->canvas()->hall().objects.size());
    EXPECT_TRUE(menuEnabled(*editor, CSeatsMappingDlg::RenameCommand));

    Dialog::answerNextModal(IDOK, QStringLiteral("Cohen's hall"));
    editor->RenameHall();
    EXPECT_EQ(QStringList {"Cohen's hall"}, storedNames());
    EXPECT_EQ("Cohen's hall", editor->hallName());

    Dialog::answerNextModal(IDYES);
    editor->DeleteHall();
    EXPECT_TRUE(storedNames().isEmpty());
    EXPECT_TRUE(loadMenu(*editor).isEmpty());
}

TEST_F(CSeatsMappingDlgTest, SaveAsOntoAStoredNameFailsAndChangesNothing)
{
    // The stored hall has no objects while the editor draws two. A count of 0 at the end therefore
    // proves the row was not overwritten; 2 would mean it was.
    storeRow(QStringLiteral("Main"), WriteHallBlob(std::vector<SeatMapObject>()));
    auto editor = open();
    draw(*editor, 2);
    // Two dialogs follow one another, and the answers are used in the order they are queued: the
    // first gives the name, the second closes the error message about it.
    Dialog::answerNextModal(IDOK, QStringLiteral("Main"));
    Dialog::answerNextModal(IDOK);
    EXPECT_FALSE(editor->SaveHallAs());
    EXPECT_EQ(Translate("SeatMapping", "HALL_NAME_ERROR"), Dialog::lastShownText());
    EXPECT_EQ("", editor->hallName());
    EXPECT_TRUE(editor->canvas()->IsModified());
    EXPECT_EQ(0u, storedObjects("Main"));
}

// The two refusals differ: Cancel stops the command and leaves the drawing alone, while No goes on
// without saving. After No the canvas is empty and unchanged, and the database still has no hall.
TEST_F(CSeatsMappingDlgTest, NewAskedToSaveKeepsTheHallOnCancelAndDropsItOnNo)
{
    auto editor = open();
    draw(*editor);
    Dialog::answerNextModal(IDCANCEL);
    editor->NewHall();
    EXPECT_EQ(Translate("Global", "SAVE_PROMPT"), Dialog::lastShownText());
    EXPECT_EQ(1u, editor->canvas()->hall().objects.size());
    Dialog::answerNextModal(IDNO);
    editor->NewHall();
    EXPECT_TRUE(editor->canvas()->hall().objects.empty());
    EXPECT_FALSE(editor->canvas()->IsModified());
    EXPECT_TRUE(storedNames().isEmpty());
}

// Deleting removes the row and the name but not the drawing. The seat stays on the canvas, so the
// hall can be saved again under another name, while Delete and Rename have no stored hall to act
// on and are grayed.
TEST_F(CSeatsMappingDlgTest, DeletingTheCurrentHallLeavesAnUnnamedHall)
{
    storeRow(QStringLiteral("Main"), WriteHallBlob(std::vector {NewSeatMapObject(SeatMapObject::Seat, 0, 0)}));
    auto editor = open();
    editor->LoadHall(QStringLiteral("Main"));
    Dialog::answerNextModal(IDYES);
    editor->DeleteHall();
    EXPECT_EQ(Translate("SeatMapping", "DELETE_HALL_PROMPT"), Dialog::lastShownText());
    EXPECT_TRUE(storedNames().isEmpty());
    EXPECT_EQ("", editor->hallName());
    EXPECT_EQ(1u, editor->canvas()->hall().objects.size());
    EXPECT_FALSE(menuEnabled(*editor, CSeatsMappingDlg::DeleteCommand));
    EXPECT_FALSE(menuEnabled(*editor, CSeatsMappingDlg::RenameCommand));

    // With the name gone, a plain save has to ask for one again, so an answer is queued here.
    Dialog::answerNextModal(IDOK, QStringLiteral("Again"));
    EXPECT_TRUE(editor->SaveHall());
    EXPECT_EQ(QStringList {"Again"}, storedNames());
}

// Both rows hold the same blob, so any difference in the view comes from the bounds stored beside
// it. The row with default bounds opens at zoom 1 without panning. The other opens enlarged, its
// pan of -100, -100 bringing the corner at 100, 100 to the origin.
TEST_F(CSeatsMappingDlgTest, StoredBoundsDecideTheViewOfALoadedHall)
{
    const QByteArray blob = WriteHallBlob(std::vector {NewSeatMapObject(SeatMapObject::Seat, 100, 100)});
    storeRow(QStringLiteral("Zero"), blob);
    storeRow(QStringLiteral("Fitted"), blob, {100, 100, 120, 120});
    auto editor = open();
    // The fitted zoom depends on the room there is, so the window gets a definite size. The test
    // then asks for more than 1.0 and not for an exact factor.
    editor->resize(800, 600);
    editor->LoadHall(QStringLiteral("Zero"));
    EXPECT_EQ(1.0, editor->canvas()->Zoom());
    EXPECT_EQ(QPoint(0, 0), editor->canvas()->Pan());
    editor->LoadHall(QStringLiteral("Fitted"));
    EXPECT_GT(editor->canvas()->Zoom(), 1.0);
    EXPECT_EQ(QPoint(-100, -100), editor->canvas()->Pan());
    EXPECT_TRUE(editor->isHallStored());
}

TEST_F(CSeatsMappingDlgTest, ADamagedHallLoadsEmptyWithoutDeleteOrRename)
{
    storeRow(QStringLiteral("Good"), WriteHallBlob(std::vector {NewSeatMapObject(SeatMapObject::Seat, 0, 0)}));
    storeRow(QStringLiteral("Damaged"), QByteArray::fromHex("0100000038000000"));
    auto editor = open();
    // A good hall comes first so that there is a name, a seat and enabled menu entries to lose.
    // Starting from an empty editor, the checks after the damaged hall would pass even if loading
    // it did nothing.
    editor->LoadHall(QStringLiteral("Good"));
    editor->LoadHall(QStringLiteral("Damaged"));
    EXPECT_TRUE(editor->canvas()->hall().objects.empty());
    EXPECT_EQ("", editor->hallName());
    EXPECT_FALSE(menuEnabled(*editor, CSeatsMappingDlg::DeleteCommand));
    EXPECT_FALSE(menuEnabled(*editor, CSeatsMappingDlg::RenameCommand));

    editor->LoadHall(QStringLiteral("Good"));
    // A missing row is treated differently from a damaged one: the seat on the canvas stays, where
    // the damaged hall cleared it. The name is dropped in both cases, so a later save cannot go to
    // a row by a name that no longer fits the drawing.
    editor->LoadHall(QStringLiteral("Missing"));
    EXPECT_EQ(1u, editor->canvas()->hall().objects.size()) << "a missing hall keeps what is shown";
    EXPECT_EQ("", editor->hallName());
}

TEST_F(CSeatsMappingDlgTest, TheChooserAndTheLoadMenuListHallsSorted)
{
    // Stored out of order on purpose, so a list in order of insertion would fail. The expected
    // order is by character code, capitals before small letters: C, Main, a, b. Sorting without
    // regard to case would give a, b, C, Main.
    for (const char* name : {"b", "Main", "a", "C"})
        storeRow(QString::fromUtf8(name), WriteHallBlob(std::vector<SeatMapObject>()));
    auto editor = open();
    const QStringList sorted {"C", "Main", "a", "b"};
    EXPECT_EQ(sorted, loadMenu(*editor));

    // The chooser is given the plain database handle and not the AutoOpenDatabase, so the guard is
    // declared before it and outlives it.
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    CLoadMapDlg chooser(nullptr, app->database.GetDatabase());
    chooser.Create();
    QStringList listed;
    for (int i = 0; i < chooser.list()->count(); ++i)
        listed << chooser.list()->item(i)->text();
    EXPECT_EQ(sorted, listed);
    EXPECT_TRUE(chooser.IsDlgItemEnabled(IDOK));
    // Rows count from 0, so row 1 of C, Main, a, b is Main.
    chooser.list()->setCurrentRow(1);
    chooser.pressButton(IDOK);
    EXPECT_EQ("Main", chooser.chosenName);
}

TEST_F(CSeatsMappingDlgTest, AnEmptyChooserCannotLoad)
{
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    CLoadMapDlg chooser(nullptr, app->database.GetDatabase());
    chooser.Create();
    EXPECT_FALSE(chooser.IsDlgItemEnabled(IDOK));
    // OK is pressed although it is disabled. The dialog must stay open, since ending with IDOK
    // would report a choice where there is none.
    chooser.pressButton(IDOK);
    EXPECT_FALSE(chooser.isEnded());
}

// A list of halls that could not be read is no "no hall has been saved
// yet": the chooser says the halls could not be listed, and offers none.
TEST_F(CSeatsMappingDlgTest, AChooserWhoseHallsCouldNotBeReadSaysSo)
{
    storeRow(QStringLiteral("Main"), WriteHallBlob(std::vector<SeatMapObject>()));
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    SQLite::Database* db = app->database.GetDatabase();
    // With the table renamed, the chooser's query fails, which differs from finding no rows. The
    // name is put back right after Create(), when the halls have already been asked for, so
    // whatever uses the table later finds it again.
    ASSERT_EQ(0, db->Execute("ALTER TABLE seats_mapping RENAME TO seats_mapping_away"));
    CLoadMapDlg chooser(nullptr, db);
    chooser.Create();
    ASSERT_EQ(0, db->Execute("ALTER TABLE seats_mapping_away RENAME TO seats_mapping"));
    // isVisibleTo() tells whether the label would show once its dialog does. The chooser is never
    // shown here, so isVisible() would be false whatever the dialog had decided.
    EXPECT_TRUE(chooser.emptyHint()->isVisibleTo(&chooser));
    EXPECT_EQ(chooser.emptyHint()->text(),
        Translate("SeatMapping", "HALLS_NOT_LISTED") + u' ' + Translate("Global", "REFUSED_FILE_NOT_READ"));
    EXPECT_EQ(chooser.list()->count(), 0);
    EXPECT_FALSE(chooser.IsDlgItemEnabled(IDOK));
}

// On a new file the chooser that greets the editor has nothing to list: it
// says how a hall comes to be, and the name asked for names the hall.
TEST_F(CSeatsMappingDlgTest, OnANewFileTheChooserSaysHowAHallIsMade)
{
    // English goes first because useHebrew() is not undone within the test.
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        if (hebrew)
            useHebrew();
        // Built by hand and not with open(), which would stop the very timer this test waits for.
        auto editor = std::make_unique<CSeatsMappingDlg>(nullptr, &app->database);
        bool seen = false;
        QTimer poll;
        // The chooser runs its own modal loop, so the test cannot simply go on to look at it. The
        // poll keeps firing inside that loop, finds the chooser as the active modal window and
        // checks it once. Its Cancel then ends the loop and lets the wait below go on.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* chooser = qobject_cast<CLoadMapDlg*>(QApplication::activeModalWidget());
            if (!chooser || seen)
                return;
            seen = true;
            EXPECT_FALSE(chooser->list()->isVisible());
            EXPECT_TRUE(chooser->emptyHint()->isVisible());
            EXPECT_EQ(chooser->emptyHint()->text(), Translate("SeatMapping", "NO_HALLS_SAVED"));
            EXPECT_FALSE(chooser->IsDlgItemEnabled(IDOK));
            chooser->pressButton(IDCANCEL);
        });
        poll.start(20);
        editor->Create();
        editor->show();
        // At most 250 rounds of 20 ms, about five seconds, and it stops as soon as the chooser has
        // been seen.
        for (int wait = 0; wait < 250 && !seen; ++wait)
            QTest::qWait(20);
        EXPECT_TRUE(seen);

        draw(*editor);
        Dialog::answerNextModal(IDOK, QStringLiteral("Main hall"));
        EXPECT_TRUE(editor->SaveHall());
        EXPECT_EQ(Dialog::lastShownText(), Translate("SeatMapping", "ENTER_HALL_NAME"));
        // Rename asks with the same words as the first save. Cancelling is enough, as the text
        // shown is what matters here.
        Dialog::answerNextModal(IDCANCEL);
        editor->dispatchCommand(CSeatsMappingDlg::RenameCommand);
        EXPECT_EQ(Dialog::lastShownText(), Translate("SeatMapping", "ENTER_HALL_NAME"));
        // Leaves the table empty for the Hebrew round, which again needs a file without halls, and
        // for the row inserted after the loop.
        execute("DELETE FROM seats_mapping");
    }
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    // A name without a drawing is enough: listing a hall does not need its blob to be readable.
    execute("INSERT INTO seats_mapping (name) VALUES ('Main hall')");
    CLoadMapDlg chooser(nullptr, app->database.GetDatabase());
    chooser.Create();
    EXPECT_FALSE(chooser.emptyHint()->isVisibleTo(&chooser)) << "a stored hall is listed instead";
    EXPECT_TRUE(chooser.list()->isVisibleTo(&chooser));
}

// A seat is too small for a name at any zoom: the pointer resting on it
// tells who sits there, a bound member or a free name.
TEST_F(CSeatsMappingDlgTest, ThePointerOnASeatTellsWhoSitsThere)
{
    execute("INSERT INTO members (id, fname, lname) VALUES (7, 'Moshe', 'Cohen')");
    auto editor = open();
    editor->show();
    CSeatsMappingWnd* canvas = editor->canvas();
    // The four objects start 40 apart, at 0, 40, 80 and 120, so each can be pointed at on its own.
    // The bound seat carries just a member id, and its name has to come from the members row.
    SeatMapObject bound = NewSeatMapObject(SeatMapObject::Seat, 0, 0);
    bound.memberId = 7;
    SeatMapObject free = NewSeatMapObject(SeatMapObject::Seat, 40, 0);
    free.name = QStringLiteral("Levi");
    free.firstName = QStringLiteral("Dana");
    SeatMapObject empty = NewSeatMapObject(SeatMapObject::Seat, 80, 0);
    SeatMapObject ark = NewSeatMapObject(SeatMapObject::NamedObject, 120, 0);
    ark.name = QStringLiteral("Ark");
    for (const SeatMapObject& object : {bound, free, empty, ark})
        canvas->hall().append(object);
    for (const double zoom : {1.0, 0.25, 4.0}) {
        canvas->SetZoom(zoom);
        // Points 10 units into the object and converts from hall to window coordinates at each
        // call, so the same spot of the seat is hit at every zoom tried.
        const auto on = [&](int hx) { return canvas->HallToClient(hx + 10, 10); };
        SCOPED_TRACE(zoom);
        // The last name comes first, both for a member read from the database and for a free name.
        EXPECT_EQ(canvas->SeatNameAt(on(0)), "Cohen Moshe");
        EXPECT_EQ(canvas->SeatNameAt(on(40)), "Levi Dana");
        EXPECT_EQ(canvas->SeatNameAt(on(80)), "");
        EXPECT_EQ(canvas->SeatNameAt(on(120)), "") << "a named object shows its name itself";
        // Sends the tooltip event itself instead of waiting for the pointer to rest, so the check
        // does not hang on the desktop's delay or the real mouse position.
        QHelpEvent help(QEvent::ToolTip, on(0), canvas->mapToGlobal(on(0)));
        QApplication::sendEvent(canvas, &help);
        EXPECT_EQ(QToolTip::text(), "Cohen Moshe");
        QToolTip::hideText();
    }
}

TEST_F(CSeatsMappingDlgTest, SaveWritesAgainARowDeletedBehindTheEditorsBack)
{
    auto editor = open();
    draw(*editor);
    Dialog::answerNextModal(IDOK, QStringLiteral("Main"));
    ASSERT_TRUE(editor->SaveHall());
    // The editor is not told: it still holds the name Main and takes the hall for a stored one. An
    // update would match no row, so the save has to insert it again, and without asking, as no
    // answer is queued. The row then holds both seats drawn.
    execute("DELETE FROM seats_mapping");
    draw(*editor);
    EXPECT_TRUE(editor->SaveHall());
    EXPECT_EQ(QStringList {"Main"}, storedNames());
    EXPECT_EQ(2u, storedObjects("Main"));
}

// The binding dialog ----------------------------------------------------------

class ConnectSeatTest : public CSeatsMappingDlgTest {
protected:
    void SetUp() override
    {
        CSeatsMappingDlgTest::SetUp();
        // One present member and one marked deleted. With Sara the only one to offer, the picker
        // tests can expect exactly her id, and Dan shows that deleted members are neither loaded
        // nor listed.
        execute("INSERT INTO members (id, fname, lname, mname, deleted) VALUES (17, 'Sara', 'Levi', 'Bat-Sheva', 0)");
        execute("INSERT INTO members (id, fname, lname, mname, deleted) VALUES (18, 'Dan', 'Gone', '', 1)");
    }
    // The values are set before Create(), which fills the controls from them. A member of -1
    // stands for a seat bound to no member.
    std::unique_ptr<CSeatsMappingConnectSeatDlg> binding(int member, const char* last, const char* first)
    {
        auto dialog = std::make_unique<CSeatsMappingConnectSeatDlg>(nullptr, &app->database);
        dialog->memberId = member;
        dialog->lastName = QString::fromUtf8(last);
        dialog->firstName = QString::fromUtf8(first);
        dialog->Create();
        return dialog;
    }
    // Typing alone is not enough: the id is looked up when the field loses focus. The event is
    // sent directly, so no real focus change is needed, and processEvents() runs whatever was
    // posted for after it before the test looks at the result.
    static void leaveIdField(CSeatsMappingConnectSeatDlg& dialog, const QString& typed)
    {
        dialog.SetDlgItemText(CSeatsMappingConnectSeatDlg::MemberId, typed);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(dialog.item(CSeatsMappingConnectSeatDlg::MemberId), &out);
        QApplication::processEvents();
    }
};

TEST_F(ConnectSeatTest, ABoundSeatShowsItsMemberAndKeepsIt)
{
    auto dialog = binding(17, "", "");
    EXPECT_EQ(BST_CHECKED, dialog->IsDlgButtonChecked(CSeatsMappingConnectSeatDlg::ToMember));
    EXPECT_EQ("17", dialog->GetDlgItemText(CSeatsMappingConnectSeatDlg::MemberId));
    EXPECT_EQ("Levi", dialog->GetDlgItemText(CSeatsMappingConnectSeatDlg::MemberLastName));
    EXPECT_EQ("Sara", dialog->GetDlgItemText(CSeatsMappingConnectSeatDlg::MemberFirstName));
    EXPECT_EQ("Bat-Sheva", dialog->GetDlgItemText(CSeatsMappingConnectSeatDlg::MemberMiddleName));
    dialog->pressButton(IDOK);
    EXPECT_EQ(IDOK, dialog->endResult());
    EXPECT_EQ(17, dialog->memberId);
    // The member's name is shown in fields of its own, apart from those for a free name, and OK
    // must not copy it into lastName. The seat keeps the id and no second name beside it.
    EXPECT_EQ("", dialog->lastName);
}

TEST_F(ConnectSeatTest, AFreeFirstNameOnlyOpensOnTheNameFields)
{
    // An empty last name must not be taken for no name at all: the first name by itself is enough
    // to select the name option.
    auto dialog = binding(-1, "", "Sara");
    EXPECT_EQ(BST_CHECKED, dialog->IsDlgButtonChecked(CSeatsMappingConnectSeatDlg::ToName));
    EXPECT_EQ("", dialog->GetDlgItemText(CSeatsMappingConnectSeatDlg::LastName));
    EXPECT_EQ("Sara", dialog->GetDlgItemText(CSeatsMappingConnectSeatDlg::FirstName));
}

TEST_F(ConnectSeatTest, ClearingBothNamesUnbindsTheSeat)
{
    auto dialog = binding(-1, "Cohen", "Dan");
    // Blanks count as nothing, so this field and the empty one below leave the seat with neither a
    // member nor a name.
    dialog->SetDlgItemText(CSeatsMappingConnectSeatDlg::LastName, "  ");
    dialog->SetDlgItemText(CSeatsMappingConnectSeatDlg::FirstName, "");
    dialog->pressButton(IDOK);
    EXPECT_EQ(-1, dialog->memberId);
    EXPECT_EQ("", dialog->lastName);
    EXPECT_EQ("", dialog->firstName);
}

TEST_F(ConnectSeatTest, TypedIdsLoadMembersAndRefuseOthers)
{
    struct Case {
        const char* typed;
        int member;
        bool selected; // the field's text selected again for correcting
    };
    // A number that leads to no usable member, deleted like 18 or unknown like 999, has its text
    // selected again so the next keystroke replaces it. Text that is no number, such as 17a, and
    // an empty field bind nobody and are left unselected.
    const Case cases[] = {{"17", 17, false}, {"17a", -1, false}, {"18", -1, true}, {"999", -1, true}, {"", -1, false}};
    for (const Case& c : cases) {
        auto dialog = binding(-1, "", "");
        dialog->show();
        leaveIdField(*dialog, QString::fromUtf8(c.typed));
        EXPECT_EQ(c.member, dialog->memberId) << c.typed;
        auto* edit = static_cast<QLineEdit*>(dialog->item(CSeatsMappingConnectSeatDlg::MemberId));
        EXPECT_EQ(c.selected, edit->hasSelectedText()) << c.typed;
        EXPECT_EQ(c.member == 17 ? "Levi" : "", dialog->GetDlgItemText(CSeatsMappingConnectSeatDlg::MemberLastName));
    }
}

TEST_F(ConnectSeatTest, ThePickerBindsTheMemberChosenFromTheList)
{
    struct Case {
        int answer;
        const char* typed; // what is typed into the picker's search
        int member;
    };
    // A deleted member is not listed, so the picker closes on an empty list.
    const Case cases[] = {{IDOK, "levi", 17}, {IDOK, "Gone", -1}, {IDCANCEL, "", -1}};
    useHebrew();
    for (const Case& c : cases) {
        auto editor = open();
        SeatMapObject* seat = editor->canvas()->hall().append(NewSeatMapObject(SeatMapObject::Seat, 0, 0));
        // A free name is there beforehand, so both outcomes can be told apart: it gives way to a
        // member and stays when the picker brings none.
        seat->name = QStringLiteral("Cohen");
        // The zero delay makes this run as soon as OnConnectSeat() has its dialog's loop going,
        // when the binding dialog is the active modal window. That call does not return before the
        // dialog ends, so the reference to the case stays valid.
        QTimer::singleShot(0, [&c] {
            auto* dialog = qobject_cast<CSeatsMappingConnectSeatDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(nullptr, dialog);
            ASSERT_TRUE(dialog->IsDlgItemEnabled(CSeatsMappingConnectSeatDlg::PickMember));
            // Queued here, with the binding dialog already open, so that the picker takes the
            // answer. Queued before OnConnectSeat(), it would go to the binding dialog.
            Dialog::answerNextModal(c.answer, QString::fromUtf8(c.typed));
            dialog->pressButton(CSeatsMappingConnectSeatDlg::PickMember);
            EXPECT_EQ(c.member == 17 ? "Levi" : "", dialog->GetDlgItemText(CSeatsMappingConnectSeatDlg::MemberLastName));
            dialog->pressButton(IDOK);
        });
        // The result is 1 even when the picker was cancelled, because the binding dialog itself is
        // closed with OK.
        EXPECT_EQ(1, editor->OnConnectSeat(seat)) << c.typed;
        EXPECT_EQ(c.member, seat->memberId) << c.typed;
        EXPECT_EQ(c.member == 17 ? std::nullopt : std::optional<QString>("Cohen"), seat->name) << c.typed;
    }
    EXPECT_FALSE(QImage(QStringLiteral(":/bitmaps/133.png")).isNull());
}

// The picker of the binding dialog comes without the guest: Enter there
// binds no seat to the guest member.
TEST_F(ConnectSeatTest, ThePickerOffersNoGuest)
{
    auto editor = open();
    SeatMapObject* seat = editor->canvas()->hall().append(NewSeatMapObject(SeatMapObject::Seat, 0, 0));
    QStringList listedIds;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CSeatsMappingConnectSeatDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, dialog);
        // Two loops are nested. The inner timer has to be set before PickMember is pressed, as
        // that call blocks until the picker closes; the timer then fires inside the picker's loop.
        // Once Enter has closed the picker, the outer handler goes on to press OK.
        QTimer::singleShot(0, [&] {
            auto* picker = qobject_cast<CSearchMemberDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(nullptr, picker);
            CListBoxEx* list = picker->memberList();
            for (int row = 0; row < list->GetRowCount(); ++row)
                listedIds << list->FindRow(row)->value(0);
            // No row is selected by the test: Enter takes the one member listed, which the seat's
            // id of 17 confirms.
            QTest::keyClick(picker, Qt::Key_Return);
        });
        dialog->pressButton(CSeatsMappingConnectSeatDlg::PickMember);
        dialog->pressButton(IDOK);
    });
    editor->OnConnectSeat(seat);
    EXPECT_EQ(listedIds, QStringList {"17"});
    EXPECT_EQ(17, seat->memberId);
}

TEST_F(ConnectSeatTest, TheEditorWritesTheBindingIntoTheSeat)
{
    auto editor = open();
    SeatMapObject* seat = editor->canvas()->hall().append(NewSeatMapObject(SeatMapObject::Seat, 0, 0));
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CSeatsMappingConnectSeatDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, dialog);
        // Chooses the name option explicitly, and the blanks around the name typed below must be
        // gone when it reaches the seat.
        dialog->CheckDlgButton(CSeatsMappingConnectSeatDlg::ToName, BST_CHECKED);
        dialog->SetDlgItemText(CSeatsMappingConnectSeatDlg::LastName, " Cohen ");
        dialog->pressButton(IDOK);
    });
    EXPECT_EQ(1, editor->OnConnectSeat(seat));
    EXPECT_EQ(-1, seat->memberId);
    EXPECT_EQ(std::optional<QString>("Cohen"), seat->name);

    // A named object is asked for a plain text instead of a member, so a queued answer is enough.
    // The return value tells whether the dialog was accepted: 1 after OK, 0 after Cancel.
    SeatMapObject* door = editor->canvas()->hall().append(NewSeatMapObject(SeatMapObject::NamedObject, 50, 0));
    Dialog::answerNextModal(IDOK, QStringLiteral("Door"));
    EXPECT_EQ(1, editor->OnConnectSeat(door));
    EXPECT_EQ(std::optional<QString>("Door"), door->name);
    Dialog::answerNextModal(IDCANCEL);
    EXPECT_EQ(0, editor->OnConnectSeat(door));
}

// The editor itself ------------------------------------------------------------

TEST_F(CSeatsMappingDlgTest, HebrewBlocksSwitchToLatinAtOnceAndTheChoiceIsKept)
{
    useHebrew();
    auto editor = open();
    CMenu& menu = editor->menuBar()->GetMenu();
    // A block's command is NumbersOnlyCommand plus its number. Block 23 is the first past the 22
    // Hebrew letters, so it shows a star there, while the 23rd Latin letter is W. This makes it a
    // block whose label tells the two sets apart.
    const UINT block23 = CSeatsMappingDlg::NumbersOnlyCommand + 23;
    EXPECT_EQ("*", menu.GetMenuString(block23, MF_BYCOMMAND));
    EXPECT_EQ(SeatLetterSet::Hebrew, editor->canvas()->hall().letters);

    editor->dispatchCommand(CSeatsMappingDlg::ForceLatinCommand);
    EXPECT_EQ("W", menu.GetMenuString(block23, MF_BYCOMMAND));
    EXPECT_EQ(SeatLetterSet::Latin, editor->canvas()->hall().letters);
    editor->pressButton(IDCANCEL);
    EXPECT_TRUE(editor->isEnded());
    EXPECT_TRUE(app->settings.SeatMapping_Force_AZ);

    // The language is still Hebrew, so the W in a new editor can come only from the kept choice.
    auto reopened = open();
    EXPECT_EQ("W", reopened->menuBar()->GetMenu().GetMenuString(block23, MF_BYCOMMAND));
    EXPECT_TRUE(
        reopened->menuBar()->GetMenu().GetMenuState(CSeatsMappingDlg::ForceLatinCommand, MF_BYCOMMAND) & MF_CHECKED);
}

// The tools show only pictures: a screen reader names each as its tip does.
TEST_F(CSeatsMappingDlgTest, EveryToolHasAName)
{
    auto editor = open();
    // New picture tools belong in this list; one left out is not checked.
    for (int id : {CSeatsMappingDlg::AddSeat, CSeatsMappingDlg::AddObject, CSeatsMappingDlg::DuplicateTool,
             CSeatsMappingDlg::DeleteTool, CSeatsMappingDlg::ViewMoveTool, CSeatsMappingDlg::ArrowTool,
             CSeatsMappingDlg::MagnetTool, CSeatsMappingDlg::ZoomIn, CSeatsMappingDlg::ZoomOut,
             CSeatsMappingDlg::ZoomToExtents, CSeatsMappingDlg::ZoomFull, CSeatsMappingDlg::ViewReset,
             CSeatsMappingDlg::LoadTool, CSeatsMappingDlg::SaveTool})
        EXPECT_FALSE(editor->item(id)->accessibleName().isEmpty()) << id;
    EXPECT_EQ(editor->item(CSeatsMappingDlg::ZoomIn)->accessibleName(), Translate("SeatMapping", "MAPPING_ZOOM_IN"));
}

TEST_F(CSeatsMappingDlgTest, TheContextMenuGreysBlockEntriesOnlyWhileNothingIsSelected)
{
    auto editor = open();
    editor->show();
    // Starts at 0, so the check for the grayed bit fails if the timer never ran.
    UINT shownState = 0;
    bool dressed = false;
    // OnCanvasContextMenu() returns when its popup closes, so the state is read from a timer while
    // the popup is up, and closing the popup is what lets the test go on.
    QTimer::singleShot(50, [&] {
        shownState = editor->menuBar()->GetMenu().GetSubMenu(1).GetMenuState(0, MF_BYPOSITION);
        if (QWidget* popup = QApplication::activePopupWidget()) {
            dressed = CWndMenuST::isDressed(qobject_cast<QMenu*>(popup));
            popup->close();
        }
    });
    editor->OnCanvasContextMenu();
    EXPECT_TRUE(shownState & MF_GRAYED);
    EXPECT_TRUE(dressed) << "the program's menu look";
    // The context menu shares the block submenu with the menu bar, so the graying has to be taken
    // back once the popup is gone, or the bar's entries would stay gray.
    CMenu blocks = editor->menuBar()->GetMenu().GetSubMenu(1);
    EXPECT_FALSE(blocks.GetMenuState(0, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_FALSE(blocks.GetMenuState(1, MF_BYPOSITION) & MF_GRAYED);
}

TEST_F(CSeatsMappingDlgTest, TheCanvasFollowsTheWindowsSize)
{
    auto editor = open();
    editor->show();
    for (QSize size : {QSize(900, 700), QSize(640, 480)}) {
        editor->resize(size);
        QApplication::processEvents();
        // The canvas keeps fixed margins inside the body: 13 in width and 112 in height. A body
        // 900 wide gives a canvas of 887. Changing the layout around the canvas means changing
        // these two numbers.
        EXPECT_EQ(editor->body()->width() - 13, editor->canvas()->width());
        EXPECT_EQ(editor->body()->height() - 112, editor->canvas()->height());
    }
}

TEST_F(CSeatsMappingDlgTest, EnterDoesNotCloseAndEscAsksWhenTheHallChanged)
{
    auto editor = open();
    editor->show();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor.get(), &enter);
    EXPECT_FALSE(editor->isEnded());

    draw(*editor);
    // Esc is tried twice with the same changed hall: Cancel keeps the editor open, No closes it
    // without saving.
    Dialog::answerNextModal(IDCANCEL);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(editor.get(), &esc);
    EXPECT_EQ(Translate("Global", "SAVE_PROMPT"), Dialog::lastShownText());
    EXPECT_FALSE(editor->isEnded());
    Dialog::answerNextModal(IDNO);
    QApplication::sendEvent(editor.get(), &esc);
    EXPECT_TRUE(editor->isEnded());
}

TEST_F(CSeatsMappingDlgTest, AddToolsSwitchAddModeAndTheHint)
{
    auto editor = open();
    editor->pressButton(CSeatsMappingDlg::AddSeat);
    EXPECT_TRUE(editor->canvas()->IsAddMode());
    EXPECT_EQ(CSeatsMappingDlg::HintAdding, editor->hintState());
    // Pressing the other add tool switches the kind and releases the first button. Pressing the
    // active one again, below, leaves add mode altogether.
    editor->pressButton(CSeatsMappingDlg::AddObject);
    EXPECT_EQ(SeatMapObject::NamedObject, editor->canvas()->AddKind());
    EXPECT_EQ(BST_UNCHECKED, editor->IsDlgButtonChecked(CSeatsMappingDlg::AddSeat));
    editor->pressButton(CSeatsMappingDlg::AddObject);
    EXPECT_FALSE(editor->canvas()->IsAddMode());
    EXPECT_EQ(BST_UNCHECKED, editor->IsDlgButtonChecked(CSeatsMappingDlg::AddObject));
    editor->pressButton(CSeatsMappingDlg::ViewMoveTool);
    EXPECT_TRUE(editor->canvas()->IsViewMoving());
    EXPECT_EQ(Translate("SeatMapping", "VIEW_MOVING"), editor->GetDlgItemText(CSeatsMappingDlg::Status));
    editor->pressButton(CSeatsMappingDlg::ArrowTool);
    EXPECT_FALSE(editor->canvas()->IsViewMoving());
}

TEST_F(CSeatsMappingDlgTest, DrawNumberBindSaveAndReopen)
{
    auto editor = open();
    editor->show();
    CSeatsMappingWnd* canvas = editor->canvas();
    // The last but one argument is the set of buttons still held, which is empty on release. A
    // move is sent with no button, so it reports none held either, and the canvas has to remember
    // from the press that a band is being drawn.
    const auto mouse = [canvas](QEvent::Type type, Qt::MouseButton button, QPoint p) {
        QMouseEvent event(type, p, canvas->mapToGlobal(p), button,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    };
    // Three seats placed with right clicks, one more with a left click.
    editor->pressButton(CSeatsMappingDlg::AddSeat);
    for (int x : {50, 80, 110}) {
        mouse(QEvent::MouseButtonPress, Qt::RightButton, {x, 50});
        mouse(QEvent::MouseButtonRelease, Qt::RightButton, {x, 50});
    }
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, {140, 50});
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, {140, 50});
    // The right clicks left the tool on, so one press of AddSeat served three seats. The left
    // click placed the fourth and ended add mode, which also lets the next press start a band
    // instead of placing a seat.
    EXPECT_EQ(BST_UNCHECKED, editor->IsDlgButtonChecked(CSeatsMappingDlg::AddSeat));
    ASSERT_EQ(4u, canvas->hall().objects.size());

    // A band over all of them, then block A.
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, {20, 20});
    mouse(QEvent::MouseMove, Qt::NoButton, {200, 80});
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, {200, 80});
    EXPECT_EQ(4u, canvas->hall().selection.size());
    editor->dispatchCommand(CSeatsMappingDlg::NumbersOnlyCommand + 1);
    // Numbers follow the order along the row, so the fourth seat placed, the one furthest right,
    // gets 4.
    EXPECT_EQ(4, canvas->hall().objects[3]->seatNumber);

    // The first seat bound to a guest by a double click.
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, {400, 300});
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, {400, 300});
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CSeatsMappingConnectSeatDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, dialog);
        dialog->SetDlgItemText(CSeatsMappingConnectSeatDlg::LastName, "Cohen");
        dialog->CheckDlgButton(CSeatsMappingConnectSeatDlg::ToName, BST_CHECKED);
        dialog->pressButton(IDOK);
    });
    mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, {50, 50});
    EXPECT_EQ(std::optional<QString>("Cohen"), canvas->hall().objects[0]->name);

    Dialog::answerNextModal(IDOK, QStringLiteral("Main hall"));
    editor->pressButton(CSeatsMappingDlg::SaveTool);
    editor->pressButton(IDCANCEL);
    EXPECT_TRUE(editor->isEnded());

    // Reopened, the editor offers the stored halls by itself, on its own
    // timer, which a busy machine runs late; the first is taken.
    auto reopened = std::make_unique<CSeatsMappingDlg>(nullptr, &app->database);
    Dialog::answerNextModal(IDOK);
    reopened->Create();
    // No pending answer means the chooser has taken it. The condition is tested between rounds of
    // event processing, so the timer's handler has returned by then and the hall can be checked at
    // once.
    EXPECT_TRUE(QTest::qWaitFor([] { return Dialog::pendingPreAnswers() == 0; }, 20000)) << "the chooser was offered";
    EXPECT_EQ("Main hall", reopened->hallName());
    ASSERT_EQ(4u, reopened->canvas()->hall().objects.size());
    EXPECT_EQ(std::optional<QString>("Cohen"), reopened->canvas()->hall().objects[0]->name);
    EXPECT_EQ(1, reopened->canvas()->hall().objects[0]->block);
}

// Renders the editor, the binding dialog and the chooser in English and in
// Hebrew for a human look, when VELMORA_SCREENSHOTS names the folder.
class SeatMapDialogScreenshots : public CSeatsMappingDlgTest { };

TEST_F(SeatMapDialogScreenshots, EditorBindingAndChooser)
{
    const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "VELMORA_SCREENSHOTS is not set";
    QDir().mkpath(folder);
    // The window is shown and its events are processed before the grab, so layout and sizes are
    // settled in the picture.
    const auto save = [&](QWidget* window, const QString& name) {
        window->show();
        QApplication::processEvents();
        EXPECT_TRUE(window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    };
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        // The suffix keeps the picture files of the two languages apart, and the hall names too:
        // the English rows are still stored in the Hebrew round, whose chooser therefore lists
        // four halls.
        const QString language = hebrew ? QStringLiteral("-he") : QStringLiteral("-en");
        storeRow(QStringLiteral("Main hall") + language, WriteHallBlob(std::vector<SeatMapObject>()));
        storeRow(QStringLiteral("Women's gallery") + language, WriteHallBlob(std::vector<SeatMapObject>()));

        auto editor = open();
        SeatMapHall& hall = editor->canvas()->hall();
        SeatMapObject ark = NewSeatMapObject(SeatMapObject::NamedObject, 200, 10);
        ark.width = 160;
        ark.name = hebrew ? QString::fromUtf8("ארון הקודש") : QStringLiteral("Ark");
        hall.append(ark);
        for (int block = 1; block <= 2; ++block) {
            // AssignBlock() works on the selection, so it is emptied for each block; otherwise the
            // first block's seats would be given to the second as well. Each block has 4 rows of 6
            // seats: x runs from 40 to 190 in the first and from 340 to 490 in the second, y from
            // 110 to 230 in both.
            hall.selection.clear();
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 6; ++column)
                    hall.selection.push_back(hall.append(
                        NewSeatMapObject(SeatMapObject::Seat, 40 + (block - 1) * 300 + column * 30, 110 + row * 40)));
            editor->canvas()->AssignBlock(std::uint8_t(block));
        }
        // The ark was appended first as object 0, so object 3 is the third seat of block 1's front
        // row. The selection is set directly, hence the explicit UpdateHint() before the picture
        // is taken.
        hall.selection = {hall.objects[3].get()};
        editor->UpdateHint();
        save(editor.get(), QStringLiteral("seat-map-editor") + language);

        auto binding = std::make_unique<CSeatsMappingConnectSeatDlg>(nullptr, &app->database);
        binding->lastName = QStringLiteral("Cohen");
        binding->Create();
        save(binding.get(), QStringLiteral("seat-binding") + language);

        AutoOpenDatabase::AutoIncrement guard(&app->database);
        CLoadMapDlg chooser(nullptr, app->database.GetDatabase());
        chooser.Create();
        save(&chooser, QStringLiteral("hall-chooser") + language);
    }
}

} // namespace
