// A fresh database file with every table, open for the test's whole length,
// and today fixed where a test sets it.
#pragma once

#include "AppFixture.h"

#include "calendar/LocalClock.h"
#include "core/AutoOpenDatabase.h"

class ScheduleFixture : public AppFixture {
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
    QString value(const QString& sql)
    {
        std::optional<QString> result;
        db->QueryScalar(sql, result);
        return result.value_or(QStringLiteral("<none>"));
    }

    SQLite::Database* db = nullptr;

private:
    std::optional<AutoOpenDatabase::AutoIncrement> guard_;
};
