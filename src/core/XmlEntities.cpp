/*
 * Escapes text for storage and resolves it again. Resolving copies the stretches between
 * ampersands and tries a numeric reference at each ampersand first, then the table of names.
 * Resolved characters are not scanned a second time, so "&amp;lt;" becomes "&lt;" and not "<",
 * which is what makes it the inverse of escaping.
 */
#include "XmlEntities.h"

namespace {

void appendUtf8(QByteArray& out, uint code)
{
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD; // no character can stand for it
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads "&#123;" or "&#x7B;" at pos; returns the length consumed, 0 when no digits follow.
qsizetype readCharacterReference(const QByteArray& text, qsizetype pos, QByteArray& out)
{
    qsizetype i = pos + 2;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    const int base = hex ? 16 : 10;
    if (hex)
        ++i;
    const qsizetype firstDigit = i;
    uint code = 0;
    for (; i < text.size(); ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0 || digit >= base)
            break;
        // Once past 0x10FFFF the value is left alone, so a long run of digits cannot overflow and
        // wrap round to a valid character; appendUtf8 then writes U+FFFD.
        code = code > 0x10FFFF ? code : code * base + uint(digit);
    }
    if (i == firstDigit)
        return 0;
    if (i < text.size())
        ++i; // the character after the digits, normally ';'
    appendUtf8(out, code);
    return i - pos;
}

struct NamedEntity {
    const char* name;
    char character;
};
// The names include their ';', so "&lt" without it stays plain text.
constexpr NamedEntity namedEntities[] = {
    {"amp;", '&'},
    {"quot;", '"'},
    {"apos;", '\''},
    {"lt;", '<'},
    {"gt;", '>'},
};

} // namespace

QByteArray XmlEscape(const QByteArray& utf8)
{
    QByteArray out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

QByteArray XmlResolveEntities(const QByteArray& written)
{
    if (!written.contains('&'))
        return written;
    QByteArray out;
    out.reserve(written.size());
    qsizetype pos = 0;
    while (pos < written.size()) {
        const qsizetype amp = written.indexOf('&', pos);
        if (amp < 0) {
            out.append(written.constData() + pos, written.size() - pos);
            break;
        }
        out.append(written.constData() + pos, amp - pos);
        pos = amp + 1;
        if (amp + 1 < written.size() && written[amp + 1] == '#') {
            // A result of 0 means no digits followed; the code then falls through and keeps the
            // '&', since no name in the table starts with '#'.
            if (const qsizetype used = readCharacterReference(written, amp, out)) {
                pos = amp + used;
                continue;
            }
        }
        // The ampersand is written first and replaced in place when a name matches. Otherwise pos
        // already stands behind it, and the next round copies what follows as ordinary text.
        out += '&';
        for (const NamedEntity& entity : namedEntities) {
            const QByteArrayView name(entity.name);
            if (QByteArrayView(written).sliced(amp + 1).startsWith(name)) {
                out.back() = entity.character;
                pos = amp + 1 + name.size();
                break;
            }
        }
    }
    return out;
}
