// GameTestBed.h: what every test of the real game sets up before it and puts back after it:
// the generated resources on the search path, a fresh writable directory (so a fresh copy of
// the packaged database and fresh settings), no game data or physics world left from an
// earlier test, a window of a chosen frame and design size, recorded sounds, and a platform
// activity of the test's own. Fixtures of the game's test areas derive from it and add what
// their screens need. Header only: the engine-only test areas never include it.
#pragma once

#include <algorithm>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GBox2d/GB2Engine.h"
#include "services/Audio.h"
#include "app/GameApp.h"
#include "services/PlatformActivity.h"
#include "data/PublicData.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/io/UserDefault.h"
#include "support/TestSupport.h"

namespace testsupport {

// Records every call to the platform activity; answers a query with true only when its
// method name is in `trueAnswers` (for example "hasVideo", "showPauseAd").
class RecordingPlatform : public PlatformActivity {
public:
    std::vector<std::string> names;
    std::vector<std::vector<BridgeArg>> args;
    std::set<std::string> trueAnswers;
    // What it says of itself: the features it lacks (a phone's activity lacks none) and the
    // names of its keys (a phone has none).
    std::set<PlatformFeature> lacks;
    std::map<ControlAction, ControlNames> controls;
    bool offers(PlatformFeature feature) const override { return lacks.count(feature) == 0; }
    ControlNames controlNames(ControlAction action) const override {
        const auto it = controls.find(action);
        return it == controls.end() ? ControlNames() : it->second;
    }
    // The desktop's keys as its default bindings name them.
    void nameDesktopKeys() {
        controls[ControlAction::Left] = {{"\u2190", "A"}, {"D-pad \u2190"}};
        controls[ControlAction::Right] = {{"\u2192", "D"}, {"D-pad \u2192"}};
        controls[ControlAction::Jump] = {{"\u2191", "W", "Space"}, {"A", "D-pad \u2191"}};
        controls[ControlAction::Hit] = {{"J", "X", "Enter"}, {"X", "B"}};
        controls[ControlAction::Power] = {{"K", "Z", "Left Shift"}, {"Y", "LB", "RB"}};
        controls[ControlAction::Back] = {{"Esc", "Backspace"}, {"Back", "B"}};
        controls[ControlAction::Select] = {{"Enter", "Keypad Enter", "Space"}, {"A"}};
        controls[ControlAction::AutoMove] = {{"Tab"}, {"LS"}};
    }
    size_t count(const std::string& name) const { return static_cast<size_t>(std::count(names.begin(), names.end(), name)); }
    // The arguments of the last call of that name; empty when there was none.
    std::vector<BridgeArg> lastArgs(const std::string& name) const {
        for (size_t i = names.size(); i-- > 0;)
            if (names[i] == name) return args[i];
        return {};
    }
    bool getInstance(void*& activity) override {
        activity = this;
        return true;
    }

protected:
    bool hasMethod(BridgeMethod) override { return true; }
    bool call(void*, BridgeMethod method, const std::vector<BridgeArg>& a) override {
        names.push_back(methodName(method));
        args.push_back(a);
        return trueAnswers.count(methodName(method)) > 0;
    }
};

class GameTestBed {
protected:
    // Call first in a fixture's SetUp.
    void setUpGame(const engine::Size& frame, const engine::Size& design, PlatformActivity* platform) {
        engine::Director::getInstance()->reset();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        savedSearchPaths_ = files.getSearchPaths();
        savedWritable_ = files.getWritablePath();
        files.setSearchPaths({resourcesDir()});
        files.setWritablePath(dir_.path());
        engine::UserDefault::reset();
        PublicData::deleteMe();
        gbox2d::GB2Engine::deleteME();
        setWindow(frame, design);
        Audio::destroyInstance();  // ends the sound player of the last test: before the new backend
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        audio_ = backend.get();
        engine::SoundPlayer::getInstance().setBackend(std::move(backend));
        PlatformActivity::setCurrent(platform);
    }

    // Call last in a fixture's TearDown.
    void tearDownGame() {
        engine::Director::getInstance()->reset();
        gbox2d::GB2Engine::deleteME();
        PublicData::deleteMe();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::Director::getInstance()->setOpenGLView(nullptr);
        PlatformActivity::setCurrent(nullptr);
        Audio::destroyInstance();  // writes its switch while the test's directory still exists
        engine::SoundPlayer::getInstance().setBackend(nullptr);
        engine::UserDefault::reset();
        engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
        engine::FileUtils::getInstance().setWritablePath(savedWritable_);
    }

    // A new window: the device frame in pixels with the design resolution fitted show-all.
    void setWindow(const engine::Size& frame, const engine::Size& design) {
        engine::Director::getInstance()->setOpenGLView(nullptr);
        view_ = std::make_unique<engine::GLView>(frame);
        view_->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ShowAll);
        engine::Director::getInstance()->setOpenGLView(view_.get());
        g_winSize = engine::Director::getInstance()->getWinSize();
    }

    // Effects played since the start, in order, and how many of them name `file`.
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const std::string& call : audio_->calls)
            if (call.rfind("playEffect ", 0) == 0) out.push_back(call.substr(11));
        return out;
    }
    size_t countEffect(const std::string& file) const {
        size_t n = 0;
        for (const std::string& e : effects()) n += e.find(file) != std::string::npos;
        return n;
    }

    TempDir dir_;
    std::unique_ptr<engine::GLView> view_;
    engine::RecordingAudioBackend* audio_ = nullptr;

private:
    std::vector<std::string> savedSearchPaths_;
    std::string savedWritable_;
};

}  // namespace testsupport
