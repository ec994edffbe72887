// Compares what our reader makes of RTF files with what an independent
// reader, unrtf, makes of them: the characters in order, paragraph ends, and
// for each character whether it is bold, italic or underlined and its colour.
#include "RtfTestSupport.h"
#include "TestSupport.h"

#include "rtf/RtfInterpreter.h"
#include "rtf/RtfWriter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextDocument>
#include <QTextList>

using namespace RtfConversionTools;

namespace {

// One visible character with its formatting; "¶" marks a paragraph or line end.
// White space and list bullets are left out: the two readers lay them out
// differently, and they carry no formatting worth comparing.
struct StyledChar {
    QChar c;
    bool bold = false, italic = false, underline = false;
    QString color; // "#rrggbb", empty for the automatic colour (black)

    bool operator==(const StyledChar&) const = default;
};

QString describe(const std::vector<StyledChar>& chars)
{
    QString text;
    StyledChar last {QChar()};
    for (const StyledChar& c : chars) {
        const QString flags = QString(c.bold ? "b" : "") + (c.italic ? "i" : "") + (c.underline ? "u" : "") + c.color;
        const QString lastFlags
            = QString(last.bold ? "b" : "") + (last.italic ? "i" : "") + (last.underline ? "u" : "") + last.color;
        if (flags != lastFlags)
            text += "[" + flags + "]";
        text += c.c;
        last = c;
    }
    return text;
}

// unrtf's table of Windows-1255 loses several Hebrew letters written as \'hh
// escapes (yod, final mem, he), so for such files Hebrew letters are left out
// of the comparison on both sides; the tables of the reader's own tests pin
// their decoding, and Hebrew written as \u escapes is compared in full.
bool skipHebrewLetters = false;

bool skipped(QChar c)
{
    if (skipHebrewLetters && c.unicode() >= 0x05D0 && c.unicode() <= 0x05EA)
        return true;
    return c.isSpace() || c == QChar(0x2022) || c == QChar(0x00B7) || c == QChar(0xFFFD);
}

std::vector<StyledChar> ourReading(const QString& rtf)
{
    auto result = rtftest::interpret(rtf);
    std::vector<StyledChar> chars;
    if (!result.document)
        return chars;
    bool inNumber = false;
    for (const auto& visual : result.document->visuals) {
        if (visual->GetKind() == RtfVisualKind::SpecialChar) {
            const auto kind = static_cast<const RtfVisualSpecialChar&>(*visual).charKind;
            if (kind == RtfSpecialCharKind::ParagraphNumberBegin)
                inNumber = true;
            if (kind == RtfSpecialCharKind::ParagraphNumberEnd)
                inNumber = false;
        } else if (visual->GetKind() == RtfVisualKind::Break) {
            const auto kind = static_cast<const RtfVisualBreak&>(*visual).breakKind;
            if (kind == RtfBreakKind::Paragraph || kind == RtfBreakKind::Line)
                chars.push_back({QChar(0x00B6)});
        } else if (visual->GetKind() == RtfVisualKind::Text && !inNumber) {
            const auto& text = static_cast<const RtfVisualText&>(*visual);
            const RtfTextFormat& f = *text.format;
            const QString color = f.foregroundColor.value() == 0
                ? QString()
                : QString::asprintf(
                    "#%02x%02x%02x", f.foregroundColor.red, f.foregroundColor.green, f.foregroundColor.blue);
            for (QChar c : text.text) {
                if (!skipped(c) && !f.hidden)
                    chars.push_back({c, f.bold, f.italic, f.underline, color});
            }
        }
    }
    return chars;
}

// Reads unrtf's HTML: <b>, <i>, <u> and <font color> set the flags, <br>
// ends a paragraph or line, character references are decoded.
std::vector<StyledChar> unrtfReading(const QString& html)
{
    static const QRegularExpression token(R"re(<(/?)([a-zA-Z]+)([^>]*)>|&#(\d+);|&([a-z]+);|([^<&]))re");
    static const QRegularExpression colorAttribute(R"re(color="(#[0-9a-fA-F]{6})")re");
    const QHash<QString, QChar> entities {{"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'},
        {"nbsp", QChar(0xA0)}, {"bull", QChar(0x2022)}, {"mdash", QChar(0x2014)}, {"ndash", QChar(0x2013)}};
    const qsizetype bodyStart = html.indexOf("<body>");
    QString body = html.mid(bodyStart < 0 ? 0 : bodyStart + 6);
    static const QRegularExpression comment("<!--.*?-->", QRegularExpression::DotMatchesEverythingOption);
    body.remove(comment);
    std::vector<StyledChar> chars;
    int bold = 0, italic = 0, underline = 0;
    QStringList colors;
    auto add = [&](QChar c) {
        if (skipped(c))
            return;
        const QString color = colors.isEmpty() || colors.last() == "#000000" ? QString() : colors.last();
        chars.push_back({c, bold > 0, italic > 0, underline > 0, color});
    };
    for (auto it = token.globalMatch(body); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(2).isEmpty()) {
            const QString name = m.captured(2).toLower();
            const int step = m.captured(1).isEmpty() ? 1 : -1;
            if (name == "b" || name == "strong")
                bold += step;
            else if (name == "i" || name == "em")
                italic += step;
            else if (name == "u")
                underline += step;
            else if (name == "br")
                chars.push_back({QChar(0x00B6)});
            else if (name == "font") {
                if (step > 0) {
                    const auto color = colorAttribute.match(m.captured(3));
                    colors << (color.hasMatch() ? color.captured(1).toLower()
                                                : (colors.isEmpty() ? QString() : colors.last()));
                } else if (!colors.isEmpty()) {
                    colors.removeLast();
                }
            }
        } else if (!m.captured(4).isEmpty()) {
            const uint code = m.captured(4).toUInt();
            for (QChar c : QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1))
                add(c);
        } else if (!m.captured(5).isEmpty()) {
            const QString name = m.captured(5);
            const QString decoded = entities.contains(name)
                ? QString(entities.value(name))
                : QTextDocumentFragment::fromHtml("&" + name + ";").toPlainText();
            for (QChar c : decoded)
                add(c);
        } else {
            add(m.captured(6)[0]);
        }
    }
    return chars;
}

// Paragraph marks at the very end differ between readers (a final \par or not).
void trimTrailingMarks(std::vector<StyledChar>& chars)
{
    while (!chars.empty() && chars.back().c == QChar(0x00B6))
        chars.pop_back();
}

struct Fixture {
    const char* file;
    bool hexHebrew; // Hebrew written as \'hh escapes in Windows-1255
};

class RtfUnrtfDifferential : public testing::TestWithParam<Fixture> {
protected:
    void SetUp() override
    {
        unrtf_ = QStandardPaths::findExecutable("unrtf");
        if (unrtf_.isEmpty())
            FAIL() << "unrtf is not installed (Debian package \"unrtf\", listed in scripts/deps): "
                            "without it nothing compares this reader with an independent one";
    }

    void compare(const QString& rtf)
    {
        testsupport::ScratchDir scratch;
        const QString path = scratch.file("input.rtf");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(rtf.toLatin1());
        file.close();
        QProcess process;
        process.setWorkingDirectory(scratch.path());
        process.start(unrtf_, {"--html", "--nopict", path});
        ASSERT_TRUE(process.waitForFinished(30000));
        const QString html = QString::fromUtf8(process.readAllStandardOutput());

        auto ours = ourReading(rtf);
        auto theirs = unrtfReading(html);
        trimTrailingMarks(ours);
        trimTrailingMarks(theirs);
        EXPECT_FALSE(ours.empty());
        EXPECT_EQ(describe(ours), describe(theirs));
    }

    QString unrtf_;
};

TEST_P(RtfUnrtfDifferential, SameTextAndFormattingAsUnrtf)
{
    QFile file(testsupport::fixturePath(GetParam().file));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << GetParam().file;
    skipHebrewLetters = GetParam().hexHebrew;
    compare(QString::fromLatin1(file.readAll()));
    skipHebrewLetters = false;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RtfUnrtfDifferential,
    testing::Values(Fixture {"richedit-hebrew.rtf", true}, Fixture {"richedit-picture.rtf", true},
        Fixture {"word-styles.rtf", false}),
    [](const auto& info) { return QString(info.param.file).section('.', 0, 0).remove('-').toStdString(); });

// A document with what the rich-text box edits, written by our writer.
QTextDocument* writerSample(QObject* parent)
{
    auto* document = new QTextDocument(parent);
    QTextCursor cursor(document);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italicRed;
    italicRed.setFontItalic(true);
    italicRed.setForeground(QColor(255, 0, 0));
    QTextCharFormat underlined;
    underlined.setFontUnderline(true);
    underlined.setBackground(QColor(255, 255, 0));
    cursor.insertText("Dear ", plain);
    cursor.insertText("friends", bold);
    cursor.insertText(", welcome ", plain);
    cursor.insertText("home", italicRed);
    QTextBlockFormat rtl;
    rtl.setLayoutDirection(Qt::RightToLeft);
    rtl.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    cursor.insertBlock(rtl);
    cursor.insertText(QString::fromUtf8("שבת "), plain);
    cursor.insertText(QString::fromUtf8("שלום"), bold);
    cursor.insertText(" Shabbat {x} \\ ", underlined);
    cursor.insertBlock(QTextBlockFormat());
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    cursor.createList(bullets);
    cursor.insertText("First", plain);
    cursor.insertBlock();
    cursor.insertText("Second", bold);
    return document;
}

TEST_F(RtfUnrtfDifferential, WriterOutputReadsTheSameInUnrtf)
{
    QObject owner;
    compare(RtfWriter::Write(*writerSample(&owner)));
}

} // namespace
