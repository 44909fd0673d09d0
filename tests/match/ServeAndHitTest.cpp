// ServeAndHitTest.cpp: serves, the hit tests and their refusals, the computer's return
// chance, and the launch velocities of every shot rule with the order of its draws.
#include <cmath>
#include <functional>

#include "match/MatchFixture.h"
#include "Shared/GameRandom.h"
#include "engine/ui/LabelTTF.h"
#include "services/InterNational.h"

namespace matchtest {
namespace {

constexpr float kDt = 1.f / 60.f;

// The rand() values a seed gives, so expected shots can be worked out from the same draws.
struct Draws {
    explicit Draws(unsigned seed) {
        GameRandom::seedAll(seed);
        for (int& v : values) v = GameRandom::match().next();
        GameRandom::seedAll(seed);
    }
    int next() { return values[used++]; }
    double u() { return next() / 2147483648.0; }
    int values[16];
    int used = 0;
};

// The first seed whose draws pass `wanted`.
unsigned seedWhere(const std::function<bool(const Draws&)>& wanted) {
    for (unsigned seed = 1; seed < 200000; ++seed)
        if (wanted(Draws(seed))) return seed;
    ADD_FAILURE() << "no seed found";
    return 1;
}
double uOf(const Draws& d, int i) { return d.values[i] / 2147483648.0; }

struct Shot {
    float vx = 0.f;
    float vy = 0.f;
};

class ServeAndHitTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        match = start(2, 0);
        ASSERT_TRUE(runToServe(match));
        p1 = match->getPlayer1();
        p2 = match->getPlayer2();
        ball = match->getShuttlecock();
    }

    Shot launched() const {
        const b2Vec2 v = ball->getCorkBody()->GetLinearVelocity();
        return {v.x, v.y};
    }
    // The shuttlecock's body turned by `radians` (whole turns aside).
    void expectAngle(float radians) const {
        EXPECT_NEAR(std::cos(ball->getAngle()), std::cos(radians), 1e-4);
        EXPECT_NEAR(std::sin(ball->getAngle()), std::sin(radians), 1e-4);
    }
    void place(Player* figure, float x, float y) { figure->setDisplayPosition(engine::Vec2(x, y)); }
    void placeBall(float x, float y) { ball->setTransform(b2Vec2(x / 32.f, y / 32.f), 0.f); }

    // Player 1's smash as the rules give it, from the draws.
    Shot expectedSmash1(Draws& d, float fx, float sx, float sy) const {
        const float h = half();
        const int skill = static_cast<int>(p1->getSkillType());
        const float speed = p1->getPower() + 3.f * (skill + 1);
        float k = std::min(0.f, std::max(-70.f, h - 300.f - sx));
        const float a0 = std::atan2(sy - 300.f, h - sx);
        const float a = a0 + 0.1f * static_cast<float>(2.0 * d.u() - 1.0) * (50.f - p1->getHandling());
        const float theta = a * 0.0174533f;
        const float vx0 = speed * std::cos(theta), vy0 = speed * std::sin(theta);
        Shot s;
        auto lob = [&] {
            s.vx = (h - fx) * 0.05f + 35.f;
            s.vy = static_cast<float>(d.next() % 30 + 50);
        };
        const bool placed = d.u() <= 0.6;
        bool tail = true;
        if (placed) {
            const int r1 = d.next(), r2 = d.next();
            if (std::fabs(k) > 0.0001f) {
                tail = false;
                if (d.u() < 0.1) lob();
                else s = {vx0 + r1 % 25 - k / 4.4f, vy0 - r2 % 10 + 0.5f * k};
            }
        } else {
            d.next();
            d.next();
            k = 0.f;
        }
        if (tail) {
            const int e = d.next(), dd = d.next();
            if (d.u() < 0.2) lob();
            else s = {vx0 + 10.f + e % 20 - k / 5.f, vy0 + 20.f + dd % 10};
        }
        d.next();  // the score of the shot
        return s;
    }

    Shot expectedSmash2(Draws& d, float sx, float sy) const {
        const float h = half();
        d.next();  // not used
        d.next();  // the score of the shot
        const int skill = static_cast<int>(p2->getSkillType());
        const float speed = p2->getPower() + 3.f * (skill + 1);
        const float k = std::min(0.f, std::max(-70.f, sx - (h + 300.f)));
        const float a0 = std::atan2(sy - 300.f, sx - h);
        const float a = a0 + 0.1f * static_cast<float>(2.0 * d.u() - 1.0) * (50.f - p2->getHandling());
        const float theta = a * 3.14159265f / 180.f;
        const float vx0 = speed * std::cos(theta);
        const int r1 = d.next();
        if (std::fabs(k) > 0.0001f) return {-(vx0 + r1 % 20 - k / 5.f), 0.f};
        const int r = d.next();
        const float vx = -(vx0 + 10.f + r % 20 - k / 5.f);
        return {vx, speed * std::sin(theta) + 20.f + d.next() % 10};
    }

