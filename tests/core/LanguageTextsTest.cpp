// The texts a user reads, checked as the files they live in: both language
// files hold the same keys and leave none empty, a text and its translation
// agree on placeholders and access keys, and the Hebrew addresses no gender
// and writes geresh and gershayim in ASCII, as the office's letters do.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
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

// The captions the code writes itself, as "file/caption": what goes through
// tr(), translate() or caption(), and the two arms of a day text's line(en,
// English, Hebrew). Only these calls: the other literals are keys and SQL.
std::vector<std::pair<QString, QString>> codeCaptions(bool hebrew)
{
    static const QRegularExpression english(QStringLiteral(
        R"re((?:\b(?:tr|caption)\(\s*|\btranslate\(\s*"[^"]*",\s*|\bline\(en,\s*)u?"((?:[^"\\]|\\.)*)")re"));
    static const QRegularExpression hebrewArm(
        QStringLiteral(R"re(\bline\(en,\s*u"(?:[^"\\]|\\.)*",\s*u"((?:[^"\\]|\\.)*)")re"));
    std::vector<std::pair<QString, QString>> captions;
    QDirIterator sources(sourceDir + QStringLiteral("/src"), {QStringLiteral("*.cpp")}, QDir::Files,
        QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        QFile file(sources.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString code = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& match : (hebrew ? hebrewArm : english).globalMatch(code))
            captions.push_back({QFileInfo(file.fileName()).fileName(), match.captured(1)});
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
    // The dash too: " - ", never an en or em dash.
    static const QRegularExpression typographic(
        QStringLiteral("[\\x{201C}\\x{201D}\\x{2018}\\x{2019}\\x{05F3}\\x{05F4}\\x{2013}\\x{2014}]"));
    for (const QRegularExpression* rule : {&imperative, &youAreSure, &typographic}) {
        const QRegularExpressionMatch match = rule->match(text);
        if (match.hasMatch())
            return match.captured();
    }
    return {};
}

// A help page as its reader sees it: the text between the tags.
QString pageText(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return QString::fromUtf8(file.readAll()).remove(tag);
}

// A text and where it lives: a key, a form or a help page.
struct PlacedText {
    QString where, text;
};

// Every text a reader of one language meets: the language file, the form
// captions (English) or their translations (Hebrew), and the help pages.
std::vector<PlacedText> textsReadIn(bool hebrew)
{
    std::vector<PlacedText> texts;
    for (const auto& [key, text] : readLanguage(hebrew ? QStringLiteral("Hebrew.xml") : QStringLiteral("English.xml")).texts)
        texts.push_back({key, text});
    if (hebrew) {
        for (const Translation& t : readTranslations())
            texts.push_back({t.context, t.translation});
    } else {
        for (const QString& caption : formCaptions())
            texts.push_back({caption.section(u'/', 0, 0), caption.section(u'/', 1)});
    }
    for (const auto& [file, caption] : codeCaptions(hebrew))
        texts.push_back({file, caption});
    const QDir help(sourceDir + (hebrew ? QStringLiteral("/help/Hebrew") : QStringLiteral("/help/English")));
    for (const QString& page : help.entryList({QStringLiteral("*.htm")}))
        texts.push_back({page, pageText(help.filePath(page))});
    return texts;
}

// Words that once named a thing wrongly or in a second way, with the one
// they gave way to. Keys, column names and style sheets are no reader's text,
// so the patterns are drawn narrow enough to pass them.
struct RetiredTerm {
    bool hebrew;
    const char* pattern;
    const char* instead;
    const char* onlyIn = nullptr; // the form it was wrong in, where the word is right elsewhere
};

