// Quoting of texts for SQL statements and for HTML.
#pragma once

#include <QByteArray>
#include <QString>

// Every apostrophe doubled; with `wrap` the result is also enclosed in
// apostrophes. Every text value that goes into SQL passes through here.
QString SqlQuote(const QString& text, bool wrap = false);
// The same in UTF-8, for statements composed with FormatC's "%s".
QByteArray SqlQuoteUtf8(const QString& text);

// The five characters that HTML gives meaning to, escaped.
QString HtmlEscape(const QString& text);
