// The sign-in listener against local clients that misbehave: one trickling a
// byte now and then is cut off whatever it sends, Stop() does not wait for it,
// a request that signs nobody in is refused while the listener waits on, and
// once the right callback is served nothing listens any longer. The browser
// reads every answer as a page in the program's language and direction.
#include <gtest/gtest.h>

#include "core/LanguageDocument.h"
#include "receipts/OAuthCallbackListener.h"

#include <QTcpServer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace {

int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

int connectTo(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

// The whole answer to a request, or an empty text when none came.
std::string get(int port, const std::string& target)
{
    const int s = connectTo(port);
    if (s < 0)
        return {};
    const std::string request = "GET " + target + " HTTP/1.1\r\nHost: localhost\r\n\r\n";
    ::send(s, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer;
    char chunk[1024];
    for (ssize_t n; (n = ::recv(s, chunk, sizeof chunk, 0)) > 0;)
        answer.append(chunk, size_t(n));
    ::close(s);
    return answer;
}

struct Answer {
    int status = 0;
    std::string contentType;
    std::string body;
};

// The status line, content type and body of a whole answer.
Answer parsed(const std::string& answer)
{
    Answer parts;
    if (answer.rfind("HTTP/1.1 ", 0) == 0)
        parts.status = std::atoi(answer.c_str() + 9);
    const std::string typeHeader = "\r\nContent-Type: ";
    if (const auto at = answer.find(typeHeader); at != std::string::npos) {
        const auto start = at + typeHeader.size();
        parts.contentType = answer.substr(start, answer.find("\r\n", start) - start);
    }
    if (const auto end = answer.find("\r\n\r\n"); end != std::string::npos)
        parts.body = answer.substr(end + 4);
    return parts;
}

// Sends one byte of a request line every 20 ms until the listener hangs up;
// the bytes sent by then, or -1 when it never did.
int trickleUntilCutOff(int s, int mostBytes)
{
    for (int sent = 0; sent < mostBytes; ++sent) {
        if (::send(s, "G", 1, MSG_NOSIGNAL) != 1)
            return sent;
        pollfd watched {s, POLLIN, 0};
        char byte;
        if (::poll(&watched, 1, 20) > 0 && ::recv(s, &byte, 1, 0) <= 0)
            return sent;
    }
    return -1;
}

class OAuthCallbackListenerTest : public testing::Test {
protected:
    void SetUp() override
    {
        OAuthCallbackListener::ConnectionLifeMs = 300;
        listen("English.xml");
    }
    void TearDown() override
    {
        listener.reset();
        LanguageDocument::Clear();
        OAuthCallbackListener::ConnectionLifeMs = 5000;
    }
    // A new listener, made while the language file is the loaded one.
    void listen(const char* languageFile)
    {
        listener.reset();
        ASSERT_TRUE(LoadLanguageFile(QStringLiteral(VELMORA_SOURCE_DIR "/languages/") + languageFile));
        listener = std::make_unique<OAuthCallbackListener>("s1", [this](const QString& code) {
            ++codes;
            lastCode = code;
        });
        port = freePort();
        ASSERT_TRUE(listener->Start(port));
    }
    static std::string text(const char* key) { return Translate("Settings", key).toStdString(); }

    int port = 0;
    std::atomic<int> codes = 0;
    QString lastCode;
    std::unique_ptr<OAuthCallbackListener> listener;
};

} // namespace

TEST_F(OAuthCallbackListenerTest, ATricklingClientIsCutOffWhileOthersAreServed)
{
    const int slow = connectTo(port);
    ASSERT_GE(slow, 0);
    EXPECT_NE(get(port, "/callback?code=x&state=other").find("400"), std::string::npos)
        << "served beside the trickling client";
    // A byte every 20 ms for 10 s would keep any per-read timeout happy.
    const int sent = trickleUntilCutOff(slow, 500);
    ::close(slow);
    EXPECT_NE(sent, -1) << "the connection outlived its whole life";
    EXPECT_TRUE(listener->IsListening());
    EXPECT_NE(get(port, "/callback?code=abc&state=s1").find("200 OK"), std::string::npos);
    EXPECT_EQ(codes, 1);
}

TEST_F(OAuthCallbackListenerTest, StopDoesNotWaitForAClientAndNoCodeIsTakenAfterIt)
{
    const int slow = connectTo(port);
    ASSERT_GE(slow, 0);
    ::send(slow, "GET /callback?code=abc&state=s1 HTTP/1.1\r\n", 42, MSG_NOSIGNAL);
    listener->Stop();
    EXPECT_FALSE(listener->IsListening());
    ::send(slow, "\r\n", 2, MSG_NOSIGNAL);
    char byte;
    EXPECT_LE(::recv(slow, &byte, 1, 0), 0) << "hung up without an answer";
    ::close(slow);
    EXPECT_EQ(get(port, "/callback?code=abc&state=s1"), "");
    EXPECT_EQ(codes, 0);
}

TEST_F(OAuthCallbackListenerTest, OneCallbackIsServedAndThenNothingListens)
{
    const std::string answer = get(port, "/callback?code=the%20code&state=s1");
    EXPECT_NE(answer.find("200 OK"), std::string::npos);
    EXPECT_NE(answer.find(text("ISRAEL_TAX_DONATIONS_LOGIN_SUCCESSFUL")), std::string::npos);
    EXPECT_EQ(lastCode, "the code");
    EXPECT_TRUE(listener->CodeTaken());
    for (int tries = 0; tries < 100 && listener->IsListening(); ++tries)
        ::usleep(10000);
    EXPECT_FALSE(listener->IsListening());
    EXPECT_EQ(get(port, "/callback?code=again&state=s1"), "");
    EXPECT_EQ(codes, 1);
}

// A redirect whose code is empty ("code=" with the right state) signed the
// user in and closed the listener, so the real redirect after it was refused.
TEST_F(OAuthCallbackListenerTest, ARequestThatSignsNobodyInIsRefusedAndTheListenerWaitsOn)
{
    struct Case {
        const char* target;
        int status;
    } const cases[] = {
        {"/callback?code=&state=s1", 400},
        {"/callback?code=%20&state=s1", 400},
        {"/callback?state=s1", 400},
        {"/callback?error=access_denied&state=s1", 400},
        {"/callback?code=abc&state=other", 400},
        {"/callback?code=abc", 400},
        {"/elsewhere?code=abc&state=s1", 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const Answer answer = parsed(get(port, c.target));
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.contentType, "text/html; charset=utf-8");
        EXPECT_NE(answer.body.find(text("ITA_SIGNIN_NOT_VALID")), std::string::npos);
        EXPECT_TRUE(listener->IsListening());
    }
    EXPECT_EQ(codes, 0);
    EXPECT_EQ(parsed(get(port, "/callback?code=real&state=s1")).status, 200);
    EXPECT_EQ(lastCode, "real");
}

TEST_F(OAuthCallbackListenerTest, TheBrowserIsAnsweredInTheProgramsLanguageAndDirection)
{
    struct Case {
        const char* languageFile;
        const char* html;
    } const cases[] = {
        {"English.xml", R"(<html dir="ltr" lang="en">)"},
        {"Hebrew.xml", R"(<html dir="rtl" lang="he">)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languageFile);
        listen(c.languageFile);
        for (const auto& [target, key] : {std::pair {"/callback?code=&state=s1", "ITA_SIGNIN_NOT_VALID"},
                 std::pair {"/callback?code=abc&state=s1", "ISRAEL_TAX_DONATIONS_LOGIN_SUCCESSFUL"}}) {
            const Answer answer = parsed(get(port, target));
            EXPECT_EQ(answer.contentType, "text/html; charset=utf-8") << target;
            EXPECT_EQ(answer.body,
                std::string("<!DOCTYPE html>") + c.html + R"(<head><meta charset="utf-8"></head><body>)" + text(key)
                    + "</body></html>")
                << target;
        }
    }
}
