/*
 * Turns a list of names into distinct worksheet names, in the order and number given. Cleaning and
 * the cut to length come before the comparison with names already handed out, so a clash that they
 * create is numbered too.
 */
#include "bookkeeping/WorksheetNames.h"

#include <QSet>

namespace {

constexpr qsizetype kLongest = 31;

QString usableName(QString name)
{
    for (QChar& c : name)
        if (QStringView(u"[]:*?/\\").contains(c) || c.unicode() < 0x20)
            c = u'_';
    name = name.trimmed();
    // A name may not begin or end with an apostrophe.
    while (name.startsWith(u'\''))
        name.remove(0, 1);
    while (name.endsWith(u'\''))
        name.chop(1);
    if (name.isEmpty())
        name = QStringLiteral("_");
    return name.left(kLongest);
}

} // namespace

QStringList UniqueWorksheetNames(const QStringList& names)
{
    QStringList unique;
    QSet<QString> taken;
    for (const QString& name : names) {
        const QString base = usableName(name);
        QString candidate = base;
        for (int n = 2; taken.contains(candidate.toCaseFolded()); ++n) {
            const QString number = QStringLiteral(" (%1)").arg(n);
            // The number counts towards the limit: a base of 31 characters keeps at most 27 of
            // them before " (2)".
            candidate = base.left(kLongest - number.size()).trimmed() + number;
        }
        taken.insert(candidate.toCaseFolded());
        unique << candidate;
    }
    return unique;
}
