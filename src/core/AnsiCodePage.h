// The "ANSI" code page of older files: Windows-1255 while the user interface
// is Hebrew, else Windows-1252.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

int AnsiCodePage();                 // 1255 or 1252
void SetAnsiCodePage(int codePage); // set when a language is chosen or loaded

// Empty optional when the bytes (or characters) do not convert.
std::optional<QString> AnsiToUnicode(const QByteArray& bytes);
std::optional<QByteArray> UnicodeToAnsi(const QString& text);
