// Statements that must stand or fall together, inside the caller's
// transaction when there is one and as a transaction of their own otherwise.
// Unless released, the savepoint is rolled back when it goes out of scope, so
// an early return on a failure leaves nothing behind.
#pragma once

#include <QString>

namespace SQLite {
class Database;
}

class Savepoint {
public:
    Savepoint(SQLite::Database* database, const QString& name);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    // The SQLite result of opening it (0 when it is open).
    int openResult() const { return openResult_; }
    // Keeps the work; a failure to do so rolls it back. The SQLite result.
    int release();

private:
    void rollback();

    SQLite::Database* database_;
    QString name_;
    int openResult_;
    bool open_ = false;
};
