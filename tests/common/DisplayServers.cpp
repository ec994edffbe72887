/*
 * Starts headless X11 and Wayland servers, a window manager and an accessibility bus as child
 * processes, then runs this test program's own executable again against them. The start methods
 * share environment_: each adds the variables that lead to its server once that server has
 * answered, and run() hands the result to the child. An X server therefore has to be started
 * before the window manager, and everything before runTests(). The free functions at the end work
 * from inside such a child, asking the X server through command-line tools where a window really
 * is.
 */
#include "DisplayServers.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QWindow>
#include <QStandardPaths>
#include <QThread>

#include <sched.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <functional>

namespace testsupport {

namespace {

// Servers start on cores that other tests keep busy: their start is waited
// for in real time, and generously.
constexpr int kStartMs = 60000;

// The file is looked for before the process state, so a server that ended just after creating it
// still counts as started. One that ended without it fails at once instead of using up the whole
// wait.
bool waitFor(const QString& path, const QProcess& server)
{
    QElapsedTimer waited;
    waited.start();
    while (!waited.hasExpired(kStartMs)) {
        if (QFile::exists(path))
            return true;
        if (server.state() == QProcess::NotRunning)
            return false;
        QThread::msleep(100);
    }
    return false;
}

// The display number the server writes on its own line among its messages,
// or -1 when it ends or stays silent.
int displayNumberOf(QProcess& server, QString* said)
{
    QElapsedTimer waited;
    waited.start();
    QByteArray output;
    while (!waited.hasExpired(kStartMs)) {
        server.waitForReadyRead(100);
        output += server.readAll();
        // All output so far is split again each round, because a read can end in the middle of a
        // line.
        for (const QByteArray& line : output.split('\n')) {
            bool number = false;
            const int display = line.trimmed().toInt(&number);
            // A number counts only once its line break has arrived. If "99\n" comes in two reads,
            // the first round sees "9", finds no "9\n" in the output and goes on reading; the
            // second returns 99.
            if (number && output.contains(line + '\n'))
                return display;
        }
        if (server.state() == QProcess::NotRunning)
            break;
    }
    *said = QString::fromLocal8Bit(output);
    return -1;
}

// Set in a child between fork and exec: it is sent SIGTERM when the thread
// that started it ends, however the test program ends. A runner's timeout
// kills the program with SIGKILL and a crash runs no destructor either, and a
// server left behind keeps its display, and a busy loop its core, until the
// machine restarts. The check after it catches a parent that ended first.
void endWithParent(pid_t parent)
{
    // The kernel clears this setting in a forked child but keeps it across exec, so it has to be
    // made here, after the fork and before the server's program takes over.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        _exit(127);
}

// Every process a test starts beside itself ends with it.
void startsEndingWithThisProcess(QProcess& process, const std::function<void()>& more = {})
{
    // getpid() in the capture list is evaluated now, in the parent. Called inside the body it
    // would give the child's own number, and the comparison with getppid() would end every child.
    process.setChildProcessModifier([parent = getpid(), more] {
        endWithParent(parent);
        if (more)
            more();
    });
}

// Asks with SIGTERM first and falls back to SIGKILL after five seconds. The last wait collects the
// killed process before its QProcess is destroyed.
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
    // Inherited values would lead the child to the desktop the tests were started from.
    // startWindowManager() also relies on DISPLAY being absent until startX() has put its own
    // there.
    for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY"})
        environment_.remove(QString::fromLatin1(name));
}

DisplayServer::~DisplayServer()
{
    // Last started, first stopped: a window manager goes before the X server it is connected to.
    for (auto it = processes_.rbegin(); it != processes_.rend(); ++it)
        stop(**it);
}

QProcess& DisplayServer::launch(
    const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    // The vector holds pointers, so the returned reference stays valid when a later launch makes
    // the vector grow. A process that fails to start stays in the list too and is stopped like the
    // others.
    processes_.push_back(std::make_unique<QProcess>());
    QProcess& process = *processes_.back();
    process.setProcessEnvironment(environment);
    // Callers look for the answer and for error text in one stream, so a failed start can be
    // reported with whatever the server printed.
    process.setProcessChannelMode(QProcess::MergedChannels);
    startsEndingWithThisProcess(process);
    process.start(program, arguments);
    return process;
}

QString DisplayServer::startXvfb(QSize screen) { return startX(screen, {}); }

QString DisplayServer::startX(QSize root, const QStringList& more)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return QStringLiteral("Xvfb is not installed (scripts/deps installs it)");
    // Width, height and colour depth: a root of 1366 by 768 gives "1366x768x24".
    const QString size = QStringLiteral("%1x%2x24").arg(root.width()).arg(root.height());
    // The server picks a free display itself and writes its number once it
    // takes connections, so tests started together never share one. Without
    // -noreset it starts over whenever its last client leaves: a short-lived
    // xprop or xrandr would take a starting window manager's connection, or
    // the monitors just set, with it.
    QProcess& server = launch(xvfb,
        QStringList {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
            QStringLiteral("-screen"), QStringLiteral("0"), size, QStringLiteral("-nolisten"), QStringLiteral("tcp")}
            + more,
        QProcessEnvironment::systemEnvironment());
    QString said;
    const int display = displayNumberOf(server, &said);
    // The environment is left untouched on failure, so DISPLAY is present only when a server
    // really answered.
    if (display < 0)
        return QStringLiteral("Xvfb did not start: ") + said;
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment_.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
    return QString();
}

