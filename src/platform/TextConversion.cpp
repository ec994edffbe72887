/*
 * Converts text between QString and byte encodings. UTF-8 goes straight to Qt and UTF-16LE is
 * packed by hand, while code pages use two tables, each built through iconv on first use and then
 * kept. Decoding indexes a table by byte; encoding looks the character up in the reverse hash. The
 * Ansi pair reads one process-wide choice at each call, so changing it affects later conversions
 * only.
 */
#include "TextConversion.h"

#include <QHash>

#include <array>
#include <atomic>
#include <cerrno>
#include <iconv.h>

namespace {

constexpr char16_t kUndefined = 0xFFFD;

struct CodePageTable {
    std::array<char16_t, 256> toUnicode;
    QHash<char16_t, char> fromUnicode;

    explicit CodePageTable(const char* iconvName) : toUnicode(SingleByteCodePage(iconvName))
    {
        for (int byte = 0; byte < 256; ++byte) {
            const char16_t unit = toUnicode[byte];
            // When two bytes decode to the same character, the lower byte wins. Undefined bytes
            // stay out of the reverse map, so U+FFFD itself encodes as '?'.
            if (unit != kUndefined && !fromUnicode.contains(unit))
                fromUnicode.insert(unit, char(byte));
        }
    }
};

const CodePageTable& table(CodePage codePage)
{
    static const CodePageTable western("CP1252");
    static const CodePageTable hebrew("CP1255");
    return codePage == CodePage::Windows1255 ? hebrew : western;
}

// Atomic because conversions on one thread may read it while another sets it.
std::atomic<CodePage> ansiCodePage {CodePage::Windows1252};

} // namespace

QByteArray ToUtf8(const QString& text) { return text.toUtf8(); }

QString FromUtf8(const QByteArray& bytes) { return QString::fromUtf8(bytes); }

QByteArray ToUtf16(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QString FromUtf16(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size() / 2);
    // Low byte first: D0 05 gives U+05D0. The bound drops an odd last byte, so five bytes give two
    // units.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(char16_t(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8))));
    return text;
}

QByteArray ToCodePage(const QString& text, CodePage codePage)
{
    const CodePageTable& t = table(codePage);
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (unit < 0x80) {
            bytes.append(char(unit));
            continue;
        }
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character, one replacement
        // Table characters are single UTF-16 units, so a surrogate is never found. A pair gives
        // one '?' because its low half was skipped above; a lone surrogate also gives one.
        bytes.append(t.fromUnicode.value(unit, '?'));
    }
    return bytes;
}

QString FromCodePage(const QByteArray& bytes, CodePage codePage)
{
    const CodePageTable& t = table(codePage);
    QString text;
    text.reserve(bytes.size());
    // The uchar cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    for (char byte : bytes)
        text.append(QChar(t.toUnicode[uchar(byte)]));
    return text;
}

std::array<char16_t, 256> SingleByteCodePage(const char* iconvName)
{
    std::array<char16_t, 256> table;
    iconv_t cd = iconv_open("UTF-16LE", iconvName);
    for (int byte = 0; byte < 256; ++byte) {
        char16_t unit = byte < 0x80 ? char16_t(byte) : kUndefined;
        // If iconv_open failed, the upper half simply stays U+FFFD.
        if (byte >= 0x80 && cd != iconv_t(-1)) {
            char in = char(byte);
            char out[8];
            char* inPtr = &in;
            char* outPtr = out;
            size_t inLeft = 1, outLeft = sizeof out;
            // Resets the shift state, so nothing held from the previous byte can join this one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // The second call flushes a letter iconv may hold back while waiting for a combining
            // point. Exactly two output bytes, one UTF-16 unit, are accepted; anything else leaves
            // the byte undefined.
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1)
                && iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != size_t(-1) && outPtr - out == 2)
                unit = char16_t(uchar(out[0]) | (uchar(out[1]) << 8));
        }
        table[byte] = unit;
    }
    if (cd != iconv_t(-1))
        iconv_close(cd);
    return table;
}

void SetAnsiCodePage(CodePage codePage) { ansiCodePage = codePage; }

CodePage AnsiCodePage() { return ansiCodePage; }

QByteArray ToAnsi(const QString& text) { return ToCodePage(text, AnsiCodePage()); }

QString FromAnsi(const QByteArray& bytes) { return FromCodePage(bytes, AnsiCodePage()); }
