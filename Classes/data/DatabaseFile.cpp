// DatabaseFile.cpp: the readability probe and the set-aside of a broken database file.
#include "data/DatabaseFile.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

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

DatabaseFile::State DatabaseFile::probe(const std::string& path) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close(db);
        return isDamage(code) ? State::Unreadable : State::Unknown;
    }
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
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return true;
    }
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

std::string DatabaseFile::setAside(const std::string& path) {
    for (int i = 0; i < 100; ++i) {
        const std::string candidate = path + ".corrupt" + (i == 0 ? std::string() : "." + std::to_string(i));
        if (exists(candidate)) continue;
        return std::rename(path.c_str(), candidate.c_str()) == 0 ? candidate : std::string();
    }
    return std::string();
}
