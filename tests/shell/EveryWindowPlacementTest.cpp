// Every window of the program opens centred on the window it was opened from
// (the main window on the screen), wholly on the screen's free area, in
// English and in Hebrew. Offscreen the cases check the program's own
// reckoning; they run again on an X server under a reparenting window
// manager, which maps each window in its own time and reports where it
// stands, and a few of them with the CPU kept busy, where the program and the
// window manager race.
#include "DisplayServers.h"
#include "EveryWindow.h"

#include "StepsInModal.h"

#include "platform/widgets/Dialog.h"
#include "platform/widgets/WindowPlacement.h"
#include "seating/CSeatsMappingDlg.h"
#include "seating/CSeatsMappingWnd.h"
#include "shell/CBackupsDlg.h"
#include "ui/BrowseForFolder.h"
#include "ui/CPrintPreviewDlg.h"

#include <QFileDialog>

#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

QRect frameOnServer(const QWidget& window) { return testsupport::FrameOnServer(*window.windowHandle()); }

// The window is opened over another one, as from the main window or a module
// window; the main window itself opens alone.
class EveryWindowPlacement : public AppFixture, public testing::WithParamInterface<WindowInLanguage> {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        if (GetParam().hebrew)
            useHebrew();
        else
            LoadLanguageFile(program.file(QStringLiteral("Languages/English.xml")));
        databaseHeld.emplace(&app->database);
        window = GetParam().window->open(*app);
        if (!opensAlone()) {
            // off the screen's middle, so that a window centred on the screen is told apart
            opener.setWindowFlag(Qt::FramelessWindowHint);
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            opener.setGeometry(
                QRect(screen.topLeft() + QPoint(screen.width() / 5, screen.height() / 6), screen.size() * 3 / 5));
            opener.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&opener, 20000));
            window->setParent(&opener, window->windowFlags());
        }
        app->setMainWindow(dynamic_cast<IMainWindow*>(window.get()));
        // The seat map asks for a hall a moment after it opens; where the
        // window manager shows the window later than that, the question
        // would come up inside the wait below with nobody to answer it.
        if (QByteArray(GetParam().window->name) == "SeatMaps")
            Dialog::answerNextModal(IDCANCEL);
        window->Create();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), 20000));
    }
    void TearDown() override
    {
        if (window)
            window->EndDialog(IDCANCEL);
        app->setMainWindow(nullptr);
        window.reset();
        databaseHeld.reset();
        Dialog::clearPreAnswers();
        AppFixture::TearDown();
    }
    bool opensAlone() const { return QByteArray(GetParam().window->name) == "MainWindow"; }

    QWidget opener;
    std::optional<AutoOpenDatabase::AutoIncrement> databaseHeld;
    std::unique_ptr<Dialog> window;
};

TEST_P(EveryWindowPlacement, ItsFrameIsCentredOnItsOpenerAndWhollyOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect over = opensAlone() ? screen : frameOnServer(opener);
    const auto centredOrAtTheEdge = [&] {
        const QRect frame = frameOnServer(*window);
        const QRect centred = CentredOn(over, frame.size());
        return screen.contains(centred) ? frame == centred : frame == KeptWithin(centred, screen);
    };
    // the window manager places the frame after the map, in its own time
    const bool placed = QTest::qWaitFor(centredOrAtTheEdge, 5000);
    const QRect frame = frameOnServer(*window);
    EXPECT_TRUE(placed) << "at " << frame.x() << "," << frame.y() << " over " << over.x() << "," << over.y() << " "
                        << over.width() << "x" << over.height();
    EXPECT_TRUE(screen.contains(frame) || frame.topLeft() == screen.topLeft())
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    // where its pop-ups open from
    EXPECT_EQ(testsupport::PlaceOnServer(*window->windowHandle()), window->mapToGlobal(QPoint(0, 0)))
        << "Qt's record of the place";
}

INSTANTIATE_TEST_SUITE_P(
    EveryWindow, EveryWindowPlacement, testing::ValuesIn(EveryWindowInBothLanguages()), WindowTestName);

// The windows a window of the program opens that are not forms of its own:
// the print preview and the folder chooser Qt builds. Each opens centred on
// the window it was opened from, here a window off the screen's middle.
struct OpenedFromAWindow {
    const char* name;
    std::function<std::unique_ptr<Dialog>(CVelmo2App&)> opener;
    std::function<void(Dialog& opener)> open; // runs while the window it opens is up
    bool (*inModal)(const std::function<void()>& action, const std::function<void(QWidget&)>& steps);
};

template <class W> bool inModalOf(const std::function<void()>& action, const std::function<void(QWidget&)>& steps)
{
    return StepsInModal<W>(action, [&](W& window) { steps(window); });
}

std::unique_ptr<Dialog> seatMapWithASeat(CVelmo2App& app)
{
    auto editor = std::make_unique<CSeatsMappingDlg>(nullptr, &app.database);
    editor->canvas()->hall().append(NewSeatMapObject(SeatMapObject::Seat, 0, 0));
    return editor;
}

