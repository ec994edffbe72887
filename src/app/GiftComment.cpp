#include "app/GiftComment.h"

#include "core/LanguageDocument.h"
#include "core/WXmlNode.h"

namespace {

const QString giftSection = QStringLiteral("Velmo2");
const QString giftKey = QStringLiteral("GIFT");

// The "GIFT" text of a language file that is not loaded.
QString giftTextOf(const QString& languageFile)
{
    WXmlNode::ParseResult result;
    const WXmlNode top = WXmlNode::ParseFile(languageFile, result);
    if (result.error != WXmlNode::NoError || top.childCount() == 0)
        return {};
    const WXmlNode root = top.child(0);
    for (int i = 0; i < root.childCount(); ++i) {
        const WXmlNode section = root.child(i);
        if (section.attributeText(QStringLiteral("name")).compare(giftSection, Qt::CaseInsensitive) == 0)
            return LanguageSection(section).TranslateInSection(giftKey);
    }
    return {};
}

} // namespace

QString GiftCommentForLanguage(const QString& stored)
{
    const QString loaded = Translate(giftSection, giftKey);
    if (stored.isEmpty() || stored == loaded)
        return loaded;
    // Only a comment other than the loaded language's needs the other files.
    QList<LanguageInfo> languages;
    LoadLanguageList(languages);
    for (const LanguageInfo& language : languages) {
        if (giftTextOf(language.filePath) == stored)
            return loaded;
    }
    return stored;
}
