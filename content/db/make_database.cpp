// make_database.cpp: the build step that turns the SQL text in content/db into rallyhawk.db.
//
// Usage: make_database <output.db> <file.sql>...
// The files run in order inside one transaction on a database in memory, then it is vacuumed
// so the file holds no free pages, and its bytes are written atomically over the output only
// when everything succeeded, so a failed build never leaves a half-made database that a
// later build would take as up to date. The same SQL and the same SQLite library give the
// same bytes: nothing in the file depends on the time or the machine.
#include <sqlite3.h>

#include "engine/io/AtomicFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool readText(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return static_cast<bool>(in) || in.eof();
}

bool run(sqlite3* db, const std::string& sql, const char* what) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    std::fprintf(stderr, "make_database: %s: %s\n", what, message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_database <output.db> <file.sql>...\n");
        return 2;
    }
    const std::string output = argv[1];
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "make_database: cannot open a database in memory: %s\n",
                     db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return 1;
    }

    bool ok = run(db, "BEGIN;", "begin");
    for (int i = 2; ok && i < argc; ++i) {
        std::string sql;
        if (!readText(argv[i], sql)) {
            std::fprintf(stderr, "make_database: cannot read %s\n", argv[i]);
            ok = false;
            break;
        }
        ok = run(db, sql, argv[i]);
    }
    ok = ok && run(db, "COMMIT;", "commit") && run(db, "VACUUM;", "vacuum");
    if (ok) {
        sqlite3_int64 size = 0;
        unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
        std::string error;
        if (!bytes) {
            std::fprintf(stderr, "make_database: cannot serialise the database: out of memory\n");
            ok = false;
        } else if (!engine::AtomicFile::write(output, bytes, static_cast<size_t>(size), error)) {
            std::fprintf(stderr, "make_database: %s\n", error.c_str());
            ok = false;
        }
        sqlite3_free(bytes);
    }
    sqlite3_close(db);
    return ok ? 0 : 1;
}
