// What the e-mail worker asks of the window that sends a letter: how many
// messages there are and, for each, its recipients, subject and HTML text.
// The worker calls it on its own thread.
#pragma once

#include <QString>
#include <QStringList>

class CEmailProgressDlgListener {
public:
    // Nothing to send when 0 or less.
    virtual int GetMessageCount() = 0;
    // The subject and the complete HTML document of message i (from 0).
    virtual void GetMessage(int i, QString& subject, QString& body) = 0;
    // Appends the addresses of message i to the emptied lists, each with its
    // display name (possibly empty) at the same place of its names list.
    virtual void GetRecipients(int i, QStringList& to, QStringList& toNames, QStringList& cc, QStringList& ccNames,
        QStringList& bcc, QStringList& bccNames)
        = 0;
    // After each message, sent or skipped.
    virtual void OnMessageDone() = 0;

protected:
    ~CEmailProgressDlgListener() = default;
};
