// DatabaseFile.cpp: the readability probe and the set-aside of a broken database file.
#include "data/DatabaseFile.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include <vector>

namespace {

bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

uint32_t bigEndian(const unsigned char* p, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
    return value;
}

// SQLite only ever writes whole pages, so a sound file is a whole number of pages and at
// least as long as its header says. A copy cut short breaks one of these even where SQLite's
// own check passes (a tiny file reads as an empty database, a cut inside the last page can
// only lose the end of a text).
bool hasSoundLayout(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return true;  // nothing to judge by; SQLite's verdict stands
    unsigned char header[100];
    const size_t got = std::fread(header, 1, sizeof header, file);
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    std::fclose(file);
    if (size == 0) return true;  // an empty file is an empty database
    if (got < sizeof header || size < 0) return false;
    if (std::memcmp(header, "SQLite format 3", 16) != 0) return false;
    uint32_t pageSize = bigEndian(header + 16, 2);
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return false;
    if (size % pageSize != 0) return false;
    // The page count in the header is only kept up to date while the two counters agree.
    const uint32_t pageCount = bigEndian(header + 28, 4);
    const bool countValid = pageCount != 0 && std::memcmp(header + 24, header + 92, 4) == 0;
    return !countValid || static_cast<unsigned long long>(pageCount) * pageSize <= static_cast<unsigned long long>(size);
}

}  // namespace

sqlite3* DatabaseFile::open(const std::string& path, int flags) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    // Functions with side effects and virtual tables may not be reached from the schema
    // (views, triggers, defaults, indexes), and the schema may not be written through SQL.
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

DatabaseFile::State DatabaseFile::probe(const std::string& path, bool readOnly) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close(db);
        return isDamage(code) ? State::Unreadable : State::Unknown;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);

    State state = State::Unknown;
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        state = isDamage(rc) ? State::Unreadable : State::Unknown;
    } else {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            // One row "ok" when sound, otherwise one row per problem found.
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            state = (text && std::strcmp(reinterpret_cast<const char*>(text), "ok") == 0) ? State::Readable
                                                                                           : State::Unreadable;
        } else {
            state = isDamage(rc) ? State::Unreadable : State::Unknown;
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // Judged after SQLite has had the file open, so a hot journal has been rolled back and
    // the file is back to its last committed length.
    if (state == State::Readable && !hasSoundLayout(path)) state = State::Unreadable;
    return state;
}

bool DatabaseFile::hasGameTables(const std::string& path, std::string& missing) {
    sqlite3* db = open(path, SQLITE_OPEN_READONLY);
    if (!db) return true;
    // Every column of the game's queries; "limit 0" asks SQLite to resolve the names only.
    const char* const queries[] = {
        "select ID,power,speed,handing,price,lock,cname,ename from hat limit 0;",
        "select ID,power,speed,handing,price,lock,cname,ename from clothes limit 0;",
        "select ID,power,speed,handing,price,lock,cname,ename from pants limit 0;",
        "select ID,power,speed,handing,price,lock,cname,ename from shoes limit 0;",
        "select ID,power,speed,handing,price,lock,cname,ename from racket limit 0;",
        "select gold,hat,clothes,pants,shoes,racket,hero from config limit 0;",
    };
    bool complete = true;
    for (const char* sql : queries) {
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        sqlite3_finalize(stmt);
        if (rc == SQLITE_OK) continue;
        const char* message = sqlite3_errmsg(db);
        // Only a name that is not there counts; a busy or locked file says nothing.
        if ((rc & 0xff) == SQLITE_ERROR && message &&
            (std::strstr(message, "no such table") || std::strstr(message, "no such column"))) {
            missing = message;
            complete = false;
            break;
        }
    }
    sqlite3_close(db);
    return complete;
}

namespace {

// The game's tables, as one SQL list.
const char* const kGameTables = "('hat','clothes','pants','shoes','racket','config')";
const char* const kItemTables[] = {"hat", "clothes", "pants", "shoes", "racket"};

// Runs a query; the first row's first column as text, "" without a row. False when it
// cannot be run.
bool firstText(sqlite3* db, const std::string& sql, std::string& out) {
    out.clear();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return false;
    }
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        out = text ? reinterpret_cast<const char*>(text) : "?";
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

}  // namespace