const OpenedFromAWindow openedWindows[] = {
    {"PrintPreview", seatMapWithASeat,
        [](Dialog& seatMap) { seatMap.dispatchCommand(CSeatsMappingDlg::PrintMapNumbersCommand); },
        inModalOf<CPrintPreviewDlg>},
    {"FolderChooser", [](CVelmo2App&) -> std::unique_ptr<Dialog> { return std::make_unique<CBackupsDlg>(); },
        [](Dialog& backups) { backups.pressButton(CBackupsDlg::ChooseFolder); }, inModalOf<QFileDialog>},
};

struct OpenedInLanguage {
    const OpenedFromAWindow* window;
    bool hebrew;
};

class WindowsOpenedFromAWindow : public AppFixture, public testing::WithParamInterface<OpenedInLanguage> {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        if (GetParam().hebrew)
            useHebrew();
        else
            LoadLanguageFile(program.file(QStringLiteral("Languages/English.xml")));
        databaseHeld.emplace(&app->database);
        opener.setWindowFlag(Qt::FramelessWindowHint);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        opener.setGeometry(
            QRect(screen.topLeft() + QPoint(screen.width() / 5, screen.height() / 6), screen.size() * 3 / 5));
        opener.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&opener, 20000));
        window = GetParam().window->opener(*app);
        window->setParent(&opener, window->windowFlags());
        window->Create();
        if (auto* seatMap = dynamic_cast<CSeatsMappingDlg*>(window.get()))
            seatMap->KillTimer(0); // the halls it offers by itself are not asked for here
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), 20000));
    }
    void TearDown() override
    {
        if (window)
            window->EndDialog(IDCANCEL);
        window.reset();
        databaseHeld.reset();
        Dialog::clearPreAnswers();
        AppFixture::TearDown();
    }

    QWidget opener;
    std::optional<AutoOpenDatabase::AutoIncrement> databaseHeld;
    std::unique_ptr<Dialog> window;
};

TEST_P(WindowsOpenedFromAWindow, ItsFrameIsCentredOnTheWindowItWasOpenedFrom)
{
    ASSERT_FALSE(BrowseForFolderAnswer) << "the chooser itself opens";
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const OpenedFromAWindow& opened = *GetParam().window;
    const bool reached = opened.inModal([&] { opened.open(*window); },
        [&](QWidget& shown) {
            const QRect over = frameOnServer(*window);
            const auto centredOrAtTheEdge = [&] {
                const QRect frame = frameOnServer(shown);
                return frame == KeptWithin(CentredOn(over, frame.size()), screen);
            };
            const bool placed = QTest::qWaitFor(centredOrAtTheEdge, 5000);
            const QRect frame = frameOnServer(shown);
            EXPECT_TRUE(placed) << opened.name << " at " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                << frame.height() << " over " << over.x() << "," << over.y() << " " << over.width()
                                << "x" << over.height();
            if (auto* own = qobject_cast<Dialog*>(&shown))
                own->EndDialog(IDCANCEL);
            else if (auto* chooser = qobject_cast<QDialog*>(&shown))
                chooser->reject();
        });
    EXPECT_TRUE(reached) << opened.name << " did not open";
}

std::vector<OpenedInLanguage> openedInBothLanguages()
{
    std::vector<OpenedInLanguage> cases;
    for (const OpenedFromAWindow& window : openedWindows) {
        cases.push_back({&window, false});
        cases.push_back({&window, true});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(OpenedFromAWindow, WindowsOpenedFromAWindow, testing::ValuesIn(openedInBothLanguages()),
    [](const testing::TestParamInfo<OpenedInLanguage>& info) {
        return std::string(info.param.window->name) + (info.param.hebrew ? "_Hebrew" : "_English");
    });

class EveryWindowPlacementUnderAWindowManager : public testing::TestWithParam<const char*> { };

TEST_P(EveryWindowPlacementUnderAWindowManager, PassesOnAnXServerTheSizeOfALaptopScreen)
{
    testsupport::DisplayServer server;
    if (const QString why = server.startXvfb(QSize(1366, 768)); !why.isEmpty())
        FAIL() << why.toStdString();
    if (const QString why = server.startWindowManager(); !why.isEmpty())
        FAIL() << why.toStdString();
    const QStringList names = QString::fromLatin1(GetParam()).split(u':');
    const bool busy = names.first() == QLatin1String("Busy");
    QStringList filter;
    for (const QString& name : busy ? names.mid(1) : QStringList())
        filter << QStringLiteral("EveryWindow/EveryWindowPlacement.*/%1_*").arg(name);
    if (!busy)
        filter << QStringLiteral("EveryWindow/EveryWindowPlacement.*_") + names.first()
               << QStringLiteral("OpenedFromAWindow/WindowsOpenedFromAWindow.*_") + names.first();
    QString output;
    const int code
        = busy ? server.runTestsOnABusyCore(filter.join(u':'), &output) : server.runTests(filter.join(u':'), &output);
    EXPECT_EQ(0, code) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ]"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("SKIPPED"))) << output.toStdString();
}

// One process a language, so that the shards of the run share them out; a
// few windows again on a busy core.
INSTANTIATE_TEST_SUITE_P(Languages, EveryWindowPlacementUnderAWindowManager,
    testing::Values("English", "Hebrew", "Busy:Members:Children:Backups:Bookkeeping:AddCredit"),
    [](const testing::TestParamInfo<const char*>& info) {
        return QString::fromLatin1(info.param).section(u':', 0, 0).toStdString();
    });

} // namespace
