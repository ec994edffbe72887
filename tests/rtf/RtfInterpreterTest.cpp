/*
 * Interprets short RTF texts and checks what comes out: the sequence of visuals, the font and
 * colour tables, the document information and the shared text formats. The table of cases compares
 * a text dump of the visuals, and the later tests look at the document's fields directly. Many
 * cases pin down how broken input is handled, where the rest of a group is usually skipped and
 * what came before it is kept. An interpreter object carries some state from one run to the next,
 * which the last test relies on.
 */
#include "RtfTestSupport.h"

#include "rtf/RtfException.h"
#include "rtf/RtfInterpreter.h"

#include <gtest/gtest.h>

using namespace RtfConversionTools;

namespace {

// A header with fonts and colours, after which every tag is a body tag.
const QString kVisualHeader = R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil Arial;}{\f1\fnil\fcharset2 Symbol;}})"
                        R"({\colortbl ;\red255\green0\blue0;\red255\green255\blue0;}\viewkind4\pard )";

QString visualsOf(const QString& rtf)
{
    auto result = rtftest::interpret(rtf);
    // Text with the "error: " prefix means that no document was made. An empty expected value
    // therefore says that a document exists but holds no visuals. In the dump, the brackets after
    // a run list only what differs from plain text, so size 24, the normal one, is not shown.
    return result.document ? rtftest::dumpVisuals(*result.document) : "error: " + result.error;
}

struct VisualCase {
    const char* name;
    QString rtf;
    QString visuals;
};

class RtfInterpreterCases : public testing::TestWithParam<VisualCase> { };

TEST_P(RtfInterpreterCases, GivesVisuals) { EXPECT_EQ(visualsOf(GetParam().rtf), GetParam().visuals); }

