// A start that reads every page of the data file before the main window
// shows (seconds on a large congregation's file) shows a small window saying
// what is being checked, under the wait cursor, and heard by a reader, gone
// before the main window; and it reads the file whole once per file: a file
// reached by another path (a hard link, a symbolic link) is the file last
// opened, never written nor read whole for its path, while a copy is always
// checked. In English and in Hebrew, on each road that reads a file whole.
#include "AppOpenFixture.h"
#include "DamagedDataFile.h"
#include "OnTheAccessibilityBus.h"
#include "OlderDatabaseFixture.h"
#include "app/DataFileIdentity.h"
#include "app/DatabaseUpgrade.h"
#include "app/EveryPageCheckShown.h"
#include "core/DirectionalIsolate.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <functional>
#include <optional>

#include <unistd.h>

namespace {

// The wait window as a person sees it, and as a reader reads it.
struct WaitSeen {
    QString title;
    QString words;
    bool waitCursor = false;
    bool rightToLeft = false;
    QAccessible::Role role = QAccessible::NoRole;
    QString readName;
    QString readDescription;
};

// What a start showed, in order: "shown" and "gone" for the wait window, the
// notices told, "main window" when it came up; and, on the accessibility
// bus, the names a reader was told as the wait window came up.
class StartWatch : public QObject {
public:
    StartWatch()
    {
        qApp->installEventFilter(this);
        listener = this;
        QAccessible::installUpdateHandler(&StartWatch::hear);
    }
    ~StartWatch() override
    {
        QAccessible::installUpdateHandler(nullptr);
        listener = nullptr;
        qApp->removeEventFilter(this);
    }
    QStringList steps;
    std::vector<WaitSeen> seen;
    QStringList heard;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType() || watched->objectName() != QLatin1String(EveryPageCheckWindowName))
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show) {
            steps << "shown";
            seen.push_back(look(*window));
        } else if (event->type() == QEvent::Hide) {
            steps << "gone";
        }
        return false;
    }

private:
    // A reader says the name of a window that comes up, and what it describes.
    static void hear(QAccessibleEvent* event)
    {
        QAccessibleInterface* told = event->accessibleInterface();
        if (listener && told && told->object()
            && told->object()->objectName() == QLatin1String(EveryPageCheckWindowName)
            && event->type() == QAccessible::DialogStart)
            listener->heard << told->text(QAccessible::Name) + " / " + told->text(QAccessible::Description);
    }
    static inline StartWatch* listener = nullptr;

    static WaitSeen look(QWidget& window)
    {
        WaitSeen sight;
        sight.title = window.windowTitle();
        if (auto* label = window.findChild<QLabel*>())
            sight.words = label->text();
        const QCursor* cursor = QGuiApplication::overrideCursor();
        sight.waitCursor = cursor && cursor->shape() == Qt::WaitCursor;
        sight.rightToLeft = window.layoutDirection() == Qt::RightToLeft;
        if (QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&window)) {
            sight.role = read->role();
            sight.readName = read->text(QAccessible::Name);
            sight.readDescription = read->text(QAccessible::Description);
        }
        return sight;
    }
};

// The main window of the start: notes that it came up, and whether the wait
// window or its cursor were still there then.
struct WatchedMainWindow : FakeMainWindow {
    StartWatch* watch = nullptr;
    int DoModal() override
    {
        bool waitLeftOver = QGuiApplication::overrideCursor() != nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            waitLeftOver = waitLeftOver
                || (window->objectName() == QLatin1String(EveryPageCheckWindowName) && window->isVisible());
        watch->steps << (waitLeftOver ? "main window under the wait" : "main window");
        return FakeMainWindow::DoModal();
    }
};

class WholeFileReadAtStartTest : public CVelmo2AppTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        CVelmo2AppTest::SetUp();
        installLanguages();
        // The files are made, and the program starts, in the language of the run.
        Profile::WriteProfileString("LanguageFile", hebrew() ? "Hebrew.xml" : "English.xml");
        Profile::WriteProfileString("LanguageCode", hebrew() ? "he" : "en");
    }
    static bool hebrew() { return GetParam(); }

    // Starts the program on the file as the start-up loop does; what it showed.
    QStringList start(const QString& path)
    {
        StartWatch watch;
        CVelmo2App::ShowMessageBox = [&watch, this](QWidget*, const QString& text, int) {
            watch.steps << "told " + text;
            messages << text;
            return 1;
        };
        {
            CVelmo2App app;
            app.LoadLanguageChoice();
            app.LoadUiLanguage(app.languageFile);
            app.SetMainWindowFactory([&]() -> std::unique_ptr<IMainWindow> {
                auto window = std::make_unique<WatchedMainWindow>();
                window->app = &app;
                window->watch = &watch;
                return window;
            });
            app.RunPass({path});
            EXPECT_TRUE(QTest::qWaitFor([&] { return !app.pagesBeingChecked(); }, 30000));
            QCoreApplication::processEvents();
        }
        lastSeen = watch.seen;
        lastHeard = watch.heard;
        return watch.steps;
    }

    // The words of the wait window over the file.
    static QString waitWords(const QString& path)
    {
        return Translate("Global", "DB_CHECKING_FILE").arg(IsolateLeftToRight(QDir::toNativeSeparators(path)));
    }

    std::vector<WaitSeen> lastSeen;
    QStringList lastHeard;
};

