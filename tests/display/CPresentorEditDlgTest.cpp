// The designer on a real data file: adding items where the frame shows the
// surface, changing the design resolution, the item menu and the stacking
// order, keeping screens, and what closing asks.
#include "AppFixture.h"
#include "DisplayTestSupport.h"
#include "TypeAtEachPrompt.h"

#include "core/AutoOpenDatabase.h"
#include "core/SettingsTable.h"
#include "core/SQLiteTable.h"
#include "display/CPresentorConfigDlg.h"
#include "display/CPresentorEditDlg.h"
#include "display/CPresentorItem_Base.h"
#include "display/CPresentorItem_Image.h"
#include "display/CPresentorItem_RichText.h"
#include "display/CPresentorWnd.h"
#include "display/CPresentorWnd_Scroll.h"
#include "display/DesignResolutions.h"
#include "platform/widgets/CColourPicker.h"
#include "ui/CMenu.h"
#include "ui/CMenuBarST.h"
#include "ui/CRichTextBox.h"
#include "ui/CWndMenuST.h"
#include "ui/ChooseFileToOpen.h"

#include <QComboBox>
#include <QFile>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QMenu>
#include <QApplication>

namespace {

// The guard is taken before any designer exists and given back after the last one is gone, because
// the designer works on the database pointer it received. Tests open the designer themselves, so
// that they can first set the language or write a setting.
class PresentorEditDlgTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        guard = std::make_unique<AutoOpenDatabase::AutoIncrement>(&app->database);
    }
    void TearDown() override
    {
        // A global answer; left in place, it would reach the next test's file picker.
        ChooseFileToOpenAnswer = nullptr;
        designer.reset();
        guard.reset();
        AppFixture::TearDown();
    }
    // Makes a new designer and drops the one before it, so references from an earlier call are
    // dead afterwards. The events are processed so that pending layout work is done before a test
    // measures anything.
    CPresentorEditDlg& open()
    {
        designer = std::make_unique<CPresentorEditDlg>(nullptr, app->database.GetDatabase());
        designer->Create();
        QCoreApplication::processEvents();
        return *designer;
    }
    // Needs a designer, so open() has to come first.
    CPresentorWnd& surface() { return *designer->surface(); }
    // The name is fixed: a second call in the same test overwrites the first picture.
    QString pictureFile(int width, int height)
    {
        const QString path = data.file(QStringLiteral("picture.png"));
        solidPicture(width, height, Qt::blue).save(path);
        return path;
    }
    // Adds straight to the surface, without the designer's button. The new item becomes the
    // selected one, which several tests rely on. The values after the text are a white background,
    // interval 70, step 3, scroll mode 0, upward scrolling, border style 2 and grey.
    CPresentorItem_RichText* addText(QRect r)
    {
        return surface().AddRichTextItem(r.x(), r.y(), r.width(), r.height(), rtfLines(1), 0xFFFFFF, 70, 3, 0, false,
            2, 0x808080);
    }
    // As above for a picture, with both stretch and constrain on. The picture measures 40 by 30
    // whatever the rectangle is.
    CPresentorItem_Image* addImage(QRect r)
    {
        return surface().AddImageItem(r.x(), r.y(), r.width(), r.height(), solidPicture(40, 30), 0xFFFFFF, true, true,
            2, 0x808080);
    }
    // Items are saved from the bottom of the stack to the top, so ordering by id gives the
    // stacking order. Type 1 is a text and type 2 a picture.
    QStringList itemTypesInSavedOrder(const QString& screen)
    {
        QStringList types;
        SQLite::Table table = app->database.GetDatabase()->QueryTable(
            QStringLiteral("select type from presentor_items where parent='%1' order by id").arg(screen));
        // The loop body runs before the first step to a next row, so it may only be entered when
        // there is a first row.
        if (table.ResetRow()) {
            do
                types << table.Value(0);
            while (table.NextRow());
        }
        return types;
    }

    std::unique_ptr<AutoOpenDatabase::AutoIncrement> guard;
    std::unique_ptr<CPresentorEditDlg> designer;
};

