// StartScreensFixture.h: the loading screens and the main menu under test: the match
// fixture's clean start (generated resources, fresh writable directory and settings, recorded
// sounds, English texts) with a platform whose answers a test chooses, and helpers that read
// the screens' state frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/ui/LabelTTF.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scene.h"
#include "match/MatchFixture.h"
#include "screens/LoadRes.h"
#include "support/SceneTestHelpers.h"

namespace startscreens {

// Records every platform call; the icon and more-games queries answer as the test says.
class ChoosingPlatform : public testsupport::RecordingPlatform {
public:
    bool icon = false;
    bool moreGames = false;

protected:
    bool call(void* activity, BridgeMethod method, const std::vector<BridgeArg>& a) override {
        testsupport::RecordingPlatform::call(activity, method, a);
        if (method == BridgeMethod::hasIcon) return icon;
        if (method == BridgeMethod::hasMorGame) return moreGames;
        return false;
    }
};

class StartScreensTest : public matchtest::MatchTest {
protected:
    void SetUp() override {
        matchtest::MatchTest::SetUp();
        PlatformActivity::setCurrent(&choosing_);
    }

    // The running scene's first child of the class, null when there is none.
    template <typename T>
    static T* running() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) return t;
        return nullptr;
    }

    // Shows a loading screen of the type as the only scene and runs its first frame.
    LoadRes* showLoading(LoadingType type) {
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->runWithScene(LoadRes::scene(type));
        testsupport::stepFrames(1);
        return running<LoadRes>();
    }

    // The percentage texts a loading screen shows, one entry per change, until the running
    // scene holds no loading screen or `maxFrames` pass; `frames` receives the frame (counted
    // from 1 after the first) of each change.
    std::vector<std::string> percentages(std::vector<int>* frames = nullptr, int maxFrames = 400) {
        std::vector<std::string> seen;
        for (int frame = 1; frame <= maxFrames; ++frame) {
            testsupport::stepFrames(1);
            LoadRes* layer = running<LoadRes>();
            if (!layer) break;
            const std::string text = layer->getPercentLabel()->getString();
            if (seen.empty() || seen.back() != text) {
                seen.push_back(text);
                if (frames) frames->push_back(frame);
            }
        }
        return seen;
    }

    ChoosingPlatform choosing_;
};

}  // namespace startscreens
