// Which running copy of the program has a database file open. The program
// closes its connection between uses, so SQLite's own locks cannot tell that a
// second copy was started on the same file; a lock file beside it can. A lock
// left by a copy that is gone is taken over: one whose process has ended, one
// that names this very process (a copy that died inside a sandbox, whose
// process numbers start again), an empty or unreadable one (a power cut
// while it was written), and one from another computer that is over a day
// old. Any other lock is told: only the lock of another computer may be
// cleared by the user, as only that computer knows whether its copy still
// runs; a copy alive on this computer keeps its lock.
#pragma once

#include <QDateTime>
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
    // running copy may hold it (a folder that cannot be written claims nothing
    // and tells nothing).
    bool claim(const QString& databasePath);
    // Removes the lock of another computer's copy that seemed to hold the
    // file and claims it: the user has said that no other copy uses it. A
    // lock of this computer is never removed while its copy runs.
    bool takeOver(const QString& databasePath);
    void release();

    // Who holds the file, after a claim that failed.
    struct Holder {
        bool otherComputer = false; // the lock names a computer other than this one
        QString computer; // its name, as the lock gives it
        QDateTime since; // when the lock was made
    };
    const Holder& holder() const { return holder_; }

    // The name of the lock file beside a database file.
    static QString lockPath(const QString& databasePath);

private:
    std::unique_ptr<QLockFile> lock_;
    Holder holder_;
};
