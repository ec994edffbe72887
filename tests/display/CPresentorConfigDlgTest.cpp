// The properties of the screen and its selected item: what they show for each
// selection, and each change made on the surface at once.
#include "AppFixture.h"
#include "DisplayTestSupport.h"

#include "display/CPresentorConfigDlg.h"
#include "display/CPresentorItem_Image.h"
#include "display/CPresentorItem_RichText.h"
#include "display/CPresentorWnd.h"
#include "platform/widgets/CColourPicker.h"
#include "ui/ChooseFileToOpen.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

namespace {

// Gives each test a surface with one text item and one picture item, nothing selected and nothing
// marked as changed, and an English dialog working on that surface. The items' values differ from
// what the dialog shows without a selection, so a value seen in a control must have come from the
// item.
class PresentorConfigDlgTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        surface = std::make_unique<CPresentorWnd>();
        surface->CreateHandles();
        // After the rectangle and the text come the background colour, an interval of 50, a step
        // of 4, scroll mode 2 (always), downward scrolling, border style 1 (line) and the border
        // colour. Twenty lines in a height of 60 make sure there is something to scroll.
        text = surface->AddRichTextItem(10, 10, 200, 60, rtfLines(20), RGB(1, 2, 3), 50, 4, 2, true, 1, RGB(9, 8, 7));
        // The two flags are stretch, off, and constrain, on. Border style 2 is the frame.
        image = surface->AddImageItem(300, 10, 100, 100, solidPicture(30, 20), RGB(4, 5, 6), false, true, 2, 0);
        // Adding an item selects it and may mark the surface as changed. Both are undone here, so
        // that a test sees only its own effects.
        surface->SelectItem(nullptr);
        surface->SetChanged(false);
        dialog = std::make_unique<CPresentorConfigDlg>(CPresentorConfigDlg::kEnglishTemplate);
        dialog->SetSurface(surface.get());
        dialog->Create();
    }
    void TearDown() override
    {
        // The answer is global and would otherwise still serve the file picker in the next test.
        ChooseFileToOpenAnswer = nullptr;
        // The dialog was given a plain pointer to the surface, so it has to go first.
        dialog.reset();
        surface.reset();
        AppFixture::TearDown();
    }
    // The cast is unchecked: the id must be that of a colour picker.
    COLORREF shownColour(int id) { return static_cast<CColourPicker*>(dialog->item(id))->GetColour(); }
    // The dialog is told to refresh after the selection is set on the surface directly, since its
    // controls have to be read from the new item.
    void select(QWidget* item)
    {
        surface->SelectItem(item);
        dialog->UpdateControls();
    }
    // Selecting all first makes the typed characters replace the old value. Real key events are
    // used so that the edit reports the input just as it does for a user.
    void typeInto(int id, const QString& typed)
    {
        auto* edit = static_cast<QLineEdit*>(dialog->item(id));
        edit->selectAll();
        QTest::keyClicks(edit, typed);
    }

    // The surface owns both items; the plain pointers below are good only as long as it exists.
    std::unique_ptr<CPresentorWnd> surface;
    CPresentorItem_RichText* text = nullptr;
    CPresentorItem_Image* image = nullptr;
    std::unique_ptr<CPresentorConfigDlg> dialog;
};

using D = CPresentorConfigDlg;
// Controls that any selected item enables. ClearPicture is left out on purpose, since it also
// depends on whether the item has a picture.
const int kItemControls[] = {D::ItemColour, D::LoadPicture, D::Constrain, D::Stretch, D::BorderNone, D::BorderLine,
    D::BorderFrame, D::BorderColour};
// Controls that only a text item enables.
const int kScrollControls[] = {D::ScrollAuto, D::ScrollNever, D::ScrollAlways, D::ScrollUp, D::ScrollDown,
    D::ScrollStep, D::ScrollInterval};

