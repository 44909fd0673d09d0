// AndroidHost.cpp: start, frames, input and the lifecycle of the Android surface.
#include "hosts/android/AndroidHost.h"

#include "app/GameApp.h"
#include "app/GameLaunch.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/core/Language.h"
#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#ifdef RALLYHAWK_HAVE_GL_RENDERER
#include "engine/render/gl/GLRenderer.h"
#endif
#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace {
// Connects calls from the Android side to the game: a single host starts the engine, then passes
// frames, touches, the back key and lifecycle changes on to the Director and the app. Frames,
// input, pause and resume do nothing until start has created app_. start sets up file paths,
// language, renderer and view before it launches the app, which runs on top of them. last_ holds
// the time from which the next frame's step is measured.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}
}  // namespace

// Created on the first call and not deleted, so no static destructor takes the game down while the
// process exits.
AndroidHost& AndroidHost::getInstance() {
    // Lives as long as the library: the activity may be recreated, the process stays.
    static AndroidHost* host = new AndroidHost();
    return *host;
}

AndroidHost::AndroidHost() {
#ifdef __ANDROID__
    // Standard error goes nowhere on Android: the game's log goes to logcat.
    engine::setLogSink([](engine::LogLevel level, const std::string& line) {
        const int priority = level == engine::LogLevel::Error     ? ANDROID_LOG_ERROR
                             : level == engine::LogLevel::Warning ? ANDROID_LOG_WARN
                                                                  : ANDROID_LOG_INFO;
        __android_log_write(priority, "rallyhawk", line.c_str());
    });
#endif
}
AndroidHost::~AndroidHost() = default;

void AndroidHost::start(int widthPixels, int heightPixels, const std::string& resourceDir,
                        const std::string& dataDir, const std::string& language) {
    // A second start keeps the running game and takes over just the new surface size; the
    // directories and language passed with it are ignored.
    if (app_) {
        resize(widthPixels, heightPixels);
        return;
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSearchPaths({withSlash(resourceDir)});
    // A failure here is logged and the start goes on, so the game still runs.
    if (!engine::FileUtils::createDirectories(dataDir))
        engine::log("cannot create the data directory %s; saving will fail", dataDir.c_str());
    files.setWritablePath(withSlash(dataDir));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "zh-CN" selects Chinese, while "en" or an empty string selects English.
    engine::setCurrentLanguage(language.rfind("zh", 0) == 0 ? engine::LanguageType::Chinese
                                                            : engine::LanguageType::English);

    engine::Director* director = engine::Director::getInstance();
#ifdef RALLYHAWK_HAVE_GL_RENDERER
    director->setRenderer(std::make_unique<engine::GLRenderer>());
#endif
    view_ = std::make_unique<engine::GLView>(
        engine::Size(static_cast<float>(widthPixels), static_cast<float>(heightPixels)));
    // The engine gets a raw pointer while view_ keeps ownership, so the view must stay alive as
    // long as the engine uses it.
    engine::GLView::setSharedOpenGLView(view_.get());
    // Where the rules seed "with the current time", the phone's clock gives the seed.
    GameLaunch::seedFromClock([] {
        // The cast keeps the low bits of the tick count, the part that differs from one start to
        // the next.
        return static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count());
    });
    app_ = std::make_unique<GameApp>();
    app_->applicationDidFinishLaunching();
    // Taken after the launch, so the time spent loading does not count towards the first frame.
    last_ = std::chrono::steady_clock::now();
}

void AndroidHost::resize(int widthPixels, int heightPixels) {
    if (view_) view_->setFrameSize(engine::Size(static_cast<float>(widthPixels), static_cast<float>(heightPixels)));
}

void AndroidHost::contextRecreated() {
#ifdef RALLYHAWK_HAVE_GL_RENDERER
    // The cast gives null when the current renderer is not a GLRenderer, and the call then does
    // nothing.
    if (auto* gl = dynamic_cast<engine::GLRenderer*>(engine::Director::getInstance()->getRenderer()))
        gl->contextRecreated();
#endif
}

void AndroidHost::frame() {
    if (!app_) return;
    const auto now = std::chrono::steady_clock::now();
    float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    // A stalled surface must not hand the game one huge step.
    if (dt <= 0.f) dt = 1.f / 60.f;
    // last_ has already moved to now, so the time cut off is dropped rather than caught up: a gap
    // of 2 seconds becomes one step of 0.1.
    if (dt > 0.1f) dt = 0.1f;
    engine::Director::getInstance()->mainLoop(dt);
}

void AndroidHost::touch(int phase, int id, float x, float y) {
    if (!app_) return;
    const engine::TouchPoint p{id, engine::Vec2(x, y)};
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    // Phases 0, 1 and 2 are began, moved and ended; any other value cancels the touch, so an
    // unexpected code does not leave it held.
    switch (phase) {
    case 0: touches->touchesBegan(&p, 1); break;
    case 1: touches->touchesMoved(&p, 1); break;
    case 2: touches->touchesEnded(&p, 1); break;
    default: touches->touchesCancelled(&p, 1); break;
    }
}

void AndroidHost::back() {
    if (app_) engine::Director::getInstance()->getKeypadDispatcher()->dispatchBackClicked();
}

void AndroidHost::pause() {
    // paused_ keeps the two lifecycle calls in pairs: a repeated pause, or a resume without a
    // pause before it, does not reach the app.
    if (!app_ || paused_) return;
    paused_ = true;
    // Touches are cancelled before the app is told, since a finger lifted in the background may go
    // unreported and leave a control pressed.
    engine::Director::getInstance()->getTouchDispatcher()->cancelAllTouches();
    app_->applicationDidEnterBackground();
}

void AndroidHost::resume() {
    if (!app_ || !paused_) return;
    paused_ = false;
    app_->applicationWillEnterForeground();
    // Restarted last, so neither the time in the background nor the work of returning enters the
    // next frame's step.
    last_ = std::chrono::steady_clock::now();
}
