#include "letters/SmtpResult.h"

namespace SmtpResult {

QString ErrorText(int code)
{
    switch (code) {
    case Success:
        return QStringLiteral("Operation completed successfully.");
    case ConnectFailed:
        return QStringLiteral("The connection failed.");
    case ConnectRejected:
        return QStringLiteral("The connection was rejected.");
    case TimedOut:
        return QStringLiteral("The connection timed-out.");
    case NameLookupFailed:
        return QStringLiteral("Name lookup failed.");
    case Cancelled:
        return QStringLiteral("The operation was cancelled.");
    case ServerClosed:
        return QStringLiteral("The server closed the connection.");
    case AuthenticationFailed:
        return QStringLiteral("The server refused the user name or password.");
    case MessageRefused:
        return QStringLiteral("The server refused the message or one of its addresses.");
    case InvalidSender:
        return QStringLiteral("The sender's address in the settings is not a valid e-mail address.");
    case CertificateUntrusted:
        return QStringLiteral("The server's certificate is not trusted.");
    case TlsFailed:
        return QStringLiteral("The secure connection could not be set up.");
    case StartTlsNotSupported:
        return QStringLiteral("STARTTLS not supported by the SMTP server.");
    default:
        break;
    }
    if (code < 0 || code > LastCode)
        return QStringLiteral("CUT_ERR::GetErrorString: Array out of bounds!");
    return QStringLiteral("Operation failed.");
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
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_REMOTE_ACCESS_DENIED:
        if (serverReply >= 400)
            return connecting ? ConnectRejected : MessageRefused;
        return result == CURLE_WEIRD_SERVER_REPLY ? Failed : ServerClosed;
    default:
        return Failed;
    }
}

} // namespace SmtpResult
