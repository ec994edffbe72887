/*
 * Pins down how XML text and files become a tree of nodes, and what is reported when they do not.
 * The caller passes in a ParseResult, which receives the error and its position, while the
 * returned node carries the tree. The two are separate answers: a missing end tag is an error and
 * still gives a tree, so an empty node and a set error must each be checked.
 */
#include "core/WXmlNode.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

struct ErrorCase {
    const char* what;
    const char16_t* text;
    int error;
    bool keepsTree;
};

TEST(WXmlNodeTest, ParseErrors)
{
    const ErrorCase cases[] = {
        {"well formed", u"<a><b x='1'/></a>", WXmlNode::NoError, true},
        {"missing end tag", u"<a><b>text</b>", WXmlNode::UnclosedElement, true},
        {"implied end tag", u"<a><b></a>", WXmlNode::UnclosedElement, true},
        {"no element", u"just words", WXmlNode::NoElement, true},
        {"no tag name", u"<a><=x></a>", WXmlNode::MissingTagName, false},
        {"bad end tag", u"<a></a b>", WXmlNode::BadEndTag, false},
        {"end tag of nothing", u"<a></a></b>", WXmlNode::UnmatchedEndTag, false},
        {"unclosed comment", u"<a><!-- never closed</a>", WXmlNode::UnclosedClearSection, false},
        {"token out of place", u"<a =x></a>", WXmlNode::MisplacedToken, false},
        {"unknown entity", u"<a>&nbsp;</a>", WXmlNode::UnknownEntity, false},
        {"reference without semicolon", u"<a>&#65</a>", WXmlNode::UnknownEntity, false},
        {"wrong digit", u"<a>&#x4G;</a>", WXmlNode::UnknownEntity, false},
        {"entity in attribute", u"<a v='&bogus;'></a>", WXmlNode::UnknownEntity, false},
    };
    // The text "<a><b></a>" closes b implicitly: it reports UnclosedElement and keeps the tree. A
    // misplaced token or an unknown entity gives an empty node instead.
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        WXmlNode::ParseResult result;
        const WXmlNode top = WXmlNode::ParseString(QString::fromUtf16(c.text), result);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(!top.isEmpty(), c.keepsTree);
    }
    WXmlNode::ParseResult result;
    // No text at all has a code of its own, NoText, and gives no tree, whereas "just words"
    // reports NoElement and does give one.
    EXPECT_TRUE(WXmlNode::ParseString(QString(), result).isEmpty());
    EXPECT_EQ(result.error, WXmlNode::NoText);
}

TEST(WXmlNodeTest, NestingIsBounded)
{
    // For example, nested(2) is "<a><a>x</a></a>". The text is well formed at every depth, so only
    // the depth can cause a refusal.
    const auto nested = [](int depth) {
        return QStringLiteral("<a>").repeated(depth) + QStringLiteral("x") + QStringLiteral("</a>").repeated(depth);
    };
    WXmlNode::ParseResult result;
    EXPECT_FALSE(WXmlNode::ParseString(nested(200), result).isEmpty());
    EXPECT_EQ(WXmlNode::NoError, result.error);
    // The limit lies somewhere above 200 levels and below 200000; beyond it the whole tree is
    // dropped, not cut off at the limit.
    EXPECT_TRUE(WXmlNode::ParseString(nested(200000), result).isEmpty());
    EXPECT_EQ(WXmlNode::NestedTooDeep, result.error);
}

TEST(WXmlNodeTest, FileErrors)
{
    testsupport::ScratchDir dir;
    WXmlNode::ParseResult result;
    WXmlNode::ParseFile(dir.file("none.xml"), result);
    EXPECT_EQ(result.error, WXmlNode::CannotOpenFile);
    QFile empty(dir.file("empty.xml"));
    empty.open(QIODevice::WriteOnly);
    empty.close();
    WXmlNode::ParseFile(empty.fileName(), result);
    EXPECT_EQ(result.error, WXmlNode::EmptyFile);
    QFile badUtf8(dir.file("bad.xml"));
    badUtf8.open(QIODevice::WriteOnly);
    // The first three bytes are the UTF-8 byte order mark. C3 then opens a two-byte sequence, but
    // 28 is no continuation byte, so the content cannot be decoded.
    badUtf8.write("\xEF\xBB\xBF<a>\xC3\x28</a>");
    badUtf8.close();
    WXmlNode::ParseFile(badUtf8.fileName(), result);
    EXPECT_EQ(result.error, WXmlNode::CannotConvert);
}

