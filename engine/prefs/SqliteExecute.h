#pragma once

#include <sqlite3.h>

#include <string>

namespace Engine
{

// Runs SQL text of our own (never with outside values in it: those are bound to a prepared
// statement). False with the reason in `error` when it failed.
inline bool SqliteExecute(sqlite3* db, const char* sql, std::string& error)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK)
    {
        error = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        return false;
    }
    return true;
}

} // namespace Engine
