// WholeMatchTest.cpp: the built-in bot plays the computer to the end of a match, on every
// design resolution, with the real content; a seeded match repeats exactly.
#include <string>
#include <vector>

#include "engine/NotificationCenter.h"
#include "match/AutoplayBot.h"
#include "match/MatchFixture.h"

namespace matchtest {
namespace {

struct Resolution {
    float width, height;
};

// What one unattended match did.
struct Record {
    bool over = false;
    int frames = 0;
    int rounds1 = 0, rounds2 = 0;
    int pointsScored = 0;
    size_t floorContacts = 0;
    size_t floorReports = 0;
    size_t userShots = 0, userServes = 0;
    int botSwings = 0;
    std::vector<std::string> missing;
    std::vector<std::string> shots;
};

// Plays whole matches in the fixture's window (1136 x 640 unless a subclass says otherwise).
class MatchPlayer : public MatchTest {
protected:
    Record play(int user, int opponent, unsigned seed) {
        Record r;
        // A fresh start of the game data (its creation draws the computer's equipment) and
        // of the ladder, which a won match moves on.
        engine::Director::getInstance()->reset();
        PublicData::deleteMe();
        engine::UserDefault::getInstance().setIntegerForKey("unlock1", 0);
        engine::UserDefault::getInstance().setIntegerForKey("unlock2", 0);
        testsupport::LogCapture log;
        engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
        centre.addObserver(&r, "PLAYER1WIN", [&r](engine::Ref*) { ++r.floorReports; });
        centre.addObserver(&r, "PLAYER2WIN", [&r](engine::Ref*) { ++r.floorReports; });
        std::srand(seed);
        GameScene* match = start(user, opponent, true, seed);
        auto* bot = dynamic_cast<AutoplayBot*>(testsupport::findByClass(match, "AutoplayBot"));
        r.over = runUntil([&] { ++r.frames; return match->isMatchOver(); }, 60 * 60 * 15);
        centre.removeAllObservers(&r);
        r.rounds1 = match->getRounds1();
        r.rounds2 = match->getRounds2();
        r.botSwings = bot ? bot->getSwings() : 0;
        for (const std::string& line : log.lines()) {
            if (line == "player1 win" || line == "player2 win") ++r.pointsScored;
            if (line.find("Shuttlecock beginContactWithScreenWall") != std::string::npos) ++r.floorContacts;
            if (line.rfind("player1 vx", 0) == 0 || line.rfind("player2 shuttlecock vx", 0) == 0) r.shots.push_back(line);
            if (line.rfind("player1 vx", 0) == 0) ++r.userShots;
            if (line.rfind("player1 swing,shuttlecock 0.00", 0) == 0) ++r.userServes;
            for (const char* sign : {"cannot read", "no sprite frame", "no picture", "createSprite is param is null"})
                if (line.find(sign) != std::string::npos) r.missing.push_back(line);
        }
        return r;
    }
};

class WholeMatchTest : public MatchPlayer, public ::testing::WithParamInterface<Resolution> {
protected:
    engine::Size frameSize() const override { return engine::Size(GetParam().width, GetParam().height); }
};

using MatchupTableTest = MatchPlayer;

TEST_P(WholeMatchTest, BotPlaysTheComputerToTheEnd) {
    const Record r = play(3, 5, 7);
    ASSERT_TRUE(r.over) << "after " << r.frames << " frames at " << r.rounds1 << ":" << r.rounds2;
    EXPECT_TRUE((r.rounds1 == 2) != (r.rounds2 == 2)) << r.rounds1 << ":" << r.rounds2;
    EXPECT_LE(r.rounds1 + r.rounds2, 3);
    // Every point came from a floor contact, and every floor contact decided a point.
    EXPECT_GE(r.pointsScored, 10);
    EXPECT_EQ(r.floorReports, static_cast<size_t>(r.pointsScored));
    EXPECT_EQ(r.floorContacts, static_cast<size_t>(r.pointsScored));
    // The bot rallied: it returned shots, not only served.
    EXPECT_GT(r.userShots, r.userServes + 5);
    EXPECT_GT(r.botSwings, 0);
    EXPECT_TRUE(r.missing.empty()) << r.missing.front();
}

TEST_F(MatchupTableTest, EveryMatchupEndsWithEveryPointDecided) {
    // Matches in which a shuttlecock once came to rest on the net and no point could end.
    struct Case {
        int user, opponent;
        unsigned seed;
    };
    for (const Case& c : {Case{2, 6, 2}, Case{3, 9, 3}, Case{5, 5, 5}, Case{6, 8, 6}, Case{2, 7, 12}, Case{8, 4, 8},
                          Case{0, 1, 11}, Case{9, 3, 15}}) {
        SCOPED_TRACE(std::to_string(c.user) + ":" + std::to_string(c.opponent) + " seed " + std::to_string(c.seed));
        const Record r = play(c.user, c.opponent, c.seed);
        EXPECT_TRUE(r.over) << "after " << r.frames << " frames at " << r.rounds1 << ":" << r.rounds2;
        EXPECT_EQ(r.floorContacts, static_cast<size_t>(r.pointsScored));
    }
}

TEST_P(WholeMatchTest, ASeededMatchRepeatsExactly) {
    const Record a = play(7, 2, 21);
    const Record b = play(7, 2, 21);
    ASSERT_TRUE(a.over);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.rounds1, b.rounds1);
    EXPECT_EQ(a.rounds2, b.rounds2);
    EXPECT_EQ(a.shots, b.shots);
}

INSTANTIATE_TEST_SUITE_P(DesignResolutions, WholeMatchTest,
                         ::testing::Values(Resolution{1024.f, 768.f}, Resolution{960.f, 640.f},
                                           Resolution{1066.f, 640.f}, Resolution{1136.f, 640.f}),
                         [](const ::testing::TestParamInfo<Resolution>& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
}  // namespace matchtest
