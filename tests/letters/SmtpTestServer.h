// A real mail server on the loopback address for one test (the fixture
// script over python3-aiosmtpd): started on a free port, its events read as
// JSON lines, killed when the test ends. A self-signed certificate for
// localhost can be made for it.
#pragma once

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

#include <vector>

class SmtpTestServer {
public:
    explicit SmtpTestServer(const QStringList& options = {})
    {
        // Debian's interpreter, where the mail server package is installed.
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                  : QStringLiteral("python3");
        process_.start(python, QStringList {testsupport::fixturePath(QStringLiteral("smtp_server.py"))} + options);
        const QJsonObject ready = waitFor("ready");
        port_ = ready.value(QStringLiteral("port")).toInt();
        EXPECT_GT(port_, 0) << "the test mail server did not start: "
                            << process_.readAllStandardError().toStdString();
    }
    ~SmtpTestServer()
    {
        process_.kill();
        process_.waitForFinished(30000);
    }
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    int port() const { return port_; }

    // The first event of the name after the one the last wait returned,
    // waiting for it up to the time-out; empty when it never came.
    QJsonObject waitFor(const char* name, int timeoutMs = 60000)
    {
        QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            readEvents();
            for (std::size_t i = taken_; i < events_.size(); ++i) {
                if (events_[i].value(QStringLiteral("event")).toString() == QLatin1String(name)) {
                    taken_ = i + 1;
                    return events_[i];
                }
            }
            if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
                return {};
        }
    }

    // Every event of the name seen so far.
    std::vector<QJsonObject> events(const char* name)
    {
        readEvents();
        std::vector<QJsonObject> found;
        for (const QJsonObject& e : events_) {
            if (e.value(QStringLiteral("event")).toString() == QLatin1String(name))
                found.push_back(e);
        }
        return found;
    }
    int count(const char* name) { return int(events(name).size()); }

    // A key and a self-signed certificate for localhost and 127.0.0.1, made
    // with openssl in the folder; false when openssl failed.
    static bool MakeCertificate(const QString& folder, QString* certificate, QString* key)
    {
        *certificate = folder + QStringLiteral("/cert.pem");
        *key = folder + QStringLiteral("/key.pem");
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
            {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2",
                "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1", "-keyout", *key,
                "-out", *certificate});
        return openssl.waitForFinished(60000) && openssl.exitCode() == 0 && QFile::exists(*certificate);
    }

private:
    void readEvents()
    {
        // Without an event loop the pipe is read only while waiting on it.
        while (process_.waitForReadyRead(50)) { }
        buffer_ += process_.readAllStandardOutput();
        for (qsizetype end = buffer_.indexOf('\n'); end >= 0; end = buffer_.indexOf('\n')) {
            const QJsonDocument line = QJsonDocument::fromJson(buffer_.left(end));
            buffer_.remove(0, end + 1);
            if (line.isObject())
                events_.push_back(line.object());
        }
    }

    QProcess process_;
    QByteArray buffer_;
    std::vector<QJsonObject> events_;
    std::size_t taken_ = 0;
    int port_ = 0;
};
