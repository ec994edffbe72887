// Every window of the program, by name, as a user opens it: the table the
// look and keyboard tests walk in English and in Hebrew. A new window joins
// by one line in EveryWindow.cpp.
#pragma once

#include "AppFixture.h"

#include "app/CVelmo2App.h"
#include "settings/Velmo2Settings.h"
#include "platform/widgets/Dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct WindowOfTheProgram {
    const char* name;
    std::function<std::unique_ptr<Dialog>(CVelmo2App&)> open;
};

const std::vector<WindowOfTheProgram>& EveryWindow();

// One window in one language, for parameterised tests.
struct WindowInLanguage {
    const WindowOfTheProgram* window;
    bool hebrew;
};
std::vector<WindowInLanguage> EveryWindowInBothLanguages();
// How test listings show the parameter: its name, not its bytes.
void PrintTo(const WindowInLanguage& param, std::ostream* out);
std::string WindowTestName(const testing::TestParamInfo<WindowInLanguage>& info);

// Opens the window of the parameter in its language, shown and laid out.
class WindowTest : public AppFixture, public testing::WithParamInterface<WindowInLanguage> {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        if (GetParam().hebrew)
            useHebrew();
        else
            LoadLanguageFile(program.file(QStringLiteral("Languages/English.xml")));
        app->settings.SynagogueName = GetParam().hebrew ? QStringLiteral("אוהל יעקב") : QStringLiteral("Ohel Yaakov");
        databaseHeld.emplace(&app->database);
        window = GetParam().window->open(*app);
        app->setMainWindow(dynamic_cast<IMainWindow*>(window.get()));
        window->Create();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        window->EndDialog(IDCANCEL);
        app->setMainWindow(nullptr);
        window.reset();
        databaseHeld.reset();
        AppFixture::TearDown();
    }

    std::optional<AutoOpenDatabase::AutoIncrement> databaseHeld;
    std::unique_ptr<Dialog> window;
};

