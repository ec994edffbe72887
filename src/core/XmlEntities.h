// The two directions between the program's text and the form XML stores it in.
#pragma once

#include <QByteArray>

// &, <, >, " and ' as entities; every other byte unchanged. An ampersand is
// always escaped, also before '#': text such as "R&#38;D" must come back as
// typed, not as "R&D".
QByteArray XmlEscape(const QByteArray& utf8);

// The five named entities and decimal or hexadecimal character references back
// to UTF-8. Any other ampersand stays as it stands; a reference without digits
// is kept as text.
QByteArray XmlResolveEntities(const QByteArray& written);
