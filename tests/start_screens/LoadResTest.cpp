// LoadResTest.cpp: the loading screen's steps: the percentages each type shows and when, the
// 1.5 s holds, what is loaded and purged, the sounds, the tips, and what a missing atlas or
// tip key does.
#include <algorithm>
#include <filesystem>
#include <set>

#include "StartScreensFixture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "match/GameScene.h"
#include "screens/WelcomeScreen.h"
#include "Shared/GameRandom.h"

namespace startscreens {
namespace {

using Texts = std::vector<std::string>;

class LoadResTest : public StartScreensTest {
protected:
    // Runs the loading screen until its scene is replaced: the percentage texts, one per
    // change (the text the layer shows as it leaves included), and the frame of each change.
    Texts runToTheEnd(LoadRes* layer, std::vector<int>& frames, int maxFrames = 400) {
        Texts seen{layer->getPercentLabel()->getString()};
        frames.assign(1, 0);
        layer->retain();
        for (int frame = 1; frame <= maxFrames && running<LoadRes>() == layer; ++frame) {
            testsupport::stepFrames(1);
            const std::string text = layer->getPercentLabel()->getString();
            if (seen.back() != text) {
                seen.push_back(text);
                frames.push_back(frame);
            }
        }
        layer->release();
        return seen;
    }
};

TEST_F(LoadResTest, EachTypeShowsItsPercentagesAndLeadsOnAtTheRightMoment) {
    struct Case {
        const char* name;
        LoadingType type;
        int user, computer;
        int total;
        Texts texts;
        bool holds;  // "99%" for 1.5 s before leaving
        const char* next;
    };
    const Case cases[] = {
        {"match, two characters", LOADING_MATCH, 0, 1, 9,
         {"0%", "22%", "33%", "44%", "56%", "67%", "78%", "89%", "100%", "99%", "100%"}, true, "GameScene"},
        {"match, one character", LOADING_MATCH, 2, 2, 8,
         {"0%", "25%", "38%", "50%", "62%", "75%", "88%", "100%", "99%", "100%"}, true, "GameScene"},
        {"start", LOADING_START, 0, 1, 8, {"0%", "12%", "38%", "50%", "62%", "75%", "88%", "100%"}, false,
         "WelcomeScreen"},
        {"menu", LOADING_MENU, 0, 1, 7, {"0%", "29%", "43%", "57%", "71%", "86%", "100%"}, false, "WelcomeScreen"},
        {"select", LOADING_SELECT, 0, 1, 7, {"0%", "29%", "43%", "57%", "71%", "86%", "100%", "99%", "100%"}, true,
         "ChangePlayer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PublicData::sharedCenter()->setCheckedEquip(true, EQUIP_HERO, c.user);
        PublicData::sharedCenter()->setCheckedEquip(false, EQUIP_HERO, c.computer);
        LoadRes* layer = showLoading(c.type);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getTotalSteps(), c.total);
        std::vector<int> frames;
        EXPECT_EQ(runToTheEnd(layer, frames), c.texts);
        // One step every 0.05 s (three frames), the first 0.05 s after the entry frame. The
        // purge leaves the text as it is: it comes first, or second after the sounds.
        const size_t steps = c.texts.size() - (c.holds ? 3 : 1);
        for (size_t i = 1; i <= steps; ++i) {
            const int update = c.type == LOADING_START && i == 1 ? 1 : static_cast<int>(i) + 1;
            EXPECT_EQ(frames[i], 3 * update - 1) << i;
        }
        const int lastStepFrame = frames[steps];
        if (c.holds) {
            EXPECT_EQ(frames[steps + 1], lastStepFrame + 3);       // "99%" on the next update
            EXPECT_EQ(frames[steps + 2], frames[steps + 1] + 90);  // held for 1.5 s
        }
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_FALSE(scene->getChildren().empty());
        EXPECT_STREQ(scene->getChildren().front()->className(), c.next);
        // The scene changed on the frame of the last text.
        const int leftOn = c.holds ? frames.back() : lastStepFrame + 3;
        EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), static_cast<unsigned>(leftOn + 1));
        engine::Director::getInstance()->reset();
    }
}

