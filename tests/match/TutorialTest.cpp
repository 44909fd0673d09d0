// TutorialTest.cpp: the first match ever: the tip, the lessons in their fixed order, the
// power lesson and the super hit that starts the real match, which reminds a player who waits
// how to serve.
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
    // The middle of the pad button's picture as the player sees it (window points; the
    // match fills the window from its origin).
    static engine::Vec2 seen(GameScene* match, int tag) {
        engine::Node* b = match->getGamePad()->getChildByTag(tag);
        const engine::Size s = b->getContentSize();
        return b->convertToWorldSpace(engine::Vec2(s.width / 2.f, s.height / 2.f));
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
    expectLesson(match, "t_left", seen(match, GameScene::kTagLeftButton));

    testsupport::LogCapture log;
    testsupport::pressBack();
    EXPECT_FALSE(log.contains("pause requested"));

    // Pressing hides the lesson, releasing shows the next one.
    match->onDirectClickDown(BUTTON_LEFT);
    EXPECT_FALSE(match->getTutorialMask()->getDarkCover()->isVisible());
    match->onDirectClickUp(BUTTON_LEFT);
    expectLesson(match, "t_right", seen(match, GameScene::kTagRightButton));
    match->onDirectClickUp(BUTTON_RIGHT);
    EXPECT_TRUE(button(match, GameScene::kTagJumpButton)->isVisible());
    expectLesson(match, "t_jump", seen(match, GameScene::kTagJumpButton));
    match->onABClickDown(BUTTON_A);  // jumps even before the serve
    EXPECT_TRUE(match->getPlayer1()->isAirborne());
    match->onABClickUp(BUTTON_A);
    expectLesson(match, "t_swing", seen(match, GameScene::kTagHitButton));
    EXPECT_EQ(match->getPlayer1()->getPowerMeter(), 100.f);
    ASSERT_TRUE(runUntil([&] { return !match->getPlayer1()->isAirborne(); }, 120));
    // The lesson teaches the serve itself: no reminder of it however long the player waits.
    testsupport::stepFrames(120);
    EXPECT_EQ(match->getChildByTag(GameScene::kTagServeHint), nullptr);

    // The serve; the computer stays out of it; after the point the power lesson.
    match->onABClickDown(BUTTON_B);
    ASSERT_TRUE(runUntil([&] { return match->getPowerButton()->isVisible(); }, 30));
    ASSERT_TRUE(runUntil([&] { return log.contains("power btn position"); }, 900));
    EXPECT_FALSE(log.contains("player2 swing"));
    expectLesson(match, "t_power", match->getPowerButton()->getPosition());
    match->powerCallback(match->getPowerButton());
    EXPECT_TRUE(match->getPlayer1()->getSuperHit());
    EXPECT_FALSE(match->getPowerButton()->isVisible());
    expectLesson(match, "t_superhit", seen(match, GameScene::kTagHitButton));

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
    // The lessons are over: no mask (which would claim every touch) and no hand.
    EXPECT_EQ(match->getTutorialMask(), nullptr);
    EXPECT_EQ(match->getTutorialTip(), nullptr);
    EXPECT_EQ(testsupport::findByClass(match, "MaskLayer"), nullptr);
    // The first real match: a player who waits to serve is reminded how; the serve takes it.
    ASSERT_EQ(match->getServeState(), 0);
    testsupport::stepFrames(95);
    ASSERT_NE(match->getChildByTag(GameScene::kTagServeHint), nullptr);
    match->onABClickDown(BUTTON_B);
    testsupport::stepFrames(1);
    EXPECT_EQ(match->getChildByTag(GameScene::kTagServeHint), nullptr);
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
    // The lesson teaches the serve itself: no reminder of it however long the player waits.
    testsupport::stepFrames(120);
    EXPECT_EQ(match->getChildByTag(GameScene::kTagServeHint), nullptr);
        testsupport::LogCapture log;
        match->onABClickDown(BUTTON_B);
        ASSERT_TRUE(runUntil([&] { return log.contains("power btn position"); }, 900));
        EXPECT_EQ(match->getTutorialMask()->getHintLabel()->getString(),
                  InterNational::getInstance()->localizedText("t_power"));
        EXPECT_TRUE(match->getPowerButton()->isVisible());
    }
}

// The hole and the hand sit on the middle of the taught button as it is drawn, at the wide
// and the narrow design sizes, and a finger in the middle of the hole presses that button
// (the mask lets it through), which moves the lesson on.
class TutorialHoleTest : public TutorialTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    engine::Size frameSize() const override { return GetParam(); }
};

