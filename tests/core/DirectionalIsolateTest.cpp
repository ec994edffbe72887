/*
 * Checks that a left-to-right fragment such as a path keeps its reading order inside right-to-left
 * text. Some tests compare the exact isolate characters put around the fragment; others lay the
 * composed text out and compare where two glyphs land, which shows the effect on the screen.
 */
#include "core/DirectionalIsolate.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QGlyphRun>
#include <QTextLayout>

namespace {

TEST(DirectionalIsolateTest, OnlyRightToLeftTextsWrapTheFragment)
{
    const QString path = QStringLiteral("/tmp/vt/test.dat");
    // U+2066 opens a left-to-right isolate and U+2069 closes it. An empty text gets neither, so it
    // stays empty.
    EXPECT_EQ(IsolateLeftToRight(path, true), QChar(0x2066) + path + QChar(0x2069));
    EXPECT_EQ(IsolateLeftToRight(path, false), path);
    EXPECT_EQ(IsolateLeftToRight(QString(), true), QString());
}

// Where the leading slash of the path lands when the composed text is laid out
// right to left: left of the path's first letter, as the path is written.
bool slashLeadsThePath(const QString& composed)
{
    QTextLayout layout(composed, QFont(QStringLiteral("DejaVu Sans")));
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough to keep the whole text on one line, since the two glyphs are compared by their x
    // positions in that line.
    line.setLineWidth(1000);
    layout.endLayout();
    const auto centre = [&line](int index) {
        const QList<QGlyphRun> runs = line.glyphRuns(index, 1);
        return runs.isEmpty() ? -1.0 : runs.first().boundingRect().center().x();
    };
    // The first slash of the whole text is taken, so nothing before the path may hold one.
    const int slash = int(composed.indexOf(QLatin1Char('/')));
    return centre(slash) < centre(slash + 1);
}

TEST(DirectionalIsolateTest, AnIsolatedPathKeepsItsSlashInFrontInAHebrewTitle)
{
    const QString product = QStringLiteral("ולמורה 2");
    const QString path = QStringLiteral("/tmp/vt/test.dat");
    EXPECT_FALSE(slashLeadsThePath(product + QStringLiteral(" - ") + path)); // the fault the isolate mends
    EXPECT_TRUE(slashLeadsThePath(product + QStringLiteral(" - ") + IsolateLeftToRight(path, true)));
}

TEST(DirectionalIsolateTest, EachLineOfANameOrAddressIsIsolatedInItsOwnDirection)
{
    // U+2068 lets the first strong letter inside decide the direction, so Hebrew and Latin lines
    // can stand in one address. Line breaks stay outside the pairs, and an empty line gets no
    // pair.
    const QChar fsi(0x2068), pdi(0x2069);
    EXPECT_EQ(IsolateLines("Cohen Moshe Jr."), fsi + QString("Cohen Moshe Jr.") + pdi);
    EXPECT_EQ(IsolateLines("Cohen\n12 Herzl St.\n\nHaifa 31000"),
        fsi + QString("Cohen") + pdi + "\n" + fsi + "12 Herzl St." + pdi + "\n\n" + fsi + "Haifa 31000" + pdi);
    EXPECT_EQ(IsolateLines(QString()), QString());
    // Laid out right to left, the isolated address keeps its number in front.
    EXPECT_FALSE(slashLeadsThePath(QStringLiteral("כתובת: /12 Herzl St.")));
    EXPECT_TRUE(slashLeadsThePath(QStringLiteral("כתובת: ") + IsolateLines("/12 Herzl St.")));
}

TEST(DirectionalIsolateTest, OnlyHebrewOrArabicLettersMakeATextRightToLeft)
{
    // One Hebrew or Arabic letter anywhere is enough, even after digits or a Latin word.
    for (const char16_t* text : {u"שלום", u"12 הרצל", u"Cohen משה", u"مرحبا"})
        EXPECT_TRUE(HasRightToLeftLetters(QString::fromUtf16(text))) << QString::fromUtf16(text).toStdString();
    for (const char16_t* text : {u"-20.00", u"12/12/2024", u"Cohen Moshe Jr.", u""})
        EXPECT_FALSE(HasRightToLeftLetters(QString::fromUtf16(text))) << QString::fromUtf16(text).toStdString();
}

} // namespace
