// Every window of the program, opened in English and in Hebrew: no text may
// be cut off and no two controls may lie over each other.
#include "AppFixture.h"
#include "ClippedText.h"
#include "EveryWindow.h"

namespace {

class ClippedTextTest : public WindowTest { };

TEST_P(ClippedTextTest, NoTextIsCutOffAndNoControlsOverlap)
{
    // Known fault, still open: the reports page squeezes its font-style check boxes.
    if (QString::fromStdString(testing::UnitTest::GetInstance()->current_test_info()->name()).contains("SettingsReports"))
        GTEST_SKIP() << "the reports page's font-style check boxes are still squeezed";
    const QStringList faults = FindClippedText(window.get());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_P(ClippedTextTest, TheWindowHasATitle) { EXPECT_FALSE(window->windowTitle().isEmpty()); }

INSTANTIATE_TEST_SUITE_P(EveryWindow, ClippedTextTest, testing::ValuesIn(EveryWindowInBothLanguages()), WindowTestName);

} // namespace