const RetiredTerm retiredTerms[] = {
    {false, "\\b(Add|Update|Delete|Edit) Credit\\b|\\bCredit ID\\b|\\bcredits (with|without) receipts\\b|^Credits$",
        "a payment"},
    {false, "(?i)\\bremainders?\\b", "balance"},
    {false, "\\bDebit types?\\b|Debit type name", "debt type"},
    {false, "(?i)\\bdaveners?\\b", "member"},
    {false, "\\bITA\\b|Israel Tax Authority", "Tax Authority"},
    {false, "Save (&&|&amp;|&) Exit", "Close for a window"},
    {false, "^Exit$", "Close for a window", "CWeeksEventsDlg"},
    {false, "Print Settings|Update Synagogue's Details", "Synagogue's Details..."},
    {false, "(Edit|Cancel) Transfer", "Update / Delete Transfer"},
    {false, "\\bPartner\\b|\\bPartner's", "spouse"},
    {false, "(?i)\\bchiuv(s|im)?\\b", "chiyuv, chiyuvim"},
    {false, "\\bAlia\\b|\\bAliot\\b", "aliyah, aliyot"},
    {false, "(?i)\\bminha\\b|\\bgdola\\b|\\bshachrit\\b|\\bmotzash\\b|seuadah|d'var|mevarechim|talith?\\b|tefilin\\b|"
            "\\bshabbats\\b|\\bmitzva\\b|\\bcohens\\b",
        "one transliteration"},
    {false, "(?i)break.of.dawn", "Dawn"},
    {false, "(?<![-\\w])colors?\\b(?!\\s*:\\s*#)|\\bCenter\\b|\\bCheck No\\b|\\bSplit Checks\\b", "British spelling"},
    {true, "(משתמשת ב|תופסת את ה)יציאה", "פורט for a network port"},
    {true, "מס' הקצאה", "מס' אישור מרשות המסים"},
    {true, "כרטיסייה", "לשונית"},
    {true, "ב?עמוד (רשות המסים|הדואר האלקטרוני|מסד הנתונים)", "דף of the settings"},
    {true, "השנה האזרחית", "השנה הלועזית"},
    {true, "שיקים", "המחאה"},
    {true, "קו תחתי(?![\\x{05D0}-\\x{05EA}])", "קו תחתון"},
    {true, "בן או בת (ה)?זוג|נשוי/ה(?![\\x{05D0}-\\x{05EA}])", "בן/בת זוג, נשוי/אה"},
    {true, "מעמד של בן/בת|מתפללים ילדים", "ילד/ה של מתפלל"},
    {true, "(?<![\\x{05D0}-\\x{05EA}])(בקרו|ראו)(?![\\x{05D0}-\\x{05EA}])", "no plural imperative"},
    {true, "היסט|פרמטרים|דבר לא יוצא", "plain Hebrew"},
};

QStringList retiredTermsIn(const std::vector<PlacedText>& texts, bool hebrew)
{
    QStringList found;
    for (const RetiredTerm& term : retiredTerms) {
        if (term.hebrew != hebrew)
            continue;
        const QRegularExpression pattern(QString::fromUtf8(term.pattern));
        for (const PlacedText& placed : texts) {
            if (term.onlyIn && placed.where != QLatin1String(term.onlyIn))
                continue;
            const QRegularExpressionMatch match = pattern.match(placed.text);
            if (match.hasMatch())
                found << match.captured() + QStringLiteral(" (say ") + QString::fromUtf8(term.instead)
                        + QStringLiteral(") in ") + placed.where + QStringLiteral(": ") + placed.text.left(80);
        }
    }
    return found;
}

TEST(LanguageTextsTest, RetiredTermsAreCaughtAndTheirNeighboursPass)
{
    const std::tuple<bool, PlacedText, bool> cases[] = {
        {false, {QStringLiteral("CBkCreditsDlg"), QStringLiteral("Add Credit")}, true},
        {false, {QStringLiteral("CBkAdvanced2Dlg"), QStringLiteral("Credits")}, true},
        {false, {QStringLiteral("CBkAdvanced1Dlg"), QStringLiteral("Credit:")}, false},
        {false, {QStringLiteral("Accounting/NO_CREDIT_REMAINDERS"), QStringLiteral("credit balances left out")}, false},
        {false, {QStringLiteral("Reports/MEMBER_REMAINDERS_REPORT"), QStringLiteral("Members' Remainders")}, true},
        {false, {QStringLiteral("Letters/CSS_TABLE_GOOD"), QStringLiteral("background-color:#DFEAFB; color:#000000")}, false},
        {false, {QStringLiteral("CPresentorConfigDlg"), QStringLiteral("Border color:")}, true},
        {false, {QStringLiteral("Global/SAVE_FAILED"), QStringLiteral("Check that there is room on the disk")}, false},
        {false, {QStringLiteral("CVelmo2Dlg"), QStringLiteral("Exit")}, false},
        {false, {QStringLiteral("CWeeksEventsDlg"), QStringLiteral("Exit")}, true},
        {true, {QStringLiteral("Settings/ITA_TAX_PORT_TAKEN"), QStringLiteral("תוכנה אחרת משתמשת ביציאה שמקבלת")}, true},
        {true, {QStringLiteral("Weeks Events.htm"), QStringLiteral("ביציאה מהשדה הזמן מתמלא")}, false},
        {true, {QStringLiteral("MainWindow/EXIT_VELMORA_CONFIRM"), QStringLiteral("לחיצה נוספת על \"יציאה\"")}, false},
        {true, {QStringLiteral("CSeatsLabelsDlg"), QStringLiteral("קו תחתי")}, true},
        {true, {QStringLiteral("CSeatsLabelsDlg"), QStringLiteral("קו תחתון")}, false},
        {true, {QStringLiteral("Members/MARRIED"), QStringLiteral("נשוי/אה")}, false},
        {true, {QStringLiteral("CVelmo2Dlg"), QStringLiteral("בקרו באתר שלנו:")}, true},
        {false, {QStringLiteral("CalendarMenu.cpp"), QStringLiteral("Yearly break-of-dawn timetable")}, true},
        {false, {QStringLiteral("CalendarDayTexts.cpp"), QStringLiteral("This year has %1 days and %2 Shabbats")}, true},
        {false, {QStringLiteral("Vek/BOD_TIMETABLE"), QStringLiteral("Dawn Times of the Year")}, false},
    };
    for (const auto& [hebrew, placed, retired] : cases)
        EXPECT_EQ(retired, !retiredTermsIn({placed}, hebrew).isEmpty()) << placed.text.toStdString();
}

