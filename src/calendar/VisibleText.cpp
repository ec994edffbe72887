#include "calendar/VisibleText.h"

// Filters one UTF-16 unit at a time; inner runs of spaces keep their length.
QString VisibleText(QStringView text)
{
    QString seen;
    seen.reserve(text.size());
    for (QChar c : text) {
        if (c.category() != QChar::Other_Format)
            seen += c.isSpace() ? QChar(u' ') : c;
    }
    return seen.trimmed();
}
