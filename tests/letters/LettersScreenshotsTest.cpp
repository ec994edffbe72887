// The letters window's colour palette, opened as a user opens it, rendered in
// both languages into VELMORA_SCREENSHOTS for a human look.
#include "AppFixture.h"

#include "core/AutoOpenDatabase.h"
#include "letters/CLetterMainDlg.h"
#include "ui/CColourPopup.h"
#include "ui/RichTextEditPane.h"

#include <QDir>

namespace {

class LettersScreenshots : public AppFixture, public testing::WithParamInterface<bool> { };

TEST_P(LettersScreenshots, OpenColourPalette)
{
    const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "VELMORA_SCREENSHOTS is not set";
    if (GetParam())
        useHebrew();
    else
        LoadLanguageFile(program.file(QStringLiteral("Languages/English.xml")));
    AutoOpenDatabase::AutoIncrement held(&app->database);
    CLetterMainDlg window(nullptr, app->database.GetDatabase());
    window.Create();
    window.editorPane()->OpenPalette(RichTextTool::TextColour);
    CColourPopup* popup = window.editorPane()->openPopup();
    ASSERT_NE(popup, nullptr);
    QCoreApplication::processEvents();
    QDir().mkpath(folder);
    const QString language = GetParam() ? QStringLiteral("he") : QStringLiteral("en");
    EXPECT_TRUE(popup->grab().save(QDir(folder).filePath(QStringLiteral("LettersColourPalette-%1.png").arg(language))));
    popup->cancel();
}

INSTANTIATE_TEST_SUITE_P(Languages, LettersScreenshots, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Hebrew" : "English"; });

} // namespace
