/*
 * Runs short RTF texts through the interpreter and then through RtfHtmlConverter, and compares the
 * HTML, mostly character by character. Most cases sit in one table that is run with default
 * settings, while the later tests switch on one setting at a time. The expected texts include
 * attribute order and line ends, so a harmless-looking change in the writer shows up in many cases
 * at once. The last test checks the nesting of the tags instead of their exact text.
 */
#include "RtfTestSupport.h"

#include "rtf/RtfHtmlConverter.h"
#include "rtf/RtfInterpreter.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace RtfConversionTools;

namespace {

// Both constants of this header's kind must stand above the case table, which is built from them
// at start-up in the order of the file. The closing blank ends the \fs22 word, so body text can be
// added directly behind it. Colour 1 is red and colour 2 is yellow; entry 0 is the empty one
// before the first semicolon.
const QString kHeader = R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil Calibri;}{\f1\fnil\fcharset2 Symbol;}})"
                        R"({\colortbl ;\red255\green0\blue0;\red255\green255\blue0;}\viewkind4\pard\fs22 )";

// The settings the letters window converts with.
RtfHtmlConverterSettings letterSettings() { return RtfHtmlConverterSettings {}; }

QString htmlOf(const QString& rtf, const RtfHtmlConverterSettings& settings = letterSettings())
{
    // The result owns the document and the converter is given a bare pointer to it, so the result
    // has to live until Convert() has returned.
    auto result = rtftest::interpret(rtf);
    // A failed interpretation is turned into text, so the comparison fails with the reason in view
    // instead of using a null document.
    if (!result.document)
        return "error: " + result.error;
    RtfHtmlConverter converter(result.document.get(), settings);
    return converter.Convert();
}

// The tag that text in the header's own font and size gets: \fs22 counts half points and gives
// 11pt. The white background is written out, while the black text colour is not.
const QString kSpan = R"(<span style="background-color:#ffffff;font-family:Calibri;font-size:11pt;">)";

struct HtmlCase {
    const char* name;
    QString rtf;
    QString html;
};

class RtfHtmlCases : public testing::TestWithParam<HtmlCase> { };

TEST_P(RtfHtmlCases, WritesHtml) { EXPECT_EQ(htmlOf(GetParam().rtf), GetParam().html); }

