// The show on real display servers: this test program runs its own show
// tests again under Xvfb (X11) and under a headless Weston (Wayland). Where a
// server is not installed or does not start, the case is skipped and says why.
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace {

constexpr int kStartMs = 10000;
const char* const kShowTests = "PresentorShowTest.TheShow*";

bool waitFor(const QString& path, QProcess& server)
{
    for (int waited = 0; waited < kStartMs; waited += 100) {
        if (QFile::exists(path))
            return true;
        if (server.state() == QProcess::NotRunning)
            return false;
        QThread::msleep(100);
    }
    return false;
}

// Runs the show tests with the environment; their exit code.
int runShowTests(const QProcessEnvironment& environment, QString* output)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + kShowTests});
    child.waitForFinished(120000);
    *output = QString::fromLocal8Bit(child.readAll());
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

QProcessEnvironment childEnvironment(const QString& platform)
{
    QProcessEnvironment environment = testsupport::childTestEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

void stop(QProcess& server)
{
    server.terminate();
    if (!server.waitForFinished(5000))
        server.kill();
    server.waitForFinished(5000);
}

TEST(PresentorShowOnServers, X11UnderXvfb)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed (scripts/deps installs it)";
    int display = 90 + int(QCoreApplication::applicationPid() % 100);
    while (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
        ++display;
    QProcess server;
    server.start(xvfb, {QStringLiteral(":%1").arg(display), QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!waitFor(QStringLiteral("/tmp/.X11-unix/X%1").arg(display), server)) {
        stop(server);
        GTEST_SKIP() << "Xvfb did not start";
    }
    QProcessEnvironment environment = childEnvironment(QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
    QString output;
    const int code = runShowTests(environment, &output);
    stop(server);
    EXPECT_EQ(0, code) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ]"))) << output.toStdString();
}

TEST(PresentorShowOnServers, WaylandUnderAHeadlessWeston)
{
    const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
    if (weston.isEmpty())
        GTEST_SKIP() << "weston is not installed (scripts/deps installs it)";
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString socket = QStringLiteral("velmora-%1").arg(QCoreApplication::applicationPid());
    QProcess server;
    QProcessEnvironment serverEnvironment = QProcessEnvironment::systemEnvironment();
    serverEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    server.setProcessEnvironment(serverEnvironment);
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.start(weston, {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + socket,
                             QStringLiteral("--idle-time=0"), QStringLiteral("--width=1280"), QStringLiteral("--height=1024")});
    if (!waitFor(QDir(runtime.path()).filePath(socket), server)) {
        stop(server);
        GTEST_SKIP() << "weston did not start: " << server.readAll().toStdString();
    }
    QProcessEnvironment environment = childEnvironment(QStringLiteral("wayland"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    QString output;
    const int code = runShowTests(environment, &output);
    stop(server);
    if (output.contains(QStringLiteral("Could not find the Qt platform plugin \"wayland\"")))
        GTEST_SKIP() << "Qt's Wayland plugin is not installed (qt6-wayland)";
    EXPECT_EQ(0, code) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ]"))) << output.toStdString();
}

} // namespace
