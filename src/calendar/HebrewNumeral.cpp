/*
 * Writes numbers in Hebrew letters by appending them from the lowest place up and reversing the
 * whole string once at the end. The part below a thousand and the count of thousands go through
 * the same helper, with the apostrophe between them. The year forms build on that numeral.
 */
#include "calendar/HebrewNumeral.h"

#include <algorithm>

namespace {

constexpr int kLargestNumeral = 110999;

constexpr char16_t kUnits[] = u"\u05D0\u05D1\u05D2\u05D3\u05D4\u05D5\u05D6\u05D7\u05D8"; // alef .. tet
constexpr char16_t kTens[] = u"\u05D9\u05DB\u05DC\u05DE\u05E0\u05E1\u05E2\u05E4\u05E6"; // yod .. tsadi
constexpr char16_t kFinalTens[] = u"\u05D9\u05DA\u05DC\u05DD\u05DF\u05E1\u05E2\u05E3\u05E5";
constexpr char16_t kHundreds[] = u"\u05E7\u05E8\u05E9"; // qof, resh, shin
constexpr char16_t kTav = u'\u05EA';
constexpr char16_t kTet = u'\u05D8';
constexpr char16_t kVav = u'\u05D5';
constexpr char16_t kZayin = u'\u05D6';

// Appends the letters of value (0..999) lowest place first; the caller reverses.
void appendReversed(QString& out, int value, bool finalTens)
{
    const int lastTwo = value % 100;
    // Ten plus five or six is written as nine plus six or seven; the smaller letter goes in first
    // because the string is reversed later.
    if (lastTwo == 15 || lastTwo == 16) {
        out += lastTwo == 15 ? kVav : kZayin;
        out += kTet;
    } else {
        const int units = lastTwo % 10;
        const int tens = lastTwo / 10;
        if (units)
            out += kUnits[units - 1];
        if (tens)
            out += (finalTens && units == 0 ? kFinalTens : kTens)[tens - 1];
    }
    // Tav is 400, so whole fours of hundreds become tavs and the rest one letter: 785 has seven
    // hundreds, giving shin and one tav, which reverse to "תש".
    const int hundreds = value / 100;
    if (hundreds % 4)
        out += kHundreds[hundreds % 4 - 1];
    for (int i = 0; i < hundreds / 4; ++i)
        out += kTav;
}

} // namespace

QString HebrewNumeral(int number)
{
    if (number < 0 || number > kLargestNumeral)
        return QString();
    QString out = QStringLiteral("");
    out.reserve(16);
    const int lower = number % 1000;
    // A closing tens letter is final only when other letters stand before it.
    appendReversed(out, lower, lower / 100 != 0 || number > 1000);
    if (number >= 1000) {
        out += u'\'';
        appendReversed(out, number / 1000, false);
    }
    std::reverse(out.begin(), out.end());
    return out;
}

QString HebrewYearNumeral(int year)
{
    const QString numeral = HebrewNumeral(year);
    return year > 0 && year % 1000 == 0 ? numeral + u' ' + QString::fromUtf16(kWholeThousandsWord) : numeral;
}

QString HebrewYearFieldText(int year) { return year < 1000 ? QString::number(year) : HebrewYearNumeral(year); }
