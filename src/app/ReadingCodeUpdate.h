// Members hold their weekly reading as a name; the upgrade gives them the
// reading's code. One statement reads every member once and looks his name up
// in all the names at once, instead of one pass over the members per name.
#pragma once

#include <QList>
#include <QString>

struct ReadingName {
    int code = 0;
    QString name;
};

// The statement that gives each member whose name (spaces aside) is one of
// `names` that name's code. Names come in code order; where several codes
// share a name the last one wins, as when each code overwrote the one before.
// With `onlyWithoutCode` only members still marked -1 change, so the first
// code of a shared name wins.
QString ReadingCodeUpdate(const QList<ReadingName>& names, bool onlyWithoutCode);

// The same over the Hebrew and the English name of every code.
QString ReadingCodeStatements(bool onlyWithoutCode);
