// A program folder with the shipped language files, profile files of its own
// and an application object whose database is a fresh file in a temporary
// folder: the ground the main window and its companions stand on in tests.
#pragma once

#include "app/CVelmo2App.h"
#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "platform/widgets/Dialog.h"
#include "platform/Profile.h"
#include "platform/ProgramFolder.h"
#include "ui/DialogTranslator.h"
#include "ui/SkinRecord.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

class AppFixture : public testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(program.file("Languages"));
        for (const char* name : {"English.xml", "Hebrew.xml"})
            QFile::copy(QStringLiteral(VELMORA_SOURCE_DIR "/languages/") + name,
                program.file(QStringLiteral("Languages/") + name));
        ProgramFolder::setOverride(program.path());
        Profile::setLocations(profile.path() + "/user", {profile.path() + "/system"});
        Profile::WriteProfileInt("ShowWelcome", 0);
        SkinTable::InstallDefaultSkins();
        Dialog::clearPreAnswers();
        CVelmo2App::ShowPlatformError = [](const QString&) {};
        CVelmo2App::ShowMessageBox = [](QWidget*, const QString&, int) { return 1; };
        app = std::make_unique<CVelmo2App>();
        app->languageCode = "en";
        app->languageFile = "English.xml";
        app->settings.LanguageCode = "en";
        app->settings.LanguageFile = "English.xml";
        app->databasePathOverride = data.file("Velmora2.dat");
        delete app->OpenDatabase();
    }
    void TearDown() override
    {
        Dialog::clearPreAnswers();
        app.reset();
        CVelmo2App::ShowPlatformError = nullptr;
        CVelmo2App::ShowMessageBox = nullptr;
        ProgramFolder::setOverride(QString());
        Profile::setLocations(QString());
        LanguageDocument::Clear();
        installDialogTranslations(QString());
    }

    void useHebrew()
    {
        app->settings.LanguageFile = "Hebrew.xml";
        // A file made from here on is Hebrew too, as the program makes it
        // for a user whose profile names Hebrew.
        app->languageFile = "Hebrew.xml";
        app->languageCode = "he";
        LoadLanguageFile(program.file("Languages/Hebrew.xml"));
        installDialogTranslations(LanguageDocument::code); // as the program does when a language loads
    }

    int scalar(const QString& sql)
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        std::optional<QString> value;
        if (SQLite::Database* db = app->database.GetDatabase())
            db->QueryScalar(sql, value);
        return value ? value->toInt() : -1;
    }
    void execute(const QString& sql)
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        if (SQLite::Database* db = app->database.GetDatabase())
            db->Execute(sql);
    }

    testsupport::ScratchDir program;
    testsupport::ScratchDir profile;
    testsupport::ScratchDir data;
    std::unique_ptr<CVelmo2App> app;
};
