// The e-mail worker against a real mail server on the loopback address: the
// steps it reports, what the server receives (envelope, headers, decoded
// subject and body, one session ending in QUIT), TLS and login, refusals,
// time-outs and cancelling.
#include "EmailFakes.h"
#include "SmtpTestServer.h"

#include "letters/EmailSendThread.h"
#include "letters/SmtpResult.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <thread>

namespace {

using Post = RecordingProgress::Post;

// The cancel flag, the time-out and the trusted certificate are static state of the whole program,
// so they are reset on both sides of a test. Otherwise a short time-out or a raised flag would
// leak into the next one.
class EmailSendThreadTest : public testing::Test {
protected:
    void SetUp() override
    {
        EmailCancelFlag() = 0;
        MySmtpClient::Timeout = std::chrono::seconds(60);
        MySmtpClient::TrustedCertificateFile.clear();
    }
    void TearDown() override
    {
        EmailCancelFlag() = 0;
        MySmtpClient::Timeout = std::chrono::seconds(60);
        MySmtpClient::TrustedCertificateFile.clear();
    }
    // Carries no user name and no password; tests that need a login add them to the returned copy.
    static SmtpAccount account(int port)
    {
        SmtpAccount a;
        a.host = QStringLiteral("localhost");
        a.port = port;
        a.address = QStringLiteral("office@shul.example");
        a.displayName = QStringLiteral("Ahavat Zion");
        return a;
    }
    // An empty address still gives a list with one entry, which the worker must examine and leave
    // out. That differs from a default ScriptedMessage, whose lists are empty from the start.
    static ScriptedMessage message(const QString& to, const QString& subject = QStringLiteral("Shana Tova"))
    {
        return {{to}, {QStringLiteral("Levi Dan")}, {}, {}, subject, QStringLiteral("<p>Hello</p>")};
    }
    static QStringList strings(const QJsonValue& array)
    {
        QStringList list;
        for (const QJsonValue& v : array.toArray())
            list << v.toString();
        return list;
    }
    // Works on the calling thread, so all posts are in place when it returns. The last argument is
    // the text shown instead of an address when a message has more than one recipient.
    void run(const SmtpAccount& a, ScriptedListener& listener)
    {
        EmailSendThread(progress, listener, a, QStringLiteral("(several)"));
    }

