/*
 * Feeds short RTF texts to an RtfInterpreter and checks the element tree it builds or the error it
 * raises. Most cases are rows of two tables that share one parameterized test: the read helper
 * turns either outcome into a string, so a row needs just an input and an expected text. Separate
 * tests look at what the dumped tree cannot show, such as tag values, group destinations, the
 * state after a failed read and the limit on nesting.
 */
#include "RtfTestSupport.h"

#include "rtf/RtfException.h"
#include "rtf/RtfInterpreter.h"

#include <gtest/gtest.h>

using namespace RtfConversionTools;

namespace {

// The tree of the text, or the error text the reader raised.
QString read(const QString& rtf)
{
    // A new interpreter for each text, so no code page, font table or tree carries over from one
    // case to the next.
    RtfInterpreter interpreter;
    try {
        interpreter.ParseRtf(rtf);
    } catch (const RtfException& e) {
        // The prefix keeps an error apart from a tree, which starts with a brace. Exceptions of
        // other types are not caught and fail the test.
        return "error: " + e.text();
    }
    return rtftest::dumpTree(*interpreter.GetRootGroup());
}

// The name becomes part of the test's name in GoogleTest, so it must be unique within its table
// and made of letters, digits and underscores only.
struct ReadCase {
    const char* name;
    QString rtf;
    QString expected;
};

class RtfReaderCases : public testing::TestWithParam<ReadCase> { };

TEST_P(RtfReaderCases, ReadsTreeOrRaisesItsText) { EXPECT_EQ(read(GetParam().rtf), GetParam().expected); }

const ReadCase kTrees[] = {
    {"SpaceAfterWordIsConsumed", R"({\rtf1 })", R"({\rtf1})"},
    {"TextBetweenTags", R"({\rtf1 Hello\par})", R"({\rtf1 "Hello" \par})"},
    {"LineEndsAreSkipped", "{a\r\nb}", R"({"ab"})"},
    {"TabCharacterIsTabTag", "{a\tb}", R"({"a" \tab "b"})"},
    {"EscapedBracesAndBackslash", R"({\{\}\\})", R"({"{}\"})"},
    {"ControlSymbols", R"({\~\-\_\:\|})", R"({\~ \- \_ \: \|})"},
    {"EscapedLineEndIsParagraph", "{a\\\nb}", R"({"a" \par "b"})"},
    {"ExtensionDestination", R"({\*\generator x;})", R"({\* \generator "x;"})"},
    {"NegativeParameter", R"({\li-720 x})", R"({\li-720 "x"})"},
    {"WordEndsAtBrace", R"({\b{\par}})", R"({\b {\par}})"},
    {"NonLetterAfterBackslashGivesEmptyTag", R"({\@x})", R"({\ "@x"})"},
    {"HexInDocumentCodePage", R"({\ansi\ansicpg1252 \'e9})", R"({\ansi \ansicpg1252 "é"})"},
    {"HexInHebrewDocument", R"({\ansi\ansicpg1255 \'e0})", R"({\ansi \ansicpg1255 "א"})"},
    {"HexRunDecodedTogether", R"({\ansicpg1255 \'f9\'ec\'e5\'ed})", R"({\ansicpg1255 "שלום"})"},
    {"DoubleByteCodePage", R"({\ansicpg932 \'82\'a0})", R"({\ansicpg932 "あ"})"},
    {"OtherSingleByteCodePages", R"({\ansicpg1251 \'e4{\ansicpg1253 \'e1}{\pc \'82}})",
        R"({\ansicpg1251 "д" {\ansicpg1253 "α"} {\pc "é"}})"},
    {"CodePageWordOnlyAmongFirstFourTags", R"({\rtf1\a\b\c\ansicpg1255 \'e0})", R"({\rtf1 \a \b \c \ansicpg1255 "à"})"},
    {"FontCodePageFollowsGroups",
        R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset177 David;}}{\f1\'e0}\'e0})",
        R"({\rtf1 \ansi \ansicpg1252 {\fonttbl {\f0 "Arial;"} {\f1 \fcharset177 "David;"}} {\f1 "א"} "à"})"},
    {"SymbolCharsetReadAs1252", R"({\rtf1{\fonttbl{\f1\fcharset2 Symbol;}}{\f1\'b7}})",
        R"({\rtf1 {\fonttbl {\f1 \fcharset2 "Symbol;"}} {\f1 "·"}})"},
    {"UnicodeSkipsFallback", R"({\u1488?})", R"({"א"})"},
    {"UnicodeSpaceBeforeFallback", R"({\u1488 ?})", R"({"א"})"},
    {"UnicodeWithoutFallback", R"({\uc0\u1488?})", R"({"א?"})"},
    {"UnicodeFallbackIsHexEscape", R"({\u1488\'3f})", R"({"א"})"},
    {"UnicodeBeforeBraceSkipsNothing", R"({\u1488})", R"({"א"})"},
    {"UnicodeSkipCountTwo", R"({\uc2\u1488ab})", R"({"א"})"},
    {"UnicodeNegativeIsLow16Bits", R"({\u-4064?})", QString("{\"") + QChar(0xF020) + "\"}"},
    {"UnicodeSkipCountRestoredByGroup", R"({{\uc0\u1488?}\u1488?})", R"({{"א?"} "א"})"},
    {"UnicodeJoinsWithText", R"({a\u1488?b})", R"({"aאb"})"},
    {"ZeroEndsTheText", QString("{a}") + QChar(0) + "garbage", R"({"a"})"},
};
INSTANTIATE_TEST_SUITE_P(
    Trees, RtfReaderCases, testing::ValuesIn(kTrees), [](const auto& info) { return std::string(info.param.name); });

