// The debts pane's queries: the list by its filters, row by row or summed
// by member, debt type or aliyah kind, and one debt by id for patching the
// grid after the entry wrote it.
#pragma once

#include "calendar/CalendarDate.h"

#include <QList>
#include <QString>

struct DebtsFilter {
    enum Grouping : int { NoGrouping = -1, ByMember = 0, ByType = 5, ByAliyahKind = 7 };

    bool byDate = true;
    CivilDate from;
    CivilDate to;
    // The debt types listed; empty lists every type.
    QList<int> types;
    // -1 debts marked paid or not, 1 only those marked paid, 0 only the others.
    int mark = -1;
    int grouping = NoGrouping;
};

QString DebtsListQuery(const DebtsFilter& filter);
QString DebtRowQuery(int debtId);
