#include <gtest/gtest.h>

#ifdef VELMORA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <clocale>

#include "TestSupport.h"

int main(int argc, char** argv)
{
    // Every temporary folder of the tests lies inside one whose name holds
    // letters that fonts join into one glyph ("fi", "fl", "ff"): a path
    // printed on a page and read back must read the same on every run, not
    // only when a random name happens to hold them. The name is fixed, so
    // that the paths the windows show are as long on every run; the test
    // programs running side by side share the folder, which stays.
    // A test program run again by a test finds the folder already its own.
    const QString scratchRoot = QDir::tempPath() + QStringLiteral("/fiflff");
    if (QFileInfo(QDir::tempPath()).fileName() != QFileInfo(scratchRoot).fileName() && QDir().mkpath(scratchRoot)
        && QFileInfo(scratchRoot).isWritable())
        qputenv("TMPDIR", QFile::encodeName(scratchRoot));
    // Tests never touch the user's real profile or documents: every
    // per-user and machine-wide place points into one throw-away folder.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_CONFIG_DIRS", (home.path() + "/etc").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("HOME", home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Windows open on the smallest screen the office has: a 1366 x 768 laptop
    // whose panel takes 40 pixels, so a window that would not fit there
    // does not fit here either.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        QFile screens(home.filePath("screens.json"));
        if (screens.open(QIODevice::WriteOnly)) {
            screens.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 728,)"
                          R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            screens.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toUtf8());
        }
    }

    TestApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
