// PointsAndRoundsTest.cpp: points, rounds and who serves, the end of the match with its
// stored score, leaderboard total and ladder, the score counters and replay.
#include <climits>

#include "engine/core/Box.h"
#include "engine/io/UserDefault.h"
#include "match/MatchFixture.h"
#include "Shared/GameRandom.h"
#include "data/BestScores.h"

namespace matchtest {
namespace {

class PointsAndRoundsTest : public MatchTest {
protected:
    void score(GameScene* match, bool player1, int points) {
        for (int i = 0; i < points; ++i) {
            landFor(player1);
            ASSERT_TRUE(runToNextPoint(match)) << "point " << i;
        }
    }
    static engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
};

TEST_F(PointsAndRoundsTest, PointsRoundsAndServeOrderUpToTheLastPointOfTheMatch) {
    GameScene* match = start(1, 4);
    ASSERT_TRUE(runToServe(match));
    EXPECT_EQ(match->getServeState(), 0);  // round 1: the user serves

    // Round 1: the winner of a point serves the next.
    score(match, true, 3);
    EXPECT_EQ(match->getPointLabel1()->getString(), "03");
    EXPECT_EQ(match->getServeState(), 0);
    landFor(false);
    ASSERT_TRUE(runToNextPoint(match));
    EXPECT_EQ(match->getServeState(), 1);
    EXPECT_EQ(match->getPointLabel2()->getString(), "01");
    // A second floor report while the point is over counts nothing.
    landFor(true);
    landFor(true);
    EXPECT_EQ(match->getPoints1(), 4);
    ASSERT_TRUE(runToNextPoint(match));
    landFor(true);
    EXPECT_EQ(match->getRounds1(), 1);
    EXPECT_EQ(match->getPointLabel1()->getString(), "00");
    EXPECT_EQ(match->getPointLabel2()->getString(), "00");
    EXPECT_FALSE(match->getGamePad()->getEnabled());
    ASSERT_TRUE(runToNextPoint(match));
    // After one round the computer serves (and does so by itself 0.3 s later).
    EXPECT_EQ(match->getServeState(), 1);
    EXPECT_TRUE(match->getRoundFlag(0)->isVisible());
    EXPECT_FALSE(match->getRoundFlag(1)->isVisible());

    // Round 2 to the computer: after two rounds the user serves.
    score(match, false, 4);
    landFor(false);
    EXPECT_EQ(match->getRounds2(), 1);
    ASSERT_TRUE(runToNextPoint(match));
    EXPECT_EQ(match->getServeState(), 0);
    EXPECT_TRUE(match->getRoundFlag(2)->isVisible());

    // Round 3 at 4:4: the next point decides it, and with it the match.
    score(match, true, 4);
    score(match, false, 4);
    EXPECT_EQ(match->getPoints1(), 4);
    EXPECT_EQ(match->getPoints2(), 4);
    EXPECT_FALSE(match->isMatchOver());
    landFor(false);
    EXPECT_EQ(match->getRounds2(), 2);
    EXPECT_EQ(match->getPoints2(), 5);
    EXPECT_TRUE(testsupport::findByClass(match->getPlayer1()->getDisplayNode(), "Sprite") != nullptr);
    testsupport::stepFrames(89);
    EXPECT_FALSE(match->isMatchOver());  // 1.5 s after the last point
    testsupport::stepFrames(2);
    EXPECT_TRUE(match->isMatchOver());
    EXPECT_FALSE(match->isKeypadEnabled());
    EXPECT_EQ(countEffect("sound/lose.mp3"), 1u);
    // The court stays frozen: no serve is prepared any more.
    testsupport::stepFrames(300);
    EXPECT_TRUE(match->isPointOver());
}

TEST_F(PointsAndRoundsTest, LeaderboardTotalLeavesOutTheWinBonus) {
    store().setIntegerForKey("lastScore", 1200);
    GameScene* match = start(0, 0);
    match->getScore1().reset(3456);
    match->gameOver(engine::Bool::create(true));
    EXPECT_EQ(store().getIntegerForKey("lastScore", 0), 1200 + 3456);
    ASSERT_FALSE(platform_.names.empty());
    int submitted = -1;
    for (size_t i = 0; i < platform_.names.size(); ++i)
        if (platform_.names[i] == "submitScore") submitted = platform_.args[i].at(0).i;
    EXPECT_EQ(submitted, 1200 + 3456);
    EXPECT_EQ(match->getScore1().getCurrentValue(), 3456 + 500);
    EXPECT_EQ(countEffect("sound/win.mp3"), 1u);
    // The stored total was flushed: a fresh read of the settings file has it.
    engine::UserDefault::reset();
    EXPECT_EQ(store().getIntegerForKey("lastScore", 0), 1200 + 3456);
    // The device's board keeps the match as the result screen shows it: with the bonus.
    const std::vector<BestScores::Entry> board = BestScores::load();
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].score, 3456 + 500);
    EXPECT_TRUE(board[0].won);
}

TEST_F(PointsAndRoundsTest, AnOverflowingLeaderboardTotalSaturatesInsteadOfBeingLost) {
    store().setIntegerForKey("lastScore", INT_MAX - 10);
    GameScene* match = start(0, 0);
    match->getScore1().reset(3456);
    match->gameOver(engine::Bool::create(false));
    EXPECT_EQ(store().getIntegerForKey("lastScore", 0), INT_MAX);
    engine::UserDefault::reset();
    EXPECT_EQ(store().getIntegerForKey("lastScore", 0), INT_MAX);
}

