// ControlsTest.cpp: what the pad's presses do in the match: the held direction, jumping
// only in play, the swing, reversed hands, the control-mode toggle and the host's keys, and
// none of them during a round banner.
#include "engine/input/GameKeyDispatcher.h"
#include "engine/ui/MenuItemToggle.h"
#include "match/MatchFixture.h"
#include "screens/PauseLayer.h"

namespace matchtest {
namespace {

class ControlsTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        match = start(0, 0);
        ASSERT_TRUE(runToServe(match));
        p1 = match->getPlayer1();
    }
    float x() const { return p1->getBody()->GetPosition().x * 32.f; }
    engine::Node* button(int tag) const { return match->getGamePad()->getChildByTag(tag); }

    GameScene* match = nullptr;
    Player* p1 = nullptr;
};

TEST_F(ControlsTest, HeldDirectionStepsTheFigureUntilReleased) {
    const float start = x();
    match->onDirectClickDown(BUTTON_RIGHT);
    EXPECT_EQ(match->getDirection(), 2);
    testsupport::stepFrames(10);
    EXPECT_GT(x(), start + 30.f);
    EXPECT_EQ(p1->getType(), PLAYER_RUN);
    match->onDirectClickUp(BUTTON_RIGHT);
    EXPECT_EQ(match->getDirection(), 0);
    const float stopped = x();
    testsupport::stepFrames(5);
    EXPECT_NEAR(x(), stopped, 0.5);
    EXPECT_EQ(p1->getType(), PLAYER_STAND);
    // Reversed hands: left goes right.
    p1->setHandReverse(true);
    match->onDirectClickDown(BUTTON_LEFT);
    testsupport::stepFrames(5);
    EXPECT_GT(x(), stopped + 10.f);
    match->onDirectClickUp(BUTTON_LEFT);
}

TEST_F(ControlsTest, JumpOnlyWhileTheShuttlecockIsInPlay) {
    match->onABClickDown(BUTTON_A);
    EXPECT_FALSE(p1->isAirborne());
    match->onABClickDown(BUTTON_B);  // the serve
    EXPECT_EQ(match->getServeState(), 2);
    EXPECT_TRUE(button(GameScene::kTagJumpButton)->isVisible());
    match->onABClickDown(BUTTON_A);
    EXPECT_TRUE(p1->isAirborne());
}

TEST_F(ControlsTest, ControlModeToggleHidesTheDirectionsAndMovesJump) {
    engine::MenuItemToggle* toggle = match->getControlToggle();
    toggle->activate();  // as a tap: the look flips, then the mode
    EXPECT_TRUE(match->getAutoMove());
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    for (int tag : {GameScene::kTagLeftButton, GameScene::kTagRightButton}) {
        auto* item = dynamic_cast<engine::MenuItem*>(button(tag));
        EXPECT_FALSE(item->isVisible());
        EXPECT_FALSE(item->isEnabled());
    }
    EXPECT_EQ(button(GameScene::kTagJumpButton)->getPosition(), engine::Vec2(195.f, 100.f));
    EXPECT_EQ(button(GameScene::kTagHitButton)->getPosition(), engine::Vec2(941.f, 100.f));
    // In automatic mode the held direction moves nobody.
    const float start = x();
    match->onDirectClickDown(BUTTON_LEFT);
    testsupport::stepFrames(5);
    EXPECT_NEAR(x(), start, 0.5);
    match->onDirectClickUp(BUTTON_LEFT);

    toggle->activate();
    EXPECT_FALSE(match->getAutoMove());
    EXPECT_TRUE(button(GameScene::kTagLeftButton)->isVisible());
    EXPECT_EQ(button(GameScene::kTagJumpButton)->getPosition(), engine::Vec2(941.f, 100.f));
    EXPECT_EQ(countEffect("sound/normalClick.mp3"), 2u);
}

