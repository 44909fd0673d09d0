// LayerInputTest.cpp: layers' touch and Back-key registrations follow the stage, and the
// Back key's order among the layers that enabled it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "support/SceneTestHelpers.h"

using namespace engine;
using testsupport::pressBack;
using testsupport::stepFrames;

namespace {

// Drives layers through the Director's touch and keypad dispatchers and checks them in two ways:
// by asking a dispatcher whether a layer is registered, and by comparing the order of the strings
// that probe layers append to this shared log. Each test starts with an empty log and a fresh
// running scene, adds layers to it and sends input through the test helpers. Since the log
// outlives a single press, a test that compares a second round on its own clears it first.
std::vector<std::string> g_events;

class ProbeLayer : public Layer {
public:
    static ProbeLayer* create(const std::string& name) {
        auto* l = new ProbeLayer();
        l->init();
        l->name_ = name;
        // The pool takes over the creating reference, so a test that needs the layer after it
        // leaves its parent has to retain it.
        l->autorelease();
        return l;
    }
    std::function<void()> onBack;
    void keyBackClicked() override {
        g_events.push_back(name_ + ".back");
        // The event is logged before the hook runs, so it is recorded even when the hook takes
        // this layer off the stage. The check matters because calling an empty std::function
        // throws.
        if (onBack) onBack();
    }
    bool touchBegan(Touch*) override {
        g_events.push_back(name_ + ".began");
        return true;
    }
    // The capital B tells this multi-touch callback apart from the one-finger touchBegan above,
    // which logs ".began".
    void touchesBegan(const TouchSet&) override { g_events.push_back(name_ + ".Began"); }

private:
    std::string name_;
};

class LayerInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = testsupport::runFreshScene();
        g_events.clear();
    }
    // The Director is shared by the tests, so its registrations and touches are dropped here
    // instead of reaching the next one.
    void TearDown() override { Director::getInstance()->reset(); }
    TouchDispatcher* touches() { return Director::getInstance()->getTouchDispatcher(); }
    KeypadDispatcher* keys() { return Director::getInstance()->getKeypadDispatcher(); }
    Scene* scene = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(LayerInputTest, TouchRegistrationFollowsTheStage) {
    auto* layer = ProbeLayer::create("l");
    layer->setTouchEnabled(true);
    layer->setTouchPriority(-7);
    EXPECT_FALSE(touches()->isRegistered(layer));  // not on the stage yet
    scene->addChild(layer);
    EXPECT_TRUE(touches()->isRegistered(layer));
    EXPECT_EQ(touches()->getPriority(layer), -7);
    layer->setTouchPriority(-9);  // re-registers at the new priority
    EXPECT_EQ(touches()->getPriority(layer), -9);
    layer->setTouchEnabled(false);
    EXPECT_FALSE(touches()->isRegistered(layer));
    layer->setTouchEnabled(true);
    EXPECT_TRUE(touches()->isRegistered(layer));
    // Removal gives up the scene's reference; this one keeps the layer alive until it is added
    // again, and the release at the end balances it.
    layer->retain();
    layer->removeFromParent();
    EXPECT_FALSE(touches()->isRegistered(layer));
    scene->addChild(layer);  // and back again on the next entry
    EXPECT_TRUE(touches()->isRegistered(layer));
    layer->release();
}

TEST_F(LayerInputTest, TouchModeChoosesTargetedOrMultiTouch) {
    auto* targeted = ProbeLayer::create("t");
    targeted->setTouchEnabled(true);
    // With swallowing on, this layer would keep the touch to itself and "m.Began" would be missing
    // from the log.
    targeted->setSwallowsTouches(false);
    auto* multi = ProbeLayer::create("m");
    multi->setTouchMode(TouchMode::AllAtOnce);
    multi->setTouchEnabled(true);
    scene->addChild(multi);
    // Added last but expected first in the log, while multi, added before it, comes second:
    // one-finger handlers are served ahead of the multi-touch ones.
    scene->addChild(targeted);
    testsupport::touchDown(1, 5, 5);
    EXPECT_EQ(g_events, (Events{"t.began", "m.Began"}));
}

