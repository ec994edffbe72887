#include "bookkeeping/ChequeNumber.h"

namespace {

// The leading whole number of the text, as a C library reads it ("12a" is 12, "a" is 0).
qint64 leadingNumber(const QString& text)
{
    qsizetype end = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
        ++end;
    return text.left(end).toLongLong();
}

} // namespace

QString NextChequeNumber(const QString& previous)
{
    const QString text = previous.trimmed();
    if (text.isEmpty())
        return QString();
    return QString::number(leadingNumber(text) + 1).rightJustified(text.size(), u'0');
}
