// A stand-in for the tax authority on 127.0.0.1: an HTTPS server on a free
// port with a certificate made for this test run, answering the token and
// report endpoints as the test scripts them and recording every request. The
// machine-wide profile points the client at it and trusts its certificate
// through the CA-file setting, as an installation would trust its own.
#pragma once

#include "platform/Profile.h"
#include "receipts/IsraelTaxApiConfig.h"

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

// A self-signed certificate for "localhost" and 127.0.0.1 with its key, as PEM files.
inline bool writeTestCertificate(const QString& certFile, const QString& keyFile)
{
    // Returns false if a step of building or writing fails. The steps after a failure are skipped
    // through ok, and whatever was created is still freed at the end.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    bool ok = key && cert;
    if (ok) {
        // The field counts from zero, so 2 means X.509 version 3, the version that allows the
        // extensions added below.
        X509_set_version(cert, 2);
        // The time is masked to 31 bits, which keeps the serial number positive and within a long
        // of 32 bits.
        ASN1_INTEGER_set(X509_get_serialNumber(cert),
            long(std::chrono::system_clock::now().time_since_epoch().count() & 0x7fffffff));
        // Starting an hour back allows for small clock differences; the certificate then lasts
        // seven days.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 7 * 24 * 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(
            name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
        // Issuer and subject are the same name, which makes the certificate self-signed; the
        // extension context below names it in both roles too.
        X509_set_issuer_name(cert, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
        // CA:TRUE with keyCertSign lets the file serve as the client's trusted CA,
        // digitalSignature lets it serve in the handshake, and the alternative names are what the
        // client matches against "localhost" in baseUrl.
        for (const auto& [nid, value] : {std::pair {NID_basic_constraints, "critical,CA:TRUE"},
                 std::pair {NID_key_usage, "critical,digitalSignature,keyCertSign"},
                 std::pair {NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
            ok = ok && extension && X509_add_ext(cert, extension, -1) == 1;
            // X509_add_ext stores its own copy, so this one is freed on each pass; a null pointer
            // is accepted.
            X509_EXTENSION_free(extension);
        }
        // The signature covers all the fields above, so signing comes last. The result is the
        // signature's length, or 0 on failure.
        ok = ok && X509_sign(cert, key, EVP_sha256()) > 0;
    }
    if (ok) {
        BIO* certOut = BIO_new_file(certFile.toLocal8Bit().constData(), "w");
        BIO* keyOut = BIO_new_file(keyFile.toLocal8Bit().constData(), "w");
        // The null cipher writes the key without a password, so the server can load it unattended.
        ok = certOut && keyOut && PEM_write_bio_X509(certOut, cert) == 1
            && PEM_write_bio_PrivateKey(keyOut, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        // Freeing the BIOs closes the files, so their contents are complete before the server
        // opens them.
        BIO_free(certOut);
        BIO_free(keyOut);
    }
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

// Construct it, check running(), call configure, then queue replies and run the client. Requests
// arrive on the server's threads while the test uses the methods, so the queues, the silent flag
// and the request list are shared under one mutex.
class FakeTaxServer {
public:
    struct Request {
        std::string path;
        std::string body;
        std::string contentType;
        std::string authorization;
        std::string userAgent;
    };
    // An unfilled Reply, status 200 with an empty body, is what a request gets when its queue is
    // empty.
    struct Reply {
        int status = 200;
        std::string body;
    };

    // folder: where the certificate files go.
    explicit FakeTaxServer(const QString& folder)
        : certFile(folder + "/tax-server.pem"), keyFile(folder + "/tax-server.key")
    {
        // On failure server_ stays null and port 0, so running() is false and the destructor has
        // nothing to stop.
        if (!writeTestCertificate(certFile, keyFile))
            return;
        server_ = std::make_unique<httplib::SSLServer>(
            certFile.toLocal8Bit().constData(), keyFile.toLocal8Bit().constData());
        // Each connection is closed after one request, so the client connects anew every time.
        server_->set_keep_alive_max_count(1);
        server_->Post(
            R"(/shaam/production/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
                Reply reply;
                bool silent = false;
                {
                    // The lock covers recording the request and taking the reply, and ends before
                    // any waiting, so the test can still read requests meanwhile. The path picks
                    // the queue, and each queued reply is used once, in order.
                    std::lock_guard lock(mutex_);
                    requests_.push_back({request.path, request.body, request.get_header_value("Content-Type"),
                        request.get_header_value("Authorization"), request.get_header_value("User-Agent")});
                    const bool token = request.path.find("oauth2/token") != std::string::npos;
                    std::vector<Reply>& queue = token ? tokenReplies : reportReplies;
                    if (!queue.empty()) {
                        reply = queue.front();
                        queue.erase(queue.begin());
                    }
                    // The flag is read once per request: turning silence off later does not
                    // release a request already waiting. A silent request has still used up its
                    // queued reply.
                    silent = this->silent;
                }
                if (silent) {
                    std::unique_lock lock(mutex_);
                    // Holds the answer back for up to 60 seconds, long enough for a client with a
                    // shorter timeout to give up. The wait releases the mutex, and the condition
                    // ends it at once when the server is stopping.
                    released_.wait_for(lock, std::chrono::seconds(60), [this] { return stopping_; });
                }
                response.status = reply.status;
                response.set_content(reply.body, "application/json");
            });
        // Binding happens before the thread starts, so the port is known when the constructor
        // returns and baseUrl can use it.
        port = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Waits in steps of a millisecond until the server listens, with a limit so that a failed
        // start ends in running() being false rather than in a hang.
        for (int waited = 0; !server_->is_running() && waited < 10000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FakeTaxServer()
    {
        {
            // The order matters: stopping_ is set and the waiters woken before stop and join.
            // Otherwise the server thread would wait for a silent request to sit out its 60
            // seconds.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        if (server_)
            server_->stop();
        if (thread_.joinable())
            thread_.join();
    }

    bool running() const { return server_ && server_->is_running() && port > 0; }
    QString baseUrl() const { return QStringLiteral("https://localhost:%1/shaam/production/").arg(port); }

    // Points the client at this server, trusting caFile (this server's own certificate by default).
    void configure(const QString& caFile = QString(), int timeoutSeconds = 60) const
    {
        Profile::WriteMachineString(IsraelTaxApiConfig::BaseUrlKey, baseUrl());
        Profile::WriteMachineString(IsraelTaxApiConfig::ClientIdKey, "0123456789abcdef0123456789abcdef");
        // The value ends in characters that have a meaning of their own in URLs and form bodies,
        // which brings the client's escaping into play.
        Profile::WriteMachineString(IsraelTaxApiConfig::ClientSecretKey, "s3cret/+=");
        Profile::WriteMachineString(IsraelTaxApiConfig::SoftwareNumberKey, "123456");
        Profile::WriteMachineString(IsraelTaxApiConfig::CaFileKey, caFile.isEmpty() ? certFile : caFile);
        Profile::WriteMachineString(IsraelTaxApiConfig::ConnectTimeoutKey, "20");
        Profile::WriteMachineString(IsraelTaxApiConfig::TimeoutKey, QString::number(timeoutSeconds));
    }

    // Replies queue up behind earlier ones, so a test can script a failure followed by a success
    // by calling this twice.
    void replyToken(int status, std::string body)
    {
        std::lock_guard lock(mutex_);
        tokenReplies.push_back({status, std::move(body)});
    }
    void replyReport(int status, std::string body)
    {
        std::lock_guard lock(mutex_);
        reportReplies.push_back({status, std::move(body)});
    }
    void setSilent(bool value)
    {
        std::lock_guard lock(mutex_);
        silent = value;
    }
    // Returns a copy made under the lock, so the test can go through it while further requests
    // come in.
    std::vector<Request> requests() const
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    QString certFile;
    QString keyFile;
    int port = 0;

private:
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    // Mutable because requests() is const and still has to lock.
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    bool silent = false;
    std::vector<Reply> tokenReplies;
    std::vector<Reply> reportReplies;
    std::vector<Request> requests_;
};

// A good token reply.
inline std::string tokenJson(
    const std::string& access, const std::string& refresh, int expires = 3600, int refreshExpires = 90 * 24 * 3600)
{
    // The tokens are pasted in as they are, so they may not contain quotes or backslashes. The
    // default lifetimes are in seconds: one hour, and 90 days, which is 7776000.
    return R"({"access_token":")" + access + R"(","refresh_token":")" + refresh + R"(","expires_in":)"
        + std::to_string(expires) + R"(,"refresh_token_expires_in":)" + std::to_string(refreshExpires) + "}";
}

} // namespace testsupport
