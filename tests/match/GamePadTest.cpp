// GamePadTest.cpp: the multi-touch pad: presses, slides between buttons, disabled buttons
// and pad, several fingers, the host's keys, and the buttons' pressed look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/input/GameKeyDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "match/GamePad.h"
#include "match/GamePadButton.h"
#include "support/SceneTestHelpers.h"

namespace {

using testsupport::touchDown;
using testsupport::touchMove;
using testsupport::touchUp;

// Sends simulated fingers and host keys to a pad of four buttons and checks which delegate calls
// come out, and in what order. The fixture puts the pad in a fresh running scene with a recording
// delegate; each test then drives it through the touch helpers or the key dispatcher and compares
// the whole list of calls, so an extra or missing call fails as well as a wrong one. The buttons'
// own state is checked beside the calls where the look matters. The last test needs no pad and
// looks at single buttons.
class RecordingDelegate : public GamePadDelegate {
public:
    std::vector<std::string> calls;
    // to_string prints the button type's number, which the expected lists use: 4 is left, 8 right,
    // 16 jump (BUTTON_A) and 32 hit (BUTTON_B).
    void onDirectClickDown(BUTTONTYPE t) override { calls.push_back("dirDown " + std::to_string(t)); }
    void onDirectClickUp(BUTTONTYPE t) override { calls.push_back("dirUp " + std::to_string(t)); }
    void onABClickDown(BUTTONTYPE t) override { calls.push_back("abDown " + std::to_string(t)); }
    void onABClickUp(BUTTONTYPE t) override { calls.push_back("abUp " + std::to_string(t)); }
};

engine::Sprite* picture(int w, int h) {
    // Four bytes for each pixel, all 255. Only the picture's size matters to these tests.
    auto* texture = engine::Texture2D::createWithPixels(std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 255), w, h);
    return engine::Sprite::createWithTexture(texture);
}

// Four 100 x 100 buttons side by side along y 100: left [0,100], right [100,200],
// jump [300,400], hit [400,500] in x; the pad at the origin.
class GamePadTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = testsupport::runFreshScene();
        for (int i = 0; i < 4; ++i) {
            buttons_[i] = GamePadButton::create(picture(100, 100), picture(100, 100));
            // Gives centres at x 50, 150, 350 and 450. The gap from 200 to 300 is the empty space
            // that the sliding test crosses.
            buttons_[i]->setPosition(engine::Vec2(i < 2 ? 50.f + 100.f * i : 350.f + 100.f * (i - 2), 100.f));
        }
        // The argument order decides the roles: left, right, jump, hit. The pad is also handed the
        // address of delegate_, a member of the fixture.
        pad_ = GamePad::create(buttons_[0], buttons_[1], buttons_[2], buttons_[3], &delegate_);
        scene_->addChild(pad_);
        testsupport::stepFrames(1);
    }
    // Runs before the fixture's members are destroyed, so the director is reset while delegate_
    // still exists.
    void TearDown() override { engine::Director::getInstance()->reset(); }

    engine::Scene* scene_ = nullptr;
    GamePadButton* buttons_[4] = {};
    GamePad* pad_ = nullptr;
    RecordingDelegate delegate_;
};

using Calls = std::vector<std::string>;

TEST_F(GamePadTest, FourButtonFormTypesAndPressRelease) {
    EXPECT_EQ(buttons_[0]->getButtonType(), BUTTON_LEFT);
    EXPECT_EQ(buttons_[1]->getButtonType(), BUTTON_RIGHT);
    EXPECT_EQ(buttons_[2]->getButtonType(), BUTTON_A);
    EXPECT_EQ(buttons_[3]->getButtonType(), BUTTON_B);
    touchDown(1, 50.f, 100.f);
    EXPECT_TRUE(buttons_[0]->isSelected());
    // With a pressed picture present, pressing swaps the two sprites' visibility; releasing swaps
    // them back, as the end of the test checks.
    EXPECT_FALSE(buttons_[0]->getNormalSprite()->isVisible());
    EXPECT_TRUE(buttons_[0]->getPressedSprite()->isVisible());
    touchUp(1, 50.f, 100.f);
    touchDown(2, 450.f, 100.f);
    touchUp(2, 450.f, 100.f);
    EXPECT_EQ(delegate_.calls, (Calls{"dirDown 4", "dirUp 4", "abDown 32", "abUp 32"}));
    EXPECT_FALSE(buttons_[0]->isSelected());
    EXPECT_TRUE(buttons_[0]->getNormalSprite()->isVisible());
}

