/*
 * Checks the conversions between QString and bytes: Windows code pages, UTF-8, UTF-16, and the
 * ANSI functions, which use whichever code page is currently set. Text the target can hold must
 * survive both directions unchanged; what it lacks must turn into a visible replacement.
 */
#include <gtest/gtest.h>

#include "platform/TextConversion.h"

TEST(TextConversion, CodePagesBothWays)
{
    // Each case is run both ways. The euro sign's byte and the digit 5 stand in separate literals
    // because a hex escape takes in every hex digit that follows, so the 5 would become part of
    // it.
    struct Case {
        CodePage codePage;
        QString text;
        QByteArray bytes;
    } const cases[] = {
        {CodePage::Windows1255, QStringLiteral("שלום"), QByteArray("\xf9\xec\xe5\xed")},
        {CodePage::Windows1255, QStringLiteral("א-ת ₪"), QByteArray("\xe0-\xfa \xa4")},
        // Points stay separate characters: bet, dagesh (not the composed U+FB31).
        {CodePage::Windows1255, QString::fromUtf16(u"\u05D1\u05BC"), QByteArray("\xe1\xcc")},
        {CodePage::Windows1252, QStringLiteral("Café €5 — ok"),
            QByteArray("Caf\xe9 \x80"
                       "5 \x97 ok")},
        {CodePage::Windows1252, QStringLiteral("plain ASCII 'quote'"), QByteArray("plain ASCII 'quote'")},
        {CodePage::Windows1252, QString(), QByteArray()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.bytes, ToCodePage(c.text, c.codePage)) << c.text.toStdString();
        EXPECT_EQ(c.text, FromCodePage(c.bytes, c.codePage)) << c.text.toStdString();
    }
}

TEST(TextConversion, CharactersTheCodePageLacksBecomeQuestionMarks)
{
    EXPECT_EQ(QByteArray("a?b"), ToCodePage(QStringLiteral("aשb"), CodePage::Windows1252));
    EXPECT_EQ(QByteArray("?x"), ToCodePage(QStringLiteral("éx"), CodePage::Windows1255));
    // A character outside the basic plane is one replacement, not two.
    EXPECT_EQ(QByteArray("?"), ToCodePage(QString::fromUtf16(u"\U0001F600"), CodePage::Windows1255));
    // A byte the code page leaves undefined reads as the replacement character.
    EXPECT_EQ(QString(QChar(0xFFFD)), FromCodePage(QByteArray("\xff"), CodePage::Windows1255));
}

TEST(TextConversion, UnicodeEncodingsRoundTrip)
{
    const QString text = QStringLiteral("אבג abc ' \" €") + QString::fromUtf16(u"\U0001F600");
    EXPECT_EQ(text, FromUtf8(ToUtf8(text)));
    EXPECT_EQ(text, FromUtf16(ToUtf16(text)));
    // UTF-16 is written low byte first, with no byte order mark. The length of 4 must be given,
    // since QByteArray would otherwise stop at the first zero byte.
    EXPECT_EQ(QByteArray("a\0b\0", 4), ToUtf16(QStringLiteral("ab")));
    EXPECT_EQ(QByteArray("\xd7\x90"), ToUtf8(QString::fromUtf16(u"\u05D0")));
}

TEST(TextConversion, AnsiFollowsTheChosenCodePage)
{
    // The ANSI code page is shared state, so it is saved here and put back at the end.
    const CodePage saved = AnsiCodePage();
    SetAnsiCodePage(CodePage::Windows1255);
    EXPECT_EQ(QStringLiteral("שלום"), FromAnsi(QByteArray("\xf9\xec\xe5\xed")));
    EXPECT_EQ(QByteArray("\xe0"), ToAnsi(QStringLiteral("א")));
    SetAnsiCodePage(CodePage::Windows1252);
    // The same four bytes that read as Hebrew above are accented Latin letters in this code page;
    // the bytes alone do not tell which is meant.
    EXPECT_EQ(QStringLiteral("ùìåí"), FromAnsi(QByteArray("\xf9\xec\xe5\xed")));
    EXPECT_EQ(QByteArray("?"), ToAnsi(QStringLiteral("א")));
    SetAnsiCodePage(saved);
}
