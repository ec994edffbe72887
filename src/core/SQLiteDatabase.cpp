#include "SQLiteDatabase.h"

#include "LockPatience.h"
#include "SqlConcat.h"
#include "SqlMoneySum.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <mutex>

namespace SQLite {

namespace {

constexpr int kNotOpen = 1;

QString fromUtf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// A failed COMMIT or END, or a RELEASE that failed on the file (a nested
// RELEASE never touches it; a misspelt name must not undo its owner's work):
// the transaction is still open and would swallow the next save, which then
// reports success and is lost when the connection closes.
bool isFailedCommit(const QString& sql, int rc)
{
    const QString text = sql.trimmed();
    const auto startsWith
        = [&text](const char* keyword) { return text.startsWith(QLatin1String(keyword), Qt::CaseInsensitive); };
    return startsWith("COMMIT") || startsWith("END") || (startsWith("RELEASE") && IsFileFailure(rc));
}

// SQLite creates files readable by everyone; the data file holds members'
// personal details, so a new one is made readable by its owner only (the
// journal files take the mode of the file).
void createPrivateFile(const QString& path)
{
    if (path.isEmpty() || path == u":memory:" || QFileInfo::exists(path))
        return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The name by which a file is compared with the one whose writes are refused.
QString fileKey(const QString& path)
{
    if (path.isEmpty() || path == u":memory:")
        return QString();
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

struct WriteRefusal {
    std::mutex mutex;
    QString path;
    std::atomic<int> generation = 0; // counts the changes of `path`
};

WriteRefusal& writeRefusal()
{
    static WriteRefusal refusal;
    return refusal;
}

} // namespace

void Database::RefuseWritesTo(const QString& path)
{
    WriteRefusal& refusal = writeRefusal();
    std::lock_guard lock(refusal.mutex);
    refusal.path = fileKey(path);
    ++refusal.generation;
}

QString Database::WritesRefusedTo()
{
    WriteRefusal& refusal = writeRefusal();
    std::lock_guard lock(refusal.mutex);
    return refusal.path;
}

void Database::followWriteRefusal() const
{
    WriteRefusal& refusal = writeRefusal();
    const int generation = refusal.generation;
    if (!handle_ || generation == refusalSeen_)
        return;
    bool refuse = false;
    {
        std::lock_guard lock(refusal.mutex);
        refuse = !path_.isEmpty() && refusal.path == path_;
    }
    // query_only reaches every change made on the connection, through this
    // wrapper or the library itself, and leaves reading alone.
    sqlite3_exec(handle_, refuse ? "PRAGMA query_only=1" : "PRAGMA query_only=0", nullptr, nullptr, nullptr);
    refusing_ = refuse;
    refusalSeen_ = generation;
}

sqlite3* Database::Handle() const
{
    followWriteRefusal();
    return handle_;
}

UTF8MBSTR::UTF8MBSTR(const QString& text) : bytes_(text.toUtf8()), sourceLength_(text.size()) { }

Database::~Database() { Close(); }

int Database::Open(const QString& path, OpenMode mode)
{
    Close();
    if (OpenAllReadOnly)
        mode = OpenMode::ReadOnly;
    if (mode == OpenMode::ReadWriteCreate)
        createPrivateFile(path);
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (mode == OpenMode::ReadWrite)
        flags = SQLITE_OPEN_READWRITE;
    else if (mode == OpenMode::ReadOnly)
        flags = SQLITE_OPEN_READONLY;
    const int rc = sqlite3_open_v2(UTF8MBSTR(path), &handle_, flags, nullptr);
    if (rc != SQLITE_OK) {
        Close(); // the library hands out a handle even when opening fails
        lastError_ = rc;
        return rc;
    }
    path_ = fileKey(path);
    refusalSeen_ = -1;
    WaitForLocksPatiently(handle_);
    // Deleted members' details and old secrets must not linger in free pages.
    sqlite3_exec(handle_, "PRAGMA secure_delete=ON", nullptr, nullptr, nullptr);
    // The lists and reports of a congregation's file visit its members and
    // personal dates again and again: with SQLite's default of 2 MB of pages
    // each visit goes back to the file. 32 MB holds them for a large file.
    sqlite3_exec(handle_, "PRAGMA cache_size=-32768", nullptr, nullptr, nullptr);
    RegisterConcatFunction(handle_);
    RegisterMoneySumFunction(handle_);
    followWriteRefusal();
    return rc;
}

bool Database::IsReadOnly() const { return handle_ && sqlite3_db_readonly(handle_, "main") == 1; }

bool Database::InTransaction() const { return handle_ && sqlite3_get_autocommit(handle_) == 0; }

bool IsFileFailure(int code)
{
    switch (code & 0xFF) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_NOMEM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
        return true;
    default:
        return false;
    }
}

bool IsLockHeld(int code) { return (code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED; }

void Database::Close()
{
    if (handle_) {
        sqlite3_close(handle_);
        handle_ = nullptr;
    }
    refusing_ = false;
}

int Database::fail(int code)
{
    if (code != SQLITE_OK)
        lastError_ = code;
    if ((code & 0xFF) == SQLITE_READONLY && refusing_ && WriteRefused)
        WriteRefused();
    return code;
}

int Database::Execute(const QString& sql)
{
    if (!IsOpen())
        return fail(kNotOpen);
    followWriteRefusal();
    char* message = nullptr;
    const int rc = sqlite3_exec(handle_, UTF8MBSTR(sql), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK && InTransaction() && isFailedCommit(sql, rc))
        sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
    return fail(rc);
}

// A cell as SQLite renders it as text. An integer is written here as SQLite
// writes it ("%lld"), without SQLite first making a text of it to be read back.
static QString cellText(sqlite3_stmt* statement, int column)
{
    if (sqlite3_column_type(statement, column) == SQLITE_INTEGER)
        return QString::number(sqlite3_column_int64(statement, column));
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // A cell ends at its first NUL, as a C string of the result did.
    return text ? QString::fromUtf8(text, qstrnlen(text, uint(sqlite3_column_bytes(statement, column)))) : QString();
}

// The cells of one statement's rows, read straight from the statement: a
// table of copies made first would double the cost of every large list.
// The first row names the columns; a later statement of another width makes
// the whole query fail, as sqlite3_get_table does.
static int readRows(sqlite3_stmt* statement, QStringList& columns, QList<QStringList>& rows)
{
    const int columnCount = sqlite3_column_count(statement);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (rows.isEmpty() && columns.isEmpty()) {
            columns.reserve(columnCount);
            for (int c = 0; c < columnCount; ++c)
                columns << fromUtf8(sqlite3_column_name(statement, c));
        } else if (columns.size() != columnCount) {
            return SQLITE_ERROR;
        }
        QStringList row;
        row.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c)
            row << cellText(statement, c);
        rows << std::move(row);
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Table Database::runTable(const QString& sql)
{
    followWriteRefusal();
    const UTF8MBSTR text(sql);
    const char* next = text;
    QStringList columns;
    QList<QStringList> rows;
    int rc = SQLITE_OK;
    while (rc == SQLITE_OK && next && *next) {
        sqlite3_stmt* statement = nullptr;
        rc = sqlite3_prepare_v2(handle_, next, -1, &statement, &next);
        if (rc != SQLITE_OK || !statement)
            continue; // a failure ends the loop; nothing but spaces or a comment moves on
        rc = readRows(statement, columns, rows);
        const int finalized = sqlite3_finalize(statement);
        if (rc == SQLITE_OK)
            rc = finalized;
    }
    fail(rc);
    if (rc != SQLITE_OK || rows.isEmpty())
        return Table();
    return Table(columns, std::move(rows));
}

TablePtr Database::Query(const QString& sql)
{
    if (!IsOpen()) {
        fail(kNotOpen);
        return TablePtr();
    }
    return TablePtr(new Table(runTable(sql)));
}

Table Database::QueryTable(const QString& sql)
{
    if (!IsOpen()) {
        fail(kNotOpen);
        return Table();
    }
    return runTable(sql);
}

int Database::QueryScalar(const QString& sql, std::optional<QString>& value)
{
    value.reset();
    if (!IsOpen()) {
        fail(kNotOpen);
        return 0;
    }
    const Table table = runTable(sql);
    if (table.GetRowCount() > 0 && table.GetColumnCount() > 0)
        value = table.Value(0);
    return 0;
}

template <typename Step> int Database::runPrepared(const QString& sql, Step step)
{
    if (!IsOpen())
        return fail(kNotOpen);
    followWriteRefusal();
    const UTF8MBSTR text(sql);
    int rc;
    do {
        sqlite3_stmt* statement = nullptr;
        rc = sqlite3_prepare(handle_, text, -1, &statement, nullptr);
        if (rc != SQLITE_OK)
            return fail(rc);
        step(statement);
        // With the legacy prepare a failed step reports its real code here.
        rc = sqlite3_finalize(statement);
    } while (rc == SQLITE_SCHEMA);
    return fail(rc);
}

int Database::ReadBlob(const QString& sql, std::optional<QByteArray>& blob)
{
    blob.reset();
    return runPrepared(sql, [&blob](sqlite3_stmt* statement) {
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const int count = sqlite3_column_bytes(statement, 0);
            const void* bytes = sqlite3_column_blob(statement, 0);
            blob = QByteArray(static_cast<const char*>(bytes), bytes ? count : 0);
        }
    });
}

int Database::WriteBlob(const QString& sql, const void* bytes, int count)
{
    return runPrepared(sql, [bytes, count](sqlite3_stmt* statement) {
        sqlite3_bind_blob(statement, 1, bytes ? bytes : "", bytes ? count : 0, SQLITE_STATIC);
        sqlite3_step(statement);
    });
}

int Database::WriteBlob(const QString& sql, const QByteArray& bytes)
{
    return WriteBlob(sql, bytes.constData(), int(bytes.size()));
}

qint64 Database::GetLastInsertRowId() const { return handle_ ? sqlite3_last_insert_rowid(handle_) : 0; }

int Database::GetChanges() const { return handle_ ? sqlite3_changes(handle_) : 0; }

bool Database::BeginTransaction()
{
    const int rc = IsOpen() ? Execute(QStringLiteral("BEGIN TRANSACTION")) : kNotOpen;
    lastError_ = rc;
    return rc == SQLITE_OK;
}

bool Database::CommitTransaction()
{
    const int rc = IsOpen() ? Execute(QStringLiteral("COMMIT TRANSACTION")) : kNotOpen;
    lastError_ = rc;
    return rc == SQLITE_OK;
}

} // namespace SQLite