TEST_F(PresentorConfigDlgTest, TheFormFollowsTheLanguageCode)
{
    EXPECT_EQ(CPresentorConfigDlg::TemplateFor(QStringLiteral("en")), 803);
    EXPECT_EQ(CPresentorConfigDlg::TemplateFor(QStringLiteral("he")), 804);
    // A language other than English gets the right-to-left form, not the English one.
    EXPECT_EQ(CPresentorConfigDlg::TemplateFor(QStringLiteral("fr")), 804);
    EXPECT_FALSE(dialog->isRightToLeft());
    EXPECT_TRUE(CPresentorConfigDlg(804).isRightToLeft());
}

TEST_F(PresentorConfigDlgTest, NothingSelectedDisablesTheItemControlsWithTheirDefaults)
{
    for (int id : kItemControls)
        EXPECT_FALSE(dialog->IsDlgItemEnabled(id)) << id;
    for (int id : kScrollControls)
        EXPECT_FALSE(dialog->IsDlgItemEnabled(id)) << id;
    EXPECT_FALSE(dialog->IsDlgItemEnabled(D::ClearPicture));
    EXPECT_FALSE(dialog->IsDlgItemEnabled(D::UsbUpdates));
    EXPECT_FALSE(dialog->IsDlgItemEnabled(D::UsbPassword));
    // Without an item the pickers fall back to white and black, but the frame colour belongs to
    // the screen and is shown with or without a selection.
    EXPECT_EQ(shownColour(D::ItemColour), 0xFFFFFFu);
    EXPECT_EQ(shownColour(D::BorderColour), 0u);
    EXPECT_EQ(shownColour(D::FrameColour), surface->GetBackgroundColor());
    for (int id : {D::Constrain, D::Stretch, D::BorderLine, D::BorderFrame, D::ScrollAuto, D::ScrollAlways, D::ScrollDown})
        EXPECT_EQ(dialog->IsDlgButtonChecked(id), BST_UNCHECKED) << id;
    for (int id : {D::BorderNone, D::ScrollNever, D::ScrollUp})
        EXPECT_EQ(dialog->IsDlgButtonChecked(id), BST_CHECKED) << id;
    // The same step and interval that the designer gives to a new text item.
    EXPECT_EQ(dialog->GetDlgItemText(D::ScrollStep), QStringLiteral("3"));
    EXPECT_EQ(dialog->GetDlgItemText(D::ScrollInterval), QStringLiteral("70"));
}

TEST_F(PresentorConfigDlgTest, APictureItemHasNoScrollingAndATextItemShowsItsValues)
{
    // The picture comes first, so the second half also shows that its values are replaced when the
    // selection moves on to the text.
    select(image);
    for (int id : kItemControls)
        EXPECT_TRUE(dialog->IsDlgItemEnabled(id)) << id;
    for (int id : kScrollControls)
        EXPECT_FALSE(dialog->IsDlgItemEnabled(id)) << id;
    EXPECT_TRUE(dialog->IsDlgItemEnabled(D::ClearPicture)) << "the item has a picture";
    EXPECT_EQ(shownColour(D::ItemColour), RGB(4, 5, 6));
    EXPECT_EQ(dialog->IsDlgButtonChecked(D::BorderFrame), BST_CHECKED);
    EXPECT_EQ(dialog->IsDlgButtonChecked(D::Stretch), BST_UNCHECKED);
    EXPECT_EQ(dialog->IsDlgButtonChecked(D::Constrain), BST_CHECKED);

    select(text);
    for (int id : kScrollControls)
        EXPECT_TRUE(dialog->IsDlgItemEnabled(id)) << id;
    // The text item has no background picture yet, so there is nothing to clear.
    EXPECT_FALSE(dialog->IsDlgItemEnabled(D::ClearPicture));
    EXPECT_EQ(shownColour(D::ItemColour), RGB(1, 2, 3));
    EXPECT_EQ(shownColour(D::BorderColour), RGB(9, 8, 7));
    EXPECT_EQ(dialog->IsDlgButtonChecked(D::BorderLine), BST_CHECKED);
    EXPECT_EQ(dialog->IsDlgButtonChecked(D::ScrollAlways), BST_CHECKED);
    EXPECT_EQ(dialog->IsDlgButtonChecked(D::ScrollDown), BST_CHECKED);
    EXPECT_EQ(dialog->GetDlgItemText(D::ScrollStep), QStringLiteral("4"));
    EXPECT_EQ(dialog->GetDlgItemText(D::ScrollInterval), QStringLiteral("50"));
    EXPECT_FALSE(surface->IsChanged()) << "showing values changes nothing";
}

