// The texts a user reads, checked as the files they live in: both language
// files hold the same keys and leave none empty, a text and its translation
// agree on placeholders and access keys, and the Hebrew addresses no gender
// and writes geresh and gershayim in ASCII, as the office's letters do.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <map>
#include <vector>

namespace {

const QString sourceDir = QStringLiteral(VELMORA_SOURCE_DIR);

// "Section/KEY" -> text; a key met twice in one section is listed apart,
// since lookups only ever reach the first.
struct LanguageFile {
    std::map<QString, QString> texts;
    QStringList repeatedKeys;
};

LanguageFile readLanguage(const QString& name)
{
    QFile file(sourceDir + QStringLiteral("/languages/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    LanguageFile language;
    QXmlStreamReader xml(&file);
    QString section;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"Section") {
            section = xml.attributes().value(QLatin1String("name")).toString();
        } else if (xml.name() == u"Entry") {
            const QString key = section + u'/' + xml.attributes().value(QLatin1String("key")).toString();
            const QString text = xml.readElementText();
            if (!language.texts.emplace(key, text).second)
                language.repeatedKeys << key;
        }
    }
    EXPECT_FALSE(xml.hasError()) << name.toStdString() << ": " << xml.errorString().toStdString();
    return language;
}

struct Translation {
    QString context, source, translation;
};

std::vector<Translation> readTranslations()
{
    QFile file(sourceDir + QStringLiteral("/translations/velmora2_he.ts"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<Translation> all;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name")
            context = xml.readElementText();
        else if (xml.name() == u"source")
            all.push_back({context, xml.readElementText(), {}});
        else if (xml.name() == u"translation" && !all.empty())
            all.back().translation = xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return all;
}

// What in the captions file's layout would hide a translation: a context
// given a second name (the reader then files what follows under the second),
// a message with a second source or translation (only the last pair counts).
QStringList captionsFileFaults()
{
    QFile file(sourceDir + QStringLiteral("/translations/velmora2_he.ts"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList faults;
    QXmlStreamReader xml(&file);
    QString context;
    int names = 0, sources = 0, translations = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"context") {
            names = 0;
        } else if (xml.isStartElement() && xml.name() == u"name") {
            context = xml.readElementText();
            if (++names > 1)
                faults << QStringLiteral("context with a second name %1 (line %2)").arg(context).arg(xml.lineNumber());
        } else if (xml.isStartElement() && xml.name() == u"message") {
            sources = translations = 0;
        } else if (xml.isStartElement() && xml.name() == u"source") {
            ++sources;
        } else if (xml.isStartElement() && xml.name() == u"translation") {
            ++translations;
        } else if (xml.isEndElement() && xml.name() == u"message" && (sources != 1 || translations != 1)) {
            faults << QStringLiteral("%1: message with %2 sources and %3 translations (line %4)")
                          .arg(context).arg(sources).arg(translations).arg(xml.lineNumber());
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return faults;
}

// Every caption a form shows through tr(), as "Form/caption": uic translates
// each <string> of a form under the form's class unless it is marked notr.
QStringList formCaptions()
{
    QStringList captions;
    QDirIterator forms(sourceDir + QStringLiteral("/src"), {QStringLiteral("*.ui")}, QDir::Files,
        QDirIterator::Subdirectories);
    while (forms.hasNext()) {
        QFile file(forms.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        QXmlStreamReader xml(&file);
        QString form;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"class" && form.isEmpty())
                form = xml.readElementText();
            else if (xml.name() == u"string" && xml.attributes().value(QLatin1String("notr")) != u"true")
                captions << form + u'/' + xml.readElementText();
        }
        EXPECT_FALSE(xml.hasError()) << file.fileName().toStdString() << ": " << xml.errorString().toStdString();
    }
    return captions;
}

// The placeholders a text fills in, in the order of their kinds: a
// translation may move them but must keep every one.
QStringList placeholders(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%(\\d+|\\.\\d+f|l?[sdu])"));
    QStringList found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found << match.captured();
    found.sort();
    return found;
}

bool hasAccessKey(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&' && !text[i + 1].isSpace())
            return true;
        ++i;
    }
    return false;
}

// What in a Hebrew text breaks the office's conventions, or nothing.
QString hebrewFault(const QString& text)
{
    // Whole words only: "לשמור" and "שמירה" are fine, "שמור" is an order to a man.
    static const QRegularExpression imperative(
        QStringLiteral("(?<![\\x{05D0}-\\x{05EA}])(שמור|מחק|הצג|בחר|לחץ|ודא|בדוק|אתה)(?![\\x{05D0}-\\x{05EA}])"));
    static const QRegularExpression youAreSure(QStringLiteral("(?<![\\x{05D0}-\\x{05EA}])את בטוח(?![\\x{05D0}-\\x{05EA}])"));
    static const QRegularExpression typographic(QStringLiteral("[\\x{201C}\\x{201D}\\x{2018}\\x{2019}\\x{05F3}\\x{05F4}]"));
    for (const QRegularExpression* rule : {&imperative, &youAreSure, &typographic}) {
        const QRegularExpressionMatch match = rule->match(text);
        if (match.hasMatch())
            return match.captured();
    }
    return {};
}

TEST(LanguageTextsTest, TheRulesCatchWhatTheyAreFor)
{
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("האם למחוק את הרשומה?"), false},
        {QStringLiteral("יש לשמור את המתפלל"), false},
        {QStringLiteral("שמור וצא"), true},
        {QStringLiteral("לעזרה, לחץ F1"), true},
        {QStringLiteral("האם אתה בטוח?"), true},
        {QStringLiteral("את בטוחה?"), false},
        {QStringLiteral("מס' סניף, ש\"ח"), false},
        {QStringLiteral("ש\u05F4ח"), true},
        {QStringLiteral("\u201Cהקהילה\u201D"), true},
    };
    for (const auto& [text, faulty] : cases)
        EXPECT_EQ(faulty, !hebrewFault(text).isEmpty()) << text.toStdString();
    EXPECT_TRUE(hasAccessKey(QStringLiteral("&Save")));
    EXPECT_FALSE(hasAccessKey(QStringLiteral("Save && Exit")));
    EXPECT_EQ(placeholders(QStringLiteral("%2 of %1, %.2f")), (QStringList {"%.2f", "%1", "%2"}));
}

TEST(LanguageTextsTest, BothLanguagesHoldEveryKeyOnceAndFilled)
{
    const LanguageFile english = readLanguage(QStringLiteral("English.xml"));
    const LanguageFile hebrew = readLanguage(QStringLiteral("Hebrew.xml"));
    EXPECT_TRUE(english.repeatedKeys.isEmpty()) << english.repeatedKeys.join(u' ').toStdString();
    EXPECT_TRUE(hebrew.repeatedKeys.isEmpty()) << hebrew.repeatedKeys.join(u' ').toStdString();
    for (const auto& [one, other, name] : {std::tuple {&english, &hebrew, "Hebrew"}, {&hebrew, &english, "English"}}) {
        for (const auto& [key, text] : one->texts) {
            const auto found = other->texts.find(key);
            EXPECT_TRUE(found != other->texts.end()) << name << " lacks " << key.toStdString();
            EXPECT_FALSE(text.trimmed().isEmpty()) << key.toStdString() << " is empty";
        }
    }
}

TEST(LanguageTextsTest, TranslationsKeepPlaceholdersAndAccessKeys)
{
    const LanguageFile english = readLanguage(QStringLiteral("English.xml"));
    const LanguageFile hebrew = readLanguage(QStringLiteral("Hebrew.xml"));
    for (const auto& [key, text] : english.texts) {
        const auto found = hebrew.texts.find(key);
        if (found == hebrew.texts.end())
            continue;
        EXPECT_EQ(placeholders(text), placeholders(found->second)) << key.toStdString();
        EXPECT_EQ(hasAccessKey(text), hasAccessKey(found->second)) << key.toStdString();
    }
    for (const Translation& t : readTranslations()) {
        const std::string where = (t.context + u'/' + t.source).toStdString();
        EXPECT_FALSE(t.translation.trimmed().isEmpty() && !t.source.trimmed().isEmpty()) << where << " untranslated";
        EXPECT_EQ(placeholders(t.source), placeholders(t.translation)) << where;
        EXPECT_EQ(hasAccessKey(t.source), hasAccessKey(t.translation)) << where;
    }
}

TEST(LanguageTextsTest, CaptionsFileNamesEachContextOnceAndPairsEachMessage)
{
    const QStringList faults = captionsFileFaults();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

TEST(LanguageTextsTest, EveryFormCaptionWithALetterIsTranslated)
{
    QSet<QString> translated;
    for (const Translation& t : readTranslations()) {
        if (!t.translation.trimmed().isEmpty())
            translated.insert(t.context + u'/' + t.source);
    }
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    // Web and mail addresses read the same in both languages.
    static const QRegularExpression address(QStringLiteral("^[\\w.+-]+@?[\\w-]+(\\.[\\w-]+)+$"));
    QStringList missing;
    for (const QString& caption : formCaptions()) {
        const QString text = caption.section(u'/', 1);
        if (text.contains(letter) && !text.contains(address) && !translated.contains(caption))
            missing << caption;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " untranslated:\n" << missing.join(u'\n').toStdString();
}

TEST(LanguageTextsTest, HebrewAddressesNoGenderAndWritesAsciiMarks)
{
    for (const auto& [key, text] : readLanguage(QStringLiteral("Hebrew.xml")).texts)
        EXPECT_EQ(QString(), hebrewFault(text)) << key.toStdString() << ": " << text.toStdString();
    for (const Translation& t : readTranslations())
        EXPECT_EQ(QString(), hebrewFault(t.translation)) << t.context.toStdString() << ": " << t.translation.toStdString();
    const QDir help(sourceDir + QStringLiteral("/help/Hebrew"));
    for (const QString& page : help.entryList({QStringLiteral("*.htm")})) {
        QFile file(help.filePath(page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString(), hebrewFault(QString::fromUtf8(file.readAll()))) << page.toStdString();
    }
}

} // namespace
