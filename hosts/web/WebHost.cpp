// WebHost.cpp: the web host's start-up, its frame loop and the functions the page calls.
//
// Sections: the page's functions (C names) · start-up · the frame loop · the canvas ·
// status and dump.
#include "hosts/web/WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "app/GameApp.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/Language.h"
#include "engine/core/Log.h"
#include "engine/core/SaveStatus.h"
#include "engine/io/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SceneInspector.h"
#include "engine/render/GLView.h"
#include "engine/render/gl/GLRenderer.h"
#include "hosts/desktop/ReplayFile.h"
#include "hosts/desktop/SceneDump.h"
#include "hosts/web/WebActivity.h"
#include "hosts/web/WebAudioBackend.h"
#include "app/GameLaunch.h"
#include "services/Audio.h"
#include "services/PlatformActivity.h"

#ifndef RALLYHAWK_VERSION
#define RALLYHAWK_VERSION "unknown"
#endif

extern "C" {
// js/library_saves.js
int rh_saves_state();
char* rh_saves_refusal();
void rh_saves_frame_end();
// js/library_page.js
void rh_page_ready();
void rh_page_notice(int kind, const char* text);
}

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kResourcesDir = "/res/";
constexpr const char* kSaveDir = "/save/";
// A replay runs in a data directory of its own, so the player's saved game stays as it is.
constexpr const char* kReplayDataDir = "/replay-data/";

WebHost* g_host = nullptr;

// The browser presents what was drawn when the frame's call returns: nothing to swap.
class CanvasView : public engine::GLView {
public:
    using GLView::GLView;
};

std::string jsonString(const std::string& s) { return engine::SceneInspector::jsonString(s); }

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The page's functions

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* rallyhawk_status() {
    static std::string text;
    text = g_host ? g_host->status() : "{}";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* rallyhawk_dump() {
    static std::string text;
    text = g_host ? g_host->dump() : "{}";
    return text.c_str();
}

// Where a node is, for the page's tests: `path` is a list of steps separated by '/', each
// a class name or '#' and a tag, each found at any depth below the one before (the first
// match, depth first, in drawing order), or with '>' before it a child of the one before,
// from the running scene: "WelcomeScreen/Menu/#0", "EquipLayer/Menu/>#8".
// Gives {"design": [x, y], "css": [x, y], "visible": true|false} for the centre of the
// node's box, or null when there is no such node.
EMSCRIPTEN_KEEPALIVE const char* rallyhawk_locate(const char* path) {
    static std::string text;
    text = g_host && path ? g_host->locate(path) : "null";
    return text.c_str();
}

// The stored gold (the saved game's, as the screens show it).
EMSCRIPTEN_KEEPALIVE int rallyhawk_gold() { return GameLaunch::storedGold(); }

// A write-back of the saved game to IndexedDB failed (quota, a revoked permission).
EMSCRIPTEN_KEEPALIVE void rallyhawk_saves_failed(const char* why) {
    engine::SaveStatus::reportFailure("the browser's storage (IndexedDB)", why ? why : "unknown error");
}

}  // extern "C"

// ---------------------------------------------------------------------------------------
// Start-up

WebHost::WebHost(WebOptions options) : options_(std::move(options)) { g_host = this; }

WebHost::~WebHost() {
    if (g_host == this) g_host = nullptr;
}

void WebHost::setUpServices() {
    engine::setLogVerbose(options_.verbose);
    // The game's streams start from the run's seed. Where the rules seed again "with the
    // current time" (the character choice, an unseeded recorded match) a seeded run gives its
    // seed again, so it repeats exactly; otherwise the clock gives a new one.
    if (options_.seedGiven)
        GameLaunch::seedRun(options_.seed);
    else
        GameLaunch::seedFromClock([] { return static_cast<unsigned>(emscripten_get_now() * 1000.0) ^
                                              static_cast<unsigned>(std::time(nullptr)); });

    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSearchPaths({kResourcesDir});
    if (replaying_) {
        engine::FileUtils::createDirectories(kReplayDataDir);
        files.setWritablePath(kReplayDataDir);
    } else {
        files.setWritablePath(kSaveDir);
        if (rh_saves_state() != 0) {
            char* why = rh_saves_refusal();
            engine::SaveStatus::reportFailure("the browser's storage (IndexedDB)",
                                              why && *why ? why : "the browser refuses to store data for this page");
            std::free(why);
        }
    }
    engine::setCurrentLanguage(options_.lang == "zh" ? engine::LanguageType::Chinese : engine::LanguageType::English);

    activity_ = std::make_unique<WebActivity>();
    PlatformActivity::setCurrent(activity_.get());
}

