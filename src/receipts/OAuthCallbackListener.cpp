#include "receipts/OAuthCallbackListener.h"

#include "core/LanguageDocument.h"
#include "core/SectionTexts.h"
#include "core/TextQuoting.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A request line and headers larger than this are no browser's redirect.
constexpr qsizetype kLargestRequest = 16 * 1024;

struct Connection {
    int socket;
    Clock::time_point deadline;
    QByteArray received;
};

struct Reply {
    int status;
    QByteArray contentType;
    QByteArray body;
};

QByteArray statusText(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 409:
        return "Conflict";
    default:
        return "Bad Request";
    }
}

void sendReply(int socket, const Reply& reply)
{
    const QByteArray bytes = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + statusText(reply.status)
        + "\r\nContent-Type: " + reply.contentType + "\r\nContent-Length: " + QByteArray::number(reply.body.size())
        + "\r\nConnection: close\r\n\r\n" + reply.body;
    // The socket is non-blocking and the answer small: what does not fit now
    // is not waited for.
    ::send(socket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
}

void closeSocket(int socket)
{
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

// A page of one sentence in the loaded language, laid out in its direction.
QByteArray pageSaying(const QString& text)
{
    return QStringLiteral("<!DOCTYPE html><html dir=\"%1\" lang=\"%2\"><head><meta charset=\"utf-8\"></head>"
                          "<body>%3</body></html>")
        .arg(LanguageDocument::rightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr"),
            HtmlEscape(LanguageDocument::code), HtmlEscape(text))
        .toUtf8();
}

const QByteArray kPageType = "text/html; charset=utf-8";

} // namespace

struct OAuthCallbackListener::Shared {
    QString state;
    // Made on the thread that loads the language, read by the serving thread.
    QByteArray signedInPage;
    QByteArray alreadyReceivedPage;
    QByteArray notValidPage;
    std::function<void(const QString&)> onCode;
    int listening = -1;
    int wake[2] = {-1, -1}; // Stop writes a byte to end the serving thread's wait
    std::atomic<bool> taken = false;
    std::atomic<bool> serving = false;
    std::atomic<bool> stopped = false;
    // Held while a request is answered (its code handed on) and while the
    // listening socket is closed: once Stop() has returned nothing more is
    // sent and no callback runs.
    std::mutex handing;

    ~Shared()
    {
        for (int fd : {listening, wake[0], wake[1]})
            if (fd >= 0)
                ::close(fd);
    }

    Reply answer(const QByteArray& request); // under `handing`
    void replyUnlessStopped(int socket, const std::function<Reply()>& reply);
    void serve();
};

Reply OAuthCallbackListener::Shared::answer(const QByteArray& request)
{
    const Reply notValid {400, kPageType, notValidPage};
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    if (words.size() != 3 || words[0] != "GET")
        return notValid;
    const QUrl target(QString::fromLatin1(words[1]));
    if (target.path() != u"/callback")
        return {404, kPageType, notValidPage};
    const QUrlQuery query(target);
    // An empty code signs nobody in: the redirect that carries the real one may still come.
    const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    if (code.trimmed().isEmpty())
        return notValid;
    if (query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded) != state)
        return notValid;
    if (taken.exchange(true))
        return {409, kPageType, alreadyReceivedPage};
    if (onCode)
        onCode(code);
    return {200, kPageType, signedInPage};
}

// Whether to answer at all is decided under the lock that Stop() takes: a
// request completed in the instant of the stop gets no answer and hands no
// code on, however the serving thread's turn falls.
void OAuthCallbackListener::Shared::replyUnlessStopped(int socket, const std::function<Reply()>& reply)
{
    std::lock_guard lock(handing);
    if (!stopped)
        sendReply(socket, reply());
}

