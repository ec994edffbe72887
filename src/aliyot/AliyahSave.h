// Writing one honour: the aliyot row, the member's queue positions and the
// debts of its donation lines, removed lines included, as one transaction, so
// that a failure leaves neither a half-written honour nor half its donations.
#pragma once

#include "calendar/CalendarDate.h"
#include "core/Money.h"

#include <QList>
#include <QString>

namespace SQLite {
class Database;
}

struct DonationLine {
    qint64 debtId = 0; // 0 a new line
    Money amount;
    QString comment; // already trimmed, the automatic comment put in when empty
    int debtType = 0;
};

struct AliyahSave {
    qint64 aliyahId = 0; // 0 inserts; after a successful insert, the new id
    int memberId = -1;
    CivilDate date;
    qint64 minyanId = 0;
    qint64 kind = 0;
    QString comment;
    bool affectQueue = true;
    QList<DonationLine> donations;
    QList<qint64> debtsToDelete;
};

// The SQLite result code: 0 when everything was written and committed. On a
// failure nothing is written and aliyahId is as it was.
int WriteAliyah(SQLite::Database* database, AliyahSave& save);

// The comment that the "fill automatically" box gives: the kind's text, then
// the minyan's name and the day's reading or holiday when there are any.
QString AutomaticAliyahComment(const QString& kind, const QString& minyan, const QString& dayName);

// The key of section "Aliot" of the warning that the chosen member's status
// does not fit the kind at that position of the aliyot list (1 the Cohen's, 2
// the Levi's, later the others; 0 the switch entry); empty when it fits.
QString AliyahStatusWarningKey(int entryIndex, int status);
