// The wait for a lock that another program holds on the data file, shared by
// the statements of one action. The first statement that meets the lock waits
// for it, up to Database::BusyTimeoutMs; when the lock outlasts that wait, the
// statement gives up and so does, at its first try, every later statement of
// the same action that meets a lock. An action of many statements (a window
// reading its lists, a restore) thus waits a few seconds in all, not a few
// seconds a statement, and then tells why it failed.
//
// The patience is kept per thread. An action ends when its thread's event
// loop goes back to waiting (the application renews the patience then); a
// thread without one starts with fresh patience and ends with its work.
#pragma once

struct sqlite3;

namespace SQLite {

// Makes the connection's statements wait for locks through this patience.
void WaitForLocksPatiently(sqlite3* handle);

// Hands on a statement's result: one that got through ends the wait that was
// running, so that a later lock of the same action is waited for again.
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

} // namespace SQLite
