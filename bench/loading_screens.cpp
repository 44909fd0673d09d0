// loading_screens.cpp: how well the loading screens keep the game drawing, and how soon a
// player sees the main menu.
//
// 1. The longest single loading step: for every atlas a loading screen loads (the menu
//    atlases in both languages, the match atlases with all ten skill atlases), the step as
//    the screen runs it (the picture decoded on the worker since the step before; in the
//    step the frame list, the pixels into the cache and the upload through the GL ES 2
//    backend, finished with glFinish), against the 16.7 ms of a frame at 60 Hz and against
//    an ordinary frame (one draw of the uploaded picture) measured in the same run; and the
//    longest step without the worker (decode and upload all in the step) beside it.
// 2. Start to the first drawn frame of the main menu: the game started from a fresh data
//    directory (so the packaged database is copied), the frame loop paced at 60 Hz with the
//    real elapsed time handed to the director, as the desktop host does, until the frame in
//    which the menu is drawn; against the screen's designed floor, its nine updates at
//    0.05 s each (sounds, purge, six atlases, the update that leaves). The first trial counts
//    from the start of the process (offscreen context and services included), later trials
//    from the start-up call.
// Without an offscreen GL context the null backend stands in and the upload is not counted.
#include <GLES2/gl2.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "OffscreenGl.h"
#include "services/Audio.h"
#include "app/GameApp.h"
#include "services/InterNational.h"
#include "data/EquipType.h"
#include "data/PublicData.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/io/UserDefault.h"
#include "screens/LoadRes.h"
#include "screens/WelcomeScreen.h"

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point g_processStart = Clock::now();  // as early as the program can look

constexpr double kFrameMs = 1000.0 / 60.0;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

bool g_gl = false;

// One director frame; with GL, finished so its cost is in the figure.
void frame(float dt) {
    engine::Director::getInstance()->mainLoop(dt);
    if (g_gl) glFinish();
}

void clearCaches() {
    engine::Director::getInstance()->reset();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    frame(0.f);  // lets the textures go (the pool drains)
}

struct StepFigure {
    std::string atlas;
    double decodeMs = 0, uploadMs = 0;
    double total() const { return decodeMs + uploadMs; }
};

// One atlas as a loading screen loads it: its picture decoded on the worker from the step
// before (0.05 s earlier, while frames go on), then the step itself: the frame list, the
// finished pixels into the cache and the upload. For comparison the same atlas loaded
// without the worker, all in the step, with the upload at its first draw.
StepFigure measureStep(const std::string& atlas, double& plainFrameMs, double& withoutWorkerMs) {
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    clearCaches();
    StepFigure f;
    f.atlas = atlas;
    engine::TextureCache::getInstance()->prefetchImage(atlas + ".png");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const Clock::time_point t0 = Clock::now();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas + ".plist", atlas + ".png");
    f.decodeMs = msSince(t0);
    engine::Texture2D* texture = engine::TextureCache::getInstance()->getTextureForKey(atlas + ".png");
    const Clock::time_point t1 = Clock::now();
    if (texture) renderer->prepareTexture(*texture);
    if (g_gl) glFinish();
    f.uploadMs = msSince(t1);

    // An ordinary frame drawing that picture, uploaded already.
    engine::Scene* scene = engine::Scene::create();
    if (texture) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture, engine::Rect(0, 0, 8, 8));
        sprite->setPosition(engine::Vec2(100, 100));
        scene->addChild(sprite);
    }
    engine::Director::getInstance()->runWithScene(scene);
    frame(0.f);
    const Clock::time_point t2 = Clock::now();
    frame(0.f);
    plainFrameMs = std::min(plainFrameMs, msSince(t2));

    // Without the worker: decode in the step, upload at the first draw.
    clearCaches();
    const Clock::time_point t3 = Clock::now();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas + ".plist", atlas + ".png");
    if (engine::Texture2D* again = engine::TextureCache::getInstance()->getTextureForKey(atlas + ".png"))
        renderer->prepareTexture(*again);
    if (g_gl) glFinish();
    withoutWorkerMs = std::max(withoutWorkerMs, msSince(t3));
    return f;
}

struct StartFigure {
    double toMenuMs = 0;
    int frames = 0;
    double longestFrameMs = 0;  // of the loading screen's frames
    double menuFrameMs = 0;     // the menu's first frame (its uploads)
    bool reached = false;
    double setUpMs = 0;   // from `from` to the start-up call
    double launchMs = 0;  // the start-up call itself
    double firstFrameMs = 0;
};

