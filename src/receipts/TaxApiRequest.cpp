// One POST to the tax authority on a detached thread of its own, by libcurl.
// The server's certificate and host name are always verified (against the
// system's authorities and, when configured, one more CA file); only HTTPS is
// spoken; connecting and the whole exchange have time limits, so a silent
// server ends in an error rather than a thread that never returns.
#include "receipts/IsraelTaxDonationsApiHelper.h"

#include "receipts/IsraelTaxApiConfig.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Everything one exchange needs, owned jointly through a shared_ptr held by the thread's closure.
// It must outlive the transfer, because libcurl reads the body and writes the answer through
// pointers into it.
struct TaxApiRequest {
    // Shared with the caller; its cancel flag is how a running request is stopped.
    IsraelTaxDonationsApiHelper::RequestHandle handle;
    QByteArray url;
    QList<QByteArray> headers;
    QByteArray body;
    IsraelTaxDonationsApiHelper::RawCallback callback;
    IsraelTaxApiConfig config;
    // The raw bytes, decoded only once complete, so a UTF-8 character split between two chunks
    // survives.
    QByteArray received;
};

struct Outcome {
    bool ok = false;
    bool cancelled = false;
    int status = 0;
    QString text;
};

Outcome failure(const char* text) { return {false, false, 0, QString::fromLatin1(text)}; }

// Returning fewer bytes than were handed over makes libcurl abort the transfer, which is how a
// cancel takes effect while data is arriving.
size_t collect(char* data, size_t size, size_t count, void* user)
{
    auto* request = static_cast<TaxApiRequest*>(user);
    if (request->handle->cancel)
        return 0;
    request->received.append(data, qsizetype(size * count));
    return size * count;
}

// libcurl calls this even while nothing arrives, so a cancel is also noticed while connecting or
// waiting. A non-zero result aborts the transfer.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<TaxApiRequest*>(user)->handle->cancel ? 1 : 0;
}

// Adds the configured CA file to the authorities the system trusts.
CURLcode addConfiguredAuthority(CURL*, void* context, void* user)
{
    const auto* file = static_cast<const QByteArray*>(user);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(context));
    return X509_STORE_load_file(store, file->constData()) == 1 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

// Without flags the parser refuses an address that has no scheme, rather than guessing one. An
// http address parses but fails the comparison. Both frees accept null, so a failure at any step
// needs no separate clean-up.
bool validUrl(const QByteArray& url)
{
    CURLU* parts = curl_url();
    const bool ok = parts && curl_url_set(parts, CURLUPART_URL, url.constData(), 0) == CURLUE_OK;
    char* scheme = nullptr;
    const bool https = ok && curl_url_get(parts, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK
        && QByteArray(scheme).compare("https", Qt::CaseInsensitive) == 0;
    curl_free(scheme);
    curl_url_cleanup(parts);
    return https;
}

// The same timeout reads differently by phase: before the connection stands it is a connect error,
// afterwards a receive error.
const char* errorText(CURLcode code, bool connected)
{
    switch (code) {
    case CURLE_SEND_ERROR:
        return TaxApiErrors::Send;
    case CURLE_OPERATION_TIMEDOUT:
        return connected ? TaxApiErrors::Receive : TaxApiErrors::Connect;
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_WRITE_ERROR:
    case CURLE_PARTIAL_FILE:
        return TaxApiErrors::Receive;
    case CURLE_OUT_OF_MEMORY:
    case CURLE_BAD_FUNCTION_ARGUMENT:
        return TaxApiErrors::OpenRequest;
    default:
        return connected ? TaxApiErrors::Receive : TaxApiErrors::Connect;
    }
}

Outcome perform(TaxApiRequest& request)
{
    if (!validUrl(request.url))
        return failure(TaxApiErrors::InvalidUrl);
    CURL* curl = curl_easy_init();
    if (!curl)
        return failure(TaxApiErrors::OpenSession);
    curl_slist* headers = nullptr;
    for (const QByteArray& line : request.headers)
        headers = curl_slist_append(headers, line.constData());
    const QByteArray caFile = request.config.extraCaFile.toLocal8Bit();
    curl_easy_setopt(curl, CURLOPT_URL, request.url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    // Keeps libcurl from using signals for its timeouts, which is not safe with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Velmora2/3.0");
    // Requests to the local machine go direct even when the environment names a proxy.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate match the host name.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty()) {
        // The function runs after libcurl has loaded its own authorities, so the file is added to
        // them; CURLOPT_CAINFO would replace them. caFile is passed by address and has to stay
        // alive until curl_easy_perform returns.
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, addConfiguredAuthority);
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &caFile);
    }
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(request.config.connectTimeoutSeconds));
    // This limit covers the whole exchange, the connecting included.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(request.config.timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl does not copy the body, it keeps the pointer. The size is given explicitly, so the
    // length does not depend on a terminating zero.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &request);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &request);

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    // The results must be read before curl_easy_cleanup, and the header list may be freed only
    // after the transfer.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t connectTime = 0;
    // Stays 0 until the TLS handshake is done, so a value above 0 tells errorText that the
    // connection stood.
    curl_easy_getinfo(curl, CURLINFO_APPCONNECT_TIME_T, &connectTime);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    // Checked before the code, because an abort from the callbacks comes back as an ordinary
    // libcurl error. A cancel set just as the answer completes also counts as cancelled.
    if (request.handle->cancel)
        return {false, true, 0, QString::fromLatin1(TaxApiErrors::Cancelled)};
    if (code != CURLE_OK)
        return failure(errorText(code, connectTime > 0));
    // The text ends at the first zero byte, if there is one.
    const qsizetype end = request.received.indexOf('\0');
    const QString text = QString::fromUtf8(end < 0 ? request.received : request.received.left(end));
    // An answer outside 200 to 299 is not ok but keeps its status and text, so the caller can read
    // the server's explanation. Redirects are not followed: a 302 ends here as a failure.
    return {status >= 200 && status <= 299, false, int(status), text};
}

// The callback runs on the worker thread, so a receiver that touches the user interface has to
// pass the result on to its own thread.
void run(TaxApiRequest& request)
{
    const Outcome outcome = perform(request);
    if (request.callback)
        request.callback(outcome.ok, outcome.cancelled, outcome.status, outcome.text);
}

} // namespace

IsraelTaxDonationsApiHelper::RequestHandle IsraelTaxDonationsApiHelper::PostAsync(
    const QString& url, const QString& header, const QString& body, RawCallback callback)
{
    // libcurl's global set-up has to be done once, before the first thread uses it.
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    auto request = std::make_shared<TaxApiRequest>();
    request->handle = std::make_shared<AsyncRequestHandle>();
    request->url = url.toUtf8();
    for (const QString& line : header.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        request->headers << line.toUtf8();
    request->body = body.toUtf8();
    request->callback = std::move(callback);
    request->config = IsraelTaxApiConfig::Load();
    RequestHandle handle = request->handle;
    try {
        // The closure's copy of the pointer keeps the request alive after PostAsync has returned.
        std::thread([request] { run(*request); }).detach();
    } catch (const std::system_error&) {
        // When no thread can be started, the callback runs on the caller's own thread, before the
        // handle is returned.
        if (request->callback)
            request->callback(false, false, 0, QString::fromLatin1(TaxApiErrors::OpenSession));
    }
    return handle;
}