const QStringList readWhole {"shown", "gone", "main window"};
const QStringList readBeside {"main window"};
// The damage found told once the wait window is gone.
const QStringList readWholeDamageTold {"shown", "gone", "damage told", "main window"};

// The steps with the damage told in the words of the notice about the file.
QStringList toldAbout(const QString& path, QStringList steps)
{
    steps.replaceInStrings(QStringLiteral("damage told"),
        "told " + testsupport::NamingTheFile(Translate("Global", "DB_PAGES_DAMAGED_NO_BACKUP"), path));
    return steps;
}

std::string said(const QStringList& steps) { return steps.join(" / ").toStdString(); }

QString homeOf(const QString& path) { return SettingsRowsOf(path, {"data_file_home"}).value("data_file_home"); }

} // namespace

TEST_P(WholeFileReadAtStartTest, AFileReadWholeBeforeTheMainWindowShowsAWaitAndOnlyOncePerFile)
{
    const QString original = data.file("office/Velmora2.dat");
    QDir().mkpath(data.file("office"));
    makeCurrentFile(original);
    testsupport::AddReceipts(original);
    const QString identity = DataFileIdentityOf(original);
    ASSERT_FALSE(identity.isEmpty());
    ASSERT_EQ(homeOf(original), original);
    // A file of its own made from the original: copied, and given its own
    // identity where it stands, as a start there gives it.
    const auto ownFile = [&](const QString& path) {
        EXPECT_TRUE(QFile::copy(original, path));
        SQLite::Database db;
        EXPECT_EQ(db.Open(path), 0);
        EXPECT_TRUE(GiveDataFileIdentity(db));
        return path;
    };

    const struct {
        const char* what;
        // Makes the file to start on from the original; its path.
        std::function<QString(const QString& path)> make;
        QStringList firstStart;
        std::optional<QStringList> nextStart; // none: not started again
        // Asserts what the file holds after the starts.
        std::function<void(const QString& path)> stored;
    } cases[] = {
        {"an ordinary start: the pages are read beside the main window", [&](const QString&) { return original; },
            readBeside, readBeside, [&](const QString& path) { EXPECT_EQ(DataFileIdentityOf(path), identity); }},
        {"the file reached through a hard link",
            [&](const QString& path) {
                EXPECT_EQ(::link(QFile::encodeName(original).constData(), QFile::encodeName(path).constData()), 0);
                return path;
            },
            readBeside, readBeside,
            [&](const QString& path) {
                EXPECT_EQ(DataFileIdentityOf(path), identity);
                EXPECT_EQ(homeOf(path), original) << "the path first noted stays";
            }},
        {"the file reached through a symbolic link",
            [&](const QString& path) {
                EXPECT_TRUE(QFile::link(original, path));
                return path;
            },
            readBeside, readBeside, [&](const QString& path) { EXPECT_EQ(homeOf(path), original); }},
        {"a copy: checked, then given an identity of its own",
            [&](const QString& path) {
                EXPECT_TRUE(QFile::copy(original, path));
                return path;
            },
            readWhole, readBeside,
            [&](const QString& path) {
                const DataFileIdentityLine line = DataFileIdentityLineOf(path);
                EXPECT_NE(line.identity, identity);
                EXPECT_EQ(line.former, QStringList({identity}));
                EXPECT_EQ(homeOf(path), path);
            }},
        {"a copy with a damaged page: told, and checked again at each start",
            [&](const QString& path) {
                EXPECT_TRUE(QFile::copy(original, path));
                testsupport::DamageRowsPageOf(path, "receipts");
                return path;
            },
            readWholeDamageTold, readWholeDamageTold,
            [&](const QString& path) { EXPECT_EQ(DataFileIdentityOf(path), identity) << "nothing written"; }},
        {"a file moved by the file manager: checked once where it now stands",
            [&](const QString& path) {
                EXPECT_TRUE(QFile::rename(ownFile(data.file("before the move.dat")), path));
                return path;
            },
            readWhole, readBeside, [&](const QString& path) { EXPECT_EQ(homeOf(path), path); }},
        {"a file whose guest bears another name",
            [&](const QString& path) {
                SQLite::Database db;
                EXPECT_EQ(db.Open(ownFile(path)), 0);
                EXPECT_EQ(db.Execute("update members set fname='Another guest' where id=0"), 0);
                return path;
            },
            readWhole, readBeside, [&](const QString&) {}},
        {"a file left mid-write by the session before",
            [&](const QString& path) {
                writeFile(ownFile(path) + "-journal", QByteArray());
                return path;
            },
            readWhole, std::nullopt, [&](const QString&) {}},
        {"an older file, before its upgrade",
            [&](const QString& path) {
                SQLite::Database db;
                EXPECT_EQ(db.Open(path), 0);
                db.Execute("PRAGMA synchronous=OFF"); // a file made for the test: no crash to survive
                BuildOlderSchema(db, 30);
                return path;
            },
            readWhole, readBeside,
            [&](const QString& path) {
                SQLite::Database db;
                ASSERT_EQ(db.Open(path, SQLite::Database::OpenMode::ReadOnly), 0);
                EXPECT_EQ(text(db, "select value from settings where name='dbver'").toInt(), CurrentSchemaVersion);
            }},
        {"a file whose settings page is damaged: told, and read again at each start",
            [&](const QString& path) {
                testsupport::DamageRowsPageOf(ownFile(path), "settings");
                return path;
            },
            readWholeDamageTold, readWholeDamageTold, [&](const QString&) {}},
    };
    const QStringList names {"Velmora2.dat", "hard link.dat", "symbolic link.dat", "copy.dat", "damaged copy.dat",
        "moved.dat", "guest.dat", "mid-write.dat", "older.dat", "settings damaged.dat"};
    ASSERT_EQ(std::size(cases), std::size_t(names.size()));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.what);
        const QString path = c.make(i == 0 ? original : data.file(names[int(i)]));
        const QByteArray bytes = fileBytes(path);
        EXPECT_EQ(said(start(path)), said(toldAbout(path, c.firstStart)));
        if (c.firstStart.contains("shown")) {
            ASSERT_EQ(lastSeen.size(), 1u);
            const WaitSeen& wait = lastSeen.front();
            EXPECT_EQ(wait.title,
                hebrew() ? QStringLiteral("בדיקת קובץ הנתונים") : QStringLiteral("Checking the database file"));
            EXPECT_EQ(wait.words, waitWords(path));
            EXPECT_TRUE(wait.words.contains(QDir::toNativeSeparators(path))) << "the file checked is named";
            EXPECT_TRUE(wait.waitCursor);
            EXPECT_EQ(wait.rightToLeft, hebrew());
            EXPECT_EQ(wait.role, QAccessible::Dialog);
            EXPECT_EQ(wait.readName, wait.title);
            EXPECT_EQ(wait.readDescription, wait.words);
        }
        if (c.firstStart == readBeside) {
            EXPECT_EQ(fileBytes(path), bytes) << "a start on the file last opened writes nothing";
        }
        if (c.firstStart == readWholeDamageTold) {
            EXPECT_EQ(fileBytes(path), bytes) << "nothing is written into a damaged file";
        }
        if (c.nextStart) {
            SCOPED_TRACE("the next start");
            const QByteArray afterFirst = fileBytes(path);
            EXPECT_EQ(said(start(path)), said(toldAbout(path, *c.nextStart)));
            if (*c.nextStart == readBeside) {
                EXPECT_EQ(fileBytes(path), afterFirst);
            }
        }
        c.stored(path);
    }
    // The original, started at its own path after all that, is still the
    // file last opened there.
    EXPECT_EQ(said(start(original)), said(readBeside));
    EXPECT_EQ(DataFileIdentityOf(original), identity);
}

// Run on a display with the accessibility bus (below): elsewhere nothing is
// told to any reader.
TEST_P(WholeFileReadAtStartTest, DISABLED_OnTheBusTheWaitWindowIsToldToAReader)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 20000)) << "no reader is told anything";
    const QString original = data.file("Velmora2.dat");
    makeCurrentFile(original);
    const QString copy = data.file("copy.dat");
    ASSERT_TRUE(QFile::copy(original, copy));
    EXPECT_EQ(said(start(copy)), said(readWhole));
    EXPECT_EQ(lastHeard.join(" | ").toStdString(),
        (Translate("Global", "DB_CHECKING_FILE_TITLE") + " / " + waitWords(copy)).toStdString());
}

TEST_P(WholeFileReadAtStartTest, TheWaitWindowIsToldToAReader)
{
    ExpectPassesOnTheAccessibilityBus(QStringLiteral("DISABLED_OnTheBusTheWaitWindowIsToldToAReader"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, WholeFileReadAtStartTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Hebrew" : "English"; });
