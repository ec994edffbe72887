// Real display servers for a test program that runs some of its own cases
// again on them: Xvfb (X11) and a headless Weston (Wayland). What is not
// installed or does not start is told, so that the case fails saying why:
// scripts/deps installs every one of them.
#pragma once

#include <QProcess>
#include <QPoint>
#include <QRect>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class QWindow;

namespace testsupport {

// Where the display server shows the window's client area. Under X11 it is
// asked of the server by a program of its own (xwininfo), so that a test of
// Qt's record of the place does not take that record for the answer; elsewhere
// Qt's record is all there is.
QPoint PlaceOnServer(const QWindow& window);
// The window's frame there: its client area with the margins the window
// manager reports its frame adds (_NET_FRAME_EXTENTS).
QRect FrameOnServer(const QWindow& window);

class DisplayServer {
public:
    DisplayServer();
    ~DisplayServer(); // stops whatever it started
    DisplayServer(const DisplayServer&) = delete;
    DisplayServer& operator=(const DisplayServer&) = delete;

    // Each returns empty text when the server runs, else why it does not.
    QString startXvfb(QSize screen);
    QString startWeston(QSize screen);
    // Two monitors of the size side by side on one X screen, as a desktop
    // extended to a second monitor has them (xrandr names them left and right).
    QString startXvfbWithTwoMonitors(QSize monitor);
    // The cases run after it see every window at the factor, as a desktop
    // scaled for a dense screen shows them.
    void setScaleFactor(double factor);
    // Starts openbox, a reparenting window manager as every desktop has one,
    // on the X server started before; returns once it manages the screen.
    QString startWindowManager();
    // Starts a session bus with the accessibility bus on it, as a desktop
    // with a screen reader running has them; the cases run after it tell a
    // reader what changes (Qt's side of the bus is on).
    QString startAccessibilityBus();

    // Runs this test program's cases that match the filter on the server,
    // those named to run only so (DISABLED_) too; their exit code, and what
    // they printed.
    int runTests(const QString& filter, QString* output) const;
    // The same, with the cases, the servers and a process that keeps the CPU
    // busy all on one core, as on an old office computer: where the program
    // and the window manager race, the loser shows.
    int runTestsOnABusyCore(const QString& filter, QString* output);

private:
    QString startX(QSize root, const QStringList& more);
    int run(const QString& filter, QString* output, int core) const;
    QProcess& launch(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment);

    std::vector<std::unique_ptr<QProcess>> processes_;
    QProcessEnvironment environment_;
    QTemporaryDir runtime_;
};

// Runs the cases the filter names in a child of this test program on a
// 1366 x 768 Xvfb under openbox, and expects that many cases to pass.
void ExpectPassUnderAWindowManager(const QString& filter, int cases = 1);

} // namespace testsupport
