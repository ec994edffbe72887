// sum() on the data file's connections. The REAL columns it adds are amounts
// of money, and older files hold some with fractions of a cent; each list
// shows every amount rounded to the cent (Money's rule) and totals what it
// shows, so a sum taken in SQL rounds each amount the same way before adding
// it, and a report never differs from the list by a cent. Whole numbers
// (counts, conditions summed) are added exactly, as by SQLite's own sum():
// the result is an integer when every value is one, NULL when there is none.
#pragma once

struct sqlite3;

// Returns the SQLite result code.
int RegisterMoneySumFunction(sqlite3* connection);
