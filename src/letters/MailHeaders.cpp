#include "letters/MailHeaders.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kWordStart[] = "=?UTF-8?Q?";
constexpr char kWordEnd[] = "?=";
constexpr qsizetype kLongestWord = 75; // RFC 2047's limit for one encoded word

// Where an encoded word stands decides which bytes it may carry as they are:
// in free text (a subject) every printable one but "=", "?" and "_"; in a
// mailbox's display name only letters, digits and "!*+-/", or a quote, comma
// or angle bracket would end the name or the address early.
enum class WordPlace { Text, DisplayName };

bool isOneOf(unsigned char byte, const char* set) { return byte != 0 && std::strchr(set, byte) != nullptr; }

// ASCII only, whatever the locale says of the bytes above it.
bool isLetterOrDigit(unsigned char byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
}

bool keptAsIs(unsigned char byte, WordPlace place)
{
    if (place == WordPlace::DisplayName)
        return isLetterOrDigit(byte) || isOneOf(byte, "!*+-/");
    return byte >= 0x21 && byte <= 0x7E && byte != '=' && byte != '?' && byte != '_';
}

void appendEncodedByte(QByteArray& out, unsigned char byte, WordPlace place = WordPlace::Text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    if (keptAsIs(byte, place))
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

// The whole text as one encoded word, whatever its length.
QByteArray encodeOneWord(const QString& text, WordPlace place)
{
    QByteArray out(kWordStart);
    for (const char byte : text.toUtf8())
        appendEncodedByte(out, static_cast<unsigned char>(byte), place);
    return out + kWordEnd;
}

QByteArray encodeWords(const QString& text, WordPlace place)
{
    const QByteArray utf8 = text.toUtf8();
    const qsizetype room = kLongestWord - qsizetype(sizeof kWordStart - 1) - qsizetype(sizeof kWordEnd - 1);
    QByteArray out;
    QByteArray word;
    for (qsizetype at = 0; at < utf8.size();) {
        const qsizetype length = characterLength(utf8, at);
        QByteArray encoded;
        for (qsizetype i = 0; i < length; ++i)
            appendEncodedByte(encoded, static_cast<unsigned char>(utf8[at + i]), place);
        if (word.size() + encoded.size() > room) {
            out += kWordStart + word + kWordEnd + "\r\n ";
            word.clear();
        }
        word += encoded;
        at += length;
    }
    return out + kWordStart + word + kWordEnd;
}

// RFC 5322's atom characters: a name of atoms and single blanks needs no quotes.
bool isAtomText(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x80 && (isLetterOrDigit(u) || isOneOf(u, "!#$%&'*+-/=?^_`{|}~"));
}

bool isPlainAscii(const QString& name)
{
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

bool isPhraseOfAtoms(const QString& name)
{
    for (const QString& atom : name.split(u' '))
        if (atom.isEmpty() || !std::all_of(atom.begin(), atom.end(), isAtomText))
            return false;
    return true;
}

// A plain name as it stands, or in quotes when it is more than atoms and single blanks.
QString plainDisplayName(const QString& name)
{
    if (isPhraseOfAtoms(name))
        return name;
    QString quoted = name;
    quoted.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\""));
    return u'"' + quoted + u'"';
}

} // namespace

QByteArray EncodeHeaderWordA(const QString& text)
{
    if (text.isNull())
        return QByteArray();
    return encodeOneWord(text, WordPlace::Text);
}

QString EncodeHeaderWordW(const QString& text)
{
    const QByteArray word = EncodeHeaderWordA(text);
    return word.isNull() ? QString() : QString::fromLatin1(word);
}

QByteArray EncodeHeaderWords(const QString& text)
{
    return encodeWords(text, WordPlace::Text);
}

QString FormatMailAddress(const QString& address, const QString& displayName)
{
    if (address.isNull())
        return QString();
    const QString name = displayName.trimmed();
    if (name.isEmpty())
        return address;
    // An encoded word inside quotes is no longer one: readers would show
    // "=?UTF-8?Q?...". A plain name that looks like one is encoded too, or
    // a reader would decode it.
    // The name stays one encoded word, however long: readers disagree on the
    // blank between two words of a name. Those that keep to the mail rules
    // drop it (a name split at its blank runs together), python's parser
    // keeps it (a name split inside a word reads "צ יון", one split after
    // an encoded blank gets two), and words set side by side without it are
    // a fault to both. The mailbox's line limit is kept by its caller.
    const QString shown = isPlainAscii(name) && !name.contains(QLatin1String("=?")) ? plainDisplayName(name)
                                             : QString::fromLatin1(encodeOneWord(name, WordPlace::DisplayName));
    return shown + QLatin1String(" <") + address + u'>';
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
