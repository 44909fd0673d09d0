// TouchDispatcherTest.cpp: the order in which handlers are asked, claims, swallowing,
// multi-touch sets, changes of the handler list during an event and point conversion.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "support/SceneTestHelpers.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// One list for all recorders, so the order of calls across different handlers can be compared. It
// holds copied strings at file scope, and its entries stay readable after a recorder has been
// destroyed. SetUp empties it, and some tests clear it between phases.
std::vector<std::string> g_events;

// Records every call as "<name>.<event>:<ids>" and claims as it is told.
class Recorder : public TouchDelegate {
public:
    // The claim answer is fixed for the recorder's life and given for every touch, whatever its
    // position.
    explicit Recorder(std::string name, bool claims = false) : name_(std::move(name)), claims_(claims) {}
    std::function<void()> onBegan;  // runs inside touchBegan / touchesBegan

    // Single-touch events are logged in lower case and multi-touch events with a capital, so
    // "pad.Began:2" shows which of the two interfaces was called.
    bool touchBegan(Touch* t) override {
        g_events.push_back(name_ + ".began:" + std::to_string(t->getId()));
        // Runs after the call is logged but before the claim is returned, so changes made here to
        // the handler list happen while the dispatcher is still handing out this event.
        if (onBegan) onBegan();
        return claims_;
    }
    void touchMoved(Touch* t) override { g_events.push_back(name_ + ".moved:" + std::to_string(t->getId())); }
    void touchEnded(Touch* t) override { g_events.push_back(name_ + ".ended:" + std::to_string(t->getId())); }
    void touchCancelled(Touch* t) override { g_events.push_back(name_ + ".cancelled:" + std::to_string(t->getId())); }
    void touchesBegan(const TouchSet& s) override {
        g_events.push_back(name_ + ".Began:" + ids(s));
        if (onBegan) onBegan();
    }
    void touchesMoved(const TouchSet& s) override { g_events.push_back(name_ + ".Moved:" + ids(s)); }
    void touchesEnded(const TouchSet& s) override { g_events.push_back(name_ + ".Ended:" + ids(s)); }
    void touchesCancelled(const TouchSet& s) override { g_events.push_back(name_ + ".Cancelled:" + ids(s)); }

private:
    // Joins the ids with commas and no leading comma, so touches 1 and 2 in that order give "1,2".
    static std::string ids(const TouchSet& s) {
        std::string out;
        for (Touch* t : s) out += (out.empty() ? "" : ",") + std::to_string(t->getId());
        return out;
    }
    std::string name_;
    bool claims_;
};

class TouchDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        g_events.clear();
    }
    void TearDown() override { Director::getInstance()->reset(); }

    // The tests drive this dispatcher directly, not through the director. As a fixture member it
    // outlives the recorders, which are locals of the test bodies and can still unregister from it
    // when they go.
    TouchDispatcher d;
    // Each helper sends an event with one touch. Design points are passed on as given, so the
    // numbers in a test are the ones a handler reads.
    void down(int id, float x = 10, float y = 10) {
        TouchPoint p{id, {x, y}};
        d.touchesBegan(&p, 1, TouchSpace::DesignPoints);
    }
    void move(int id, float x = 20, float y = 20) {
        TouchPoint p{id, {x, y}};
        d.touchesMoved(&p, 1, TouchSpace::DesignPoints);
    }
    void up(int id, float x = 20, float y = 20) {
        TouchPoint p{id, {x, y}};
        d.touchesEnded(&p, 1, TouchSpace::DesignPoints);
    }
};

using Events = std::vector<std::string>;

TEST_F(TouchDispatcherTest, AscendingPriorityAndNewestFirstAmongEquals) {
    Recorder a("a"), b("b"), c("c"), e("e");
    d.addTargetedDelegate(&a, -128, true);
    d.addTargetedDelegate(&b, -129, true);
    d.addTargetedDelegate(&c, -128, true);
    d.addTargetedDelegate(&e, 0, true);
    // Nobody claims, so the swallow flags have no effect and all four are asked: b at -129, then c
    // before a at -128 because c was added later, then e at 0.
    down(1);
    EXPECT_EQ(g_events, (Events{"b.began:1", "c.began:1", "a.began:1", "e.began:1"}));
}

