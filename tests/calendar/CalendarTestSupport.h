#pragma once

#include "calendar/CalendarDate.h"

#include <QDate>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <ostream>

// Readable dates in failure messages.
inline void PrintTo(const CalendarDate& d, std::ostream* os)
{
    *os << int(d.day) << '/' << int(d.month) << '/' << d.year;
}

namespace calendartest {

// The events that Debian's hebcal program lists for each day of the given
// Gregorian years ("Parashat Vayera", "Pesach VIII", "Shabbat Zachor", ...),
// in Israel or abroad. Empty when hebcal is not installed.
inline QMap<QDate, QStringList> hebcalEvents(int firstYear, int years, bool israel)
{
    QMap<QDate, QStringList> events;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("hebcal"));
    if (program.isEmpty())
        return events;
    QStringList args {QStringLiteral("-s"), QStringLiteral("-g"), QStringLiteral("--years"), QString::number(years),
        QString::number(firstYear)};
    if (israel)
        args.prepend(QStringLiteral("-i"));
    QProcess hebcal;
    hebcal.start(program, args);
    if (!hebcal.waitForFinished(60000))
        return events;
    const QStringList lines = QString::fromUtf8(hebcal.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QDate date = QDate::fromString(line.left(10), Qt::ISODate);
        if (date.isValid())
            events[date].append(line.mid(11).trimmed());
    }
    return events;
}

// A Gregorian date (from 15 October 1582) as the calendar's civil date.
inline CivilDate civilOf(QDate d) { return CivilDate(d.day(), d.month(), d.year()); }

} // namespace calendartest
