// The sign-in listener against local clients that misbehave: one trickling a
// byte now and then is cut off whatever it sends, Stop() does not wait for it,
// and once the right callback is served nothing listens any longer.
#include <gtest/gtest.h>

#include "receipts/OAuthCallbackListener.h"

#include <QTcpServer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>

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
        port = freePort();
        ASSERT_TRUE(listener.Start(port));
    }
    void TearDown() override { OAuthCallbackListener::ConnectionLifeMs = 5000; }

    int port = 0;
    std::atomic<int> codes = 0;
    OAuthCallbackListener listener {"s1", "Signed in", [this](const QString&) { ++codes; }};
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
    EXPECT_TRUE(listener.IsListening());
    EXPECT_NE(get(port, "/callback?code=abc&state=s1").find("200 OK"), std::string::npos);
    EXPECT_EQ(codes, 1);
}

TEST_F(OAuthCallbackListenerTest, StopDoesNotWaitForAClientAndNoCodeIsTakenAfterIt)
{
    const int slow = connectTo(port);
    ASSERT_GE(slow, 0);
    ::send(slow, "GET /callback?code=abc&state=s1 HTTP/1.1\r\n", 42, MSG_NOSIGNAL);
    listener.Stop();
    EXPECT_FALSE(listener.IsListening());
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
    EXPECT_NE(answer.find("<html><body>Signed in</body></html>"), std::string::npos);
    EXPECT_TRUE(listener.CodeTaken());
    for (int tries = 0; tries < 100 && listener.IsListening(); ++tries)
        ::usleep(10000);
    EXPECT_FALSE(listener.IsListening());
    EXPECT_EQ(get(port, "/callback?code=again&state=s1"), "");
    EXPECT_EQ(codes, 1);
}
