// EditedSaveTest.cpp: saves edited outside the game. A writable copy with values the game
// cannot use (NULLs, numbers beyond 32 bits, a character out of range) or with objects the
// game did not make (triggers, views) is set aside at start like any damaged database; values
// edited in while the game runs are read whole and refused, never cut or paid onto; and a
// short lock held by another connection is waited for.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <thread>

#include "data_store/DataStoreFixture.h"

namespace {

using datastore::packagedPath;
using datastore::sqlExec;
using datastore::sqlInt;
using datastore::sqlRows;
using testsupport::readFile;
using testsupport::writeFile;

// The config table again without its NOT NULL constraints, so an editor can store NULLs.
const char* const kLooseConfig =
    "create table c2 (gold, hat, clothes, pants, shoes, racket, hero);"
    "insert into c2 select * from config; drop table config; alter table c2 rename to config;";

class EditedSaveTest : public datastore::DataStoreTest {
protected:
    // The packaged database with `sql` run on it, as the writable copy.
    void editedCopy(const std::string& sql) {
        writeFile(dbPath(), readFile(packagedPath()));
        sqlExec(dbPath(), sql);
    }
};

TEST_F(EditedSaveTest, ACopyWithUnusableValuesOrForeignObjectsIsSetAsideAtStart) {
    struct Case {
        const char* name;
        std::string sql;
        const char* says;
    };
    const Case cases[] = {
        {"NULL gold", std::string(kLooseConfig) + "update config set gold = null;", "config.gold"},
        {"gold of 2^63-1", "update config set gold = 9223372036854775807;", "config.gold"},
        {"negative gold", "update config set gold = -1;", "config.gold"},
        {"a price beyond 32 bits", "update racket set price = 4294967306 where ID = 2;", "a row of racket"},
        {"a text as a lock", "update hat set lock = 'no' where ID = 3;", "a row of hat"},
        {"a character out of range", "update config set hero = 12;", "config.hero"},
        {"an equipped item that is no row", "update config set shoes = 500;", "config.shoes"},
        {"two config rows", std::string(kLooseConfig) + "insert into config select * from config;", "exactly one row"},
        {"a trigger", "create trigger rich after update on config begin update config set gold = 1000000; end;",
         "trigger \"rich\""},
        {"a view", "create view everything as select * from hat;", "view \"everything\""},
        {"a table of its own", "create table notes (t);", "table \"notes\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PublicData::deleteMe();
        std::remove(dir.file("rallyhawk.db.corrupt").c_str());
        editedCopy(c.sql);
        const std::string edited = readFile(dbPath());
        testsupport::LogCapture log;
        PublicData* data = start();
        EXPECT_TRUE(log.contains(c.says)) << (log.lines().empty() ? "" : log.lines().back());
        EXPECT_TRUE(log.contains("moved to " + dbPath() + ".corrupt"));
        EXPECT_EQ(readFile(dbPath() + ".corrupt"), edited);
        // The game plays from a fresh copy of the packaged database.
        EXPECT_EQ(data->getGold(), 100);
        EXPECT_TRUE(data->addGold(80));
        EXPECT_EQ(sqlInt(dbPath(), "select gold from config;"), 180);
        EXPECT_EQ(sqlRows(dbPath(), "select name from sqlite_master where type in ('trigger', 'view');").size(), 0u);
    }
}

TEST_F(EditedSaveTest, ValuesEditedInWhileTheGamePlaysAreReadWholeAndRefused) {
    PublicData* data = start();
    ASSERT_EQ(data->getGold(), 100);
    // An item whose price does not fit 32 bits is no record and cannot be bought cheaply.
    sqlExec(dbPath(), "update config set gold = 5000; update racket set price = 4294967306 where ID = 2;");
    EXPECT_EQ(data->getEquipInfo(EQUIP_RACKET, 1), nullptr);
    EXPECT_EQ(data->buyEquip(EQUIP_RACKET, 1), PublicData::BuyResult::NoSuchItem);
    EXPECT_EQ(sqlInt(dbPath(), "select gold from config;"), 5000);
    EXPECT_EQ(sqlInt(dbPath(), "select lock from racket where ID = 2;"), 1);
    // Gold beyond 32 bits is not shown cut (2^63-1 read as 32 bits is -1).
    sqlExec(dbPath(), "update config set gold = 9223372036854775807;");
    EXPECT_EQ(data->getGold(), 0);
    // No gold at all: a payment is refused, not counted onto a NULL and lost.
    sqlExec(dbPath(), std::string(kLooseConfig) + "update config set gold = null;");
    EXPECT_FALSE(data->addGold(80));
    EXPECT_EQ(sqlRows(dbPath(), "select gold from config;"), std::vector<std::string>{"NULL"});
    // A NULL lock is no purchase made.
    sqlExec(dbPath(), "create table h2 as select * from hat; drop table hat; alter table h2 rename to hat;"
                      "update hat set lock = null where ID = 1;");
    EXPECT_TRUE(data->isLock(EQUIP_HAT, 0));
}

TEST_F(EditedSaveTest, AShortLockHeldByAnotherConnectionIsWaitedFor) {
    PublicData* data = start();
    ASSERT_EQ(data->getGold(), 100);
    // Another program writes for a moment (a backup tool, a second reader turned writer).
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "commit", nullptr, nullptr, nullptr);
    });
    EXPECT_TRUE(data->addGold(80));
    EXPECT_EQ(data->buyEquip(EQUIP_HAT, 1), PublicData::BuyResult::Bought);
    release.join();
    sqlite3_close(other);
    EXPECT_EQ(sqlInt(dbPath(), "select lock from hat where ID = 2;"), 0);
    EXPECT_EQ(sqlInt(dbPath(), "select gold from config;"), 180 - sqlInt(dbPath(), "select price from hat where ID = 2;"));
}

}  // namespace
