#include "receipts/ShortenedAddress.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QStringList>

QString ShortenedAddress(const QString& street, const QString& city, const QFontMetrics& metrics, int width)
{
    const QString whole = QStringLiteral("%1 %2").arg(street, city).simplified();
    if (metrics.horizontalAdvance(whole) <= width)
        return whole;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList words = street.split(blanks, Qt::SkipEmptyParts);
    // The ellipsis stands apart: "Apartment 12…" would read as a cut number.
    const QString end = QStringLiteral(" \u2026 ") + city.simplified();
    while (words.size() > 1) {
        words.removeLast();
        const QString shortened = (words.join(u' ') + end).trimmed();
        if (metrics.horizontalAdvance(shortened) <= width)
            return shortened;
    }
    return (words.join(u' ') + end).trimmed();
}
