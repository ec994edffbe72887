/*
 * Compares whole written texts, byte for byte, with what the document, its elements, the entity
 * functions and the parser should give. The document tests build a tree by hand or parse one, set
 * the compact layout where it is wanted, and write it out with ToUtf8. The entity tests run
 * XmlEscape and XmlResolveEntities over tables of strings. The element and parser tests read the
 * parsed tree back through its counts, names and indexes, with malformed input among the cases.
 */
#include <gtest/gtest.h>

#include "core/XmlDocument.h"
#include "core/XmlEntities.h"
#include "core/XmlParser.h"

namespace {

const QByteArray declaration = XmlHeader::DefaultDeclaration;

// The tab layout ends each line with CR LF and indents by one tab per level. An element that holds
// only text stays on one line with its end tag.
QByteArray reportLayout() { return declaration + "\r\n<Report>\r\n\t<Count Type=\"Int32\">5</Count>\r\n</Report>\r\n"; }

// Builds by hand the tree that reportLayout() spells out, so the two have to be changed together.
// AddChild takes the element over and returns a plain pointer to it, which stays usable because
// the parent now holds it.
std::unique_ptr<XmlElement> reportTree()
{
    auto report = std::make_unique<XmlElement>(QStringLiteral("Report"));
    XmlElement* count = report->AddChild(std::make_unique<XmlElement>(QStringLiteral("Count")));
    count->AddAttribute(QStringLiteral("Type"), QStringLiteral("Int32"));
    count->AddText("5");
    return report;
}

// One trip through parser and writer. The compact flags go on after Parse, because they are set on
// the root that the parse has just left in the document.
QByteArray parseAndWrite(const QByteArray& text, bool compact)
{
    XmlDocument document;
    document.Clear();
    document.Parse(text);
    if (compact)
        document.Root()->SetExportFlags();
    return document.ToUtf8();
}

} // namespace

TEST(XmlDocument, NewDocumentIsTheDeclarationAndAnEmptyRoot)
{
    // A document has a root named "root" before anything is parsed or set, so Root() can be used
    // at once, as later tests do.
    XmlDocument document;
    EXPECT_EQ(declaration + "\r\n<root />\r\n", document.ToUtf8());
}

TEST(XmlDocument, WritesTheTabLayout)
{
    XmlDocument document;
    document.SetRoot(reportTree());
    EXPECT_EQ(reportLayout(), document.ToUtf8());
}

TEST(XmlDocument, WritesTheCompactLayout)
{
    XmlDocument document;
    document.SetRoot(reportTree());
    // The compact layout drops the break after the declaration and at the end of the text as well
    // as those between elements.
    document.Root()->SetExportFlags();
    EXPECT_EQ(declaration + "<Report><Count Type=\"Int32\">5</Count></Report>", document.ToUtf8());
}

TEST(XmlDocument, AnEmptyElementEndsItsLineEvenInTheCompactLayout)
{
    XmlDocument document;
    document.SetRoot(reportTree());
    // The element gets an attribute but neither text nor children, so it is written as a
    // self-closing tag. That form brings its own CR LF, and the parent's end tag follows right
    // after the break.
    XmlElement* name = document.Root()->AddChild(std::make_unique<XmlElement>(QStringLiteral("Name")));
    name->AddAttribute(QStringLiteral("Type"), QStringLiteral("String"));
    document.Root()->SetExportFlags();
    EXPECT_EQ(declaration + "<Report><Count Type=\"Int32\">5</Count><Name Type=\"String\" />\r\n</Report>",
        document.ToUtf8());
}

TEST(XmlDocument, BothLayoutsRoundTripByteForByte)
{
    // Both empty elements here carry the line break that the compact layout puts after a
    // self-closing tag. Without it the text would not come back byte for byte.
    const QByteArray compact = declaration
        + "<Velmo2Settings><Count Type=\"Int32\">5</Count><Title Type=\"String\" Name=\"Title\">A&amp;B</Title>"
          "<Empty Type=\"String\" Name=\"Empty\" />\r\n<Nested Type=\"Serializable\"><root />\r\n</Nested>"
          "</Velmo2Settings>";
    // Mixes text, children, comments and CDATA under one parent, so their order has to be kept as
    // well as their content. The reference &#1488; must come back as a reference: the tree keeps
    // text in its written form and does not replace it by the letter while parsing.
    const QByteArray mixed = declaration
        + "\r\n<!--before-->\r\n<A x=\"1\" y=\"&lt;2&gt;\">\r\n\t<!--note-->\r\n\tfirst\r\n\t<B>inner</B>\r\n"
          "\tsecond\r\n\t<![CDATA[raw <text> & more]]>\r\n\t<C />\r\n\t<D>\r\n\t\t<E>&#1488;</E>\r\n\t</D>\r\n"
          "</A>\r\n<!--after-->\r\n";
    EXPECT_EQ(reportLayout(), parseAndWrite(reportLayout(), false));
    EXPECT_EQ(compact, parseAndWrite(compact, true));
    EXPECT_EQ(mixed.toStdString(), parseAndWrite(mixed, false).toStdString());
}

