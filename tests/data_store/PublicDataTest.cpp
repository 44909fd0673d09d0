// PublicDataTest.cpp: the game data singleton apart from its SQL: the computer opponent's
// equipment draws, the attribute totals, the male table, the score and the lifetime.
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "data_store/DataStoreFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "Shared/GameRandom.h"

namespace {

using datastore::sqlExec;
using testsupport::LogCapture;

class PublicDataTest : public datastore::DataStoreTest {};

struct Draws {
    int items[kEquipTypeCount];
};

// What the computer must wear for a seed: hat, clothes, pants and shoes then racket, one
// rand() each, in this order, climbing five items (two rackets) per two characters beaten.
Draws expectedDraws(unsigned seed, int unlock2) {
    GameRandom::menus().seed(seed);
    const int t = unlock2 / 2;
    Draws d{};
    for (int kind = EQUIP_HAT; kind <= EQUIP_SHOES; ++kind) d.items[kind] = std::min(t * 5 + GameRandom::menus().next() % 5, 22);
    d.items[EQUIP_RACKET] = t * 2 + GameRandom::menus().next() % 2;
    d.items[EQUIP_HERO] = unlock2;
    return d;
}

TEST_F(PublicDataTest, RandomEquipDrawsFiveValuesInKindOrderFromTheLadderProgress) {
    const struct Case {
        int unlock2;
        int lowItem, highItem;      // hat, clothes, pants, shoes
        int lowRacket, highRacket;
    } cases[] = {
        {0, 0, 4, 0, 1},
        {1, 0, 4, 0, 1},
        {2, 5, 9, 2, 3},
        {9, 20, 22, 8, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlock2);
        engine::UserDefault::getInstance().setIntegerForKey("unlock2", c.unlock2);
        bool capped = false;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            const Draws want = expectedDraws(seed, c.unlock2);
            const int sixth = GameRandom::menus().next();
            // The constructor draws before anything else uses the generator.
            GameRandom::menus().seed(seed);
            PublicData* data = start();
            const int* got = data->getPlayerEquipment(false);
            for (int kind = 0; kind < kEquipTypeCount; ++kind) {
                EXPECT_EQ(got[kind], want.items[kind]) << "seed " << seed << " kind " << kind;
                EXPECT_EQ(data->getCheckedEquip(false, kind), want.items[kind]);
            }
            // A later draw from the same state gives the same equipment and takes five values.
            data->setCheckedEquip(false, EQUIP_HAT, -7);
            GameRandom::menus().seed(seed);
            data->randomEquip();
            EXPECT_EQ(GameRandom::menus().next(), sixth) << "randomEquip must use exactly five draws";
            EXPECT_EQ(got[EQUIP_HAT], want.items[EQUIP_HAT]);
            for (int kind = EQUIP_HAT; kind <= EQUIP_SHOES; ++kind) {
                EXPECT_GE(got[kind], c.lowItem);
                EXPECT_LE(got[kind], c.highItem);
                capped = capped || got[kind] == 22;
            }
            EXPECT_GE(got[EQUIP_RACKET], c.lowRacket);
            EXPECT_LE(got[EQUIP_RACKET], c.highRacket);
            EXPECT_EQ(got[EQUIP_HERO], c.unlock2);
        }
        // With nine characters beaten draws of 23 and 24 occur and become 22.
        if (c.unlock2 == 9) {
            EXPECT_TRUE(capped);
        }
    }
}

