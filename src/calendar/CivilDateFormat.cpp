/*
 * Writes civil dates as text in one of six short formats and reads typed text back in the same
 * order of parts. Reading is left to ReadCivilDate, with the format reduced to its order, so the
 * separator typed need not be the format's own.
 */
#include "calendar/CivilDateFormat.h"

#include "calendar/CivilDateReading.h"

QString FormatCivilDate(CivilDate date) { return FormatCivilDate(date, CivilDateFormatCode); }

QString FormatCivilDate(CivilDate date, int formatCode)
{
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    const auto four = [](int v) {
        // The minus sign takes one of the four places: -5 is written "-005".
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

// The codes must match those in FormatCivilDate, or a label would show another order than the
// dates.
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
    const CivilDateReading read = ReadCivilDate(text, CivilDateOrderOfFormat(formatCode));
    // The kind of fault is dropped here; a caller that must explain a refusal needs ReadCivilDate
    // itself.
    return read.ok() ? std::optional<CivilDate>(read.date()) : std::nullopt;
}
