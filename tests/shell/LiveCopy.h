// The program itself, started on a data file as a second copy the office
// left open: a real process that claims the file and reads it.
#pragma once

#include "TestSupport.h"

#include "app/DatabaseFileClaim.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <gtest/gtest.h>

// Starts the program on the file with its own profile under `home`; alive,
// holding the file and done with its first writes when this returns. Not
// `onCommandLine`, the program is started without it, to find it by its profile.
inline void StartLiveCopy(QProcess& copy, const QString& file, const QString& home, bool onCommandLine = true)
{
    ASSERT_TRUE(QFile::exists(QStringLiteral(VELMORA_PROGRAM))) << "the program is built beside the tests";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", home + "/config");
    environment.insert("HOME", home);
    copy.setProcessEnvironment(environment);
    copy.start(QStringLiteral(VELMORA_PROGRAM), onCommandLine ? QStringList {file} : QStringList {});
    ASSERT_TRUE(copy.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(DatabaseFileClaim::lockPath(file)); }, 30000))
        << "the other copy never took the file";
    // Its open sequence may still write (the guest's name in its language)
    // for a moment after it took the file: wait for it to rest.
    QByteArray settled;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QByteArray now = testsupport::fileBytes(file);
            const bool resting = now == settled;
            settled = now;
            QTest::qWait(1000);
            return resting && testsupport::fileBytes(file) == now;
        },
        60000));
}

inline void StopLiveCopy(QProcess& copy)
{
    copy.kill();
    copy.waitForFinished();
}
