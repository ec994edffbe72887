// printf-style formatting as the program's stored texts expect it, whatever the
// user's locale: "." as the decimal point, exponents with at least three digits
// as the Windows C library writes them ("5.000000e-002"), and the Windows length
// modifier "%I64d" (also "%I64u", "%I64x", "%I64X") for 64-bit ids.
//
// Arguments follow the C rules of the conversion: "%s" takes a zero-terminated
// UTF-8 text (pass QString through .toUtf8().constData()), "%I64d" a qint64,
// "%c" an int. The result is UTF-16.
#pragma once

#include <QString>

#include <cstdarg>

// No printf format attribute: the compiler would reject "%I64d".
QString FormatC(const char* format, ...);
QString FormatCV(const char* format, va_list args);
