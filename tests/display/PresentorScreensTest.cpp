// Display screens kept by name in a real database file: what is written,
// read back, renamed and deleted, and a failing statement that leaves the
// stored screen whole.
#include "AppFixture.h"
#include "DisplayTestSupport.h"

#include "app/PresentorTables.h"
#include "core/AutoOpenDatabase.h"
#include "core/SQLiteTable.h"
#include "display/CPresentorItem_Image.h"
#include "display/CPresentorItem_RichText.h"
#include "display/CPresentorWnd.h"
#include "display/PresentorScreens.h"
#include "ui/CMenu.h"
#include "ui/CRichTextBox.h"

#include <sqlite3.h>

namespace {

class PresentorScreensTest : public AppFixture {
protected:
    // The order counts: the base makes the app, the guard is taken before the database pointer is
    // fetched, and the screens come last because they are given both the database and the surface.
    void SetUp() override
    {
        AppFixture::SetUp();
        guard = std::make_unique<AutoOpenDatabase::AutoIncrement>(&app->database);
        db = app->database.GetDatabase();
        surface = std::make_unique<CPresentorWnd>();
        surface->CreateHandles();
        screens = std::make_unique<PresentorScreens>(db, surface.get());
    }
    // Releases in the reverse order, so the screens go before the surface they work on, and the
    // guard before the app whose database it refers to.
    void TearDown() override
    {
        screens.reset();
        surface.reset();
        guard.reset();
        AppFixture::TearDown();
    }
    // Returns the first column of the result in the query's order. ResetRow already stands on the
    // first row, hence the do loop; when it returns false the list stays empty.
    QStringList column(const QString& sql)
    {
        QStringList values;
        SQLite::Table table = db->QueryTable(sql);
        if (table.ResetRow()) {
            do
                values << table.Value(0);
            while (table.NextRow());
        }
        return values;
    }
    // A text item, then a picture item. The text's interval 50, step 2, mode 2 and border 1 and
    // the picture's unlike stretch and constrain flags make a lost or default value show after a
    // reload.
    void addTwoItems()
    {
        surface->AddRichTextItem(10, 20, 300, 100, rtfLines(1, QStringLiteral("Shalom")), 0x00FF00, 50, 2, 2, true, 1,
            0x0000FF);
        surface->AddImageItem(400, 50, 120, 80, solidPicture(12, 8), 0xFFFFFF, false, true, 0, 0);
    }
    std::unique_ptr<AutoOpenDatabase::AutoIncrement> guard;
    SQLite::Database* db = nullptr;
    std::unique_ptr<CPresentorWnd> surface;
    std::unique_ptr<PresentorScreens> screens;
};

TEST_F(PresentorScreensTest, TheTablesAreMadeOnceAndNothingHappensWithoutAConnection)
{
    // Dropped first, so that the first call really has to make the tables; the second finds them
    // there and must still succeed.
    db->Execute(QStringLiteral("DROP TABLE presentor_items; DROP TABLE presentor_main"));
    EXPECT_EQ(SQLITE_OK, CreatePresentorTables(db));
    EXPECT_EQ(SQLITE_OK, CreatePresentorTables(db));
    EXPECT_EQ(QStringList({"presentor_items", "presentor_main"}),
        column("SELECT name FROM sqlite_master WHERE type='table' AND name LIKE 'presentor%' ORDER BY name"));
    // Without a connection there is nothing to create, which counts as success, while saving and
    // loading report false.
    EXPECT_EQ(SQLITE_OK, CreatePresentorTables(nullptr));
    PresentorScreens closed(nullptr, surface.get());
    EXPECT_FALSE(closed.SavePresentation(QStringLiteral("x")));
    EXPECT_FALSE(closed.LoadPresentation(QStringLiteral("x")));
}

TEST_F(PresentorScreensTest, SaveAsCleansTheTypedName)
{
    struct Case {
        QString typed;
        QString stored; // empty: nothing is written
    };
    const QString seventy = QStringLiteral("S").repeated(70);
    // Blanks around the name are cut, 70 letters are shortened to 64, and a name of blanks alone
    // is refused. The refused one comes last, so that the check after the loop can see the name
    // before it still current.
    const Case cases[] = {
        {QStringLiteral("  Levi's screen "), QStringLiteral("Levi's screen")},
        {seventy, seventy.left(64)},
        {QStringLiteral("   "), QString()},
    };
    for (const Case& c : cases) {
        // Empties the table so that a case sees only the row it wrote itself.
        db->Execute(QStringLiteral("DELETE FROM presentor_main"));
        // The answer is queued before the call that opens the dialog, as that call returns only
        // when the dialog is done.
        Dialog::answerNextModal(IDOK, c.typed);
        EXPECT_EQ(!c.stored.isEmpty(), screens->SavePresentationAs()) << c.typed.toStdString();
        const QStringList stored = column("SELECT name FROM presentor_main");
        EXPECT_EQ(c.stored.isEmpty() ? QStringList() : QStringList {c.stored}, stored);
        if (!c.stored.isEmpty()) {
            EXPECT_EQ(c.stored, screens->currentName());
        }
    }
    // The blank name left the last good one current.
    EXPECT_EQ(seventy.left(64), screens->currentName());
}

TEST_F(PresentorScreensTest, AScreenWithAnApostropheGoesRoundIntact)
{
    // An apostrophe ends a text literal in SQL, so a name put into a statement unescaped would
    // break it when saving, loading, renaming or deleting.
    const QString name = QStringLiteral("Cohen's 'hall'");
    surface->SetBackgroundColor(0x123456);
    surface->SetResolution(1024, 768, false);
    addTwoItems();
    ASSERT_TRUE(screens->SavePresentation(name));

    // Loads into a second surface, so what is compared below can have come only from the database.
    CPresentorWnd other;
    other.CreateHandles();
    PresentorScreens reader(db, &other);
    ASSERT_TRUE(reader.LoadPresentation(name));
    EXPECT_EQ(name, reader.currentName());
    EXPECT_TRUE(reader.canRenameOrDelete());
    // Loading sets the colour, the size and the items, yet must not leave the surface marked as
    // changed.
    EXPECT_FALSE(other.IsChanged());
    EXPECT_EQ(COLORREF(0x123456), other.GetBackgroundColor());
    EXPECT_EQ(QSize(1024, 768), other.GetResolution());
    ASSERT_EQ(2u, other.GetItems().size());
    // The items come back in the order they were added: text in front, picture at the back.
    const PresentorItemNode& text = other.GetItems().front();
    const auto* rich = dynamic_cast<const CPresentorItem_RichText*>(text.item.get());
    ASSERT_TRUE(rich);
    EXPECT_EQ(QRect(10, 20, 300, 100), text.designRect);
    EXPECT_EQ(50, rich->GetScrollInterval());
    EXPECT_EQ(2, rich->GetScrollStep());
    EXPECT_EQ(2, rich->GetScrollMode());
    EXPECT_TRUE(rich->GetScrollDown());
    EXPECT_EQ(1, rich->GetBorderStyle());
    EXPECT_EQ(COLORREF(0x0000FF), rich->GetBorderColor());
    EXPECT_TRUE(rich->GetRichTextBox()->toPlainText().contains(QStringLiteral("Shalom")));
    const PresentorItemNode& image = other.GetItems().back();
    EXPECT_EQ(2, image.item->GetItemType());
    EXPECT_FALSE(image.item->GetImageStretch());
    EXPECT_TRUE(image.item->GetImageConstrain());
    EXPECT_EQ(QSize(12, 8), image.item->GetBackgroundImage().size());

    // Items belong to a screen by its name in their parent column, so a rename has to change both
    // tables. The new name has an apostrophe as well.
    Dialog::answerNextModal(IDOK, QStringLiteral("Levi's screen"));
    ASSERT_TRUE(reader.RenamePresentation());
    EXPECT_EQ(QStringList {"Levi's screen"}, column("SELECT name FROM presentor_main"));
    EXPECT_EQ(QStringList({"Levi's screen", "Levi's screen"}), column("SELECT parent FROM presentor_items"));
    // Deleting asks first; the queued Yes confirms it.
    Dialog::answerNextModal(IDYES);
    ASSERT_TRUE(reader.DeletePresentation());
    EXPECT_TRUE(column("SELECT name FROM presentor_main").isEmpty());
    EXPECT_TRUE(column("SELECT id FROM presentor_items").isEmpty());
    EXPECT_EQ(2u, other.GetItems().size()); // the items stay as an unnamed screen
    EXPECT_FALSE(reader.canRenameOrDelete());
}

TEST_F(PresentorScreensTest, SavingAgainGivesNewIdsAndAnEmptyScreenNoItems)
{
    addTwoItems();
    ASSERT_TRUE(screens->SavePresentation(QStringLiteral("Main")));
    const QStringList first = column("SELECT id FROM presentor_items ORDER BY id");
    // Saving under the same name replaces the rows: there are still two, not four, and both ids
    // are above the earlier ones.
    ASSERT_TRUE(screens->SavePresentation(QStringLiteral("Main")));
    const QStringList second = column("SELECT id FROM presentor_items ORDER BY id");
    ASSERT_EQ(2, second.size());
    EXPECT_GT(second.front().toInt(), first.back().toInt());

    // A screen without items keeps its own row, while the items of the earlier save are removed.
    surface->RemoveAllItems();
    ASSERT_TRUE(screens->SavePresentation(QStringLiteral("Main")));
    EXPECT_EQ(QStringList {"Main"}, column("SELECT name FROM presentor_main"));
    EXPECT_TRUE(column("SELECT id FROM presentor_items").isEmpty());
}

TEST_F(PresentorScreensTest, ATextItemKeepsItsPictureAndItsFlags)
{
    auto* text = surface->AddRichTextItem(0, 0, 200, 100, rtfLines(1), 0xFFFFFF, 70, 3, 0, false, 2, 0);
    // The two flags differ, so a mix-up of their columns would show.
    text->SetBackgroundImage(solidPicture(30, 20, Qt::blue), false, true);
    ASSERT_TRUE(screens->SavePresentation(QStringLiteral("Pictured")));
    // Clears the surface, so the front item checked below is the one read from the database.
    surface->RemoveAllItems();
    ASSERT_TRUE(screens->LoadPresentation(QStringLiteral("Pictured")));
    const CPresentorItem_Base* loaded = surface->GetItems().front().item.get();
    EXPECT_EQ(QSize(30, 20), loaded->GetBackgroundImage().size());
    EXPECT_EQ(QColor(Qt::blue).rgb(), loaded->GetBackgroundImage().pixel(5, 5));
    EXPECT_FALSE(loaded->GetImageStretch());
    EXPECT_TRUE(loaded->GetImageConstrain());
}

TEST_F(PresentorScreensTest, ANameNoLongerStoredLeavesTheSurfaceAndClearsTheName)
{
    addTwoItems();
    ASSERT_TRUE(screens->SavePresentation(QStringLiteral("Gone")));
    ASSERT_TRUE(screens->LoadPresentation(QStringLiteral("Gone")));
    // Only the screen's row goes; the rows of its items stay, and yet the load must fail. The two
    // items on the surface stay too, but with the name cleared there is nothing left to rename or
    // delete.
    db->Execute(QStringLiteral("DELETE FROM presentor_main"));
    EXPECT_FALSE(screens->LoadPresentation(QStringLiteral("Gone")));
    EXPECT_TRUE(screens->currentName().isEmpty());
    EXPECT_FALSE(screens->canRenameOrDelete());
    EXPECT_EQ(2u, surface->GetItems().size());
}

TEST_F(PresentorScreensTest, RenamingOntoAnExistingNameIsRefusedAndChangesNothing)
{
    addTwoItems();
    ASSERT_TRUE(screens->SavePresentation(QStringLiteral("Other")));
    ASSERT_TRUE(screens->SavePresentation(QStringLiteral("Mine")));
    ASSERT_TRUE(screens->LoadPresentation(QStringLiteral("Mine")));
    // Two dialogs are expected, so two answers are queued in their order: the new name, then the
    // message refusing it. No answer left over shows that both were opened.
    Dialog::answerNextModal(IDOK, QStringLiteral("Other"));
    Dialog::answerNextModal(IDOK); // the name error
    EXPECT_FALSE(screens->RenamePresentation());
    EXPECT_EQ(0, Dialog::pendingPreAnswers());
    EXPECT_EQ(QString("Mine"), screens->currentName());
    // Both tables are checked, since a rename that got halfway could have moved items to the other
    // screen.
    EXPECT_EQ(QStringList({"Mine", "Other"}), column("SELECT name FROM presentor_main ORDER BY name"));
    EXPECT_EQ(QStringList({"Mine", "Mine", "Other", "Other"}),
        column("SELECT parent FROM presentor_items ORDER BY parent"));
}

TEST_F(PresentorScreensTest, AStatementFailingMidSaveLeavesTheStoredScreenWhole)
{
    addTwoItems();
    ASSERT_TRUE(screens->SavePresentation(QStringLiteral("Whole")));
    // Joins id and x into one text per row. The ids matter, because a completed save would have
    // given the same items new ones.
    const QStringList before = column("SELECT id || ',' || x FROM presentor_items ORDER BY id");
    // The trigger refuses only an item at x 666. The two items already stored do not match it, so
    // it is the new picture that makes the save fail.
    db->Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON presentor_items WHEN NEW.x = 666 "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // A change of colour that must be undone along with the items: 16777215, read back below, is
    // 0xFFFFFF from the first save.
    surface->SetBackgroundColor(0x000000);
    surface->AddImageItem(666, 0, 50, 50, QImage(), 0xFFFFFF, true, true, 0, 0);
    Dialog::answerNextModal(IDOK);
    EXPECT_FALSE(screens->SavePresentation(QStringLiteral("Whole")));
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "told";
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "SAVE_FAILED")) << "a refusal of no known cause";
    EXPECT_EQ(before, column("SELECT id || ',' || x FROM presentor_items ORDER BY id"));
    EXPECT_EQ(QStringList {"16777215"}, column("SELECT bkcolor FROM presentor_main"));
    // The failed save must also end its transaction, or later statements would still run inside
    // it.
    EXPECT_FALSE(db->InTransaction());
}

