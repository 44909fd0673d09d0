// ActionTest.cpp: end values and durations of the timed actions at 60 frames per second,
// composites, eases and reverse.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/nodes/Node.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/nodes/Scene.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"

using namespace engine;

namespace {

// Runs timed actions on a node in a live scene and checks where they leave it and on which frame
// they stop. The director is driven by hand in steps of 1/60 s, so a duration of d seconds takes d
// times 60 frames whatever the real clock does. The fixture resets the shared director and puts a
// fresh node on stage; a test then starts an action and either steps a known number of frames or
// counts them until the node is idle. The expected counts rely on the first frame after runAction
// already advancing the action by a full step.
constexpr float kFrame = 1.f / 60.f;

class ActionTest : public ::testing::Test {
protected:
    // The order matters: a scene given to the director enters only on the next frame, and actions
    // advance only on nodes that are on stage, so the node is added after that frame.
    void SetUp() override {
        Director::getInstance()->reset();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        step(1);  // the scene enters
        node = Node::create();
        scene->addChild(node);
    }
    void TearDown() override { Director::getInstance()->reset(); }
    static void step(int frames) {
        for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(kFrame);
    }
    // Frames until the node has no running action (capped).
    int framesUntilDone(int cap = 1000) {
        // An action that never ends gives back cap instead of hanging the run, so the caller's
        // comparison with the expected count fails.
        int n = 0;
        while (node->numberOfRunningActions() > 0 && n < cap) {
            step(1);
            ++n;
        }
        return n;
    }
    // Neither pointer is retained here: the director holds the scene and the scene holds the node,
    // so node must not be used once a test has removed it.
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// Table of actions with their frame counts, such as 0.4 s times 60 = 24. The end values are mostly
// compared exactly, so an action has to land on its target and not merely near it.
TEST_F(ActionTest, IntervalActionsEndExactlyOnTheirLastFrame) {
    struct Case {
        const char* name;
        std::function<Action*()> make;
        int frames;
        std::function<void(Node*)> check;
    };
    const std::vector<Case> cases = {
        {"MoveTo 0.4", [] { return MoveTo::create(0.4f, Vec2(100, 50)); }, 24,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100, 50)); }},
        {"MoveBy 1", [] { return MoveBy::create(1.f, Vec2(-30, 10)); }, 60,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(-30, 10)); }},
        {"ScaleTo 0.5", [] { return ScaleTo::create(0.5f, 2.f, 0.5f); }, 30,
         [](Node* n) { EXPECT_FLOAT_EQ(n->getScaleX(), 2.f); EXPECT_FLOAT_EQ(n->getScaleY(), 0.5f); }},
        {"ScaleBy 0.1", [] { return ScaleBy::create(0.1f, 3.f); }, 6,
         [](Node* n) { EXPECT_FLOAT_EQ(n->getScaleX(), 3.f); }},
        {"RotateBy 0.25", [] { return RotateBy::create(0.25f, 720.f); }, 15,
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 720.f); }},
        {"FadeOut 0.2", [] { return FadeOut::create(0.2f); }, 12, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"FadeTo 0.3", [] { return FadeTo::create(0.3f, 128); }, 18, [](Node* n) { EXPECT_EQ(n->getOpacity(), 128); }},
        {"TintTo 0.3", [] { return TintTo::create(0.3f, 255, 0, 10); }, 18,
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(255, 0, 10)); }},
        {"Delay 0", [] { return DelayTime::create(0.f); }, 1, [](Node*) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one node, so the properties they change go back to their defaults first.
        // The relative moves, scales and turns need this: MoveBy ends at (-30, 10) only when it
        // starts from the origin.
        node->setPosition(Vec2());
        node->setScale(1.f);
        node->setRotation(0.f);
        node->setOpacity(255);
        node->setColor(Color3B::white());
        node->runAction(c.make());
        // A delay of 0 still takes 1 frame, since an action is found finished only when a frame
        // runs.
        EXPECT_EQ(framesUntilDone(), c.frames);
        c.check(node);
    }
}

TEST_F(ActionTest, MoveIsLinearHalfway) {
    node->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    // 30 frames are 0.5 s of the 1 s move, so x is half of 60. The tolerance takes up the rounding
    // of thirty added float steps.
    step(30);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
}

