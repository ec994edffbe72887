// The show on real display servers: this test program runs its own show
// tests again under Xvfb (X11) and under a headless Weston (Wayland). Where a
// server is not installed or does not start, the case fails and says why:
// scripts/deps installs both, so a missing one is a broken machine, not a pass.
#include <gtest/gtest.h>

#include "DisplayServers.h"

namespace {

const QString kShowTests = QStringLiteral("PresentorShowTest.TheShow*");
const QSize kScreen(1280, 1024);

void expectShowTestsPass(const testsupport::DisplayServer& server)
{
    QString output;
    const int code = server.runTests(kShowTests, &output);
    if (output.contains(QStringLiteral("Could not find the Qt platform plugin \"wayland\"")))
        FAIL() << "Qt's Wayland plugin is not installed (qt6-wayland)";
    EXPECT_EQ(0, code) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ]"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("SKIPPED"))) << output.toStdString();
}

TEST(PresentorShowOnServers, X11UnderXvfb)
{
    testsupport::DisplayServer server;
    if (const QString why = server.startXvfb(kScreen); !why.isEmpty())
        FAIL() << why.toStdString();
    expectShowTestsPass(server);
}

TEST(PresentorShowOnServers, WaylandUnderAHeadlessWeston)
{
    testsupport::DisplayServer server;
    if (const QString why = server.startWeston(kScreen); !why.isEmpty())
        FAIL() << why.toStdString();
    expectShowTestsPass(server);
}

} // namespace
