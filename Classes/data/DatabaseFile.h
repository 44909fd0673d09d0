// DatabaseFile.h: checks on the database file itself, before the game opens it: whether
// SQLite can read it as a database at all, and moving an unreadable one out of the way.
#pragma once

#include <string>

struct sqlite3;

class DatabaseFile {
public:
    enum class State {
        Readable,     // SQLite reads it and its structure checks out
        Unreadable,   // not a database, or a damaged one (garbage, a cut-off copy)
        Unknown,      // could not be looked at (missing, no permission, busy): leave it alone
    };

    // Opens the file read-write (so a hot journal is rolled back as the game's own open
    // would; read-only when `readOnly`) and runs SQLite's quick structural check. Never
    // creates the file.
    static State probe(const std::string& path, bool readOnly = false);

    // Whether the file holds every table and column the game reads (the five item tables
    // and the config table). False, with SQLite's message ("no such table: config") in
    // `missing`, only when one is definitely absent; a file that cannot be looked at passes.
    static bool hasGameTables(const std::string& path, std::string& missing);

    // Whether the schema holds only what the game's own database has: its six tables and
    // their indexes. False, with the first other object in `foreign` (`trigger "pay"`), for a
    // trigger, a view, a virtual or any other table: such objects run inside the game's own
    // connection (a trigger can rewrite the gold, a recursive one hang every write).
    static bool hasOnlyGameObjects(const std::string& path, std::string& foreign);

    // Whether every stored value is one the game can use: exactly one config row whose gold is
    // an integer from 0 to 2147483647, equipped items that are rows of their tables and a
    // character from 0 to 9; item rows with integer IDs and locks, integer prices from 0 to
    // 2147483647 and numeric attributes. False with the first fault in `fault`. NULLs and
    // values out of range are damage: the game would show or pay what it cannot store.
    static bool hasSoundValues(const std::string& path, std::string& fault);

    // The whole examination of a database file: SQLite's structural check (the file opened
    // read-only when `readOnly`, as the packaged copy must be), the tables and columns, the
    // schema's objects and the values. Readable when all hold; Unreadable with `why`
    // ("unreadable", "incomplete (no such table: config)", "unsafe (...)", "damaged (...)");
    // Unknown when the file could not be looked at.
    static State examine(const std::string& path, bool readOnly, std::string& why);

    // Opens a connection as the game uses one: schema-borne code untrusted, a defensive
    // connection, and a busy timeout so that a short lock held by another connection waits
    // instead of failing. Null (and nothing left open) when SQLite refuses.
    static sqlite3* open(const std::string& path, int flags);
    // How long a statement waits for another connection's lock, in milliseconds.
    static constexpr int kBusyTimeoutMs = 2000;

    // Renames the file to the first free name of path + ".corrupt", ".corrupt.1", ... so an
    // earlier broken copy is never overwritten. Returns the new name, or "" when it could not
    // be renamed. (A rollback journal beside it is already gone: the probe's open has played
    // it back or, when it is not a valid journal, deleted it.)
    static std::string setAside(const std::string& path);

private:
    DatabaseFile() = delete;
};