const ReadCase kErrors[] = {
    {"SkipCountAboveTen", R"({\uc11 x})", "error: invalid unicode skip count"},
    {"SkipCountWithoutParameter", R"({\uc x})", "error: invalid unicode skip count"},
    {"HexDigitMissingAtEnd", R"({\'4)", "error: invalid hex digit after"},
    {"HexDigitInvalid", R"({\'zz})", "error: invalid hex digit after"},
    {"BackslashAtEnd", "{\\", "error: unexpected end of file while examining next character"},
    {"EndInsideControlWord", R"({\par)", "error: unexpected end of file while examining next character"},
    {"EndInsideUnicodeFallback", R"({\uc2\u1488a)", "error: unexpected end of file while examining next character"},
    {"EmptyText", "", "error: no rtf content"},
    {"BlanksOnly", "   ", "error: no rtf content"},
    {"TooManyClosingBraces", "}", "error: improper nesting of braces: too many"},
    {"GroupLeftOpen", R"({\rtf1 x)", "error: improper nesting of braces: too few"},
    {"TwoRootGroups", R"({\rtf1 a}{\b b})", "error: invalid state: multiple root level groups"},
    {"TextOnRootLevel", R"(x{\rtf1})", "error: a text cannot appear on root level, must be child of a group: '{0}'"},
    {"TagOnRootLevel", R"(\rtf1{})", "error: a tag cannot appear on root level, must be child of a group"},
};
INSTANTIATE_TEST_SUITE_P(
    Errors, RtfReaderCases, testing::ValuesIn(kErrors), [](const auto& info) { return std::string(info.param.name); });

TEST(RtfReader, TagKeepsNameParameterAndValue)
{
    // A value of -1 stands both for a tag without a parameter and for a number that does not fit
    // an int, such as 99999999999. The value text tells them apart: it is empty in the first case
    // and keeps the digits in the second.
    struct Case {
        QString rtf;
        QString name, valueText, fullName;
        int value;
    } cases[] = {
        {R"({\rtf1})", "rtf", "1", "rtf1", 1},
        {R"({\li-720})", "li", "-720", "li-720", -720},
        {R"({\fs99999999999})", "fs", "99999999999", "fs99999999999", -1},
        {R"({\par})", "par", "", "par", -1},
        {R"({\~})", "~", "", "~", -1},
    };
    for (const auto& c : cases) {
        RtfInterpreter interpreter;
        interpreter.ParseRtf(c.rtf);
        // The cast is unchecked, so every input here must begin its group with a control word or
        // symbol.
        const auto& tag = static_cast<const RtfTag&>(interpreter.GetRootGroup()->contents()[0]);
        EXPECT_EQ(tag.name(), c.name) << c.rtf.toStdString();
        EXPECT_EQ(tag.valueText(), c.valueText) << c.rtf.toStdString();
        EXPECT_EQ(tag.fullName(), c.fullName) << c.rtf.toStdString();
        EXPECT_EQ(tag.value(), c.value) << c.rtf.toStdString();
    }
}

