// The colour button with its palette, and the font box with previews.
#include "platform/CDC.h"
#include "platform/widgets/CColourPicker.h"
#include "platform/widgets/CColourPopup.h"
#include "platform/widgets/CFontPreviewCombo.h"
#include "platform/widgets/ColourPalette.h"

#include <gtest/gtest.h>

#include <QStyleOptionComboBox>

#include <QApplication>
#include <QColor>
#include <QFontDatabase>
#include <QSignalSpy>
#include <QTest>

#include <set>

namespace {

// The palette index of a colour.
int indexOf(COLORREF colour)
{
    // A colour that is not in the palette gives the palette's size, 140, and one that is listed
    // twice gives its first place.
    const auto& colours = NamedColourPalette();
    return int(std::find(colours.begin(), colours.end(), colour) - colours.begin());
}

// Each test gets a fresh, visible button whose colour, RGB(10, 20, 30), differs from every colour
// the tests highlight or choose, so a kept or restored colour can be told from a new one.
class CColourPickerTest : public testing::Test {
protected:
    void SetUp() override
    {
        picker.resize(60, 24);
        picker.SetColour(RGB(10, 20, 30));
        picker.show();
    }
    // Goes through a real mouse click, so the button's own press handling is tested too. The
    // palette belongs to the picker; callers that need it to exist check the pointer first.
    CColourPopup* open()
    {
        QTest::mouseClick(&picker, Qt::LeftButton);
        return picker.popup();
    }
    CColourPicker picker;
};

TEST(ColourPalette, OffersTheHundredAndFortyWebColoursOnceEach)
{
    const auto& colours = NamedColourPalette();
    ASSERT_EQ(140u, colours.size());
    EXPECT_EQ(RGB(0, 0, 0), colours.front());
    EXPECT_EQ(RGB(255, 255, 255), colours.back());
    // aqua/cyan and fuchsia/magenta are two names of one colour each
    EXPECT_EQ(138u, std::set<COLORREF>(colours.begin(), colours.end()).size());
    // A missing colour would give exactly 140, so any smaller index proves that the entry exists.
    EXPECT_LT(indexOf(colorRefFrom(QColor("rebeccapurple"))), 140);
    EXPECT_LT(indexOf(colorRefFrom(QColor("gray"))), 140);
}

TEST_F(CColourPickerTest, APressDropsThePaletteDownUnderTheButton)
{
    CColourPopup* popup = open();
    ASSERT_NE(nullptr, popup);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(RGB(10, 20, 30), popup->current());
    // The palette is a window of its own, so both places are compared in screen coordinates; an
    // overlap of one pixel is accepted.
    EXPECT_GE(popup->y(), picker.mapToGlobal(QPoint(0, picker.height())).y() - 1);
}

TEST_F(CColourPickerTest, HighlightingShowsTheColourAndCancellingPutsTheOldOneBack)
{
    QSignalSpy highlighted(&picker, &CColourPicker::colourHighlighted);
    QSignalSpy cancelled(&picker, &CColourPicker::popupCancelled);
    QSignalSpy changed(&picker, &CColourPicker::colourChanged);
    CColourPopup* popup = open();
    const int red = indexOf(RGB(255, 0, 0));
    // Moving the mouse with no button held is enough to highlight a swatch. The button then shows
    // that colour while GetColour still gives the old one.
    QTest::mouseMove(popup, popup->swatchRect(red).center());
    ASSERT_EQ(1, highlighted.size());
    EXPECT_EQ(RGB(255, 0, 0), highlighted[0][0].value<COLORREF>());
    EXPECT_EQ(RGB(255, 0, 0), picker.shownColour());
    EXPECT_EQ(RGB(10, 20, 30), picker.GetColour()) << "only shown while highlighted";

    // Escape has to undo the highlight: the shown colour goes back, and colourChanged stays silent
    // because the stored colour was not touched.
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_EQ(1, cancelled.size());
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_EQ(RGB(10, 20, 30), picker.shownColour());
    EXPECT_EQ(RGB(10, 20, 30), picker.GetColour());
}

TEST_F(CColourPickerTest, ChoosingASwatchDefaultOrCustomSetsTheColour)
{
    struct Case {
        const char* name;
        std::function<void(CColourPopup*)> act;
        COLORREF expected;
    };
    // The default case passes kAutomaticColour to choose, yet the picker must end up with this
    // real colour and not with the marker.
    picker.SetDefaultColour(RGB(1, 2, 3));
    const Case cases[] = {
        {"swatch", [](CColourPopup* p) { QTest::mouseClick(p, Qt::LeftButton, {}, p->swatchRect(indexOf(RGB(0, 128, 0))).center()); },
            RGB(0, 128, 0)},
        {"default", [](CColourPopup* p) { p->choose(kAutomaticColour); }, RGB(1, 2, 3)},
        {"custom", [](CColourPopup* p) {
             // The answer is laid down before chooseCustom asks for it, so the test does not wait
             // for a user.
             CColourPopup::answerNextColourDialog(RGB(12, 34, 56));
             p->chooseCustom();
         },
            RGB(12, 34, 56)},
    };
    // The cases share one picker, so each starts from the colour the case before it left. The
    // expected colours all differ, from each other and from the starting colour, which is why each
    // round counts exactly one colourChanged.
    for (const Case& c : cases) {
        // The spies are made anew in each round, so their counts start at zero.
        QSignalSpy chosen(&picker, &CColourPicker::colourChosen);
        QSignalSpy changed(&picker, &CColourPicker::colourChanged);
        CColourPopup* popup = open();
        ASSERT_NE(nullptr, popup) << c.name;
        c.act(popup);
        QApplication::processEvents();
        EXPECT_EQ(c.expected, picker.GetColour()) << c.name;
        EXPECT_EQ(c.expected, picker.shownColour()) << c.name;
        ASSERT_EQ(1, chosen.size()) << c.name;
        EXPECT_EQ(1, changed.size()) << c.name;
        // Lets the event loop run once more before asking for the palette, so that one which goes
        // away with a delay still counts as gone.
        QApplication::processEvents();
        EXPECT_EQ(nullptr, picker.popup()) << c.name << ": the palette is gone";
    }
}

TEST_F(CColourPickerTest, ACancelledColourDialogKeepsTheColour)
{
    QSignalSpy cancelled(&picker, &CColourPicker::popupCancelled);
    CColourPopup* popup = open();
    // An empty optional stands for a dialog that was cancelled; the picker reports it like a
    // cancelled palette.
    CColourPopup::answerNextColourDialog(std::nullopt);
    popup->chooseCustom();
    EXPECT_EQ(1, cancelled.size());
    EXPECT_EQ(RGB(10, 20, 30), picker.GetColour());
}

TEST(CFontPreviewCombo, ListsTheInstalledFacesAndSelectsByName)
{
    CFontPreviewCombo combo;
    combo.SetPreviewStyle(CFontPreviewCombo::NameThenSample);
    combo.SetSampleText(QStringLiteral("AaBb"));
    EXPECT_EQ(QFontDatabase::families().size(), combo.count());
    const QString face = QFontDatabase::families().value(0);
    ASSERT_FALSE(face.isEmpty());
    EXPECT_TRUE(combo.SelectFontName(face.toUpper())) << "names match without regard to case";
    EXPECT_EQ(face, combo.GetSelectedFontName());
    // A name that is not found drops the selection instead of keeping the previous face, so the
    // selected name reads as empty afterwards.
    EXPECT_FALSE(combo.SelectFontName(QStringLiteral("No Such Face")));
    EXPECT_EQ(QString(), combo.GetSelectedFontName());
    EXPECT_TRUE(combo.toolTip().startsWith(QStringLiteral("No Such Face is not installed on this computer; its text is shown in ")))
        << "still named, with the face drawn instead";
    // Qt draws placeholder text fainter than normal text by default, which would make the box look
    // disabled.
    EXPECT_EQ(combo.palette().color(QPalette::PlaceholderText), combo.palette().color(QPalette::Text))
        << "in plain text: the box is not disabled";
    combo.resize(300, 24);
    combo.show();
    combo.showPopup();
    EXPECT_GT(combo.view()->sizeHintForColumn(0), combo.fontMetrics().horizontalAdvance(QStringLiteral("AaBb")))
        << "room for the name and the sample";
    combo.hidePopup();
}

// The box names an uninstalled face in words that fit it: the mark where
// there is room, the name and a star where there is not; never cut.
TEST(CFontPreviewCombo, AnUninstalledFaceIsMarkedInWordsThatFit)
{
    CFontPreviewCombo combo;
    combo.SelectFontName(QStringLiteral("Tahoma"));
    // The rest of the test needs a face that is missing; where Tahoma is installed it stops here.
    ASSERT_EQ(combo.currentIndex(), -1) << "Tahoma is not installed here";
    combo.show();
    const struct {
        int width;
        const char* shown;
    } cases[] = {{400, "Tahoma (not installed)"}, {90, "Tahoma *"}};
    // The same box goes from wide to narrow, so the words must be worked out again on each resize
    // and not only when the name is selected.
    for (const auto& c : cases) {
        combo.resize(c.width, combo.sizeHint().height());
        EXPECT_EQ(combo.placeholderText(), QLatin1String(c.shown)) << c.width;
        // The style is asked for the edit field, so that the frame and the arrow do not count as
        // room. QComboBox keeps its own initStyleOption protected, so the option is filled by
        // hand.
        QStyleOptionComboBox option;
        option.initFrom(&combo);
        option.editable = false;
        const int room = combo.style()
                             ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo)
                             .width();
        EXPECT_LE(combo.fontMetrics().horizontalAdvance(combo.placeholderText()), room) << c.width;
    }
    EXPECT_TRUE(combo.toolTip().startsWith(QStringLiteral("Tahoma is not installed on this computer")));
    // Selecting an installed face must clear both traces of the missing one, the tool tip and the
    // placeholder.
    combo.SelectFontName(combo.itemText(0));
    EXPECT_EQ(combo.toolTip(), QString());
    EXPECT_EQ(combo.placeholderText(), QString());
}

} // namespace