bool WebHost::loadReplay() {
    std::string error;
    if (!ReplayFile::load(replayInputPath(), RALLYHAWK_VERSION, replay_, error)) {
        const std::string line = "cannot replay " + options_.replayPath + ": " + error;
        engine::logError("%s", line.c_str());
        rh_page_notice(1, line.c_str());
        return false;
    }
    // The recording says how the run went: the seed, the characters, who played.
    replaying_ = true;
    EM_ASM(document.getElementById('canvas').classList.add('fixed-size'));
    options_.seed = replay_.seed;
    options_.seedGiven = true;
    options_.matchUser = replay_.user;
    options_.matchOpponent = replay_.opponent;
    options_.autoplay = replay_.autoplay;
    return true;
}

void WebHost::configureRecorder() {
    GameLaunch::Recorder setup;
    if (replaying_) {
        setup.mode = GameLaunch::RecorderMode::Replay;
        setup.replay = replay_;
    } else {
        setup.mode = GameLaunch::RecorderMode::Record;
        setup.runSeeded = options_.seedGiven;
        setup.runSeed = options_.seed;
        setup.directStart = options_.directMatch();
        setup.autoplay = options_.autoplay;
        setup.botSeed = options_.seedGiven ? options_.seed : 1u;
        // The last match is kept with the saved game, as on the desktop.
        setup.onRecorded = [](const MatchRecording& recording) {
            if (recording.frames <= 0) return;
            std::string error;
            const std::string path = std::string(kSaveDir) + ReplayFile::lastMatchName();
            if (!ReplayFile::save(path, recording, RALLYHAWK_VERSION, error))
                engine::log("replay: %s; the last match is not kept", error.c_str());
        };
    }
    GameLaunch::configureRecorder(std::move(setup));
}

bool WebHost::createContext() {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 1;  // WebGL 1 is GL ES 2
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_TRUE;  // the clipping nodes' stencil
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_TRUE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    context_ = emscripten_webgl_create_context(kCanvas, &attrs);
    if (context_ <= 0) return false;
    emscripten_webgl_make_context_current(context_);
    return true;
}

bool WebHost::start() {
    if (!options_.replayPath.empty() && !loadReplay()) options_.replayPath.clear();
    setUpServices();
    if (!createContext()) {
        const char* line = "This browser cannot draw the game: WebGL is not available (it may be switched off).";
        engine::logError("%s", line);
        rh_page_notice(1, line);
        return false;
    }
    configureRecorder();
    syncCanvasSize();
    view_ = std::make_unique<CanvasView>(engine::Size(static_cast<float>(bufferW_), static_cast<float>(bufferH_)));
    engine::GLView::setSharedOpenGLView(view_.get());
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(std::make_unique<engine::GLRenderer>());

    auto backend = std::make_unique<WebAudioBackend>();
    if (backend->open()) engine::SoundPlayer::getInstance().setBackend(std::move(backend));

    input_.attach(kCanvas);
    input_.setEnabled(!replaying_);
    emscripten_set_visibilitychange_callback(this, EM_FALSE,
                                             [](int, const EmscriptenVisibilityChangeEvent* e, void* user) -> EM_BOOL {
                                                 static_cast<WebHost*>(user)->visibilityChanged(e->hidden != 0);
                                                 return EM_FALSE;
                                             });
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, [](int, const void*, void*) -> EM_BOOL {
        engine::logWarning("web: the WebGL context was lost; waiting for the browser to restore it");
        return EM_TRUE;  // asks the browser to restore it
    });
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_FALSE, [](int, const void*, void*) -> EM_BOOL {
        auto* gl = dynamic_cast<engine::GLRenderer*>(engine::Director::getInstance()->getRenderer());
        if (gl) gl->contextRecreated();
        engine::log("web: the WebGL context is back");
        return EM_FALSE;
    });

    startGame();
    GameLaunch::beforeFrame();
    emscripten_set_main_loop_arg([](void* self) { static_cast<WebHost*>(self)->browserFrame(); }, this, 0, 0);
    return true;
}

void WebHost::startGame() {
    app_ = std::make_unique<GameApp>();
    app_->applicationDidFinishLaunching();
    if (!options_.directMatch()) return;
    const int user = options_.matchUser >= 0 ? options_.matchUser : 0;
    const int opponent = options_.matchUser >= 0 ? options_.matchOpponent : 1;
    // The bot's own choices follow the run's seed, so a seeded run repeats exactly.
    const unsigned botSeed = replaying_ ? replay_.botSeed : options_.seedGiven ? options_.seed : 1u;
    GameLaunch::Match match;
    match.user = user;
    match.opponent = opponent;
    match.autoplay = options_.autoplay;
    match.botSeed = botSeed;
    GameLaunch::startMatch(match);
}

// ---------------------------------------------------------------------------------------
// The frame loop

