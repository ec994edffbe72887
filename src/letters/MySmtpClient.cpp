/*
 * Runs a mail session on one libcurl easy handle, which keeps both its options and its open
 * connection between exchanges. Connect sets the lasting options and makes the first exchange;
 * Send adds the options of one message, runs it and takes them back. Both go through perform,
 * which stores the outcome in lastResult_ for Close to judge how to end the line. Send refuses to
 * work until Connect has succeeded, and Close frees the handle, so a further session needs a new
 * object.
 */
#include "letters/MySmtpClient.h"

#include "letters/MailHeaders.h"
#include "letters/SmtpResult.h"
#include "settings/Velmo2Settings.h"

#include <QUrl>

#include <curl/curl.h>

#include <sys/socket.h>

#include <cstring>
#include <mutex>

namespace {

constexpr int kImplicitTlsPort = 465;
constexpr int kDefaultPort = 25;

CURL* handle(void* curl) { return static_cast<CURL*>(curl); }

// The library's global set-up must run before the first handle is made, and call_once keeps
// clients built on several threads from running it twice.
void initialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Reporting all bytes as taken matters: a smaller number would make libcurl abort the exchange.
size_t discardReply(char*, size_t size, size_t count, void*) { return size * count; }

// A result other than 0 makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which FromCurl turns
// into Cancelled. The question goes through the virtual method, so a derived class can answer it
// differently.
int abortCheck(void* client, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const MySmtpClient*>(client)->IsCancelRequested() ? 1 : 0;
}

// The message's bytes, handed to the library as it asks for them.
struct Upload {
    QByteArray bytes;
    qsizetype sent = 0;
};

// Copies as much as fits and moves the position on. With a buffer of 65536 bytes, a message of
// 100000 goes out as 65536 and 34464; a further call returns 0, which means the end of the data.
size_t readUpload(char* buffer, size_t size, size_t count, void* source)
{
    auto* upload = static_cast<Upload*>(source);
    const size_t room = size * count;
    const size_t left = size_t(upload->bytes.size() - upload->sent);
    const size_t n = std::min(room, left);
    std::memcpy(buffer, upload->bytes.constData() + upload->sent, n);
    upload->sent += qsizetype(n);
    return n;
}

} // namespace

// Host and address lose their outer blanks, which would make the address fail the check in
// Connect. User name and password are taken exactly as stored, since a blank may belong to them.
SmtpAccount SmtpAccount::FromSettings(const Velmo2Settings& settings)
{
    SmtpAccount account;
    account.host = settings.EmailAccSmtp.trimmed();
    account.port = settings.EmailAccSmtpPort;
    account.secure = settings.EmailAccSmtpSecure;
    account.userName = settings.EmailAccUserName;
    account.password = settings.EmailAccPwd;
    account.address = settings.EmailAccAddress.trimmed();
    account.displayName = settings.EmailAccDisplayName;
    return account;
}

// The flag is atomic because one thread may set it while another is inside a transfer.
std::atomic<int>& EmailCancelFlag()
{
    static std::atomic<int> flag {0};
    return flag;
}

MySmtpClient::MySmtpClient(const SmtpAccount& account) : account_(account)
{
    initialiseCurlOnce();
    // This may give null; Connect then returns Failed and Close has nothing to free.
    curl_ = curl_easy_init();
}

MySmtpClient::~MySmtpClient()
{
    if (curl_)
        curl_easy_cleanup(handle(curl_));
}

bool MySmtpClient::IsCancelRequested() const { return EmailCancelFlag().load() != 0; }