TEST_F(PublicDataTest, PlayerPropertySumsFiveKindsAndScalesSpeed) {
    PublicData* data = start();
    // The user's equipped items (item 0 of every kind): speeds 50 in all, so x = 9.
    sqlExec(dbPath(),
            "update hat     set speed = 10, power = 1, handing = 0.5 where ID = 1;"
            "update clothes set speed = 10, power = 2, handing = 1.5 where ID = 1;"
            "update pants   set speed = 10, power = 3, handing = 2.5 where ID = 1;"
            "update shoes   set speed = 10, power = 4, handing = 3.5 where ID = 1;"
            "update racket  set speed = 10, power = 5, handing = 4.5 where ID = 1;");
    LogCapture log;
    PublicData::PlayerProperty* user = data->getPlayerProperty(true);
    EXPECT_FLOAT_EQ(user->x, 9.f);
    EXPECT_FLOAT_EQ(user->y, 15.f);
    EXPECT_FLOAT_EQ(user->z, 12.5f);
    EXPECT_EQ(log.count("------------->0"), 5u);

    // The computer's items; racket 50 has no row and adds nothing, the character none at all.
    for (int kind = EQUIP_HAT; kind <= EQUIP_SHOES; ++kind) data->setCheckedEquip(false, kind, 1);
    data->setCheckedEquip(false, EQUIP_RACKET, 50);
    data->setCheckedEquip(false, EQUIP_HERO, 0);
    sqlExec(dbPath(),
            "update hat set speed = 1, power = 2, handing = 3 where ID = 2;"
            "update clothes set speed = 1, power = 2, handing = 3 where ID = 2;"
            "update pants set speed = 1, power = 2, handing = 3 where ID = 2;"
            "update shoes set speed = 1, power = 2, handing = 3 where ID = 2;");
    log.clear();
    PublicData::PlayerProperty* computer = data->getPlayerProperty(false);
    EXPECT_EQ(computer, user);  // one set of totals, replaced by every call
    EXPECT_FLOAT_EQ(computer->x, 4 * 0.18f);
    EXPECT_FLOAT_EQ(computer->y, 8.f);
    EXPECT_FLOAT_EQ(computer->z, 12.f);
    EXPECT_EQ(log.count("------------->1"), 4u);
    EXPECT_EQ(log.count("------------->50"), 1u);
}

// x is the speed sum times 0.18 rounded once to float: the nearest float to the decimal
// product, never a float product with 0.18f (which is one step high for 5, 10 and 75).
TEST_F(PublicDataTest, SpeedTotalIsTheExactProductWithPointEighteen) {
    PublicData* data = start();
    const struct Case {
        int speedPerKind;  // on item 0 of each of the five kinds
        float x;
    } cases[] = {
        {1, 0.9f}, {2, 1.8f}, {10, 9.f}, {15, 13.5f}, {0, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speedPerKind * 5);
        std::string sql;
        for (const char* table : {"hat", "clothes", "pants", "shoes", "racket"})
            sql += std::string("update ") + table + " set speed = " + std::to_string(c.speedPerKind) + " where ID = 1;";
        sqlExec(dbPath(), sql);
        EXPECT_EQ(data->getPlayerProperty(true)->x, c.x);
    }
}

TEST_F(PublicDataTest, TheMaleTable) {
    PublicData* data = start();
    const bool male[10] = {true, false, true, true, true, true, true, false, false, false};
    for (int character = 0; character < 10; ++character) EXPECT_EQ(data->isMan(character), male[character]) << character;
    LogCapture log;
    EXPECT_FALSE(data->isMan(10));
    EXPECT_FALSE(data->isMan(-1));
    EXPECT_TRUE(log.contains("Assert failed"));
}

TEST_F(PublicDataTest, ValuesAtCreationAndTheScoreIsReadOnceNeverWritten) {
    engine::UserDefault::getInstance().setIntegerForKey("score", 4321);
    PublicData* data = start();
    EXPECT_FALSE(data->pointDecided);
    EXPECT_FALSE(data->hitInProgress);
    EXPECT_EQ(data->getBackGroundIndex(), 0);
    EXPECT_EQ(data->getScore(), 4321);
    data->setScore(0);
    data->setBackGroundIndex(3);
    EXPECT_EQ(data->getScore(), 0);
    EXPECT_EQ(data->getBackGroundIndex(), 3);
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("score", -1), 4321);
}

TEST_F(PublicDataTest, DeleteMeUnschedulesDeletesAndALaterUseStartsAgain) {
    PublicData* data = start();
    data->setScore(99);
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    void* target = data;
    scheduler->scheduleUpdate(target, 0, false, [](float) {});
    scheduler->schedule(target, "tick", [](float) {}, 1.f);
    PublicData::deleteMe();
    EXPECT_FALSE(scheduler->hasUpdate(target));
    EXPECT_FALSE(scheduler->isScheduled(target, "tick"));
    PublicData::deleteMe();  // nothing left to delete

    PublicData* again = PublicData::sharedCenter();
    EXPECT_EQ(PublicData::sharedCenter(), again);
    EXPECT_EQ(again->getScore(), 0);
    EXPECT_EQ(again->getGold(), 100);
}

}  // namespace