    // Carries out a hit of player 1 from these places with the draws of `seed`; checks the
    // launch and that exactly the rules' draws were made.
    void checkPlayer1(const char* name, unsigned seed, bool air, float fx, float sx, float sy) {
        SCOPED_TRACE(name);
        place(p1, fx, 171.f);
        if (air) p1->jump();
        ASSERT_EQ(p1->isAirborne(), air);
        placeBall(sx, sy);
        Draws d(seed);
        Shot want;
        if (air) {
            want = expectedSmash1(d, fx, sx, sy);
        } else {
            d.next();
            const int r = d.next();
            want = {((half() - fx) * 0.05f + 35.f) * 1.1f, (r % 30 + 55) * 0.9f};
            d.next();  // the computer's jump decision
            d.next();  // the score of the shot
        }
        match->player1HitOk();
        const Shot got = launched();
        EXPECT_NEAR(got.vx, want.vx, 1e-3);
        EXPECT_NEAR(got.vy, want.vy, 1e-3);
        EXPECT_EQ(GameRandom::match().next(), d.values[d.used]) << "draws made: not " << d.used;
        // Launched head first along its velocity.
        expectAngle((std::atan2(want.vy, want.vx) * 57.29578f + 90.f) * 0.0174533f);
    }

    GameScene* match = nullptr;
    Player* p1 = nullptr;
    Player* p2 = nullptr;
    Shuttlecock* ball = nullptr;
};

TEST_F(ServeAndHitTest, EachSideServesAndTheShuttlecockLands) {
    testsupport::LogCapture log;
    // The user's serve: the hit button.
    match->onABClickDown(BUTTON_B);
    EXPECT_EQ(match->getServeState(), 2);
    const float fx = p1->displayPosition().x, fy = p1->displayPosition().y;
    EXPECT_NEAR(ball->getLocationX(), fx + 60.f, 0.01);
    EXPECT_NEAR(ball->getLocationY(), fy + 60.f, 0.01);
    ASSERT_TRUE(runUntil([&] { return log.contains("player1 vx"); }, 30));
    EXPECT_FALSE(match->isServePending());
    ASSERT_TRUE(runUntil([&] { return match->getPoints1() + match->getPoints2() == 1; }, 900));
    EXPECT_EQ(log.count("Shuttlecock beginContactWithScreenWall"), 1u);

    // The computer's serve: prepared after its point, swung 0.3 s later.
    ASSERT_TRUE(runToNextPoint(match));
    match->player2WinReay();
    EXPECT_EQ(match->getServeState(), 1);
    EXPECT_TRUE(p2->getHandShuttlecock()->isVisible());
    EXPECT_TRUE(p1->getLastHitter());  // the receiver cannot take the serve first
    const size_t returns = log.count("player2 shuttlecock vx");
    ASSERT_TRUE(runUntil([&] { return log.count("player2 shuttlecock vx") > returns; }, 60));
    EXPECT_EQ(match->getServeState(), 2);
    ASSERT_TRUE(runUntil([&] { return match->getPoints1() + match->getPoints2() == 2; }, 900));
    EXPECT_EQ(log.count("Shuttlecock beginContactWithScreenWall"), 2u);
}

TEST_F(ServeAndHitTest, ComputerServesFromItsDrawnPlaceAThirdOfASecondLater) {
    Draws d(31);
    const float wantX = half() + 170.f + static_cast<float>(d.next() % 60);
    match->player2WinReay();
    EXPECT_EQ(GameRandom::match().next(), d.values[1]);  // one draw, for the place
    EXPECT_FLOAT_EQ(p2->getBody()->GetPosition().x * 32.f, wantX);
    EXPECT_FLOAT_EQ(p2->getBody()->GetPosition().y * 32.f, 171.f);
    // 0.3 s: the swing comes in the 18th frame, not before.
    testsupport::stepFrames(17);
    EXPECT_EQ(match->getServeState(), 1);
    testsupport::stepFrames(1);
    EXPECT_EQ(match->getServeState(), 2);
    EXPECT_EQ(match->getRacketAngle2(), 260.f - 10.f);  // underhand, stepped once in that frame
}

