/*
 * Builds one SQL update that turns the reading names of members into reading codes.
 * ReadingCodeStatements gathers the Hebrew and English name of each code and hands them to
 * ReadingCodeUpdate, which folds repeated names together and writes the CASE.
 */
#include "ReadingCodeUpdate.h"

#include "calendar/WeeklyReadings.h"
#include "core/TextQuoting.h"

#include <QHash>
#include <QStringList>

QString ReadingCodeUpdate(const QList<ReadingName>& names, bool onlyWithoutCode)
{
    QStringList order;
    QHash<QString, int> codes;
    for (const ReadingName& reading : names) {
        const QString key = QString(reading.name).remove(u' ');
        const bool known = codes.contains(key);
        if (!known)
            order << key;
        // If codes 3 and 8 share a name, 8 overwrites 3 here, but with `onlyWithoutCode` the 3
        // stays.
        if (!known || !onlyWithoutCode)
            codes.insert(key, reading.code);
    }
    if (order.isEmpty())
        return {};
    QString cases;
    QStringList quoted;
    for (const QString& key : order) {
        quoted << SqlQuote(key, true);
        cases += QStringLiteral(" WHEN %1 THEN %2").arg(quoted.last(), QString::number(codes.value(key)));
    }
    // The CASE has no ELSE, so a name outside the list would yield NULL; the IN list keeps such
    // members out.
    return QStringLiteral("update members set parasha_id=CASE replace(parasha, ' ', '')%1 END where %2replace(parasha, "
                          "' ', '') IN (%3)")
        .arg(cases, onlyWithoutCode ? QStringLiteral("parasha_id=-1 and ") : QString(), quoted.join(u','));
}

QString ReadingCodeStatements(bool onlyWithoutCode)
{
    const char16_t* const* hebrew = GetParashaNames(false);
    const char16_t* const* english = GetParashaNames(true);
    QList<ReadingName> names;
    for (int code = 0; code <= 122; ++code) {
        names.append({code, QString::fromUtf16(hebrew[code])});
        names.append({code, QString::fromUtf16(english[code])});
    }
    return ReadingCodeUpdate(names, onlyWithoutCode);
}