TEST_F(PointsAndRoundsTest, LadderAndUnlocksAtTheEndOfAMatch) {
    struct Row {
        int unlock1, unlock2, opponent;
        bool won;
        int wantUnlock1, wantUnlock2, wantUser, wantOpponent;
        bool unlockScreen;
    };
    // The user plays character 2 in every row.
    const Row rows[] = {
        {0, 0, 0, true, 0, 1, 2, 0, false},   // next rung
        {3, 8, 8, true, 3, 9, 2, 8, false},   // last rung before an unlock
        {0, 3, 5, true, 0, 3, 2, 5, false},   // another opponent: nothing changes
        {0, 3, 3, false, 0, 3, 2, 3, false},  // a loss: nothing changes
        {0, 9, 9, true, 1, 0, 1, 0, true},    // top of the ladder: character 1 unlocked
        {4, 9, 9, true, 5, 0, 5, 0, true},
        {8, 9, 9, true, 9, 0, 9, 0, true},
        {9, 9, 9, true, 9, 0, 9, 0, false},   // all unlocked: character 9, ladder restarts
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.unlock1 << "/" << row.unlock2 << " vs " << row.opponent
                                          << (row.won ? " won" : " lost"));
        store().setIntegerForKey("unlock1", row.unlock1);
        store().setIntegerForKey("unlock2", row.unlock2);
        GameScene* match = start(2, row.opponent);
        ASSERT_NE(match, nullptr);
        match->gameOver(engine::Bool::create(row.won));
        EXPECT_EQ(store().getIntegerForKey("unlock1", -1), row.wantUnlock1);
        EXPECT_EQ(store().getIntegerForKey("unlock2", -1), row.wantUnlock2);
        EXPECT_EQ(PublicData::sharedCenter()->getCheckedEquip(true, EQUIP_HERO), row.wantUser);
        // The result screen draws the next opponent from the ladder; the unlock screen comes
        // before it, and the opponent is then the one the ladder's end set.
        EXPECT_EQ(PublicData::sharedCenter()->getCheckedEquip(false, EQUIP_HERO),
                  row.unlockScreen ? row.wantOpponent : row.wantUnlock2);
        EXPECT_EQ(testsupport::findByClass(match, "UnlockLayer") != nullptr, row.unlockScreen);
        // The result screen comes at once exactly when no unlock screen is shown first.
        EXPECT_EQ(match->getChildByTag(GameScene::kTagOverLayer) != nullptr, !row.unlockScreen);
    }
}

TEST_F(PointsAndRoundsTest, OpponentScoreStartsNearTheUsersAndShotsAddToTheCounters) {
    GameScene* match = start(0, 0);
    EXPECT_EQ(match->getScore1().getCurrentValue(), 0);
    EXPECT_EQ(match->getScore2().getCurrentValue(), 0);  // a user score of 0 gives 0

    PublicData::sharedCenter()->setScore(5000);
    GameRandom::seedAll(4);
    const double u = GameRandom::match().next() / 2147483648.0;
    GameRandom::seedAll(4);
    GameScene* second = start(0, 0);
    EXPECT_EQ(second->getScore1().getCurrentValue(), 5000);
    EXPECT_EQ(second->getScore2().getCurrentValue(), 5000 + static_cast<int>((2.0 * u - 1.0) * 1000.0));

    GameRandom::seedAll(8);
    const int a = GameRandom::match().next(), b = GameRandom::match().next();
    GameRandom::seedAll(8);
    second->getScore1().reset(0);
    second->addScore1(false);
    second->addScore1(true);
    EXPECT_EQ(second->getScore1().getCurrentValue(), 150 + a % 50 + 300 + b % 100);
    // The labels beside the meters roll towards the counters, frame by frame.
    second->getScore1().reset(0);
    second->getScore1().add(1000);
    second->updateScore();
    EXPECT_EQ(second->getScoreLabel1()->getString(), "100");
    second->updateScore();
    EXPECT_EQ(second->getScoreLabel1()->getString(), "190");
}

TEST_F(PointsAndRoundsTest, ReplayStartsAgainFromTheFirstRoundBanner) {
    GameScene* match = start(0, 0);
    ASSERT_TRUE(runToServe(match));
    score(match, true, 4);
    landFor(true);
    ASSERT_TRUE(runToNextPoint(match));
    score(match, false, 2);
    match->getScore1().reset(900);
    testsupport::LogCapture log;
    match->replay();
    EXPECT_EQ(match->getRounds1(), 0);
    EXPECT_EQ(match->getPoints2(), 0);
    EXPECT_EQ(match->getScore1().getCurrentValue(), 0);
    EXPECT_EQ(match->getServeState(), 0);
    EXPECT_FALSE(match->getGamePad()->getEnabled());
    EXPECT_TRUE(log.contains("show round"));
    ASSERT_TRUE(runToServe(match));
    EXPECT_EQ(match->getServeState(), 0);
    EXPECT_TRUE(match->getPlayer1()->getHandShuttlecock()->isVisible());
}

}  // namespace
}  // namespace matchtest
