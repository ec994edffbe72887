// The statements behind one result read from a connection, watched: a result
// that came back empty is "none" only when every one of them ran. A
// connection that is not open, or a statement that failed (a lock that
// outlasted the wait, an I/O error, a damaged page), makes the read a failed
// one, whatever rows it gave.
//
//   ReadWatch read(db);
//   rows = LoadRows(db);           // any number of statements
//   if (read.Failed()) ...         // not "no rows": the rows were not read
#pragma once

namespace SQLite {
class Database;
}

class ReadWatch {
public:
    // Watches the connection from now on; a null one is not open.
    explicit ReadWatch(SQLite::Database* db);
    // The connection's kept last error is given back as it was before the
    // watch when nothing failed under it.
    ~ReadWatch();
    ReadWatch(const ReadWatch&) = delete;
    ReadWatch& operator=(const ReadWatch&) = delete;

    // A statement since the watch began failed, or there was no connection.
    bool Failed() const;
    // The result code of the last failure; 0 when nothing failed.
    int Code() const;

private:
    SQLite::Database* db_;
    int earlierError_ = 0;
};