TEST_F(PresentorConfigDlgTest, EveryItemChangeShowsAtOnceAndMarksTheScreenChanged)
{
    select(text);
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<bool()> done;
    };
    // Each row makes one change through a control and asks the item whether it arrived. The
    // stretch row compares with the check box itself, because a press toggles it and the starting
    // state is not assumed. The step takes effect while typing, without Enter or a change of
    // focus.
    const Case cases[] = {
        {"border none", [&] { dialog->pressButton(D::BorderNone); }, [&] { return text->GetBorderStyle() == 0; }},
        {"direction up", [&] { dialog->pressButton(D::ScrollUp); }, [&] { return !text->GetScrollDown(); }},
        {"stretch", [&] { dialog->pressButton(D::Stretch); }, [&] { return text->GetImageStretch() == (dialog->IsDlgButtonChecked(D::Stretch) == BST_CHECKED); }},
        {"step", [&] { typeInto(D::ScrollStep, QStringLiteral("7")); }, [&] { return text->GetScrollStep() == 7; }},
        {"item colour",
            [&] {
                // The signal is sent by hand in place of a choice in the colour window.
                auto* picker = static_cast<CColourPicker*>(dialog->item(D::ItemColour));
                picker->SetColour(RGB(200, 0, 0));
                emit picker->colourChanged(RGB(200, 0, 0));
            },
            [&] { return text->GetBackgroundColor() == RGB(200, 0, 0); }},
        {"border colour",
            [&] {
                // This picker's own colour is not set, so the new border colour can only come from
                // the argument of the signal.
                auto* picker = static_cast<CColourPicker*>(dialog->item(D::BorderColour));
                emit picker->colourChanged(RGB(0, 200, 0));
            },
            [&] { return text->GetBorderColor() == RGB(0, 200, 0); }},
    };
    for (const Case& c : cases) {
        // Cleared before each change, so that each one has to mark the surface by itself.
        surface->SetChanged(false);
        c.change();
        EXPECT_TRUE(c.done()) << c.what;
        EXPECT_TRUE(surface->IsChanged()) << c.what;
    }
}

// A screen reader checks a radio button without clicking it: the choice is
// applied all the same, in the Hebrew window as in the English one.
TEST_F(PresentorConfigDlgTest, AChoiceMadeThroughTheAccessibilityActionIsApplied)
{
    for (const int form : {CPresentorConfigDlg::kHebrewTemplate, CPresentorConfigDlg::kEnglishTemplate}) {
        SCOPED_TRACE(form);
        // Starts from another mode, so that choosing "always" is a real change. The flag is
        // cleared afterwards because this call could set it too.
        text->ChangeScrollMode(CPresentorItem_RichText::ScrollNever);
        surface->SetChanged(false);
        // A second dialog on the same surface, in the form under test; it lives for one pass of
        // the loop.
        CPresentorConfigDlg shown(form);
        shown.SetSurface(surface.get());
        shown.Create();
        surface->SelectItem(text);
        shown.UpdateControls();
        QAccessibleInterface* always = QAccessible::queryAccessibleInterface(shown.item(D::ScrollAlways));
        ASSERT_NE(always, nullptr);
        ASSERT_NE(always->actionInterface(), nullptr);
        // Which action a radio button offers is up to Qt, so the name is looked up: toggle where
        // it exists, press otherwise.
        const QStringList actions = always->actionInterface()->actionNames();
        always->actionInterface()->doAction(actions.contains(QAccessibleActionInterface::toggleAction())
                ? QAccessibleActionInterface::toggleAction()
                : QAccessibleActionInterface::pressAction());
        // A press that clicks after its animation is waited for; one that clicks at once is not.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown.IsDlgButtonChecked(D::ScrollAlways) == BST_CHECKED; }));
        EXPECT_EQ(text->GetScrollMode(), CPresentorItem_RichText::ScrollAlways);
        EXPECT_TRUE(surface->IsChanged());
    }
}

