/*
 * Fits an address into one line of a given pixel width. The typed lines are first joined with
 * commas, then the city is added, and if that is too wide, words are dropped from the end of the
 * street until the text fits. The city is never cut.
 */
#include "receipts/ShortenedAddress.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QStringList>

QString AddressOnOneLine(const QString& address)
{
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    QStringList lines;
    for (const QString& line : address.split(lineBreaks, Qt::SkipEmptyParts)) {
        // A line of nothing but blanks or commas ends up empty and is left out, so no doubled
        // comma appears.
        QString part = line.simplified();
        // A line the user ended with a comma himself takes no second one.
        while (part.endsWith(u','))
            part.chop(1);
        if (!part.isEmpty())
            lines << part;
    }
    return lines.join(QStringLiteral(", "));
}

QString ShortenedAddress(const QString& street, const QString& city, const QFontMetrics& metrics, int width)
{
    const QString oneLine = AddressOnOneLine(street);
    const QString whole = QStringLiteral("%1 %2").arg(oneLine, city).simplified();
    if (metrics.horizontalAdvance(whole) <= width)
        return whole;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList words = oneLine.split(blanks, Qt::SkipEmptyParts);
    // The ellipsis stands apart: "Apartment 12…" would read as a cut number.
    const QString end = QStringLiteral(" \u2026 ") + city.simplified();
    // "12 Long Street Name" in Haifa is tried as "12 Long Street … Haifa", then "12 Long … Haifa".
    while (words.size() > 1) {
        words.removeLast();
        const QString shortened = (words.join(u' ') + end).trimmed();
        if (metrics.horizontalAdvance(shortened) <= width)
            return shortened;
    }
    // The street's first word stays even if the result is wider than the room.
    return (words.join(u' ') + end).trimmed();
}
