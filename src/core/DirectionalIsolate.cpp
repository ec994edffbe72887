#include "core/DirectionalIsolate.h"

#include "core/LanguageDocument.h"

QString IsolateLeftToRight(const QString& fragment)
{
    return IsolateLeftToRight(fragment, LanguageDocument::rightToLeft == 1);
}

QString IsolateLeftToRight(const QString& fragment, bool rightToLeft)
{
    if (!rightToLeft || fragment.isEmpty())
        return fragment;
    return QChar(0x2066) + fragment + QChar(0x2069);
}
