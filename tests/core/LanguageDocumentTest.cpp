/*
 * Checks how XML language files are decoded, loaded, searched and listed, and that the two shipped
 * files agree. Most tests write bytes to a scratch folder, load them with LoadLanguageFile and
 * then ask Translate or the static members of LanguageDocument. The loaded language and the ANSI
 * code page are shared by the whole process, so the fixture resets them around each test.
 */
#include "core/LanguageDocument.h"
#include "core/WXmlNode.h"
#include "platform/TextConversion.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>

using testsupport::ScratchDir;

namespace {

// The declaration says UTF-16 whatever encoding a test writes, so a load that succeeds from other
// bytes cannot have relied on it. The entries cover blanks at the ends, an entity, CDATA, a
// comment inside the text and character numbers; the two Members sections show which of them a
// lookup reaches.
const QString sampleLanguage
    = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
                     "<Language language=\"Hebrew\" localizedName=\"עברית\" code=\"he\" direction=\"RTL\">\n"
                     "  <Section name=\"Global\">\n"
                     "    <Entry key=\"ERROR_ACCESS_FILE\">לא ניתן לגשת לקובץ</Entry>\n"
                     "    <Entry key=\"AMP\">   Hello &amp; welcome   </Entry>\n"
                     "    <Entry key=\"CDATA\"><![CDATA[hidden]]></Entry>\n"
                     "    <Entry key=\"JOINED\">Hello<!-- a remark -->world</Entry>\n"
                     "    <Entry key=\"NUMERIC\">&#x5D0;&#1489;</Entry>\n"
                     "  </Section>\n"
                     "  <Section name=\"Members\"><Entry key=\"FIRST\">one</Entry></Section>\n"
                     "  <Section name=\"Members\"><Entry key=\"SECOND\">two</Entry></Section>\n"
                     "</Language>\n");

// The file is closed when the QFile goes out of scope, so the bytes are on disk before the caller
// loads the returned path.
QString writeFile(const ScratchDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.file(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

// FF FE is the little-endian byte order mark. Without it the loader has to recognise UTF-16 from
// the text itself.
QByteArray utf16(const QString& text, bool mark)
{
    QByteArray bytes = mark ? QByteArray("\xFF\xFE", 2) : QByteArray();
    return bytes + ToUtf16(text);
}

class LanguageDocumentTest : public testing::Test {
protected:
    void SetUp() override { LanguageDocument::Clear(); }
    void TearDown() override
    {
        LanguageDocument::Clear();
        // Tests switch the code page to suit their bytes; putting it back keeps the next test from
        // reading its ANSI files as Hebrew.
        SetAnsiCodePage(CodePage::Windows1252);
    }
    ScratchDir dir;
};

TEST_F(LanguageDocumentTest, EveryEncodingLoadsTheSameTexts)
{
    // The ANSI file holds each Hebrew letter as one byte, which reads as Hebrew only under code
    // page 1255.
    SetAnsiCodePage(CodePage::Windows1255);
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"utf16-mark.xml", utf16(sampleLanguage, true)},
        {"utf16-bare.xml", utf16(sampleLanguage, false)},
        {"utf8-mark.xml", QByteArray("\xEF\xBB\xBF") + sampleLanguage.toUtf8()},
        {"ansi.xml", ToCodePage(sampleLanguage, CodePage::Windows1255)},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        // Without this, a load that changed nothing would still pass on the texts of the file
        // before.
        LanguageDocument::Clear();
        ASSERT_TRUE(LoadLanguageFile(writeFile(dir, file.name, file.bytes)));
        EXPECT_EQ(LanguageDocument::code, "he");
        EXPECT_EQ(LanguageDocument::rightToLeft, 1);
        EXPECT_EQ(Translate("Global", "ERROR_ACCESS_FILE"), QStringLiteral("לא ניתן לגשת לקובץ"));
        // The sample writes alef as hexadecimal 5D0 and bet as decimal 1489, so both ways of
        // giving a character number are read.
        EXPECT_EQ(Translate("Global", "NUMERIC"), QStringLiteral("אב"));
    }
}