TEST_F(GamePadTest, SlidingMovesThePressFromButtonToButtonAndOff) {
    // The same finger id runs through the whole test, so each move is judged against the button
    // that finger was on before. Only changes are reported: the touchUp at the end releases jump,
    // the button held at that moment, not left, where the finger first landed.
    touchDown(1, 50.f, 100.f);
    touchMove(1, 150.f, 100.f);  // left onto right: left up, then right down
    touchMove(1, 250.f, 100.f);  // off every button: right up
    touchMove(1, 350.f, 100.f);  // from empty space onto jump: jump down
    touchUp(1, 350.f, 100.f);
    EXPECT_EQ(delegate_.calls,
              (Calls{"dirDown 4", "dirUp 4", "dirDown 8", "dirUp 8", "abDown 16", "abUp 16"}));
}

TEST_F(GamePadTest, DisabledButtonsAreSkippedButAreReleasedWhenLeft) {
    buttons_[1]->setEnabled(false);
    touchDown(1, 150.f, 100.f);
    touchUp(1, 150.f, 100.f);
    EXPECT_TRUE(delegate_.calls.empty());
    // Pressed while enabled, disabled meanwhile: leaving it still reports the release.
    touchDown(2, 50.f, 100.f);
    buttons_[0]->setEnabled(false);
    // Right is still disabled from the start of the test, so sliding onto it adds no "dirDown 8".
    // The list ends with the release of left.
    touchMove(2, 150.f, 100.f);
    touchUp(2, 150.f, 100.f);
    EXPECT_EQ(delegate_.calls, (Calls{"dirDown 4", "dirUp 4"}));
}

TEST_F(GamePadTest, TwoFingersHoldADirectionWhileHitting) {
    touchDown(1, 50.f, 100.f);
    touchDown(2, 450.f, 100.f);
    touchUp(2, 450.f, 100.f);
    // Presses belong to their own finger: lifting finger 2 from hit leaves left pressed until
    // finger 1 goes up.
    EXPECT_TRUE(buttons_[0]->isSelected());
    touchUp(1, 50.f, 100.f);
    EXPECT_EQ(delegate_.calls, (Calls{"dirDown 4", "abDown 32", "abUp 32", "dirUp 4"}));
}

TEST_F(GamePadTest, DisabledOrHiddenPadAndHiddenButtonsIgnoreEverything) {
    pad_->setEnabled(false);
    touchDown(1, 50.f, 100.f);
    touchUp(1, 50.f, 100.f);
    // Each obstacle is undone before the next is set, so every touch is blocked by one cause
    // alone: the disabled pad, the hidden scene, then the hidden button.
    pad_->setEnabled(true);
    scene_->setVisible(false);  // an ancestor hidden
    touchDown(2, 50.f, 100.f);
    touchUp(2, 50.f, 100.f);
    scene_->setVisible(true);
    buttons_[2]->setVisible(false);
    touchDown(3, 350.f, 100.f);
    touchUp(3, 350.f, 100.f);
    EXPECT_TRUE(delegate_.calls.empty());
    // The point lies inside jump's area, 300 to 400, so null comes from the button being hidden.
    // The lookup of hit after it shows that visible buttons are still found.
    EXPECT_EQ(pad_->itemForTouch(engine::Vec2(350.f, 100.f)), nullptr);
    EXPECT_EQ(pad_->itemForTouch(engine::Vec2(450.f, 100.f)), buttons_[3]);
}

