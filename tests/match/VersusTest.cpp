// VersusTest.cpp: a match of two players at one screen: player 2 plays from keys of its own,
// the computer's rules never run for it, and a scripted match of both sides plays to its end
// and repeats exactly.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/input/GameKeyDispatcher.h"
#include "engine/ui/MenuItem.h"
#include "match/MatchFixture.h"
#include "Shared/GameRandom.h"

namespace matchtest {
namespace {

using engine::GameKey;

struct KeyEvent {
    int frame;
    GameKey key;
    bool down;
};

// The script of both sides: each player taps hit twice a second (serving when it is its turn,
// and swinging at whatever comes), player 2 walks to and fro and jumps now and then, and both
// press their power key every second (a super hit whenever a meter is full).
std::vector<KeyEvent> bothSides(int frames) {
    std::vector<KeyEvent> out;
    for (int f = 0; f < frames; ++f) {
        if (f % 30 == 0) out.push_back({f, GameKey::Hit, true});
        if (f % 30 == 1) out.push_back({f, GameKey::Hit, false});
        if (f % 30 == 15) out.push_back({f, GameKey::Hit2, true});
        if (f % 30 == 16) out.push_back({f, GameKey::Hit2, false});
        if (f % 240 == 40) out.push_back({f, GameKey::Left2, true});
        if (f % 240 == 70) out.push_back({f, GameKey::Left2, false});
        if (f % 240 == 150) out.push_back({f, GameKey::Right2, true});
        if (f % 240 == 180) out.push_back({f, GameKey::Right2, false});
        if (f % 120 == 100) out.push_back({f, GameKey::Jump2, true});
        if (f % 120 == 101) out.push_back({f, GameKey::Jump2, false});
        if (f % 60 == 50) {
            out.push_back({f, GameKey::Power, true});
            out.push_back({f, GameKey::Power2, true});
        }
        if (f % 60 == 51) {
            out.push_back({f, GameKey::Power, false});
            out.push_back({f, GameKey::Power2, false});
        }
    }
    return out;
}

struct Played {
    bool over = false;
    int frames = 0;
    int rounds1 = 0, rounds2 = 0;
    int computerTurns = 0;
    int returnChances = 0, jumpDecisions = 0, player2Serves = 0, player2Shots = 0, player2SuperHits = 0;
    std::vector<std::string> shots;
};

class VersusTest : public MatchTest {
protected:
    GameScene* startVersus(int user, int opponent) {
        engine::Director::getInstance()->reset();
        engine::Scene* scene = MatchStarter::scene(user, opponent, false, 1, true);
        EXPECT_NE(scene, nullptr);
        engine::Director::getInstance()->runWithScene(scene);
        testsupport::stepFrames(1);
        return MatchStarter::matchIn(engine::Director::getInstance()->getRunningScene());
    }