void OAuthCallbackListener::Shared::serve()
{
    std::vector<Connection> connections;
    const auto life = std::chrono::milliseconds(ConnectionLifeMs);
    while (!taken) {
        std::vector<pollfd> watched {{wake[0], POLLIN, 0}, {listening, POLLIN, 0}};
        Clock::time_point nearest = Clock::now() + std::chrono::hours(1);
        for (const Connection& connection : connections) {
            watched.push_back({connection.socket, POLLIN, 0});
            nearest = std::min(nearest, connection.deadline);
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nearest - Clock::now()).count();
        if (::poll(watched.data(), nfds_t(watched.size()), int(std::max<qint64>(0, wait))) < 0 && errno != EINTR)
            break;
        if (watched[0].revents)
            break; // Stop()
        const Clock::time_point now = Clock::now();
        for (std::size_t i = 0; i < connections.size();) {
            Connection& connection = connections[i];
            bool done = now >= connection.deadline; // however slowly it sends
            if (!done && (watched[i + 2].revents & (POLLIN | POLLHUP | POLLERR))) {
                char chunk[2048];
                const ssize_t count = ::recv(connection.socket, chunk, sizeof chunk, 0);
                if (count > 0)
                    connection.received.append(chunk, qsizetype(count));
                done = count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
                if (connection.received.contains("\r\n\r\n")) {
                    replyUnlessStopped(connection.socket, [&] { return answer(connection.received); });
                    done = true;
                } else if (connection.received.size() > kLargestRequest) {
                    replyUnlessStopped(connection.socket, [this] { return Reply {400, kPageType, notValidPage}; });
                    done = true;
                }
            }
            if (done) {
                closeSocket(connection.socket);
                // Keep the indexes of `watched` in step with the list.
                connections.erase(connections.begin() + std::ptrdiff_t(i));
                watched.erase(watched.begin() + std::ptrdiff_t(i + 2));
            } else {
                ++i;
            }
        }
        // Only now: `watched` holds none of the connections accepted here.
        if (watched[1].revents & POLLIN) {
            const int accepted = ::accept4(listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (accepted >= 0)
                connections.push_back({accepted, Clock::now() + life, {}});
        }
    }
    for (const Connection& connection : connections)
        closeSocket(connection.socket);
    // One callback is served: nothing listens any longer.
    std::lock_guard lock(handing);
    ::close(std::exchange(listening, -1));
    serving = false;
}

OAuthCallbackListener::OAuthCallbackListener(QString state, std::function<void(const QString& code)> onCode)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->state = std::move(state);
    m_shared->signedInPage = pageSaying(settingsText("ISRAEL_TAX_DONATIONS_LOGIN_SUCCESSFUL"));
    m_shared->alreadyReceivedPage = pageSaying(settingsText("ITA_SIGNIN_ALREADY_RECEIVED"));
    m_shared->notValidPage = pageSaying(settingsText("ITA_SIGNIN_NOT_VALID"));
    m_shared->onCode = std::move(onCode);
}

OAuthCallbackListener::~OAuthCallbackListener() { Stop(); }

QString OAuthCallbackListener::NewState()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    QString state;
    for (quint32 word : words)
        state += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0'));
    return state;
}

bool OAuthCallbackListener::Start(int port)
{
    Shared& shared = *m_shared;
    // A listener serves one sign-in: started once, never again after Stop().
    if (shared.wake[0] >= 0 || shared.stopped)
        return IsListening();
    const int listening = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listening < 0)
        return false;
    const int on = 1;
    ::setsockopt(listening, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::listen(listening, 8) != 0 || ::pipe2(shared.wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::close(listening);
        return false;
    }
    shared.listening = listening;
    shared.serving = true;
    // The thread holds the shared state: it may outlive this object by the
    // moment it takes to notice Stop().
    std::thread([keep = m_shared] { keep->serve(); }).detach();
    return true;
}

void OAuthCallbackListener::Stop()
{
    Shared& shared = *m_shared;
    {
        std::lock_guard lock(shared.handing);
        shared.stopped = true;
        // New connections are refused from now on, not only once the
        // serving thread has woken.
        if (shared.listening >= 0)
            ::shutdown(shared.listening, SHUT_RDWR);
    }
    if (shared.wake[1] >= 0) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = ::write(shared.wake[1], &byte, 1);
    }
}

bool OAuthCallbackListener::IsListening() const { return m_shared->serving && !m_shared->stopped; }

bool OAuthCallbackListener::CodeTaken() const { return m_shared->taken; }
