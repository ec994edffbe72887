#include "calendar/CivilDateFormat.h"

#include <QDate>
#include <QRegularExpression>

QString FormatCivilDate(CivilDate date) { return FormatCivilDate(date, CivilDateFormatCode); }

QString FormatCivilDate(CivilDate date, int formatCode)
{
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    const auto four = [](int v) {
        return v < 0 ? QStringLiteral("-%1").arg(-v, 3, 10, QLatin1Char('0'))
                     : QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0'));
    };
    const QString d = two(date.day), m = two(date.month), y = four(date.year);
    switch (formatCode) {
    case 1:
        return d + u'-' + m + u'-' + y;
    case 10:
        return m + u'/' + d + u'/' + y;
    case 11:
        return m + u'-' + d + u'-' + y;
    case 20:
        return y + u'/' + m + u'/' + d;
    case 21:
        return y + u'-' + m + u'-' + d;
    default:
        return d + u'/' + m + u'/' + y;
    }
}

QString CivilDatePattern(int formatCode)
{
    switch (formatCode) {
    case 1:
        return QStringLiteral("dd-mm-yyyy");
    case 10:
        return QStringLiteral("mm/dd/yyyy");
    case 11:
        return QStringLiteral("mm-dd-yyyy");
    case 20:
        return QStringLiteral("yyyy/mm/dd");
    case 21:
        return QStringLiteral("yyyy-mm-dd");
    default:
        return QStringLiteral("dd/mm/yyyy");
    }
}

std::optional<CivilDate> ParseTypedCivilDate(const QString& text, int formatCode)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,4})\\s*[/.-]\\s*(\\d{1,4})\\s*[/.-]\\s*(\\d{1,4})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int a = match.captured(1).toInt(), b = match.captured(2).toInt(), c = match.captured(3).toInt();
    int day = a, month = b, year = c;
    if (formatCode == 10 || formatCode == 11) {
        month = a;
        day = b;
    } else if (formatCode == 20 || formatCode == 21) {
        year = a;
        day = c;
    }
    if (year < 1 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return CivilDate(day, month, year);
}
