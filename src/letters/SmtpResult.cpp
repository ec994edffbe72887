/*
 * Translates in two steps: FromCurl reduces a libcurl result and the server's reply to one of the
 * codes, and ErrorKey gives the text key of such a code.
 */
#include "letters/SmtpResult.h"

namespace SmtpResult {

const char* ErrorKey(int code)
{
    switch (code) {
    case ConnectFailed:
        return "ERROR_CONNECT_FAILED";
    case ConnectRejected:
        return "ERROR_CONNECT_REJECTED";
    case TimedOut:
        return "ERROR_TIMED_OUT";
    case NameLookupFailed:
        return "ERROR_NAME_LOOKUP";
    case Cancelled:
        return "ERROR_CANCELLED";
    case ServerClosed:
        return "ERROR_SERVER_CLOSED";
    case AuthenticationFailed:
        return "ERROR_AUTHENTICATION";
    case MessageRefused:
        return "ERROR_MESSAGE_REFUSED";
    case InvalidSender:
        return "ERROR_INVALID_SENDER";
    case CertificateUntrusted:
        return "ERROR_CERTIFICATE";
    case TlsFailed:
        return "ERROR_TLS";
    case StartTlsNotSupported:
        return "ERROR_STARTTLS";
    // Success and codes without a case of their own end here too, so callers should ask for a key
    // only after a failure.
    default:
        return "ERROR_FAILED";
    }
}

int FromCurl(CURLcode result, long serverReply, bool connecting)
{
    switch (result) {
    case CURLE_OK:
        return Success;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return NameLookupFailed;
    case CURLE_COULDNT_CONNECT:
        return ConnectFailed;
    case CURLE_OPERATION_TIMEDOUT:
        return TimedOut;
    case CURLE_ABORTED_BY_CALLBACK:
        return Cancelled;
    case CURLE_LOGIN_DENIED:
        return AuthenticationFailed;
    case CURLE_USE_SSL_FAILED:
        return StartTlsNotSupported;
    case CURLE_PEER_FAILED_VERIFICATION:
        return CertificateUntrusted;
    case CURLE_SSL_CONNECT_ERROR:
        return TlsFailed;
    // These results don't tell a refusal from a lost line, so the reply decides. A send error with
    // reply 550 is MessageRefused, or ConnectRejected while connecting; with reply 0 it is
    // ServerClosed.
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_REMOTE_ACCESS_DENIED:
        if (serverReply >= 400)
            return connecting ? ConnectRejected : MessageRefused;
        // An unreadable reply shows that the server did answer, so it counts as a general failure
        // and not as a closed line.
        return result == CURLE_WEIRD_SERVER_REPLY ? Failed : ServerClosed;
    default:
        return Failed;
    }
}

} // namespace SmtpResult