TEST_F(PresentorEditDlgTest, OpensOnAnUnnamedWhiteScreenAt800x600)
{
    CPresentorEditDlg& window = open();
    EXPECT_EQ(surface().GetResolution(), QSize(800, 600));
    EXPECT_EQ(surface().GetBackgroundColor(), 0xFFFFFFu);
    EXPECT_FALSE(surface().IsChanged());
    EXPECT_EQ(window.resolutionBox()->count(), 22);
    EXPECT_EQ(window.resolutionBox()->currentIndex(), 0);
    // The state is a set of flags, so greyed is tested as one bit of it. Renaming and deleting
    // need a stored screen, and a new one has no name yet.
    CMenu actions = window.menuBar()->GetMenu().GetSubMenu(0);
    for (UINT command : {CPresentorEditDlg::RenameCommand, CPresentorEditDlg::DeleteCommand})
        EXPECT_TRUE(actions.GetMenuState(command, MF_BYCOMMAND) & MF_GRAYED) << command;
    EXPECT_EQ(window.menuBar()->GetMenu().GetMenuString(1, MF_BYPOSITION), QStringLiteral("Open &Calendar"));
    EXPECT_EQ(window.surfaceFrame()->GetContent(), &surface());
}

TEST_F(PresentorEditDlgTest, AddTextFillsAFrameSmallerThanTheDefaultItem)
{
    CPresentorEditDlg& window = open();
    // Makes the frame smaller than 200 by 200, the size a new item would otherwise have. The
    // assertions below make sure that this case really arises.
    window.surfaceFrame()->resize(180, 150);
    QCoreApplication::processEvents();
    const QRect visible = window.VisiblePart();
    ASSERT_LT(visible.width(), 200);
    ASSERT_LT(visible.height(), 200);
    window.pressButton(CPresentorEditDlg::AddText);
    ASSERT_EQ(surface().GetItems().size(), 1u);
    // The newest item is at the back of the list, which is also the top of the stack.
    const PresentorItemNode& node = surface().GetItems().back();
    EXPECT_EQ(node.designRect, visible);
    auto* text = dynamic_cast<CPresentorItem_RichText*>(node.item.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetScrollInterval(), 70);
    EXPECT_EQ(text->GetScrollStep(), 3);
    EXPECT_EQ(text->GetBorderStyle(), CPresentorItem_Base::BorderLine);
    EXPECT_EQ(text->GetBorderColor(), 0x808080u);
    EXPECT_TRUE(surface().IsChanged());
}

// The frame of a new text box shows on all four sides of the white screen,
// not only its top and left edges.
TEST_F(PresentorEditDlgTest, ANewTextBoxIsFramedAllRound)
{
    CPresentorEditDlg& window = open();
    window.show();
    window.pressButton(CPresentorEditDlg::AddText);
    ASSERT_EQ(surface().GetItems().size(), 1u);
    QWidget* item = surface().GetItems().back().item.get();
    // The width and height come from the drawn image, not from the widget, because on a scaled
    // display the image has more pixels than the widget has units.
    const QImage drawn = item->grab().toImage();
    const int w = drawn.width(), h = drawn.height();
    ASSERT_GT(w, 10);
    ASSERT_GT(h, 10);
    // The middle of each side. The right and bottom points are the last pixels, at w - 1 and h -
    // 1, where a frame drawn one pixel too wide would be cut off.
    const struct {
        const char* side;
        QPoint at;
    } edges[] = {{"left", {0, h / 2}}, {"top", {w / 2, 0}}, {"right", {w - 1, h / 2}}, {"bottom", {w / 2, h - 1}}};
    for (const auto& edge : edges)
        EXPECT_EQ(drawn.pixelColor(edge.at), QColor(0x80, 0x80, 0x80)) << edge.side;
}

