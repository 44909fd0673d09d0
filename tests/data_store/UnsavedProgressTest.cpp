// UnsavedProgressTest.cpp: a data directory that takes no writes (read-only, full): the
// player's choices hold for the run, the failure is said once with its cause, and nothing
// reaches the files. Also the ranges of the stored integer settings.
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <gtest/gtest.h>

#include "data/StoredSettings.h"
#include "data_store/DataStoreFixture.h"
#include "engine/SaveStatus.h"

namespace {

namespace fs = std::filesystem;
using datastore::sqlRows;
using testsupport::LogCapture;

class UnsavedProgressTest : public datastore::DataStoreTest {
protected:
    // Tests run as root, for whom permissions mean nothing. A second connection holding the
    // write lock makes the game's writes fail while its reads still work, as in a read-only
    // directory; the settings' temporary file is blocked by a directory of its name.
    void blockWrites() {
        ASSERT_EQ(sqlite3_open(dbPath().c_str(), &blocker_), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(blocker_, "begin immediate;", nullptr, nullptr, nullptr), SQLITE_OK);
        fs::create_directories(dir.file("UserDefault.xml.tmp-" + std::to_string(static_cast<long>(::getpid()))));
    }
    void unblockWrites() {
        sqlite3_exec(blocker_, "rollback;", nullptr, nullptr, nullptr);
        sqlite3_close(blocker_);
        blocker_ = nullptr;
    }
    void TearDown() override {
        if (blocker_) unblockWrites();
        datastore::DataStoreTest::TearDown();
    }
    sqlite3* blocker_ = nullptr;
};

TEST_F(UnsavedProgressTest, ThePlayersChoicesHoldForTheRunAndTheFailureIsSaidOnce) {
    PublicData* data = start();
    ASSERT_EQ(data->getGold(), 100);
    const std::vector<std::string> before = sqlRows(dbPath(), "select gold, hat, hero from config;");
    blockWrites();
    LogCapture log;
    data->setCheckedEquip(true, EQUIP_HERO, 3);
    data->setCheckedEquip(true, EQUIP_HAT, 1);
    data->setGold(40);
    data->unLock(EQUIP_HAT, 1);
    engine::UserDefault::getInstance().setBoolForKey("tutorial", false);
    EXPECT_FALSE(engine::UserDefault::getInstance().flush());

    EXPECT_EQ(data->getCheckedEquip(true, EQUIP_HERO), 3);
    EXPECT_EQ(data->getCheckedEquip(true, EQUIP_HAT), 1);
    EXPECT_EQ(data->getCheckedEquip(true, EQUIP_SHOES), 0);  // untouched: from the file
    EXPECT_EQ(data->getGold(), 40);
    EXPECT_FALSE(data->isLock(EQUIP_HAT, 1));
    ASSERT_NE(data->getEquipInfo(EQUIP_HAT, 1), nullptr);
    EXPECT_FALSE(data->getEquipInfo(EQUIP_HAT, 1)->locked);
    EXPECT_TRUE(data->isLock(EQUIP_HAT, 2));
    EXPECT_FALSE(engine::UserDefault::getInstance().getBoolForKey("tutorial", true));

    // One plain line, naming the file and the cause; the later failures only log quietly.
    EXPECT_EQ(log.count("progress cannot be saved"), 1u);
    EXPECT_TRUE(log.contains("progress cannot be saved: " + dbPath() + " cannot be written (database is locked)"))
        << engine::SaveStatus::message();
    EXPECT_TRUE(engine::SaveStatus::hasFailed());
    unblockWrites();
    EXPECT_EQ(sqlRows(dbPath(), "select gold, hat, hero from config;"), before);
    EXPECT_EQ(datastore::sqlInt(dbPath(), "select lock from hat where ID = 2;"), 1);
}

TEST_F(UnsavedProgressTest, AWriteThatWorksAgainReplacesTheValueHeldInMemory) {
    PublicData* data = start();
    blockWrites();
    LogCapture log;
    data->setGold(40);
    unblockWrites();
    data->setGold(70);
    EXPECT_EQ(data->getGold(), 70);
    EXPECT_EQ(datastore::sqlInt(dbPath(), "select gold from config;"), 70);
}

TEST_F(UnsavedProgressTest, StoredLadderValuesOutsideTheirRangeAreClampedBeforeTheyAreUsed) {
    // unlock2 = -5 once drew the computer items numbered -10 to -6 (queries for ID -7 and a
    // dozen missing pictures).
    struct Case {
        int stored, character, lowItem, highItem;
    };
    for (const Case& c : {Case{-5, 0, 0, 4}, Case{42, 9, 20, 22}}) {
        SCOPED_TRACE(c.stored);
        engine::UserDefault::getInstance().setIntegerForKey("unlock2", c.stored);
        ASSERT_TRUE(engine::UserDefault::getInstance().flush());
        engine::UserDefault::reset();
        LogCapture log;
        PublicData* data = start();
        EXPECT_EQ(data->getCheckedEquip(false, EQUIP_HERO), c.character);
        for (int kind = EQUIP_HAT; kind <= EQUIP_SHOES; ++kind) {
            EXPECT_GE(data->getCheckedEquip(false, kind), c.lowItem);
            EXPECT_LE(data->getCheckedEquip(false, kind), c.highItem);
        }
        EXPECT_TRUE(log.contains("UserDefault: stored unlock2 = " + std::to_string(c.stored) + " is outside 0 to 9"));
    }
}

TEST(StoredSettingsTest, TheRunningTotalSaturatesInsteadOfWrapping) {
    struct Case {
        int a, b, sum;
    };
    for (const Case& c : {Case{1200, 3456, 4656}, Case{INT_MAX - 10, 500, INT_MAX}, Case{INT_MAX, INT_MAX, INT_MAX},
                          Case{INT_MIN, -1, INT_MIN}, Case{0, 0, 0}})
        EXPECT_EQ(StoredSettings::saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

}  // namespace