TEST_F(ControlsTest, HostKeysDriveTheSameOperationsAndFollowThePad) {
    engine::GameKeyDispatcher& keys = engine::GameKeyDispatcher::getInstance();
    keys.dispatch(engine::GameKey::Left, true);
    EXPECT_EQ(match->getDirection(), 1);
    keys.dispatch(engine::GameKey::Left, false);
    EXPECT_EQ(match->getDirection(), 0);
    keys.dispatch(engine::GameKey::Hit, true);
    keys.dispatch(engine::GameKey::Hit, false);
    EXPECT_EQ(match->getServeState(), 2);
    // The power key presses the power button, and only while it is shown.
    EXPECT_TRUE(keys.dispatch(engine::GameKey::Power, true));
    keys.dispatch(engine::GameKey::Power, false);
    EXPECT_FALSE(p1->getSuperHit());
    p1->setPowerMeter(100.5f);
    testsupport::stepFrames(1);
    ASSERT_TRUE(match->getPowerButton()->isVisible());
    keys.dispatch(engine::GameKey::Power, true);
    keys.dispatch(engine::GameKey::Power, false);
    EXPECT_TRUE(p1->getSuperHit());
    EXPECT_FALSE(match->getPowerButton()->isVisible());
    // The auto-move key flips the four-arrow switch as a tap would, and only while it can be
    // tapped.
    ASSERT_TRUE(match->getControlToggle()->isEnabled());
    EXPECT_TRUE(keys.dispatch(engine::GameKey::AutoMove, true));
    keys.dispatch(engine::GameKey::AutoMove, false);
    EXPECT_TRUE(match->getAutoMove());
    match->getControlToggle()->setEnabled(false);
    keys.dispatch(engine::GameKey::AutoMove, true);
    EXPECT_TRUE(match->getAutoMove());
    match->getControlToggle()->setEnabled(true);
    keys.dispatch(engine::GameKey::AutoMove, true);
    EXPECT_FALSE(match->getAutoMove());
    // A disabled pad takes no keys.
    match->setGamePadEnable(false);
    keys.dispatch(engine::GameKey::Right, true);
    EXPECT_EQ(match->getDirection(), 0);
    keys.dispatch(engine::GameKey::Right, false);
}

// Between rounds, and after a restart from the pause screen, the round banner runs before
// play: the playing keys and the power button do nothing then, even with the power button
// left over from a meter that was full when the round ended; the pause screen still opens.
TEST_F(ControlsTest, DuringTheRoundBannerOnlyThePauseScreenOpens) {
    engine::GameKeyDispatcher& keys = engine::GameKeyDispatcher::getInstance();
    const struct Case {
        const char* banner;
        bool restart;
    } cases[] = {{"after a round", false}, {"after a restart", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banner);
        ASSERT_TRUE(runToServe(match));
        if (!c.restart)
            for (int i = 0; i < 4; ++i) {
                landFor(true);
                ASSERT_TRUE(runToNextPoint(match));
            }
        // The meter fills in the last rally and the button is not pressed.
        p1->setPowerMeter(100.5f);
        testsupport::stepFrames(1);
        ASSERT_TRUE(match->getPowerButton()->isVisible());
        if (c.restart) match->replay();
        else landFor(true);  // the round's fifth point
        ASSERT_TRUE(runUntil([this] { return match->getChildByTag(GameScene::kTagRoundBanner) != nullptr; }, 600));
        testsupport::stepFrames(20);  // the band has opened
        ASSERT_NE(match->getChildByTag(GameScene::kTagRoundBanner), nullptr);
        const float stood = x();
        const int serve = match->getServeState();
        for (engine::GameKey k : {engine::GameKey::Power, engine::GameKey::Left, engine::GameKey::Jump,
                                  engine::GameKey::Hit, engine::GameKey::Right}) {
            keys.dispatch(k, true);
            testsupport::stepFrames(3);
            keys.dispatch(k, false);
        }
        // A tap where the power button stands.
        const engine::Vec2 at = match->getPowerButton()->getParent()->convertToWorldSpace(
            match->getPowerButton()->getPosition());
        testsupport::tap(at.x, at.y);
        testsupport::stepFrames(1);
        EXPECT_FALSE(match->getPowerButton()->isVisible());
        EXPECT_FALSE(p1->getSuperHit());
        EXPECT_FALSE(p1->getHaloA() && p1->getHaloA()->isVisible());
        EXPECT_EQ(match->getServeState(), serve);
        EXPECT_EQ(match->getDirection(), 0);
        EXPECT_NEAR(x(), stood, 0.5f);
        // Pausing stays allowed.
        EXPECT_TRUE(testsupport::pressBack());
        auto* pause = dynamic_cast<PauseLayer*>(testsupport::findByClass(match, "PauseLayer"));
        ASSERT_NE(pause, nullptr);
        ASSERT_TRUE(runUntil([pause] { return pause->isReady(); }, 120));
        testsupport::pressBack();  // resume
        ASSERT_EQ(testsupport::findByClass(match, "PauseLayer"), nullptr);
        // Play starts with no super hit armed.
        ASSERT_TRUE(runToServe(match));
        EXPECT_FALSE(p1->getSuperHit());
    }
}

TEST_F(ControlsTest, FingersOnThePadButtons) {
    // Left and right meet at x 200, y 145 on the window (the pad sits 45 points up).
    testsupport::touchDown(1, 150.f, 145.f);
    EXPECT_EQ(match->getDirection(), 1);
    testsupport::touchMove(1, 250.f, 145.f);
    EXPECT_EQ(match->getDirection(), 2);
    testsupport::touchDown(2, 1000.f, 145.f);  // hit, with the other thumb
    EXPECT_EQ(match->getServeState(), 2);
    EXPECT_EQ(match->getDirection(), 2);
    testsupport::touchUp(2, 1000.f, 145.f);
    testsupport::touchUp(1, 250.f, 145.f);
    EXPECT_EQ(match->getDirection(), 0);
}

}  // namespace
}  // namespace matchtest
