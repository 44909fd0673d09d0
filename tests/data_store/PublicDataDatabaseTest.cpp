// PublicDataDatabaseTest.cpp: the queries and updates of the game database through
// PublicData: which row an item number reads, the names by language, what lasts across a
// new start, the SQL logged, and the paths without a database or without a statement.
#include <climits>
#include <filesystem>
#include <gtest/gtest.h>

#include "data_store/DataStoreFixture.h"

namespace {

namespace fs = std::filesystem;
using datastore::sqlExec;
using datastore::sqlInt;
using datastore::sqlRows;
using testsupport::LogCapture;

// Adds nothing to the shared fixture; the separate type gives these tests their own suite name.
class PublicDataDatabaseTest : public datastore::DataStoreTest {};

TEST_F(PublicDataDatabaseTest, ItemNReadsTheRowWithIdNPlusOne) {
    PublicData* data = start();
    // Make every field of the rows distinct so a read of the wrong row or column shows.
    sqlExec(dbPath(),
            "update racket set power = 1.5, speed = 2.25, handing = 3.75, price = 4321, lock = 0,"
            " ename = 'Row One' where ID = 1;"
            "update hat set power = 0.5, speed = 6.5, handing = 7.5, price = 99, lock = 7,"
            " ename = 'Row Five' where ID = 5;");
    // The expected values follow the field order of EquipInfo (locked, speed, handling, power,
    // price, name), while the query selects power first. For the racket that is 2.25, 3.75, 1.5
    // here against 1.5, 2.25, 3.75 in the row, so columns read in the wrong order fail.
    const struct Case {
        int kind;
        int item;
        EquipInfo expected;
        const char* sql;
    } cases[] = {
        {EQUIP_RACKET, 0, {false, 2.25f, 3.75f, 1.5f, 4321, "Row One"},
         "sql:select power,speed,handing,price,lock,ename from racket where ID = 1;"},
        {EQUIP_HAT, 4, {true, 6.5f, 7.5f, 0.5f, 99, "Row Five"},
         "sql:select power,speed,handing,price,lock,ename from hat where ID = 5;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // A new capture for each case, made before the call, so that the query found in it can
        // only come from this case.
        LogCapture log;
        const EquipInfo* info = data->getEquipInfo(c.kind, c.item);
        ASSERT_NE(info, nullptr);
        // The hat row holds lock = 7 and must read as locked: any value other than 0 counts, not
        // just 1.
        EXPECT_EQ(info->locked, c.expected.locked);
        EXPECT_FLOAT_EQ(info->speed, c.expected.speed);
        EXPECT_FLOAT_EQ(info->handling, c.expected.handling);
        EXPECT_FLOAT_EQ(info->power, c.expected.power);
        EXPECT_EQ(info->price, c.expected.price);
        EXPECT_EQ(info->name, c.expected.name);
        EXPECT_TRUE(log.contains(c.sql));
    }
    // isLock reads the same column by its own query and must agree with the record.
    EXPECT_TRUE(data->isLock(EQUIP_HAT, 4));
    EXPECT_FALSE(data->isLock(EQUIP_RACKET, 0));
}

TEST_F(PublicDataDatabaseTest, NamesFollowTheCurrentLanguage) {
    PublicData* data = start();
    // A language that is neither English nor Chinese gets the English name. Item 11 of the racket
    // is the row with ID 12.
    const struct Case {
        engine::LanguageType language;
        int kind;
        int item;
        const char* name;
    } cases[] = {
        {engine::LanguageType::English, EQUIP_HAT, 0, "Straw Cap"},
        {engine::LanguageType::Chinese, EQUIP_HAT, 0, "草帽"},
        {engine::LanguageType::Other, EQUIP_HAT, 0, "Straw Cap"},
        {engine::LanguageType::Chinese, EQUIP_RACKET, 11, "神龙拍"},
        {engine::LanguageType::English, EQUIP_RACKET, 11, "Dragon Racket"},
    };
    for (const Case& c : cases) {
        // The language is changed on a running PublicData, so the name column has to be chosen at
        // each call and not once at the start.
        engine::setCurrentLanguage(c.language);
        const EquipInfo* info = data->getEquipInfo(c.kind, c.item);
        ASSERT_NE(info, nullptr) << c.name;
        EXPECT_EQ(info->name, c.name);
    }
}

// getEquipInfo returns a pointer to one record that the next call fills again. Code that needs two
// items at the same time must copy the first before it asks for the second.
TEST_F(PublicDataDatabaseTest, EveryCallOverwritesTheOneSharedRecord) {
    PublicData* data = start();
    const EquipInfo* first = data->getEquipInfo(EQUIP_HAT, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "Straw Cap");
    const EquipInfo* second = data->getEquipInfo(EQUIP_SHOES, 23);
    EXPECT_EQ(second, first);
    // Read through the first pointer, which now shows item 23 of the shoes instead of item 0 of
    // the hats.
    EXPECT_EQ(first->name, "Winged Boots");
    EXPECT_TRUE(first->locked);
}

TEST_F(PublicDataDatabaseTest, UpdatesAreWrittenAtOnceAndLastAcrossANewStart) {
    PublicData* data = start();
    LogCapture log;
    data->unLock(EQUIP_HAT, 4);
    data->setGold(1234);
    data->setCheckedEquip(true, EQUIP_RACKET, 3);
    data->setCheckedEquip(true, EQUIP_HERO, 7);
    // The lock is kept in the item's own row, so item 4 becomes ID 5. The config columns below
    // store the item number itself: racket 3 is written as 3, not 4.
    EXPECT_TRUE(log.contains("sql:update hat set lock = 0 where ID = 5"));
    EXPECT_TRUE(log.contains("sql:update config set gold = 1234"));
    EXPECT_TRUE(log.contains("sql:update config set racket = 3"));
    EXPECT_TRUE(log.contains("sql:update config set hero = 7"));

    // On disk while the game still runs, and only the rows meant.
    EXPECT_EQ(sqlRows(dbPath(), "select ID from hat where lock = 0 order by ID;"),
              (std::vector<std::string>{"1", "5"}));
    // The hat column is still 0: unlocking an item does not equip it.
    EXPECT_EQ(sqlRows(dbPath(), "select gold, hat, racket, hero from config;"),
              std::vector<std::string>{"1234|0|3|7"});

    // From here on the values can only come from the file, and the pointer of the earlier start is
    // replaced.
    data = start();
    EXPECT_FALSE(data->isLock(EQUIP_HAT, 4));
    // The neighbour is still locked, so the unlock did not hit the row one below.
    EXPECT_TRUE(data->isLock(EQUIP_HAT, 3));
    EXPECT_EQ(data->getGold(), 1234);
    EXPECT_EQ(data->getCheckedEquip(true, EQUIP_RACKET), 3);
    EXPECT_EQ(data->getCheckedEquip(true, EQUIP_HERO), 7);
    EXPECT_EQ(data->getCheckedEquip(true, EQUIP_HAT), 0);
}

TEST_F(PublicDataDatabaseTest, TheComputersEquipmentStaysInMemory) {
    PublicData* data = start();
    // The first argument chooses the side: true is the user, whose choice is saved in config, and
    // false the computer.
    data->setCheckedEquip(false, EQUIP_HERO, 3);
    data->setCheckedEquip(false, EQUIP_PANTS, 17);
    EXPECT_EQ(data->getCheckedEquip(false, EQUIP_HERO), 3);
    // getPlayerEquipment gives the same values as an array indexed by kind.
    EXPECT_EQ(data->getPlayerEquipment(false)[EQUIP_PANTS], 17);
    EXPECT_EQ(data->getCheckedEquip(true, EQUIP_HERO), 0);
    EXPECT_EQ(sqlRows(dbPath(), "select hat, clothes, pants, shoes, racket, hero from config;"),
              std::vector<std::string>{"0|0|0|0|0|0"});
}

TEST_F(PublicDataDatabaseTest, ItemsWithoutARowReadAsSQLiteAnswersAMissingRow) {
    PublicData* data = start();
    // Item 24 asks for ID 25, one past the last hat, and item -1 for ID 0.
    EXPECT_EQ(data->getEquipInfo(EQUIP_HAT, 24), nullptr);
    EXPECT_EQ(data->getEquipInfo(EQUIP_RACKET, -1), nullptr);
    // A missing row reads as 0, and lock 0 means owned. An answer of false therefore does not
    // prove that the item exists; getEquipInfo tells that by its null.
    EXPECT_FALSE(data->isLock(EQUIP_HAT, 24));
    EXPECT_FALSE(data->isLock(EQUIP_HAT, INT_MAX));
    data->unLock(EQUIP_HAT, INT_MAX);  // no row to change, and no overflow in the ID
    // Still open: a missing row is no failure.
    EXPECT_EQ(data->getGold(), 100);
    // Removes the only config row. The table is still there, so the queries run and the values
    // read as 0.
    sqlExec(dbPath(), "delete from config;");
    EXPECT_EQ(data->getGold(), 0);
    EXPECT_EQ(data->getCheckedEquip(true, EQUIP_SHOES), 0);
}

TEST_F(PublicDataDatabaseTest, AQueryThatCannotBePreparedFailsAsItsOperationSays) {
    PublicData* data = start();
    LogCapture log;
    // No "hero" table: the character exists only as a config column.
    EXPECT_TRUE(data->isLock(EQUIP_HERO, 0));
    // A query that cannot be prepared answers locked, the opposite of a query that runs and finds
    // no row.
    EXPECT_EQ(log.count("can't open statement: no such table: hero"), 1u);
    EXPECT_EQ(data->equipCount(EQUIP_HERO), 0);
    EXPECT_EQ(log.count("can't open statement"), 1u);  // equipCount logs nothing
    EXPECT_EQ(data->getGold(), 100);                    // and the database stays open
}

TEST_F(PublicDataDatabaseTest, AfterAnItemRecordPrepareFailureEveryOperationHasNoDatabase) {
    PublicData* data = start();
    // Set before the failure, so that the end of the test can show that the computer's equipment
    // does not depend on the database.
    data->setCheckedEquip(false, EQUIP_HAT, 2);
    LogCapture log;
    // The same missing table has a wider effect here than with isLock: after getEquipInfo fails to
    // prepare its query, the later calls act as if no database were open.
    EXPECT_EQ(data->getEquipInfo(EQUIP_HERO, 0), nullptr);
    EXPECT_TRUE(log.contains("sql:select power,speed,handing,price,lock,ename from hero where ID = 1;"));
    EXPECT_TRUE(log.contains("can't open statement: no such table: hero"));

    // The failed query has logged its own SQL, which would spoil the count of zero below.
    log.clear();
    EXPECT_EQ(data->getGold(), 0);
    data->setGold(5000);
    data->unLock(EQUIP_HAT, 1);
    data->setCheckedEquip(true, EQUIP_HAT, 1);
    EXPECT_TRUE(data->isLock(EQUIP_HAT, 0));
    EXPECT_EQ(data->equipCount(EQUIP_HAT), 0);
    EXPECT_EQ(data->getCheckedEquip(true, EQUIP_CLOTHES), 0);
    EXPECT_EQ(data->getEquipInfo(EQUIP_HAT, 0), nullptr);
    EXPECT_EQ(log.count("sql:"), 0u);  // nothing even tried
    EXPECT_EQ(data->getCheckedEquip(false, EQUIP_HAT), 2);

    // Nothing reached the file, and the next start has the database again.
    EXPECT_EQ(sqlRows(dbPath(), "select gold, hat from config;"), std::vector<std::string>{"100|0"});
    // Item 1 is the row with ID 2. It is still locked, although unLock was called for it above.
    EXPECT_EQ(sqlInt(dbPath(), "select lock from hat where ID = 2;"), 1);
    EXPECT_EQ(start()->getGold(), 100);
}

TEST_F(PublicDataDatabaseTest, WithoutADatabaseEveryOperationGivesItsSafeAnswer) {
    // The database path is a directory, so SQLite cannot open it.
    fs::create_directories(dbPath());
    // The start itself must get through without a database and still give a usable object.
    PublicData* data = start();
    // The start has not replaced the directory with a database file, so the answers below really
    // come from a failed open.
    EXPECT_TRUE(fs::is_directory(dbPath()));
    EXPECT_EQ(data->getGold(), 0);
    EXPECT_EQ(data->equipCount(EQUIP_HAT), 0);
    EXPECT_TRUE(data->isLock(EQUIP_HAT, 0));
    EXPECT_EQ(data->getEquipInfo(EQUIP_HAT, 0), nullptr);
    EXPECT_EQ(data->getCheckedEquip(true, EQUIP_HERO), 0);
    // The three writes have no result checked here; they must simply return without a crash.
    data->setGold(10);
    data->unLock(EQUIP_HAT, 1);
    data->setCheckedEquip(true, EQUIP_HAT, 1);
    // The totals are still a valid pointer. Each of the five items reads as null and adds nothing,
    // which leaves the sums at zero.
    const PublicData::PlayerProperty* totals = data->getPlayerProperty(true);
    EXPECT_EQ(totals->x, 0.f);
    EXPECT_EQ(totals->y, 0.f);
    EXPECT_EQ(totals->z, 0.f);
}

TEST_F(PublicDataDatabaseTest, KindsOutsideTheTableAreRefusedWithoutSql) {
    PublicData* data = start();
    LogCapture log;
    // One below the first kind, the first one past the last, and the largest int.
    for (int kind : {-1, kEquipTypeCount, INT_MAX}) {
        EXPECT_EQ(data->equipCount(kind), 0);
        EXPECT_TRUE(data->isLock(kind, 0));
        EXPECT_EQ(data->getEquipInfo(kind, 0), nullptr);
        EXPECT_EQ(data->getCheckedEquip(true, kind), 0);
        // The computer's values come from an array indexed by kind, so the range must be checked
        // before the access, for the write below as well.
        EXPECT_EQ(data->getCheckedEquip(false, kind), 0);
        data->unLock(kind, 0);
        data->setCheckedEquip(true, kind, 1);
        data->setCheckedEquip(false, kind, 1);
    }
    EXPECT_EQ(log.count("sql:"), 0u);
    // A refused kind is reported through an assert that logs and lets the call return its answer.
    EXPECT_TRUE(log.contains("Assert failed"));
    EXPECT_EQ(data->getGold(), 100);  // the database is still open
}

}  // namespace