int MySmtpClient::Connect()
{
    if (!curl_)
        return SmtpResult::Failed;
    // Checked before any network step, because Send puts this address into the envelope. An empty
    // address is let through.
    if (!account_.address.isEmpty() && !IsUsableMailAddress(account_.address))
        return SmtpResult::InvalidSender;
    const int port = account_.port > 0 ? account_.port : kDefaultPort;
    // Port 465 speaks TLS from the first byte and needs the "smtps" scheme; on other ports the
    // session starts in plain text and is raised by STARTTLS.
    const bool implicitTls = port == kImplicitTlsPort;
    QUrl url;
    url.setScheme(implicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp"));
    url.setHost(account_.host, QUrl::StrictMode);
    url.setPort(port);
    url.setPath(QStringLiteral("/localhost")); // the name the server is greeted with
    // A host that can't form a URL is reported like a name that wasn't found, without asking the
    // network.
    if (account_.host.isEmpty() || !url.isValid() || url.host().isEmpty())
        return SmtpResult::NameLookupFailed;
    url_ = url.toEncoded();

    CURL* curl = handle(curl_);
    curl_easy_setopt(curl, CURLOPT_URL, url_.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!TrustedCertificateFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, TrustedCertificateFile.toLocal8Bit().constData());
    const bool sendsPassword = !account_.userName.isEmpty();
    // CURLUSESSL_ALL makes the exchange fail when the server offers no STARTTLS, instead of going
    // on in plain text. A user name alone is enough to demand it, even with secure off.
    if (!implicitTls)
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(account_.secure || sendsPassword ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    if (sendsPassword) {
        // libcurl copies string options, so these temporary buffers may end with their statements.
        curl_easy_setopt(curl, CURLOPT_USERNAME, account_.userName.toUtf8().constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, account_.password.toUtf8().constData());
    }
    const long seconds = long(Timeout.count());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, seconds);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
    // Less than one byte a second over the whole time-out counts as a stall and ends as TimedOut.
    // The total duration has no limit, so a large message on a slow line can still finish.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, seconds);
    // Without this, libcurl wouldn't call abortCheck and cancelling would have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortCheck);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardReply);

    // A first exchange opens the session: greeting, TLS, login, then NOOP.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "NOOP");
    const int result = perform(true);
    // Options stay on the handle, so NOOP is taken back before Send uses it.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
    connected_ = result == SmtpResult::Success;
    return result;
}

// The recipients are those of the envelope, so copy and blind-copy addresses belong in this list
// too. One refused recipient fails the whole message, as libcurl isn't told to allow such
// failures.
int MySmtpClient::Send(const QStringList& recipients, const QByteArray& message)
{
    if (!connected_)
        return SmtpResult::Failed;
    CURL* curl = handle(curl_);
    curl_slist* rcpt = nullptr;
    for (const QString& address : recipients)
        rcpt = curl_slist_append(rcpt, address.toUtf8().constData());
    const QByteArray from = '<' + account_.address.toUtf8() + '>';
    Upload upload {message, 0};
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    const int result = perform(false);
    // libcurl holds only pointers to the recipient list and the upload, so both are detached
    // before the list is freed and the local upload goes out of scope.
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, nullptr);
    curl_easy_setopt(curl, CURLOPT_READDATA, nullptr);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
    curl_slist_free_all(rcpt);
    return result;
}

int MySmtpClient::Close()
{
    // Cleaning up the handle sends QUIT on the open session and closes it.
    // A session whose last step was cancelled or timed out may be stuck in
    // the middle of a message, where QUIT would only wait for a reply that
    // never comes: its line is shut first, so the clean-up ends at once.
    if (curl_) {
        curl_socket_t socket = CURL_SOCKET_BAD;
        if ((lastResult_ == SmtpResult::Cancelled || lastResult_ == SmtpResult::TimedOut)
            && curl_easy_getinfo(handle(curl_), CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK
            && socket != CURL_SOCKET_BAD)
            ::shutdown(socket, SHUT_RDWR);
        curl_easy_cleanup(handle(curl_));
    }
    // The null handle keeps the destructor or a second Close from freeing it again.
    curl_ = nullptr;
    connected_ = false;
    return SmtpResult::Success;
}

int MySmtpClient::perform(bool connecting)
{
    CURL* curl = handle(curl_);
    const CURLcode result = curl_easy_perform(curl);
    long reply = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
    lastResult_ = SmtpResult::FromCurl(result, reply, connecting);
    return lastResult_;
}