const VisualCase kVisualCases[] = {
    {"FontsColoursAndRuns",
        R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil\fcharset0 Calibri;}}{\colortbl ;\red255\green0\blue0;}\viewkind4\pard\f0\fs22 Hi \cf1 there\cf0\par})",
        R"("Hi "(fs22) "there"(fs22 fg=ff0000) <par>)"},
    {"NoFontTableMeansNoDefaultFont", R"({\rtf1\b Bold})", ""},
    {"HeaderWordsBeforeFirstTextAreIgnored", R"({\rtf1{\fonttbl{\f0 Arial;}}\b Bold})", R"("Bold")"},
    {"GroupFormattingEndsWithGroup", kVisualHeader + R"({\b x}y})", R"("x"(b) "y")"},
    {"UndefinedFontSkipsRestOfItsGroup", kVisualHeader + R"(a{\f9 b}c\f9 d})", R"("ac")"},
    {"DuplicateFontSkipsWholeDocument", R"({\rtf1{\fonttbl{\f0 Arial;}{\f0 Times;}}{\colortbl ;}\pard x})", ""},
    {"ShapePictureWinsOverAlternative",
        kVisualHeader + R"({\*\shppict{\pict\pngblip\picw10\pich20 89}}{\nonshppict{\pict\wmetafile8\picw10\pich20 01}}})",
        "[img 10x20]"},
    {"AlternativePictureAlone", kVisualHeader + R"({\nonshppict{\pict\wmetafile8\picw10\pich20 01}}})", "[img 10x20]"},
    {"PictureGoalSizesOnly", kVisualHeader + R"({\pict\pngblip\picwgoal2880\pichgoal1440 89}})", "[img 2880x1440]"},
    {"PictureWithoutSizeIsNotAdded", kVisualHeader + R"(a{\pict\pngblip 89}b})", R"("a")"},
    {"ParagraphNumberGroup", kVisualHeader + R"({\pntext\f1 \'b7\tab}Item\par})",
        R"([pn] "·"(font=Symbol) [tab] [/pn] "Item" <par>)"},
    {"IgnoredDestinations",
        kVisualHeader
            + R"({\*\pn\pnlvlblt{\pntxtb x}}{\*\listtable{\list y}}{\stylesheet{\s0 Normal;}}{\header h}{\footer f}z})",
        R"("z")"},
    {"BoldSizesAndFontErrorsKeepTheGroupsBefore", kVisualHeader + R"(a{\fs0 b}{\fs70000 c}{\cf9 d}e})", R"("ae")"},
    {"SpecialCharacterWords",
        kVisualHeader + R"(\tab\~\emdash\endash\emspace\enspace\qmspace\bullet\lquote\rquote\ldblquote\rdblquote\-\_})",
        "[tab] [nbsp] [emdash] [endash] [emspace] [enspace] [qmspace] [bullet] [lquote] [rquote] "
        "[ldblquote] [rdblquote] [opthyphen] [nbhyphen]"},
    {"Breaks", kVisualHeader + R"(a\line b\page c\sect d\par})", R"("a" <line> "b" <page> "c" <sect> "d" <par>)"},
    {"CharacterFlagsOnAndOff", kVisualHeader + R"(\b\i\ul\strike a\b0\i0\ulnone\strike0 b\v c})",
        R"("a"(b i u s) "b" "c"(v))"},
    {"RaisedAndLoweredText", kVisualHeader + R"(\super a\nosupersub b\up4 c\dn0 d\up0 e\dn f\sub g})",
        R"("a"(up=1) "b" "c"(up=4) "d"(up=-6) "e"(up=6) "f"(up=1) "g")"},
    {"ColoursAndAlignment", kVisualHeader + R"(\qc\cf1\highlight2 a\cb0\qr b\qj\chcbpat1 c})",
        R"("a"(fg=ff0000 bg=ffff00 qc) "b"(fg=ff0000 bg=000000 qr) "c"(fg=ff0000 bg=ff0000 qj))"},
    {"PlainKeepsAlignmentAndResets", kVisualHeader + R"(\qc\b\fs30 a\plain b})", R"("a"(fs30 b qc) "b"(qc))"},
    {"RightToLeftParagraphRestoredByPard", kVisualHeader + R"(\rtlpar a\par\pard b\ltrpar\pard c})",
        R"("a"(rtl) <par> "b"(rtl) "c")"},
    {"RightToLeftDocument", R"({\rtf1\deff0{\fonttbl{\f0 Arial;}}{\colortbl ;}\rtldoc\b a\plain b\ltrpar\pard c})",
        R"("a"(b rtl) "b"(rtl) "c")"},
    {"TextBeforeRtfTag", R"({x\rtf1})", ""},
    {"TagBeforeRtfTag", R"({\ansi\rtf1 x})", ""},
    {"GroupBeforeRtfTag", R"({{\b x}\rtf1 y})", ""},
    {"NestedRtfGroupIsRead", R"({{\rtf1{\fonttbl{\f0 A;}}x}})", R"("x")"},
    {"ColourTableWithText", R"({\rtf1{\fonttbl{\f0 A;}}{\colortbl ;red;}x})", ""},
    {"InvalidGeneratorSkipsRestOfGroup", R"({\rtf1{\fonttbl{\f0 A;}}{\*\generator}x})", ""},
    {"FontsWithoutOwnGroups", R"({\rtf1\deff0{\fonttbl\f0\fswiss Arial;\f1\froman Times;}{\colortbl ;}\f1 x})",
        R"("x"(font=Times))"},
    {"UnicodeAlternativeOfUserText", kVisualHeader + R"({\upr{a}{\*\ud{b}}}{\upr{a}{c}}})", R"("bc")"},
    {"MergesAcrossEscapesAndGroups", kVisualHeader + R"(He{l}\u108?\b0 o})", R"("Hello")"},
};
// Each case runs as a test of its own under its name field, so a repeated name or one with blanks
// would be refused by the test library.
INSTANTIATE_TEST_SUITE_P(Documents, RtfInterpreterCases, testing::ValuesIn(kVisualCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RtfInterpreter, ReadsFontAndColourTables)
{
    auto result = rtftest::interpret(
        R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil\fcharset0 Calibri;}{\f1\froman\fprq2\fcharset177  David ;}}{\colortbl ;\red255\green0\blue0;}\viewkind4 x})");
    // Everything below goes through the document pointer, so the test has to stop here if there is
    // none.
    ASSERT_TRUE(result.document);
    const auto& fonts = result.document->fonts;
    ASSERT_EQ(fonts.Count(), 2);
    EXPECT_EQ(fonts[0].id, "f0");
    EXPECT_EQ(fonts[0].name, "Calibri");
    // The blanks around the name in the table are trimmed off.
    EXPECT_EQ(fonts[1].name, "David");
    EXPECT_EQ(fonts[1].kind, RtfFontKind::Roman);
    EXPECT_EQ(fonts[1].pitch, RtfFontPitch::Variable);
    EXPECT_EQ(fonts[1].charSet, 177);
    const auto& colors = result.document->colors;
    // The empty entry before the first semicolon counts as colour 0 and is black, so \cf1 means
    // the first colour that is written out.
    ASSERT_EQ(colors.size(), 2u);
    EXPECT_EQ(colors[0], RtfColor::Black);
    EXPECT_EQ(colors[0].value(), 0);
    EXPECT_EQ(colors[1], (RtfColor {255, 0, 0}));
}

