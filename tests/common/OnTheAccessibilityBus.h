// Runs one disabled case of this test program again in a child process, on
// an Xvfb display with the accessibility bus: the only place Qt tells a
// reader anything. The case's name is given without its language, which is
// added from `hebrew`.
#pragma once

#include "DisplayServers.h"

#include <QSize>
#include <QString>

#include <gtest/gtest.h>

inline void ExpectPassesOnTheAccessibilityBus(const QString& disabledCase, bool hebrew)
{
    testsupport::DisplayServer server;
    const QString noServer = server.startXvfb(QSize(1366, 768));
    ASSERT_TRUE(noServer.isEmpty()) << noServer.toStdString();
    const QString noBus = server.startAccessibilityBus();
    ASSERT_TRUE(noBus.isEmpty()) << noBus.toStdString();
    const QString language = hebrew ? QStringLiteral("Hebrew") : QStringLiteral("English");
    QString output;
    EXPECT_EQ(0, server.runTests(QStringLiteral("*") + disabledCase + u'/' + language, &output))
        << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}
