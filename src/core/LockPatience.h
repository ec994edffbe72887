// The wait for a lock that another program holds on the data file, shared by
// the statements of one action. The first statement that meets the lock waits
// for it, up to Database::BusyTimeoutMs; when the lock outlasts that wait, the
// statement gives up and so does, at its first try, every later statement of
// the same action that meets a lock. An action of many statements (a window
// reading its lists, a restore) thus waits a few seconds in all, not a few
// seconds a statement, and then tells why it failed. A lock that is got ends
// the wait: the next lock the action meets is waited for again.
//
// The patience is kept per thread, for the action the thread is doing. On the
// thread of the windows an action ends when its event loop goes back to
// waiting (the application renews the patience then). A job on a thread of
// its own starts with fresh patience; work that runs one action after
// another without an event loop (backups made by such a caller) marks each
// with an ActionPatience, lest one action that gave up leave every later one
// giving up at its first lock.
#pragma once

#include <functional>

struct sqlite3;

namespace SQLite {

// Makes the connection's statements wait for locks through this patience.
void WaitForLocksPatiently(sqlite3* handle);

// Work that SQLite does not count as a new statement (a backup's steps) hands
// on the result of each step: one that got through ends the wait.
void NoteLockResult(int code);

// A statement of this thread's action gave up on a lock that outlasted the
// wait: the file is held by another program, not damaged nor full.
bool LockOutlastedWait();

// The user was told that this action met another program's lock.
void NoteLockTold();

// A statement of this thread's action gave up on a lock, and nothing has
// told the user so yet: what the action read may be missing.
bool LockOutlastedUntold();

// A new action on this thread: the next lock is waited for again.
void RenewLockPatience();

// One action of the program's on this thread, for the life of this object:
// it starts with fresh patience unless the thread is already inside an
// action (the user's click that made a backup), which it is then a part of.
// What it met stays known after it (LockOutlastedWait) until the next action.
class ActionPatience {
public:
    ActionPatience();
    ~ActionPatience();
    ActionPatience(const ActionPatience&) = delete;
    ActionPatience& operator=(const ActionPatience&) = delete;
};

// Tests: called on the waiting thread when a statement starts to wait for a
// lock, before its first nap, so that a test can let the lock go then.
inline std::function<void()> LockWaitBegins;

} // namespace SQLite