TEST_F(ServeAndHitTest, NoSecondHitInARowAndNoneOverTheOtherHalfExceptTheServe) {
    match->swing(true);  // the serve: state 2, serve pending, window open
    ASSERT_TRUE(match->isServePending());
    place(p1, half() - 40.f, 171.f);
    placeBall(half() + 20.f, 231.f);  // over player 2's half, 85 points away
    EXPECT_TRUE(match->hitSuccess(kDt));
    match->player1Hit(nullptr);
    EXPECT_TRUE(PublicData::sharedCenter()->hitInProgress);
    EXPECT_TRUE(p1->getLastHitter());
    EXPECT_FALSE(p2->getLastHitter());
    EXPECT_FALSE(match->hitSuccess(kDt));  // the last hitter waits for the other side
    testsupport::stepFrames(1);             // the hit is carried out
    EXPECT_FALSE(match->isServePending());

    // The computer returned it: player 1 may hit again, but only over its own half.
    p1->setLastHitter(false);
    match->swing(true);
    ball->setLinearVelocity(b2Vec2(0.f, 0.f));
    placeBall(half() + 20.f, 231.f);
    EXPECT_FALSE(match->hitSuccess(kDt));
    placeBall(half() - 100.f, 231.f);
    EXPECT_TRUE(match->hitSuccess(kDt));
    // Behind the figure the reach is 130, in front 160 (and exactly at its x too).
    place(p1, 400.f, 171.f);
    placeBall(255.f, 171.f);
    EXPECT_FALSE(match->hitSuccess(kDt));
    placeBall(545.f, 171.f);
    EXPECT_TRUE(match->hitSuccess(kDt));
    placeBall(400.f, 171.f + 159.f);
    EXPECT_TRUE(match->hitSuccess(kDt));
    // A hit in progress refuses another accepted hit even with the swing on.
    PublicData::sharedCenter()->hitInProgress = true;
    p1->setSwingActive(true);
    match->player1Hit(nullptr);
    EXPECT_FALSE(p1->getLastHitter());
}

TEST_F(ServeAndHitTest, ComputerReturnsThreeTimesFreelyThenByItsReturnChance) {
    // A rally: player 1 has served.
    match->swing(true);
    ASSERT_TRUE(runUntil([&] { return !match->isServePending(); }, 30));
    PublicData* data = PublicData::sharedCenter();
    // Calls 1 to 3 draw and pass even on a failed chance; later ones need u < 0.6 (skill 0).
    const unsigned seed = seedWhere([](const Draws& d) {
        bool earlyFail = false, lateFail = false, latePass = false;
        for (int i = 0; i < 8; ++i) {
            const bool ok = uOf(d, i) < 0.6;
            if (i < 3 && !ok) earlyFail = true;
            if (i >= 3 && !ok) lateFail = true;
            if (i >= 3 && ok) latePass = true;
        }
        return earlyFail && lateFail && latePass;
    });
    Draws d(seed);
    ASSERT_EQ(p2->getSkillType(), SKILL_FIST);
    for (int call = 1; call <= 8; ++call) {
        data->hitInProgress = false;
        data->pointDecided = false;
        p2->setSwingActive(true);
        const bool chance = d.u() < 0.6;
        match->player2Hit(nullptr);
        EXPECT_EQ(match->getReturnsCounted(), call);
        EXPECT_EQ(data->hitInProgress, call <= 3 || chance) << "call " << call;
    }
    EXPECT_EQ(GameRandom::match().next(), d.values[8]);
    p2->stopAllActions();

    // From skill 8 on the chance is at least 1: it never fails.
    p2->setSkillType(SKILL_ASSASSIN);
    for (int call = 0; call < 20; ++call) {
        data->hitInProgress = false;
        p2->setSwingActive(true);
        match->player2Hit(nullptr);
        EXPECT_TRUE(data->hitInProgress);
    }
    p2->stopAllActions();
}

TEST_F(ServeAndHitTest, ServeCallsOfTheComputerPassWithoutADraw) {
    ASSERT_TRUE(match->isServePending());
    PublicData::sharedCenter()->hitInProgress = false;
    p2->setSwingActive(true);
    GameRandom::seedAll(99);
    const int first = GameRandom::match().next();
    GameRandom::seedAll(99);
    match->player2Hit(nullptr);
    EXPECT_EQ(match->getReturnsCounted(), 1);
    EXPECT_TRUE(PublicData::sharedCenter()->hitInProgress);
    EXPECT_EQ(GameRandom::match().next(), first);
    p2->stopAllActions();
}