TEST(LanguageTextsTest, NoRetiredTermComesBack)
{
    for (bool hebrew : {false, true}) {
        const QStringList found = retiredTermsIn(textsReadIn(hebrew), hebrew);
        EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
    }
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
        {QStringLiteral("יותר מזה - גם כמה"), false},
        {QStringLiteral("יותר \u2013 כמה עוד יש"), true},
    };
    for (const auto& [text, faulty] : cases)
        EXPECT_EQ(faulty, !hebrewFault(text).isEmpty()) << text.toStdString();
    EXPECT_TRUE(hasAccessKey(QStringLiteral("&Save")));
    EXPECT_FALSE(hasAccessKey(QStringLiteral("Save && Exit")));
    EXPECT_EQ(placeholders(QStringLiteral("%2 of %1, %.2f")), (QStringList {"%.2f", "%1", "%2"}));
}

// A box wraps its text at spaces: the program's name takes a no-break space,
// so that its "2" never starts a line of its own ("2 again.").
TEST(LanguageTextsTest, TheProgramsNameKeepsItsNumberOnItsLine)
{
    static const QRegularExpression brokenName(
        QStringLiteral("(Velmora|\\x{05D5}\\x{05DC}\\x{05DE}\\x{05D5}\\x{05E8}\\x{05D4})[ \\t\\n]2"));
    static const QRegularExpression keptName(
        QStringLiteral("(Velmora|\\x{05D5}\\x{05DC}\\x{05DE}\\x{05D5}\\x{05E8}\\x{05D4})(\\x{00A0}|&nbsp;)2"));
    EXPECT_TRUE(brokenName.match(QStringLiteral("או לסגור אותו ולהפעיל את ולמורה 2 מחדש.")).hasMatch());
    EXPECT_FALSE(brokenName.match(QStringLiteral("Start Velmora\u00A02 again.")).hasMatch());
    QStringList broken;
    int kept = 0;
    for (const bool hebrew : {false, true}) {
        std::vector<PlacedText> texts;
        for (const auto& [key, text] :
            readLanguage(hebrew ? QStringLiteral("Hebrew.xml") : QStringLiteral("English.xml")).texts) {
            // A file dialog's list entry, kept equal to the built-in one; it never wraps.
            if (key != QLatin1String("Global/FILTER_DATABASE"))
                texts.push_back({key, text});
        }
        const QDir help(sourceDir + (hebrew ? QStringLiteral("/help/Hebrew") : QStringLiteral("/help/English")));
        for (const QString& page : help.entryList({QStringLiteral("*.htm")}))
            texts.push_back({page, pageText(help.filePath(page))});
        if (hebrew) {
            for (const Translation& t : readTranslations())
                texts.push_back({t.context, t.translation});
        }
        for (const PlacedText& placed : texts) {
            if (placed.text.contains(brokenName))
                broken << placed.where + QStringLiteral(": ") + placed.text.left(80);
            kept += int(placed.text.count(keptName));
        }
    }
    EXPECT_TRUE(broken.isEmpty()) << broken.join(u'\n').toStdString();
    EXPECT_GT(kept, 100) << "the texts name the program";
}

