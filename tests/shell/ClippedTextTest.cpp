// Every window of the program, opened in English and in Hebrew: no text may
// be cut off and no two controls may lie over each other.
#include "AppFixture.h"
#include "ClippedText.h"
#include "EveryWindow.h"

namespace {

class ClippedTextTest : public WindowTest { };

TEST_P(ClippedTextTest, NoTextIsCutOffAndNoControlsOverlap)
{
    const QStringList faults = FindClippedText(window.get());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_P(ClippedTextTest, TheWindowHasATitle) { EXPECT_FALSE(window->windowTitle().isEmpty()); }

INSTANTIATE_TEST_SUITE_P(EveryWindow, ClippedTextTest, testing::ValuesIn(EveryWindowInBothLanguages()), WindowTestName);

} // namespace
