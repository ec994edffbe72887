/*
 * Converts numbers to and from the text of the stored settings. Formatting takes rounded digits
 * and an exponent from snprintf and places the point itself; reading relies on the C library.
 */
#include "XmlNumbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

QByteArray FormatXmlDouble(double value)
{
    if (value == 0)
        return "0";
    if (!std::isfinite(value))
        return QByteArray::number(value);

    // "%.11e" gives the twelve rounded digits and the exponent of the first one.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.11e", std::fabs(value));
    const QByteArray scientific(buffer);
    // For 123.5 the buffer holds "1.23500000000e+02", which leaves the digits "1235" and the
    // exponent 2, and so "123" and ".5".
    const qsizetype e = scientific.indexOf('e');
    QByteArray digits = scientific.left(e);
    digits.remove(1, 1); // the point
    const int exponent = scientific.mid(e + 1).toInt();
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);

    QByteArray text = value < 0 ? "-" : "";
    if (exponent >= -1 && exponent <= 11) {
        if (exponent == -1) {
            text += "0." + digits;
        } else {
            // Puts back zeros stripped above: 1200 has the digits "12" and exponent 3, padded to
            // "1200".
            digits = digits.leftJustified(exponent + 1, '0');
            text += digits.left(exponent + 1);
            if (digits.size() > exponent + 1)
                text += '.' + digits.mid(exponent + 1);
        }
    } else {
        text += digits.left(1) + '.' + digits.mid(1) + 'e' + (exponent < 0 ? '-' : '+')
            + QByteArray::number(std::abs(exponent)).rightJustified(3, '0');
    }
    return text;
}

qint64 ParseXmlInteger(const QByteArray& text) { return std::strtoll(text.constData(), nullptr, 10); }

quint64 ParseXmlUnsigned(const QByteArray& text) { return std::strtoull(text.constData(), nullptr, 10); }

double ParseXmlDouble(const QByteArray& text)
{
    // The program keeps LC_NUMERIC at "C", so the point is the decimal point.
    return std::strtod(text.constData(), nullptr);
}
