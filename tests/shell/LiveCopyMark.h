// A copy of the program on this computer, as its mark on a data file tells
// it: one that runs (a process that lives while the test runs stands for it)
// or one that is gone.
#pragma once

#include "EndedProcess.h"

#include "app/DatabaseFileClaim.h"

#include <QFile>
#include <QProcess>
#include <QSysInfo>

#include <gtest/gtest.h>

// Starts the stand-in and writes its mark on the file, as the copy would.
inline void MarkAsHeldByALiveCopy(QProcess& running, const QString& file)
{
    running.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(running.waitForStarted());
    QFile lock(DatabaseFileClaim::lockPath(file));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lock.write(QByteArray::number(running.processId()) + "\nsleep\n" + QSysInfo::machineHostName().toUtf8() + '\n'
        + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n');
}

// Writes on the file the mark of a copy of this computer whose process has
// ended: a copy that was killed or lost its power, and left its mark behind.
inline void MarkAsLeftByAGoneCopy(const QString& file)
{
    const qint64 gone = testsupport::endedProcessId();
    ASSERT_NE(gone, 0);
    QFile lock(DatabaseFileClaim::lockPath(file));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lock.write(QByteArray::number(gone) + "\nvelmora2\n" + QSysInfo::machineHostName().toUtf8() + '\n'
        + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n');
}
