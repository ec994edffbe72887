/*
 * Walks a printf format and rebuilds its directives for the local C library, which formats them
 * one value at a time; the pieces gather as bytes and become UTF-16 at the end. FormatC only wraps
 * its arguments for FormatCV, where the parsing is. Floating values go a longer way: formatted
 * bare, given the wider exponent, then padded. Arguments are read in the order of the directives,
 * so one read with the wrong type would spoil those after it.
 */
#include "FormatC.h"

#include <cstdio>
#include <clocale>
#include <cstring>
#include <locale.h>
#include <string>

namespace {

// "e-02" becomes "e-002": the Windows C library always writes three exponent
// digits. Only the text of one floating conversion is passed in.
void widenExponent(std::string& text)
{
    const size_t e = text.find_first_of("eE");
    if (e == std::string::npos || e + 1 >= text.size())
        return;
    size_t digits = e + 1;
    if (text[digits] == '+' || text[digits] == '-')
        ++digits;
    size_t end = digits;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    // "1.0e+100" already has its three digits and is left alone.
    if (end - digits == 2)
        text.insert(digits, 1, '0');
}

// The value is held here rather than read from the argument list, so a result too long for the
// buffer can be formatted a second time.
std::string formatOne(const std::string& directive, auto value)
{
    char buffer[128];
    int n = std::snprintf(buffer, sizeof buffer, directive.c_str(), value);
    if (n < 0)
        return {};
    // snprintf returns the length without the closing zero: 127 characters still fit, 128 need the
    // larger string.
    if (size_t(n) < sizeof buffer)
        return std::string(buffer, size_t(n));
    std::string big(size_t(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), directive.c_str(), value);
    big.resize(size_t(n));
    return big;
}

// Pads a formatted number to the field width as printf does: spaces on the
// left, on the right with '-', zeros after the sign with '0'.
void pad(std::string& text, int width, const std::string& flags)
{
    if (int(text.size()) >= width)
        return;
    const size_t missing = size_t(width) - text.size();
    // '-' is tested first because it overrides '0' in printf.
    if (flags.find('-') != std::string::npos) {
        text.append(missing, ' ');
    } else if (flags.find('0') != std::string::npos && text.find_first_of("0123456789") != std::string::npos
        && text.find_first_of("iInN") == std::string::npos) {
        // The zeros go behind the sign: "-1.5" in a width of 7 becomes "-0001.5". Infinity and nan
        // get blanks instead.
        const size_t sign = (text[0] == '+' || text[0] == '-' || text[0] == ' ') ? 1 : 0;
        text.insert(sign, missing, '0');
    } else {
        text.insert(0, missing, ' ');
    }
}

} // namespace

QString FormatCV(const char* format, va_list argsIn)
{
    // The C locale for this thread only, whatever LC_NUMERIC the process has.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    // uselocale returns the thread's former locale, which must be put back on the way out.
    const locale_t previous = uselocale(cLocale);
    va_list args;
    // va_arg moves the list it reads; the copy leaves the caller's own where it stood.
    va_copy(args, argsIn);
    std::string out;
    const char* p = format ? format : "";
    while (*p) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            p += 2;
            continue;
        }
        std::string flags;
        ++p;
        // strchr also finds the closing zero, so the end of the format has to be tested first.
        while (*p && std::strchr("-+ #0", *p))
            flags += *p++;
        std::string width;
        if (*p == '*') {
            const int star = va_arg(args, int);
            // A negative star width means left-aligned: -8 gives the flag '-' and the width 8.
            if (star < 0)
                flags += '-';
            width = std::to_string(star < 0 ? -star : star);
            ++p;
        }
        while (*p >= '0' && *p <= '9')
            width += *p++;
        std::string precision;
        if (*p == '.') {
            precision += *p++;
            if (*p == '*') {
                precision += std::to_string(va_arg(args, int));
                ++p;
            }
            while (*p >= '0' && *p <= '9')
                precision += *p++;
        }
        // Stars have become digits by now, so formatOne needs only the value itself.
        const std::string directive = "%" + flags + width + precision;
        // Length modifiers; "I64" is the Windows spelling of "ll".
        enum { None, Char, Short, Long, LongLong, Size, LongDouble, IntMax, PtrDiff } length = None;
        // Two-letter modifiers are tested before their one-letter beginnings, or "hh" would match
        // as "h" and leave the second 'h' as the conversion.
        if (std::strncmp(p, "I64", 3) == 0) {
            length = LongLong;
            p += 3;
        } else if (p[0] == 'h' && p[1] == 'h') {
            length = Char;
            p += 2;
        } else if (p[0] == 'l' && p[1] == 'l') {
            length = LongLong;
            p += 2;
        } else if (*p == 'h') {
            length = Short;
            ++p;
        } else if (*p == 'l') {
            length = Long;
            ++p;
        } else if (*p == 'z') {
            length = Size;
            ++p;
        } else if (*p == 'j') {
            length = IntMax;
            ++p;
        } else if (*p == 't') {
            length = PtrDiff;
            ++p;
        } else if (*p == 'L') {
            length = LongDouble;
            ++p;
        }
        const char conversion = *p;
        // A format that ends inside a directive drops that piece; the clean-up below the loop
        // still runs.
        if (!conversion)
            break;
        ++p;
        switch (conversion) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
        case 'c':
            if (length == LongLong || length == IntMax) {
                out += formatOne(directive + "ll" + conversion, va_arg(args, long long));
            } else if (length == Long || length == Size || length == PtrDiff) {
                out += formatOne(directive + "l" + conversion, va_arg(args, long));
            } else {
                std::string s = directive;
                if (length == Short)
                    s += 'h';
                if (length == Char)
                    s += "hh";
                // char and short arrive promoted to int; the modifier makes snprintf narrow them
                // again, so 300 under "%hhd" prints 44.
                out += formatOne(s + conversion, va_arg(args, int));
            }
            break;
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A': {
            // Formatted without its width, so that the wider exponent does not
            // make the field one character too wide; the width is applied after.
            std::string bare = "%";
            for (char flag : flags) {
                if (flag != '-' && flag != '0')
                    bare += flag;
            }
            bare += precision;
            // 0.05 under "%10.1e" gives "5.0e-02" here, then "5.0e-002", then two blanks before
            // it: ten characters. With the width left in, the result would have eleven.
            std::string text = length == LongDouble ? formatOne(bare + 'L' + conversion, va_arg(args, long double))
                                                    : formatOne(bare + conversion, va_arg(args, double));
            // In a hexadecimal float 'e' is a digit of the number and 'p' starts the exponent.
            if (conversion != 'a' && conversion != 'A')
                widenExponent(text);
            pad(text, width.empty() ? 0 : std::stoi(width), flags);
            out += text;
            break;
        }
        case 's': {
            const char* s = va_arg(args, const char*);
            // The C library leaves a null "%s" undefined, so a text stands in for it.
            out += formatOne(directive + 's', s ? s : "(null)");
            break;
        }
        case 'p':
            out += formatOne(directive + 'p', va_arg(args, void*));
            break;
        default:
            // Unknown conversion: written as it stands, as the C library would.
            out += directive;
            out += conversion;
            break;
        }
    }
    va_end(args);
    uselocale(previous);
    // The explicit length keeps a zero byte that "%c" may have written.
    return QString::fromUtf8(out.data(), qsizetype(out.size()));
}

QString FormatC(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    QString text = FormatCV(format, args);
    va_end(args);
    return text;
}