TEST(XmlDocument, AnotherDeclarationSurvivesAParse)
{
    // The declaration that was read replaces the default one when the document is written again.
    const QByteArray text = "<?xml version=\"1.1\"?>\r\n<a />\r\n";
    EXPECT_EQ(text, parseAndWrite(text, false));
}

TEST(XmlDocument, ParseSkipsAByteOrderMark)
{
    // The three bytes of the UTF-8 mark are dropped in reading and are not written back, so the
    // expected text has none.
    EXPECT_EQ(reportLayout(), parseAndWrite("\xEF\xBB\xBF" + reportLayout(), false));
}

TEST(XmlDocument, ParseWideOfAnEmptyTextGivesTheNewDocument)
{
    XmlDocument document;
    // The first parse leaves a tree behind, so the second shows that an empty text clears it and
    // does not just return early.
    document.ParseWide(QStringLiteral("<a><b /></a>"));
    document.ParseWide(QString());
    EXPECT_EQ(XmlDocument().ToUtf8(), document.ToUtf8());
}

TEST(XmlDocument, HebrewTextRoundTripsThroughTheWideForm)
{
    XmlDocument document;
    // The quotation marks matter as much as the Hebrew: they have to come back as plain characters
    // from TextAsString, whatever form they take in the written text.
    document.Root()->AddText(QStringLiteral("בית כנסת \"אור\"").toUtf8());
    XmlDocument reread;
    reread.ParseWide(document.ToWideString());
    EXPECT_EQ(QStringLiteral("בית כנסת \"אור\""), reread.Root()->TextAsString(0));
}

TEST(XmlEntities, EscapesEveryAmpersand)
{
    // An ampersand is escaped even where it starts something that looks like a reference.
    // "R&#38;D" becomes "R&amp;#38;D"; left alone, it would be read back as "R&D".
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"a<b & c", "a&lt;b &amp; c"},
        {"R&#38;D", "R&amp;#38;D"},
        {"cut at &#x", "cut at &amp;#x"},
        {"\"quoted\" 'single' >", "&quot;quoted&quot; &apos;single&apos; &gt;"},
        {"שלום", "שלום"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QByteArray(c.written), XmlEscape(c.text)) << c.text;
        // Resolving has to be the exact inverse of escaping for each of these texts.
        EXPECT_EQ(QByteArray(c.text), XmlResolveEntities(XmlEscape(c.text))) << c.text;
    }
}