TEST_F(LanguageDocumentTest, Utf8WithoutMarkIsReadAsAnsi)
{
    SetAnsiCodePage(CodePage::Windows1252);
    ASSERT_TRUE(LoadLanguageFile(writeFile(dir, "utf8.xml", sampleLanguage.toUtf8())));
    // Under code page 1252 the two UTF-8 bytes of a Hebrew letter become two Western characters.
    // ASCII bytes mean the same in both, so the AMP entry survives.
    EXPECT_NE(Translate("Global", "ERROR_ACCESS_FILE"), QStringLiteral("לא ניתן לגשת לקובץ"));
    EXPECT_EQ(Translate("Global", "AMP"), "Hello & welcome");
}

TEST_F(LanguageDocumentTest, LookupRules)
{
    ASSERT_TRUE(LoadLanguageFile(writeFile(dir, "he.xml", utf16(sampleLanguage, true))));
    // Section and key names are matched without regard to case.
    EXPECT_EQ(Translate("global", "error_access_file"), QStringLiteral("לא ניתן לגשת לקובץ"));
    EXPECT_EQ(Translate("Global", "AMP"), "Hello & welcome");
    // CDATA content does not count as an entry's text, while a comment is dropped and the text on
    // both sides of it is joined.
    EXPECT_EQ(Translate("Global", "CDATA"), "");
    EXPECT_EQ(Translate("Global", "JOINED"), "Helloworld");
    EXPECT_EQ(Translate("Members", "FIRST"), "one");
    EXPECT_EQ(Translate("Members", "SECOND"), "") << "only the first section of a name is searched";
    EXPECT_EQ(Translate("Nowhere", "FIRST"), "");
    EXPECT_EQ(Translate("Global", "MISSING"), "");

    const LanguageSection section = FindLanguageSection("GLOBAL");
    EXPECT_EQ(section.TranslateInSection("amp"), "Hello & welcome");
    EXPECT_TRUE(FindLanguageSection("Nowhere").isEmpty());
    // A section that was not found can still be asked and answers with an empty text, so callers
    // need no check first.
    EXPECT_EQ(FindLanguageSection("Nowhere").TranslateInSection("AMP"), "");

    // A handle keeps its section after another language loads.
    ASSERT_TRUE(LoadLanguageFile(writeFile(
        dir, "en.xml", QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?><L language=\"English\" code=\"en\"></L>"))));
    // This file names no direction, which counts as left to right.
    EXPECT_EQ(LanguageDocument::rightToLeft, 0);
    EXPECT_EQ(section.TranslateInSection("AMP"), "Hello & welcome");
    // Translate now searches the new language, which has no sections, while the handle above still
    // answers from the old one.
    EXPECT_EQ(Translate("Global", "AMP"), "");
}

TEST_F(LanguageDocumentTest, FileWithoutDeclarationTakesTheFirstSectionAsRoot)
{
    const QString text = QStringLiteral("<Language code=\"he\"><Section name=\"Global\" code=\"x1\" direction=\"rtl\">"
                                        "<Entry name=\"Inner\" key=\"K\">v</Entry></Section></Language>");
    ASSERT_TRUE(LoadLanguageFile(writeFile(dir, "bare.xml", utf16(text, true))));
    // The code comes from the Section element and not from Language, which says he. Its one Entry
    // then counts as a section, and the lowercase rtl is accepted.
    EXPECT_EQ(LanguageDocument::code, "x1");
    EXPECT_EQ(LanguageDocument::rightToLeft, 1);
    EXPECT_EQ(LanguageDocument::sectionCount, 1);
}