TEST_F(PresentorConfigDlgTest, NeverStopsTheScrollingAndAZeroIntervalKeepsTheItemsFloor)
{
    select(text);
    ASSERT_TRUE(text->IsScrolling());
    // Zero is kept as the item's interval and in the edit, but the timer runs with the smallest
    // allowed interval. Anyone changing the floor must apply it to the timer, not to the stored
    // value.
    typeInto(D::ScrollInterval, QStringLiteral("0"));
    EXPECT_EQ(dialog->GetDlgItemText(D::ScrollInterval), QStringLiteral("0")) << "the typed 0 stays";
    EXPECT_EQ(text->GetScrollInterval(), 0);
    EXPECT_EQ(text->ScrollTimerInterval(), CPresentorItem_RichText::kMinScrollInterval);
    // Calls the timer handler directly and so needs no waiting. The offset must have moved, or the
    // zero expected after "never" would prove nothing.
    text->OnScrollTimer();
    ASSERT_NE(text->GetScrollOffset(), 0);
    // "Never" does more than stop the timer: it also puts the text back to its start.
    dialog->pressButton(D::ScrollNever);
    EXPECT_FALSE(text->IsScrolling());
    EXPECT_EQ(text->GetScrollOffset(), 0);
    EXPECT_EQ(text->GetScrollMode(), CPresentorItem_RichText::ScrollNever);
    dialog->pressButton(D::ScrollAuto); // twenty lines in a short item: it moves again
    EXPECT_TRUE(text->IsScrolling());
}

TEST_F(PresentorConfigDlgTest, APictureIsLoadedBehindTheTextAndCleared)
{
    select(text);
    const QString path = data.file(QStringLiteral("back.png"));
    ASSERT_TRUE(solidPicture(64, 48, Qt::green).save(path));
    // Stands in for the file picker. The path is captured by value, since the function is called
    // later, from inside the button's handler.
    ChooseFileToOpenAnswer = [path] { return path; };
    dialog->pressButton(D::LoadPicture);
    EXPECT_EQ(text->GetBackgroundImage().size(), QSize(64, 48));
    EXPECT_TRUE(dialog->IsDlgItemEnabled(D::ClearPicture));
    EXPECT_TRUE(surface->IsChanged());

    // An empty path is what a cancelled picker returns.
    ChooseFileToOpenAnswer = [] { return QString(); };
    dialog->pressButton(D::LoadPicture);
    EXPECT_FALSE(text->GetBackgroundImage().isNull()) << "a cancelled choice keeps the picture";

    dialog->pressButton(D::ClearPicture);
    EXPECT_TRUE(text->GetBackgroundImage().isNull());
    EXPECT_FALSE(dialog->IsDlgItemEnabled(D::ClearPicture));
}

TEST_F(PresentorConfigDlgTest, TheScreenSettingsGoToTheSurface)
{
    // Nothing is selected here: these settings belong to the surface and must work without an
    // item.
    dialog->pressButton(D::FitText);
    EXPECT_TRUE(surface->GetFitText());
    auto* frame = static_cast<CColourPicker*>(dialog->item(D::FrameColour));
    emit frame->colourChanged(RGB(10, 20, 30));
    EXPECT_EQ(surface->GetBackgroundColor(), RGB(10, 20, 30));
    EXPECT_TRUE(surface->IsChanged()) << "closing the designer asks before the colour is lost";
    // Closing hides the dialog without ending it, so the same object can be shown again.
    dialog->pressButton(IDCANCEL);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->isEnded());
}

} // namespace
