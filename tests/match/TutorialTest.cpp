// TutorialTest.cpp: the first match ever: the tip, the lessons in their fixed order, the
// power lesson and the super hit that starts the real match.
#include "Shared/MaskLayer.h"
#include "engine/nodes/LayerColor.h"
#include "services/InterNational.h"
#include "engine/ui/LabelTTF.h"
#include "match/MatchFixture.h"

namespace matchtest {
namespace {

class TutorialTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        engine::UserDefault::getInstance().setBoolForKey("tutorial", true);
        engine::UserDefault::getInstance().setBoolForKey("first_play", true);
    }
    engine::MenuItem* button(GameScene* match, int tag) const {
        return dynamic_cast<engine::MenuItem*>(match->getGamePad()->getChildByTag(tag));
    }
    static void expectLesson(GameScene* match, const char* key, engine::Vec2 centre) {
        MaskLayer* mask = match->getTutorialMask();
        ASSERT_NE(mask, nullptr);
        EXPECT_TRUE(mask->getDarkCover()->isVisible());
        EXPECT_EQ(mask->getHoleCentre(), centre) << key;
        EXPECT_EQ(mask->getHoleRadius(), 70.f);
        EXPECT_EQ(mask->getHintLabel()->getString(), InterNational::getInstance()->localizedText(key));
        EXPECT_EQ(match->getTutorialTip()->getPosition(), centre);
    }
};

TEST_F(TutorialTest, LessonsInOrderThenTheSuperHitStartsTheRealMatch) {
    GameScene* match = startAsFromTheMenus(0, 0);
    ASSERT_NE(match, nullptr);
    EXPECT_FALSE(engine::UserDefault::getInstance().getBoolForKey("first_play", true));
    EXPECT_NE(testsupport::findByClass(match, "LabelTTF"), nullptr);
    ASSERT_TRUE(runToServe(match));
    ASSERT_TRUE(match->isTutorialRunning());
    EXPECT_FALSE(engine::UserDefault::getInstance().getBoolForKey("tutorial", true));
    EXPECT_FALSE(match->getPlayer2()->getDisplayNode()->isVisible());
    EXPECT_FALSE(match->getControlToggle()->isEnabled());
    EXPECT_TRUE(button(match, GameScene::kTagLeftButton)->isEnabled());
    for (int tag : {GameScene::kTagRightButton, GameScene::kTagJumpButton, GameScene::kTagHitButton})
        EXPECT_FALSE(button(match, tag)->isEnabled());
    expectLesson(match, "t_left", engine::Vec2(132.f, 145.f));

    testsupport::LogCapture log;
    testsupport::pressBack();
    EXPECT_FALSE(log.contains("pause requested"));

    // Pressing hides the lesson, releasing shows the next one.
    match->onDirectClickDown(BUTTON_LEFT);
    EXPECT_FALSE(match->getTutorialMask()->getDarkCover()->isVisible());
    match->onDirectClickUp(BUTTON_LEFT);
    expectLesson(match, "t_right", engine::Vec2(268.f, 145.f));
    match->onDirectClickUp(BUTTON_RIGHT);
    EXPECT_TRUE(button(match, GameScene::kTagJumpButton)->isVisible());
    expectLesson(match, "t_jump", engine::Vec2(834.f, 145.f));
    match->onABClickDown(BUTTON_A);  // jumps even before the serve
    EXPECT_TRUE(match->getPlayer1()->isAirborne());
    match->onABClickUp(BUTTON_A);
    expectLesson(match, "t_swing", engine::Vec2(1048.f, 145.f));
    EXPECT_EQ(match->getPlayer1()->getPowerMeter(), 100.f);
    ASSERT_TRUE(runUntil([&] { return !match->getPlayer1()->isAirborne(); }, 120));

    // The serve; the computer stays out of it; after the point the power lesson.
    match->onABClickDown(BUTTON_B);
    ASSERT_TRUE(runUntil([&] { return match->getPowerButton()->isVisible(); }, 30));
    ASSERT_TRUE(runUntil([&] { return log.contains("power btn position"); }, 900));
    EXPECT_FALSE(log.contains("player2 swing"));
    expectLesson(match, "t_power", match->getPowerButton()->getPosition());
    match->powerCallback(match->getPowerButton());
    EXPECT_TRUE(match->getPlayer1()->getSuperHit());
    EXPECT_FALSE(match->getPowerButton()->isVisible());
    expectLesson(match, "t_superhit", engine::Vec2(1048.f, 145.f));

    // The armed serve is a super hit; 4 s later the match starts again from round 1.
    match->onABClickDown(BUTTON_B);
    ASSERT_TRUE(runUntil([&] { return log.contains("player1 super hit"); }, 30));
    EXPECT_FALSE(match->getGamePad()->getEnabled());
    ASSERT_TRUE(runUntil([&] { return log.contains("show round"); }, 300));
    ASSERT_TRUE(runToServe(match));
    EXPECT_FALSE(match->isTutorialRunning());
    EXPECT_TRUE(match->getPlayer2()->getDisplayNode()->isVisible());
    EXPECT_TRUE(match->getControlToggle()->isEnabled());
    EXPECT_EQ(match->getRounds1() + match->getRounds2(), 0);
}

// A second tutorial in the same process (a new game started from the menu) offers the power
// lesson again rather than ending at the first point.
TEST_F(TutorialTest, ASecondTutorialInTheSameRunOffersThePowerLessonAgain) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        engine::UserDefault::getInstance().setBoolForKey("tutorial", true);
        engine::UserDefault::getInstance().setBoolForKey("first_play", true);
        GameScene* match = startAsFromTheMenus(0, 0);
        ASSERT_NE(match, nullptr);
        ASSERT_TRUE(runToServe(match));
        ASSERT_TRUE(match->isTutorialRunning());
        match->onDirectClickDown(BUTTON_LEFT);
        match->onDirectClickUp(BUTTON_LEFT);
        match->onDirectClickUp(BUTTON_RIGHT);
        match->onABClickDown(BUTTON_A);
        match->onABClickUp(BUTTON_A);
        ASSERT_TRUE(runUntil([&] { return !match->getPlayer1()->isAirborne(); }, 120));
        testsupport::LogCapture log;
        match->onABClickDown(BUTTON_B);
        ASSERT_TRUE(runUntil([&] { return log.contains("power btn position"); }, 900));
        EXPECT_EQ(match->getTutorialMask()->getHintLabel()->getString(),
                  InterNational::getInstance()->localizedText("t_power"));
        EXPECT_TRUE(match->getPowerButton()->isVisible());
    }
}

TEST_F(TutorialTest, LaterMatchesShowNeitherTipNorLessons) {
    engine::UserDefault::getInstance().setBoolForKey("tutorial", false);
    engine::UserDefault::getInstance().setBoolForKey("first_play", false);
    GameScene* match = startAsFromTheMenus(0, 0);
    ASSERT_TRUE(runToServe(match));
    EXPECT_FALSE(match->isTutorialRunning());
    EXPECT_EQ(match->getTutorialMask(), nullptr);
    EXPECT_EQ(testsupport::findByClass(match, "MaskLayer"), nullptr);
}

}  // namespace
}  // namespace matchtest
