/*
 * Builds a whole mail message in memory as bytes. toBytes appends the header fields one after
 * another, each closing its own line with CR LF, and the last one adds the empty line that opens
 * the body. Address fields go through MailAddressField, which asks mailbox for each entry; the
 * date and the message id come from their own helpers.
 */
#include "letters/MailMessage.h"

#include "letters/MailHeaders.h"

#include <QLocale>
#include <QUuid>

namespace {

constexpr qsizetype kBase64Line = 76;
// A mailbox longer than this loses its display name, so that its line stays
// under the 998 characters a header line may have.
constexpr qsizetype kLongestMailbox = 900;

QByteArray mailbox(const QString& address, const QString& name)
{
    QByteArray text = FormatMailAddress(address, name).toUtf8();
    // The size is counted after encoding. A Hebrew letter is two UTF-8 bytes, each written as
    // "=XX", so a name of 150 such letters takes 900 bytes and is dropped.
    if (text.size() > kLongestMailbox)
        text = address.toUtf8();
    return text;
}

QByteArray rfc5322Date(const QDateTime& when)
{
    // The C locale gives the English day and month names that mail dates need, whatever the user's
    // language.
    const QLocale c = QLocale::c();
    // The sign is written apart from the digits, so that hours and minutes don't each carry a
    // minus: -12600 seconds give -210 minutes and "-0330".
    const int offset = when.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(QLatin1Char(offset < 0 ? '-' : '+'))
                             .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
    return (c.toString(when, QStringLiteral("ddd, d MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}

QByteArray messageId(const QString& fromAddress)
{
    // Each call draws a new UUID, so two toBytes calls on one message give different ids.
    const qsizetype at = fromAddress.lastIndexOf(u'@');
    const QString domain = at >= 0 ? fromAddress.mid(at + 1) : QStringLiteral("localhost");
    return "<" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@" + domain.toUtf8() + ">";
}

} // namespace

QByteArray MailAddressField(const char* name, const QStringList& addresses, const QStringList& names)
{
    QByteArray field = QByteArray(name) + ": ";
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        if (i > 0)
            field += ",\r\n ";
        // The name list may be shorter than the address list; an address without a partner gets a
        // null name and stands alone.
        field += mailbox(addresses[i], i < names.size() ? names[i] : QString());
    }
    return field + "\r\n";
}

QByteArray MailMessage::toBytes() const
{
    QByteArray out;
    out += MailAddressField("From", {fromAddress}, {fromName});
    // An empty list would still write the field's name with no value, so the field is left out.
    if (!to.isEmpty())
        out += MailAddressField("To", to, toNames);
    if (!cc.isEmpty())
        out += MailAddressField("Cc", cc, ccNames);
    // A line break in the subject is encoded as "=0D=0A" and so can't start a header line of its
    // own.
    out += "Subject: " + EncodeHeaderWords(subject) + "\r\n";
    out += "Date: " + rfc5322Date(date) + "\r\n";
    out += "Message-ID: " + messageId(fromAddress) + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/html; charset=\"UTF-8\"\r\n";
    out += "Content-Transfer-Encoding: base64\r\n\r\n";
    const QByteArray body = html.toUtf8().toBase64();
    // The last line may be shorter: 75 bytes of HTML become 100 characters, cut into 76 and 24. An
    // empty body writes no line.
    for (qsizetype at = 0; at < body.size(); at += kBase64Line)
        out += body.mid(at, kBase64Line) + "\r\n";
    return out;
}
