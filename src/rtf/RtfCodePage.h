// Windows code pages as RTF names them: the code page of a font's character
// set, and the decoding of \'hh bytes written in a code page.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <map>
#include <memory>

namespace RtfConversionTools {

// The Windows code page of an RTF character set number; 0 (the system's ANSI
// code page) for a character set that has none.
int CodePageOfCharset(int charSet);

// Decodes bytes of Windows code pages into UTF-16: Windows-1252, Windows-1255
// and the system's "ANSI" code page (0) through the platform's conversion, the
// other code pages that RTF fonts name through iconv. Single-byte code pages
// are decoded byte by byte through a table built once, so that no converter
// composes letters with following points as Windows never does.
class CodePageDecoder {
public:
    CodePageDecoder();
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    // Bytes that the code page does not define give U+FFFD; a code page that
    // this system cannot convert is read as Windows-1252.
    QString Decode(int codePage, const QByteArray& bytes);

private:
    using ByteTable = std::array<char16_t, 256>;
    const ByteTable* tableFor(int codePage);
    QString decodeMultiByte(const char* iconvName, const QByteArray& bytes);

    std::map<int, std::unique_ptr<ByteTable>> tables_;
};

} // namespace RtfConversionTools
