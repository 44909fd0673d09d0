// DataStoreFixture.h: a clean start of the game data for each test: the real packaged
// database on the search path, a fresh writable directory, fresh settings, English, and
// helpers that look at the database file through a connection of their own.
#pragma once

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PublicData.h"
#include "engine/io/FileUtils.h"
#include "engine/core/Language.h"
#include "engine/core/SaveStatus.h"
#include "engine/io/UserDefault.h"
#include "support/TestSupport.h"

namespace datastore {

// Runs SQL on a database file through its own connection; false (and a test failure) when
// SQLite refuses it.
inline bool sqlExec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    char* message = nullptr;
    if (ok) ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
    EXPECT_TRUE(ok) << sql << ": " << (message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    sqlite3_close(db);
    return ok;
}

// Every row of a query, each row's columns as text joined by '|'.
inline std::vector<std::string> sqlRows(const std::string& path, const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    } else {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const unsigned char* text = sqlite3_column_text(stmt, i);
                if (i) row += '|';
                row += text ? reinterpret_cast<const char*>(text) : "NULL";
            }
            rows.push_back(row);
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

inline int sqlInt(const std::string& path, const std::string& sql) {
    const std::vector<std::string> rows = sqlRows(path, sql);
    EXPECT_EQ(rows.size(), 1u) << sql;
    return rows.empty() ? -1 : std::stoi(rows[0]);
}

inline std::string packagedPath() { return testsupport::resourcesDir() + "rallyhawk.db"; }

class DataStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        PublicData::deleteMe();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        savedSearchPaths_ = files.getSearchPaths();
        savedWritablePath_ = files.getWritablePath();
        files.setSearchPaths({testsupport::resourcesDir()});
        files.setWritablePath(dir.path());
        engine::UserDefault::reset();
        engine::SaveStatus::reset();
        engine::setCurrentLanguage(engine::LanguageType::English);
    }
    void TearDown() override {
        PublicData::deleteMe();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setSearchPaths(savedSearchPaths_);
        files.setWritablePath(savedWritablePath_);
        engine::UserDefault::reset();
        engine::setCurrentLanguage(engine::LanguageType::English);
    }

    // A new start of the game: the old instance (if any) goes, a new one copies and opens.
    PublicData* start() {
        PublicData::deleteMe();
        return PublicData::sharedCenter();
    }
    std::string dbPath() const { return dir.file("rallyhawk.db"); }

    testsupport::TempDir dir;

private:
    std::vector<std::string> savedSearchPaths_;
    std::string savedWritablePath_;
};

}  // namespace datastore
