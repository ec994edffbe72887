// Another program that holds a data file locked, as a backup program or a
// copy on another computer does while it writes: a child process of this
// test program keeps an exclusive lock on the file until it is stopped.
#pragma once

#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

inline constexpr const char* kHeldFileVariable = "VELMORA_HELD_FILE";

class HeldDataFile {
public:
    // Returns once the child holds the lock (ok() says whether it does).
    explicit HeldDataFile(const QString& path)
    {
        QProcessEnvironment environment = testsupport::childTestEnvironment();
        environment.insert(QString::fromLatin1(kHeldFileVariable), path);
        child_.setProcessEnvironment(environment);
        child_.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=HeldDataFileChild.DISABLED_HoldsTheFileLocked"),
                QStringLiteral("--gtest_also_run_disabled_tests")});
        QByteArray said;
        while (!said.contains("holding") && !said.contains("refused") && child_.waitForReadyRead(20000))
            said += child_.readAllStandardOutput();
        holding_ = said.contains("holding");
    }
    ~HeldDataFile() { release(); }
    HeldDataFile(const HeldDataFile&) = delete;
    HeldDataFile& operator=(const HeldDataFile&) = delete;

    bool ok() const { return holding_; }
    // The other program lets the file go (its input closes) and ends.
    void release()
    {
        if (child_.state() == QProcess::NotRunning)
            return;
        child_.closeWriteChannel();
        if (!child_.waitForFinished(10000)) {
            child_.kill();
            child_.waitForFinished();
        }
    }

private:
    QProcess child_;
    bool holding_ = false;
};
