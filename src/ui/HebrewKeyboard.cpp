/*
 * Turns a Qt key code into the Hebrew letter on that key: a table serves the letter keys and a
 * switch the three punctuation keys.
 */
#include "ui/HebrewKeyboard.h"

#include <Qt>

QChar HebrewLetterOnKey(int qtKey)
{
    // A to Z; Q and W carry punctuation on the Hebrew layout.
    static constexpr char16_t letters[26] = {
        u'\u05E9',
        u'\u05E0',
        u'\u05D1',
        u'\u05D2',
        u'\u05E7',
        u'\u05DB',
        u'\u05E2',
        u'\u05D9',
        u'\u05DF',
        u'\u05D7',
        u'\u05DC',
        u'\u05DA',
        u'\u05E6',
        u'\u05DE',
        u'\u05DD',
        u'\u05E4',
        0,
        u'\u05E8',
        u'\u05D3',
        u'\u05D0',
        u'\u05D5',
        u'\u05D4',
        0,
        u'\u05E1',
        u'\u05D8',
        u'\u05D6',
    };
    // Qt numbers Key_A to Key_Z consecutively, so the offset is the table index: Key_C gives 2,
    // U+05D1. A zero entry becomes a null QChar.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return QChar(letters[qtKey - Qt::Key_A]);
    switch (qtKey) {
    case Qt::Key_Semicolon:
        return QChar(u'\u05E3');
    case Qt::Key_Comma:
        return QChar(u'\u05EA');
    case Qt::Key_Period:
        return QChar(u'\u05E5');
    default:
        return QChar();
    }
}
