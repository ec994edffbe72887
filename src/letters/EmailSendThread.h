// The e-mail worker: one SMTP session for a mailing, one message per listener
// message, every step reported to the progress window as a posted message
// (WM_USER + 10 to 16). Runs on a thread of its own.
#pragma once

#include "letters/MySmtpClient.h"
#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

class CEmailProgressDlgListener;

enum EmailProgressMessage : UINT {
    WM_EMAIL_CONNECTING = 0x0400 + 10,
    WM_EMAIL_CONNECTED = 0x0400 + 11,
    WM_EMAIL_SENDING = 0x0400 + 12,
    WM_EMAIL_SENT = 0x0400 + 13,
    WM_EMAIL_CLOSING = 0x0400 + 14,
    WM_EMAIL_CLOSED = 0x0400 + 15,
    WM_EMAIL_SKIPPING = 0x0400 + 16,
};

// The progress window as the worker sees it. Every call comes from the
// worker's thread; the window hands each on to its own thread in the order
// of the calls.
class EmailProgressTarget {
public:
    virtual void postProgress(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The user confirmed cancelling.
    virtual bool cancelled() const = 0;
    // The recipient shown while message i is sent.
    virtual void showRecipient(const QString& text) = 0;
    // The addresses message i goes to, before its result is posted.
    virtual void noteAddresses(int i, const QStringList& addresses) = 0;
    // An address of message i left out because it cannot be used.
    virtual void noteLeftOut(int i, const QString& mailbox) = 0;
    virtual void setFinished() = 0;

protected:
    ~EmailProgressTarget() = default;
};

// The worker's whole run; returns when the window is marked finished.
void EmailSendThread(EmailProgressTarget& window, CEmailProgressDlgListener& listener, const SmtpAccount& account,
    const QString& multipleRecipientsText);
