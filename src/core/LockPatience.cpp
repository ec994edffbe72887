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
    std::optional<QDeadlineTimer> deadline; // runs from the first try of the wait under way
    bool outlasted = false; // the action gave up on a lock
    bool told = false; // the user heard that it did
};

thread_local Patience patience;
// How many ActionPatience objects are alive on this thread: the outermost
// one starts the action, the others are parts of it.
thread_local int actionsOpen = 0;

// Another copy's save holds the file for milliseconds: short naps first.
constexpr int kNapsMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};

int waitForLock(void*, int tries)
{
    Patience& current = patience;
    if (current.outlasted)
        return 0;
    // SQLite counts the tries of each statement from naught: a statement
    // that meets a lock starts a wait of its own, the last one having ended
    // with its lock got.
    if (tries == 0)
        current.deadline.reset();
    if (!current.deadline) {
        current.deadline = QDeadlineTimer(Database::BusyTimeoutMs);
        if (LockWaitBegins)
            LockWaitBegins();
    } else if (current.deadline->hasExpired()) {
        current.outlasted = true;
        return 0;
    }
    // A lock met is tried once more however short the patience: a save of
    // another copy lets go within a nap.
    const int nap = kNapsMs[std::min<qsizetype>(tries, std::size(kNapsMs) - 1)];
    sqlite3_sleep(int(std::clamp<qint64>(current.deadline->remainingTime(), 1, nap)));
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

ActionPatience::ActionPatience()
{
    if (actionsOpen++ == 0)
        RenewLockPatience();
}

ActionPatience::~ActionPatience() { --actionsOpen; }

} // namespace SQLite
