// A fresh database file with every table, for the rules of members and
// honours, and a few shortcuts to fill and read it.
#pragma once

#include "AppFixture.h"

#include "calendar/LocalClock.h"
#include "core/AutoOpenDatabase.h"

#include <QSet>

class MembersFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        guard_.emplace(&app->database);
        db = app->database.GetDatabase();
        ASSERT_TRUE(SQLite::Database::IsOpen(db));
    }
    void TearDown() override
    {
        LocalClock::setToday(QDate());
        guard_.reset();
        AppFixture::TearDown();
    }

    void run(const QString& sql) { ASSERT_EQ(db->Execute(sql), 0) << sql.toStdString(); }
    // The first column of every row, as a set.
    QSet<QString> column(const QString& sql)
    {
        QSet<QString> values;
        SQLite::Table rows = db->QueryTable(sql);
        for (bool more = rows.ResetRow(); more; more = rows.NextRow())
            values << rows.Value(0);
        return values;
    }

    SQLite::Database* db = nullptr;

private:
    std::optional<AutoOpenDatabase::AutoIncrement> guard_;
};