    Played play(unsigned seed) {
        Played p;
        engine::Director::getInstance()->reset();
        PublicData::deleteMe();
        testsupport::LogCapture log;
        GameRandom::seedAll(seed);
        GameScene* match = startVersus(4, 6);
        if (!match) return p;
        const std::vector<KeyEvent> script = bothSides(60 * 60 * 6);
        size_t next = 0;
        for (int f = 0; f < 60 * 60 * 6 && !match->isMatchOver(); ++f) {
            // The host's path: the keys go to the game-key dispatcher before the frame.
            for (; next < script.size() && script[next].frame == f; ++next)
                engine::GameKeyDispatcher::getInstance().dispatch(script[next].key, script[next].down);
            testsupport::stepFrames(1);
            ++p.frames;
        }
        p.over = match->isMatchOver();
        p.rounds1 = match->getRounds1();
        p.rounds2 = match->getRounds2();
        p.computerTurns = match->getComputerTurns();
        for (const std::string& line : log.lines()) {
            if (line.rfind("player2 hit success", 0) == 0) ++p.returnChances;
            if (line.rfind("jump random", 0) == 0) ++p.jumpDecisions;
            if (line.rfind("player2 hiting", 0) == 0) ++p.player2Serves;
            if (line.rfind("player2 shuttlecock vx", 0) == 0) ++p.player2Shots;
            if (line == "player2 super hit") ++p.player2SuperHits;
            if (line.rfind("player1 vx", 0) == 0 || line.rfind("player2 shuttlecock vx", 0) == 0) p.shots.push_back(line);
        }
        return p;
    }
};

TEST_F(VersusTest, AScriptedMatchOfBothSidesEndsWithoutTheComputerAndRepeatsExactly) {
    const Played a = play(31);
    ASSERT_TRUE(a.over) << "after " << a.frames << " frames at " << a.rounds1 << ":" << a.rounds2;
    EXPECT_TRUE((a.rounds1 == 2) != (a.rounds2 == 2)) << a.rounds1 << ":" << a.rounds2;
    // Player 2 served, hit and used its meter from its own keys...
    EXPECT_GT(a.player2Serves, 0);
    EXPECT_GT(a.player2Shots, a.player2Serves);
    EXPECT_GT(a.player2SuperHits, 0);
    // ...and the computer's move, hit, return-chance and jump rules never ran for it.
    EXPECT_EQ(a.computerTurns, 0);
    EXPECT_EQ(a.returnChances, 0);
    EXPECT_EQ(a.jumpDecisions, 0);

    const Played b = play(31);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.rounds1, b.rounds1);
    EXPECT_EQ(a.rounds2, b.rounds2);
    EXPECT_EQ(a.shots, b.shots);
}

TEST_F(VersusTest, PlayerTwosKeysWalkJumpAndServeOnlyInAMatchOfTwo) {
    // One player: the computer plays player 2 and the second player's keys are not taken (the
    // host then gives the same physical key to player 1).
    GameScene* single = start(0, 1);
    ASSERT_TRUE(runToServe(single));
    EXPECT_FALSE(engine::GameKeyDispatcher::getInstance().dispatch(GameKey::Left2, true));
    EXPECT_FALSE(single->isVersus());

    GameScene* match = startVersus(0, 1);
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(match->isVersus());
    // Before the round starts the pad is off and so are player 2's keys.
    EXPECT_TRUE(engine::GameKeyDispatcher::getInstance().dispatch(GameKey::Left2, true));
    EXPECT_EQ(match->getDirection2(), 0);
    engine::GameKeyDispatcher::getInstance().dispatch(GameKey::Left2, false);
    ASSERT_TRUE(runToServe(match));
    // Each side's power button on its own half.
    ASSERT_NE(match->getPowerButton2(), nullptr);
    EXPECT_LT(match->getPowerButton()->getPosition().x, half());
    EXPECT_GT(match->getPowerButton2()->getPosition().x, half());

    Player* p2 = match->getPlayer2();
    const float x0 = p2->displayPosition().x;
    engine::GameKeyDispatcher::getInstance().dispatch(GameKey::Left2, true);
    EXPECT_EQ(match->getDirection2(), 1);
    testsupport::stepFrames(20);
    engine::GameKeyDispatcher::getInstance().dispatch(GameKey::Left2, false);
    EXPECT_EQ(match->getDirection2(), 0);
    EXPECT_LT(p2->displayPosition().x, x0 - 20.f);
    EXPECT_EQ(match->getDirection(), 0);  // player 1 did not walk with it

    // Player 1 serves; player 2 waits far from the shuttlecock: the computer would have gone
    // for it, a person only moves when told to.
    testsupport::stepFrames(30);  // the walk's last slide
    engine::GameKeyDispatcher::getInstance().dispatch(GameKey::Hit, true);
    engine::GameKeyDispatcher::getInstance().dispatch(GameKey::Hit, false);
    const float waiting = p2->displayPosition().x;
    testsupport::stepFrames(30);
    EXPECT_EQ(match->getServeState(), 2);
    EXPECT_FLOAT_EQ(p2->displayPosition().x, waiting);
    EXPECT_EQ(match->getComputerTurns(), 0);
    // In play, player 2's jump key jumps.
    engine::GameKeyDispatcher::getInstance().dispatch(GameKey::Jump2, true);
    engine::GameKeyDispatcher::getInstance().dispatch(GameKey::Jump2, false);
    EXPECT_TRUE(p2->isAirborne());
}

TEST_F(VersusTest, PlayerTwoServesWithItsHitKeyNotByItself) {
    GameScene* match = startVersus(2, 3);
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(runToServe(match));
    // Player 1 loses the first point: player 2 serves the next.
    landFor(false);
    ASSERT_TRUE(runToNextPoint(match));
    ASSERT_EQ(match->getServeState(), 1);
    testsupport::stepFrames(120);  // the computer would have served after 0.3 s
    EXPECT_EQ(match->getServeState(), 1);
    engine::GameKeyDispatcher::getInstance().dispatch(GameKey::Hit2, true);
    engine::GameKeyDispatcher::getInstance().dispatch(GameKey::Hit2, false);
    EXPECT_EQ(match->getServeState(), 2);
    EXPECT_TRUE(runUntil([match] { return match->getPlayer2()->getLastHitter() && !match->isServePending(); }, 60));
}

}  // namespace
}  // namespace matchtest