TEST(RtfInterpreter, InformationIsReadOnlyInTheBody)
{
    const QString info
        = R"({\info{\title Letter}{\author Dana}{\creatim\yr2024\mo3\dy5\hr9\min30}{\revtim}\nofpages3})";
    // The information group stands before any body tag here and is passed over. The second text
    // has the same group behind \viewkind4, which belongs to the body, and there it is read.
    auto inHeader = rtftest::interpret(R"({\rtf1{\fonttbl{\f0 A;}}{\colortbl ;})" + info + "x}");
    EXPECT_EQ(inHeader.document->documentInfo.title, "");

    auto inBody = rtftest::interpret(kVisualHeader + info + "x}");
    const RtfDocumentInfo& read = inBody.document->documentInfo;
    EXPECT_EQ(read.title, "Letter");
    EXPECT_EQ(read.author, "Dana");
    // The group gives no seconds, so they are 0.
    EXPECT_EQ(read.creationTime, (RtfTimestamp {2024, 3, 5, 9, 30, 0}));
    // \revtim without any parts leaves the default time, the start of 1970.
    EXPECT_EQ(read.revisionTime, (RtfTimestamp {1970, 1, 1, 0, 0, 0}));
    EXPECT_EQ(read.pageCount, 3);
}

TEST(RtfInterpreter, ReadsGeneratorAndVersion)
{
    auto result = rtftest::interpret(
        R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil Arial;}}{\*\generator Riched20 10.0.19041;}\viewkind4 x})");
    // The semicolon that ends the generator text is not part of the value.
    EXPECT_EQ(result.document->generator, "Riched20 10.0.19041");
    EXPECT_EQ(result.document->rtfVersion, 1);
    EXPECT_EQ(rtftest::dumpVisuals(*result.document), R"("x")");
}

TEST(RtfInterpreter, PictureKeepsItsFieldsAndDataButNotOptionalGroups)
{
    // The hex data is broken by a real line end inside the raw string, which must not reach the
    // stored data. The \blipuid group holds hex digits as well, and they must stay out of it.
    auto result = rtftest::interpret(
        kVisualHeader + R"(\qc{\pict{\*\blipuid 0123}\pngblip\picw10\pich20\picwgoal150\pichgoal300\picscalex50 8950
4e47}})");
    // The cast below does no checking, so the number of visuals is settled first.
    ASSERT_EQ(result.document->visuals.size(), 1u);
    const auto& image = static_cast<const RtfVisualImage&>(*result.document->visuals[0]);
    EXPECT_EQ(image.format, RtfImageFormat::Png);
    EXPECT_EQ(image.alignment, RtfTextAlignment::Center);
    EXPECT_EQ(image.width, 10);
    EXPECT_EQ(image.height, 20);
    EXPECT_EQ(image.desiredWidth, 150);
    EXPECT_EQ(image.desiredHeight, 300);
    EXPECT_EQ(image.scaleWidthPercent, 50);
    // \picscaley is not given, so the height keeps its default of 100 percent.
    EXPECT_EQ(image.scaleHeightPercent, 100);
    EXPECT_EQ(image.imageDataHex, "89504e47");
}