TEST(WXmlNodeTest, TheDeclaredEncodingIsHonouredWithoutAByteOrderMark)
{
    const QByteArray hebrew = QStringLiteral("שלום").toUtf8();
    const struct {
        QByteArray bytes;
        std::optional<QString> text;
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>" + hebrew + "</a>",
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>שלום</a>")},
        {"<?xml version='1.0' encoding='utf8' ?><a>" + hebrew + "</a>",
            QStringLiteral("<?xml version='1.0' encoding='utf8' ?><a>שלום</a>")},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\x28</a>", std::nullopt}, // not UTF-8 after all
    };
    // The decoded text keeps its declaration, and "utf8" without the hyphen counts as UTF-8. Bytes
    // that break the declared encoding give no value at all, rather than a text with replacement
    // characters.
    for (const auto& c : cases)
        EXPECT_EQ(WXmlNode::DecodeFileBytes(c.bytes), c.text) << c.bytes.constData();
}

TEST(WXmlNodeTest, ErrorPositionIsLineAndColumn)
{
    WXmlNode::ParseResult result;
    WXmlNode::ParseString(QStringLiteral("<a>\n  <b>\n   &bad;</b></a>"), result);
    EXPECT_EQ(result.error, WXmlNode::UnknownEntity);
    EXPECT_EQ(result.line, 3);
    EXPECT_EQ(result.column, 4);
}

TEST(WXmlNodeTest, DeclarationStaysOpenAtTheTop)
{
    WXmlNode::ParseResult result;
    // The text is already decoded, so the UTF-16 it declares is merely an attribute to read. The
    // root element becomes a child of the declaration, not its sibling.
    const WXmlNode top = WXmlNode::ParseString(
        QStringLiteral("<?xml version=\"1.0\" encoding='UTF-16'?>\n<root a=1 B=\"two\" flag><s/></root>"), result);
    ASSERT_EQ(result.error, 0);
    EXPECT_TRUE(top.isDeclaration());
    EXPECT_EQ(top.name(), "xml");
    EXPECT_EQ(top.attributeText("encoding"), "UTF-16");
    ASSERT_EQ(top.childCount(), 1);
    const WXmlNode root = top.child(0);
    // Attribute names are found whatever their case, and a value may stand without quotes. The
    // valueless flag still counts, which makes three attributes.
    EXPECT_EQ(root.attributeText("A"), "1");
    EXPECT_EQ(root.attributeText("b"), "two");
    EXPECT_TRUE(root.attribute("flag") == std::nullopt) << "an attribute without a value has none";
    EXPECT_EQ(root.attributeCount(), 3);
    // An index past the last child gives an empty node, not a failure.
    EXPECT_TRUE(root.child(5).isEmpty());
    EXPECT_EQ(root.child(0).parent().name(), "root");
}

TEST(WXmlNodeTest, TextsAndClearSections)
{
    WXmlNode::ParseResult result;
    const WXmlNode top = WXmlNode::ParseString(
        QStringLiteral("<e>  one &lt;two&gt; <![CDATA[<raw & text>]]> three <!-- c -->four<PRE>kept</PRE></e>"),
        result);
    ASSERT_EQ(result.error, 0);
    EXPECT_EQ(top.textCount(), 2);
    // Each piece of text is trimmed and its entities decoded. The comment splits " three " from
    // "four" without ending the text, so the trimmed pieces join as "threefour". The CDATA section
    // does end it, which makes two texts.
    EXPECT_EQ(top.text(0), "one <two>");
    EXPECT_EQ(top.text(1), "threefour");
    ASSERT_EQ(top.clearSectionCount(), 2);
    // Clear sections keep their content as written: the ampersand and angle brackets are neither
    // decoded nor parsed. PRE is treated as such a section too, not as a child element.
    EXPECT_EQ(top.clearSection(0).content, "<raw & text>");
    EXPECT_EQ(top.clearSection(1).openTag, "<PRE>");
}

} // namespace