void WebHost::browserFrame() {
    if (ended_) return;
    const double now = emscripten_get_now();
    const double sinceLast = lastCallMs_ < 0 ? kFixedDelta * 1000.0 : now - lastCallMs_;
    lastCallMs_ = now;
    syncCanvasSize();
    input_.poll();
    if (hidden_) return;

    engine::Director* director = engine::Director::getInstance();
    if (options_.fast) {
        // As many frames as fit in the budget; only the last one is drawn.
        const double frameCostMs = framesRun_ > 1 ? std::max(0.05, recentWorkMs()) : 1.0;
        while (!ended_ && !director->isEnding() && emscripten_get_now() - now + 2 * frameCostMs < kFastBudgetMs)
            step(false);
        if (!ended_) step(true);
    } else {
        // Whole frames of game time for the time that passed; a screen faster than 60 Hz
        // skips calls, a slower one takes two frames in some (and draws the last).
        owedMs_ = std::min(owedMs_ + sinceLast, kMaxStepsPerCall * kFixedDelta * 1000.0);
        const double frameMs = kFixedDelta * 1000.0;
        // Within a millisecond of a frame counts as one, so a 60 Hz screen steps every call.
        int steps = 0;
        while (owedMs_ >= frameMs - 1.0) {
            owedMs_ -= frameMs;
            ++steps;
        }
        if (owedMs_ < 0) owedMs_ = 0;
        for (int i = 0; i < steps && !ended_; ++i) step(i + 1 == steps);
    }
    afterFrames();
}

double WebHost::recentWorkMs() const {
    const int n = std::min(framesRun_, kRecentFrames);
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += recentMs_[i];
    return n ? sum / n : 0.0;
}

void WebHost::step(bool draw) {
    engine::Director* director = engine::Director::getInstance();
    const double begin = emscripten_get_now();
    GameLaunch::frameStarts();
    director->mainLoop(kFixedDelta, draw);
    // What the page delivers from now until the next frame is that frame's host input (a
    // replay presses its own here).
    GameLaunch::beforeFrame();
    const double ms = emscripten_get_now() - begin;
    recentMs_[framesRun_ % kRecentFrames] = ms;
    if (framesRun_ > 0) {
        totalWorkMs_ += ms;
        if (ms > longestMs_) longestMs_ = ms;
    }
    ++framesRun_;
    if (director->isEnding() || activity_->leaving()) ended_ = true;
}

void WebHost::afterFrames() {
    rh_saves_frame_end();
    if (!readySaid_ && framesRun_ > 0) {
        readySaid_ = true;
        rh_page_ready();
    }
    if (!noticeSaid_ && engine::SaveStatus::hasFailed()) {
        noticeSaid_ = true;
        rh_page_notice(0, engine::SaveStatus::message().c_str());
    }
    if (replaying_) {
        static bool said = false;
        const GameLaunch::ReplayOutcome outcome = GameLaunch::replayOutcome();
        if (outcome.ended && !said) {
            said = true;
            if (outcome.diverged) engine::logError("replay: %s", outcome.message.c_str());
            else engine::log("%s", outcome.message.c_str());
        }
    }
    if (ended_) {
        emscripten_cancel_main_loop();
        Audio::destroyInstance();
        engine::SoundPlayer::getInstance().setBackend(nullptr);
        rh_page_notice(2, "Thanks for playing Rally Hawk.");
    }
}

void WebHost::visibilityChanged(bool hidden) {
    if (hidden == hidden_ || !app_) return;
    hidden_ = hidden;
    if (hidden) {
        input_.releaseAll();
        app_->applicationDidEnterBackground();
        engine::log("web: the tab is hidden; the game is paused");
    } else {
        app_->applicationWillEnterForeground();
        lastCallMs_ = -1.0;
        owedMs_ = 0.0;
        engine::log("web: the tab is shown; the game goes on");
    }
}

// ---------------------------------------------------------------------------------------
// The canvas