// A box wraps its text at spaces. A caption quoted in a message (a command,
// a page, a check box) is looked for on the screen as one name, so a line
// never ends inside it; and an example the program fills in stays beside
// the words that introduce it, rather than alone on the last line.
TEST(LanguageTextsTest, QuotedCommandsAndExamplesAreNeverSplitAcrossLines)
{
    // A quoted name opens after anything but a Latin letter or digit (Hebrew
    // joins its prefixes to the quote: שב"..."), and never with a letter
    // standing alone: that quote is the gershayim of ש"ח or תשפ"ה.
    const struct {
        const char* what;
        QRegularExpression broken;
    } rules[] = {
        {"a quoted name",
            QRegularExpression(
                QStringLiteral("(?<![A-Za-z0-9])\"(?![\\s,.;:!?)\\-])(?![\\x{05D0}-\\x{05EA}](?![\\x{05D0}-\\x{05EA}]))"
                               "[^\"\\n]{0,80}? [^\"\\n]{0,80}?(?<![\\s(])\"(?![A-Za-z\\x{05D0}-\\x{05EA}])"))},
        {"an example", QRegularExpression(QStringLiteral("(for example|למשל) %\\d"))},
    };
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("with \"Set next receipt number...\" on the page"), true},
        {QStringLiteral("with \"Set\u00A0next\u00A0receipt\u00A0number...\" on the page"), false},
        {QStringLiteral("\"פתיחה...\" or \"Restore!\""), false},
        {QStringLiteral("בדף \"מסד נתונים\" שבחלון \"הגדרות\""), true},
        {QStringLiteral("בדף \"מסד\u00A0נתונים\" שבחלון \"הגדרות\""), false},
        {QStringLiteral("הזמן שב\"בקשת סיסמה לאחר\" ריק"), true},
        {QStringLiteral("with \"Issue Receipt\" cleared"), true},
        {QStringLiteral("100 ש\"ח בשנת תשפ\"ה, על \"הפקת\u00A0קבלה\" ו\"אישור\""), false},
        {QStringLiteral("press \"OK\" or \"Cancel\", then \"Close\""), false},
        {QStringLiteral("in the order the field shows, for example %1."), true},
        {QStringLiteral("in the order the field shows, for example\u00A0%1."), false},
        {QStringLiteral("בסדר שבשדה, למשל %1."), true},
    };
    for (const auto& [text, broken] : cases) {
        bool found = false;
        for (const auto& rule : rules)
            found = found || rule.broken.match(text).hasMatch();
        EXPECT_EQ(broken, found) << text.toStdString();
    }
    QStringList split;
    for (const QString& name : {QStringLiteral("English.xml"), QStringLiteral("Hebrew.xml")}) {
        for (const auto& [key, text] : readLanguage(name).texts) {
            for (const auto& rule : rules) {
                const QRegularExpressionMatch match = rule.broken.match(text);
                if (match.hasMatch())
                    split << QStringLiteral("%1 %2 in %3: %4").arg(QString::fromLatin1(rule.what), name, key, match.captured());
            }
        }
    }
    EXPECT_TRUE(split.isEmpty()) << split.join(u'\n').toStdString();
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

// A message box keeps the lines it is given: a translation breaks its text
// into as many lines as the English, so neither reads as one long line.
TEST(LanguageTextsTest, TranslationsBreakIntoAsManyLines)
{
    const LanguageFile english = readLanguage(QStringLiteral("English.xml"));
    const LanguageFile hebrew = readLanguage(QStringLiteral("Hebrew.xml"));
    for (const auto& [key, text] : english.texts) {
        const auto found = hebrew.texts.find(key);
        if (found != hebrew.texts.end())
            EXPECT_EQ(text.count(u'\n'), found->second.count(u'\n')) << key.toStdString();
    }
}

// The file chooser names the file first in some of its questions. A Latin
// name would give the whole Hebrew line its direction and put the period at
// the wrong end, so such a line opens with the right-to-left mark.
TEST(LanguageTextsTest, TheChoosersLinesThatOpenWithAFileNameStayRightToLeft)
{
    static const QRegularExpression opensWithName(QStringLiteral("^['\"]?%\\d.*[\\x{05D0}-\\x{05EA}]"));
    EXPECT_TRUE(opensWithName.match(QStringLiteral("'%1' מוגן מפני כתיבה.")).hasMatch());
    EXPECT_FALSE(opensWithName.match(QStringLiteral("\u200F'%1' מוגן מפני כתיבה.")).hasMatch());
    EXPECT_FALSE(opensWithName.match(QStringLiteral("%1")).hasMatch()) << "a name on a line of its own";
    QStringList turned;
    for (const Translation& t : readTranslations()) {
        if (t.context != u"QFileDialog")
            continue;
        for (const QString& line : t.translation.split(u'\n'))
            if (line.contains(opensWithName))
                turned << line;
    }
    EXPECT_TRUE(turned.isEmpty()) << turned.join(u'\n').toStdString();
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
