// MatchFixture.h: a clean start for each match test: the generated resources, a fresh
// writable directory and settings, a window of a chosen design size, recorded sounds and
// platform calls, English texts, and helpers to start a match and run it frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <box2d/b2_body.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GBox2d/GB2Engine.h"
#include "actors/Player.h"
#include "actors/Shuttlecock.h"
#include "services/Audio.h"
#include "app/GameApp.h"
#include "services/InterNational.h"
#include "services/PlatformActivity.h"
#include "data/EquipType.h"
#include "data/PublicData.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/core/NotificationCenter.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/io/UserDefault.h"
#include "match/GamePad.h"
#include "match/GameScene.h"
#include "screens/MatchStarter.h"
#include "support/GameTestBed.h"
#include "support/SceneTestHelpers.h"
#include "support/TestSupport.h"

namespace matchtest {

using testsupport::RecordingPlatform;

class MatchTest : public ::testing::Test, protected testsupport::GameTestBed {
protected:
    // The device frame in pixels and the design resolution fitted to it.
    virtual engine::Size frameSize() const { return engine::Size(1136.f, 640.f); }
    virtual engine::Size designSize() const { return frameSize(); }

    void SetUp() override {
        setUpGame(frameSize(), designSize(), &platform_);
        InterNational::getInstance()->setFileHead("EN_");
        // Matches here are real matches unless a test asks for the lesson.
        engine::UserDefault::getInstance().setBoolForKey("tutorial", false);
        engine::UserDefault::getInstance().setBoolForKey("first_play", false);
    }

    void TearDown() override { tearDownGame(); }

    // Starts a match and runs the frame in which it enters the stage.
    GameScene* start(int user = 0, int opponent = 0, bool autoplay = false, unsigned botSeed = 1) {
        // One match at a time: the old one (and its world) goes before the new one is built.
        engine::Director::getInstance()->reset();
        engine::Scene* scene = MatchStarter::scene(user, opponent, autoplay, botSeed);
        EXPECT_NE(scene, nullptr);
        engine::Director::getInstance()->runWithScene(scene);
        testsupport::stepFrames(1);
        GameScene* match = MatchStarter::matchIn(engine::Director::getInstance()->getRunningScene());
        EXPECT_NE(match, nullptr);
        return match;
    }

    // A match entered as the loading screen would start it, the stored settings as they are.
    GameScene* startAsFromTheMenus(int user = 0, int opponent = 0) {
        engine::Director::getInstance()->reset();
        PublicData::sharedCenter()->setCheckedEquip(true, EQUIP_HERO, user);
        PublicData::sharedCenter()->setCheckedEquip(false, EQUIP_HERO, opponent);
        MatchStarter::loadMatchAtlases(user, opponent);
        engine::Director::getInstance()->runWithScene(GameScene::scene());
        testsupport::stepFrames(1);
        return MatchStarter::matchIn(engine::Director::getInstance()->getRunningScene());
    }

    // Runs frames until `done` holds; false when `maxFrames` pass first.
    static bool runUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            testsupport::stepFrames(1);
        }
        return done();
    }

    // Past the first round banner: the round has started and the serve is prepared.
    static bool runToServe(GameScene* match) {
        return runUntil([match] { return match->getGamePad() && match->getGamePad()->getEnabled(); }, 400);
    }


    static float half() { return g_winSize.width / 2.f; }

    // Decides a point the way the shuttlecock's floor contact does.
    static void landFor(bool player1) {
        PublicData::sharedCenter()->pointDecided = true;
        engine::NotificationCenter::getInstance().postNotification(player1 ? "PLAYER1WIN" : "PLAYER2WIN");
    }
    // Until the next serve is prepared (or, after a round or the match, until play resumes).
    static bool runToNextPoint(GameScene* match) {
        return runUntil([match] { return !match->isPointOver() && !match->isPointScored() && match->getGamePad()->getEnabled(); },
                        1200);
    }

    RecordingPlatform platform_;
};

}  // namespace matchtest