QString DisplayServer::startXvfbWithTwoMonitors(QSize monitor)
{
    const QString xrandr = QStandardPaths::findExecutable(QStringLiteral("xrandr"));
    if (xrandr.isEmpty())
        return QStringLiteral("xrandr is not installed (scripts/deps installs it)");
    // Two monitors of 1366 by 768 need one root of 2732 by 768; the second then starts at x =
    // 1366.
    if (QString why = startX(QSize(2 * monitor.width(), monitor.height()), {}); !why.isEmpty())
        return why;
    // "left" takes the screen's one output, whose own monitor spans both.
    const auto geometry = [monitor](int left) {
        // The form xrandr takes is pixels/millimetres for each side, then the offset. For the
        // right one of two 1366 by 768 monitors this gives "1366/300x768/170+1366+0".
        return QStringLiteral("%1/300x%2/170+%3+0").arg(monitor.width()).arg(monitor.height()).arg(left);
    };
    const struct {
        const char* name;
        int left;
        const char* output;
    } monitors[] = {{"left", 0, "screen"}, {"right", monitor.width(), "none"}};
    for (const auto& m : monitors) {
        QProcess set;
        set.setProcessEnvironment(environment_);
        set.setProcessChannelMode(QProcess::MergedChannels);
        set.start(xrandr,
            {QStringLiteral("--setmonitor"), QString::fromLatin1(m.name), geometry(m.left),
                QString::fromLatin1(m.output)});
        if (!set.waitForFinished(10000) || set.exitCode() != 0)
            return QStringLiteral("xrandr could not set the monitor %1: ").arg(QString::fromLatin1(m.name))
                + QString::fromLocal8Bit(set.readAll());
    }
    return QString();
}

void DisplayServer::setScaleFactor(double factor)
{
    // Only processes started afterwards with environment_ see the factor, so it has to be set
    // before the cases are run.
    environment_.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(factor));
}

QString DisplayServer::startWeston(QSize screen)
{
    const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
    if (weston.isEmpty())
        return QStringLiteral("weston is not installed (scripts/deps installs it)");
    // The XDG specification asks for a runtime directory that only its owner can enter.
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString socket = QStringLiteral("velmora-%1").arg(QCoreApplication::applicationPid());
    QProcessEnvironment serverEnvironment = QProcessEnvironment::systemEnvironment();
    serverEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    QProcess& server = launch(weston,
        {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + socket,
            QStringLiteral("--idle-time=0"), QStringLiteral("--width=%1").arg(screen.width()),
            QStringLiteral("--height=%1").arg(screen.height())},
        serverEnvironment);
    // The socket appears in the runtime directory under the name passed to weston, so its
    // existence is the sign that the server is up.
    if (!waitFor(QDir(runtime_.path()).filePath(socket), server))
        return QStringLiteral("weston did not start: ") + QString::fromLocal8Bit(server.readAll());
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    // Clients look WAYLAND_DISPLAY up relative to XDG_RUNTIME_DIR, so the child needs both
    // variables to find the socket.
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    environment_.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    return QString();
}

