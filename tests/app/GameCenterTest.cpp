// GameCenterTest.cpp: the bridge's call sequence, argument conversions and the watched
// callback.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "services/GameCenter.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/core/NotificationCenter.h"
#include "support/TestSupport.h"
#include "RecordingActivity.h"

namespace {

// Drives the shared GameCenter against a recording activity and checks which calls arrive, under
// which names and with which converted arguments. It then follows the opposite path, from
// WatchedVedio through the director's frame loop to observers of "watched". Outgoing calls are
// recorded before the method returns, so those tests run no frames, while a watched report shows
// up only after mainLoop. View and recorder are new for each test, but the centre, director and
// notification centre are shared, so SetUp hooks the fixture's objects in and TearDown unhooks
// them.
class GameCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Design size and frame size are both 1136 by 640, so the expected fractions below divide
        // by those numbers directly.
        view.setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::ShowAll);
        engine::GLView::setSharedOpenGLView(&view);
        engine::Director::getInstance()->setOpenGLView(&view);
        PlatformActivity::setCurrent(&activity);
    }
    void TearDown() override {
        // The shared pointers are cleared here because view and activity are destroyed with the
        // fixture right after, and would be left dangling.
        PlatformActivity::setCurrent(nullptr);
        engine::Director::getInstance()->setOpenGLView(nullptr);
        engine::GLView::setSharedOpenGLView(nullptr);
    }
    engine::GLView view{engine::Size(1136, 640)};
    RecordingActivity activity;
};

TEST_F(GameCenterTest, ShowPauseAdPassesFractionsOfTheWindow) {
    // The recorder answers false for any name not listed here, so the true result below has to
    // come from the activity.
    activity.trueQueries.insert("showPauseAd");
    // x = 1136 gives 1136 / 1136 = 1, and y = 640 - 170 = 470 gives 470 / 640 = 0.734375.
    EXPECT_TRUE(GameCenter::sharedCenter()->showPauseAd(true, "pause", 1136, 640 - 170, -1, 170));
    ASSERT_EQ(activity.calls.size(), 1u);
    const auto& c = activity.calls[0];
    EXPECT_EQ(c.name, "showPauseAd");
    ASSERT_EQ(c.args.size(), 6u);
    EXPECT_TRUE(c.args[0].b);
    EXPECT_EQ(c.args[1].s, "pause");
    EXPECT_FLOAT_EQ(c.args[2].f, 1.f);
    EXPECT_FLOAT_EQ(c.args[3].f, 470.f / 640.f);
    EXPECT_FLOAT_EQ(c.args[4].f, -1.f);          // w = -1 passes unchanged
    EXPECT_FLOAT_EQ(c.args[5].f, 170.f / 640.f);  // h > 0 becomes a fraction
    // h = 0 also passes unchanged.
    GameCenter::sharedCenter()->showPauseAd(false, "", 3 * 270, 270, -1, 0);
    EXPECT_FLOAT_EQ(activity.calls[1].args[5].f, 0.f);
}