TEST_F(LoadResTest, AtlasListsFollowTheTypeTheLanguageAndBothCharacters) {
    PublicData* data = PublicData::sharedCenter();
    data->setCheckedEquip(true, EQUIP_HERO, 3);
    data->setCheckedEquip(false, EQUIP_HERO, 5);
    EXPECT_EQ(LoadRes::atlasesFor(LOADING_MATCH),
              (Texts{"skill3", "skill5", "gameUI", "gameEquip", "public", "overUI", "halo0", "halo1"}));
    EXPECT_EQ(data->loadedSkill1, 3);
    EXPECT_EQ(data->loadedSkill2, 5);
    data->setCheckedEquip(false, EQUIP_HERO, 3);
    EXPECT_EQ(LoadRes::atlasesFor(LOADING_MATCH),
              (Texts{"skill3", "gameUI", "gameEquip", "public", "overUI", "halo0", "halo1"}));
    EXPECT_EQ(data->loadedSkill2, 3);
    const Texts menu{"welcome", "EN_text", "showEquip", "shopEquip", "shop", "public"};
    for (LoadingType type : {LOADING_MENU, LOADING_SELECT, LOADING_START}) EXPECT_EQ(LoadRes::atlasesFor(type), menu);
    InterNational::getInstance()->setFileHead("CN_");
    EXPECT_EQ(LoadRes::atlasesFor(LOADING_MENU)[1], "CN_text");
}

TEST_F(LoadResTest, TheStartPreloadsEverySoundThenTheMenuAtlases) {
    LoadRes* layer = showLoading(LOADING_START);
    ASSERT_NE(layer, nullptr);
    testsupport::stepFrames(2);  // the first step
    Texts preloads;
    const std::string root = testsupport::resourcesDir();
    for (std::string call : audio_->calls) {
        if (call.rfind("preload", 0) != 0) continue;
        const size_t at = call.find(root);  // the player is handed full paths
        if (at != std::string::npos) call.erase(at, root.size());
        preloads.push_back(call);
    }
    Texts expected;
    const Texts& sounds = LoadRes::preloadedSounds();
    for (size_t i = 0; i < sounds.size(); ++i) expected.push_back((i < 2 ? "preloadMusic " : "preloadEffect ") + sounds[i]);
    EXPECT_EQ(preloads, expected);
    EXPECT_EQ(expected.size(), 25u);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sound/swing_spike.mp3"), 2);
    EXPECT_EQ(expected.back(), "preloadEffect sound/HitNet.mp3");

    std::vector<int> frames;
    runToTheEnd(layer, frames);
    for (const char* frame : {"wRate.png", "wStart.png", "menu_btn_music_off.png", "choose_bg.png", "hat0000.png"})
        EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame), nullptr) << frame;
}

// The purge drops every frame of the screen left behind; frames under 340 pixels wide also
// lose every cached texture.
TEST_F(LoadResTest, ThePurgeDropsTheFramesAndOnSmallScreensTheTextures) {
    struct Case {
        float frameW, frameH, designW, designH;
        bool texturesEmptied;
    };
    for (const Case& c : {Case{1136, 640, 1136, 640, false}, Case{320, 240, 1024, 768, true}, Case{339, 240, 1024, 768, true},
                          Case{340, 240, 960, 640, false}}) {
        SCOPED_TRACE(c.frameW);
        engine::Director::getInstance()->reset();
        view_ = std::make_unique<engine::GLView>(engine::Size(c.frameW, c.frameH));
        view_->setDesignResolutionSize(c.designW, c.designH, engine::ResolutionPolicy::ShowAll);
        engine::Director::getInstance()->setOpenGLView(view_.get());
        g_winSize = engine::Director::getInstance()->getWinSize();
        MatchStarter::loadMatchAtlases(0, 1);
        ASSERT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("game_btn_pause.png"), nullptr);
        LoadRes* layer = showLoading(LOADING_MENU);
        ASSERT_NE(layer, nullptr);
        EXPECT_GT(engine::TextureCache::getInstance()->getTextureCount(), 0u);
        testsupport::stepFrames(2);  // the purge
        EXPECT_EQ(layer->getStepsDone(), 1);
        EXPECT_EQ(layer->getPercentLabel()->getString(), "0%");
        EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
        EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount() == 0, c.texturesEmptied);
        engine::Director::getInstance()->reset();
        engine::TextureCache::getInstance()->removeAllTextures();
    }
}

// An atlas that is not there still counts as a step, with the frame cache's log line; a tip
// key the strings file lacks shows an empty text.
TEST_F(LoadResTest, AMissingAtlasStillCountsAndAMissingTipIsEmpty) {
    testsupport::TempDir extra;
    std::filesystem::create_directories(extra.file("fonts"));
    testsupport::writeFile(extra.file("fonts/XX_strings.xml"),
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n"
                           "<dict><key>pause_home</key><string>Home</string></dict></plist>\n");
    engine::FileUtils::getInstance().setSearchPaths({extra.path(), testsupport::resourcesDir()});
    InterNational::getInstance()->setFileHead("XX_");  // no "XX_text" atlas exists
    testsupport::LogCapture log;
    LoadRes* layer = showLoading(LOADING_START);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTipLabel()->getString(), "");
    std::vector<int> frames;
    EXPECT_EQ(runToTheEnd(layer, frames), (Texts{"0%", "12%", "38%", "50%", "62%", "75%", "88%", "100%"}));
    EXPECT_TRUE(log.contains("XX_text.plist"));
    EXPECT_NE(running<WelcomeScreen>(), nullptr);
}

