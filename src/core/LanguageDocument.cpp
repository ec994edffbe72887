/*
 * Keeps one parsed language file as the program-wide current language and answers text lookups
 * from it. LoadLanguageFile fills the static members of LanguageDocument and sets the ANSI code
 * page and the layout direction with them; Translate then finds a section under the root and scans
 * its entries for the key. Listing the languages parses the files separately and leaves the
 * current one in force. Texts meant as printf-style formats pass a further check that takes both
 * the translation and the English text apart into conversions and compares them.
 */
#include "core/LanguageDocument.h"

#include "core/FileUtils.h"

#include "platform/TextConversion.h"

#include <QGuiApplication>
#include <QRegularExpression>

namespace {

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The language root of a parsed file: the first child of the top node (the
// top node is normally the open XML declaration), or the top node itself.
WXmlNode languageRoot(const WXmlNode& top) { return top.childCount() > 0 ? top.child(0) : top; }

// A missing direction, or any value other than "rtl" in either case, means left to right.
bool isRightToLeft(const WXmlNode& root)
{
    return sameName(root.attributeText(QStringLiteral("direction")), QStringLiteral("rtl"));
}

// The search is bounded by sectionCount, not by the root's own child count, so the two must be set
// together; with the count at 0 after Clear it gives an empty node.
WXmlNode findSection(const QString& section)
{
    for (int i = 0; i < LanguageDocument::sectionCount; ++i) {
        const WXmlNode node = LanguageDocument::root.child(i);
        if (sameName(node.attributeText(QStringLiteral("name")), section))
            return node;
    }
    return {};
}

} // namespace

void LanguageDocument::Clear()
{
    root.ReleaseData();
    sectionCount = 0;
    code.clear();
    rightToLeft = 0;
    // Without a GUI application, as in a plain test program, there is no layout direction to set
    // back.
    if (qGuiApp)
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

QString LanguageSection::TranslateInSection(const QString& key) const
{
    // A linear scan that stops at the first match, so of two entries with the same key the earlier
    // one wins.
    for (int i = 0; i < count_; ++i) {
        const WXmlNode entry = section_.child(i);
        if (sameName(entry.attributeText(QStringLiteral("key")), key))
            return entry.firstText();
    }
    return {};
}

bool LoadLanguageFile(const QString& path)
{
    WXmlNode::ParseResult result;
    const WXmlNode top = WXmlNode::ParseFile(path, result);
    // Nothing shared has been touched up to here, which is what keeps the previous language whole
    // when parsing fails.
    if (result.error != WXmlNode::NoError)
        return false;
    const WXmlNode root = languageRoot(top);
    LanguageDocument::root = root;
    LanguageDocument::sectionCount = root.childCount();
    LanguageDocument::code = root.attributeText(QStringLiteral("code"));
    LanguageDocument::rightToLeft = isRightToLeft(root) ? 1 : 0;
    // The code is compared exactly: "he" selects the Hebrew code page, and any other code, "HE"
    // included, the Western one.
    SetAnsiCodePage(LanguageDocument::code == u"he" ? CodePage::Windows1255 : CodePage::Windows1252);
    // The platform layer reads the direction from the application.
    if (qGuiApp)
        QGuiApplication::setLayoutDirection(LanguageDocument::rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    return true;
}

void LoadLanguageList(QList<LanguageInfo>& list)
{
    LoadLanguageList(list, GetProgramSubPath(QStringLiteral("Languages")));
}

// Stricter than LoadLanguageFile: the top node must have a child, and that child must name its
// language. Files that fail this are skipped silently, and entries already in the list stay.
void LoadLanguageList(QList<LanguageInfo>& list, const QString& folder)
{
    QStringList files;
    FindFiles(files, folder, QStringLiteral("*.xml"), false, true);
    for (const QString& file : files) {
        WXmlNode::ParseResult result;
        const WXmlNode top = WXmlNode::ParseFile(file, result);
        if (result.error != WXmlNode::NoError || top.childCount() == 0)
            continue;
        const WXmlNode root = top.child(0);
        LanguageInfo info;
        info.language = root.attributeText(QStringLiteral("language"));
        if (info.language.isEmpty())
            continue;
        info.localizedName = root.attributeText(QStringLiteral("localizedName"));
        info.code = root.attributeText(QStringLiteral("code"));
        info.rightToLeft = isRightToLeft(root) ? 1 : 0;
        info.filePath = file;
        list.append(info);
    }
}

QString Translate(const QString& section, const QString& key)
{
    return LanguageSection(findSection(section)).TranslateInSection(key);
}

LanguageSection FindLanguageSection(const QString& section) { return LanguageSection(findSection(section)); }

namespace {

// The argument kinds of a printf-style format, one letter per argument:
// i integer, u 64-bit integer, f floating point, s text, c character,
// p pointer, n count. A "*" width or precision takes an integer of its own.
const QRegularExpression& conversionPattern()
{
    // Captures 1 to 5 are flags, width, precision, length modifier and type: "%-8.2f" gives "-",
    // "8", "2", nothing and "f". The functions below use these numbers, so a new group would shift
    // them.
    static const QRegularExpression conversion(QStringLiteral(
        "%([-+ #0]*)(\\*|\\d+)?(?:\\.(\\*|\\d*))?(hh|h|ll|l|L|q|j|z|t|I64|I32|I)?([diouxXeEfFgGaAcCsSpn%])"));
    return conversion;
}

// Spells a format's arguments as letters in the order printf takes them: "%*d of %s" gives "iis",
// the first "i" being the width. "%d" and "%ld" both give "i"; that difference is left to
// FormatFitsEnglish.
QString conversionKinds(const QString& format)
{
    const QRegularExpression& conversion = conversionPattern();
    QString kinds;
    auto it = conversion.globalMatch(format);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString type = m.captured(5);
        if (type == u"%")
            continue;
        if (m.captured(2) == u"*")
            kinds += u'i';
        if (m.captured(3) == u"*")
            kinds += u'i';
        const QString length = m.captured(4);
        const QChar t = type[0];
        if (QStringView(u"diouxX").contains(t))
            kinds += (length == u"ll" || length == u"I64" || length == u"q" || length == u"j") ? u'u' : u'i';
        else if (QStringView(u"eEfFgGaA").contains(t))
            kinds += u'f';
        else if (t == u's' || t == u'S')
            kinds += u's';
        else if (t == u'c' || t == u'C')
            kinds += u'c';
        else
            kinds += t;
    }
    // A "%" that starts no known conversion makes the format unusable.
    const qsizetype percents = format.count(u'%');
    // Each match accounts for one percent sign, or two for "%%". "100%" holds one sign but no
    // match, so 0 against 1 adds the "?", which sets it apart from a well-formed format.
    qsizetype accounted = 0;
    auto all = conversion.globalMatch(format);
    while (all.hasNext())
        accounted += all.next().captured(5) == u"%" ? 2 : 1;
    if (accounted != percents)
        kinds += u'?';
    return kinds;
}

} // namespace

bool SameFormatConversions(const QString& a, const QString& b) { return conversionKinds(a) == conversionKinds(b); }

bool FormatFitsEnglish(const QString& translation, const QString& english)
{
    if (!SameFormatConversions(translation, english))
        return false;
    // A width or precision of a million characters fills memory for minutes;
    // a length modifier changes what the argument is read as.
    const auto conversions = [](const QString& format) {
        // "%%" is left out because it takes no argument, so a translation may use it more or less
        // often than the English text.
        QList<QRegularExpressionMatch> list;
        auto it = conversionPattern().globalMatch(format);
        while (it.hasNext()) {
            QRegularExpressionMatch m = it.next();
            if (m.captured(5) != u"%")
                list << m;
        }
        return list;
    };
    const QList<QRegularExpressionMatch> ours = conversions(translation);
    const QList<QRegularExpressionMatch> theirs = conversions(english);
    // Checks one numeric part, width (2) or precision (3). A part the translation leaves out
    // passes, and one the English lacks fails. Against an English "%8d", "%5d" passes and "%12d"
    // does not; a "*" is matched only by a "*", since its value is known only at the call.
    const auto fits = [](const QRegularExpressionMatch& t, const QRegularExpressionMatch& e, int part) {
        if (!t.hasCaptured(part))
            return true;
        if (!e.hasCaptured(part))
            return false;
        if (t.captured(part) == u"*" || e.captured(part) == u"*")
            return t.captured(part) == e.captured(part);
        return t.captured(part).toLongLong() <= e.captured(part).toLongLong();
    };
    for (qsizetype i = 0; i < ours.size(); ++i) {
        if (ours[i].captured(4) != theirs[i].captured(4) || !fits(ours[i], theirs[i], 2)
            || !fits(ours[i], theirs[i], 3))
            return false;
    }
    return true;
}

QString TranslateFormat(const QString& section, const QString& key, const QString& builtinEnglish)
{
    const QString text = Translate(section, key);
    // Emptiness is tested separately: an empty text has the same conversions as an English text
    // without any, such as "Done", and would otherwise replace it with nothing.
    if (text.isEmpty() || !FormatFitsEnglish(text, builtinEnglish))
        return builtinEnglish;
    return text;
}
