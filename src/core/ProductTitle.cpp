/*
 * Builds the titles and captions shown for a congregation and for the program, in Hebrew or
 * English. The language is looked up on each call, so a change of language code shows in the next
 * text built.
 */
#include "core/ProductTitle.h"

#include "core/LanguageDocument.h"

namespace {
bool hebrew() { return LanguageDocument::code == u"he"; }
} // namespace

QString GetSynagogueTitlePattern(int format)
{
    switch (format) {
    case 1: return hebrew() ? QStringLiteral("בית כנסת %s") : QStringLiteral("Synagogue %s");
    case 2: return hebrew() ? QStringLiteral("בית הכנסת %s") : QStringLiteral("%s Synagogue");
    case 3: return hebrew() ? QStringLiteral("בית מדרש %s") : QStringLiteral("Seminary %s");
    case 4: return hebrew() ? QStringLiteral("בית המדרש %s") : QStringLiteral("%s Seminary");
    default: return QStringLiteral("%s");
    }
}

QString FormatSynagogueTitle(const QString& name, int format)
{
    QString title = GetSynagogueTitlePattern(format);
    // Only the pattern is searched for the placeholder, so a "%s" inside the name itself is kept.
    return title.replace(QStringLiteral("%s"), name);
}

QString GetProductName()
{
    return hebrew() ? QStringLiteral("ולמורה 2") : QStringLiteral("Velmora 2");
}

QString GetProductCaption(bool hideWebsite)
{
    return hideWebsite ? GetProductName() : GetProductName() + QStringLiteral(" - ") + QLatin1String(ProductWebsite);
}
