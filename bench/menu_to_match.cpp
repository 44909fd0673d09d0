// menu_to_match.cpp: the longest frame on a player's way from the main menu into a match.
//
// The game is started on a fresh data directory and drawn through the GL ES 2 backend into an
// offscreen EGL surface, one frame every 1/60 s of the clock with 1/60 s of game time each, as
// the desktop host paces a window. Once the main menu is in, the buttons a player presses are
// pressed: the start sign, the character selection's play button, the equipment screen's play
// button; then the match loading screen runs and the match plays its first two seconds. Every
// frame of that way is timed (update, draw and glFinish). Printed: the longest frame of each
// screen, and the longest of all against the 50 ms budget (goal: at most 1) and against an
// ordinary frame of the match measured in the same run (the median of its last second).
// Without an offscreen GL context the null backend stands in and drawing is not counted.
//
//   bench_menu_to_match [TRIALS]    (default 3; each trial on a fresh data directory)
// MENU_TO_MATCH_TRACE=1 also lists every frame over 20 ms with where its time went.
#include <GLES2/gl2.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "OffscreenGl.h"
#include "services/Audio.h"
#include "app/GameApp.h"
#include "data/PublicData.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/core/Log.h"
#include "engine/ui/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/io/UserDefault.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kBudgetMs = 50.0;
constexpr float kFrameSeconds = 1.f / 60.f;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

bool g_gl = false;

// The running screen: the scene's first layer (a transition counts as itself).
std::string screenName() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return "none";
    const auto& children = scene->getChildren();
    return children.empty() ? scene->className() : children.front()->className();
}

struct Step {
    const char* owner;  // the layer whose button is pressed, once it shows it
    const char* item;   // the button's class
    int tag;
};

// The first visible, enabled menu item of the step's class and tag under a node of its owner's class.
engine::MenuItem* findItem(engine::Node* node, const Step& step, bool underOwner = false) {
    if (!node || !node->isVisible()) return nullptr;
    underOwner = underOwner || std::string(step.owner) == node->className();
    if (underOwner && node->getTag() == step.tag && std::string(step.item) == node->className())
        if (auto* item = dynamic_cast<engine::MenuItem*>(node); item && item->isEnabled()) return item;
    for (engine::Node* child : node->getChildren())
        if (engine::MenuItem* found = findItem(child, step, underOwner)) return found;
    return nullptr;
}

struct Trial {
    bool reached = false;
    std::vector<std::pair<std::string, double>> longestByScreen;  // in the order met
    double longestMs = 0;
    std::string longestScreen;
    double ordinaryMatchMs = 0;
    int frames = 0;
};

void note(Trial& t, const std::string& screen, double ms) {
    auto it = std::find_if(t.longestByScreen.begin(), t.longestByScreen.end(),
                           [&](const auto& e) { return e.first == screen; });
    if (it == t.longestByScreen.end()) t.longestByScreen.emplace_back(screen, ms);
    else it->second = std::max(it->second, ms);
    if (ms > t.longestMs) {
        t.longestMs = ms;
        t.longestScreen = screen;
    }
}

Trial runTrial() {
    Trial t;
    const std::string dir = (std::filesystem::temp_directory_path() / "rallyhawk-bench-XXXXXX").string();
    std::vector<char> name(dir.begin(), dir.end());
    name.push_back('\0');
    const char* made = mkdtemp(name.data());
    engine::FileUtils::getInstance().setWritablePath(std::string(made ? made : dir.c_str()) + "/");

    auto app = std::make_unique<GameApp>();
    app->applicationDidFinishLaunching();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameCostTiming(true);  // the trace below reads each frame's parts
    // The menu's sign, the selection's play button, the equipment screen's play button.
    const Step steps[] = {
        {"WelcomeScreen", "MenuItemSprite", 0}, {"ChoosePlayer", "MenuScaleItem", 1}, {"EquipLayer", "MenuScaleItem", 8}};
    size_t nextStep = 0;
    bool onTheWay = false;
    int matchFrames = 0;
    std::vector<double> lastSecond;
    Clock::time_point next = Clock::now();
    for (int i = 0; i < 60 * 30 && matchFrames < 120; ++i) {
        std::this_thread::sleep_until(next);
        next += std::chrono::microseconds(16667);
        const Clock::time_point start = Clock::now();
        director->mainLoop(kFrameSeconds);
        if (g_gl) glFinish();
        const double ms = msSince(start);
        const std::string screen = screenName();
        if (onTheWay) {
            ++t.frames;
            note(t, screen, ms);
        }
        if (std::getenv("MENU_TO_MATCH_TRACE") && onTheWay && ms > 20.0) {
            const engine::Director::FrameCost& cost = director->getLastFrameCost();
            std::printf("  frame %d (%s): %.1f ms: update %.1f, draw %.1f, finish %.1f\n", i, screen.c_str(), ms,
                        cost.updateMs, cost.drawMs, ms - cost.updateMs - cost.drawMs - cost.presentMs);
        }
        if (screen == "GameScene") {
            ++matchFrames;
            if (matchFrames > 60) lastSecond.push_back(ms);
        }
        // A button is pressed once its screen is on top and it can be pressed, a few frames
        // after it shows (a player's hand is not that fast either).
        if (nextStep < std::size(steps) && i % 30 == 29)
            if (engine::MenuItem* item = findItem(director->getRunningScene(), steps[nextStep])) {
                item->activate();
                ++nextStep;
                onTheWay = true;
            }
    }
    t.reached = matchFrames >= 120;
    if (!lastSecond.empty()) {
        std::sort(lastSecond.begin(), lastSecond.end());
        t.ordinaryMatchMs = lastSecond[lastSecond.size() / 2];
    }
    director->reset();
    app.reset();
    PublicData::deleteMe();
    engine::UserDefault::reset();
    Audio::destroyInstance();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    director->mainLoop(0.f);  // lets the textures go (the pool drains)
    std::error_code ec;
    std::filesystem::remove_all(made ? made : dir.c_str(), ec);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    const int trials = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    engine::setLogQuiet(true);
    OffscreenGl offscreen(1136, 640, "menu_to_match", "drawing");
    g_gl = offscreen.gl;

    int failed = 0;
    double worst = 0;
    for (int i = 0; i < trials; ++i) {
        const Trial t = runTrial();
        if (!t.reached) {
            std::printf("menu_to_match trial %d: the match was not reached\n", i + 1);
            ++failed;
            continue;
        }
        std::printf("menu_to_match trial %d: %d frames from the start sign to the match's second second; longest by screen:",
                    i + 1, t.frames);
        for (const auto& [screen, ms] : t.longestByScreen) std::printf(" %s %.1f ms", screen.c_str(), ms);
        std::printf("\nmenu_to_match trial %d: longest frame %.1f ms (%s) against the %.0f ms budget: ratio %.2f "
                    "(goal at most 1); against an ordinary match frame of %.2f ms measured here: ratio %.1f\n",
                    i + 1, t.longestMs, t.longestScreen.c_str(), kBudgetMs, t.longestMs / kBudgetMs,
                    t.ordinaryMatchMs, t.ordinaryMatchMs > 0 ? t.longestMs / t.ordinaryMatchMs : 0.0);
        worst = std::max(worst, t.longestMs);
    }
    std::printf("menu_to_match: longest frame of %d trials %.1f ms against the %.0f ms budget: ratio %.2f\n", trials,
                worst, kBudgetMs, worst / kBudgetMs);
    return failed ? 1 : 0;
}
