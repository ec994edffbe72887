/*
 * Turns a coordinate into the editor's texts and back, as a decimal or as signed degrees with
 * minutes and seconds. Values that are not finite become 0.
 */
#include "calendar_window/CoordinateText.h"

#include "ui/MathExpressions.h"

#include <cmath>
#include <cstdlib>

DegreesMinutesSeconds SplitDegrees(double value)
{
    if (!std::isfinite(value))
        value = 0;
    const bool negative = std::signbit(value) && value != 0;
    long whole = long(std::trunc(std::fabs(value)));
    // Worked in whole seconds: 35.2354 leaves 847.44, rounded to 847, which is 14 minutes and 7
    // seconds.
    long fraction = std::lround((std::fabs(value) - double(whole)) * 3600);
    // 31.99999 rounds to a full degree, not to 60 minutes.
    if (fraction >= 3600) {
        ++whole;
        fraction -= 3600;
    }
    DegreesMinutesSeconds parts;
    parts.degrees = (negative ? QStringLiteral("-") : QString()) + QString::number(whole);
    parts.minutes = int(fraction / 60);
    parts.seconds = int(fraction % 60);
    return parts;
}

double JoinDegrees(const QString& degrees, int minutes, int seconds)
{
    const QString text = degrees.trimmed();
    const double whole = std::fabs(text.toDouble());
    const double value = whole + minutes / 60.0 + seconds / 3600.0;
    // The sign comes from the text because fabs dropped it: "-0" with 30 minutes gives -0.5.
    return text.startsWith(QLatin1Char('-')) ? -value : value;
}

QString FormatDecimalField(double value)
{
    return QString::asprintf("%f", std::isfinite(value) ? value : 0.0);
}

double ReadDecimalField(const QString& text)
{
    QString number = text.trimmed();
    number.replace(MathExpressions::DecimalCharacter(), QLatin1Char('.'));
    // Unreadable text gives 0 here.
    const double value = number.toDouble();
    return std::isfinite(value) ? value : 0;
}
