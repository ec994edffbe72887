// The result codes of the e-mail sender and the keys of their texts, shown in
// the progress window after "Error". 0 is success; the mail library's
// outcomes are mapped onto the other codes.
#pragma once

#include <QString>

#include <curl/curl.h>

namespace SmtpResult {

enum Code : int {
    Success = 0,
    Failed = 1,
    ConnectFailed = 2,
    ConnectRejected = 3,
    TimedOut = 5,
    NameLookupFailed = 7,
    Cancelled = 10,
    ServerClosed = 11,
    AuthenticationFailed = 20,
    MessageRefused = 30,
    InvalidSender = 31,
    CertificateUntrusted = 140,
    TlsFailed = 141,
    StartTlsNotSupported = 145,
    LastCode = 151,
};

// The key of a failure code's text in section "EmailProgress"; a code the
// sender has no name for gives the general failure. A code past LastCode has
// no key: the window names it with "ERROR_UNKNOWN".
const char* ErrorKey(int code);

// The code of a finished exchange from the library's result and the server's
// last reply (0 for none): a refusal while connecting is the connection's,
// afterwards the message's.
int FromCurl(CURLcode result, long serverReply, bool connecting);

} // namespace SmtpResult