TEST_F(LayerInputTest, ParentRegistersBeforeItsChildrenAndChildrenAreAskedFirst) {
    auto* parent = ProbeLayer::create("parent");
    parent->setTouchEnabled(true);
    auto* child = ProbeLayer::create("child");
    child->setTouchEnabled(true);
    child->setSwallowsTouches(false);
    parent->addChild(child);
    // The child is already attached, so this one call brings both onto the stage. The parent
    // registers first and the child after it, and at equal priority the later registration is
    // asked first.
    scene->addChild(parent);
    testsupport::touchDown(1, 5, 5);
    EXPECT_EQ(g_events, (Events{"child.began", "parent.began"}));
}

TEST_F(LayerInputTest, BackKeyGoesToEnabledLayersOnTheStageNewestFirst) {
    auto* a = ProbeLayer::create("a");
    auto* b = ProbeLayer::create("b");
    auto* off = ProbeLayer::create("off");
    a->setKeypadEnabled(true);  // before entering: registers on entry
    scene->addChild(a);
    scene->addChild(b);
    scene->addChild(off);
    b->setKeypadEnabled(true);  // on the stage: registers at once
    // One press reaches both enabled layers, not just the newest. The result tells whether any
    // layer was there to take the key, which is why it is false further down.
    EXPECT_TRUE(pressBack());
    EXPECT_EQ(g_events, (Events{"b.back", "a.back"}));
    g_events.clear();
    // The two ways to lose the key, side by side: b leaves the stage with its flag still on, a
    // stays there with its flag turned off.
    b->removeFromParent();
    a->setKeypadEnabled(false);
    EXPECT_FALSE(pressBack());
    EXPECT_TRUE(g_events.empty());
}

TEST_F(LayerInputTest, BackKeyHandOverDuringOnePressReachesNobodyTwice) {
    // A pause screen closing on Back turns its match's Back key on again as it leaves; the
    // match must not take the same press and reopen the pause screen.
    auto* match = ProbeLayer::create("match");
    auto* pause = ProbeLayer::create("pause");
    scene->addChild(match);
    match->addChild(pause);
    pause->setKeypadEnabled(true);
    // Both changes happen while the press is still being delivered: match is on the stage and so
    // registers at once, and pause drops out as it leaves.
    pause->onBack = [&] {
        match->setKeypadEnabled(true);
        pause->removeFromParent();
    };
    pressBack();
    EXPECT_EQ(g_events, (Events{"pause.back"}));
    EXPECT_TRUE(keys()->isRegistered(match));
    EXPECT_FALSE(keys()->isRegistered(pause));
    g_events.clear();
    // The registration made during the first press counts from the second one on.
    pressBack();
    EXPECT_EQ(g_events, (Events{"match.back"}));
}

TEST_F(LayerInputTest, BackKeyHandlerRemovingAnotherStopsItsCall) {
    auto* older = ProbeLayer::create("older");
    auto* newer = ProbeLayer::create("newer");
    scene->addChild(older);
    scene->addChild(newer);
    older->setKeypadEnabled(true);
    newer->setKeypadEnabled(true);
    // older registered first and is due after newer, so it is removed before its turn comes;
    // "older.back" must then stay out of the log.
    newer->onBack = [&] { older->removeFromParent(); };
    pressBack();
    EXPECT_EQ(g_events, (Events{"newer.back"}));
}

TEST_F(LayerInputTest, ResetDropsRegistrationsOfLayersOffTheStage) {
    auto* loose = ProbeLayer::create("loose");
    loose->retain();
    // Registered by hand and never added to the scene, so no exit from the stage can undo this;
    // only the reset can.
    touches()->addTargetedDelegate(loose, 0, true);
    keys()->addDelegate(loose);
    // Finger 3 goes down and is never lifted, which gives the reset an active touch to forget;
    // without it the count of 0 below would prove nothing.
    testsupport::touchDown(3, 1, 1);
    Director::getInstance()->reset();
    EXPECT_FALSE(touches()->isRegistered(loose));
    EXPECT_FALSE(keys()->isRegistered(loose));
    EXPECT_EQ(touches()->getActiveTouchCount(), 0u);
    loose->release();
}

}  // namespace
