// The lock file beside the data file, as copies of the program leave it: one
// whose owner is surely gone is taken over, one that may belong to a running
// copy is told.
#include "app/DatabaseFileClaim.h"

#include "EndedProcess.h"
#include "ScopedSeam.h"
#include "TestSupport.h"

#include "core/UserFile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>

#include <cerrno>
#include <latch>
#include <optional>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The lines QLockFile writes: process, program, computer, machine and boot.
QByteArray lockText(qint64 pid, const QString& program, bool thisComputer)
{
    const QByteArray host = thisComputer ? QSysInfo::machineHostName().toUtf8() : QByteArray("office-pc");
    const QByteArray machine = thisComputer ? QSysInfo::machineUniqueId() : QByteArray("0123456789abcdef");
    const QByteArray boot = thisComputer ? QSysInfo::bootUniqueId() : QByteArray("fedcba9876543210");
    return QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' + host + '\n' + machine + '\n' + boot + '\n';
}

void leaveLock(const QString& path, const QByteArray& text, qint64 ageSeconds)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.flush(); // a later flush would make the file new again
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
}

} // namespace

TEST(DatabaseFileClaimTest, LocksLeftByCopiesThatAreGoneAreTakenOverAndOthersTold)
{
    testsupport::ScratchDir folder;
    // A process that runs while the test runs, standing for a live copy.
    QProcess running;
    running.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(running.waitForStarted());
    const qint64 ownPid = QCoreApplication::applicationPid();
    const QString program = QCoreApplication::applicationName();
    constexpr qint64 hour = 60 * 60;
    constexpr qint64 day = 24 * hour;
    const struct {
        const char* what;
        QByteArray text;
        qint64 ageSeconds;
        bool claimed;
    } cases[] = {
        {"a copy that died with this very process number (a sandbox)", lockText(ownPid, program, true), 0, true},
        {"an empty lock left by a power cut", QByteArray(), hour, true},
        {"an empty lock that a copy is writing now", QByteArray(), 0, false},
        {"a copy on another computer, two days ago", lockText(4242, program, false), 2 * day, true},
        {"a copy on another computer, an hour ago", lockText(4242, program, false), hour, false},
        {"a running copy on this computer, for days", lockText(running.processId(), "sleep", true), 3 * day, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString data = folder.file(QStringLiteral("file%1.dat").arg(++n));
        leaveLock(DatabaseFileClaim::lockPath(data), c.text, c.ageSeconds);
        DatabaseFileClaim claim;
        EXPECT_EQ(claim.claim(data), c.claimed);
        QFile lock(DatabaseFileClaim::lockPath(data));
        ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
        EXPECT_EQ(lock.readLine().trimmed().toLongLong() == ownPid, c.claimed) << "the lock names its new owner";
    }
    running.kill();
    running.waitForFinished();
}

TEST(DatabaseFileClaimTest, OfTwoCopiesStartingTogetherOneIsTold)
{
    testsupport::ScratchDir folder;
    constexpr int pairs = 20;
    std::vector<std::unique_ptr<DatabaseFileClaim>> claims;
    for (int i = 0; i < 2 * pairs; ++i)
        claims.push_back(std::make_unique<DatabaseFileClaim>());
    std::vector<char> claimed(2 * pairs, 0);
    std::latch start(2 * pairs);
    std::vector<std::thread> copies;
    for (int i = 0; i < 2 * pairs; ++i) {
        copies.emplace_back([&, i] {
            const QString data = folder.file(QStringLiteral("pair%1.dat").arg(i / 2));
            start.arrive_and_wait();
            claimed[i] = claims[i]->claim(data);
        });
    }
    for (std::thread& copy : copies)
        copy.join();
    for (int pair = 0; pair < pairs; ++pair)
        EXPECT_EQ(claimed[2 * pair] + claimed[2 * pair + 1], 1) << "pair " << pair;
}

// Only another computer's lock may be cleared at the user's word: that
// computer alone knows whether its copy still runs. A copy alive on this
// computer keeps its lock whatever is asked, so that two never write at once.
TEST(DatabaseFileClaimTest, OnlyAnotherComputersLockIsClearedAtTheUsersWord)
{
    testsupport::ScratchDir folder;
    const QString data = folder.file(QStringLiteral("Velmora2.dat"));
    DatabaseFileClaim first;
    ASSERT_TRUE(first.claim(data));
    DatabaseFileClaim second;
    EXPECT_FALSE(second.claim(data));
    EXPECT_FALSE(second.holder().otherComputer);
    EXPECT_FALSE(second.takeOver(data)) << "the live copy of this computer keeps its lock";
    EXPECT_TRUE(QFile::exists(DatabaseFileClaim::lockPath(data)));
    first.release();

    const QString shared = folder.file(QStringLiteral("shared.dat"));
    const QDateTime made = QDateTime::currentDateTime().addSecs(-3 * 60 * 60);
    leaveLock(DatabaseFileClaim::lockPath(shared), lockText(4242, QCoreApplication::applicationName(), false), 3 * 60 * 60);
    DatabaseFileClaim here;
    EXPECT_FALSE(here.claim(shared));
    EXPECT_TRUE(here.holder().otherComputer);
    EXPECT_EQ(here.holder().computer, QStringLiteral("office-pc"));
    EXPECT_LE(std::abs(here.holder().since.secsTo(made)), 2) << "when the mark was made";
    EXPECT_TRUE(here.takeOver(shared));
    DatabaseFileClaim third;
    EXPECT_FALSE(third.claim(shared)) << "the new owner holds it now";
}

// A folder that takes no change (a read-only share or stick) takes no lock,
// and the locks copies left there stay: only one whose copy may still run
// keeps the file from this copy, which claims nothing there and leaves every
// lock as it found it. (The folder refuses new files whoever runs the test.)
TEST(DatabaseFileClaimTest, InAFolderThatTakesNoChangeOnlyACopyThatMayRunHoldsTheFile)
{
    testsupport::ScratchDir folder;
    const testsupport::ScopedSeam readOnly(UserFile::NewFileRefused, [&](const QString& path) {
        return QFileInfo(path).absolutePath() == QFileInfo(folder.path()).absoluteFilePath() ? EROFS : 0;
    });
    QProcess running;
    running.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(running.waitForStarted());
    const qint64 ended = testsupport::endedProcessId();
    ASSERT_NE(ended, 0);
    const QString program = QCoreApplication::applicationName();
    constexpr qint64 hour = 60 * 60;
    constexpr qint64 day = 24 * hour;
    const struct {
        const char* what;
        std::optional<QByteArray> text; // no lock at all
        qint64 ageSeconds;
        bool claimed;
        bool otherComputer = false;
    } cases[] = {
        {"no lock", std::nullopt, 0, true},
        {"a copy of this computer that has ended", lockText(ended, program, true), hour, true},
        {"a copy that died with this very process number", lockText(QCoreApplication::applicationPid(), program, true),
            0, true},
        {"an empty lock left by a power cut", QByteArray(), hour, true},
        {"a copy on another computer, two days ago", lockText(4242, program, false), 2 * day, true},
        {"a running copy on this computer", lockText(running.processId(), "sleep", true), 3 * day, false},
        {"a copy on another computer, an hour ago", lockText(4242, program, false), hour, false, true},
        {"an empty lock that a copy is writing now", QByteArray(), 0, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString data = folder.file(QStringLiteral("file%1.dat").arg(++n));
        const QString lockPath = DatabaseFileClaim::lockPath(data);
        if (c.text)
            leaveLock(lockPath, *c.text, c.ageSeconds);
        const QByteArray before = testsupport::fileBytes(lockPath);
        DatabaseFileClaim claim;
        EXPECT_EQ(claim.claim(data), c.claimed);
        EXPECT_EQ(claim.holder().otherComputer, c.otherComputer);
        EXPECT_EQ(QFile::exists(lockPath), c.text.has_value()) << "no lock made";
        EXPECT_EQ(testsupport::fileBytes(lockPath), before) << "the lock left as it was";
        claim.release();
        EXPECT_EQ(QFile::exists(lockPath), c.text.has_value()) << "nor removed";
    }
    running.kill();
    running.waitForFinished();
}