// From 350 to 10 degrees the short way is +20 and the long way -340. After 3 of the 6 frames the
// angle is near 360 when it turns the short way and near 180 otherwise.
TEST_F(ActionTest, RotateToTakesTheShortWayRound) {
    node->setRotation(350.f);
    node->runAction(RotateTo::create(0.1f, 10.f));
    step(3);
    EXPECT_GT(node->getRotation(), 350.f);  // forwards through 360, not back through 180
    framesUntilDone();
    // The node may end at 370 or at 10, which are the same direction; adding 360 and taking the
    // remainder brings both to 10.
    EXPECT_NEAR(std::fmod(node->getRotation() + 360.f, 360.f), 10.f, 1e-3f);
}

TEST_F(ActionTest, FadeInStartsTransparent) {
    node->setOpacity(200);
    node->runAction(FadeIn::create(1.f));
    step(1);
    // One frame of a 1 s fade gives about 255 / 60 = 4. A fade that began from the 200 set above
    // would already be over 200.
    EXPECT_LT(node->getOpacity(), 10);
    framesUntilDone();
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionTest, DelayThenCallFiresOnTheFrameTheDelayEnds) {
    int calledAt = -1;
    int frame = 0;
    node->runAction(Sequence::create({DelayTime::create(0.4f), CallFunc::create([&] { calledAt = frame; })}));
    // The loop counts in the outer variable that the callback captured, so calledAt receives the
    // number of the frame being run; it stays -1 if the call never fires.
    for (frame = 1; frame <= 30; ++frame) step(1);
    EXPECT_EQ(calledAt, 24);
}

TEST_F(ActionTest, SequenceRunsPartsInOrderAndFinishesPassedParts) {
    std::vector<std::string> order;
    auto* seq = Sequence::create({MoveTo::create(0.1f, Vec2(10, 0)), CallFunc::create([&] { order.push_back("a"); }),
                                  MoveBy::create(0.1f, Vec2(0, 10)), CallFunc::create([&] { order.push_back("b"); })});
    seq->retain();  // kept beyond its run for the clone below
    // The calls take no time, so only the two moves of 0.1 s add up.
    EXPECT_FLOAT_EQ(seq->getDuration(), 0.2f);
    node->runAction(seq);
    // 6 frames are exactly the first move, and the call behind it must fire within that same
    // frame.
    step(6);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_EQ(order, std::vector<std::string>{"a"});
    EXPECT_EQ(framesUntilDone(), 6);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    // A single big step passes every part and still applies each one fully.
    node->setPosition(Vec2());
    order.clear();
    node->runAction(seq->clone());
    // One frame of 1 s overruns the whole 0.2 s. MoveBy must still start from where MoveTo ends,
    // (10, 0), or the sum would not be (10, 10).
    Director::getInstance()->mainLoop(1.f);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    seq->release();
}

TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestPart) {
    auto* spawn = Spawn::create({MoveTo::create(0.5f, Vec2(50, 0)), ScaleTo::create(1.f, 2.f)});
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.f);
    node->runAction(spawn);
    // At 0.5 s the move is complete while the scale is only halfway, about 1.5, so the spawn has
    // to keep running for its longer part.
    step(30);
    EXPECT_EQ(node->getPosition(), Vec2(50, 0));
    EXPECT_LT(node->getScaleX(), 2.f);
    EXPECT_EQ(framesUntilDone(), 30);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.f);
}

TEST_F(ActionTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    int calls = 0;
    auto* once = Sequence::create({MoveBy::create(0.1f, Vec2(1, 0)), CallFunc::create([&] { ++calls; })});
    node->runAction(Repeat::create(once, 3));
    // 3 rounds of 6 frames; the call adds none. Each round moves on from where the last one ended,
    // which gives x = 3.
    EXPECT_EQ(framesUntilDone(), 18);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(node->getPositionX(), 3.f, 1e-4f);
}

TEST_F(ActionTest, RepeatForeverKeepsLoopingUntilStopped) {
    int calls = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })})));
    step(60);
    // 60 frames hold 10 loops of 6. If restarting cost a frame, a loop would take 7 and only 8
    // calls would fit.
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAllActions();
    // Long enough for two more loops, so a loop that survived the stop would show in calls.
    step(12);
    EXPECT_EQ(calls, 10);
}

