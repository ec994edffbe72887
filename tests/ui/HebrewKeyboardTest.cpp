/*
 * Checks the mapping from Latin keys to Hebrew letters: position i of the 26-character string is
 * the expected result for Qt::Key_A + i, and a slash there marks a key that must give a null
 * QChar.
 */
#include "ui/HebrewKeyboard.h"

#include <gtest/gtest.h>

#include <QString>

TEST(HebrewKeyboard, LettersOnTheLatinKeys)
{
    const QString letters = QString::fromUtf8("שנבגקכעיןחלךצמםפ/רדאוה/סטז");
    for (int i = 0; i < 26; ++i) {
        const QChar expected = letters[i] == QLatin1Char('/') ? QChar() : letters[i];
        EXPECT_EQ(expected, HebrewLetterOnKey(Qt::Key_A + i)) << char('A' + i);
    }
    EXPECT_EQ(QChar(0x05E3), HebrewLetterOnKey(Qt::Key_Semicolon));
    EXPECT_EQ(QChar(0x05EA), HebrewLetterOnKey(Qt::Key_Comma));
    EXPECT_EQ(QChar(0x05E5), HebrewLetterOnKey(Qt::Key_Period));
    EXPECT_TRUE(HebrewLetterOnKey(Qt::Key_1).isNull());
    EXPECT_TRUE(HebrewLetterOnKey(Qt::Key_F4).isNull());
}
