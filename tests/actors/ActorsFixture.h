// ActorsFixture.h: a match-like world for the actor tests: a 1136 x 640 window, the
// generated pictures and shape file, the packaged database in a fresh writable directory,
// a recording sound backend, gravity (0, -50) and a running scene to add actors to.
#pragma once

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "GBox2d/GB2Engine.h"
#include "GBox2d/GB2ShapeCache.h"
#include "services/Audio.h"
#include "app/GameApp.h"
#include "data/PublicData.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/core/Language.h"
#include "engine/nodes/Node.h"
#include "engine/core/NotificationCenter.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/nodes/Scene.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/io/UserDefault.h"
#include "support/SceneTestHelpers.h"
#include "support/TestSupport.h"

namespace actorstest {

// Process-wide singletons are put into a known state before each test and handed back afterwards.
// SetUp installs the view, paths, sound backend and atlases first, and only then starts the scene
// and takes the physics world, whose pointers the test bodies use. Tests add actors to that scene,
// advance it through frames() and read the results from the nodes, the sound history or a
// PointListener. The singletons outlive each fixture object, so whatever SetUp points at a fixture
// member has to be detached in TearDown.
constexpr float kW = 1136.f;
constexpr float kH = 640.f;

// Counts the two point notifications while alive.
class PointListener {
public:
    PointListener() {
        engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
        centre.addObserver(this, "PLAYER1WIN", [this](engine::Ref*) { posts.push_back("PLAYER1WIN"); });
        centre.addObserver(this, "PLAYER2WIN", [this](engine::Ref*) { posts.push_back("PLAYER2WIN"); });
    }
    // The observers capture this, so they have to go before posts does; a later post would
    // otherwise write into a dead object. Copying is disabled for the same reason: a copy would
    // not be registered.
    ~PointListener() { engine::NotificationCenter::getInstance().removeAllObservers(this); }
    PointListener(const PointListener&) = delete;
    PointListener& operator=(const PointListener&) = delete;
    std::vector<std::string> posts;
};

class ActorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        view_.setDesignResolutionSize(kW, kH, engine::ResolutionPolicy::ShowAll);
        engine::GLView::setSharedOpenGLView(&view_);
        engine::Director::getInstance()->setOpenGLView(&view_);
        g_winSize = engine::Director::getInstance()->getWinSize();

        engine::FileUtils& files = engine::FileUtils::getInstance();
        // Saved before the overrides below, because TearDown restores exactly these values.
        savedSearchPaths_ = files.getSearchPaths();
        savedWritablePath_ = files.getWritablePath();
        files.setSearchPaths({testsupport::resourcesDir()});
        files.setWritablePath(dir_.path());
        engine::UserDefault::reset();
        engine::setCurrentLanguage(engine::LanguageType::English);
        PublicData::deleteMe();

        // Nothing is heard; the player's history tells which effects were started.
        engine::SoundPlayer::getInstance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
        engine::SoundPlayer::getInstance().clearHistory();
        Audio::destroyInstance();

        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        // The frame cache is shared by the whole process, so an atlas may still be loaded from an
        // earlier test; only missing ones are read.
        for (const char* atlas : {"gameUI.plist", "gameEquip.plist", "halo0.plist", "halo1.plist"})
            if (!frames->isFileLoaded(atlas)) {
                // A failure here leaves SetUp at once with scene and world still null; GoogleTest
                // then skips the test body but still runs TearDown.
                ASSERT_TRUE(frames->addSpriteFramesWithFile(atlas)) << atlas;
            }

        gbox2d::GB2Engine::deleteME();
        scene = testsupport::runFreshScene();
        world = gbox2d::GB2Engine::sharedInstance()->getworld();
        // In metres per second squared: at the 32 points per metre the court tests convert with,
        // 50 is 1600 points per second squared.
        world->SetGravity(b2Vec2(0.f, -50.f));
        gbox2d::GB2ShapeCache::sharedGB2ShapeCache()->addShapesWithFile("HeroPhysics.plist");
    }

    void TearDown() override {
        gbox2d::GB2Engine::deleteME();
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::current().drain();
        PublicData::deleteMe();
        Audio::destroyInstance();
        engine::SoundPlayer::getInstance().setBackend(nullptr);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setSearchPaths(savedSearchPaths_);
        files.setWritablePath(savedWritablePath_);
        engine::UserDefault::reset();
        // Both singletons hold the address of view_, which dies with the fixture right after
        // TearDown.
        engine::Director::getInstance()->setOpenGLView(nullptr);
        engine::GLView::setSharedOpenGLView(nullptr);
    }

    // Effects started so far with exactly this file.
    static size_t effectCount(const std::string& file) {
        size_t n = 0;
        // The whole entry must match: for "a.mp3" only "effect:a.mp3" counts, once per start since
        // SetUp cleared the history.
        for (const std::string& entry : engine::SoundPlayer::getInstance().history())
            if (entry == "effect:" + file) ++n;
        return n;
    }

    static void frames(int n) { testsupport::stepFrames(n); }

    engine::Scene* scene = nullptr;
    b2World* world = nullptr;

private:
    engine::GLView view_{engine::Size(kW, kH)};
    testsupport::TempDir dir_;
    std::vector<std::string> savedSearchPaths_;
    std::string savedWritablePath_;
};

}  // namespace actorstest
