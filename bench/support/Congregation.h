// A real congregation's file, and one `scale` times its size: 2,000 families
// of 10,000 members with 100,000 personal dates, 100,000 aliyot, 100,000
// bookkeeping rows and 20,000 receipts at scale 1 (about 35 MB).
#pragma once

#include "core/AutoOpenDatabase.h"

#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace SQLite {
class Database;
}

void FillCongregation(SQLite::Database& db, int scale);

// One file of each size, made once for all the benchmarks of the run through
// the shared program's open sequence; benchmarks that change it copy it first.
QString CongregationFile(int scale);

class CVelmo2App;

// The program opened on a fresh copy of the congregation's file of the scale.
class CongregationProgram {
public:
    explicit CongregationProgram(int scale);
    ~CongregationProgram();
    SQLite::Database* db();

    CVelmo2App& app;

private:
    QTemporaryDir folder_;
    std::optional<AutoOpenDatabase::AutoIncrement> guard_;
};
