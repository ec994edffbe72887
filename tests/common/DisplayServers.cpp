#include "DisplayServers.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

namespace testsupport {

namespace {

constexpr int kStartMs = 10000;

bool waitFor(const QString& path, const QProcess& server)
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

void stop(QProcess& process)
{
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(5000);
}

} // namespace

DisplayServer::DisplayServer() : environment_(childTestEnvironment())
{
    for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY"})
        environment_.remove(QString::fromLatin1(name));
}

DisplayServer::~DisplayServer()
{
    for (auto it = processes_.rbegin(); it != processes_.rend(); ++it)
        stop(**it);
}

QProcess& DisplayServer::launch(
    const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    processes_.push_back(std::make_unique<QProcess>());
    QProcess& process = *processes_.back();
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    return process;
}

QString DisplayServer::startXvfb(QSize screen)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return QStringLiteral("Xvfb is not installed (scripts/deps installs it)");
    int display = 90 + int(QCoreApplication::applicationPid() % 100);
    while (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
        ++display;
    const QString size = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
    QProcess& server = launch(xvfb,
        {QStringLiteral(":%1").arg(display), QStringLiteral("-screen"), QStringLiteral("0"), size,
            QStringLiteral("-nolisten"), QStringLiteral("tcp")},
        QProcessEnvironment::systemEnvironment());
    if (!waitFor(QStringLiteral("/tmp/.X11-unix/X%1").arg(display), server))
        return QStringLiteral("Xvfb did not start");
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment_.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
    return QString();
}

QString DisplayServer::startWeston(QSize screen)
{
    const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
    if (weston.isEmpty())
        return QStringLiteral("weston is not installed (scripts/deps installs it)");
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString socket = QStringLiteral("velmora-%1").arg(QCoreApplication::applicationPid());
    QProcessEnvironment serverEnvironment = QProcessEnvironment::systemEnvironment();
    serverEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    QProcess& server = launch(weston,
        {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + socket,
            QStringLiteral("--idle-time=0"), QStringLiteral("--width=%1").arg(screen.width()),
            QStringLiteral("--height=%1").arg(screen.height())},
        serverEnvironment);
    if (!waitFor(QDir(runtime_.path()).filePath(socket), server))
        return QStringLiteral("weston did not start: ") + QString::fromLocal8Bit(server.readAll());
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    environment_.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    return QString();
}

int DisplayServer::runTests(const QString& filter, QString* output) const
{
    QProcess child;
    child.setProcessEnvironment(environment_);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    child.waitForFinished(120000);
    *output = QString::fromLocal8Bit(child.readAll());
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

} // namespace testsupport
