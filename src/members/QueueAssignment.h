// Gives many members their queue types at once: the matching members lose
// every queue they take part in and get the chosen ones instead. Members who
// already take part in some queue can be left alone; the guest and deleted
// members are never touched.
#pragma once

#include <QList>

#include <optional>

namespace SQLite {
class Database;
}

struct QueueAssignment {
    QList<qint64> queueTypes; // none: the matching members only lose their queues
    bool males = true;
    bool females = true;
    bool ignoreDeceased = true;
    bool ignoreQueued = true; // leave out members who take part in any queue
    std::optional<int> minimumAge; // Hebrew years reached today
};

// Deletes and inserts in one transaction. The SQLite result; after a failure
// every member keeps the queues he had.
int AssignQueues(SQLite::Database* db, const QueueAssignment& assignment);
