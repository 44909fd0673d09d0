// DirectorTest.cpp: scene replacement with and without the fade, pause, the frame loop
// switch, and the show-all fitting of the GL view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/TransitionFade.h"

using namespace engine;

namespace {

// Drives the director frame by frame and checks when scenes change places, which input reaches
// them meanwhile, and how a view maps window pixels to design points. Scenes built for the purpose
// append a line to this shared log from their enter and exit hooks, so a test compares the whole
// order of a hand-over at once. A requested scene takes over only during a later frame, so tests
// step after a request and clear the log between stages. The view test stands apart and uses no
// director.
std::vector<std::string> g_log;

class LoggingScene : public Scene {
public:
    // The scene comes back autoreleased, so the caller has to hand it to the director or retain it
    // before frames run.
    static LoggingScene* create(const std::string& name) {
        auto* s = new LoggingScene();
        s->init();
        s->name_ = name;
        s->autorelease();
        return s;
    }
    void onEnter() override {
        // Each hook writes its line before calling the base class, so the log shows the order in
        // which the hooks were called, whatever the base does inside.
        g_log.push_back(name_ + ".enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        g_log.push_back(name_ + ".entered");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        g_log.push_back(name_ + ".leaving");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        g_log.push_back(name_ + ".exit");
        Scene::onExit();
    }

private:
    std::string name_;
};

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        // Cleared after the reset, so that lines written by hooks during the reset cannot leak
        // into the test.
        g_log.clear();
    }
    void TearDown() override { Director::getInstance()->reset(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(1.f / 60.f);
    }
};

TEST_F(DirectorTest, ReplaceSceneSwitchesAtTheNextFrame) {
    Director* d = Director::getInstance();
    d->runWithScene(LoggingScene::create("a"));
    // runWithScene only notes the scene; it becomes the running one in the next frame.
    EXPECT_EQ(d->getRunningScene(), nullptr);
    step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.enter", "a.entered"}));
    g_log.clear();
    d->replaceScene(LoggingScene::create("b"));
    step();
    // Without a fade the old scene is completely out before the new one enters.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.leaving", "a.exit", "b.enter", "b.entered"}));
}

TEST_F(DirectorTest, FadeTransitionTakesOneSecondAndHandsOver) {
    Director* d = Director::getInstance();
    d->runWithScene(LoggingScene::create("a"));
    step();
    g_log.clear();
    Scene* b = LoggingScene::create("b");
    d->replaceScene(TransitionFade::create(1.f, b));
    step();
    // During a fade both scenes are on stage: the old one has begun to leave but not exited, and
    // the new one has entered but is not yet told that the transition is over.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.leaving", "b.enter"}));
    auto* fade = dynamic_cast<TransitionFade*>(d->getRunningScene());
    ASSERT_NE(fade, nullptr);
    // Together with the step above this makes 30 of 60 frames, the middle of the fade.
    step(29);
    EXPECT_GT(fade->coverOpacity(), 240);  // fully dark around the middle
    g_log.clear();
    // 1 + 29 + 31 = 61 frames, one more than the fade needs. The fade pointer is not used after
    // this, since the director has moved on to b.
    step(31);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.exit", "b.entered"}));
    EXPECT_EQ(d->getRunningScene(), b);
}

// Replacing a transition midway used to destroy both of its scenes without their exit hooks.
TEST_F(DirectorTest, ASceneAskedForDuringATransitionFollowsTheHandOver) {
    Director* d = Director::getInstance();
    d->runWithScene(LoggingScene::create("a"));
    step();
    Scene* b = LoggingScene::create("b");
    d->replaceScene(TransitionFade::create(1.f, b));
    step(10);
    g_log.clear();
    d->replaceScene(LoggingScene::create("c"));
    d->replaceScene(LoggingScene::create("d"));  // the last request counts
    EXPECT_NE(d->getDeferredScene(), nullptr);
    // 10 + 49 = 59 frames, one short of the end, so neither the hand-over nor the waiting request
    // may have shown yet.
    step(49);
    EXPECT_TRUE(g_log.empty());
    EXPECT_TRUE(d->isTransitionRunning());
    step();  // the fade ends and hands over to b
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.exit", "b.entered"}));
    EXPECT_EQ(d->getRunningScene(), b);
    g_log.clear();
    step();
    // The waiting scene follows one frame after the hand-over, so b gets its full entry before it
    // leaves. No line of c appears, because d took its place before it could enter.
    EXPECT_EQ(g_log, (std::vector<std::string>{"b.leaving", "b.exit", "d.enter", "d.entered"}));
    EXPECT_EQ(d->getDeferredScene(), nullptr);
}

// A transition made before the scene it leaves was running leaves the scene running when it
// starts.
TEST_F(DirectorTest, ATransitionLeavesTheSceneRunningWhenItStarts) {
    Director* d = Director::getInstance();
    d->runWithScene(LoggingScene::create("a"));
    step();
    Scene* c = LoggingScene::create("c");
    Scene* fade = TransitionFade::create(0.5f, c);  // made while "a" runs
    // The fade stays unused for a frame while b takes over, and this reference keeps it alive
    // until replaceScene has it.
    fade->retain();
    d->replaceScene(LoggingScene::create("b"));
    step();
    g_log.clear();
    d->replaceScene(fade);
    fade->release();
    step(31);
    // The fade was created while a ran, yet it is b that leaves: the outgoing scene is taken at
    // the start, not at creation.
    EXPECT_EQ(g_log, (std::vector<std::string>{"b.leaving", "c.enter", "b.exit", "c.entered"}));
}

namespace {
// Counts the input that reaches it. Returning true from touchBegan claims the finger, without
// which its later end or cancel would not be delivered here.
class InputLayer : public Layer {
public:
    static InputLayer* create() {
        auto* l = new InputLayer();
        l->init();
        l->autorelease();
        return l;
    }
    bool touchBegan(Touch*) override {
        ++began;
        return true;
    }
    void touchCancelled(Touch*) override { ++cancelled; }
    void touchEnded(Touch*) override { ++ended; }
    void keyBackClicked() override { ++backs; }
    int began = 0, cancelled = 0, ended = 0, backs = 0;
};
}  // namespace

TEST_F(DirectorTest, TouchesAndBackAreHeldWhileATransitionRuns) {
    Director* d = Director::getInstance();
    Scene* a = Scene::create();
    InputLayer* out = InputLayer::create();
    out->setTouchEnabled(true);
    out->setKeypadEnabled(true);
    a->addChild(out);
    d->runWithScene(a);
    step();
    TouchDispatcher* touches = d->getTouchDispatcher();
    const TouchPoint finger{0, Vec2(10, 10)};
    touches->touchesBegan(&finger, 1, TouchSpace::DesignPoints);
    EXPECT_EQ(out->began, 1);

    Scene* b = Scene::create();
    InputLayer* in = InputLayer::create();
    in->setTouchEnabled(true);
    in->setKeypadEnabled(true);
    b->addChild(in);
    d->replaceScene(TransitionFade::create(1.f, b));
    step();
    // The finger down when the fade started is cancelled, not left hanging.
    EXPECT_EQ(out->cancelled, 1);
    EXPECT_EQ(touches->getActiveTouchCount(), 0u);
    // This finger was already cancelled, so lifting it must reach nobody; the press after it falls
    // within the fade and must be dropped too.
    touches->touchesEnded(&finger, 1, TouchSpace::DesignPoints);
    touches->touchesBegan(&finger, 1, TouchSpace::DesignPoints);
    EXPECT_FALSE(d->getKeypadDispatcher()->dispatchBackClicked());
    // Counters cannot go below zero, so a sum of 0 proves that each of the four is 0.
    EXPECT_EQ(out->ended + out->backs + in->began + in->backs, 0);
    // Lifts the finger pressed during the fade, so that the same id can start a new touch later.
    touches->touchesEnded(&finger, 1, TouchSpace::DesignPoints);

    step(60);
    EXPECT_EQ(d->getRunningScene(), b);
    touches->touchesBegan(&finger, 1, TouchSpace::DesignPoints);
    touches->touchesEnded(&finger, 1, TouchSpace::DesignPoints);
    EXPECT_TRUE(d->getKeypadDispatcher()->dispatchBackClicked());
    // Exactly 1: the press made during the fade was dropped, not kept back and delivered after it.
    EXPECT_EQ(in->began, 1);
    EXPECT_EQ(in->ended, 1);
    EXPECT_EQ(in->backs, 1);
}

TEST_F(DirectorTest, PauseStopsTheSchedulerAndStopAnimationTheLoop) {
    Director* d = Director::getInstance();
    Scene* s = Scene::create();
    d->runWithScene(s);
    step();
    int ticks = 0;
    s->schedule("t", [&](float) { ++ticks; });
    d->pause();
    step(3);
    EXPECT_EQ(ticks, 0);
    d->resume();
    step(3);
    // 3 and not 6: the frames passed while paused are not made up on resume.
    EXPECT_EQ(ticks, 3);
    const unsigned frames = d->getTotalFrames();
    d->stopAnimation();
    step(3);
    // Unlike pause, stopAnimation makes mainLoop itself do nothing, so even the frame count stands
    // still.
    EXPECT_EQ(d->getTotalFrames(), frames);
    d->startAnimation();
    step(1);
    EXPECT_EQ(ticks, 4);
}

TEST(GLViewTest, ShowAllFitsTheWholeDesignAreaWithBorders) {
    GLView view(Size(1280, 720));
    view.setDesignResolutionSize(960, 640, ResolutionPolicy::ShowAll);
    // The smaller ratio wins so that all fits: 1280 / 960 = 1.33 and 720 / 640 = 1.125. The width
    // is then 960 x 1.125 = 1080, leaving (1280 - 1080) / 2 = 100 pixels on either side and none
    // above or below.
    EXPECT_FLOAT_EQ(view.getScaleX(), 1.125f);
    EXPECT_FLOAT_EQ(view.getViewportRect().size.width, 1080.f);
    EXPECT_FLOAT_EQ(view.getViewportRect().origin.x, 100.f);
    EXPECT_FLOAT_EQ(view.getViewportRect().origin.y, 0.f);
    // Window pixels (y down) to design points (y up).
    const Vec2 p = view.windowToDesign(Vec2(100, 720));
    // The border comes off before scaling: (100 - 100) / 1.125 = 0, and the bottom window row, y =
    // 720, is design y = 0.
    EXPECT_FLOAT_EQ(p.x, 0.f);
    EXPECT_FLOAT_EQ(p.y, 0.f);
    const Vec2 q = view.windowToDesign(Vec2(640, 0));
    // (640 - 100) / 1.125 = 480, the middle of the design width; the top row gives 720 / 1.125 =
    // 640.
    EXPECT_FLOAT_EQ(q.x, 480.f);
    EXPECT_FLOAT_EQ(q.y, 640.f);
}

}  // namespace
