#include "calendar/HebrewDateParser.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/VekLocaleBase.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Values of the letters alef .. tav, final forms included (U+05D0 .. U+05EA).
constexpr int kLetterValues[27] = {
    1,
    2,
    3,
    4,
    5,
    6,
    7,
    8,
    9,
    10,
    20,
    20,
    30,
    40,
    40,
    50,
    50,
    60,
    70,
    80,
    80,
    90,
    90,
    100,
    200,
    300,
    400,
};

constexpr char16_t kAlef = 0x05D0;
constexpr char16_t kLetterTav = 0x05EA;
constexpr char16_t kGeresh = 0x05F3;

bool isThousandsSign(QChar c) { return c == u'\'' || c == kGeresh; }

// The word that starts at from, up to the next space or the end.
QString wordAt(const QString& text, qsizetype from)
{
    const qsizetype end = text.indexOf(u' ', from);
    return text.mid(from, end < 0 ? -1 : end - from);
}

// The English form the date fields show in English, "5th in Teveth, year
// 5787", also typed shorter ("5 Teveth 5787"); the zero date otherwise.
HebrewDate parseEnglishForm(QStringView text)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{1,2})(?:st|nd|rd|th)?\s+(?:in\s+)?([A-Za-z][A-Za-z ]*?)\s*,?\s+(?:year\s+)?(\d{4})\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(text.toString());
    if (!match.hasMatch())
        return {};
    const int year = match.captured(3).toInt();
    if (year < 1 || year > kLastHebrewYear)
        return {};
    const bool leap = IsHebrewLeapYear(year);
    QString month = match.captured(2).simplified();
    const QString adar = QStringLiteral("Adar");
    if (month.startsWith(adar, Qt::CaseInsensitive)) {
        if (leap && month.compare(adar, Qt::CaseInsensitive) == 0)
            month = QStringLiteral("Adar B");
        else if (!leap)
            month = adar;
    }
    int monthNumber = 0;
    const char16_t* const* names = leap ? VekLocale(true).HebrewLeapMonthNames() : VekLocale(true).HebrewMonthNames();
    for (int i = 0; i < (leap ? 13 : 12); ++i)
        if (month.compare(QStringView(names[i]), Qt::CaseInsensitive) == 0)
            monthNumber = i + 1;
    if (monthNumber == 0)
        return {};
    const int day = std::clamp(match.captured(1).toInt(), 1, HebrewMonthLength(year, monthNumber));
    return HebrewDate(day, monthNumber, year);
}

} // namespace

int ParseHebrewNumeral(QStringView text)
{
    int total = 0;
    int previous = 0;
    int rises = 0;
    bool thousands = false;
    for (QChar c : text) {
        if (isThousandsSign(c)) {
            if (!thousands)
                total *= 1000;
            thousands = true;
        } else if (c.unicode() >= kAlef && c.unicode() <= kLetterTav) {
            const int value = kLetterValues[c.unicode() - kAlef];
            total += value;
            if (value > previous)
                rises += previous;
            previous = value;
        }
    }
    // Without a thousands sign, a letter smaller than the one after it is read
    // as thousands: "התשפה" is 5785.
    return thousands ? total : total + 999 * rises;
}

int HebrewMonthFromName(bool leap, QStringView name, bool english)
{
    const VekLocaleBase& locale = VekLocale(english);
    const char16_t* const* names = leap ? locale.HebrewLeapMonthNames() : locale.HebrewMonthNames();
    const int count = leap ? 13 : 12;
    for (int i = 0; i < count; ++i) {
        if (name == QStringView(names[i]))
            return i + 1;
    }
    return 0;
}

HebrewDate ParseHebrewDate(QStringView input)
{
    if (input.isNull() || !input.contains(u' '))
        return {};
    if (const QStringView trimmed = input.trimmed(); !trimmed.isEmpty() && trimmed.front().isDigit())
        return parseEnglishForm(input);

    // Runs of spaces count as one; leading spaces are dropped.
    QString text;
    text.reserve(input.size());
    for (QChar c : input) {
        if (c == u' ' && (text.isEmpty() || text.endsWith(u' ')))
            continue;
        text += c;
    }

    const qsizetype firstSpace = text.indexOf(u' ');
    if (firstSpace < 0)
        return {};
    QString month;
    qsizetype monthEnd;
    if (text.mid(firstSpace).startsWith(u" אדר א ") || text.mid(firstSpace).startsWith(u" אדר ב ")) {
        month = text.mid(firstSpace + 1, 5);
        monthEnd = firstSpace + 6;
    } else {
        monthEnd = text.indexOf(u' ', firstSpace + 1);
        if (monthEnd < 0)
            return {};
        month = text.mid(firstSpace + 1, monthEnd - firstSpace - 1);
    }

    const int year = ParseHebrewNumeral(wordAt(text, monthEnd + 1));
    if (year > kLastHebrewYear)
        return {};

    const bool leap = IsHebrewLeapYear(year);
    if (month.startsWith(u"אדר-"))
        month[3] = u' ';
    if (leap && month == u"אדר")
        month = QStringLiteral(u"אדר ב");
    else if (!leap && month.contains(u"אדר "))
        month = QStringLiteral(u"אדר");
    const int monthNumber = HebrewMonthFromName(leap, month, false);

    QString dayText = text.left(firstSpace);
    if (!dayText.isEmpty() && isThousandsSign(dayText.back()))
        dayText.chop(1);
    int day = static_cast<std::uint8_t>(ParseHebrewNumeral(dayText));
    if (day == 0)
        day = 1;
    else if (day > 29)
        day = HebrewMonthLength(year, monthNumber);
    return HebrewDate(day, monthNumber, year);
}
