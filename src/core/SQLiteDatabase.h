// One SQLite connection, as the whole program uses it.
//
// Every operation is safe on a closed connection: it does not reach the
// library, stores 1 as the last error and fails (1, false, a null TablePtr, an
// empty table). Library failures come back as SQLite result codes and are kept
// as the last error, which a later success does not clear (only
// BeginTransaction and CommitTransaction store their result, 0 included).
//
// SQL text is UTF-16 in the program and UTF-8 at the library; text values are
// put into SQL by the callers through SqlQuote, BLOBs are always bound.
#pragma once

#include "SQLiteTable.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

struct sqlite3;

namespace SQLite {

// The UTF-8 copy of a UTF-16 text that is handed to the library.
class UTF8MBSTR {
public:
    explicit UTF8MBSTR(const QString& text);
    virtual ~UTF8MBSTR() = default;
    operator const char*() const { return bytes_.constData(); }
    const char* c_str() const { return bytes_.constData(); }
    // The length of the source in UTF-16 units.
    qsizetype sourceLength() const { return sourceLength_; }

private:
    QByteArray bytes_;
    qsizetype sourceLength_;
};

class Database {
public:
    Database() = default;
    virtual ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // ReadWrite opens only a file that exists: a file gone from under the
    // program is never replaced by a new empty one.
    enum class OpenMode { ReadWriteCreate, ReadWrite, ReadOnly };
    // Opens (and, with ReadWriteCreate, creates when missing: readable by
    // the owner only) the file. Every connection waits for another process's
    // lock for a while (BusyTimeoutMs) and overwrites deleted data. A failure
    // leaves the connection closed and its code as the last error.
    int Open(const QString& path, OpenMode mode = OpenMode::ReadWriteCreate);
    // How long the statements of one action wait, in all, for a lock.
    static inline int BusyTimeoutMs = 5000;
    // Tests: every later open is read-only, as for a file the user may not
    // write (the tests run with rights that ignore file modes).
    static inline bool OpenAllReadOnly = false;
    // Closes the connection; its handle is null afterwards.
    void Close();

    bool IsOpen() const { return handle_ != nullptr; }
    // The file could only be opened for reading (no write permission, a
    // read-only folder or medium).
    bool IsReadOnly() const;
    // A transaction is open; false also when SQLite has rolled it back itself.
    bool InTransaction() const;
    // A null database pointer is not open.
    static bool IsOpen(const Database* database) { return database && database->IsOpen(); }

    // Runs every statement of the text until one fails; the SQLite result code.
    // A commit that fails (COMMIT, END, the outermost RELEASE) is rolled back,
    // so that the connection is never left inside a transaction nobody owns.
    int Execute(const QString& sql);
    // The result table; an empty table when the query failed; null when closed.
    TablePtr Query(const QString& sql);
    // The same result by value; an empty table when closed.
    Table QueryTable(const QString& sql);
    // The first cell of the first row (SQL NULL reads as the empty text), or no
    // value when there is no row, no column or no connection. Always 0.
    int QueryScalar(const QString& sql, std::optional<QString>& value);

    // The first column of the first row of the query as bytes: no value when the
    // query gives no row, an empty array for a zero-length BLOB.
    int ReadBlob(const QString& sql, std::optional<QByteArray>& blob);
    // Runs the statement with the bytes bound to its one "?" parameter.
    int WriteBlob(const QString& sql, const void* bytes, int count);
    int WriteBlob(const QString& sql, const QByteArray& bytes);

    qint64 GetLastInsertRowId() const;
    // Rows changed by the last statement; 0 when closed.
    int GetChanges() const;

    bool BeginTransaction();
    bool CommitTransaction();

    // The kept result code of the last failure: 0 on a new object, whether or
    // not it was ever opened; never asks the library.
    int GetLastError() const { return lastError_; }
    // The same for a pointer that may be null (0 then).
    static int LastErrorOf(const Database* database) { return database ? database->lastError_ : 0; }
    void SetLastError(int code) { lastError_ = code; }

    // For the few places that need the library itself (bound text parameters).
    sqlite3* Handle() const;
    // The result of a statement run on the handle itself, handed back: kept
    // as the last error when it is a failure, and a change refused for the
    // file's refusal is told, as for the statements run through this class.
    int KeepResult(int code) { return fail(code); }

    // The one file of the process that must not be written now (found
    // damaged, or kept by a live copy of the program): every connection to
    // it, opened before or after, refuses each change with SQLITE_READONLY
    // and goes on reading. An empty path lifts the refusal.
    static void RefuseWritesTo(const QString& path);
    static QString WritesRefusedTo();
    // Told on the thread of the connection each time a change is refused for
    // that reason, so that the user hears why nothing was saved.
    static inline std::function<void()> WriteRefused;

private:
    int fail(int code);
    // Prepares the statement, lets step run it and finalizes it, again while
    // the schema changed under it; the result code, kept when it is a failure.
    template <typename Step> int runPrepared(const QString& sql, Step step);
    Table runTable(const QString& sql);

    // Brings the connection in line with the process's refusal of writes.
    void followWriteRefusal() const;

    sqlite3* handle_ = nullptr;
    int lastError_ = 0;
    QString path_; // the file, as RefuseWritesTo names it
    mutable int refusalSeen_ = -1; // the refusal this connection follows
    mutable bool refusing_ = false;
};

// A failure of the file or the library rather than of one statement (a full
// disk, an I/O error, no memory, a lock, a read-only or damaged file): nothing
// written after it can be trusted, and SQLite may have ended the transaction.
bool IsFileFailure(int code);

// Another connection's lock outlasted the wait (busy or locked).
bool IsLockHeld(int code);

} // namespace SQLite
