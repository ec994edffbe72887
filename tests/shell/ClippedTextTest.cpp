// Every window of the program, opened in English and in Hebrew: no text may
// be cut off, no two controls may lie over each other, and a button that
// shows only a picture has a name a screen reader can say.
#include "AppFixture.h"
#include "ClippedText.h"
#include "EveryWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>

namespace {

class ClippedTextTest : public WindowTest { };

TEST_P(ClippedTextTest, NoTextIsCutOffAndNoControlsOverlap)
{
    const QStringList faults = FindClippedText(window.get());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_P(ClippedTextTest, TheWindowHasATitle) { EXPECT_FALSE(window->windowTitle().isEmpty()); }

TEST_P(ClippedTextTest, EveryPictureButtonHasAName)
{
    QStringList unnamed;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window.get()) || !button->text().trimmed().isEmpty()
            || !button->accessibleName().trimmed().isEmpty() || qobject_cast<QCheckBox*>(button)
            || qobject_cast<QRadioButton*>(button) || button->inherits("QScrollBar"))
            continue;
        unnamed << button->objectName() + QStringLiteral(" (id ") + button->property("ctrlId").toString() + u')';
    }
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, ClippedTextTest, testing::ValuesIn(EveryWindowInBothLanguages()), WindowTestName);

} // namespace