QString DisplayServer::startWindowManager()
{
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (openbox.isEmpty() || xprop.isEmpty())
        return QStringLiteral("openbox or xprop is not installed (scripts/deps installs them)");
    if (!environment_.contains(QStringLiteral("DISPLAY")))
        return QStringLiteral("no X server runs for the window manager");
    QProcess& manager = launch(openbox, {QStringLiteral("--sm-disable")}, environment_);
    // A window manager says it manages the screen by a property of the root window.
    QElapsedTimer waited;
    waited.start();
    while (!waited.hasExpired(kStartMs)) {
        QProcess ask;
        ask.setProcessEnvironment(environment_);
        ask.start(xprop, {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        ask.waitForFinished(5000);
        // xprop prints "window id" only when the property is set; until then it reports it as not
        // found, and a new xprop asks again in the next round.
        if (ask.readAllStandardOutput().contains("window id"))
            return QString();
        if (manager.state() == QProcess::NotRunning)
            break;
        QThread::msleep(100);
    }
    return QStringLiteral("openbox did not start in %1 ms (%2): ")
               .arg(waited.elapsed())
               .arg(manager.state() == QProcess::NotRunning ? QStringLiteral("it ended") : QStringLiteral("still running"))
        + QString::fromLocal8Bit(manager.readAll());
}

QString DisplayServer::startAccessibilityBus()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    const QString send = QStandardPaths::findExecutable(QStringLiteral("dbus-send"));
    const QString launcher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
    if (daemon.isEmpty() || send.isEmpty() || !QFile::exists(launcher))
        return QStringLiteral(
            "dbus-daemon, dbus-send or at-spi-bus-launcher is not installed (scripts/deps installs them)");
    QProcess& session
        = launch(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")},
            QProcessEnvironment::systemEnvironment());
    QElapsedTimer waited;
    waited.start();
    // Its address on a line of its own among its messages.
    QByteArray said;
    QByteArray address;
    // Leaves as soon as a complete address line is in, the time is up or the daemon has ended. The
    // two failures are told apart from success by the address still being empty.
    while (address.isEmpty() && !waited.hasExpired(kStartMs) && session.state() != QProcess::NotRunning) {
        session.waitForReadyRead(100);
        said += session.readAll();
        for (const QByteArray& line : said.split('\n'))
            if (line.startsWith("unix:") && said.contains(line + '\n'))
                address = line.trimmed();
    }
    if (address.isEmpty())
        return QStringLiteral("dbus-daemon did not start: ") + QString::fromLocal8Bit(said);
    // Works on a copy, so that a bus that never comes up leaves environment_ without its address.
    QProcessEnvironment environment = environment_;
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLocal8Bit(address));
    QProcess& bus = launch(launcher, {}, environment);
    // The launcher owns its name on the session bus once the accessibility bus is up.
    QByteArray answered;
    // The clock is not restarted: both waits, for the session bus and for the accessibility bus,
    // share the one limit of kStartMs.
    while (!waited.hasExpired(kStartMs)) {
        QProcess ask;
        ask.setProcessEnvironment(environment);
        ask.start(send,
            {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                QStringLiteral("org.freedesktop.DBus.NameHasOwner"), QStringLiteral("string:org.a11y.Bus")});
        ask.waitForFinished(5000);
        // Both streams are kept, so the final message can show the last reply or the error
        // dbus-send gave.
        answered = ask.readAllStandardOutput() + ask.readAllStandardError();
        if (answered.contains("boolean true")) {
            environment_ = environment;
            // Makes Qt switch its accessibility bridge on without waiting for a screen reader to
            // announce itself.
            environment_.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
            return QString();
        }
        if (bus.state() == QProcess::NotRunning)
            break;
        QThread::msleep(100);
    }
    return QStringLiteral("the accessibility bus did not start on %1: ").arg(QString::fromLocal8Bit(address))
        + QString::fromLocal8Bit(bus.readAll() + answered);
}

namespace {

// A pid of 0 means the caller itself. The child modifiers use that between fork and exec, and the
// program started by exec inherits the restriction.
void pin(qint64 pid, int core)
{
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    sched_setaffinity(pid_t(pid), sizeof one, &one);
}

} // namespace

