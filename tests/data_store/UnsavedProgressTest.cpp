// UnsavedProgressTest.cpp: a data directory that takes no writes: the player's choices,
// purchases and equipment hold for the run, the failure is said once with its cause, and
// nothing reaches the files. Also the ranges of the stored integer settings.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "data/StoredSettings.h"
#include "data_store/DataStoreFixture.h"
#include "engine/core/SaveStatus.h"

namespace {

namespace fs = std::filesystem;
using datastore::sqlRows;
using testsupport::LogCapture;

class UnsavedProgressTest : public datastore::DataStoreTest {
protected:
    // Makes the data directory and its files read-only, then runs `body` in a child process
    // as a user without privileges (tests often run as root, whom permissions do not stop),
    // on a new start of the game data. The child's failures fail this test.
    void inReadOnlyDirectory(const std::function<void()>& body) {
        start();  // the first start copies the database while the directory is writable
        PublicData::deleteMe();
        engine::UserDefault::getInstance().setIntegerForKey("unlock1", 2);
        ASSERT_TRUE(engine::UserDefault::getInstance().flush());
        engine::UserDefault::reset();
        before_ = sqlRows(dbPath(), "select gold, hat, hero from config;");
        ::chmod(dir.path().c_str(), 0555);
        for (const auto& e : fs::directory_iterator(dir.path())) ::chmod(e.path().c_str(), 0444);
        std::fflush(stdout);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
            body();
            std::fflush(stdout);
            ::_exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::chmod(dir.path().c_str(), 0755);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the read-only run failed (see above)";
        // Nothing reached the files.
        EXPECT_EQ(sqlRows(dbPath(), "select gold, hat, hero from config;"), before_);
        EXPECT_EQ(datastore::sqlInt(dbPath(), "select lock from hat where ID = 2;"), 1);
    }
    std::vector<std::string> before_;
};

TEST_F(UnsavedProgressTest, ThePlayersChoicesHoldForTheRunAndTheFailureIsSaidOnce) {
    inReadOnlyDirectory([this] {
        LogCapture log;
        PublicData* data = PublicData::sharedCenter();
        ASSERT_EQ(data->getGold(), 100);
        EXPECT_FALSE(data->setCheckedEquip(true, EQUIP_HERO, 3)) << "held in memory, not stored";
        data->setCheckedEquip(true, EQUIP_HAT, 1);
        data->setGold(40);
        data->unLock(EQUIP_HAT, 1);
        engine::UserDefault& store = engine::UserDefault::getInstance();
        EXPECT_EQ(store.getIntegerForKey("unlock1", 0), 2);
        store.setBoolForKey("tutorial", false);
        EXPECT_FALSE(store.flush());

        EXPECT_EQ(data->getCheckedEquip(true, EQUIP_HERO), 3);
        EXPECT_EQ(data->getCheckedEquip(true, EQUIP_HAT), 1);
        EXPECT_EQ(data->getCheckedEquip(true, EQUIP_SHOES), 0);  // untouched: from the file
        EXPECT_EQ(data->getGold(), 40);
        EXPECT_FALSE(data->isLock(EQUIP_HAT, 1));
        ASSERT_NE(data->getEquipInfo(EQUIP_HAT, 1), nullptr);
        EXPECT_FALSE(data->getEquipInfo(EQUIP_HAT, 1)->locked);
        EXPECT_TRUE(data->isLock(EQUIP_HAT, 2));
        EXPECT_FALSE(store.getBoolForKey("tutorial", true));

        // One plain line, naming the file and the cause; later failures only log quietly.
        EXPECT_EQ(log.count("progress cannot be saved"), 1u);
        EXPECT_TRUE(log.contains("progress cannot be saved: " + dbPath() + " cannot be written (attempt to write a readonly database)"))
            << engine::SaveStatus::message();
        PublicData::deleteMe();
    });
}

TEST_F(UnsavedProgressTest, BuyingAndEquippingWorkInMemoryByTheSameRules) {
    inReadOnlyDirectory([this] {
        PublicData* data = PublicData::sharedCenter();
        const int price = data->getEquipInfo(EQUIP_HAT, 1)->price;
        ASSERT_LE(price, 100);
        LogCapture log;
        int gold = -1;
        EXPECT_EQ(data->buyEquip(EQUIP_HAT, 1, &gold), PublicData::BuyResult::Bought);
        EXPECT_EQ(gold, 100 - price);
        EXPECT_FALSE(data->isLock(EQUIP_HAT, 1));
        EXPECT_EQ(data->buyEquip(EQUIP_HAT, 1, &gold), PublicData::BuyResult::AlreadyOwned);
        EXPECT_EQ(gold, 100 - price);
        // Too dear for what is left: refused, and the gold stays.
        EXPECT_EQ(data->buyEquip(EQUIP_HAT, 23, &gold), PublicData::BuyResult::NotEnoughGold);
        EXPECT_EQ(gold, 100 - price);
        EXPECT_TRUE(data->equipItem(EQUIP_HAT, 1));
        EXPECT_EQ(data->getCheckedEquip(true, EQUIP_HAT), 1);
        EXPECT_FALSE(data->equipItem(EQUIP_HAT, 2)) << "not owned";
        EXPECT_EQ(data->getCheckedEquip(true, EQUIP_HAT), 1);
        EXPECT_EQ(log.count("progress cannot be saved"), 1u);
        PublicData::deleteMe();
    });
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
