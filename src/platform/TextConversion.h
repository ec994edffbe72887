// Conversions between the program's UTF-16 text and the encodings found at its
// edges: UTF-8 (SQLite, XML, mail), UTF-16 little-endian (older language files)
// and the Windows "ANSI" code pages of older files and CSV.
//
// "ANSI" means Windows-1255 when the user interface is Hebrew and Windows-1252
// otherwise. The platform knows nothing of languages: whoever loads the language
// file calls SetAnsiCodePage(), or passes the code page explicitly.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>

enum class CodePage {
    Windows1252, // Western European
    Windows1255, // Hebrew
};

QByteArray ToUtf8(const QString& text);
QString FromUtf8(const QByteArray& bytes);

// UTF-16 little-endian, without a byte-order mark.
QByteArray ToUtf16(const QString& text);
QString FromUtf16(const QByteArray& bytes);

// As Windows does: a character the code page lacks becomes '?'; a byte the code
// page leaves undefined becomes U+FFFD. Hebrew points stay separate characters
// (no composition into presentation forms).
QByteArray ToCodePage(const QString& text, CodePage codePage);
QString FromCodePage(const QByteArray& bytes, CodePage codePage);

// The 256 characters of a single-byte code page by its iconv name ("CP1253"),
// each byte read alone so that no letter is composed with the points after it.
// Bytes the code page leaves undefined, and every byte from 0x80 of a code page
// iconv does not know, are U+FFFD; bytes below 0x80 are ASCII.
std::array<char16_t, 256> SingleByteCodePage(const char* iconvName);

// The process-wide "ANSI" choice; Windows-1252 until set.
void SetAnsiCodePage(CodePage codePage);
CodePage AnsiCodePage();
QByteArray ToAnsi(const QString& text);
QString FromAnsi(const QByteArray& bytes);
