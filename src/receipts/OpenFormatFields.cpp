/*
 * Turns amounts, numbers, texts and dates into fixed-width fields, and text into bytes. Callers
 * chain OpenFormatLine's methods; each appends to text_, so the order of the calls is the order of
 * the fields in the record. Encoding is a separate step that works on plain text and keeps its
 * length.
 */
#include "receipts/OpenFormatFields.h"

#include <algorithm>

QString FormatOpenFormatAmount(int n, Money value)
{
    const qint64 cents = value.cents();
    // Adding 1 before negating keeps the lowest qint64 from overflowing: -5 becomes -(-4) + 1 = 5.
    const quint64 magnitude = cents < 0 ? quint64(-(cents + 1)) + 1 : quint64(cents);
    const QString digits = QString::number(magnitude).rightJustified(3, u'0');
    return (cents < 0 ? QStringLiteral("-") : QStringLiteral("+")) + digits.rightJustified(n + 2, u'0');
}

QString KeepDigits(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

namespace {

char encodeUnit(char16_t unit)
{
    if (unit < 0x80)
        return char(unit);
    if (unit >= 0x05D0 && unit <= 0x05EA)
        return char(unit - 0x05D0 + 0xE0);
    switch (unit) {
    case 0x2017: return char(0xDF);
    case 0x20AC: return char(0xD9);
    case 0x20AA: return char(0xDA);
    case 0x202A: return char(0xFB);
    case 0x202B: return char(0xFC);
    case 0x202C: return char(0xDD);
    case 0x202D: return char(0xDB);
    case 0x202E: return char(0xDC);
    case 0x200E: return char(0xFD);
    case 0x200F: return char(0xFE);
    default: return '?';
    }
}

} // namespace

QByteArray EncodeOpenFormatText(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    std::transform(text.cbegin(), text.cend(), bytes.begin(), [](QChar c) { return encodeUnit(c.unicode()); });
    return bytes;
}

OpenFormatLine& OpenFormatLine::literal(const QString& text)
{
    text_ += text;
    return *this;
}

OpenFormatLine& OpenFormatLine::n(qint64 value, int width)
{
    text_ += QString::number(value).rightJustified(width, u'0');
    return *this;
}

OpenFormatLine& OpenFormatLine::l(qint64 value, int width)
{
    text_ += QString::number(value).rightJustified(width, u' ');
    return *this;
}

OpenFormatLine& OpenFormatLine::z(const QString& text, int width)
{
    text_ += text.left(width).rightJustified(width, u'0');
    return *this;
}

OpenFormatLine& OpenFormatLine::s(const QString& text, int width)
{
    text_ += text.left(width).rightJustified(width, u' ');
    return *this;
}

OpenFormatLine& OpenFormatLine::se(const QString& text, int width)
{
    text_ += text.right(width).rightJustified(width, u' ');
    return *this;
}

OpenFormatLine& OpenFormatLine::d(const QString& text, int width)
{
    // Digits are picked out before the cut, so separators take no room: "12-345/678" in width 5
    // gives "45678".
    text_ += KeepDigits(text).right(width).rightJustified(width, u'0');
    return *this;
}

OpenFormatLine& OpenFormatLine::date(CivilDate value)
{
    // A year beyond four digits would lengthen the record; 12024 is written as 9999 and a negative
    // year as 0000.
    n(std::clamp(value.year, 0, 9999), 4);
    n(value.month, 2);
    return n(value.day, 2);
}

OpenFormatLine& OpenFormatLine::time(int hour, int minute)
{
    n(hour, 2);
    return n(minute, 2);
}

OpenFormatLine& OpenFormatLine::amount(Money value, int width)
{
    // The sign and the two decimals take 3 of the width: width 8 gives n = 5, so -5 cents become
    // "-0000005".
    text_ += FormatOpenFormatAmount(width - 3, value);
    return *this;
}

OpenFormatLine& OpenFormatLine::blank(int width)
{
    text_ += QString(width, u' ');
    return *this;
}
