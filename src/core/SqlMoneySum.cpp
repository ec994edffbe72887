/*
 * Replaces SQLite's one-argument sum() with an aggregate that keeps integers and cent-rounded
 * reals in separate totals. SQLite calls step for each row and final once per group, and both
 * share one Accumulator. Three values of 0.334 add 33 cents each and give 0.99, not 1.002.
 */
#include "SqlMoneySum.h"

#include "Money.h"

#include <sqlite3.h>

namespace {

struct Accumulator {
    qint64 whole; // the integers, exactly
    qint64 cents; // the other values, each rounded to the cent
    bool anyValue;
    bool anyReal;
    bool overflow;
};

void step(sqlite3_context* context, int, sqlite3_value** argv)
{
    // SQLite zeroes this block on the group's first call, so the totals and flags need no setup.
    auto* sum = static_cast<Accumulator*>(sqlite3_aggregate_context(context, sizeof(Accumulator)));
    if (!sum || sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    sum->anyValue = true;
    if (sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER) {
        sum->overflow = sum->overflow || __builtin_add_overflow(sum->whole, sqlite3_value_int64(argv[0]), &sum->whole);
        return;
    }
    sum->anyReal = true;
    const qint64 cents = Money::fromReal(sqlite3_value_double(argv[0])).cents();
    sum->overflow = sum->overflow || __builtin_add_overflow(sum->cents, cents, &sum->cents);
}

void final(sqlite3_context* context)
{
    // Size 0 allocates nothing, so a group without rows gets null here and returns NULL.
    auto* sum = static_cast<Accumulator*>(sqlite3_aggregate_context(context, 0));
    if (!sum || !sum->anyValue) {
        sqlite3_result_null(context);
        return;
    }
    if (sum->overflow) {
        sqlite3_result_error(context, "integer overflow", -1);
        return;
    }
    if (!sum->anyReal) {
        sqlite3_result_int64(context, sum->whole);
        return;
    }
    sqlite3_result_double(context, Money::fromCents(sum->cents).toReal() + double(sum->whole));
}

} // namespace

int RegisterMoneySumFunction(sqlite3* connection)
{
    if (!connection)
        return SQLITE_OK;
    // Without an inverse callback this sum() cannot be used as a window function.
    return sqlite3_create_function_v2(
        connection, "sum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, step, final, nullptr);
}
