// concat() for SQLite libraries older than 3.44, which lack it; the program's
// SQL uses it. Same meaning as SQLite's own: NULL arguments are skipped, the
// result is always text (empty when every argument is NULL), and calling it
// without arguments is an error.
#pragma once

struct sqlite3;

// Registers concat() on the connection unless the library has its own.
// Returns the SQLite result code (0 also when nothing had to be registered).
int RegisterConcatFunction(sqlite3* connection);
