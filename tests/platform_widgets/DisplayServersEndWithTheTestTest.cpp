// The display server, the window manager, the busy loop and the child test
// program that a test starts beside itself end with the test program however
// it ends: killed with SIGKILL (as a runner that kills only the program does)
// or crashed, when no destructor runs. Left behind, they keep a display and a
// core busy until the machine restarts.
#include "DisplayServers.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <optional>
#include <vector>

namespace {

const char* const kWaitingCase = "DisplayServersChild.DISABLED_WaitsToBeEnded";

// A process as /proc tells it.
struct ProcessEntry {
    qint64 pid = 0;
    qint64 parent = 0;
    QString name; // the first 15 letters of the program's name
    char state = '?';
};

std::optional<ProcessEntry> readProcess(qint64 pid)
{
    // "pid (name) state parent ...": the name may hold spaces and parentheses.
    const QByteArray stat = testsupport::fileBytes(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype open = stat.indexOf('(');
    const qsizetype close = stat.lastIndexOf(')');
    if (open < 0 || close < open)
        return std::nullopt;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    if (fields.size() < 2 || fields[0].isEmpty())
        return std::nullopt;
    return ProcessEntry {
        pid, fields[1].toLongLong(), QString::fromLocal8Bit(stat.mid(open + 1, close - open - 1)), fields[0].at(0)};
}

std::vector<ProcessEntry> childrenOf(qint64 parent)
{
    std::vector<ProcessEntry> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        if (const auto process = readProcess(pid); process && process->parent == parent)
            children.push_back(*process);
    }
    return children;
}

const ProcessEntry* named(const std::vector<ProcessEntry>& processes, const QString& name)
{
    for (const ProcessEntry& process : processes)
        if (name.startsWith(process.name))
            return &process;
    return nullptr;
}

// Still running: there, under its name, neither ended nor a zombie that no
// one has collected yet.
bool running(const ProcessEntry& process)
{
    const auto now = readProcess(process.pid);
    return now && now->name == process.name && now->state != 'Z' && now->state != 'X';
}

// Run by the case below in a child process, which it kills; never on its own.
TEST(DisplayServersChild, DISABLED_StartsTheServersAndRunsACaseOnABusyCore)
{
    testsupport::DisplayServer server;
    const QString noServer = server.startXvfb(QSize(640, 480));
    ASSERT_TRUE(noServer.isEmpty()) << noServer.toStdString();
    const QString noManager = server.startWindowManager();
    ASSERT_TRUE(noManager.isEmpty()) << noManager.toStdString();
    QString output;
    server.runTestsOnABusyCore(QString::fromLatin1(kWaitingCase), &output);
}

// The case the child above runs on its servers: it waits to be ended.
TEST(DisplayServersChild, DISABLED_WaitsToBeEnded)
{
    for (;;)
        QThread::sleep(1);
}

TEST(DisplayServersEndWithTheTest, AKilledTestProgramLeavesNoServerNorBusyLoopRunning)
{
    QProcessEnvironment environment = testsupport::childTestEnvironment();
    // The child and the case it runs in its own child are both disabled cases.
    environment.insert(QStringLiteral("GTEST_ALSO_RUN_DISABLED_TESTS"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=DisplayServersChild.DISABLED_StartsTheServersAndRunsACaseOnABusyCore")});
    ASSERT_TRUE(child.waitForStarted());

    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QStringList names {QStringLiteral("Xvfb"), QStringLiteral("openbox"), QStringLiteral("yes"), program};
    std::vector<ProcessEntry> started;
    QElapsedTimer waited;
    waited.start();
    while (started.size() < size_t(names.size()) && !waited.hasExpired(120000) && child.state() == QProcess::Running) {
        QThread::msleep(200);
        const std::vector<ProcessEntry> children = childrenOf(child.processId());
        started.clear();
        for (const QString& name : names)
            if (const ProcessEntry* process = named(children, name))
                started.push_back(*process);
    }
    if (started.size() < size_t(names.size())) {
        child.kill();
        child.waitForFinished(10000);
        FAIL() << "the child did not start its servers, its busy loop and its case:\n" << child.readAll().toStdString();
    }

    child.kill(); // SIGKILL: no destructor runs
    ASSERT_TRUE(child.waitForFinished(10000));
    waited.restart();
    std::vector<ProcessEntry> left = started;
    while (!left.empty() && !waited.hasExpired(10000)) {
        QThread::msleep(100);
        std::erase_if(left, [](const ProcessEntry& process) { return !running(process); });
    }
    for (const ProcessEntry& process : left)
        ADD_FAILURE() << process.name.toStdString() << " (" << process.pid << ") still runs 10 s after its test ended";
}

} // namespace