TEST_F(ActionTest, EasesKeepTheEndsAndBendTheMiddle) {
    struct Case {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> wrap;
        // At t = 0.5, ease-in 2 gives 0.5 squared = 0.25, and ease-out 2 gives the square root of
        // 0.5, about 0.707. Bounds above 1 mean that the node is past its target at that moment
        // and has to come back.
        float lowMid, highMid;  // bounds of the eased value at t = 0.5
    };
    const std::vector<Case> cases = {
        {"ease-in 2", [](ActionInterval* a) { return EaseIn::create(a, 2.f); }, 0.24f, 0.26f},
        {"ease-out 2", [](ActionInterval* a) { return EaseOut::create(a, 2.f); }, 0.70f, 0.71f},
        {"elastic-out", [](ActionInterval* a) { return EaseElasticOut::create(a); }, 1.0f, 1.05f},
        {"bounce-out", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.76f, 0.77f},
        {"sine-out", [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.70f, 0.71f},
        {"back-out", [](ActionInterval* a) { return EaseBackOut::create(a); }, 1.08f, 1.09f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setPosition(Vec2());
        node->runAction(c.wrap(MoveTo::create(1.f, Vec2(100, 0))));
        step(30);
        // The move runs from 0 to 100, so x is the eased value times 100.
        EXPECT_GE(node->getPositionX(), c.lowMid * 100.f);
        EXPECT_LE(node->getPositionX(), c.highMid * 100.f);
        EXPECT_EQ(framesUntilDone(), 30);
        EXPECT_NEAR(node->getPositionX(), 100.f, 1e-3f);
    }
}

TEST_F(ActionTest, ReverseUndoesRelativeActionsAndReordersSequences) {
    std::vector<int> order;
    auto* seq = Sequence::create({MoveBy::create(0.1f, Vec2(10, 0)), CallFunc::create([&] { order.push_back(1); }),
                                  RotateBy::create(0.1f, 90.f), CallFunc::create([&] { order.push_back(2); })});
    // Keeps the sequence alive after its run ends, because reverse() is called on it afterwards.
    seq->retain();
    node->runAction(seq);
    framesUntilDone();
    node->runAction(seq->reverse());
    seq->release();
    framesUntilDone();
    EXPECT_NEAR(node->getPositionX(), 0.f, 1e-4f);
    EXPECT_NEAR(node->getRotation(), 0.f, 1e-4f);
    // The reverse plays the parts backwards, with the calls still firing: call 2, turn by -90,
    // call 1, move by -10.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2, 1}));
    node->runAction(ScaleBy::create(0.1f, 4.f));
    framesUntilDone();
    // Undoing a scale by 4 takes a factor of 1/4, not -4: 1 x 4 x 0.25 = 1.
    node->runAction(ScaleBy::create(0.1f, 4.f)->reverse());
    framesUntilDone();
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.f);
}

TEST_F(ActionTest, ACallThatRemovesItsOwnNodeEndsTheSequenceSafely) {
    bool after = false;
    node->runAction(Sequence::create({DelayTime::create(0.05f), RemoveSelf::create(),
                                      CallFunc::create([&] { after = true; })}));
    // The delay ends on frame 3 and the node goes on that frame; the further frames would expose a
    // sequence that kept running. The checks then ask the scene, not the removed node.
    step(10);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(after);
}

TEST_F(ActionTest, ActionsWaitWhileTheNodeIsOffStageAndWhilePaused) {
    Node* offStage = Node::create();
    // Holds the node through the frames in which it has no parent; once the scene has taken it,
    // the reference is given back.
    offStage->retain();
    offStage->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
    // 10 frames would finish the 6-frame move if it ran. That exactly 6 more complete it after
    // addChild shows that the waiting time is not counted.
    step(10);
    EXPECT_EQ(offStage->getPositionX(), 0.f);
    scene->addChild(offStage);
    step(6);
    EXPECT_EQ(offStage->getPositionX(), 10.f);
    offStage->release();

    node->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
    node->pauseSchedulerAndActions();
    step(10);
    EXPECT_EQ(node->getPositionX(), 0.f);
    node->resumeSchedulerAndActions();
    step(6);
    EXPECT_EQ(node->getPositionX(), 10.f);
}

}  // namespace