TEST(XmlEntities, ResolvesTheReferencesOfOlderStoredText)
{
    // Decimal and hexadecimal references become UTF-8: 1488 is 0x5D0, which gives the bytes D7 90.
    // The x may be of either case, but names may not, so &AMP; stays as it is. Unknown names and
    // references without digits are left untouched, while a missing semicolon after digits is
    // forgiven. Zero and numbers beyond Unicode give the replacement character, EF BF BD.
    const struct {
        const char* written;
        QByteArray text;
    } cases[] = {
        {"&#1488;", "\xD7\x90"},
        {"&#x5D0;", "\xD7\x90"},
        {"&#X5d0;x", "\xD7\x90x"},
        {"R&#38;D", "R&D"},
        {"&amp;&quot;&apos;&lt;&gt;", "&\"'<>"},
        {"&foo;", "&foo;"},
        {"&AMP;", "&AMP;"},
        {"a & b", "a & b"},
        {"&#;rest", "&#;rest"},
        {"&#xrest", "&#xrest"},
        {"ends &#", "ends &#"},
        {"&#65", "A"},
        {"&#128512;", "\xF0\x9F\x98\x80"},
        {"&#99999999999999;", "\xEF\xBF\xBD"},
        {"&#0;", "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, XmlResolveEntities(c.written)) << c.written;
}

TEST(XmlElement, TextContentIsTrimmedAndBlankContentIsDropped)
{
    XmlDocument document;
    // The blanks and the line break around the 5 are cut off. The second element holds nothing but
    // blanks, so it ends up with no text entry at all, not with an empty one.
    document.Parse(QByteArray("<a><v>  5 \r\n</v><w>   </w></a>"));
    XmlElement* root = document.Root();
    ASSERT_EQ(2, root->ChildCount());
    ASSERT_EQ(1, root->Child(0)->TextCount());
    EXPECT_EQ(QStringLiteral("5"), root->Child(0)->TextAsString(0));
    EXPECT_EQ(0, root->Child(1)->TextCount());
}

TEST(XmlElement, ReadsTextsAsNumbersAndBytes)
{
    XmlElement element;
    // Four texts on one element, read by index below. Numbers take the leading digits, so "12abc"
    // gives 12, and -1 read as unsigned wraps to 4294967295. Hex is read in pairs of either case,
    // so "00AbC" gives 00 AB and the odd C is dropped.
    element.AddText("12abc");
    element.AddText("-1");
    element.AddText("00AbC");
    // The length is given because the constructor would otherwise stop at the zero byte. The bytes
    // are written as 616200, and reading them as a string ends at that zero.
    element.AddTextFromBytes(QByteArray("ab\0", 3));
    EXPECT_EQ(12, element.TextAsInt(0));
    EXPECT_EQ(4294967295u, element.TextAsUInt(1));
    EXPECT_EQ(QByteArray("\x00\xAB", 2), element.TextAsBytes(2));
    EXPECT_EQ(QByteArray("616200"), element.WrittenText(3));
    EXPECT_EQ(QStringLiteral("ab"), element.TextAsHexString(3));
}

TEST(XmlElement, FindsAttributesByResolvedName)
{
    XmlDocument document;
    // The name x comes twice: the search finds the first, while both keep their own index. Names
    // are compared after their entities are resolved. The attribute in single quotes is not
    // recorded, which leaves three.
    document.Parse(QByteArray("<a x=\"1\" y&amp;z=\"2\" x=\"3\" s='4' />"));
    XmlElement* root = document.Root();
    EXPECT_EQ(0, root->FindAttribute("x"));
    EXPECT_EQ(1, root->FindAttribute("y&z"));
    EXPECT_EQ(-1, root->FindAttribute("s"));
    EXPECT_EQ(3, root->AttributeCount());
    EXPECT_EQ(QStringLiteral("3"), root->AttributeValue(2));
}

TEST(XmlParser, MalformedTextGivesWhatTreeItCan)
{
    // Where the top element never closes, the result is an empty element named "root". Several
    // top-level elements become children of such a root. End tags are matched by counting, so </x>
    // closes <a>, while one missing end tag inside leaves the outermost element open.
    const struct {
        QByteArray text;
        const char* rootName;
        int children;
    } cases[] = {
        {"", "root", 0},
        {"no markup at all", "root", 0},
        {"<", "root", 0},
        {"<a", "root", 0},
        {"<a b=\"", "root", 0},
        {"<a><b></b>", "root", 0}, // the root's end tag is missing
        {"<A /><B />", "root", 2}, // two top-level elements
        {"<A></A><B></B>", "root", 2},
        {"</a>", "root", 0},
        {"<a><b><c></b></a>", "root", 0}, // unbalanced inside: counted, not compared
        {"<a><b /><c><d></c></a>", "root", 0},
        {"<a><b /></x>", "a", 1}, // end tags are not compared by name
        {"<a><!--", "root", 0},
        {"<a><![CDATA[", "root", 0},
        {"<?xml", "root", 0},
        {"<a>&#x</a>", "a", 0},
        {"<a></b></a>", "a", 0},
        {"<a><b>1</b><c x=\"1></c><d /></a>", "root", 0},
    };
    for (const auto& c : cases) {
        XmlDocument document;
        document.Parse(c.text);
        // The root must exist for any input; the lines below use it without a check.
        ASSERT_NE(nullptr, document.Root()) << c.text.constData();
        EXPECT_EQ(QString::fromLatin1(c.rootName), document.Root()->Name()) << c.text.constData();
        EXPECT_EQ(c.children, document.Root()->ChildCount()) << c.text.constData();
        // The result is not compared. The call makes sure that whatever tree was left can also be
        // written.
        document.ToUtf8();
    }
}

TEST(XmlParser, AnUnbalancedElementDropsTheRestOfItsParent)
{
    XmlDocument document;
    // Three elements are still open after </a> and only two end tags follow: <c> takes </b>, and
    // <b> takes </r>.
    document.Parse(QByteArray("<r><a>1</a><b><c></b></r>"));
    // <b> balances on </r>, so the root itself never closes.
    EXPECT_EQ(QStringLiteral("root"), document.Root()->Name());

    // The same document is parsed again, so the new tree has to replace the old one. Comments are
    // counted apart from child elements.
    document.Parse(QByteArray("<r><a>1</a><b>2</b><!-- x --></r>"));
    EXPECT_EQ(2, document.Root()->ChildCount());
    EXPECT_EQ(1, document.Root()->CommentCount());
}

TEST(XmlParser, NestingBeyondTheLimitIsDroppedNotACrash)
{
    const int depth = 20000;
    const QByteArray text = QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
    XmlDocument document;
    document.Parse(text);
    int levels = 0;
    // Goes down the first children one step at a time, without recursion. A chain of MaxDepth
    // elements has MaxDepth - 1 steps, hence the value expected below. The outer levels survive;
    // what lies deeper is dropped.
    for (const XmlElement* element = document.Root(); element->ChildCount(); element = element->Child(0))
        ++levels;
    EXPECT_EQ(QStringLiteral("a"), document.Root()->Name());
    EXPECT_EQ(XmlParser::MaxDepth - 1, levels);
}

TEST(XmlParser, CommentsOutsideTheRootBelongToTheProlog)
{
    const QByteArray text = declaration + "<!--one--><a /><!--two-->";
    XmlDocument document;
    document.Parse(text);
    document.Root()->SetExportFlags();
    // The last ten characters are "<!--two-->". The one added line break comes from the
    // self-closing root, which ends its line in the compact layout too; the comments add none.
    EXPECT_EQ(text.left(text.size() - 10) + "\r\n<!--two-->", document.ToUtf8());
}