TEST_F(LanguageDocumentTest, AFailedLoadKeepsThePreviousLanguage)
{
    ASSERT_TRUE(LoadLanguageFile(writeFile(dir, "he.xml", utf16(sampleLanguage, true))));
    // Both texts carry an AMP entry of their own, so a load that replaced the language before it
    // failed would show in the lookups below. The second fails because XML itself does not define
    // nbsp.
    const char* broken[] = {
        "<?xml version=\"1.0\"?><L language=\"X\"><S name=\"Global\"><E key=\"AMP\">a</E></S>", // no end tag
        "<?xml version=\"1.0\"?><L language=\"X\"><S name=\"Global\"><E key=\"AMP\">a&nbsp;b</E></S></L>",
    };
    for (const char* text : broken) {
        EXPECT_FALSE(LoadLanguageFile(writeFile(dir, "broken.xml", QByteArray("\xEF\xBB\xBF") + text)));
        EXPECT_EQ(Translate("Global", "AMP"), "Hello & welcome");
        EXPECT_EQ(LanguageDocument::code, "he");
    }
    EXPECT_FALSE(LoadLanguageFile(dir.file("missing.xml")));
}

TEST_F(LanguageDocumentTest, LanguageListOffersOnlyUsableNamedFiles)
{
    writeFile(dir, "English.xml",
        QByteArray(
            "\xEF\xBB\xBF<?xml version=\"1.0\"?><L language=\"English\" localizedName=\"English\" code=\"en\"></L>"));
    writeFile(dir, "Hebrew.xml", utf16(sampleLanguage, true));
    // This file and the next three must stay off the list: an empty language name, an undefined
    // entity, a missing end tag and a name that does not end in .xml.
    writeFile(dir, "Nameless.xml", QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?><L language=\"\" code=\"xx\"></L>"));
    writeFile(dir, "Entity.xml", QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?><L language=\"Bad\">&nbsp;</L>"));
    writeFile(dir, "Unclosed.xml", QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?><L language=\"Open\">"));
    writeFile(dir, "notes.txt", QByteArray("<?xml version=\"1.0\"?><L language=\"Text\"></L>"));

    QList<LanguageInfo> list;
    // An entry put in beforehand shows that loading adds to the list; the checks below skip it
    // with mid(1).
    list.append(LanguageInfo {"Kept", "", "", 0, ""});
    LoadLanguageList(list, dir.path());
    ASSERT_EQ(list.size(), 3) << "the list is appended to, not cleared";
    QStringList names;
    for (const LanguageInfo& info : list.mid(1))
        names << info.language;
    // The files may be met in any order, so the names are sorted before they are compared.
    names.sort();
    EXPECT_EQ(names, QStringList({"English", "Hebrew"}));
    for (const LanguageInfo& info : list.mid(1)) {
        EXPECT_TRUE(info.filePath.startsWith(dir.path()));
        EXPECT_EQ(info.rightToLeft, info.language == "Hebrew" ? 1 : 0);
        EXPECT_EQ(info.localizedName, info.language == "Hebrew" ? QStringLiteral("עברית") : QStringLiteral("English"));
    }
}

