// DatabaseFile.h: checks on the database file itself, before the game opens it: whether
// SQLite can read it as a database at all, and moving an unreadable one out of the way.
#pragma once

#include <string>

class DatabaseFile {
public:
    enum class State {
        Readable,     // SQLite reads it and its structure checks out
        Unreadable,   // not a database, or a damaged one (garbage, a cut-off copy)
        Unknown,      // could not be looked at (missing, no permission, busy): leave it alone
    };

    // Opens the file read-write (so a hot journal is rolled back as the game's own open
    // would) and runs SQLite's quick structural check. Never creates the file.
    static State probe(const std::string& path);

    // Whether the file holds every table and column the game reads (the five item tables
    // and the config table). False, with SQLite's message ("no such table: config") in
    // `missing`, only when one is definitely absent; a file that cannot be looked at passes.
    static bool hasGameTables(const std::string& path, std::string& missing);

    // Renames the file to the first free name of path + ".corrupt", ".corrupt.1", ... so an
    // earlier broken copy is never overwritten. Returns the new name, or "" when it could not
    // be renamed. (A rollback journal beside it is already gone: the probe's open has played
    // it back or, when it is not a valid journal, deleted it.)
    static std::string setAside(const std::string& path);

private:
    DatabaseFile() = delete;
};
