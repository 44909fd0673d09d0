// LoadingLayerTest.cpp: the short loading screen between two matches: which skill atlases go
// and come, on which frames, and that the next match starts only after the fade that shows
// the screen, with the old match's observers gone.
#include "StartScreensFixture.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/nodes/TransitionFade.h"
#include "match/GameScene.h"
#include "screens/LoadingLayer.h"

namespace startscreens {
namespace {

bool skillLoaded(int character) {
    return engine::SpriteFrameCache::getInstance()->isFileLoaded("skill" + std::to_string(character) + ".plist");
}

class LoadingLayerTest : public StartScreensTest {};

TEST_F(LoadingLayerTest, SwapsTheSkillAtlasesForTheNextMatch) {
    struct Case {
        const char* name;
        int oldUser, oldComputer, nextUser, nextComputer;
        std::vector<int> released, kept, loaded;
    };
    const Case cases[] = {
        {"a new opponent of another character", 0, 1, 0, 2, {1}, {0}, {2}},
        {"the new opponent has the user's character", 0, 1, 0, 0, {1}, {0}, {}},
        {"the same opponent again", 0, 1, 0, 1, {}, {0, 1}, {}},
        {"both sides had one character", 2, 2, 2, 5, {}, {2}, {5}},
        // At the end of the ladder the match end changes the user's character as well.
        {"the user's character changed", 0, 1, 1, 4, {0}, {1}, {4}},
        {"the user's character changed to the old opponent's", 0, 1, 1, 1, {0}, {1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::getInstance()->reset();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        MatchStarter::loadMatchAtlases(c.oldUser, c.oldComputer);
        PublicData* data = PublicData::sharedCenter();
        data->setCheckedEquip(true, EQUIP_HERO, c.nextUser);
        data->setCheckedEquip(false, EQUIP_HERO, c.nextComputer);

        engine::Director::getInstance()->runWithScene(LoadingLayer::scene());
        testsupport::stepFrames(1);  // shown without a fade: the first frame releases
        auto* layer = running<LoadingLayer>();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getCounter(), 1);
        for (int r : c.released) EXPECT_FALSE(skillLoaded(r)) << r;
        for (int k : c.kept) EXPECT_TRUE(skillLoaded(k)) << k;
        for (int l : c.loaded) EXPECT_FALSE(skillLoaded(l)) << l;
        testsupport::stepFrames(1);  // the second loads
        EXPECT_EQ(layer->getCounter(), 2);
        for (int k : c.kept) EXPECT_TRUE(skillLoaded(k)) << k;
        for (int l : c.loaded) EXPECT_TRUE(skillLoaded(l)) << l;
        for (int r : c.released)
            if (r != c.nextUser && r != c.nextComputer) {
                EXPECT_FALSE(skillLoaded(r)) << r;
            }
        EXPECT_EQ(data->loadedSkill1, c.nextUser);
        EXPECT_EQ(data->loadedSkill2, c.nextComputer);
        // The frames of both sides' skills are there for the match.
        for (int character : {c.nextUser, c.nextComputer}) EXPECT_TRUE(skillLoaded(character)) << character;

        testsupport::stepFrames(47);  // frame 49
        EXPECT_EQ(running<LoadingLayer>(), layer);
        testsupport::stepFrames(1);  // frame 50: the match
        EXPECT_NE(running<GameScene>(), nullptr);
        EXPECT_EQ(platform_.names.size(), 0u);  // the fixture's own platform is not in use
    }
    EXPECT_EQ(choosing_.names.front(), "showPauseAd");
    EXPECT_EQ(choosing_.names.back(), "hideNativeAd");
}

// The result screen shows the screen through a 1 s fade. The frames are counted from the end
// of the fade: the old match leaves the stage through its exit (observers removed) before the
// next match is asked for, and the next match's first point reaches only the next match (a
// match left observing would be called after it was freed: the address sanitizer sees it).
TEST_F(LoadingLayerTest, TheNextMatchStartsFiftyFramesAfterTheFadeFromTheOldOne) {
    GameScene* old = start(0, 1);
    ASSERT_NE(old, nullptr);
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    const size_t observersOfOneMatch = centre.observerCount();
    ASSERT_GE(observersOfOneMatch, 2u);
    PublicData::sharedCenter()->setCheckedEquip(false, EQUIP_HERO, 2);

    engine::Director* director = engine::Director::getInstance();
    const engine::Scene* oldScene = director->getRunningScene();
    director->replaceScene(engine::TransitionFade::create(1.f, LoadingLayer::scene()));
    int frames = 0;
    while ((director->getRunningScene() == oldScene || director->isTransitionRunning()) && frames < 200) {
        testsupport::stepFrames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 60);  // the fade lasts 60 frames
    EXPECT_EQ(centre.observerCount(), observersOfOneMatch - 2);  // the old match's two observers are gone
    if (auto* layer = running<LoadingLayer>()) {
        EXPECT_EQ(layer->getCounter(), 0);  // not one frame counted during the fade
    } else {
        ADD_FAILURE() << "the loading screen was never shown on its own";
    }
    while (!running<GameScene>() && frames < 300) {
        testsupport::stepFrames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 60 + 50);
    GameScene* next = running<GameScene>();
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(runToServe(next));
    landFor(true);
    EXPECT_TRUE(next->isPointScored());
}

// A match destroyed without leaving the stage (the way a replaced transition used to destroy
// its scenes) takes its point observers with it.
TEST_F(LoadingLayerTest, AMatchDestroyedWithoutItsExitStopsObservingThePoints) {
    MatchStarter::loadMatchAtlases(0, 1);
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    const size_t before = centre.observerCount();
    GameScene* match = GameScene::create();
    ASSERT_NE(match, nullptr);
    match->retain();
    match->onEnter();
    EXPECT_EQ(centre.observerCount(), before + 2);
    match->cleanup();
    match->release();
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(centre.observerCount(), before);
}

}  // namespace
}  // namespace startscreens