// From the start-up call (or `from`) to the end of the frame that drew the menu.
StartFigure measureStart(Clock::time_point from) {
    StartFigure f;
    const std::string dir = (std::filesystem::temp_directory_path() / "rallyhawk-bench-XXXXXX").string();
    std::vector<char> name(dir.begin(), dir.end());
    name.push_back('\0');
    const char* made = mkdtemp(name.data());
    engine::FileUtils::getInstance().setWritablePath(std::string(made ? made : dir.c_str()) + "/");

    f.setUpMs = msSince(from);
    auto app = std::make_unique<GameApp>();
    const Clock::time_point launch = Clock::now();
    app->applicationDidFinishLaunching();
    f.launchMs = msSince(launch);
    engine::Director* director = engine::Director::getInstance();
    Clock::time_point last = Clock::now();
    Clock::time_point next = last;
    for (int i = 0; i < 600; ++i) {
        if (i > 0) std::this_thread::sleep_until(next);  // the host waits for the vsync after each frame
        next += std::chrono::microseconds(16667);
        const Clock::time_point now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        frame(std::min(dt, 0.1f));
        const double took = msSince(now);
        if (i == 0) f.firstFrameMs = took;
        ++f.frames;
        engine::Scene* running = director->getRunningScene();
        const bool menu = running && !running->getChildren().empty() &&
                          dynamic_cast<WelcomeScreen*>(running->getChildren().front()) != nullptr;
        if (menu) {
            f.toMenuMs = msSince(from);
            f.menuFrameMs = took;
            f.reached = true;
            break;
        }
        f.longestFrameMs = std::max(f.longestFrameMs, took);
    }
    director->reset();
    app.reset();
    PublicData::deleteMe();
    engine::UserDefault::reset();
    Audio::destroyInstance();
    std::error_code ec;
    std::filesystem::remove_all(made ? made : dir.c_str(), ec);
    clearCaches();
    return f;
}

}  // namespace

int main() {
    engine::setLogQuiet(true);
    OffscreenGl offscreen(1136, 640, "loading_screens", "uploads");
    g_gl = offscreen.gl;
    engine::GLView& view = offscreen.view;

    // 2 first, so its first trial starts with the process.
    std::vector<StartFigure> starts;
    for (int trial = 0; trial < 5; ++trial) starts.push_back(measureStart(trial == 0 ? g_processStart : Clock::now()));

    view.setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::ShowAll);
    std::vector<std::string> atlases;
    InterNational::getInstance()->setFileHead("EN_");
    for (const std::string& a : LoadRes::atlasesFor(LOADING_MENU)) atlases.push_back(a);
    atlases.push_back("CN_text");
    PublicData* data = PublicData::sharedCenter();
    for (int character = 0; character < 10; ++character) {
        data->setCheckedEquip(true, EQUIP_HERO, character);
        data->setCheckedEquip(false, EQUIP_HERO, character);
        for (const std::string& a : LoadRes::atlasesFor(LOADING_MATCH))
            if (std::find(atlases.begin(), atlases.end(), a) == atlases.end()) atlases.push_back(a);
    }
    PublicData::deleteMe();
    double plainFrameMs = 1e9, withoutWorkerMs = 0;
    std::vector<StepFigure> steps;
    for (const std::string& a : atlases) steps.push_back(measureStep(a, plainFrameMs, withoutWorkerMs));
    std::sort(steps.begin(), steps.end(), [](const StepFigure& a, const StepFigure& b) { return a.total() > b.total(); });

    std::printf("loading_screens: %zu atlases, backend %s\n", steps.size(), g_gl ? "gles2 (offscreen)" : "null");
    for (size_t i = 0; i < std::min<size_t>(steps.size(), 3); ++i)
        std::printf("  step %-10s frames and pixels %6.2f ms + upload %6.2f ms = %6.2f ms\n", steps[i].atlas.c_str(),
                    steps[i].decodeMs, steps[i].uploadMs, steps[i].total());
    const StepFigure& longest = steps.front();
    std::printf(
        "loading_screens longest step (%s): %.2f ms against a %.2f ms frame at 60 Hz: ratio %.2f (goal at most 1); "
        "against an ordinary frame of %.3f ms measured here: ratio %.1f\n",
        longest.atlas.c_str(), longest.total(), kFrameMs, longest.total() / kFrameMs, plainFrameMs,
        longest.total() / plainFrameMs);
    std::printf("loading_screens longest step without the decoding worker: %.2f ms, ratio %.2f to the frame\n",
                withoutWorkerMs, withoutWorkerMs / kFrameMs);

    const double floorMs = 9 * LoadRes::kStepInterval * 1000.0;
    for (size_t i = 0; i < starts.size(); ++i) {
        const StartFigure& s = starts[i];
        if (!s.reached) {
            std::printf("loading_screens start trial %zu: the menu was not reached in %d frames\n", i + 1, s.frames);
            continue;
        }
        std::printf(
            "loading_screens start to menu, trial %zu (%s): %.1f ms in %d frames against the designed floor of "
            "%.0f ms: ratio %.3f (goal at most 1.25); %.1f ms before the start-up call, %.1f ms in it; longest loading frame "
            "%.2f ms, menu's first frame %.2f ms, the first frame %.2f ms\n",
            i + 1, i == 0 ? "from process start" : "from the start-up call", s.toMenuMs, s.frames, floorMs,
            s.toMenuMs / floorMs, s.setUpMs, s.launchMs, s.longestFrameMs, s.menuFrameMs, s.firstFrameMs);
    }
    return 0;
}
