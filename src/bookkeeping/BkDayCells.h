// What the bookkeeping lists show of a stored day ("yyyy-mm-dd"): the civil
// and the Hebrew date, the weekly reading on a Saturday or the holiday on
// another day, and the key that orders the date cells. Many rows share a
// day, so each day's texts are worked out once.
#pragma once

#include <QHash>
#include <QString>

struct BkDayCells {
    QString civil;
    QString hebrew;
    QString reading;
    qint64 order = 0; // year x 65536 + month x 256 + day
};

class BkDayCellsCache {
public:
    // All empty for an empty text or a day 0.
    const BkDayCells& of(const QString& stored);

private:
    QHash<QString, BkDayCells> days_;
};
