/*
 * Reads a number from the start of a text and ignores what follows it. Both readers share the
 * blank and digit tests; the integer is summed by hand, while the decimal is first copied into a
 * plain string for strtod.
 */
#include "platform/LeadingNumber.h"

#include <climits>
#include <cstdlib>
#include <string>

namespace {

qsizetype skipBlanks(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size()
        && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r' || text[i] == u'\v'
            || text[i] == u'\f'))
        ++i;
    return i;
}

// ASCII digits only: QChar::isDigit would also accept those of other scripts, which the arithmetic
// and strtod cannot use.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

int LeadingInteger(QStringView text)
{
    qsizetype i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    long long value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // Stops before the next multiplication could overflow; the value is by then far outside
        // the int range, so the clamp below still gives the right end.
        if (value > LLONG_MAX / 100)
            break;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

double LeadingDecimal(QStringView text)
{
    // Copy only the characters a decimal number may hold, so that strtod never
    // sees "inf", "nan" or hexadecimal forms.
    qsizetype i = skipBlanks(text);
    std::string number;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        number += char(text[i++].unicode());
    bool digits = false;
    for (; i < text.size() && isDigit(text[i]); ++i, digits = true)
        number += char(text[i].unicode());
    if (i < text.size() && text[i] == u'.') {
        number += '.';
        for (++i; i < text.size() && isDigit(text[i]); ++i, digits = true)
            number += char(text[i].unicode());
    }
    // One digit on either side of the point is enough: ".5" is 0.5, while "-." is 0.
    if (!digits)
        return 0.0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        std::string exponent = "e";
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            exponent += char(text[j++].unicode());
        // The exponent counts only if a digit follows: "2e+3x" is 2000, "2e+x" is 2.
        if (j < text.size() && isDigit(text[j])) {
            for (; j < text.size() && isDigit(text[j]); ++j)
                exponent += char(text[j].unicode());
            number += exponent;
        }
    }
    return std::strtod(number.c_str(), nullptr);
}