void WebHost::syncCanvasSize() {
    double cssW = 0, cssH = 0;
    if (emscripten_get_element_css_size(kCanvas, &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS || cssW <= 0 || cssH <= 0)
        return;
    // Sharp on dense screens, within what every WebGL takes.
    double ratio = emscripten_get_device_pixel_ratio();
    if (ratio <= 0) ratio = 1;
    const double longest = std::max(cssW, cssH) * ratio;
    if (longest > 4096.0) ratio *= 4096.0 / longest;
    int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    if (replaying_ && replay_.width > 0 && replay_.height > 0) {
        // A replay draws at its recording's size (the fit, and so the court, depend on it);
        // the page shows that picture letterboxed in the canvas's box.
        w = replay_.width;
        h = replay_.height;
    }
    cssW_ = cssW;
    cssH_ = cssH;
    input_.setPixelRatio(static_cast<float>(w / cssW));
    if (w == bufferW_ && h == bufferH_) return;
    bufferW_ = w;
    bufferH_ = h;
    emscripten_set_canvas_element_size(kCanvas, w, h);
    if (view_) view_->setFrameSize(engine::Size(static_cast<float>(w), static_cast<float>(h)));
    engine::log("web: canvas %dx%d pixels (%.0fx%.0f CSS pixels)", w, h, cssW, cssH);
}

// ---------------------------------------------------------------------------------------
// Status and dump

std::string WebHost::status() const {
    engine::Director* director = engine::Director::getInstance();
    std::string s = "{\"frames\": " + std::to_string(framesRun_);
    s += ", \"recentWorkMs\": " + number(recentWorkMs());
    s += ", \"meanWorkMs\": " + number(framesRun_ > 1 ? totalWorkMs_ / (framesRun_ - 1) : 0.0);
    s += ", \"longestWorkMs\": " + number(longestMs_);
    s += ", \"buffer\": [" + std::to_string(bufferW_) + ", " + std::to_string(bufferH_) + "]";
    s += ", \"css\": [" + number(cssW_) + ", " + number(cssH_) + "]";
    if (view_) {
        const engine::Rect& v = view_->getViewportRect();
        const engine::Size& d = view_->getDesignResolutionSize();
        s += ", \"design\": [" + number(d.width) + ", " + number(d.height) + "]";
        s += ", \"viewport\": [" + number(v.origin.x) + ", " + number(v.origin.y) + ", " + number(v.size.width) + ", " +
             number(v.size.height) + "]";
    }
    s += std::string(", \"hidden\": ") + (hidden_ ? "true" : "false");
    s += std::string(", \"animating\": ") + (director->isAnimating() ? "true" : "false");
    s += std::string(", \"ended\": ") + (ended_ ? "true" : "false");
    s += std::string(", \"matchOver\": ") + (GameLaunch::isMatchOver() ? "true" : "false");
    s += ", \"saveNotice\": " + jsonString(engine::SaveStatus::message());
    // The game's memory: what its allocator holds in use, and the whole WebAssembly memory
    // (which only grows).
    const struct mallinfo heap = mallinfo();
    s += ", \"heapInUse\": " + std::to_string(heap.uordblks) +
         ", \"wasmMemory\": " + std::to_string(EM_ASM_INT({ return HEAP8.length; }));
    if (replaying_) {
        const GameLaunch::ReplayOutcome o = GameLaunch::replayOutcome();
        s += std::string(", \"replay\": {\"ended\": ") + (o.ended ? "true" : "false") +
             ", \"diverged\": " + (o.diverged ? "true" : "false") + ", \"frame\": " + std::to_string(o.frame) +
             ", \"message\": " + jsonString(o.message) + "}";
    }
    return s + "}";
}

namespace {

bool matches(const engine::Node* node, const std::string& step) {
    if (!step.empty() && step[0] == '#') return std::to_string(node->getTag()) == step.substr(1);
    return step == node->className();
}

// The first node below `node` that matches steps[i], then steps[i + 1] below it, and so on;
// a step's later matches are tried when the rest of the path is not below its first.
const engine::Node* findPath(const engine::Node* node, const std::vector<std::string>& steps, size_t i) {
    // ">STEP": a child of the node before, not any descendant.
    const bool childOnly = steps[i][0] == '>';
    const std::string step = childOnly ? steps[i].substr(1) : steps[i];
    for (const engine::Node* child : node->getChildren()) {
        if (matches(child, step)) {
            if (i + 1 == steps.size()) return child;
            if (const engine::Node* found = findPath(child, steps, i + 1)) return found;
        }
        if (childOnly) continue;
        if (const engine::Node* found = findPath(child, steps, i)) return found;
    }
    return nullptr;
}

bool shown(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

}  // namespace

std::string WebHost::locate(const std::string& path) const {
    std::vector<std::string> steps;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) steps.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    const engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    const engine::Node* node = scene && !steps.empty() ? findPath(scene, steps, 0) : nullptr;
    if (!node || !view_) return "null";
    const engine::Size size = node->getContentSize();
    const engine::Vec2 p = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    // Design points to the canvas's CSS pixels (origin top-left), through the show-all fit.
    const engine::Rect& v = view_->getViewportRect();
    const float bufferX = v.origin.x + p.x * view_->getScaleX();
    const float bufferY = static_cast<float>(bufferH_) - (v.origin.y + p.y * view_->getScaleY());
    const double toCss = bufferW_ > 0 ? cssW_ / bufferW_ : 1.0;
    return "{\"design\": [" + number(p.x) + ", " + number(p.y) + "], \"css\": [" + number(bufferX * toCss) + ", " +
           number(bufferY * toCss) + "], \"visible\": " + (shown(node) ? "true" : "false") + "}";
}

std::string WebHost::dump() const {
    return SceneDump::build(engine::Director::getInstance()->getTotalFrames(),
                            activity_ ? activity_->calls() : std::vector<std::string>());
}
