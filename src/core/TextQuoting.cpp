/*
 * Makes text fit to stand inside an SQL literal or in HTML, by doubling apostrophes for the one
 * and writing entities for the other.
 */
#include "core/TextQuoting.h"

QString SqlQuote(const QString& text, bool wrap)
{
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return wrap ? u'\'' + quoted + u'\'' : quoted;
}

QByteArray SqlQuoteUtf8(const QString& text) { return SqlQuote(text).toUtf8(); }

QString HtmlEscape(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    // One pass over the source, building a new string, so the ampersand of an entity just written
    // is not itself escaped, as repeated replacing could do.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            escaped += QStringLiteral("&quot;");
            break;
        case u'&':
            escaped += QStringLiteral("&amp;");
            break;
        case u'\'':
            escaped += QStringLiteral("&#39;");
            break;
        case u'<':
            escaped += QStringLiteral("&lt;");
            break;
        case u'>':
            escaped += QStringLiteral("&gt;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}
