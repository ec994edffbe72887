#include "AppOpenFixture.h"
#include "FullDiskVfs.h"
#include "app/DatabaseSchema.h"
#include "app/DefaultDataFile.h"
#include "core/DirectionalIsolate.h"
#include "OlderDatabaseFixture.h"
#include "core/IdlePassword.h"
#include "platform/MemorySecretStore.h"

#include <QLocalServer>
#include <QStandardPaths>

#include <functional>
#include <optional>

namespace {

// A start on a profile whose file it cannot use (the folder refusing new
// files when asked, for whoever runs the test): its words name the file and
// why, the start's box is to ask what follows, and nothing is saved.
void expectStartTellsWhy(const QString& file, const char* told, bool refusingJournals)
{
    std::optional<FullDiskVfs> folder;
    if (refusingJournals)
        folder.emplace().refuseJournals();
    CVelmo2App app;
    EXPECT_EQ(app.InitInstance({}), 0);
    EXPECT_EQ(app.lastOpenWarning, Translate("Global", told).arg(IsolateLeftToRight(file)));
    EXPECT_TRUE(app.fileMissing()) << "the start's box asks what follows";
    EXPECT_FALSE(app.SaveSettings());
}

TEST_F(CVelmo2AppTest, DatabasePathRules)
{
    const QString documentsFile
        = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Velmora2/Velmora2.dat";
    const QString programFile = program.file("Velmora2.dat");
    QDir().mkpath(data.file("shared"));
    QDir().mkpath(data.file("locked"));
    QFile::setPermissions(data.file("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    const struct {
        const char* what;
        bool programFileExists;
        QString folderValue; // empty: no value
        QString expected;
        bool valueRemains;
        QString madeBefore = {}; // the default place's file the profile keeps
    } cases[] = {
        {"nothing anywhere: the documents folder", false, "", documentsFile, false},
        {"a file beside the program wins over documents", true, "", programFile, false},
        {"a file come beside the program since does not displace the office's", true, "", documentsFile, false,
            documentsFile},
        {"a usable folder value", false, data.file("shared"), data.file("shared/Velmora2.dat"), true},
        {"a folder value with trailing separators", true, data.file("shared") + "//", data.file("shared/Velmora2.dat"),
            true},
        // An unplugged disk's folder still names the office's file, which the
        // start then tells missing rather than making one elsewhere.
        {"a folder that does not exist", false, data.file("gone"), data.file("gone/Velmora2.dat"), true},
        // Nor is a folder that takes no change passed over for another file.
        {"a read-only folder", true, data.file("locked"), data.file("locked/Velmora2.dat"), true},
        {"the program folder itself: the value is removed", true, program.path() + "/", programFile, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(programFile);
        if (c.programFileExists)
            QFile(programFile).open(QIODevice::WriteOnly);
        Profile::DeleteMachineValue("Database Folder");
        if (!c.folderValue.isEmpty())
            ASSERT_TRUE(Profile::WriteMachineString("Database Folder", c.folderValue));
        ForgetDefaultDataFile();
        if (!c.madeBefore.isEmpty())
            RecordDefaultDataFile(c.madeBefore);
        EXPECT_EQ(GetDatabasePath(), c.expected);
        EXPECT_EQ(Profile::contains(Profile::Scope::Machine, "Database Folder"), c.valueRemains);
    }
    EXPECT_TRUE(QFileInfo(documentsFile).dir().exists()) << "the documents folder is created";
    ForgetDefaultDataFile();
}

// The start-up loop on a profile whose folder holds no file it can use (an
// unplugged disk, a deleted file, a file or folder that cannot be read or
// written): no file is made there or anywhere, none is opened in its place,
// the reason is told, and nothing is saved; a first start, with no folder
// recorded, makes the file.
TEST_F(CVelmo2AppTest, AStartMakesAFileOnlyWhereNoneWasRecorded)
{
    installLanguages();
    const QString documentsFile
        = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Velmora2/Velmora2.dat";
    QFile::remove(documentsFile);
    writeFile(data.file("a file"), "not a folder");
    QLocalServer socket; // a file that no program can read, whatever its rights
    const struct {
        const char* what;
        QString folder;
        std::function<void(const QString& file)> prepare;
        const char* told;
        bool refusingJournals; // the folder takes no new file, for whoever runs the test
    } cases[] = {
        {"the recorded folder gone", data.file("unplugged"), {}, "DB_FILE_MISSING", false},
        {"the file gone from the recorded folder", data.path(), {}, "DB_FILE_MISSING", false},
        {"a file where a folder on the way should be", data.file("a file/Velmora2"), {}, "DB_FILE_MISSING", false},
        {"the recorded folder takes no change", data.file("read-only"),
            [](const QString& file) {
                QDir().mkpath(QFileInfo(file).absolutePath());
                makeCurrentFile(file);
            },
            "DB_FILE_NOT_WRITABLE", true},
        {"the recorded file cannot be read", data.file("unreadable"),
            [&](const QString& file) {
                QDir().mkpath(QFileInfo(file).absolutePath());
                ASSERT_TRUE(socket.listen(file));
            },
            "DB_FILE_UNREADABLE", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = c.folder + "/Velmora2.dat";
        if (c.prepare)
            c.prepare(file);
        const QByteArray bytes = fileBytes(file);
        ASSERT_TRUE(Profile::WriteMachineString("Database Folder", c.folder));
        messages.clear();
        expectStartTellsWhy(file, c.told, c.refusingJournals);
        EXPECT_TRUE(messages.isEmpty()) << "told by the main window's box, not before it";
        EXPECT_EQ(fileBytes(file), bytes) << "nothing is made or written there";
        EXPECT_FALSE(QFile::exists(documentsFile)) << "nor anywhere else";
        EXPECT_EQ(QDir::cleanPath(Profile::GetMachineString("Database Folder")), QDir::cleanPath(c.folder));
    }
    Profile::DeleteMachineValue("Database Folder");
    CVelmo2App first;
    first.InitInstance({});
    EXPECT_TRUE(QFile::exists(documentsFile)) << "a first start makes the file";
    QFile::remove(documentsFile);
}

// A profile that keeps no record of the office's file (a new user account, a
// profile set up anew) and the file standing in the default place, made
// there by an earlier run: what keeps it from use is told as for a recorded
// file, by the start's words, and nothing is made, opened or saved.
TEST_F(CVelmo2AppTest, TheDefaultPlacesFileIsTheOfficesAlsoWhereTheProfileKeepsNoRecordOfIt)
{
    installLanguages();
    const QString documentsFile
        = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Velmora2/Velmora2.dat";
    QDir().mkpath(QFileInfo(documentsFile).absolutePath());
    QLocalServer socket; // a file that no program can read, whatever its rights
    const struct {
        const char* what;
        std::function<void()> prepare;
        const char* told;
        bool refusingJournals;
    } cases[] = {
        {"it cannot be read", [&] { ASSERT_TRUE(socket.listen(documentsFile)); }, "DB_FILE_UNREADABLE", false},
        {"its folder takes no change", [&] { makeCurrentFile(documentsFile); }, "DB_FILE_NOT_WRITABLE", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(documentsFile);
        c.prepare();
        Profile::DeleteMachineValue("Database Folder");
        ForgetDefaultDataFile();
        const QByteArray bytes = fileBytes(documentsFile);
        messages.clear();
        expectStartTellsWhy(documentsFile, c.told, c.refusingJournals);
        EXPECT_TRUE(messages.isEmpty()) << "no general words before the main window";
        EXPECT_EQ(fileBytes(documentsFile), bytes) << "nothing is made or written there";
        socket.close();
    }
    QFile::remove(documentsFile);
    ForgetDefaultDataFile();
}

// A file a start makes and cannot finish (the disk fills up at any step of
// its making) is removed, and the start says no file was made: the next
// start is a first start again, not one that refuses a half-made file. A
// file named on the command line, made from the start box, is made the same
// way.
TEST_F(CVelmo2AppTest, AFileAStartCouldNotFinishIsRemovedAndToldNotMade)
{
    installLanguages();
    const QString documentsFile
        = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Velmora2/Velmora2.dat";
    const QString named = data.file("named/Velmora2 2027.dat");
    QDir().mkpath(QFileInfo(named).absolutePath());
    // Whether the start refused the file it was making.
    const auto firstStart = [] {
        CVelmo2App app;
        EXPECT_EQ(app.InitInstance({}), 0);
        return app.databaseRefused;
    };
    const auto madeFromTheStartBox = [&] {
        CVelmo2App app;
        app.LoadLanguageChoice();
        app.LoadUiLanguage(app.languageFile);
        app.databasePathOverride = named;
        delete app.OpenOrMakeDatabase();
        const bool refused = app.databaseRefused;
        app.CloseSession();
        return refused;
    };
    const struct {
        const char* what;
        QString file;
        std::function<bool()> start;
    } roads[] = {{"a first start", documentsFile, firstStart},
        {"a file named on the command line", named, madeFromTheStartBox}};
    for (const auto& road : roads) {
        for (const int writes : {0, 10, 200}) {
            SCOPED_TRACE(testing::Message() << road.what << ", room for " << writes << " writes");
            Profile::DeleteMachineValue("Database Folder");
            ForgetDefaultDataFile();
            QFile::remove(road.file);
            messages.clear();
            {
                FullDiskVfs disk;
                disk.fillUpAfter(writes);
                EXPECT_TRUE(road.start());
            }
            EXPECT_EQ(messages,
                QStringList {Translate("Global", "DB_NEW_FILE_UNFINISHED").arg(IsolateLeftToRight(road.file))});
            EXPECT_FALSE(QFile::exists(road.file));
            EXPECT_FALSE(QFile::exists(road.file + "-journal"));
            EXPECT_TRUE(RecordedDefaultDataFile().isEmpty());

            messages.clear();
            EXPECT_FALSE(road.start()) << "made whole once the disk has room";
            EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join('\n'));
            EXPECT_TRUE(QFile::exists(road.file));
        }
    }
    QFile::remove(documentsFile);
    ForgetDefaultDataFile();
}

// With no folder recorded, the file a start made or opened in the default
// place is the office's all the same: a later start that does not find it
// names it and makes none. A profile from before this was kept learns the
// place at the first start that finds the file there.
TEST_F(CVelmo2AppTest, AStartWithoutTheFileOfTheDefaultPlaceSaysSoAndMakesNone)
{
    installLanguages();
    const QString documentsFile
        = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Velmora2/Velmora2.dat";
    const QString programFile = program.file("Velmora2.dat");
    const struct {
        const char* what;
        QString file;
        std::function<void()> firstStart;
    } cases[] = {
        {"made by a first start in the documents folder", documentsFile,
            [] {
                CVelmo2App first;
                first.InitInstance({});
            }},
        {"beside the program, found by a profile that kept no place", programFile,
            [&] {
                makeNewFile(programFile); // a file made before: the profile names no place
                ASSERT_TRUE(RecordedDefaultDataFile().isEmpty());
                CVelmo2App first;
                first.InitInstance({});
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Profile::DeleteMachineValue("Database Folder");
        ForgetDefaultDataFile();
        QFile::remove(documentsFile);
        QFile::remove(programFile);
        c.firstStart();
        ASSERT_TRUE(QFile::exists(c.file));

        ASSERT_TRUE(QFile::remove(c.file)); // deleted from outside
        CVelmo2App again;
        EXPECT_EQ(again.InitInstance({}), 0);
        EXPECT_EQ(again.lastOpenWarning, Translate("Global", "DB_FILE_MISSING").arg(IsolateLeftToRight(c.file)));
        EXPECT_FALSE(QFile::exists(documentsFile)) << "no file made";
        EXPECT_FALSE(QFile::exists(programFile));
    }
    ForgetDefaultDataFile();
}

TEST_F(CVelmo2AppTest, NewFileGetsTablesVersionGuestAndQueueTypesOnce)
{
    installLanguages();
    const QString path = data.file("new.dat");
    makeNewFile(path);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        CVelmo2App app;
        EXPECT_EQ(app.InitInstance({path}), 0);
        EXPECT_EQ(app.databaseVersion, 52);
        EXPECT_TRUE(app.databasePathOverride.isEmpty()) << "cleared when the pass ends";
    }
    EXPECT_TRUE(platformErrors.isEmpty());
    EXPECT_TRUE(messages.isEmpty());

    SQLite::Database db;
    ASSERT_EQ(db.Open(path), 0);
    EXPECT_EQ(count(db, "select count(*) from sqlite_master where type='table' and name not like 'sqlite_%'"), 33);
    EXPECT_EQ(text(db, "select value from settings where name='dbver'"), "52");
    EXPECT_EQ(count(db, "select count(*) from members"), 1);
    EXPECT_EQ(text(db, "select fname from members where id=0"), QStringLiteral("אורח"))
        << "Hebrew is the default language";
    EXPECT_EQ(count(db, "select count(*) from queue_type"), 5);
    EXPECT_EQ(text(db, "select group_concat(desc, '|') from (select desc from queue_type order by id)"),
        QStringLiteral("עלייה לתורה|קריאה בתורה|שליח ציבור|דבר תורה|מפטיר"));
    EXPECT_EQ(count(db, "select count(*) from aliot_types_to_queue_type"), 11);
    EXPECT_EQ(text(db,
                  "select group_concat(aliot_types_id) from (select aliot_types_id from aliot_types_to_queue_type "
                  "where queue_type_id=(select id from queue_type order by id limit 1 offset 4))"),
        "7");
    EXPECT_EQ(Profile::GetProfileString("LanguageFile"), "Hebrew.xml");
    EXPECT_EQ(Profile::GetProfileString("LanguageCode"), "he");
}

TEST_F(CVelmo2AppTest, GuestFollowsTheProfileLanguage)
{
    installLanguages();
    Profile::WriteProfileInt("Language", 1); // the older choice: English
    makeNewFile(data.file("english.dat"));
    CVelmo2App app;
    app.InitInstance({data.file("english.dat")});
    EXPECT_EQ(app.languageCode, "en");
    EXPECT_EQ(app.languageFile, "English.xml");
    EXPECT_EQ(app.helpFile, "English");
    SQLite::Database db;
    ASSERT_EQ(db.Open(data.file("english.dat")), 0);
    EXPECT_EQ(text(db, "select fname from members where id=0"), "Guest");
}

TEST_F(CVelmo2AppTest, NewerFileKeepsItsVersionAndWarns)
{
    installLanguages();
    const QString path = data.file("newer.dat");
    {
        SQLite::Database db;
        ASSERT_EQ(db.Open(path), 0);
        CreateDatabaseTables(&db);
        db.Execute("replace into settings values ('dbver', '53')");
    }
    CVelmo2App app;
    app.InitInstance({path});
    EXPECT_EQ(app.databaseVersion, 53);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], Translate("Global", "DBVER_LARGER"));
    EXPECT_FALSE(messages[0].isEmpty());
    SQLite::Database db;
    ASSERT_EQ(db.Open(path), 0);
    EXPECT_EQ(text(db, "select value from settings where name='dbver'"), "53");
    EXPECT_EQ(count(db, "select count(*) from queue_type"), 0) << "an existing file is not seeded";
}

TEST_F(CVelmo2AppTest, NoLanguagesFolderShowsTheBilingualErrorOnce)
{
    CVelmo2App app;
    app.InitInstance({data.file("x.dat")});
    ASSERT_EQ(platformErrors.size(), 1);
    EXPECT_TRUE(platformErrors[0].contains("No language files have been found"));
    EXPECT_TRUE(platformErrors[0].contains(QStringLiteral("לא נמצאו קבצי שפה")));
    EXPECT_EQ(LanguageDocument::code, "");
    EXPECT_EQ(LanguageDocument::rightToLeft, 0);
    EXPECT_TRUE(app.fileMissing()) << "start-up goes on, to the file named, which is not there";
}

TEST_F(CVelmo2AppTest, DamagedHebrewFallsBackToTheNextLanguage)
{
    installLanguages();
    QFile hebrew(program.file("Languages/Hebrew.xml"));
    ASSERT_TRUE(hebrew.open(QIODevice::WriteOnly | QIODevice::Truncate));
    hebrew.write(
        "\xEF\xBB\xBF<?xml version=\"1.0\"?><Language language=\"Hebrew\" code=\"he\"><Section name=\"Global\">");
    hebrew.close();

    makeNewFile(data.file("y.dat"));
    CVelmo2App app;
    app.InitInstance({data.file("y.dat")});
    EXPECT_TRUE(platformErrors.isEmpty());
    EXPECT_EQ(LanguageDocument::code, "en");
    EXPECT_EQ(app.languageFile, "Hebrew.xml") << "the remembered choice stays";
    SQLite::Database db;
    ASSERT_EQ(db.Open(data.file("y.dat")), 0);
    EXPECT_EQ(text(db, "select fname from members where id=0"), "Guest");
}

TEST_F(CVelmo2AppTest, CommandLineNamingTheDefaultFileInOtherCaseIsNoOverride)
{
    installLanguages();
    CVelmo2App app;
    QString shown = "<unset>";
    app.SetMainWindowFactory([&]() -> std::unique_ptr<IMainWindow> {
        struct Recorder : FakeMainWindow {
            QString* out;
            int DoModal() override
            {
                *out = app->databasePathOverride;
                return 1;
            }
        };
        auto w = std::make_unique<Recorder>();
        w->app = &app;
        w->out = &shown;
        return w;
    });
    app.RunPass({GetDatabasePath().toUpper()});
    EXPECT_EQ(shown, "");
    app.RunPass({data.file("other.dat")});
    EXPECT_EQ(shown, data.file("other.dat"));
}

TEST_F(CVelmo2AppTest, SwitchedFilesAreSeededOnlyWhenNew)
{
    installLanguages();
    CVelmo2App app;
    app.LoadUiLanguage("English.xml");
    delete app.SwitchDatabase(data.file("fresh.dat"));
    EXPECT_EQ(app.databasePathOverride, data.file("fresh.dat"));
    EXPECT_TRUE(app.newDatabaseFile);
    delete app.SwitchDatabase(data.file("fresh.dat"));
    EXPECT_FALSE(app.newDatabaseFile);
    SQLite::Database db;
    ASSERT_EQ(db.Open(data.file("fresh.dat")), 0);
    EXPECT_EQ(count(db, "select count(*) from queue_type"), 5);
    delete app.SwitchDatabase(GetDatabasePath());
    EXPECT_TRUE(app.databasePathOverride.isEmpty()) << "the default file needs no override";
}

TEST_F(CVelmo2AppTest, UnopenableFileIsReportedOverTheMainWindow)
{
    installLanguages();
    CVelmo2App app;
    app.LoadUiLanguage("English.xml");
    struct Recorder : FakeMainWindow {
        QStringList errors;
        void ShowDatabaseOpenError(const QString& text) override { errors << text; }
    } window;
    window.app = &app;
    app.setMainWindow(&window);
    app.databasePathOverride = data.file("no/such/folder/x.dat");
    SQLite::Database db;
    app.OpenDatabaseConnection(&db);
    EXPECT_FALSE(db.IsOpen());
    EXPECT_NE(db.GetLastError(), 0);
    EXPECT_EQ(window.errors, QStringList({Translate("Global", "DB_ACCESS_ERROR")}));
    app.setMainWindow(nullptr);
}

// The main window of a pass, which may open another file (the settings'
// "open external database") before it asks for the pass to start again.
struct WindowOpeningAnotherFile : FakeMainWindow {
    QString other;
    QStringList* filesOfThePasses = nullptr;
    int DoModal() override
    {
        if (!other.isEmpty())
            delete app->SwitchDatabase(other);
        *filesOfThePasses << app->databasePathOverride;
        return 1;
    }
};

TEST_F(CVelmo2AppTest, LanguageChangeRunsAnotherPass)
{
    installLanguages();
    const QString named = data.file("z.dat");
    const QString opened = data.file("y.dat");
    const struct {
        const char* what;
        QStringList arguments;
        QString openedInThePass;
        QStringList filesOfThePasses;
    } cases[] = {
        {"the argument holds on every pass", {named}, {}, {named, named}},
        {"the file opened in the pass holds, not the command line's", {named}, opened, {opened, opened}},
        {"the file opened in the pass holds, not the default one", {}, opened, {opened, opened}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CVelmo2App app;
        int passes = 0;
        QStringList files;
        app.SetMainWindowFactory([&]() -> std::unique_ptr<IMainWindow> {
            auto w = std::make_unique<WindowOpeningAnotherFile>();
            w->app = &app;
            w->restart = ++passes == 1;
            w->other = passes == 1 ? c.openedInThePass : QString();
            w->filesOfThePasses = &files;
            return w;
        });
        app.InitInstance(c.arguments);
        EXPECT_EQ(passes, 2);
        EXPECT_EQ(files, c.filesOfThePasses);
    }
}

} // namespace

TEST_F(CVelmo2AppTest, FilesThatAreNoDatabaseOfOursAreRefusedAndLeftAlone)
{
    installLanguages();
    const QString sound = data.file("sound.dat");
    makeCurrentFile(sound);
    const QByteArray soundBytes = fileBytes(sound);
    QByteArray random(8192, '\0');
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    // Another program's database, made by the statements given.
    const auto foreignFile = [&](const char* statements) {
        const QString path = data.file("foreign-source.db");
        QFile::remove(path);
        SQLite::Database db;
        EXPECT_EQ(db.Open(path), 0);
        EXPECT_EQ(db.Execute(statements), 0);
        db.Close();
        return fileBytes(path);
    };
    const struct {
        const char* name;
        QByteArray bytes;
        const char* key;
    } cases[] = {
        {"letter.dat", "Dear members,\nthe annual meeting is on Sunday.\n", "DB_NOT_VELMORA"},
        {"random.dat", random, "DB_NOT_VELMORA"},
        {"zero.dat", QByteArray(), "DB_NOT_VELMORA"},
        {"photos.dat", foreignFile("create table photos (id integer primary key, name text)"), "DB_NOT_VELMORA"},
        // A table of that name is common: only the program's own rows make the file its own.
        {"preferences.dat",
            foreignFile("create table settings (name text primary key, value text);"
                        "insert into settings values ('theme', 'dark'), ('version', '3');"
                        "create table members (id integer primary key, nick text)"),
            "DB_NOT_VELMORA"},
        {"empty-settings.dat", foreignFile("create table settings (name text primary key, value text)"),
            "DB_NOT_VELMORA"},
        // Nor a row of the schema's version, a common name, without its tables.
        {"dbver.dat",
            foreignFile("create table settings (name text primary key, value text);"
                        "insert into settings values ('dbver', '3');"
                        "create table members (id integer primary key, nick text)"),
            "DB_NOT_VELMORA"},
        {"own-columns.dat", foreignFile("create table settings (key text, data blob)"), "DB_NOT_VELMORA"},
        {"cut.dat", soundBytes.left(soundBytes.size() / 2), "DB_DAMAGED"},
    };
    const QByteArray profileBefore = profileBytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = data.file(c.name);
        writeFile(path, c.bytes);
        messages.clear();
        CVelmo2App app;
        app.InitInstance({path});
        EXPECT_EQ(messages, QStringList({Translate("Global", c.key)}));
        EXPECT_TRUE(app.databaseRefused);
        EXPECT_EQ(fileBytes(path), c.bytes) << "nothing is written to the file";
        EXPECT_FALSE(QDir(data.file("Backups")).exists()) << "no backup of it is made";
        EXPECT_EQ(profileBytes(), profileBefore) << "nor to the profile";
    }

    messages.clear();
    const QString folder = data.file("a folder.dat");
    ASSERT_TRUE(QDir().mkpath(folder));
    CVelmo2App app;
    app.InitInstance({folder});
    EXPECT_EQ(messages, QStringList({Translate("Global", "DB_IS_FOLDER")}));
}

// A file with the program's tables but none of its settings rows may be an
// early file of ours or another program's: the user says which before the
// upgrade, which cannot be undone in the file, and "No" leaves it whole.
TEST_F(CVelmo2AppTest, AFileWithoutTheProgramsSettingsIsAskedAboutBeforeAnUpgrade)
{
    installLanguages();
    makeCurrentFile(data.file("first.dat")); // the profile as a start leaves it
    for (const bool ours : {false, true}) {
        SCOPED_TRACE(ours ? "answered Yes" : "answered No");
        const QString path = data.file(ours ? "early.dat" : "lookalike.dat");
        {
            SQLite::Database db;
            ASSERT_EQ(db.Open(path), 0);
            BuildOlderSchema(db, 0);
            ASSERT_EQ(db.Execute("insert into members (id, fname, lname) values (7, 'Moshe', 'Cohen')"), 0);
        }
        const QByteArray bytes = fileBytes(path);
        const QByteArray profileBefore = profileBytes();
        QDir(data.file("Backups")).removeRecursively();
        messages.clear();
        CVelmo2App::ShowMessageBox = [&](QWidget*, const QString& text, int style) {
            messages << text;
            return style == CVelmo2App::YesNoDefaultNo && ours ? IDYES : IDNO;
        };
        CVelmo2App app;
        app.InitInstance({path});
        const QString asked = Translate("Global", "DB_OLDER_FILE_PROMPT").arg(IsolateLeftToRight(path));
        EXPECT_EQ(app.databaseRefused, !ours);
        SQLite::Database db;
        ASSERT_EQ(db.Open(path, SQLite::Database::OpenMode::ReadOnly), 0);
        EXPECT_EQ(text(db, "select fname from members where id=7"), "Moshe");
        if (ours) {
            EXPECT_EQ(messages, QStringList({asked}));
            EXPECT_EQ(text(db, "select value from settings where name='dbver'"), "52");
            EXPECT_EQ(QDir(data.file("Backups")).entryList({"*.dat"}, QDir::Files).size(), 1)
                << "the file as it was is kept first";
        } else {
            EXPECT_EQ(messages, QStringList({asked, Translate("Global", "DB_OLDER_FILE_LEFT")}));
            EXPECT_EQ(fileBytes(path), bytes) << "nothing is written to the file";
            EXPECT_FALSE(QDir(data.file("Backups")).exists()) << "no backup of it is made";
            EXPECT_EQ(profileBytes(), profileBefore) << "nor to the profile";
        }
    }
}

TEST_F(CVelmo2AppTest, AFileLockedByAnotherProgramIsNeitherUpgradedNorOverwritten)
{
    installLanguages();
    const QString path = data.file("locked.dat");
    makeCurrentFile(path);
    SQLite::Database other;
    ASSERT_EQ(other.Open(path), 0);
    ASSERT_EQ(other.Execute("BEGIN EXCLUSIVE"), 0);
    const int timeout = SQLite::Database::BusyTimeoutMs;
    SQLite::Database::BusyTimeoutMs = 50;
    messages.clear();
    {
        CVelmo2App app;
        app.InitInstance({path});
        EXPECT_EQ(messages, QStringList({Translate("Global", "DB_READ_FAILED")}));
        EXPECT_TRUE(app.databaseRefused);
        EXPECT_FALSE(app.SaveSettings()) << "defaults are never saved over the real settings";
    }
    SQLite::Database::BusyTimeoutMs = timeout;
    other.Execute("ROLLBACK");
    EXPECT_EQ(text(other, "select value from settings where name='dbver'"), "52");
    EXPECT_TRUE(text(other, "select value from settings where name='Velmo2Settings'").contains("Ohel Moshe"));
    EXPECT_EQ(count(other, "select count(*) from queue_type"), 5);
}

// Another copy of the program writing, or reading for longer than the wait:
// the file is refused as in use, not as a disk without room.
TEST_F(CVelmo2AppTest, ACurrentFileHeldByAnotherCopyIsSaidToBeInUse)
{
    installLanguages();
    const QString path = data.file("held.dat");
    makeCurrentFile(path); // in Hebrew, as the profile had no language yet
    for (const char* hold : {"BEGIN IMMEDIATE", "BEGIN; select count(*) from members"}) {
        SCOPED_TRACE(hold);
        ASSERT_TRUE(Profile::WriteProfileString("LanguageFile", "English.xml"));
        ASSERT_TRUE(Profile::WriteProfileString("LanguageCode", "en"));
        SQLite::Database other;
        ASSERT_EQ(other.Open(path), 0);
        ASSERT_EQ(other.Execute(hold), 0);
        const int timeout = SQLite::Database::BusyTimeoutMs;
        SQLite::Database::BusyTimeoutMs = 50;
        messages.clear();
        {
            CVelmo2App app;
            app.InitInstance({path});
            EXPECT_EQ(messages, QStringList({Translate("Global", "DB_IN_USE")}));
            EXPECT_TRUE(app.databaseRefused);
        }
        EXPECT_EQ(Profile::GetProfileString("LanguageFile"), "English.xml")
            << "the refused file's language does not become the profile's";
        SQLite::Database::BusyTimeoutMs = timeout;
        other.Execute("ROLLBACK");
        EXPECT_EQ(text(other, "select value from settings where name='dbver'"), "52");
    }
}

TEST_F(CVelmo2AppTest, ASecondCopyOfTheProgramOnTheSameFileIsTold)
{
    installLanguages();
    const QString path = data.file("shared.dat");
    makeCurrentFile(path);
    messages.clear();
    {
        CVelmo2App first;
        first.InitInstance({path});
        EXPECT_EQ(messages, QStringList());
        {
            CVelmo2App second;
            second.InitInstance({path});
            EXPECT_EQ(messages, QStringList({Translate("Global", "DB_OPEN_IN_RUNNING_COPY")}));
            EXPECT_FALSE(second.databaseRefused) << "the second copy still opens the file";
            EXPECT_EQ(second.writeRefusal(), CVelmo2App::WriteRefusal::HeldByAnotherCopy) << "and only reads it";
        }
    }
    messages.clear();
    CVelmo2App again;
    again.InitInstance({path});
    EXPECT_EQ(messages, QStringList()) << "the claim ends with the copy that held it";
}

TEST_F(CVelmo2AppTest, ACurrentFileThatLostItsVersionRowIsNotConvertedAgain)
{
    installLanguages();
    const QString path = data.file("current.dat");
    makeCurrentFile(path);
    {
        SQLite::Database db;
        ASSERT_EQ(db.Open(path), 0);
        db.Execute("delete from settings where name='dbver';"
                   "insert into vek_locations (id, longitude) values (1, 35.2);"
                   "insert into expenses (id, amount, date, paid) values (1, 100, '2024-01-01', 0)");
    }
    messages.clear();
    CVelmo2App app;
    app.InitInstance({path});
    EXPECT_EQ(app.databaseVersion, 52);
    EXPECT_TRUE(messages.isEmpty());
    SQLite::Database db;
    ASSERT_EQ(db.Open(path), 0);
    EXPECT_EQ(text(db, "select longitude from vek_locations"), "35.2");
    EXPECT_EQ(text(db, "select paid from expenses"), "0");
    EXPECT_EQ(text(db, "select value from settings where name='dbver'"), "52");
    EXPECT_FALSE(QDir(data.file("Backups")).exists());
}

TEST_F(CVelmo2AppTest, ACurrentFileMissingATableIsReportedAsDamaged)
{
    installLanguages();
    const QString path = data.file("current.dat");
    makeCurrentFile(path);
    {
        SQLite::Database db;
        ASSERT_EQ(db.Open(path), 0);
        ASSERT_EQ(db.Execute("drop table receipts"), 0);
    }
    messages.clear();
    CVelmo2App app;
    app.InitInstance({path});
    EXPECT_EQ(messages, QStringList({Translate("Global", "DB_TABLES_MISSING")}));
}

namespace {

// Members' rows fill the end of the file; its last page is then overwritten
// with noise, where only a check of every page looks.
void fillAndDamageLastPage(const QString& path)
{
    {
        SQLite::Database db;
        ASSERT_EQ(db.Open(path), 0);
        db.BeginTransaction();
        for (int id = 1; id <= 400; ++id)
            db.Execute(QStringLiteral("insert into members (id, fname, comment) values(%1, 'Member', '%2')")
                           .arg(id)
                           .arg(QString(200, u'x')));
        ASSERT_TRUE(db.CommitTransaction());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray header = file.read(18);
    const int pageSize = (uchar(header[16]) << 8) | uchar(header[17]);
    ASSERT_TRUE(file.seek(file.size() - pageSize));
    file.write(QByteArray(pageSize, char(0xA5)));
}

} // namespace

TEST_F(CVelmo2AppTest, EveryPageIsCheckedBeforeTheFileOpensOnlyAfterAnUncleanEndOrBeforeAnUpgrade)
{
    installLanguages();
    const struct {
        const char* what;
        int olderVersion; // 0: a file of the current version
        bool journalLeft;
        const char* refusal; // nullptr: opened
    } cases[] = {
        {"an ordinary start opens at once, its pages read beside the main window", 0, false, nullptr},
        {"a session that ended mid-write", 0, true, "DB_DAMAGED"},
        {"an older file before its upgrade", 30, false, "DB_DAMAGED"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = data.file(QStringLiteral("damaged%1.dat").arg(++n));
        if (c.olderVersion) {
            SQLite::Database db;
            ASSERT_EQ(db.Open(path), 0);
            BuildOlderSchema(db, c.olderVersion);
        } else {
            makeCurrentFile(path);
        }
        fillAndDamageLastPage(path);
        if (c.journalLeft)
            writeFile(path + "-journal", QByteArray());
        const QByteArray bytes = fileBytes(path);
        messages.clear();
        CVelmo2App app;
        app.InitInstance({path});
        EXPECT_EQ(app.databaseRefused, c.refusal != nullptr);
        if (c.refusal) {
            EXPECT_EQ(messages, QStringList({Translate("Global", c.refusal)}));
            EXPECT_EQ(fileBytes(path), bytes) << "nothing is written to a damaged file";
            EXPECT_FALSE(QDir(data.file("Backups")).exists()) << "no backup of it is made";
        } else {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
        }
    }
}

TEST_F(CVelmo2AppTest, AReadOnlyFileIsToldOnceAndAnOlderOneIsNotUpgraded)
{
    installLanguages();
    const QString current = data.file("current.dat");
    makeCurrentFile(current);
    const QByteArray currentBytes = fileBytes(current);
    const QString older = data.file("older.dat");
    {
        SQLite::Database db;
        ASSERT_EQ(db.Open(older), 0);
        BuildOlderSchema(db, 30);
        db.Execute("insert into vek_locations (id, longitude) values (1, 35.2)");
    }
    const QByteArray olderBytes = fileBytes(older);
    {
        ReadOnlyOpens readOnly;
        messages.clear();
        CVelmo2App app;
        app.databasePathOverride = current;
        delete app.OpenDatabase();
        EXPECT_EQ(messages, QStringList({Translate("Global", "DB_READ_ONLY")}));
        EXPECT_TRUE(app.databaseReadOnly);
        EXPECT_FALSE(app.databaseRefused);
        EXPECT_EQ(app.settings.SynagogueName, "Ohel Moshe") << "the data can still be read";
        EXPECT_FALSE(app.SaveSettings());

        messages.clear();
        app.databasePathOverride = older;
        delete app.OpenDatabase();
        EXPECT_EQ(messages, QStringList({Translate("Global", "DB_UPGRADE_FAILED")}));
        EXPECT_TRUE(app.databaseRefused);
        EXPECT_EQ(app.databaseVersion, 30);
    }
    EXPECT_EQ(fileBytes(current), currentBytes);
    EXPECT_EQ(fileBytes(older), olderBytes);
}

TEST_F(CVelmo2AppTest, TheCopyOfAnOlderFileKeepsNoClearSecret)
{
    installLanguages();
    // With a secret store the password moves into it; without one it is kept
    // nowhere, and the user is told once to type it again.
    for (const bool storeAvailable : {true, false}) {
        SCOPED_TRACE(storeAvailable ? "secret store" : "no secret store");
        SecretStore::Install(std::make_unique<MemorySecretStore>(storeAvailable));
        const QString path = data.file(storeAvailable ? "older.dat" : "older-no-store.dat");
        const QString backupsFolder = data.file("Backups");
        QDir(backupsFolder).removeRecursively();
        {
            SQLite::Database db;
            ASSERT_EQ(db.Open(path), 0);
            BuildOlderSchema(db, 14);
            ASSERT_EQ(db.Execute("replace into settings (name, value) values ('pwd', 'open sesame'), ('Velmo2Settings', "
                                 "'<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?><Velmo2Settings>"
                                 "<EmailAccPwd Type=\"String\" Name=\"EmailAccPwd\">mail&amp;pw</EmailAccPwd>"
                                 "</Velmo2Settings>')"),
                0);
        }
        messages.clear();
        {
            CVelmo2App app;
            app.InitInstance({path});
            EXPECT_EQ(app.databaseVersion, 52);
        }
        EXPECT_EQ(messages, storeAvailable ? QStringList() : QStringList({Translate("Global", "EMAIL_PASSWORD_RETYPE")}));
        const QStringList backups = QDir(backupsFolder).entryList({"*.dat"}, QDir::Files);
        ASSERT_EQ(backups.size(), 1);
        SQLite::Database copy;
        ASSERT_EQ(copy.Open(backupsFolder + "/" + backups[0]), 0);
        const QString password = text(copy, "select value from settings where name='pwd'");
        EXPECT_TRUE(IdlePassword::Check(password, "open sesame"));
        EXPECT_TRUE(IdlePassword::IsHash(password));
        const QString stored = text(copy, "select value from settings where name='Velmo2Settings'");
        EXPECT_FALSE(stored.contains("mail&amp;pw")) << stored.toStdString();
        EXPECT_TRUE(stored.contains("<EmailAccPwd")) << "the key stays, empty";
        EXPECT_EQ(text(copy, "select value from settings where name='dbver'"), "14")
            << "otherwise the copy is the older file";

        messages.clear();
        CVelmo2App again;
        again.InitInstance({path});
        EXPECT_EQ(messages, QStringList()) << "told once";
        SecretStore::Install(nullptr);
    }
}