TEST_F(TouchDispatcherTest, SwallowingClaimStopsTheRestAndOwnsTheTouch) {
    Recorder before("before"), claimer("claimer", true), below("below", true), pad("pad");
    d.addTargetedDelegate(&below, 10, true);
    d.addTargetedDelegate(&claimer, 0, true);
    d.addTargetedDelegate(&before, -10, true);
    // The multi-touch handler has the lowest number of all and still gets nothing, because the
    // claimer swallows the touch before multi-touch handlers have their turn.
    d.addStandardDelegate(&pad, -500);
    down(1);
    move(1);
    up(1);
    // "before" was asked and declined, so it hears nothing of the move and the end. "below" was
    // not even asked.
    EXPECT_EQ(g_events, (Events{"before.began:1", "claimer.began:1", "claimer.moved:1", "claimer.ended:1"}));
    EXPECT_EQ(d.getActiveTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, NonSwallowingClaimLetsTheTouchGoOn) {
    Recorder watcher("watcher", true), below("below", true), pad("pad");
    d.addTargetedDelegate(&watcher, -10, false);
    d.addTargetedDelegate(&below, 0, true);
    d.addStandardDelegate(&pad, 0);
    down(1);
    up(1);
    // Both claimers follow the touch to its end, in priority order. The pad gets nothing because
    // "below" swallowed the touch.
    EXPECT_EQ(g_events, (Events{"watcher.began:1", "below.began:1", "watcher.ended:1", "below.ended:1"}));
    g_events.clear();
    // With the swallower gone, only a claim without swallowing is left, so touch 2 reaches the
    // watcher and the pad alike.
    d.removeDelegate(&below);
    down(2);
    up(2);
    EXPECT_EQ(g_events, (Events{"watcher.began:2", "pad.Began:2", "watcher.ended:2", "pad.Ended:2"}));
}

TEST_F(TouchDispatcherTest, MultiTouchHandlersGetWhatIsLeftOfEachEvent) {
    // A modal-like swallower claims only touches on its left half.
    class Half : public TouchDelegate {
    public:
        // Decides by position, so one event with two fingers is split: x 50 is claimed and
        // swallowed, x 150 is left for the pads.
        bool touchBegan(Touch* t) override { return t->getLocation().x < 100; }
    } half;
    Recorder pad("pad"), pad2("pad2");
    d.addTargetedDelegate(&half, -129, true);
    d.addStandardDelegate(&pad, -128);
    // Added last but with the lower number, so pad2 comes before pad: multi-touch handlers are
    // sorted by priority among themselves.
    d.addStandardDelegate(&pad2, -200);
    TouchPoint two[2] = {{1, {50, 10}}, {2, {150, 10}}};
    d.touchesBegan(two, 2, TouchSpace::DesignPoints);
    // Who gets a touch is settled when it begins. At x 160 the first finger would no longer be
    // claimed, yet the pads still see only touch 2.
    two[0].point = {160, 10};  // the swallowed finger slides into the open half
    d.touchesMoved(two, 2, TouchSpace::DesignPoints);
    d.touchesEnded(two, 2, TouchSpace::DesignPoints);
    EXPECT_EQ(g_events, (Events{"pad2.Began:2", "pad.Began:2", "pad2.Moved:2", "pad.Moved:2", "pad2.Ended:2",
                                "pad.Ended:2"}));
}

TEST_F(TouchDispatcherTest, TargetedHandlersComeBeforeMultiTouchWhateverThePriority) {
    Recorder pad("pad"), menu("menu");
    d.addStandardDelegate(&pad, -1000);
    d.addTargetedDelegate(&menu, 1000, true);
    down(1);
    // Priorities are compared only within one kind of handler: 1000 on a targeted handler still
    // comes before -1000 on a multi-touch one.
    EXPECT_EQ(g_events, (Events{"menu.began:1", "pad.Began:1"}));
}

TEST_F(TouchDispatcherTest, SwallowedTouchStaysSwallowedAfterItsClaimerLeaves) {
    Recorder claimer("claimer", true), pad("pad");
    d.addTargetedDelegate(&claimer, 0, true);
    d.addStandardDelegate(&pad, 0);
    down(1);
    // The swallowed state belongs to the touch and not to its claimer. If it went with the
    // handler, the pad would suddenly get the move and end of a touch whose beginning it was not
    // shown.
    d.removeDelegate(&claimer);
    move(1);
    up(1);
    EXPECT_EQ(g_events, (Events{"claimer.began:1"}));
    EXPECT_EQ(d.getActiveTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, HandlerAddedDuringAnEventJoinsAtTheNextEvent) {
    Recorder opener("opener"), dialog("dialog", true), pad("pad");
    d.addTargetedDelegate(&opener, 0, true);
    // The dialog would sort ahead of the opener and the pad comes after all targeted handlers, yet
    // neither may hear of the event during which it was added.
    opener.onBegan = [&] {
        if (!d.isRegistered(&dialog)) d.addTargetedDelegate(&dialog, -129, true);
        if (!d.isRegistered(&pad)) d.addStandardDelegate(&pad, 0);
    };
    down(1);
    EXPECT_TRUE(d.isRegistered(&dialog));
    EXPECT_EQ(g_events, (Events{"opener.began:1"}));
    // From the next event on they take part: the dialog never claimed touch 1, the
    // multi-touch handler sees every open touch.
    up(1);
    EXPECT_EQ(g_events, (Events{"opener.began:1", "pad.Ended:1"}));
    g_events.clear();
    down(2);
    // At -129 the dialog is now asked first and swallows touch 2, so the opener and the pad hear
    // nothing.
    EXPECT_EQ(g_events, (Events{"dialog.began:2"}));
}

TEST_F(TouchDispatcherTest, HandlerRemovedDuringAnEventIsNotCalledAgain) {
    Recorder first("first"), second("second", true), pad("pad");
    d.addTargetedDelegate(&second, 0, true);
    d.addTargetedDelegate(&first, -1, true);
    d.addStandardDelegate(&pad, 0);
    // "first" runs at -1 and removes "second" before its turn at 0. Since "second" is skipped and
    // cannot claim, the touch goes on to the pad.
    first.onBegan = [&] { d.removeDelegate(&second); };
    down(1);
    EXPECT_EQ(g_events, (Events{"first.began:1", "pad.Began:1"}));
    EXPECT_FALSE(d.isRegistered(&second));
    // Removing and adding again inside one event leaves one registration, taking effect later.
    g_events.clear();
    first.onBegan = [&] {
        d.removeDelegate(&pad);
        d.addStandardDelegate(&pad, 5);
    };
    down(2);
    // The old registration of the pad is gone at once and the new one waits for the next event, so
    // the pad misses touch 2 altogether.
    EXPECT_EQ(g_events, (Events{"first.began:2"}));
    // Priority 5 and not 0 shows that the later registration is the one that stays.
    EXPECT_EQ(d.getPriority(&pad), 5);
}

TEST_F(TouchDispatcherTest, ClaimerRemovedBeforeTheEndIsNotToldAboutIt) {
    Recorder claimer("claimer", true);
    d.addTargetedDelegate(&claimer, 0, true);
    down(1);
    d.removeDelegate(&claimer);
    d.addTargetedDelegate(&claimer, 0, true);  // a new registration holds no old claims
    up(1);
    EXPECT_EQ(g_events, (Events{"claimer.began:1"}));
}

TEST_F(TouchDispatcherTest, DestroyedDelegateUnregistersItself) {
    auto temp = std::make_unique<Recorder>("temp", true);
    d.addTargetedDelegate(temp.get(), 0, true);
    down(1);
    // The recorder is destroyed while it still holds its claim on touch 1. The move, the end and
    // the new touch below must all pass without a call through the dead pointer.
    temp.reset();
    move(1);
    up(1);
    down(2);
    EXPECT_EQ(g_events, (Events{"temp.began:1"}));
}

TEST_F(TouchDispatcherTest, SecondRegistrationOfADelegateIsIgnored) {
    testsupport::LogCapture log;
    Recorder a("a", true);
    d.addTargetedDelegate(&a, 0, true);
    d.addStandardDelegate(&a, -5);
    EXPECT_TRUE(log.contains("already registered"));
    // The first registration wins whole: the handler stays targeted at priority 0, and -5 is not
    // taken over.
    EXPECT_EQ(d.getPriority(&a), 0);
    down(1);
    EXPECT_EQ(g_events, (Events{"a.began:1"}));
}

TEST_F(TouchDispatcherTest, UnknownAndRepeatedIdsAreIgnored) {
    testsupport::LogCapture log;
    Recorder a("a", true);
    d.addTargetedDelegate(&a, 0, true);
    move(7);
    up(7);
    down(1);
    // A second down for an open id changes nothing. The handler is not asked again, and one touch
    // remains active, not two.
    down(1, 99, 99);
    EXPECT_EQ(g_events, (Events{"a.began:1"}));
    EXPECT_TRUE(log.contains("touch 7 is not down"));
    EXPECT_TRUE(log.contains("touch 1 is already down"));
    EXPECT_EQ(d.getActiveTouchCount(), 1u);
}

TEST_F(TouchDispatcherTest, TouchKeepsStartPreviousAndCurrentLocation) {
    class Tracker : public TouchDelegate {
    public:
        bool touchBegan(Touch*) override { return true; }
        // Overwritten at every move, so after the second one it holds start (1, 2), previous (3,
        // 4) and current (5, 6).
        void touchMoved(Touch* t) override { seen = {t->getStartLocation(), t->getPreviousLocation(), t->getLocation()}; }
        std::vector<Vec2> seen;
    } tracker;
    d.addTargetedDelegate(&tracker, 0, true);
    down(1, 1, 2);
    move(1, 3, 4);
    move(1, 5, 6);
    // Must stop the test on failure: if no move arrived the vector is empty and the lookups below
    // would read past its end.
    ASSERT_EQ(tracker.seen.size(), 3u);
    EXPECT_EQ(tracker.seen[0], Vec2(1, 2));
    EXPECT_EQ(tracker.seen[1], Vec2(3, 4));
    EXPECT_EQ(tracker.seen[2], Vec2(5, 6));
}

TEST_F(TouchDispatcherTest, CancelReachesClaimersAndMultiTouchHandlers) {
    Recorder claimer("claimer", true), pad("pad");
    class Right : public TouchDelegate {
    public:
        explicit Right(Recorder& r) : r_(r) {}
        // The position is tested first, so a touch with x up to 100 does not reach the recorder
        // and leaves no "began" entry. The recorder itself is not registered; it only logs what is
        // forwarded.
        bool touchBegan(Touch* t) override { return t->getLocation().x > 100 && r_.touchBegan(t); }
        void touchCancelled(Touch* t) override { r_.touchCancelled(t); }
        Recorder& r_;
    } right(claimer);
    d.addTargetedDelegate(&right, 0, true);
    d.addStandardDelegate(&pad, 0);
    down(1, 200, 0);
    down(2, 10, 0);
    g_events.clear();
    d.cancelAllTouches();
    // Touch 1 was swallowed and is cancelled only at its claimer. Touch 2 was nobody's claim and
    // is cancelled at the multi-touch handler. Claimers are told first.
    EXPECT_EQ(g_events, (Events{"claimer.cancelled:1", "pad.Cancelled:2"}));
    EXPECT_EQ(d.getActiveTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, WindowPixelsAreConvertedToDesignPoints) {
    class Where : public TouchDelegate {
    public:
        bool touchBegan(Touch* t) override {
            at = t->getLocation();
            return true;
        }
        Vec2 at;
    } where;
    d.addTargetedDelegate(&where, 0, true);
    // Without a view the window is the 960 x 640 design area, y down.
    TouchPoint p{1, {100, 40}};
    // Without the third argument the point is taken as window pixels, and y is turned over: 640 -
    // 40 = 600.
    d.touchesBegan(&p, 1);
    EXPECT_EQ(where.at, Vec2(100, 600));
    // A 2048 x 1280 frame shows a 960 x 640 design at scale 2 with 64-pixel borders left and right.
    GLView view(Size(2048, 1280));
    view.setDesignResolutionSize(960, 640, ResolutionPolicy::ShowAll);
    Director::getInstance()->setOpenGLView(&view);
    // Id 2, because touch 1 is still down and would be refused. The border is (2048 - 960 * 2) / 2
    // = 64, so x is (264 - 64) / 2 = 100 and y is (1280 - 980) / 2 = 150.
    TouchPoint q{2, {64 + 200, 1280 - 300}};
    d.touchesBegan(&q, 1);
    // The view is a local of this test. The director must let go of it before it is destroyed, and
    // TearDown would run too late for that.
    Director::getInstance()->setOpenGLView(nullptr);
    EXPECT_EQ(where.at, Vec2(100, 150));
}

TEST_F(TouchDispatcherTest, DisabledDispatchDropsEvents) {
    testsupport::LogCapture log;  // the lone up below is reported
    Recorder a("a", true);
    d.addTargetedDelegate(&a, 0, true);
    d.setDispatchEvents(false);
    // Dropped completely, so the dispatcher does not record the touch as down. The up that follows
    // is therefore unknown to it, and no handler is called.
    down(1);
    d.setDispatchEvents(true);
    up(1);
    EXPECT_TRUE(g_events.empty());
}

// A layer that removes itself from the scene (dropping its last reference) inside its own
// touch handler must survive until the handler returns.
class SelfRemovingLayer : public Layer {
public:
    static SelfRemovingLayer* create() {
        auto* l = new SelfRemovingLayer();
        l->init();
        l->autorelease();
        return l;
    }
    // Static, because after the deletion there is no object left to ask. The test sets it to zero
    // before it starts.
    static int destroyed;
    ~SelfRemovingLayer() override { ++destroyed; }
    bool touchBegan(Touch*) override { return true; }
    void touchEnded(Touch*) override {
        // Gives up the scene's reference, the last one outside the dispatcher. The write to the
        // member on the next line is valid only if the dispatcher keeps the layer alive during the
        // call.
        removeFromParent();
        ended = true;  // still a live object here
    }
    bool ended = false;
};
int SelfRemovingLayer::destroyed = 0;

TEST(TouchDispatcherLayerTest, LayerMayRemoveItselfInsideItsHandler) {
    Scene* scene = testsupport::runFreshScene();
    SelfRemovingLayer::destroyed = 0;
    auto* layer = SelfRemovingLayer::create();
    // The layer takes part through the director's own dispatcher, so this test feeds touches
    // through the helpers and not through a local dispatcher.
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    testsupport::stepFrames(1);  // the pool lets go: the scene holds the only reference
    // If the pool still held a reference, removing the layer would not destroy it and the test
    // would show nothing.
    ASSERT_EQ(layer->getReferenceCount(), 1u);
    testsupport::touchDown(1, 10, 10);
    testsupport::touchUp(1, 10, 10);
    // Exactly one destruction: the layer is neither leaked nor freed twice once its handler has
    // returned.
    EXPECT_EQ(SelfRemovingLayer::destroyed, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    testsupport::tap(10, 10, 2);  // nothing left to call
    // There is no fixture here to do this at the end.
    Director::getInstance()->reset();
}

}  // namespace