TEST_F(PresentorEditDlgTest, AddImageTakesThePictureUpToWhatTheFrameShows)
{
    CPresentorEditDlg& window = open();
    surface().SetResolution(600, 400, false); // the frame shows all of it: 600 x 400 visible
    // The scroll bars and the pending layout have to catch up with the new resolution before the
    // visible part is measured.
    window.surfaceFrame()->UpdateScrollBars();
    QCoreApplication::processEvents();
    ASSERT_EQ(window.VisiblePart(), QRect(0, 0, 600, 400));
    // Larger than the visible part both ways: the item is cut to 600 by 400, while the picture
    // inside keeps its full 1000 by 800.
    const QString path = pictureFile(1000, 800);
    ChooseFileToOpenAnswer = [path] { return path; };
    window.pressButton(CPresentorEditDlg::AddImage);
    ASSERT_EQ(surface().GetItems().size(), 1u);
    const PresentorItemNode& node = surface().GetItems().back();
    EXPECT_EQ(node.designRect, QRect(0, 0, 600, 400));
    EXPECT_EQ(node.item->GetBackgroundImage().size(), QSize(1000, 800));
    EXPECT_TRUE(node.item->GetImageStretch());
    EXPECT_TRUE(node.item->GetImageConstrain());

    // A file that is no picture, and a cancelled picker, add nothing.
    QFile broken(data.file(QStringLiteral("broken.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    for (const QString& answer : {broken.fileName(), QString()}) {
        // The count stays at the one picture added above, for the unreadable file as for the empty
        // path.
        ChooseFileToOpenAnswer = [answer] { return answer; };
        window.pressButton(CPresentorEditDlg::AddImage);
        EXPECT_EQ(surface().GetItems().size(), 1u) << answer.toStdString();
    }
}

TEST_F(PresentorEditDlgTest, ANewResolutionAppliesWithYesAndWithNoAndOnlyYesMovesTheItems)
{
    const int entry = DesignResolutionList().indexOf(QStringLiteral("1280x1080 (~5:4)"));
    // A text missing from the list gives -1, which must not be passed on as an entry.
    ASSERT_GE(entry, 0);
    for (const int answer : {IDYES, IDNO}) {
        CPresentorEditDlg& window = open();
        addText(QRect(100, 100, 200, 100));
        // The answer is laid down beforehand, because the call below does not return until its
        // question is answered.
        Dialog::answerNextModal(answer);
        window.OnResolutionSelected(entry);
        EXPECT_EQ(Dialog::lastShownText(), Translate("Presentor", "RESOLUTION_STRETCH_CONFIRM"));
        EXPECT_EQ(surface().GetResolution(), QSize(1280, 1080)) << answer;
        EXPECT_EQ(surface().size(), QSize(1280, 1080));
        // From 800 x 600 to 1280 x 1080 the factors are 1.6 across and 1.8 down: 100 becomes 160
        // and 180, the width 200 becomes 320, and the height 100 becomes 180. With No the
        // resolution changes just the same, but the rectangle stays.
        const QRect expected = answer == IDYES ? QRect(160, 180, 320, 180) : QRect(100, 100, 200, 100);
        EXPECT_EQ(surface().GetItems().front().designRect, expected) << answer;
    }
}

TEST_F(PresentorEditDlgTest, ClosingWithChangesStaysOnCancelAndOnAnUnnamedSaveThatIsCancelled)
{
    CPresentorEditDlg& window = open();
    window.pressButton(CPresentorEditDlg::AddText);
    // Cancel at the save question leaves the designer open with its changes.
    Dialog::answerNextModal(IDCANCEL);
    window.pressButton(IDOK);
    EXPECT_FALSE(window.isEnded());
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "SAVE_PROMPT"));

    Dialog::answerNextModal(IDYES); // save...
    // Answers are used up in the order they were laid down: the first goes to the save question,
    // the second to the name prompt. None left over shows that both were asked.
    Dialog::answerNextModal(IDCANCEL); // ...but give it no name
    window.pressButton(IDOK);
    EXPECT_FALSE(window.isEnded());
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "the name was asked for";
    // Cancelling the name has to leave no half-saved screen in the table.
    EXPECT_EQ(scalar("select count(*) from presentor_main"), 0);

    // With No the changes are given up and the window ends. The close box reports IDCANCEL,
    // whereas the OK button reports IDOK, as the test of the fit-text switch shows.
    Dialog::answerNextModal(IDNO);
    window.close(); // the close box
    EXPECT_TRUE(window.isEnded());
    EXPECT_EQ(window.endResult(), IDCANCEL);
}

// Saving and renaming ask what the name is of, as the hall's prompt does.
TEST_F(PresentorEditDlgTest, SavingAsksForTheNameOfThePresentation)
{
    // Set before the designer is opened, so that its texts are Hebrew from the start.
    useHebrew();
    CPresentorEditDlg& window = open();
    window.pressButton(CPresentorEditDlg::AddText);
    // The helper types one name into each prompt and returns what each showed: its label and the
    // text already in the edit. A first save starts empty.
    QList<ShownPrompt> shown
        = typeAtEachPrompt({"Shabbat"}, [&] { window.dispatchCommand(CPresentorEditDlg::SaveAsCommand); });
    EXPECT_EQ(shown, (QList<ShownPrompt> {{QStringLiteral(u"שם המצגת:"), ""}}));
    EXPECT_EQ(scalar("select count(*) from presentor_main where name='Shabbat'"), 1);
    // No name is supplied this time; what counts is that the prompt comes up with the current name
    // filled in.
    shown = typeAtEachPrompt({}, [&] { window.dispatchCommand(CPresentorEditDlg::RenameCommand); });
    EXPECT_EQ(shown, (QList<ShownPrompt> {{QStringLiteral(u"שם המצגת:"), "Shabbat"}}));
}

