// The child process of HeldDataFile: the library's own connection, as
// another program has, holding the file locked until its input closes.
#include "HeldDataFile.h"

#include <sqlite3.h>

#include <cstdio>

TEST(HeldDataFileChild, DISABLED_HoldsTheFileLocked)
{
    sqlite3* holder = nullptr;
    const QByteArray path = QFile::encodeName(qEnvironmentVariable(kHeldFileVariable));
    const bool held = sqlite3_open_v2(path.constData(), &holder, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    std::puts(held ? "holding" : "refused");
    std::fflush(stdout);
    // Until the test closes this process's input (or dies itself).
    char line[16];
    while (held && std::fgets(line, sizeof line, stdin)) { }
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    ASSERT_TRUE(held);
}
