// A fresh database file with every table, held open for the test's whole
// length as the program holds it while a window is up, and today put back
// wherever a test fixed it.
#pragma once

#include "AppFixture.h"

#include "calendar/LocalClock.h"
#include "core/AutoOpenDatabase.h"

#include <optional>

class OpenDatabaseFixture : public AppFixture {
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

    SQLite::Database* db = nullptr;

private:
    std::optional<AutoOpenDatabase::AutoIncrement> guard_;
};