    // Tests that loop over cases declare a local object of the same name instead, so that every
    // round starts with empty records.
    RecordingProgress progress;
};

TEST_F(EmailSendThreadTest, AMailingIsOneSessionThatSkipsAMessageWithoutRecipientsAndEndsWithQuit)
{
    SmtpTestServer server;
    // The sender stands in To and the real recipients are blind copies, the shape the letters
    // window gives a batch. Hebrew in subject and body exercises the encoding of both.
    ScriptedMessage batch {{QStringLiteral("office@shul.example")}, {QStringLiteral("Ahavat Zion")},
        {QStringLiteral("a@one.example"), QStringLiteral("b@two.example")}, {QStringLiteral("A"), QStringLiteral("B")},
        QStringLiteral("שנה טובה"), QStringLiteral("<p dir=\"rtl\">שלום לכולם</p>")};
    ScriptedListener listener({message(QStringLiteral("levi@example.org")), ScriptedMessage {}, batch});
    run(account(server.port()), listener);

    // The third value is the message index. The empty message at index 1 gets a single skipping
    // post, with no sending or sent, and the connection's own steps carry index 0.
    EXPECT_EQ(progress.posts(),
        (std::vector<Post> {{WM_EMAIL_CONNECTING, 0, 0}, {WM_EMAIL_CONNECTED, 0, 0}, {WM_EMAIL_SENDING, 0, 0},
            {WM_EMAIL_SENT, 0, 0}, {WM_EMAIL_SKIPPING, 0, 1}, {WM_EMAIL_SENDING, 0, 2}, {WM_EMAIL_SENT, 0, 2},
            {WM_EMAIL_CLOSING, 0, 0}, {WM_EMAIL_CLOSED, 0, 0}}));
    EXPECT_TRUE(progress.finished);
    // The skipped message counts as done too, hence 3 although two were sent.
    EXPECT_EQ(listener.done, 3);
    EXPECT_EQ(progress.shown(), (QStringList {"levi@example.org", "(several)"}));
    // One entry for each message that was sent, To before the blind copies. The skipped message
    // leaves none.
    EXPECT_EQ(progress.addresses(),
        (QStringList {"levi@example.org", "office@shul.example,a@one.example,b@two.example"}));

    // Successive waits take successive data events, so these two calls must stay in sending order.
    const QJsonObject first = server.waitFor("data");
    const QJsonObject second = server.waitFor("data");
    ASSERT_FALSE(second.isEmpty());
    EXPECT_FALSE(server.waitFor("quit").isEmpty());
    EXPECT_EQ(server.count("connect"), 1);
    EXPECT_EQ(server.count("ehlo"), 1);
    EXPECT_EQ(server.events("ehlo").front().value("name").toString(), "localhost");

    EXPECT_EQ(first.value("mail_from").toString(), "office@shul.example");
    EXPECT_EQ(strings(first.value("rcpt")), QStringList {"levi@example.org"});
    EXPECT_EQ(first.value("subject").toString(), "Shana Tova");
    // In the Q encoding of a header word a space is written as an underscore.
    EXPECT_TRUE(first.value("head").toString().contains("Subject: =?UTF-8?Q?Shana_Tova?="));
    EXPECT_TRUE(first.value("head").toString().contains(
        "To: Levi Dan <levi@example.org>"));
    EXPECT_TRUE(first.value("head").toString().contains(
        "From: Ahavat Zion <office@shul.example>"));
    EXPECT_EQ(first.value("body").toString(), "<p>Hello</p>");
    EXPECT_TRUE(first.value("content_type").toString().startsWith("text/html; charset=\"UTF-8\""));

    // The envelope must name all three recipients, while the headers checked next must not betray
    // the blind copies. Their two domains occur nowhere else in this message's headers, so
    // searching for the domains is enough.
    EXPECT_EQ(strings(second.value("rcpt")), (QStringList {"office@shul.example", "a@one.example", "b@two.example"}));
    const QString head = second.value("head").toString();
    EXPECT_FALSE(head.contains("one.example")) << head.toStdString();
    EXPECT_FALSE(head.contains("two.example")) << head.toStdString();
    // A header line, not the random Message-ID, which may hold the letters "bcc".
    const QRegularExpression bccLine(QStringLiteral("(^|\\n)bcc:"), QRegularExpression::CaseInsensitiveOption);
    EXPECT_FALSE(head.contains(bccLine)) << head.toStdString();
    EXPECT_EQ(second.value("subject").toString(), QStringLiteral("שנה טובה"));
    EXPECT_EQ(second.value("body").toString(), QStringLiteral("<p dir=\"rtl\">שלום לכולם</p>"));
}

TEST_F(EmailSendThreadTest, ALongSubjectKeepsEveryHeaderLineShortAndDecodesWhole)
{
    SmtpTestServer server;
    QString subject;
    // The pieces take 7, 8 or 9 characters as the number grows: 70 + 720 + 180 = 970, or 969 after
    // trimming. In UTF-8 the four Hebrew letters add 480 bytes, so the subject cannot fit one
    // header line even before it is encoded.
    for (int i = 0; i < 120; ++i)
        subject += QStringLiteral("ברכה %1 ").arg(i);
    subject = subject.trimmed();
    ScriptedListener listener({message(QStringLiteral("levi@example.org"), subject)});
    run(account(server.port()), listener);
    const QJsonObject data = server.waitFor("data");
    ASSERT_FALSE(data.isEmpty());
    // Mail standards allow 998 characters in a line, not counting its line end. The whole subject
    // must still come back from the folded pieces unchanged.
    EXPECT_LT(data.value("longest_line").toInt(), 998);
    EXPECT_EQ(data.value("subject").toString(), subject);
}

TEST_F(EmailSendThreadTest, UnusableAddressesAreLeftOutAndToldAndAMessageLeftWithoutAnyIsSkipped)
{
    SmtpTestServer server;
    // One usable blind copy is followed by six unusable ones: a line break inside, no at sign, a
    // space, angle brackets, two at signs and a comma.
    ScriptedMessage batch {{QStringLiteral("office@shul.example")}, {QString()},
        {QStringLiteral("good@one.example"), QStringLiteral("x@y.example\r\nRCPT TO:<evil@z.example>"),
            QStringLiteral("no-at-sign"), QStringLiteral("a b@c.example"), QStringLiteral("<a@b.example>"),
            QStringLiteral("a@b@c.example"), QStringLiteral("a,b@c.example")},
        {QStringLiteral("Good"), QStringLiteral("Sneaky"), QString(), QString(), QString(), QString(), QString()},
        QStringLiteral("Notice"), QStringLiteral("<p>x</p>")};
    ScriptedListener listener({batch, message(QString())});
    run(account(server.port()), listener);

    // Six from the batch and the empty address of the second message make seven.
    EXPECT_EQ(progress.leftOut().size(), 7) << progress.leftOut().join('\n').toStdString();
    // A left-out mailbox is told as name and bracketed address, so an empty address leaves the
    // bare brackets.
    EXPECT_TRUE(progress.leftOut().contains("Levi Dan <>"));
    const QJsonObject data = server.waitFor("data");
    EXPECT_EQ(strings(data.value("rcpt")), (QStringList {"office@shul.example", "good@one.example"}));
    // Positions 0 to 3 are connecting, connected, sending and sent of the batch; 4 is the second
    // message, which has no address left.
    EXPECT_EQ(progress.steps().at(4), WM_EMAIL_SKIPPING);
    // Two recipient commands in the whole session: the text after the line break in the second
    // blind copy did not become a command of its own.
    EXPECT_EQ(server.count("rcpt"), 2);
}

TEST_F(EmailSendThreadTest, ARefusedRecipientFailsItsMessageAndTheNextIsStillSent)
{
    SmtpTestServer server({"--reject-rcpt", "gone@example.org"});
    ScriptedListener listener({message(QStringLiteral("gone@example.org")), message(QStringLiteral("here@example.org"))});
    run(account(server.port()), listener);
    const std::vector<Post> posts = progress.posts();
    // Two for connecting, two for each of the two messages and two for closing. The refusal
    // appears as the result of a normal sent post, and the session goes on.
    ASSERT_EQ(posts.size(), 8u);
    EXPECT_EQ(posts[3], (Post {WM_EMAIL_SENT, WPARAM(SmtpResult::MessageRefused), 0}));
    EXPECT_EQ(posts[5], (Post {WM_EMAIL_SENT, 0, 1}));
    EXPECT_EQ(strings(server.waitFor("data").value("rcpt")), QStringList {"here@example.org"});
    // A refused message is reported as done as well.
    EXPECT_EQ(listener.done, 2);
}

// The certificate is made once for the whole program.
class EmailOverTls : public EmailSendThreadTest {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new testsupport::ScratchDir;
        // A failure is kept in made_ and asserted in SetUp, so that it shows up in each test of
        // this suite with its reason.
        made_ = SmtpTestServer::MakeCertificate(folder_->path(), &certificate_, &key_);
    }
    static void TearDownTestSuite()
    {
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override
    {
        // The base must run first: it clears the trusted certificate. A test that wants the
        // certificate trusted sets it afterwards, in its own body.
        EmailSendThreadTest::SetUp();
        ASSERT_TRUE(made_) << "openssl could not make a certificate";
    }
    QStringList tlsOptions() const { return {"--cert", certificate_, "--key", key_}; }

    static inline testsupport::ScratchDir* folder_ = nullptr;
    static inline bool made_ = false;
    static inline QString certificate_, key_;
};

TEST_F(EmailOverTls, StartTlsWithATrustedCertificateLogsInAndSends)
{
    // The password contains a space, so the login also shows that it arrives whole.
    SmtpTestServer server(tlsOptions() + QStringList {"--user", "gabbai", "--password", "s3cret pass"});
    MySmtpClient::TrustedCertificateFile = certificate_;
    SmtpAccount a = account(server.port());
    a.userName = QStringLiteral("gabbai");
    a.password = QStringLiteral("s3cret pass");
    ScriptedListener listener({message(QStringLiteral("levi@example.org"))});
    run(a, listener);
    EXPECT_EQ(progress.posts().at(1), (Post {WM_EMAIL_CONNECTED, 0, 0}));
    EXPECT_EQ(progress.posts().at(3), (Post {WM_EMAIL_SENT, 0, 0}));
    EXPECT_FALSE(server.waitFor("starttls").isEmpty());
    const QJsonObject auth = server.waitFor("auth");
    // The server notes whether the login command came over the encrypted connection; a successful
    // login alone would not prove that.
    EXPECT_TRUE(auth.value("tls").toBool());
    EXPECT_TRUE(server.waitFor("login").value("success").toBool());
    EXPECT_FALSE(server.waitFor("data").isEmpty());
    EXPECT_FALSE(server.waitFor("quit").isEmpty());
}

TEST_F(EmailOverTls, ConnectFailuresEndTheRunAtOnceWithTheirCodeAndNothingSent)
{
    struct Case {
        const char* what;
        bool trusted;
        QString password;
        bool secure;
        int expected;
    };
    const Case cases[] = {
        {"an untrusted certificate", false, QString(), true, SmtpResult::CertificateUntrusted},
        {"a wrong password", true, QStringLiteral("wrong"), false, SmtpResult::AuthenticationFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingProgress progress;
        SmtpTestServer server(tlsOptions() + QStringList {"--user", "gabbai", "--password", "right"});
        // Assigned in every round, so the trust of one case does not carry over into another.
        MySmtpClient::TrustedCertificateFile = c.trusted ? certificate_ : QString();
        SmtpAccount a = account(server.port());
        a.secure = c.secure;
        // The first case asks for TLS through secure and has no login. The second leaves secure
        // off and sets a login instead.
        if (!c.password.isEmpty()) {
            a.userName = QStringLiteral("gabbai");
            a.password = c.password;
        }
        ScriptedListener listener({message(QStringLiteral("levi@example.org"))});
        EmailSendThread(progress, listener, a, QString());
        // A failed connect ends the list at the connected post, which carries the code. No closing
        // or closed follows, yet the window is still told that the run is finished.
        EXPECT_EQ(progress.posts(),
            (std::vector<Post> {{WM_EMAIL_CONNECTING, 0, 0}, {WM_EMAIL_CONNECTED, WPARAM(c.expected), 0}}));
        EXPECT_TRUE(progress.finished);
        EXPECT_EQ(listener.done, 0);
        EXPECT_EQ(server.count("mail"), 0);
        // The untrusted certificate stops the run before any login, while the wrong password has
        // to be tried once to be refused.
        EXPECT_EQ(server.count("auth"), c.trusted ? 1 : 0);
    }
}

TEST_F(EmailSendThreadTest, APasswordIsNeverSentToAServerWithoutTls)
{
    // Started without a certificate, so this server has no TLS to offer.
    SmtpTestServer server({"--user", "gabbai", "--password", "s3cret"});
    SmtpAccount a = account(server.port());
    a.userName = QStringLiteral("gabbai");
    a.password = QStringLiteral("s3cret");
    ScriptedListener listener({message(QStringLiteral("levi@example.org"))});
    run(a, listener);
    EXPECT_EQ(progress.posts().back(), (Post {WM_EMAIL_CONNECTED, WPARAM(SmtpResult::StartTlsNotSupported), 0}));
    // Shows that the client did reach the server and greet it. Without this the two zero counts
    // below could come from a connection that was not made.
    EXPECT_FALSE(server.waitFor("ehlo").isEmpty());
    EXPECT_EQ(server.count("auth"), 0);
    EXPECT_EQ(server.count("mail"), 0);
}

TEST_F(EmailSendThreadTest, AServerThatNeverAnswersTimesOut)
{
    SmtpTestServer server({"--silent"});
    // Shortens the 60 seconds of SetUp, as the test has to sit out the whole time-out. TearDown
    // puts the usual value back.
    MySmtpClient::Timeout = std::chrono::seconds(3);
    ScriptedListener listener({message(QStringLiteral("levi@example.org"))});
    run(account(server.port()), listener);
    EXPECT_EQ(progress.posts().back(), (Post {WM_EMAIL_CONNECTED, WPARAM(SmtpResult::TimedOut), 0}));
    EXPECT_TRUE(progress.finished);
}

TEST_F(EmailSendThreadTest, AClosedPortOrAnEmptyHostFailsToConnect)
{
    // A server is started just to be given a port number, then destroyed at the end of the block,
    // so that nothing of this test listens there any more.
    int closedPort = 0;
    {
        SmtpTestServer gone;
        closedPort = gone.port();
    }
    struct Case {
        QString host;
        int port;
        int expected;
    };
    // In the last two cases the host name fails first, so port 25 is not contacted.
    const Case cases[] = {
        {QStringLiteral("localhost"), closedPort, SmtpResult::ConnectFailed},
        {QString(), 25, SmtpResult::NameLookupFailed},
        {QStringLiteral("bad host/with path"), 25, SmtpResult::NameLookupFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host.toStdString());
        RecordingProgress progress;
        SmtpAccount a = account(c.port);
        a.host = c.host;
        ScriptedListener listener({message(QStringLiteral("levi@example.org"))});
        EmailSendThread(progress, listener, a, QString());
        EXPECT_EQ(progress.posts().back(), (Post {WM_EMAIL_CONNECTED, WPARAM(c.expected), 0}));
    }
}

TEST_F(EmailSendThreadTest, CancellingStopsTheMailingAndStillClosesTheSession)
{
    struct Case {
        const char* what;
        bool duringSend; // the server holds the third message's data until cancelled
        std::vector<UINT> steps;
        int done;
    };
    // Cancelling between messages leaves no trace of the third one. Cancelling during its sending
    // gives it a sent post and counts it as done, hence 3. Both lists still end with closing and
    // closed.
    const Case cases[] = {
        {"between the second and the third message", false,
            {WM_EMAIL_CONNECTING, WM_EMAIL_CONNECTED, WM_EMAIL_SENDING, WM_EMAIL_SENT, WM_EMAIL_SENDING, WM_EMAIL_SENT,
                WM_EMAIL_CLOSING, WM_EMAIL_CLOSED},
            2},
        {"while the server holds the third message", true,
            {WM_EMAIL_CONNECTING, WM_EMAIL_CONNECTED, WM_EMAIL_SENDING, WM_EMAIL_SENT, WM_EMAIL_SENDING, WM_EMAIL_SENT,
                WM_EMAIL_SENDING, WM_EMAIL_SENT, WM_EMAIL_CLOSING, WM_EMAIL_CLOSED},
            3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmailCancelFlag() = 0;
        RecordingProgress progress;
        // The server takes two messages at once and holds back on the third. The first case stops
        // before that point, so the delay does not matter to it.
        SmtpTestServer server({"--delay-after", "2", "--delay", "600"});
        std::vector<ScriptedMessage> five;
        for (int i = 0; i < 5; ++i)
            five.push_back(message(QStringLiteral("m%1@example.org").arg(i)));
        ScriptedListener listener(five);
        if (!c.duringSend) {
            // The hook runs inside OnMessageDone on the worker's own thread, so the flag is up
            // before the worker can turn to the third message. Setting it from the test's thread
            // would be a race.
            listener.afterDone = [&](int done) {
                if (done == 2)
                    progress.cancel = true;
            };
        }
        // A thread of its own, because the second case must act while the worker is blocked in a
        // send. The captured references stay valid, as join comes before the end of the round.
        std::thread worker([&] { EmailSendThread(progress, listener, account(server.port()), QString()); });
        if (c.duringSend) {
            // EXPECT and not ASSERT: returning here would destroy a thread not yet joined, which
            // terminates the program.
            EXPECT_FALSE(server.waitFor("delaying").isEmpty());
            progress.cancel = true;
            EmailCancelFlag() = 1;
        }
        worker.join();
        EXPECT_EQ(progress.steps(), c.steps);
        EXPECT_EQ(listener.done, c.done);
        // Two in both cases: the third message was either not begun or not taken by the server.
        EXPECT_EQ(server.count("data"), 2);
        if (c.duringSend)
            EXPECT_EQ(progress.posts().at(7), (Post {WM_EMAIL_SENT, WPARAM(SmtpResult::Cancelled), 2}));
    }
}

} // namespace
