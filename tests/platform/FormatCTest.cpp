/*
 * Checks that FormatC formats like printf in the Windows C runtime: exponents of at least three
 * digits, the I64 length modifier, and a decimal point whatever the locale. The results are
 * compared as whole strings, so padding, signs and the order of arguments count too.
 */
#include <gtest/gtest.h>

#include "platform/FormatC.h"

#include <clocale>

TEST(FormatC, DoublesAreWrittenWithThreeExponentDigitsAndAPoint)
{
    // Padding is counted with the third exponent digit in place: 2.5e+002 has eight characters, so
    // a width of 10 adds two spaces. In the zero-padded case -2.50e+002 has ten, and the one zero
    // for width 11 goes after the sign.
    struct Case {
        const char* format;
        double value;
        const char* expected;
    } const cases[] = {
        {"%e", 0.05, "5.000000e-002"},
        {"%E", 12345.678, "1.234568E+004"},
        {"%g", 0.00001, "1e-005"},
        {"%g", 1e100, "1e+100"},
        {"%g", 0.5, "0.5"},
        {"%g", 123456789.0, "1.23457e+008"},
        {"%.2f", 1.5, "1.50"},
        {"%f", -2.25, "-2.250000"},
        {"%.3e", 1e-300, "1.000e-300"},
        {"%10.1e", 250.0, "  2.5e+002"},
        {"%-10.1e|", 250.0, "2.5e+002  |"},
        {"%011.2e", -250.0, "-02.50e+002"},
        {"%+g", 1e-10, "+1e-010"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QString::fromLatin1(c.expected), FormatC(c.format, c.value)) << c.format << " " << c.value;
}

TEST(FormatC, SixtyFourBitIdsTakeTheWindowsModifier)
{
    // This is 2^53 + 1, which a double cannot hold; a detour through floating point would change
    // the last digit.
    const qint64 big = 9007199254740993LL;
    EXPECT_EQ(QStringLiteral("id=9007199254740993"), FormatC("id=%I64d", big));
    EXPECT_EQ(QStringLiteral("-1"), FormatC("%I64d", qint64(-1)));
    EXPECT_EQ(QStringLiteral("18446744073709551615"), FormatC("%I64u", quint64(~0ULL)));
    EXPECT_EQ(QStringLiteral("7fffffffffffffff"), FormatC("%I64x", qint64(0x7fffffffffffffffLL)));
    EXPECT_EQ(QStringLiteral("values(0, 12)"), FormatC("values(%d, %I64d)", 0, qint64(12)));
}

TEST(FormatC, MixedConversionsKeepTheirOrderAndTextIsUtf8)
{
    const QByteArray name = QStringLiteral("כהן's").toUtf8();
    EXPECT_EQ(QStringLiteral("'כהן's' 2024-03-05 1.50 100%"),
        FormatC("'%s' %0.4d-%0.2d-%0.2d %.2f 100%%", name.constData(), 2024, 3, 5, 1.5));
    // Each star takes an int from the arguments ahead of the value: 5 is the width for 42, and 2
    // the precision for 3.14159.
    EXPECT_EQ(QStringLiteral("[   42][42   ][3.14]"), FormatC("[%*d][%-*d][%.*f]", 5, 42, 5, 42, 2, 3.14159));
    // Text that merely looks like an exponent is left alone.
    EXPECT_EQ(QStringLiteral("Type e+05 1e-005"), FormatC("%s %g", "Type e+05", 0.00001));
}

TEST(FormatC, TheUsersLocaleDoesNotChangeTheDecimalPoint)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string that the pointer refers to.
    const std::string saved = previous ? previous : "C";
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        << "no locale with a decimal comma installed (scripts/deps generates de_DE.UTF-8)";
    // Without a comma really in force, the check below would pass and prove nothing.
    ASSERT_EQ(',', *std::localeconv()->decimal_point) << "the locale set writes a decimal comma";
    EXPECT_EQ(QStringLiteral("1.50"), FormatC("%.2f", 1.5));
    std::setlocale(LC_NUMERIC, saved.c_str());
}