TEST_P(TutorialHoleTest, HolesAndHandSitOnTheButtonsAsDrawn) {
    GameScene* match = startAsFromTheMenus(0, 0);
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(runToServe(match));
    const struct {
        int tag;
        const char* key;
        const char* next;
    } lessons[] = {{GameScene::kTagLeftButton, "t_left", "t_right"},
                   {GameScene::kTagRightButton, "t_right", "t_jump"},
                   {GameScene::kTagJumpButton, "t_jump", "t_swing"}};
    for (const auto& l : lessons) {
        SCOPED_TRACE(l.key);
        MaskLayer* mask = match->getTutorialMask();
        ASSERT_NE(mask, nullptr);
        ASSERT_EQ(mask->getHintLabel()->getString(), InterNational::getInstance()->localizedText(l.key));
        const engine::Vec2 centre = seen(match, l.tag);
        EXPECT_LT(mask->getHoleCentre().distance(centre), 1.f);
        EXPECT_LT(match->getTutorialTip()->getPosition().distance(centre), 1.f);
        const engine::Vec2 at = mask->convertToWorldSpace(mask->getHoleCentre());
        testsupport::touchDown(1, at.x, at.y);
        testsupport::stepFrames(3);
        testsupport::touchUp(1, at.x, at.y);
        ASSERT_TRUE(runUntil([&] { return !match->getPlayer1()->isAirborne(); }, 120));
    // The lesson teaches the serve itself: no reminder of it however long the player waits.
    testsupport::stepFrames(120);
    EXPECT_EQ(match->getChildByTag(GameScene::kTagServeHint), nullptr);
        EXPECT_EQ(mask->getHintLabel()->getString(), InterNational::getInstance()->localizedText(l.next));
    }
    EXPECT_LT(match->getTutorialMask()->getHoleCentre().distance(seen(match, GameScene::kTagHitButton)), 1.f);
}

INSTANTIATE_TEST_SUITE_P(DesignSizes, TutorialHoleTest,
                         ::testing::Values(engine::Size(1136.f, 640.f), engine::Size(960.f, 640.f)));

// The first match's tip stands beside the control-mode toggle it points at, its tail level
// with the toggle, and at every design size it covers neither greeting bubble nor the
// match's buttons and score board. Where there are keys, the toggle's key and gamepad button
// are written on it beside its two pictures; on a phone nothing is.
TEST_F(TutorialTest, TheTipStandsBesideTheToggleClearOfTheBubblesAtEverySize) {
    const engine::Size sizes[] = {{1024, 768}, {960, 640}, {1066, 640}, {1136, 640}};
    for (const engine::Size& size : sizes) {
        for (const bool keys : {false, true}) {
            SCOPED_TRACE(std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)) +
                         (keys ? " with keys" : " touch only"));
            setWindow(size, size);
            platform_.controls.clear();
            if (keys) platform_.nameDesktopKeys();
            engine::UserDefault::getInstance().setBoolForKey("first_play", true);
            GameScene* match = startAsFromTheMenus(0, 0);
            ASSERT_NE(match, nullptr);
            engine::Node* tip = match->getChildByTag(GameScene::kTagFirstPlayTip);
            ASSERT_NE(tip, nullptr);
            EXPECT_EQ(tip->inspectFrameName(), "tipA.png");
            const engine::Rect at = testsupport::drawnBox(tip);
            std::vector<engine::Node*> bubbles;
            for (engine::Node* n : testsupport::findAllByClass(match, "Sprite"))
                if (n->inspectFrameName() == "dialog1.png") bubbles.push_back(n);
            ASSERT_EQ(bubbles.size(), 2u);
            EXPECT_FALSE(testsupport::boxesOverlap(testsupport::drawnBox(bubbles[0]), testsupport::drawnBox(bubbles[1])));
            std::vector<engine::Node*> others = bubbles;
            others.push_back(match->getControlToggle());
            for (engine::Node* n : testsupport::findAllByClass(match, "MenuScaleItem")) others.push_back(n);  // pause
            for (engine::Node* n : testsupport::findAllByClass(match, "Sprite"))
                if (n->inspectFrameName() == "scoreboardBg.png") others.push_back(n);
            ASSERT_GE(others.size(), 5u);
            for (engine::Node* other : others) {
                const engine::Rect box = testsupport::drawnBox(other);
                EXPECT_FALSE(testsupport::boxesOverlap(at, box))
                    << "the tip over " << other->inspectFrameName() << " at " << box.getMinX() << ".." << box.getMaxX()
                    << ", " << box.getMinY() << ".." << box.getMaxY();
            }
            const engine::Rect toggle = testsupport::drawnBox(match->getControlToggle());
            EXPECT_LE(at.getMaxX(), toggle.getMinX());
            EXPECT_GT(at.getMaxX(), toggle.getMinX() - 12.f) << "the tail does not reach the toggle";
            EXPECT_GT(toggle.getMidY(), at.getMinY());
            EXPECT_LT(toggle.getMidY(), at.getMaxY());
            auto* named = dynamic_cast<engine::LabelTTF*>(tip->getChildByTag(GameScene::kTagFirstPlayKeys));
            EXPECT_EQ(named != nullptr, keys);
            if (named) {
                EXPECT_EQ(named->getString(), "Tab / LS");
                const engine::Rect words = testsupport::drawnBox(named);
                EXPECT_GE(words.getMinX(), at.getMinX() + 100.f) << "over the tip's pictures";
                EXPECT_LE(words.getMaxX(), at.getMaxX() - 20.f) << "past the tip's box";
            }
        }
    }
}

TEST_F(TutorialTest, LaterMatchesShowNeitherTipNorLessons) {
    // Undoes what SetUp stored, before the match is created and reads it.
    engine::UserDefault::getInstance().setBoolForKey("tutorial", false);
    engine::UserDefault::getInstance().setBoolForKey("first_play", false);
    GameScene* match = startAsFromTheMenus(0, 0);
    ASSERT_TRUE(runToServe(match));
    EXPECT_FALSE(match->isTutorialRunning());
    EXPECT_EQ(match->getTutorialMask(), nullptr);
    // Searching the tree as well catches a mask that was added to the scene without the match
    // holding a pointer to it.
    EXPECT_EQ(testsupport::findByClass(match, "MaskLayer"), nullptr);
}

}  // namespace
}  // namespace matchtest