bool DatabaseFile::hasOnlyGameObjects(const std::string& path, std::string& foreign) {
    sqlite3* db = open(path, SQLITE_OPEN_READONLY);
    if (!db) return true;
    // Read from the schema table itself: nothing of the schema is run for it.
    std::string found;
    const bool ran = firstText(db,
                               std::string("select type || ' \"' || name || '\"' from sqlite_master where not ("
                                           "(type = 'table' and name in ") +
                                   kGameTables + " and sql not like 'create virtual%') or (type = 'index' and tbl_name in " +
                                   kGameTables + ")) limit 1;",
                               found);
    sqlite3_close(db);
    if (!ran || found.empty()) return true;
    foreign = found;
    return false;
}

bool DatabaseFile::hasSoundValues(const std::string& path, std::string& fault) {
    sqlite3* db = open(path, SQLITE_OPEN_READONLY);
    if (!db) return true;
    auto integerIn = [](const std::string& column, const std::string& low, const std::string& high) {
        return "(typeof(" + column + ") = 'integer' and " + column + " between " + low + " and " + high + ")";
    };
    auto number = [](const std::string& column) {
        return "(typeof(" + column + ") in ('integer', 'real') and abs(" + column + ") <= 1000000)";
    };
    struct Check {
        std::string what, sql;
    };
    std::vector<Check> checks;
    checks.push_back({"the config table does not hold exactly one row",
                      "select 1 where (select count(*) from config) <> 1;"});
    checks.push_back({"config.gold is not an integer from 0 to 2147483647",
                      "select 1 from config where not " + integerIn("gold", "0", "2147483647") + ";"});
    checks.push_back({"config.hero is not a character from 0 to 9",
                      "select 1 from config where not " + integerIn("hero", "0", "9") + ";"});
    for (const char* table : kItemTables) {
        const std::string t = table;
        checks.push_back({"config." + t + " is not an item of the " + t + " table",
                          "select 1 from config where not (" + integerIn(t, "0", "2147483646") + " and " + t +
                              " + 1 in (select ID from " + t + "));"});
        checks.push_back({"a row of " + t + " has an ID, lock or price that is not an integer (prices 0 to 2147483647)",
                          "select 1 from " + t + " where not (" + integerIn("ID", "1", "2147483647") +
                              " and typeof(lock) = 'integer' and " + integerIn("price", "0", "2147483647") + ");"});
        checks.push_back({"a row of " + t + " has an attribute that is not a number from -1000000 to 1000000",
                          "select 1 from " + t + " where not (" + number("power") + " and " + number("speed") +
                              " and " + number("handing") + ");"});
    }
    bool sound = true;
    for (const Check& c : checks) {
        std::string row;
        if (firstText(db, c.sql, row) && !row.empty()) {
            fault = c.what;
            sound = false;
            break;
        }
    }
    sqlite3_close(db);
    return sound;
}

DatabaseFile::State DatabaseFile::examine(const std::string& path, bool readOnly, std::string& why) {
    const State state = probe(path, readOnly);
    if (state != State::Readable) {
        if (state == State::Unreadable) why = "unreadable";
        return state;
    }
    std::string detail;
    if (!hasGameTables(path, detail)) {
        why = "incomplete (" + detail + ")";
        return State::Unreadable;
    }
    if (!hasOnlyGameObjects(path, detail)) {
        why = "unsafe (it holds a " + detail + " the game did not make)";
        return State::Unreadable;
    }
    if (!hasSoundValues(path, detail)) {
        why = "damaged (" + detail + ")";
        return State::Unreadable;
    }
    return State::Readable;
}

std::string DatabaseFile::setAside(const std::string& path) {
    for (int i = 0; i < 100; ++i) {
        const std::string candidate = path + ".corrupt" + (i == 0 ? std::string() : "." + std::to_string(i));
        if (exists(candidate)) continue;
        return std::rename(path.c_str(), candidate.c_str()) == 0 ? candidate : std::string();
    }
    return std::string();
}