TEST_F(ServeAndHitTest, LaunchVelocitiesOfPlayer1) {
    const float h = half();
    // Ground shot from the starting place with r % 30 = 0: (55, 49.5) exactly as in the rules.
    const unsigned zero = seedWhere([](const Draws& d) { return d.values[1] % 30 == 0; });
    checkPlayer1("ground, start", zero, false, h - 300.f, h - 250.f, 260.f);
    EXPECT_NEAR(launched().vx, 55.f, 1e-4);
    EXPECT_NEAR(launched().vy, 49.5f, 1e-4);
    checkPlayer1("ground, near the net", 5, false, h - 60.f, h - 20.f, 300.f);

    // Smashes. Draw places: 0 u1, 1 u2 (placed when <= 0.6); placed: 2 r1, 3 r2, then for
    // k != 0: 4 u3 (lob below 0.1); the tail: e, d, u4 (lob below 0.2).
    auto placedFront = [](const Draws& d) { return uOf(d, 1) <= 0.6 && uOf(d, 4) >= 0.1; };
    auto placedLob = [](const Draws& d) { return uOf(d, 1) <= 0.6 && uOf(d, 4) < 0.1; };
    auto placedTail = [](const Draws& d) { return uOf(d, 1) <= 0.6 && uOf(d, 6) >= 0.2; };
    auto looseTail = [](const Draws& d) { return uOf(d, 1) > 0.6 && uOf(d, 6) >= 0.2; };
    auto tailLob = [](const Draws& d) { return uOf(d, 1) <= 0.6 && uOf(d, 6) < 0.2; };
    checkPlayer1("placed, 40 in front", seedWhere(placedFront), true, h - 300.f, h - 260.f, 420.f);
    checkPlayer1("placed, 100 in front (k = -70)", seedWhere(placedFront), true, h - 250.f, h - 200.f, 380.f);
    checkPlayer1("placed, lob", seedWhere(placedLob), true, h - 280.f, h - 240.f, 400.f);
    checkPlayer1("placed at k = 0: the tail", seedWhere(placedTail), true, h - 340.f, h - 320.f, 430.f);
    checkPlayer1("loose: k = 0 and the tail", seedWhere(looseTail), true, h - 300.f, h - 230.f, 410.f);
    checkPlayer1("tail lob", seedWhere(tailLob), true, h - 330.f, h - 310.f, 400.f);
}