const HtmlCase kCases[] = {
    {"HebrewLetterFromTheWindowsEditor",
        R"({\rtf1\ansi\ansicpg1255\deff0{\fonttbl{\f0\fnil\fcharset177 Arial;}}{\*\generator Riched20 10.0.19041}\viewkind4\uc1\pard\rtlpar\qr\f0\rtlch\fs24\'f9\'ec\'e5\'ed\par})",
        "<div style=\"direction:rtl;\" align=\"right\"><span "
        "style=\"background-color:#ffffff;font-family:Arial;font-size:12pt;\">שלום</span></div>\n"},
    {"Paragraph", kHeader + R"(Hello\par})",
        R"(<div style="direction:ltr;" align="left">)" + kSpan + "Hello</span></div>\n"},
    {"BoldRunTakesPendingParagraphAttributes", kHeader + R"(Hello \b World\par})",
        R"(<div style="direction:ltr;" align="left">)" + kSpan
            + "Hello </span>"
              R"(<b style="direction:ltr;" align="left">)"
            + kSpan + "World</span></b></div>\n"},
    {"EmptyParagraph", kHeader + R"(a\par\par})",
        R"(<div style="direction:ltr;" align="left">)" + kSpan + "a</span></div>\n<div>&nbsp;</div>\n"},
    {"LineBreak", kHeader + R"(a\line b\par})",
        R"(<div style="direction:ltr;" align="left">)" + kSpan
            + "a</span><br/>"
              R"(<span style="direction:ltr;background-color:#ffffff;font-family:Calibri;font-size:11pt;" align="left">)"
              "b</span></div>\n"},
    {"ColourOrderAndBlackNotWritten", kHeader + R"(\cf1\highlight2 a\par})",
        "<div style=\"direction:ltr;\" align=\"left\"><span style=\"color:#ff0000;background-color:#ffff00;"
        "font-family:Calibri;font-size:11pt;\">a</span></div>\n"},
    {"Escaping", kHeader + R"(a<b & 'c' "d"\par})",
        R"(<div style="direction:ltr;" align="left">)" + kSpan
            + "a&lt;b &amp; &#39;c&#39; &quot;d&quot;</span></div>\n"},
    {"OddSizeRoundsDown", kHeader + R"(\fs21 a\par})",
        "<div style=\"direction:ltr;\" align=\"left\"><span style=\"background-color:#ffffff;"
        "font-family:Calibri;font-size:10pt;\">a</span></div>\n"},
    {"HiddenTextWritesNothing", kHeader + R"(\v secret\v0\par})", "<div>&nbsp;</div>\n"},
    {"SpecialWordsWriteNothingButCharactersDo",
        kHeader + QString(R"(\tab\emdash\bullet\lquote a\u8212?)") + QChar(0x2022) + R"(\par})",
        R"(<div style="direction:ltr;" align="left">)" + kSpan + "a—•</span></div>\n"},
    {"NumberedList", kHeader + R"({\pntext 1.\tab}One\par{\pntext 2.\tab}Two\par After\par})",
        R"(<ol style="direction:ltr;" align="left"><li><span style="direction:ltr;background-color:#ffffff;font-family:Calibri;font-size:11pt;" align="left">One</span></li>)"
        "\n"
        R"(<li style="direction:ltr;" align="left"><span style="direction:ltr;background-color:#ffffff;font-family:Calibri;font-size:11pt;" align="left">Two</span></li>)"
        "\n</ol>\n"
        R"(<div style="direction:ltr;" align="left">)"
            + kSpan + "After</span></div>\n"},
    {"BulletsAlsoGiveOrderedList", kHeader + R"({\pntext\f1\'b7\tab}Item\par})",
        R"(<ol style="direction:ltr;" align="left"><li><span style="direction:ltr;background-color:#ffffff;font-family:Calibri;font-size:11pt;" align="left">Item</span></li>)"
        "\n</ol>\n"},
    {"PicturesAreCountedButNotWritten", kHeader + R"({\pict\pngblip\picwgoal2880\pichgoal1440 89}})", ""},
    {"LastParagraphIsClosed", kHeader + R"(Hello})",
        R"(<div style="direction:ltr;" align="left">)" + kSpan + "Hello</span></div>\n"},
};
// The name of each case becomes part of the test's name, so it has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Letters, RtfHtmlCases, testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

TEST(RtfHtmlConverter, DocumentDirectionStaysLeftToRightWithoutRtldoc)
{
    // \rtlpar turns only the paragraph around. The direction of the document changes with \rtldoc,
    // as the second text shows.
    auto result = rtftest::interpret(
        R"({\rtf1\ansi\ansicpg1255\deff0{\fonttbl{\f0\fnil\fcharset177 Arial;}}\viewkind4\pard\rtlpar x\par})");
    EXPECT_EQ(result.document->documentDirection, RtfTextDirection::LeftToRight);
    auto rtl = rtftest::interpret(R"({\rtf1\deff0{\fonttbl{\f0 Arial;}}\viewkind4\rtldoc x\par})");
    EXPECT_EQ(rtl.document->documentDirection, RtfTextDirection::RightToLeft);
}

TEST(RtfHtmlConverter, SpacesAsNonBreaking)
{
    RtfHtmlConverterSettings settings;
    settings.spacesAsNbsp = true;
    EXPECT_EQ(htmlOf(kHeader + R"(a b\par})", settings),
        R"(<div style="direction:ltr;" align="left"><span style="background-color:#ffffff;font-family:Calibri;font-size:11pt;">a&nbsp;b</span></div>)"
        "\n");
}

