// WholeMatchTest.cpp: the built-in bot plays the computer to the end of a match, on every
// design resolution, with the real content; a seeded match repeats exactly.
#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "actors/Banana.h"
#include "engine/io/FileUtils.h"
#include "engine/core/NotificationCenter.h"
#include "match/AutoplayBot.h"
#include "match/MatchFixture.h"
#include "Shared/GameRandom.h"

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
    int botPowerPresses = 0;
    int superHits = 0;
    int skillStrikes = 0;
    int bananasLeft = 0;
    std::vector<std::string> missing;
    std::vector<std::string> shots;
};

// Plays whole matches in the fixture's window (1136 x 640 unless a subclass says otherwise).
class MatchPlayer : public MatchTest {
public:
    // `settle` more frames after the match, to see that nothing of it is left lying about.
    // With `menuDraws`, that many draws of the menus' stream in every frame of the match.
    Record play(int user, int opponent, unsigned seed, int settle = 0, int menuDraws = 0) {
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
        GameRandom::seedAll(seed);
        GameScene* match = start(user, opponent, true, seed);
        auto* bot = dynamic_cast<AutoplayBot*>(testsupport::findByClass(match, "AutoplayBot"));
        r.over = runUntil(
            [&] {
                ++r.frames;
                for (int i = 0; i < menuDraws; ++i) GameRandom::menus().next();
                return match->isMatchOver();
            },
            60 * 60 * 15);
        centre.removeAllObservers(&r);
        if (settle > 0) testsupport::stepFrames(settle);
        if (b2World* world = gbox2d::GB2Engine::sharedInstance()->getworld())
            for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
                if (dynamic_cast<Banana*>(gbox2d::GB2Node::fromBody(body))) ++r.bananasLeft;
        r.rounds1 = match->getRounds1();
        r.rounds2 = match->getRounds2();
        r.botSwings = bot ? bot->getSwings() : 0;
        r.botPowerPresses = bot ? bot->getPowerPresses() : 0;
        const std::vector<std::string> played = effects();
        for (const std::string& effect : std::set<std::string>(played.begin(), played.end())) {
            const std::string path = effect[0] == '/' ? effect : testsupport::resourcesDir() + "/" + effect;
            if (!engine::FileUtils::getInstance().isFileExist(path)) r.missing.push_back("no sound " + effect);
        }
        for (const std::string& line : log.lines()) {
            if (line == "player1 win" || line == "player2 win") ++r.pointsScored;
            if (line.find("Shuttlecock beginContactWithScreenWall") != std::string::npos) ++r.floorContacts;
            if (line.rfind("player1 vx", 0) == 0 || line.rfind("player2 shuttlecock vx", 0) == 0) r.shots.push_back(line);
            if (line.rfind("player1 vx", 0) == 0) ++r.userShots;
            if (line.rfind("player1 swing,shuttlecock 0.00", 0) == 0) ++r.userServes;
            if (line == "player1 super hit" || line == "player2 super hit") ++r.superHits;
            if (line.rfind("skill ", 0) == 0 && line.find(" strikes player ") != std::string::npos) ++r.skillStrikes;
            for (const char* sign : {"cannot read", "no sprite frame", "no picture", "createSprite is param is null",
                                     "locked", "no banana"})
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

// Both sides use every full meter (the computer arms itself, the bot presses the power button
// at once), so these matches play every skill on both halves. What each match must show: it
// ends; every point came from one floor contact; super hits were played and their skills
// struck; no picture or sound was missing; and after it nothing of the skills (no banana body)
// is left in the world.
void checkSkillMatch(MatchPlayer& player, int user, int opponent) {
    SCOPED_TRACE(std::to_string(user) + ":" + std::to_string(opponent));
    const Record r = player.play(user, opponent, 1000u + static_cast<unsigned>(10 * user + opponent), 7 * 60);
    EXPECT_TRUE(r.over) << "after " << r.frames << " frames at " << r.rounds1 << ":" << r.rounds2;
    EXPECT_GE(r.pointsScored, 10);
    EXPECT_EQ(r.floorReports, static_cast<size_t>(r.pointsScored));
    EXPECT_EQ(r.floorContacts, static_cast<size_t>(r.pointsScored));
    EXPECT_GT(r.superHits, 0);
    EXPECT_GT(r.skillStrikes, 0);
    EXPECT_LE(r.skillStrikes, r.superHits);
    EXPECT_EQ(r.bananasLeft, 0);
    EXPECT_TRUE(r.missing.empty()) << r.missing.front();
}

using SkillMatchTable = MatchPlayer;

// The default run plays a fifth of the pairings: every character twice on each side.
TEST_F(SkillMatchTable, EveryFifthPairingEndsNormallyWithSuperHits) {
    for (int user = 0; user < 10; ++user)
        for (int opponent = 0; opponent < 10; ++opponent)
            if ((10 * user + opponent) % 5 == user % 5) checkSkillMatch(*this, user, opponent);
}

// All hundred pairings, about half a minute: RALLYHAWK_FULL_MATCH_TABLE=1 runs it.
TEST_F(SkillMatchTable, AllHundredPairingsEndNormallyWithSuperHits) {
    const char* asked = std::getenv("RALLYHAWK_FULL_MATCH_TABLE");
    if (!asked || std::string(asked) != "1") GTEST_SKIP() << "set RALLYHAWK_FULL_MATCH_TABLE=1 to play all 100";
    for (int user = 0; user < 10; ++user)
        for (int opponent = 0; opponent < 10; ++opponent) checkSkillMatch(*this, user, opponent);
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

// Draws outside the match (menus, tips, result screens) come from another stream: however
// many there are while a match is played, its draws and so the whole match stay the same.
class StreamSeparationTest : public MatchPlayer {};

TEST_F(StreamSeparationTest, DrawsOfTheMenusDoNotShiftTheMatch) {
    const Record plain = play(4, 6, 11);
    const Record busy = play(4, 6, 11, 0, 3);
    ASSERT_TRUE(plain.over);
    ASSERT_FALSE(plain.shots.empty());
    EXPECT_EQ(plain.frames, busy.frames);
    EXPECT_EQ(plain.shots, busy.shots);
    EXPECT_EQ(plain.rounds1, busy.rounds1);
    EXPECT_EQ(plain.rounds2, busy.rounds2);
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