TEST_F(PresentorScreensTest, TheLoadMenuListsTheNamesInOrderAndNewEmptiesTheSurface)
{
    // Saved out of alphabetical order, so that the menu has to sort them.
    for (const char* name : {"Zevulun", "Asher", "Menashe"})
        ASSERT_TRUE(screens->SavePresentation(QString::fromLatin1(name)));
    CMenu menu;
    menu.CreatePopupMenu();
    // An entry from before the refresh; the count of 3 shows that it was removed and not added to.
    menu.AppendMenu(MF_STRING, 1, QStringLiteral("stale"));
    screens->RefreshLoadMenu(menu);
    ASSERT_EQ(3, menu.GetMenuItemCount());
    EXPECT_EQ(QStringLiteral("Asher"), menu.GetMenuString(0, MF_BYPOSITION));
    EXPECT_EQ(QStringLiteral("Zevulun"), menu.GetMenuString(2, MF_BYPOSITION));
    // Command ids count up from kFirstLoadCommand in menu order, so Menashe at position 1 has the
    // first id plus 1.
    EXPECT_EQ(UINT(PresentorScreens::kFirstLoadCommand + 1), menu.GetMenuItemID(1));

    addTwoItems();
    surface->SetBackgroundColor(0x112233);
    // Starting anew drops the items, turns the background from 0x112233 to white and forgets the
    // name left by the last save.
    screens->NewPresentation();
    EXPECT_TRUE(surface->GetItems().empty());
    EXPECT_EQ(COLORREF(0xFFFFFF), surface->GetBackgroundColor());
    EXPECT_FALSE(screens->isLoaded());
    EXPECT_TRUE(screens->currentName().isEmpty());
}

} // namespace
