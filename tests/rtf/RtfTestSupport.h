// Compact text forms of element trees and interpreted documents, so that
// tests can state whole results as one line each.
#pragma once

#include "rtf/RtfElement.h"
#include "rtf/RtfInterpretedDocument.h"

#include <QString>
#include <ostream>

// Lets test failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace rtftest {

// {\rtf1 "Hello" \par}: groups in braces, tags with a backslash and their
// full name, texts in double quotes.
QString dumpTree(const RtfConversionTools::RtfGroup& group);

// "Hi "(fs22) "there"(fs22 fg=ff0000) <par>: each text with the fields that
// differ from a fresh format (fsN, b, i, u, s, v, up=N, fg=, bg=, qc/qr/qj,
// rtl, font=Name when not the default font), breaks in angle brackets,
// special characters in square brackets, pictures as [img WxH].
QString dumpVisuals(const RtfConversionTools::RtfInterpretedDocument& document);

// Parses and interprets; the parser's error text is returned in place of a document.
struct Interpreted {
    std::unique_ptr<RtfConversionTools::RtfInterpretedDocument> document;
    QString error;
};
Interpreted interpret(const QString& rtf);

} // namespace rtftest