TEST_F(GamePadTest, HostKeysPressTheButtonsUnderTheSameRules) {
    engine::GameKeyDispatcher& keys = engine::GameKeyDispatcher::getInstance();
    EXPECT_TRUE(keys.dispatch(engine::GameKey::Left, true));
    EXPECT_TRUE(buttons_[0]->isSelected());
    // The repeat still returns true, meaning the key was taken, yet the expected list holds a
    // single "dirDown 4".
    EXPECT_TRUE(keys.dispatch(engine::GameKey::Left, true));  // a key repeat presses nothing more
    keys.dispatch(engine::GameKey::Left, false);
    keys.dispatch(engine::GameKey::Jump, true);
    keys.dispatch(engine::GameKey::Jump, false);
    // A disabled button ignores its key as it ignores a finger, so no 32 appears in the list.
    buttons_[3]->setEnabled(false);
    keys.dispatch(engine::GameKey::Hit, true);
    keys.dispatch(engine::GameKey::Hit, false);
    EXPECT_FALSE(keys.dispatch(engine::GameKey::Power, true));  // not a pad key
    EXPECT_EQ(delegate_.calls, (Calls{"dirDown 4", "dirUp 4", "abDown 16", "abUp 16"}));
    // Off the stage the pad no longer listens.
    pad_->removeFromParent();
    // False means that no listener took the key. The same key returned true while the pad was in
    // the scene.
    EXPECT_FALSE(keys.dispatch(engine::GameKey::Left, true));
}

// A key pressed while the pad was off and let go once it is on reports nothing (no lesson,
// no walk from a press the pad never saw). Suspended, the pad lets go of what it holds,
// fingers and keys alike, takes nothing and leaves the keys to the menus.
TEST_F(GamePadTest, ReleasesOnlyWhatItPressedAndLetsGoWhenSuspended) {
    engine::GameKeyDispatcher& keys = engine::GameKeyDispatcher::getInstance();
    pad_->setEnabled(false);
    EXPECT_FALSE(keys.dispatch(engine::GameKey::Right, true));
    pad_->setEnabled(true);
    EXPECT_TRUE(keys.dispatch(engine::GameKey::Right, false));
    EXPECT_TRUE(delegate_.calls.empty());

    keys.dispatch(engine::GameKey::Left, true);
    touchDown(1, 450.f, 100.f);  // hit, held by a finger
    pad_->setSuspended(true);
    EXPECT_EQ(delegate_.calls, (Calls{"dirDown 4", "abDown 32", "dirUp 4", "abUp 32"}));
    EXPECT_FALSE(buttons_[0]->isSelected());
    EXPECT_FALSE(keys.dispatch(engine::GameKey::Left, false));
    EXPECT_FALSE(keys.dispatch(engine::GameKey::Jump, true));
    touchUp(1, 450.f, 100.f);
    touchDown(2, 50.f, 100.f);
    EXPECT_EQ(delegate_.calls.size(), 4u);
    pad_->setSuspended(false);
    touchUp(2, 50.f, 100.f);  // its press was not taken either: the release is the usual one
    keys.dispatch(engine::GameKey::Jump, false);
    keys.dispatch(engine::GameKey::Jump, true);
    EXPECT_EQ(delegate_.calls, (Calls{"dirDown 4", "abDown 32", "dirUp 4", "abUp 32", "dirUp 4", "abDown 16"}));
}

TEST(GamePadButtonTest, SizeAndPressedLookWithAndWithoutPressedPicture) {
    GamePadButton* both = GamePadButton::create(picture(80, 60), picture(100, 70));
    ASSERT_NE(both, nullptr);
    // The button takes the larger picture's size, 100 x 70 over 80 x 60, and the normal sprite is
    // centred in it at (50, 35).
    EXPECT_EQ(both->getContentSize().width, 100.f);
    EXPECT_EQ(both->getContentSize().height, 70.f);
    EXPECT_EQ(both->getNormalSprite()->getPosition(), engine::Vec2(50.f, 35.f));
    EXPECT_TRUE(both->isEnabled());

    GamePadButton* single = GamePadButton::create(picture(80, 60));
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->getContentSize().width, 80.f);
    single->selected();
    // Without a pressed picture there is nothing to swap to, so the normal sprite stays visible
    // and shrinks to 0.9 until unselected() restores it.
    EXPECT_FLOAT_EQ(single->getNormalSprite()->getScale(), 0.9f);
    EXPECT_TRUE(single->getNormalSprite()->isVisible());
    single->unselected();
    EXPECT_FLOAT_EQ(single->getNormalSprite()->getScale(), 1.f);

    // The normal picture is required: without it create returns null instead of an empty button.
    EXPECT_EQ(GamePadButton::create(nullptr), nullptr);
    engine::AutoreleasePool::current().drain();  // no frame ran to let the buttons go
}

}  // namespace
