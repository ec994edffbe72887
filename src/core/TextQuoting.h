// Quoting of texts for SQL statements and for HTML.
#pragma once

#include <QString>

// Every apostrophe doubled; with `wrap` the result is also enclosed in
// apostrophes. Every text value that goes into SQL passes through here.
QString SqlQuote(const QString& text, bool wrap = false);

// The five characters that HTML gives meaning to, escaped.
QString HtmlEscape(const QString& text);