// The first tip is drawn when the screen is built; each second the label draws the next.
TEST_F(LoadResTest, TheTipChangesEverySecond) {
    Texts tips;
    for (int i = 0; i < 4; ++i) tips.push_back(InterNational::getInstance()->localizedText("tips_text" + std::to_string(i)));
    ASSERT_EQ(std::set<std::string>(tips.begin(), tips.end()).size(), 4u);
    // A seed whose first three draws give three different tips, so every change shows.
    unsigned seed = 1;
    int draws[3] = {};
    for (;; ++seed) {
        GameRandom::menus().seed(seed);
        for (int& d : draws) d = GameRandom::menus().next() % 4;
        if (draws[0] != draws[1] && draws[1] != draws[2]) break;
    }
    GameRandom::menus().seed(seed);
    LoadRes* layer = showLoading(LOADING_MENU);
    ASSERT_NE(layer, nullptr);
    layer->unschedule("update");  // the screen stays; only its tip runs
    engine::LabelTTF* tip = layer->getTipLabel();
    // The frames (counted from the entry) on which the text changed.
    std::vector<int> changes;
    Texts texts{tip->getString()};
    for (int frame = 2; frame <= 125; ++frame) {
        testsupport::stepFrames(1);
        if (tip->getString() != texts.back()) {
            texts.push_back(tip->getString());
            changes.push_back(frame);
        }
    }
    EXPECT_EQ(texts, (Texts{tips[draws[0]], tips[draws[1]], tips[draws[2]]}));
    ASSERT_EQ(changes.size(), 2u);
    // A second at 60 frames a second, give or take the frame the next wait starts in.
    EXPECT_NEAR(changes[0], 60, 1);
    EXPECT_NEAR(changes[1] - changes[0], 60, 1);
    EXPECT_EQ(tip->numberOfRunningActions(), 1u);  // the next change is already waiting
}

TEST_F(LoadResTest, AsksForThePauseAdWhenBuiltAndHidesTheNativeAdWhenLeaving) {
    LoadRes* layer = showLoading(LOADING_MENU);
    ASSERT_NE(layer, nullptr);
    ASSERT_FALSE(choosing_.names.empty());
    EXPECT_EQ(choosing_.names.front(), "showPauseAd");
    const std::vector<BridgeArg>& a = choosing_.args.front();
    ASSERT_EQ(a.size(), 6u);
    EXPECT_FALSE(a[0].b);
    EXPECT_EQ(a[1].s, "");
    // a = 640 / 2 - 50 = 270: x = 810 and y = 270, as fractions of the window.
    EXPECT_FLOAT_EQ(a[2].f, 810.f / 1136.f);
    EXPECT_FLOAT_EQ(a[3].f, 270.f / 640.f);
    EXPECT_FLOAT_EQ(a[4].f, -1.f);
    EXPECT_FLOAT_EQ(a[5].f, 0.f);
    EXPECT_EQ(choosing_.count("hideNativeAd"), 0u);
    std::vector<int> frames;
    runToTheEnd(layer, frames);
    EXPECT_EQ(choosing_.count("hideNativeAd"), 1u);
}

}  // namespace
}  // namespace startscreens

namespace startscreens {
namespace {

// The next atlas's picture decodes beside the frames; a screen that is replaced before it is
// done (the host's --match skips the start-up screen) leaves nothing decoding.
TEST_F(LoadResTest, PicturesDecodeAheadAndAreDroppedWithAScreenThatNeverRan) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    LoadRes* layer = showLoading(LOADING_START);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(cache->isPrefetching("welcome.png"));
    EXPECT_TRUE(cache->isPrefetching("welcomebg.png"));
    testsupport::stepFrames(2 + 3 + 3);  // sounds, purge, the first atlas
    EXPECT_NE(cache->getTextureForKey("welcome.png"), nullptr);
    EXPECT_TRUE(cache->isPrefetching("EN_text.png"));

    engine::Director::getInstance()->reset();
    engine::Director::getInstance()->runWithScene(LoadRes::scene(LOADING_MENU));
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    testsupport::stepFrames(1);
    for (const char* picture : {"welcome.png", "EN_text.png", "welcomebg.png"}) EXPECT_FALSE(cache->isPrefetching(picture)) << picture;
}

}  // namespace
}  // namespace startscreens
