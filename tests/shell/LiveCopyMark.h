// A copy of the program that runs on this computer, as its mark on a data
// file tells it: a process that lives while the test runs stands for it.
#pragma once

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