// The JNI signatures are the JNI activity's; the bridge test checks them against the Java class.
TEST_F(GameCenterTest, EveryMethodUsesItsActivityName) {
    struct Case {
        std::function<void(GameCenter*)> call;
        const char* name;
    };
    // The strings are the names the activity is asked for, and two differ from the C++ side:
    // hasMoreGame asks for "hasMorGame" and submibScore for "submitScore". showPauseAd has its own
    // test above.
    const std::vector<Case> cases = {
        {[](GameCenter* g) { g->showBanner(); }, "showBanner"},
        {[](GameCenter* g) { g->hideBanner(); }, "hideBanner"},
        {[](GameCenter* g) { g->changeBannerPosition(); }, "changeBannerPosition"},
        {[](GameCenter* g) { g->resetBannerPosition(); }, "resetBannerPosition"},
        {[](GameCenter* g) { g->showInterstitial(true, 2, "fail"); }, "showInterstitial"},
        {[](GameCenter* g) { g->hideNativeAd(); }, "hideNativeAd"},
        {[](GameCenter* g) { g->hasVideo(); }, "hasVideo"},
        {[](GameCenter* g) { g->playVideo(); }, "playVideo"},
        {[](GameCenter* g) { g->hasMoreGame(); }, "hasMorGame"},
        {[](GameCenter* g) { g->moreGame(); }, "moreGame"},
        {[](GameCenter* g) { g->hasIcon(); }, "hasIcon"},
        {[](GameCenter* g) { g->showIcon(); }, "showIcon"},
        {[](GameCenter* g) { g->showLeaderboard(); }, "showLeaderboard"},
        {[](GameCenter* g) { g->submibScore(4321); }, "submitScore"},
        {[](GameCenter* g) { g->rate(); }, "rate"},
        {[](GameCenter* g) { g->exitGame(); }, "exitGame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        activity.calls.clear();
        // The lookup counter keeps running across cases, so each case compares with its own
        // starting value.
        const int lookups = activity.getInstanceCalls;
        c.call(GameCenter::sharedCenter());
        EXPECT_EQ(activity.getInstanceCalls, lookups + 1);  // looked up afresh on every call
        ASSERT_EQ(activity.calls.size(), 1u);
        EXPECT_EQ(activity.calls[0].name, c.name);
    }
    activity.calls.clear();
    GameCenter::sharedCenter()->submibScore(4321);
    EXPECT_EQ(activity.calls[0].args[0].i, 4321);
    GameCenter::sharedCenter()->showInterstitial(true, 2, "success");
    EXPECT_EQ(activity.calls[1].args[2].s, "success");
}

TEST_F(GameCenterTest, MissingMethodsAndFailedLookupsMakeCallsNoOps) {
    activity.trueQueries = {"hasVideo", "hasIcon"};
    EXPECT_TRUE(GameCenter::sharedCenter()->hasVideo());
    // hasVideo stays in trueQueries, so a false answer now can only mean the method check stopped
    // the call.
    activity.missingMethods = {"hasVideo", "showBanner"};
    EXPECT_FALSE(GameCenter::sharedCenter()->hasVideo());
    const size_t before = activity.calls.size();
    GameCenter::sharedCenter()->showBanner();
    EXPECT_EQ(activity.calls.size(), before);
    // A failed activity lookup keeps the last reference, and the call still goes through.
    activity.lookupFails = true;
    testsupport::LogCapture log;
    // The reference in use was stored by the earlier successful lookups in this test.
    EXPECT_TRUE(GameCenter::sharedCenter()->hasIcon());
    // Checked before the next successful lookup, which does log this line.
    EXPECT_FALSE(log.contains("get android activity"));
    activity.lookupFails = false;
    GameCenter::sharedCenter()->hasIcon();
    EXPECT_TRUE(log.contains("get android activity"));
    PlatformActivity::setCurrent(nullptr);
    EXPECT_FALSE(GameCenter::sharedCenter()->hasIcon());
}

TEST_F(GameCenterTest, WatchedVideoPostsWatchedOnTheNextFrameOnlyWhenTrue) {
    int posts = 0;
    // The lambda refers to the local posts, so the observer has to be removed before the test
    // returns.
    engine::NotificationCenter::getInstance().addObserver(this, "watched", [&](engine::Ref*) { ++posts; });
    engine::Director* director = engine::Director::getInstance();
    WatchedVedio(false);
    director->mainLoop(1.f / 60.f);
    EXPECT_EQ(posts, 0);
    WatchedVedio(true);
    EXPECT_EQ(posts, 0);  // handed to the frame loop, not posted from the caller's stack
    director->mainLoop(1.f / 60.f);
    EXPECT_EQ(posts, 1);
    // A further frame shows that the report was used up by the first one.
    director->mainLoop(1.f / 60.f);
    EXPECT_EQ(posts, 1);
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    director->reset();
}

TEST_F(GameCenterTest, AWatchedReportFromAnotherThreadIsPostedOnTheGameThreadOnce) {
    // The activity reports from its own thread while the game thread runs its frames.
    const std::thread::id gameThread = std::this_thread::get_id();
    int posts = 0;
    bool onGameThread = true;
    engine::NotificationCenter::getInstance().addObserver(this, "watched", [&](engine::Ref*) {
        ++posts;
        // Once false, the flag stays false, so a later post on the right thread can't hide an
        // earlier one on the wrong thread.
        onGameThread = onGameThread && std::this_thread::get_id() == gameThread;
    });
    engine::Director* director = engine::Director::getInstance();
    std::atomic<bool> reported{false};
    std::thread activityThread([&] {
        WatchedVedio(false);
        WatchedVedio(true);
        reported = true;
    });
    // The time limit turns a lost report into a failed expectation instead of an endless loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(reported && posts > 0) && std::chrono::steady_clock::now() < deadline) director->mainLoop(1.f / 60.f);
    activityThread.join();
    // With the reporting thread finished, one more frame would bring out a second post, including
    // one caused by the false report.
    director->mainLoop(1.f / 60.f);
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(onGameThread);
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    director->reset();
}

}  // namespace
