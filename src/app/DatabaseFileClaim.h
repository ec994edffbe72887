// Which running copy of the program has a database file open. The program
// closes its connection between uses, so SQLite's own locks cannot tell that a
// second copy was started on the same file; a lock file beside it can, and one
// left by a copy that died is taken over.
#pragma once

#include <QString>

#include <memory>

class QLockFile;

class DatabaseFileClaim {
public:
    DatabaseFileClaim();
    ~DatabaseFileClaim();
    DatabaseFileClaim(const DatabaseFileClaim&) = delete;
    DatabaseFileClaim& operator=(const DatabaseFileClaim&) = delete;

    // Gives up any earlier claim and claims the file; false only when another
    // running copy holds it (a folder that cannot be written claims nothing
    // and tells nothing).
    bool claim(const QString& databasePath);
    void release();

private:
    std::unique_ptr<QLockFile> lock_;
};