TEST(RtfInterpreter, RunsShareInternedFormats)
{
    auto result = rtftest::interpret(kVisualHeader + R"(a\b b\b0 c\par d})");
    const auto& visuals = result.document->visuals;
    ASSERT_EQ(visuals.size(), 5u);
    // Index 3 is the paragraph break, so d is at index 4. The cast is valid only for text visuals,
    // and index 3 must not be passed in.
    auto formatOf = [&](int i) { return static_cast<const RtfVisualText&>(*visuals[size_t(i)]).format; };
    EXPECT_EQ(formatOf(0), formatOf(2));
    EXPECT_NE(formatOf(0), formatOf(1));
    // The format is still the same one after the paragraph break, because \par ends the paragraph
    // without resetting it.
    EXPECT_EQ(formatOf(0), formatOf(4));
}

TEST(RtfInterpretedDocument, EqualFormatIsInternedOnce)
{
    RtfInterpretedDocument document;
    // A font has to be there before the first call for the current format; without one that call
    // raises "Invalid default font!", as the next test shows.
    document.fonts.Add(std::make_unique<RtfFont>("f0", RtfFontKind::Nil, RtfFontPitch::Default, 0, 0, "Arial"));
    const RtfTextFormat* first = document.GetCurrentTextFormat();
    const int count = document.textFormats.Count();
    RtfTextFormat copy = *first;
    // The copy has the same values at another address. Getting the first pointer back shows that
    // formats are looked up by value, and the unchanged count shows that nothing was added.
    EXPECT_EQ(document.SetCurrentTextFormat(copy), first);
    EXPECT_EQ(document.textFormats.Count(), count);
    EXPECT_EQ(document.textFormats.IndexOf(copy), 0);
}

TEST(RtfInterpretedDocument, MisuseRaisesItsTexts)
{
    RtfInterpretedDocument document;
    // Returns the text of the exception, or an empty text if none was raised, so a missing
    // exception shows up as an ordinary mismatch. Exceptions of other types are not caught here.
    auto raised = [](auto&& action) {
        try {
            action();
        } catch (const RtfException& e) {
            return e.text();
        }
        return QString();
    };
    EXPECT_EQ(raised([&] { document.GetCurrentTextFormat(); }), "Invalid default font!");
    // There is no saved format to go back to, since nothing has been pushed.
    EXPECT_EQ(raised([&] { document.PopTextFormat(); }), "Invalid text context state!");
    EXPECT_EQ(raised([&] { RtfFont("f0", RtfFontKind::Nil, RtfFontPitch::Default, -1, 0, "A"); }),
        "invalid argument: [charSet]");
    EXPECT_EQ(raised([&] { RtfTextFormat(nullptr, RtfTextDirection::LeftToRight); }), "argument [font] is NULL!");
    EXPECT_EQ(raised([&] { document.fonts.Add(nullptr); }), "argument [item] is NULL!");
}

