// A database file that lives for one test, in a folder of its own, reached
// through a connection holder as the program reaches its file: the first
// guard on `holder` opens "Velmora2.dat", the last one closes it.
#pragma once

#include "TestSupport.h"
#include "core/AutoOpenDatabase.h"
#include "core/SQLiteDatabase.h"

namespace testsupport {

class ScratchDatabase {
public:
    ScratchDatabase()
        : path(dir.file(QStringLiteral("Velmora2.dat"))), holder([file = path] {
              auto* db = new SQLite::Database;
              db->Open(file);
              return db;
          })
    {
    }

    ScratchDir dir;
    const QString path;
    AutoOpenDatabase holder;
};

} // namespace testsupport
