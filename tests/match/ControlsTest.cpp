// ControlsTest.cpp: what the pad's presses do in the match: the held direction, jumping
// only in play, the swing, reversed hands, the control-mode toggle and the host's keys.
#include "engine/input/GameKeyDispatcher.h"
#include "engine/ui/MenuItemToggle.h"
#include "match/MatchFixture.h"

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
