// The queue types as the suggestion window holds them: each with its name and
// its options, read from and written back to the XML text of its queue_type row.
#pragma once

#include "settings/QueueSettings.h"

#include <QString>

#include <vector>

namespace SQLite {
class Database;
}

struct QueueTypeEntry {
    qint64 id = 0;
    QString name;
    QueueSettings options;
};

// Every queue type in the order the table gives them; a missing or unreadable
// document, and every key it lacks, keeps the defaults. Empty without a connection.
std::vector<QueueTypeEntry> LoadQueueTypeEntries(SQLite::Database* db);
// Writes all the options of the queue type; the SQLite result code (1 without
// a connection). A queue type deleted meanwhile takes nothing, without failing.
int SaveQueueTypeOptions(SQLite::Database* db, qint64 id, QueueSettings& options);