namespace {

// No environment is set here, so the tool asks the same display that this process is connected to.
// A tool that cannot be started gives empty text.
QString askX(const QString& program, const QWindow& window, const QStringList& more = {})
{
    QProcess ask;
    ask.start(program, QStringList {QStringLiteral("-id"), QString::number(window.winId())} + more);
    ask.waitForFinished(10000);
    return QString::fromLocal8Bit(ask.readAllStandardOutput());
}

QRect clientOnServer(const QWindow& window)
{
    // A place far off any screen and an empty size remain when xwininfo answers nothing, so a
    // failed question does not look like a window at 0,0. moveLeft() and moveTop() keep the size,
    // so the lines may come in any order.
    QRect client(-10000, -10000, 0, 0);
    for (const QString& line : askX(QStringLiteral("xwininfo"), window).split(QLatin1Char('\n'))) {
        const int value = line.section(QLatin1Char(':'), 1).trimmed().toInt();
        if (line.contains(QLatin1String("Absolute upper-left X")))
            client.moveLeft(value);
        else if (line.contains(QLatin1String("Absolute upper-left Y")))
            client.moveTop(value);
        else if (line.trimmed().startsWith(QLatin1String("Width:")))
            client.setWidth(value);
        else if (line.trimmed().startsWith(QLatin1String("Height:")))
            client.setHeight(value);
    }
    return client;
}

} // namespace

QPoint PlaceOnServer(const QWindow& window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return window.geometry().topLeft();
    return clientOnServer(window).topLeft();
}

QRect FrameOnServer(const QWindow& window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return window.frameGeometry();
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
    const QString said = askX(QStringLiteral("xprop"), window, {QStringLiteral("_NET_FRAME_EXTENTS")});
    const QStringList extents = said.section(QLatin1Char('='), 1).split(QLatin1Char(','));
    // The property lists left, right, top, bottom, while QMargins takes left, top, right, bottom,
    // hence the swapped indexes. "1, 1, 20, 5" around a client at 100,120 of 300 by 200 gives a
    // frame at 99,100 of 302 by 225. Without the property there is no "=", the split gives one
    // part, and the frame equals the client area.
    QMargins margins;
    if (extents.size() == 4)
        margins = QMargins(extents[0].trimmed().toInt(), extents[2].trimmed().toInt(), extents[1].trimmed().toInt(),
            extents[3].trimmed().toInt());
    return clientOnServer(window).marginsAdded(margins);
}

int DisplayServer::runTests(const QString& filter, QString* output) const { return run(filter, output, -1); }

int DisplayServer::runTestsOnABusyCore(const QString& filter, QString* output)
{
    // sched_getcpu() returns -1 on failure, which becomes core 0.
    const int core = std::max(0, sched_getcpu());
    // Only servers already started are moved, so they must all be launched before this call.
    for (const auto& process : processes_)
        pin(process->processId(), core);
    QProcess busy;
    busy.setStandardOutputFile(QProcess::nullDevice());
    // Pinned before exec, so "yes" never runs on another core. The wait for its start below puts
    // the load in place before the cases begin.
    startsEndingWithThisProcess(busy, [core] { pin(0, core); });
    busy.start(QStringLiteral("yes"), {});
    busy.waitForStarted();
    const int code = run(filter, output, core);
    busy.kill();
    busy.waitForFinished();
    return code;
}

int DisplayServer::run(const QString& filter, QString* output, int core) const
{
    QProcess child;
    // endWithParent() runs first, then the pinning, which a core of -1 skips. Done before exec, it
    // holds for every thread the test program creates later.
    startsEndingWithThisProcess(child, [core] {
        if (core >= 0)
            pin(0, core);
    });
    child.setProcessEnvironment(environment_);
    child.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments {QStringLiteral("--gtest_filter=") + filter};
    // GoogleTest skips cases with this prefix even when the filter names them, unless this flag is
    // given.
    if (filter.contains(QLatin1String("DISABLED_")))
        arguments << QStringLiteral("--gtest_also_run_disabled_tests");
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(30 * 60000); // every window in one language takes minutes on a busy computer
    *output = QString::fromLocal8Bit(child.readAll());
    // A child that crashed has no meaningful exit code and is reported as -1, so it cannot pass
    // for a successful run.
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

void ExpectPassUnderAWindowManager(const QString& filter, int cases)
{
    DisplayServer server;
    const QString noServer = server.startXvfb(QSize(1366, 768));
    // ASSERT_TRUE returns from this function only; the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(noServer.isEmpty()) << noServer.toStdString();
    const QString noManager = server.startWindowManager();
    ASSERT_TRUE(noManager.isEmpty()) << noManager.toStdString();
    QString output;
    EXPECT_EQ(0, server.runTests(filter, &output)) << output.toStdString();
    // GoogleTest also exits with 0 when the filter matches nothing, so the count is checked as
    // well. The text stops at "test" to fit both "1 test." and "2 tests.".
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] %1 test").arg(cases))) << output.toStdString();
}

} // namespace testsupport