TEST_F(ServeAndHitTest, LaunchVelocitiesOfPlayer2) {
    const float h = half();
    struct Case {
        const char* name;
        bool air;
        float fx, sx, sy;
        unsigned seed;
    };
    const Case cases[] = {
        {"ground, start", false, h + 300.f, h + 260.f, 260.f, 3},
        {"ground, near the net", false, h + 80.f, h + 40.f, 300.f, 11},
        {"air in front of its start: flat drive", true, h + 300.f, h + 270.f, 420.f, 17},
        {"air far in front: k = -70", true, h + 200.f, h + 150.f, 400.f, 23},
        {"air behind its start: k = 0", true, h + 330.f, h + 320.f, 430.f, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place(p2, c.fx, 171.f);
        if (c.air) p2->jump();
        ASSERT_EQ(p2->isAirborne(), c.air);
        placeBall(c.sx, c.sy);
        Draws d(c.seed);
        Shot want;
        if (c.air) {
            want = expectedSmash2(d, c.sx, c.sy);
        } else {
            d.next();  // not used
            d.next();  // the score of the shot
            d.next();  // not used
            want = {-35.f - (c.fx - h) * 0.05f, static_cast<float>(d.next() % 30 + 55)};
        }
        match->player2HitOk();
        const Shot got = launched();
        EXPECT_NEAR(got.vx, want.vx, 1e-3);
        EXPECT_NEAR(got.vy, want.vy, 1e-3);
        EXPECT_LT(got.vx, 0.f);
        EXPECT_EQ(GameRandom::match().next(), d.values[d.used]) << "draws made: not " << d.used;
        expectAngle(std::atan2(want.vy, want.vx) + 3.14159265f / 2.f);
    }
    // The flat drive has no lift at all.
    place(p2, h + 290.f, 171.f);
    placeBall(h + 280.f, 400.f);
    match->player2HitOk();
    EXPECT_EQ(launched().vy, 0.f);
}

// Nothing in the match says how to serve: while the person playing player 1 is to serve, a
// line at the bottom says so once they have waited a moment, naming the keys where the
// platform has them (the racket button on a touch screen), in the player's language; it goes
// with the serve and comes back at their next serve, and it draws nothing of the match's
// random stream. With the built-in bot playing or with two players there is none.
class ServeHintTest : public MatchTest {
protected:
    static engine::LabelTTF* hint(GameScene* match) {
        engine::Node* band = match->getChildByTag(GameScene::kTagServeHint);
        return band ? dynamic_cast<engine::LabelTTF*>(testsupport::findByClass(band, "LabelTTF")) : nullptr;
    }
};

TEST_F(ServeHintTest, AReminderOfHowToServeWhileThePlayerWaitsToServe) {
    const struct Case {
        const char* how;
        bool keys;
        const char* head;
        const char* expected;
    } cases[] = {
        {"touch, English", false, "EN_", "Your serve: tap the racket button"},
        {"touch, Chinese", false, "CN_", "\u8f6e\u5230\u4f60\u53d1\u7403\uff1a\u70b9\u51fb\u7403\u62cd\u6309\u94ae"},
        {"keys, English", true, "EN_", "Your serve: swing the racket\nKeys: J / X / Enter   Gamepad: X / B"},
        {"keys, Chinese", true, "CN_", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        platform_.controls.clear();
        if (c.keys) platform_.nameDesktopKeys();
        InterNational::getInstance()->setFileHead(c.head);
        GameScene* match = start(0, 1);
        ASSERT_TRUE(runToServe(match));
        ASSERT_EQ(match->getServeState(), 0);
        const uint64_t draws = GameRandom::match().drawsSinceSeed();
        testsupport::stepFrames(80);  // 1.33 s: not yet
        EXPECT_EQ(match->getChildByTag(GameScene::kTagServeHint), nullptr);
        testsupport::stepFrames(15);
        ASSERT_NE(hint(match), nullptr);
        if (c.expected) EXPECT_EQ(hint(match)->getString(), c.expected);
        else
            EXPECT_EQ(hint(match)->getString(), InterNational::getInstance()->localizedText("serve_keys") +
                                                   "\n\u952e\u76d8\uff1aJ / X / Enter   \u624b\u67c4\uff1aX / B");
        // Under the pad's buttons, on the screen.
        engine::Node* band = match->getChildByTag(GameScene::kTagServeHint);
        EXPECT_GE(band->getPositionY(), 0.f);
        EXPECT_LT(band->getPositionY() + band->getContentSize().height, 95.f);
        EXPECT_EQ(GameRandom::match().drawsSinceSeed(), draws);  // waiting draws nothing
        // The serve: gone at once.
        match->onABClickDown(BUTTON_B);
        match->onABClickUp(BUTTON_B);
        testsupport::stepFrames(1);
        EXPECT_EQ(match->getChildByTag(GameScene::kTagServeHint), nullptr);
        // The next serve of the player, after a point it won: back once they wait again.
        landFor(true);
        ASSERT_TRUE(runToNextPoint(match));
        ASSERT_EQ(match->getServeState(), 0);
        EXPECT_EQ(match->getChildByTag(GameScene::kTagServeHint), nullptr);
        testsupport::stepFrames(95);
        EXPECT_NE(hint(match), nullptr);
    }
    InterNational::getInstance()->setFileHead("EN_");
    platform_.controls.clear();

    // Neither with the built-in bot on player 1's side nor with two players.
    GameScene* botMatch = start(0, 1, true);
    ASSERT_TRUE(runToServe(botMatch));
    for (int i = 0; i < 300; ++i) {
        testsupport::stepFrames(1);
        EXPECT_EQ(botMatch->getChildByTag(GameScene::kTagServeHint), nullptr);
    }
    engine::Director::getInstance()->reset();
    engine::Scene* scene = MatchStarter::scene(0, 1, false, 1, true);
    ASSERT_NE(scene, nullptr);
    engine::Director::getInstance()->runWithScene(scene);
    testsupport::stepFrames(1);
    GameScene* twoPlayers = MatchStarter::matchIn(engine::Director::getInstance()->getRunningScene());
    ASSERT_TRUE(runToServe(twoPlayers));
    testsupport::stepFrames(150);
    EXPECT_EQ(twoPlayers->getServeState(), 0);
    EXPECT_EQ(twoPlayers->getChildByTag(GameScene::kTagServeHint), nullptr);
}

}  // namespace
}  // namespace matchtest