TEST(RtfTextFormat, DeriveNormal)
{
    // The format keeps the address of this font, so the font is declared first and outlives it.
    const RtfFont font("f0", RtfFontKind::Nil, RtfFontPitch::Default, 0, 0, "Arial");
    RtfTextFormat format(&font, RtfTextDirection::RightToLeft);
    format.alignment = RtfTextAlignment::Center;
    // Alignment and direction alone do not make a format differ from normal, so it comes back
    // unchanged, still right to left.
    EXPECT_EQ(format.DeriveNormal(), format) << "a normal format stays as it is, direction too";

    // Once something such as bold is set, a new format is derived that keeps only the font and the
    // alignment. The rest goes to defaults, so the direction that survived above now becomes left
    // to right.
    format.bold = true;
    format.fontSize = 30;
    format.backgroundColor = RtfColor {1, 2, 3};
    const RtfTextFormat normal = format.DeriveNormal();
    EXPECT_EQ(normal.font, &font);
    EXPECT_EQ(normal.alignment, RtfTextAlignment::Center);
    EXPECT_FALSE(normal.bold);
    EXPECT_EQ(normal.fontSize, 24);
    EXPECT_EQ(normal.backgroundColor, RtfColor::White);
    EXPECT_EQ(normal.foregroundColor, RtfColor::Black);
    EXPECT_EQ(normal.direction, RtfTextDirection::LeftToRight);
}

TEST(RtfInterpreter, SupportedDocuments)
{
    // The first thing in the root group has to be \rtf with version 1. A missing version, another
    // one, or text, a word or a group ahead of it rules the document out. The nested {{\rtf1}} is
    // refused here, although the NestedRtfGroupIsRead case shows that interpretation still finds
    // text in such a group.
    struct Case {
        QString rtf;
        bool supported;
    } cases[] = {
        {R"({\rtf1 x})", true},
        {R"({\rtf2 x})", false},
        {R"({\rtf x})", false},
        {R"({\ansi x})", false},
        {"{}", false},
        {R"({{\rtf1}})", false},
        {R"({x\rtf1})", false},
    };
    for (const auto& c : cases) {
        RtfInterpreter interpreter;
        // The check needs only the parsed groups, so the text is not interpreted. Each case gets a
        // new interpreter, so nothing is carried over.
        interpreter.ParseRtf(c.rtf);
        EXPECT_EQ(RtfInterpreter::IsSupportedDocument(interpreter.GetRootGroup()), c.supported) << c.rtf.toStdString();
    }
    EXPECT_FALSE(RtfInterpreter::IsSupportedDocument(nullptr));
}

TEST(RtfInterpreter, PictureFailingAnyCheckIsDroppedWithTheRestOfItsGroup)
{
    // Each entry breaks one rule and keeps to the others: width and height must be above 0, goal
    // sizes must not be negative, and scales must be above 0.
    const char* pictures[] = {
        R"(\picw0\pich1)",
        R"(\picw1\pich0)",
        R"(\picw1\pich1\picwgoal-1)",
        R"(\picw1\pich1\pichgoal-1)",
        R"(\picw1\pich1\picscalex0)",
        R"(\picw1\pich1\picscaley0)",
    };
    for (const char* sizes : pictures) {
        // The b shares a group with the picture and is lost with it, while c stands outside and
        // stays. The picture also ends the run before it, so a and c remain two runs and do not
        // become "ac".
        EXPECT_EQ(visualsOf(kVisualHeader + "a{{\\pict\\pngblip" + sizes + " 00}b}c}"), R"("a" "c")") << sizes;
    }
    // The sizes are fine here, but a picture without hex data is dropped in the same way.
    EXPECT_EQ(visualsOf(kVisualHeader + R"(a{{\pict\pngblip\picw1\pich1}b}c})"), R"("a" "c")") << "no data";
}

TEST(RtfInterpreter, SectionAndParagraphDirectionsCarryToTheNextInterpretation)
{
    RtfInterpreter interpreter;
    interpreter.ParseRtf(kVisualHeader + R"(\rtlpar a})");
    interpreter.Interpret(*interpreter.GetRootGroup());
    // The second text has no direction word of its own. Its \pard goes back to the remembered
    // paragraph direction, which is still the one that \rtlpar set in the first text, so b comes
    // out right to left. A caller who wants a fresh start needs a new interpreter.
    interpreter.ParseRtf(kVisualHeader + R"(\pard b})");
    // The root is fetched again because the second parse gave a new tree.
    auto second = interpreter.Interpret(*interpreter.GetRootGroup());
    EXPECT_EQ(rtftest::dumpVisuals(*second), R"("b"(rtl))");
}

} // namespace
