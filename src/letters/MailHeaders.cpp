#include "letters/MailHeaders.h"

namespace {

constexpr char kWordStart[] = "=?UTF-8?Q?";
constexpr char kWordEnd[] = "?=";
constexpr qsizetype kLongestWord = 75; // RFC 2047's limit for one encoded word

bool keptAsIs(unsigned char byte) { return byte >= 0x21 && byte <= 0x7E && byte != '=' && byte != '?' && byte != '_'; }

void appendEncodedByte(QByteArray& out, unsigned char byte)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    if (keptAsIs(byte))
        out += char(byte);
    else if (byte == ' ')
        out += '_';
    else {
        out += '=';
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0F];
    }
}

// The bytes of one UTF-8 character starting at `at`.
qsizetype characterLength(const QByteArray& utf8, qsizetype at)
{
    qsizetype length = 1;
    while (at + length < utf8.size() && (static_cast<unsigned char>(utf8[at + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

} // namespace

QByteArray EncodeHeaderWordA(const QString& text)
{
    if (text.isNull())
        return QByteArray();
    QByteArray out(kWordStart);
    for (const char byte : text.toUtf8())
        appendEncodedByte(out, static_cast<unsigned char>(byte));
    return out + kWordEnd;
}

QString EncodeHeaderWordW(const QString& text)
{
    const QByteArray word = EncodeHeaderWordA(text);
    return word.isNull() ? QString() : QString::fromLatin1(word);
}

QByteArray EncodeHeaderWords(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const qsizetype room = kLongestWord - qsizetype(sizeof kWordStart - 1) - qsizetype(sizeof kWordEnd - 1);
    QByteArray out;
    QByteArray word;
    for (qsizetype at = 0; at < utf8.size();) {
        const qsizetype length = characterLength(utf8, at);
        QByteArray encoded;
        for (qsizetype i = 0; i < length; ++i)
            appendEncodedByte(encoded, static_cast<unsigned char>(utf8[at + i]));
        if (word.size() + encoded.size() > room) {
            out += kWordStart + word + kWordEnd + "\r\n ";
            word.clear();
        }
        word += encoded;
        at += length;
    }
    return out + kWordStart + word + kWordEnd;
}

QString FormatMailAddress(const QString& address, const QString& displayName)
{
    if (address.isNull())
        return QString();
    if (displayName.isNull())
        return address;
    QString name = EncodeHeaderWordW(displayName);
    name.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\""));
    return u'"' + name + QLatin1String("\" <") + address + u'>';
}

bool IsUsableMailAddress(const QString& address)
{
    const qsizetype at = address.indexOf(u'@');
    if (at <= 0 || at == address.size() - 1 || address.indexOf(u'@', at + 1) >= 0)
        return false;
    for (const QChar c : address) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c == u'<' || c == u'>' || c == u','
            || c == u'"')
            return false;
    }
    return true;
}
