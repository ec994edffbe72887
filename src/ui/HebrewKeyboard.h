// The standard Hebrew keyboard layout over the Latin keys: which Hebrew letter
// a key types, so that Alt with a key finds a Hebrew mnemonic whatever layout
// the user has switched to.
#pragma once

#include <QChar>

// The Hebrew letter on the key of a Qt key code (Qt::Key_A .. Qt::Key_Z,
// Qt::Key_Semicolon, Qt::Key_Comma, Qt::Key_Period); a null QChar for keys
// without a letter (Q, W and all others).
QChar HebrewLetterOnKey(int qtKey);