TEST(RtfHtmlConverter, HiddenTextWhenAsked)
{
    RtfHtmlConverterSettings settings;
    settings.includeHiddenText = true;
    // The same words give only an empty paragraph with the default settings, as the
    // HiddenTextWritesNothing case shows.
    EXPECT_TRUE(htmlOf(kHeader + R"(\v secret\par})", settings).contains("secret"));
}

TEST(RtfHtmlConverter, ParagraphsAsP)
{
    RtfHtmlConverterSettings settings;
    settings.paragraphsAsDiv = false;
    EXPECT_EQ(htmlOf(kHeader + R"(\par})", settings), "<p>&nbsp;</p>\n");
}

TEST(RtfHtmlConverter, ImagePlaceholdersNumberedInOrder)
{
    RtfHtmlConverterSettings settings;
    settings.writeImages = true;
    // Numbering starts at 0 and follows the order in the text. The first picture has only goal
    // sizes, so these are used, and they are written as they stand: 2880 stays 2880. The \qc
    // before the second picture shows on its own tag and not on the <div> around both.
    EXPECT_EQ(htmlOf(kHeader + R"({\pict\pngblip\picwgoal2880\pichgoal1440 89}\qc{\pict\jpegblip\picw5\pich6 ff}})",
                  settings),
        R"(<div><img width="2880" height="1440" src="{cid:0}" align="left" />)"
        R"(<img width="5" height="6" src="{cid:1}" align="center" /></div>)"
        "\n");
}

TEST(RtfHtmlConverter, LinksWhenTheWholeRunIsAnAddress)
{
    // The scheme may be in capitals and a port needs digits: ":8080" passes and a bare ":" does
    // not. A blank in the address or words before it rule out a link, because the whole text has
    // to match.
    struct Case {
        const char* text;
        bool link;
    } cases[] = {
        {"https://example.org/path/page.htm", true},
        {"http://example.org", true},
        {"HTTP://Example.org:8080/x", true},
        {"http://example.org:8080", true},
        {"http://example.org:/x", false},
        {"https://example.org/a b", false},
        {"see https://example.org", false},
        {"mailto://someone", true},
        {"ftp://example.org", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RtfHtmlConverter::IsLinkAddress(c.text), c.link) << c.text;

    RtfHtmlConverterSettings settings;
    settings.detectLinks = true;
    EXPECT_TRUE(htmlOf(kHeader + R"(https://example.org/a\par})", settings)
                    .contains(R"(<a href="https://example.org/a">https://example.org/a</a>)"));
}

TEST(RtfHtmlConverter, NoDocumentGivesEmptyText)
{
    // A null document is accepted by the constructor and gives empty text, not an error.
    RtfHtmlConverter converter(nullptr, letterSettings());
    EXPECT_EQ(converter.Convert(), "");
}

// The converter's output nests properly: every begun element is ended in order.
TEST(RtfHtmlConverter, OutputIsBalanced)
{
    // Bold and italic run on over the end of the first list item, and underline, the second item
    // and the list are still open when the text ends. The converter has to close them all by
    // itself.
    const QString rtf = kHeader + R"({\pntext 1.\tab}One\b\i bold\par{\pntext 2.\tab}Two\ul x)";
    const QString html = htmlOf(rtf + "}");
    QStringList stack;
    // The groups are the slash of an end tag, the name, and the slash of a tag that closes itself.
    // The middle part is matched lazily, since a greedy one would swallow the last slash and <br/>
    // would look like a begun element.
    static const QRegularExpression tag(R"(<(/?)([a-z]+)[^>]*?(/?)>)");
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        // An element that closes itself has no end tag to wait for, so it never goes on the stack.
        if (!match.captured(3).isEmpty())
            continue;
        if (match.captured(1).isEmpty()) {
            stack << match.captured(2);
        } else {
            // This has to stop the test, because takeLast() must not be called on an empty list.
            ASSERT_FALSE(stack.isEmpty()) << html.toStdString();
            EXPECT_EQ(stack.takeLast(), match.captured(2)) << html.toStdString();
        }
    }
    // Names left here belong to elements that were begun and never ended.
    EXPECT_TRUE(stack.isEmpty()) << html.toStdString();
}

} // namespace