TEST_F(LanguageDocumentTest, FormatTextsMustMatchTheBuiltInConversions)
{
    const QString text = QStringLiteral("<?xml version=\"1.0\"?><L language=\"X\"><S name=\"PrintPreview\">"
                                        "<E key=\"GOOD\">עמוד %u מתוך %u</E>"
                                        "<E key=\"TOO_MANY\">Page %u of %u %s</E>"
                                        "<E key=\"WRONG_KIND\">Page %s of %u</E>"
                                        "<E key=\"PERCENT\">100%% of %u pages: %u</E>"
                                        "<E key=\"STRAY\">Page %u of %u %</E>"
                                        "</S></L>");
    ASSERT_TRUE(LoadLanguageFile(writeFile(dir, "f.xml", utf16(text, true))));
    // A translation is used only if it takes the same arguments as the built-in text; otherwise
    // the built-in text comes back. A surplus %s would make a printf-style call read an argument
    // nobody passed. In PERCENT the %% takes no argument, so its two %u still match, while the
    // lone % that ends STRAY is refused.
    const QString builtin = "Page %u of %u";
    EXPECT_EQ(TranslateFormat("PrintPreview", "GOOD", builtin), QStringLiteral("עמוד %u מתוך %u"));
    EXPECT_EQ(TranslateFormat("PrintPreview", "TOO_MANY", builtin), builtin);
    EXPECT_EQ(TranslateFormat("PrintPreview", "WRONG_KIND", builtin), builtin);
    EXPECT_EQ(TranslateFormat("PrintPreview", "PERCENT", builtin), "100%% of %u pages: %u");
    EXPECT_EQ(TranslateFormat("PrintPreview", "STRAY", builtin), builtin);
    EXPECT_EQ(TranslateFormat("PrintPreview", "MISSING", builtin), builtin);

    // What counts is the argument each conversion takes: %d and %i both take an int, and width or
    // precision changes nothing. %I64d takes a 64-bit number, and the star in %*d takes an int of
    // its own.
    EXPECT_TRUE(SameFormatConversions("%d items", "%i things"));
    EXPECT_TRUE(SameFormatConversions("%.2f", "%8.3f"));
    EXPECT_FALSE(SameFormatConversions("%d", "%I64d"));
    EXPECT_FALSE(SameFormatConversions("%*d", "%d"));

    // FormatFitsEnglish also looks at the numbers inside a conversion. Modest changes of width
    // pass, such as %5d for %8d, but a huge width or precision is refused even though the argument
    // is the same, because it would set the length of the output.
    const struct {
        const char* translation;
        const char* english;
        bool fits;
    } bounds[] = {
        {"Page %u of %u", "Page %u of %u", true},
        {"Page %999999999u of %u", "Page %u of %u", false}, // a field of a billion blanks
        {"Page %lu of %u", "Page %u of %u", false},
        {"%.999999999f", "%.2f", false},
        {"%.100000s", "%s", false},
        {"%5d", "%8d", true},
        {"%-d", "%d", true},
        {"%8.2f", "%8.3f", true},
        {"%*d", "%*d", true},
    };
    for (const auto& b : bounds)
        EXPECT_EQ(FormatFitsEnglish(b.translation, b.english), b.fits) << b.translation << " for " << b.english;
}

TEST_F(LanguageDocumentTest, ShippedLanguageFilesAreCompleteAndAgree)
{
    const QString folder = QStringLiteral(VELMORA_SOURCE_DIR "/languages");
    // Reads a file into a map from "section/key" to text. The map sorts its keys, so the two files
    // compare equal even if they list their entries in a different order.
    auto keysOf = [](const QString& path) {
        WXmlNode::ParseResult result;
        const WXmlNode top = WXmlNode::ParseFile(path, result);
        EXPECT_EQ(result.error, 0) << path.toStdString() << " line " << result.line;
        QMap<QString, QString> keys;
        // The language element is the first child of the parsed top; its children are the
        // sections, and theirs the entries.
        const WXmlNode root = top.child(0);
        for (int s = 0; s < root.childCount(); ++s)
            for (int e = 0; e < root.child(s).childCount(); ++e) {
                const WXmlNode entry = root.child(s).child(e);
                keys.insert(root.child(s).attributeText("name") + "/" + entry.attributeText("key"), entry.firstText());
            }
        return keys;
    };
    const auto english = keysOf(folder + "/English.xml");
    const auto hebrew = keysOf(folder + "/Hebrew.xml");
    EXPECT_EQ(english.keys(), hebrew.keys());
    for (auto it = english.begin(); it != english.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_FALSE(it.value().isEmpty());
        // A key the Hebrew file lacks gives an empty value here, so it fails under its own name as
        // well as in the comparison of the lists.
        EXPECT_FALSE(hebrew.value(it.key()).isEmpty());
        EXPECT_TRUE(SameFormatConversions(it.value(), hebrew.value(it.key())));
    }
    ASSERT_TRUE(LoadLanguageFile(folder + "/Hebrew.xml"));
    EXPECT_EQ(LanguageDocument::code, "he");
    EXPECT_EQ(LanguageDocument::rightToLeft, 1);
    // Loading a language also turns the layout direction of the whole application, and loading
    // English afterwards turns it back.
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    ASSERT_TRUE(LoadLanguageFile(folder + "/English.xml"));
    EXPECT_EQ(LanguageDocument::code, "en");
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

} // namespace
