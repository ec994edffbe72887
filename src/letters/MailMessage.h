// One HTML e-mail as the bytes that go after DATA: the header fields and the
// body in UTF-8, base64-encoded in lines of 76 characters, with CR LF line
// ends. Blind-copy addresses never appear here: they travel only as
// recipients of the envelope.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

struct MailMessage {
    QString fromAddress;
    QString fromName; // null: the address alone
    QStringList to, toNames;
    QStringList cc, ccNames;
    QString subject;
    QString html;
    QDateTime date = QDateTime::currentDateTime();

    QByteArray toBytes() const;
};

// "From:", "To:" and the like with its value, each further address after a
// comma and a folded line break, so that no line grows past the limit.
QByteArray MailAddressField(const char* name, const QStringList& addresses, const QStringList& names);