// The first child decides: a tag gives its name without the number, so \f0 gives "f", while a
// leading text or group gives an empty destination. After \* the tag that follows gives the name;
// if a group follows instead, the name stays "*", but the group still counts as an extension.
TEST(RtfReader, GroupDestinations)
{
    struct Case {
        QString rtf;
        QString destination;
        bool extension;
    } cases[] = {
        {R"({\*\generator x;})", "generator", true},
        {R"({\fonttbl{\f0 Arial;}})", "fonttbl", false},
        {R"({\f0 Arial;})", "f", false},
        {R"({text\b})", "", false},
        {R"({{\b}\i})", "", false},
        {R"({\*{\b}})", "*", true},
        {"{}", "", false},
    };
    for (const auto& c : cases) {
        RtfInterpreter interpreter;
        interpreter.ParseRtf(c.rtf);
        EXPECT_EQ(interpreter.GetRootGroup()->GetDestination(), c.destination) << c.rtf.toStdString();
        EXPECT_EQ(interpreter.GetRootGroup()->IsExtensionDestination(), c.extension) << c.rtf.toStdString();
    }
}

TEST(RtfReader, NullTextRaisesArgumentError)
{
    // A default QString is null, which is reported differently from the empty but not null text in
    // the error table.
    RtfInterpreter interpreter;
    try {
        interpreter.ParseRtf(QString());
        // Without this the test would pass when nothing is raised, as the only check sits in the
        // catch block.
        FAIL() << "no error raised";
    } catch (const RtfException& e) {
        EXPECT_EQ(e.text(), "argument [rtfTextSource] is NULL!");
    }
}

TEST(RtfReader, FailedReadKeepsNoTreeAndInterpreterStaysUsable)
{
    RtfInterpreter interpreter;
    interpreter.ParseRtf(R"({\rtf1 a})");
    // Makes sure there is a tree to lose, so that the null below shows the failed read dropped it.
    ASSERT_NE(interpreter.GetRootGroup(), nullptr);
    // Two groups are opened and one is closed, so the error comes only at the end of the text,
    // after elements were already read.
    EXPECT_THROW(interpreter.ParseRtf(R"({\rtf1 {\b a})"), RtfException);
    EXPECT_EQ(interpreter.GetRootGroup(), nullptr);
    interpreter.ParseRtf(R"({\rtf1 b})");
    EXPECT_EQ(rtftest::dumpTree(*interpreter.GetRootGroup()), R"({\rtf1 "b"})");
}

TEST(RtfReader, NestingIsCappedSoDeepInputCannotExhaustTheStack)
{
    // The braces are balanced at any depth, so depth is the only thing that can be wrong with the
    // text.
    const auto nested = [](int depth) { return QString(depth, u'{') + "x" + QString(depth, u'}'); };
    // The limit itself is still allowed and one level more is refused. This also exercises
    // dumpTree, which calls itself once for each level.
    EXPECT_FALSE(read(nested(RtfReader::kMaxNestingLevel)).startsWith("error"));
    EXPECT_EQ(read(nested(RtfReader::kMaxNestingLevel + 1)), "error: improper nesting of braces: too deep");
    EXPECT_EQ(read(nested(100000)), "error: improper nesting of braces: too deep");
}

// Only the undefined byte is replaced: e0, decoded in the same run, still becomes its Hebrew
// letter.
TEST(RtfReader, UndefinedBytesOfACodePageBecomeReplacementCharacters)
{
    // 0xCA is not defined in Windows-1255.
    EXPECT_EQ(read(R"({\ansicpg1255 \'ca\'e0})"), QString("{\\ansicpg1255 \"") + QChar(0xFFFD) + "א\"}");
}

} // namespace
