/*
 * Runs a mailing from connection to close. For each message it asks the listener for the
 * recipients, leaves out unusable addresses, asks for the content, hands the bytes to the SMTP
 * client and reports the result to the window. A failed connection ends the run before the first
 * message, while a failed send is only reported and the loop goes on. Both ways out end with
 * setFinished.
 */
#include "letters/EmailSendThread.h"

#include "letters/CEmailProgressDlgListener.h"
#include "letters/MailHeaders.h"
#include "letters/MailMessage.h"
#include "letters/SmtpResult.h"

namespace {

struct Recipients {
    QStringList to, toNames, cc, ccNames, bcc, bccNames;

    bool empty() const { return to.isEmpty() && cc.isEmpty() && bcc.isEmpty(); }
    QStringList all() const { return to + cc + bcc; }
};

// Takes the unusable addresses out of the list (and their names), telling
// the window of each.
void leaveOutUnusable(EmailProgressTarget& window, int i, QStringList& addresses, QStringList& names)
{
    // Names and addresses are matched by index, so a short list of names is padded with empty
    // ones; otherwise names[k] below could run past its end.
    while (names.size() < addresses.size())
        names.append(QString());
    // Going backwards, a removal does not shift the entries still to be checked. The window
    // therefore hears of the last unusable address first.
    for (qsizetype k = addresses.size() - 1; k >= 0; --k) {
        if (IsUsableMailAddress(addresses[k]))
            continue;
        window.noteLeftOut(i, names[k].isEmpty() ? addresses[k] : names[k] + QLatin1String(" <") + addresses[k] + u'>');
        addresses.removeAt(k);
        names.removeAt(k);
    }
}

Recipients recipientsOf(EmailProgressTarget& window, CEmailProgressDlgListener& listener, int i)
{
    Recipients r;
    listener.GetRecipients(i, r.to, r.toNames, r.cc, r.ccNames, r.bcc, r.bccNames);
    leaveOutUnusable(window, i, r.to, r.toNames);
    leaveOutUnusable(window, i, r.cc, r.ccNames);
    leaveOutUnusable(window, i, r.bcc, r.bccNames);
    return r;
}

QByteArray buildMessage(CEmailProgressDlgListener& listener, int i, const SmtpAccount& account, const Recipients& r)
{
    MailMessage message;
    message.fromAddress = account.address;
    message.fromName = account.displayName.isEmpty() ? QString() : account.displayName;
    // The bcc addresses are not given to the message; they travel only in the list passed to Send,
    // which keeps them out of what the other recipients can read.
    message.to = r.to;
    message.toNames = r.toNames;
    message.cc = r.cc;
    message.ccNames = r.ccNames;
    listener.GetMessage(i, message.subject, message.html);
    return message.toBytes();
}

} // namespace

void EmailSendThread(EmailProgressTarget& window, CEmailProgressDlgListener& listener, const SmtpAccount& account,
    const QString& multipleRecipientsText)
{
    MySmtpClient client(account);
    window.postProgress(WM_EMAIL_CONNECTING, 0, 0);
    const int connected = client.Connect();
    window.postProgress(WM_EMAIL_CONNECTED, WPARAM(connected), 0);
    if (connected != SmtpResult::Success) {
        window.setFinished();
        return;
    }

    const int count = listener.GetMessageCount();
    for (int i = 0; i < count; ++i) {
        if (window.cancelled())
            break;
        const Recipients r = recipientsOf(window, listener, i);
        if (r.empty()) {
            window.postProgress(WM_EMAIL_SKIPPING, 0, LPARAM(i));
            // A skipped message is reported to the listener as done, just like one that was sent
            // or failed to send.
            listener.OnMessageDone();
            continue;
        }
        // Only a single "to" address is shown by itself; a lone cc or bcc address gets the general
        // text.
        const bool single = r.to.size() == 1 && r.cc.isEmpty() && r.bcc.isEmpty();
        window.showRecipient(single ? r.to.first() : multipleRecipientsText);
        window.postProgress(WM_EMAIL_SENDING, 0, LPARAM(i));
        const QByteArray message = buildMessage(listener, i, account, r);
        // Catches a cancel that came while the message was being built. The message is then not
        // sent, and neither WM_EMAIL_SENT nor OnMessageDone follows for it.
        if (window.cancelled())
            break;
        const int sent = client.Send(r.all(), message);
        window.noteAddresses(i, r.all());
        window.postProgress(WM_EMAIL_SENT, WPARAM(sent), LPARAM(i));
        listener.OnMessageDone();
    }

    // A cancelled run leaves the loop by break and comes through here too, so its session is also
    // closed.
    window.postProgress(WM_EMAIL_CLOSING, 0, 0);
    const int closed = client.Close();
    window.postProgress(WM_EMAIL_CLOSED, WPARAM(closed), 0);
    window.setFinished();
}
