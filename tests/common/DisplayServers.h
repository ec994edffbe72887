// Real display servers for a test program that runs some of its own cases
// again on them: Xvfb (X11) and a headless Weston (Wayland). What is not
// installed or does not start is told, so that the case can be skipped
// saying why.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace testsupport {

class DisplayServer {
public:
    DisplayServer();
    ~DisplayServer(); // stops whatever it started
    DisplayServer(const DisplayServer&) = delete;
    DisplayServer& operator=(const DisplayServer&) = delete;

    // Each returns empty text when the server runs, else why it does not.
    QString startXvfb(QSize screen);
    QString startWeston(QSize screen);

    // Runs this test program's cases that match the filter on the server;
    // their exit code, and what they printed.
    int runTests(const QString& filter, QString* output) const;

private:
    QProcess& launch(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment);

    std::vector<std::unique_ptr<QProcess>> processes_;
    QProcessEnvironment environment_;
    QTemporaryDir runtime_;
};

} // namespace testsupport
