// Numbers as the stored settings write and read them, independent of the
// user's locale: "." as the decimal point, the C library's reading rules.
#pragma once

#include <QByteArray>

// Rounded to 12 significant digits; plain notation when the exponent lies in
// -1..11 ("2", "0.25", "123.5"), otherwise one digit, a point, the further
// digits and a three-digit exponent ("5.e-002", "1.5e+020").
QByteArray FormatXmlDouble(double value);

// Leading blanks and a sign allowed, reading stops at the first non-digit, no
// digits give 0 (strtol, strtoul, strtod in the C locale).
qint64 ParseXmlInteger(const QByteArray& text);
quint64 ParseXmlUnsigned(const QByteArray& text);
double ParseXmlDouble(const QByteArray& text);
