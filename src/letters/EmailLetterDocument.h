// The HTML document an e-mailed letter is sent as: an XHTML document whose
// head carries the language file's style sheet, around the letter's body.
#pragma once

#include <QString>

#include <optional>

// The letter's rich text as an HTML fragment without pictures, and whether
// the text is written right to left.
struct EmailBody {
    QString html;
    bool rightToLeft = false;
};
// Nothing when the text cannot be read as rich text.
std::optional<EmailBody> ConvertLetterBody(const QString& rtf);

// Everything before the body: the document type, the html start tag (with
// dir="rtl" for a letter written right to left), the head and "<body>".
QString EmailDocumentHead(bool rightToLeftDocument);
QString EmailDocumentTail();

// The statement's table wrapped in a div aligned as the user interface reads.
QString EmailStatementBlock(const QString& statementTable, bool rightToLeftInterface);
