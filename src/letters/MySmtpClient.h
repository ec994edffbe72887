// One SMTP session over libcurl for a whole mailing: Connect greets the
// server as "localhost", secures the line (implicit TLS on port 465, else
// STARTTLS when asked for or when a password is to be sent), logs in and
// checks the session with NOOP; each Send is one MAIL/RCPT/DATA on that same
// session; Close ends it with QUIT. Certificates are always verified, and a
// password is never sent over a line that is not encrypted. Every network
// step has a time-out, and the process-wide cancel flag aborts the step that
// is running.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>

class Velmo2Settings;

// The e-mail account of the settings, copied on the user-interface thread.
struct SmtpAccount {
    QString host;
    int port = 25;
    bool secure = false;
    QString userName;
    QString password;
    QString address;
    QString displayName;

    static SmtpAccount FromSettings(const Velmo2Settings& settings);
};

// Set to 1 by the progress window when the user confirms cancelling, to 0
// before a mailing starts.
std::atomic<int>& EmailCancelFlag();

class MySmtpClient {
public:
    explicit MySmtpClient(const SmtpAccount& account);
    virtual ~MySmtpClient();
    MySmtpClient(const MySmtpClient&) = delete;
    MySmtpClient& operator=(const MySmtpClient&) = delete;

    // Result codes of SmtpResult.h; 0 is success.
    int Connect();
    int Send(const QStringList& recipients, const QByteArray& message);
    int Close();
    bool IsConnected() const { return connected_; }

    // The library's abort check: the process-wide cancel flag.
    virtual bool IsCancelRequested() const;

    // How long any one step may wait for the server.
    static inline std::chrono::seconds Timeout {60};
    // Tests only: the one certificate authority file trusted instead of the
    // system's (a test server's own certificate).
    static inline QString TrustedCertificateFile;

private:
    int perform(bool connecting);

    SmtpAccount account_;
    void* curl_ = nullptr; // CURL*
    bool connected_ = false;
    int lastResult_ = 0;
    QByteArray url_;
};
