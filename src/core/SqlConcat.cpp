/*
 * Joins the text of its arguments as UTF-8, so concat('a', NULL, 5) gives 'a5'.
 */
#include "SqlConcat.h"

#include <sqlite3.h>

#include <string>

namespace {

void concat(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc == 0) {
        sqlite3_result_error(context, "wrong number of arguments to function concat()", -1);
        return;
    }
    std::string text;
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            continue;
        const unsigned char* part = sqlite3_value_text(argv[i]);
        // The byte count is asked after the text, since that call may convert the value to UTF-8.
        if (part)
            text.append(reinterpret_cast<const char*>(part), size_t(sqlite3_value_bytes(argv[i])));
    }
    // SQLITE_TRANSIENT makes SQLite copy the result before the local string is destroyed.
    sqlite3_result_text(context, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

} // namespace

int RegisterConcatFunction(sqlite3* connection)
{
    // 3044000 is version 3.44.0 of the library in use at run time.
    if (!connection || sqlite3_libversion_number() >= 3044000)
        return SQLITE_OK;
    return sqlite3_create_function_v2(connection, "concat", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
        nullptr, concat, nullptr, nullptr, nullptr);
}
