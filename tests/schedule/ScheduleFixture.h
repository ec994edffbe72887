// A fresh database file with every table, open for the test's whole length,
// and today fixed where a test sets it.
#pragma once

#include "OpenDatabaseFixture.h"

class ScheduleFixture : public OpenDatabaseFixture {
protected:
    QString value(const QString& sql)
    {
        std::optional<QString> result;
        db->QueryScalar(sql, result);
        return result.value_or(QStringLiteral("<none>"));
    }
};