TEST_F(PresentorEditDlgTest, ClosingStoresTheFitTextSwitch)
{
    // Written before the designer opens, since that is when the switch is read.
    execute("replace into settings (name, value) values ('presentor_fit_text_for_resolution', 1)");
    CPresentorEditDlg& window = open();
    EXPECT_TRUE(surface().GetFitText());
    surface().SetFitText(false);
    // No answer is laid down: a changed switch is stored as a setting and does not bring up the
    // save question.
    window.pressButton(IDOK);
    EXPECT_TRUE(window.isEnded());
    EXPECT_EQ(window.endResult(), IDOK);
    // The default of -1 tells a missing row from a stored 0.
    EXPECT_EQ(GetSettingInt(QStringLiteral("presentor_fit_text_for_resolution"), -1), 0);
}

TEST_F(PresentorEditDlgTest, EnterNeverClosesTheDesigner)
{
    CPresentorEditDlg& window = open();
    // The focus is put on the OK button, where Enter would be most likely to press it. Qt reports
    // the main key and the one on the number pad as different keys, so both are tried.
    window.item(IDOK)->setFocus();
    QTest::keyClick(&window, Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_Enter);
    EXPECT_FALSE(window.isEnded());
}

TEST_F(PresentorEditDlgTest, BringToFrontIsSavedLastAndIsOnTopAfterLoading)
{
    CPresentorEditDlg& window = open();
    // The two rectangles overlap from (100, 100) to (250, 250), so the point (150, 150) used
    // further down lies in both.
    addText(QRect(50, 50, 200, 200));
    addImage(QRect(100, 100, 200, 200));
    surface().SelectItem(surface().GetItems().front().item.get()); // the text, beneath the picture
    window.OnItemMenuCommand(CPresentorEditDlg::BringToFrontCommand);
    EXPECT_EQ(surface().GetItems().back().item->GetItemType(), 1);
    // The second argument is the name typed into the prompt. The answer must be in place before
    // SavePresentation, which waits for it.
    Dialog::answerNextModal(IDOK, QStringLiteral("Hall"));
    ASSERT_TRUE(window.SavePresentation());
    EXPECT_EQ(itemTypesInSavedOrder(QStringLiteral("Hall")), QStringList({"2", "1"}));

    // Empties the surface first, so that the items found afterwards come from the database.
    window.NewPresentation();
    window.LoadPresentation(QStringLiteral("Hall"));
    ASSERT_EQ(surface().GetItems().size(), 2u);
    // childAt returns the topmost widget at that point, so this checks the real stacking and not
    // just the order of the list.
    QWidget* top = surface().childAt(QPoint(150, 150));
    EXPECT_EQ(top, surface().GetItems().back().item.get());
    EXPECT_EQ(surface().GetItems().back().item->GetItemType(), 1);
    CMenu actions = window.menuBar()->GetMenu().GetSubMenu(0);
    EXPECT_FALSE(actions.GetMenuState(CPresentorEditDlg::RenameCommand, MF_BYCOMMAND) & MF_GRAYED);
    // The stored screens are listed in this submenu, and the first of them has the command 40000.
    EXPECT_EQ(actions.GetSubMenu(1).GetMenuString(40000, MF_BYCOMMAND), QStringLiteral("Hall"));
}

