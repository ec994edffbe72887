// The cursor the program shows while each statement on the connection runs,
// with the statement: a wait the user cannot see is a statement run under
// the ordinary arrow.
#pragma once

#include "core/SQLiteDatabase.h"

#include <QCursor>
#include <QGuiApplication>
#include <QList>
#include <QStringList>

#include <sqlite3.h>

class CursorAtEachStatement {
public:
    explicit CursorAtEachStatement(SQLite::Database* db) : db_(db) { start(); }
    ~CursorAtEachStatement() { stop(); }
    CursorAtEachStatement(const CursorAtEachStatement&) = delete;
    CursorAtEachStatement& operator=(const CursorAtEachStatement&) = delete;

    void start()
    {
        sqlite3_trace_v2(
            db_->Handle(), SQLITE_TRACE_STMT,
            [](unsigned, void* self, void*, void* sql) {
                const QCursor* cursor = QGuiApplication::overrideCursor();
                auto* watch = static_cast<CursorAtEachStatement*>(self);
                watch->shapes << (cursor ? cursor->shape() : Qt::ArrowCursor);
                watch->statements << QString::fromUtf8(static_cast<const char*>(sql));
                return 0;
            },
            this);
    }
    void stop() { sqlite3_trace_v2(db_->Handle(), 0, nullptr, nullptr); }

    // The statements that ran under another cursor than the wait cursor,
    // of those that hold the text.
    QStringList notUnderTheWaitCursor(const QString& holding = QString()) const
    {
        QStringList found;
        for (qsizetype i = 0; i < statements.size(); ++i)
            if (shapes[i] != Qt::WaitCursor && statements[i].contains(holding))
                found << statements[i];
        return found;
    }

    QList<Qt::CursorShape> shapes;
    QStringList statements;

private:
    SQLite::Database* db_;
};
