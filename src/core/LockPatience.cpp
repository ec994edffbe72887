#include "LockPatience.h"

#include "SQLiteDatabase.h"

#include <sqlite3.h>

#include <QDeadlineTimer>

#include <algorithm>
#include <iterator>
#include <optional>

namespace SQLite {

namespace {

struct Patience {
    std::optional<QDeadlineTimer> deadline; // runs from the first lock met
    bool outlasted = false; // the action gave up on a lock
    bool told = false; // the user heard that it did
};

thread_local Patience patience;

// Another copy's save holds the file for milliseconds: short naps first.
constexpr int kNapsMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};

int waitForLock(void*, int tries)
{
    Patience& current = patience;
    if (current.outlasted)
        return 0;
    if (!current.deadline)
        current.deadline = QDeadlineTimer(Database::BusyTimeoutMs);
    const qint64 left = current.deadline->remainingTime();
    if (left <= 0) {
        current.outlasted = true;
        return 0;
    }
    const int nap = tries < int(std::size(kNapsMs)) ? kNapsMs[tries] : kNapsMs[std::size(kNapsMs) - 1];
    sqlite3_sleep(int(std::min<qint64>(nap, left)));
    return 1;
}

} // namespace

void WaitForLocksPatiently(sqlite3* handle) { sqlite3_busy_handler(handle, waitForLock, nullptr); }

void NoteLockResult(int code)
{
    if (!IsLockHeld(code))
        patience.deadline.reset();
}

bool LockOutlastedWait() { return patience.outlasted; }

void NoteLockTold() { patience.told = true; }

bool LockOutlastedUntold() { return patience.outlasted && !patience.told; }

void RenewLockPatience() { patience = Patience(); }

} // namespace SQLite