TEST_F(PresentorEditDlgTest, TheItemMenuOffersWhatTheSelectionAllows)
{
    CPresentorEditDlg& window = open();
    CPresentorItem_Base* text = addText(QRect(10, 10, 100, 100));
    CPresentorItem_Base* image = addImage(QRect(200, 10, 100, 100));
    struct Case {
        CPresentorItem_Base* selected;
        bool arrange, editText, remove;
    };
    // With nothing selected only the properties stay available, since they also cover the screen
    // itself. Editing text is offered for a text item alone.
    const Case cases[] = {{nullptr, false, false, false}, {text, true, true, true}, {image, true, false, true}};
    for (const Case& c : cases) {
        surface().SelectItem(c.selected);
        // The entries are set from the selection at this moment, so this has to follow each change
        // of the selection.
        window.EnableItemMenuEntries();
        const auto enabled = [&](UINT command) {
            return !(window.itemMenu().GetMenuState(command, MF_BYCOMMAND) & MF_GRAYED);
        };
        EXPECT_EQ(enabled(CPresentorEditDlg::SendToBackCommand), c.arrange);
        EXPECT_EQ(enabled(CPresentorEditDlg::BringToFrontCommand), c.arrange);
        EXPECT_EQ(enabled(CPresentorEditDlg::EditTextCommand), c.editText);
        EXPECT_TRUE(enabled(CPresentorEditDlg::PropertiesCommand));
        EXPECT_EQ(enabled(CPresentorEditDlg::RemoveCommand), c.remove);
    }
}

TEST_F(PresentorEditDlgTest, TheItemMenuHasTheProgramsMenuLook)
{
    CPresentorEditDlg& window = open();
    surface().SelectItem(addText(QRect(10, 10, 100, 100)));
    bool dressed = false;
    // ShowItemMenu does not return while the menu is open, so the check is queued beforehand and
    // runs inside the menu's own event loop. It also has to close the menu, or the test would
    // hang.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        dressed = CWndMenuST::isDressed(menu);
        menu->close();
    });
    window.ShowItemMenu();
    EXPECT_TRUE(dressed);
}

TEST_F(PresentorEditDlgTest, ADoubleClickEditsATextItemAndDoesNothingOnAPicture)
{
    CPresentorEditDlg& window = open();
    addImage(QRect(200, 10, 100, 100));
    surface().SetChanged(false);
    Dialog::answerNextModal(IDOK);
    // Sends the message that asks for editing, in place of a real double click. The picture just
    // added is the selected item.
    window.SendMessage(WM_PRESENTOR_EDIT_ITEM);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 1) << "no editor opened for a picture";
    // The unused answer is taken away, or it would go to the editor opened next.
    Dialog::clearPreAnswers();

    CPresentorItem_RichText* text = addText(QRect(10, 10, 150, 100));
    const QString before = text->GetRichTextBox()->toPlainText();
    surface().SetChanged(false);
    // Cancel must leave both the text and the changed flag as they were.
    Dialog::answerNextModal(IDCANCEL);
    window.SendMessage(WM_PRESENTOR_EDIT_ITEM);
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    EXPECT_EQ(text->GetRichTextBox()->toPlainText(), before);
    EXPECT_FALSE(surface().IsChanged());

    // OK marks the screen as changed even though the text is the same, because the editor's
    // content is taken over without a comparison.
    Dialog::answerNextModal(IDOK);
    window.SendMessage(WM_PRESENTOR_EDIT_ITEM);
    EXPECT_EQ(text->GetRichTextBox()->toPlainText(), before);
    EXPECT_TRUE(surface().IsChanged()) << "OK takes the editor's text";
}

// The new order and the screen's colour are part of what is saved, so
// closing asks before they are lost.
TEST_F(PresentorEditDlgTest, AnOrderOrFrameColourChangeAsksAtClosing)
{
    // The picture is added last and is therefore both selected and already on top. Bringing it to
    // the front has to ask at closing all the same.
    const std::function<void(CPresentorEditDlg&)> changes[] = {
        [](CPresentorEditDlg& w) { w.OnItemMenuCommand(CPresentorEditDlg::SendToBackCommand); },
        [](CPresentorEditDlg& w) { w.OnItemMenuCommand(CPresentorEditDlg::BringToFrontCommand); },
        [](CPresentorEditDlg& w) {
            // The properties window has to be shown first: its colour picker is reached through
            // it.
            w.ShowItemProperties();
            auto* picker = static_cast<CColourPicker*>(w.properties()->item(CPresentorConfigDlg::FrameColour));
            picker->SetColour(RGB(0, 0, 80));
            emit picker->colourChanged(RGB(0, 0, 80));
        },
    };
    for (const auto& change : changes) {
        CPresentorEditDlg& window = open();
        addText(QRect(10, 10, 100, 100));
        addImage(QRect(50, 50, 100, 100));
        Dialog::answerNextModal(IDOK, QStringLiteral("Hall"));
        ASSERT_TRUE(window.SavePresentation());
        // The save has cleared the flag, so the question below can only come from the one change
        // made after it.
        ASSERT_FALSE(surface().IsChanged());
        change(window);
        Dialog::answerNextModal(IDCANCEL);
        window.pressButton(IDOK);
        EXPECT_FALSE(window.isEnded());
        EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "SAVE_PROMPT"));
        // Empties the tables so that the next pass saves under the same name as a new screen.
        execute("delete from presentor_main; delete from presentor_items");
    }
    // The designer of the last pass is still open, because its closing was cancelled; that was the
    // pass that changed the colour.
    EXPECT_EQ(surface().GetBackgroundColor(), RGB(0, 0, 80));
}

