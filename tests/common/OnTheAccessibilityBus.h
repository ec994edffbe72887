// Runs disabled cases of this test program again in a child process, on an
// Xvfb display with the accessibility bus: the only place Qt tells a reader
// anything.
#pragma once

#include "DisplayServers.h"

#include <QSize>
#include <QString>

#include <gtest/gtest.h>

// The cases the filter names (DISABLED_ ones among them), expected to pass.
inline void ExpectPassOnTheAccessibilityBus(const QString& filter, int cases = 1)
{
    testsupport::DisplayServer server;
    const QString noServer = server.startXvfb(QSize(1366, 768));
    ASSERT_TRUE(noServer.isEmpty()) << noServer.toStdString();
    const QString noBus = server.startAccessibilityBus();
    ASSERT_TRUE(noBus.isEmpty()) << noBus.toStdString();
    QString output;
    EXPECT_EQ(0, server.runTests(filter, &output)) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] %1 test").arg(cases))) << output.toStdString();
}

// One case, named without its language, which is added from `hebrew`.
inline void ExpectPassesOnTheAccessibilityBus(const QString& disabledCase, bool hebrew)
{
    const QString language = hebrew ? QStringLiteral("Hebrew") : QStringLiteral("English");
    ExpectPassOnTheAccessibilityBus(QStringLiteral("*") + disabledCase + u'/' + language);
}
