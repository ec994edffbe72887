// The ground of the open sequence's tests: a program folder with (or without)
// the shipped language files, profile files of its own, the application's
// boxes counted instead of shown, and the files the tests open.
#pragma once

#include "app/CVelmo2App.h"
#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "settings/Velmo2Settings.h"
#include "core/SettingsTable.h"
#include "platform/Profile.h"
#include "platform/ProgramFolder.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using testsupport::ScratchDir;

namespace {

const QString shippedLanguages = QStringLiteral(VELMORA_SOURCE_DIR "/languages");

// A program folder with (or without) the shipped language files, profile
// files of its own, and the application's boxes counted instead of shown.
class CVelmo2AppTest : public testing::Test {
protected:
    void SetUp() override
    {
        ProgramFolder::setOverride(program.path());
        Profile::setLocations(profile.path() + "/user", {profile.path() + "/system"});
        LanguageDocument::Clear();
        CVelmo2App::ShowPlatformError = [this](const QString& text) { platformErrors << text; };
        CVelmo2App::ShowMessageBox = [this](QWidget*, const QString& text, int) {
            messages << text;
            return 1;
        };
    }
    void TearDown() override
    {
        CVelmo2App::ShowPlatformError = nullptr;
        CVelmo2App::ShowMessageBox = nullptr;
        ProgramFolder::setOverride(QString());
        Profile::setLocations(QString());
        LanguageDocument::Clear();
    }

    void installLanguages()
    {
        QDir().mkpath(program.file("Languages"));
        for (const QString& name : {QStringLiteral("English.xml"), QStringLiteral("Hebrew.xml")})
            QFile::copy(shippedLanguages + "/" + name, program.file("Languages/" + name));
    }

    static int count(SQLite::Database& db, const QString& sql)
    {
        std::optional<QString> value;
        db.QueryScalar(sql, value);
        return value ? value->toInt() : -1;
    }
    static QString text(SQLite::Database& db, const QString& sql)
    {
        std::optional<QString> value;
        db.QueryScalar(sql, value);
        return value.value_or("<none>");
    }

    // Both profile files as they stand, to see that a pass left them alone.
    static QByteArray profileBytes()
    {
        QByteArray bytes;
        for (const Profile::Scope scope : {Profile::Scope::User, Profile::Scope::Machine}) {
            QFile file(Profile::userFile(scope));
            bytes += file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
        }
        return bytes;
    }

    ScratchDir program;
    ScratchDir profile;
    ScratchDir data;
    QStringList platformErrors;
    QStringList messages;
};

// Stands in for the main window: closes at once, remembers what it saw.
struct FakeMainWindow : IMainWindow {
    CVelmo2App* app = nullptr;
    bool restart = false;
    int idle = 0;
    QString overrideSeen;
    QWidget* widget() override { return nullptr; }
    int DoModal() override
    {
        overrideSeen = app->databasePathOverride;
        return 1;
    }
    int& idleCounter() override { return idle; }
    bool restartRequested() const override { return restart; }
    void UpdateTitle(const QString&) override { }
    void ShowDatabaseOpenError(const QString&) override { }
    std::optional<QImage> logo;
    std::optional<QImage>& receiptLogo() override { return logo; }
};

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A new data file where none is, made as the start box's "Make a new file"
// makes one for a file named on the command line: a start alone makes none.
void makeNewFile(const QString& path)
{
    CVelmo2App app;
    app.LoadLanguageChoice();
    app.LoadUiLanguage(app.languageFile);
    app.databasePathOverride = path;
    delete app.OpenOrMakeDatabase();
    app.CloseSession();
}

// A file of the current version, with a synagogue name in its settings, and
// the profile as a start on it leaves it.
void makeCurrentFile(const QString& path)
{
    makeNewFile(path);
    {
        SQLite::Database db;
        Velmo2Settings stored;
        ASSERT_EQ(db.Open(path), 0);
        ASSERT_TRUE(LoadSerializable("Velmo2Settings", &db, &stored));
        stored.SynagogueName = "Ohel Moshe";
        ASSERT_TRUE(SaveSerializable("Velmo2Settings", &db, &stored));
    }
    CVelmo2App app;
    app.InitInstance({path});
}

// Every open of the test is read-only, as for a file the user may not write.
struct ReadOnlyOpens {
    ReadOnlyOpens() { SQLite::Database::OpenAllReadOnly = true; }
    ~ReadOnlyOpens() { SQLite::Database::OpenAllReadOnly = false; }
};

} // namespace