// The show covers the whole screen it is shown on, the designer's frame
// running from the right in Hebrew as much as from the left in English.
TEST_F(PresentorEditDlgTest, TheShowStartsFromPreviewCoversTheScreenAndEscapeEndsIt)
{
    // English comes first, because the switch to Hebrew holds for the rest of the test.
    for (bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        if (hebrew)
            useHebrew();
        CPresentorEditDlg& window = open();
        ASSERT_EQ(hebrew, window.isRightToLeft());
        addText(QRect(10, 10, 100, 100));
        // Where the surface sits in its frame before the show; it has to come back to exactly this
        // place.
        const QRect placed = surface().geometry();
        window.pressButton(CPresentorEditDlg::Preview);
        ASSERT_TRUE(surface().IsFullScreen());
        QCoreApplication::processEvents();
        EXPECT_EQ(surface().screen()->geometry(), surface().frameGeometry());
        EXPECT_EQ(window.screen(), surface().screen());
        EXPECT_TRUE(surface().isVisible());
        const QSize designed = window.size();
        // A resize makes the frame arrange its content again, which must not pull the surface out
        // of the full screen. The old size is restored afterwards, or the comparison with the
        // first position would not hold.
        window.resize(designed - QSize(20, 10)); // the frame laying itself out anew
        EXPECT_EQ(surface().screen()->geometry(), surface().frameGeometry());
        window.resize(designed);
        // The key goes to the surface, which is a window of its own during the show.
        QTest::keyClick(&surface(), Qt::Key_Escape);
        EXPECT_FALSE(surface().IsFullScreen());
        EXPECT_EQ(window.surfaceFrame()->GetContent(), &surface());
        // Back inside the frame, it is a child widget again and no longer a window.
        EXPECT_FALSE(surface().isWindow());
        EXPECT_EQ(placed, surface().geometry());
        EXPECT_FALSE(window.isEnded());
        // Closes this designer before the next pass changes the language.
        designer.reset();
    }
}

TEST_F(PresentorEditDlgTest, ThePropertiesMoveBesideTheSelectedItemAndCloseOnlyHides)
{
    CPresentorEditDlg& window = open();
    window.ShowItemProperties(); // nothing selected: centred over the designer
    CPresentorConfigDlg* properties = window.properties();
    ASSERT_NE(properties, nullptr);
    EXPECT_TRUE(properties->isVisible());
    // The position without a selection, kept as the starting point and the fallback for the check
    // at the end.
    const QRect centred = properties->frameGeometry();

    properties->pressButton(IDCANCEL); // Close only hides it
    EXPECT_FALSE(properties->isVisible());
    // An item as large as the whole design screen, so that it overlaps the centred window and
    // gives it a reason to move.
    CPresentorItem_Base* item = addText(QRect(0, 0, 800, 600));
    window.pressButton(CPresentorEditDlg::Settings);
    // The hidden window is shown again; no second one is made.
    EXPECT_EQ(window.properties(), properties);
    EXPECT_TRUE(properties->isVisible());
    // The item's place is turned into screen coordinates, because the window's frame is measured
    // in those too.
    const QRect itemOnScreen(item->mapToGlobal(QPoint(0, 0)), item->size());
    ASSERT_TRUE(itemOnScreen.intersects(centred));
    // The expected place is computed with the same function from the centred position, so the test
    // holds on screens of different sizes. It gives no value where neither side has room.
    const std::optional<QPoint> beside = PlaceBesideItem(centred, itemOnScreen, window.screen()->availableGeometry());
    // Beside the item where the screen has room for it, else centred on the designer.
    EXPECT_EQ(properties->frameGeometry().topLeft(), beside.value_or(centred.topLeft()));
}

} // namespace
