// DesktopHost.cpp: the desktop frame loops.
#include "hosts/desktop/DesktopHost.h"

#include <SDL.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>

#include "app/Audio.h"
#include "app/DesktopActivity.h"
#include "app/GameApp.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Language.h"
#include "engine/Log.h"
#include "engine/SoundPlayer.h"
#include "hosts/desktop/SdlMixerAudioBackend.h"

namespace {

// The window's GL view: presenting swaps the SDL window.
class SdlGLView : public engine::GLView {
public:
    SdlGLView(SDL_Window* window, const engine::Size& frame) : GLView(frame), window_(window) {}
    void swapBuffers() override { SDL_GL_SwapWindow(window_); }

private:
    SDL_Window* window_;
};

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

DesktopHost::DesktopHost(HostOptions options) : options_(std::move(options)) {}

DesktopHost::~DesktopHost() = default;

void DesktopHost::setUpServices() {
    std::srand(options_.seedGiven ? options_.seed : static_cast<unsigned>(SDL_GetPerformanceCounter()));

    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string resources = options_.resourcesDir.empty() ? RALLYHAWK_DEFAULT_RESOURCES : options_.resourcesDir;
    files.setSearchPaths({withSlash(resources)});
    const std::string data = options_.dataDir.empty() ? HostOptions::defaultDataDir() : options_.dataDir;
    if (!engine::FileUtils::createDirectories(data))
        engine::log("cannot create the data directory %s; saving will fail", data.c_str());
    files.setWritablePath(withSlash(data));

    const std::string lang = options_.lang.empty() ? HostOptions::languageFromEnvironment() : options_.lang;
    engine::setCurrentLanguage(lang == "zh" ? engine::LanguageType::Chinese : engine::LanguageType::English);

    activity_ = std::make_unique<DesktopActivity>();
    PlatformActivity::setCurrent(activity_.get());
}

int DesktopHost::run() {
    setUpServices();
    const int code = options_.headless ? runHeadless() : runWindowed();
    shutDown();
    return code;
}

int DesktopHost::runHeadless() {
    engine::GLView view(engine::Size(static_cast<float>(options_.width), static_cast<float>(options_.height)));
    engine::GLView::setSharedOpenGLView(&view);
    app_ = std::make_unique<GameApp>();
    app_->applicationDidFinishLaunching();
    engine::Director* director = engine::Director::getInstance();
    for (int frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) {
        director->mainLoop(kFixedDelta);
        if (director->isEnding()) break;
    }
    director->reset();
    app_.reset();
    engine::GLView::setSharedOpenGLView(nullptr);
    return 0;
}

int DesktopHost::runWindowed() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr,
                     "rallyhawk: cannot open a window: %s\n"
                     "Is a display available (DISPLAY or WAYLAND_DISPLAY)? To run without one, use --headless.\n",
                     SDL_GetError());
        return 2;
    }
    // SDL falls back to its offscreen driver when there is no display; a player who did not
    // ask for that would get an invisible game, so say what is wrong instead.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) && !(asked && *asked)) {
        std::fprintf(stderr,
                     "rallyhawk: no display found (no X11 or Wayland session). To run without a window, use\n"
                     "--headless; to render without a display, set SDL_VIDEODRIVER=offscreen.\n");
        SDL_Quit();
        return 2;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow("Rally Hawk", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options_.width, options_.height, flags);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!window || !context) {
        std::fprintf(stderr,
                     "rallyhawk: cannot open a window with OpenGL ES 2: %s\n"
                     "Is a display available? To run without one, use --headless.\n",
                     SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return 2;
    }
    SDL_GL_SetSwapInterval(1);

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        auto backend = std::make_unique<SdlMixerAudioBackend>();
        if (backend->open()) engine::SoundPlayer::getInstance().setBackend(std::move(backend));
    } else {
        engine::log("sound: %s; playing silently", SDL_GetError());
    }

    int drawableW = 0, drawableH = 0;
    SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
    SdlGLView view(window, engine::Size(static_cast<float>(drawableW), static_cast<float>(drawableH)));
    engine::GLView::setSharedOpenGLView(&view);
    app_ = std::make_unique<GameApp>();
    app_->applicationDidFinishLaunching();
    engine::Director* director = engine::Director::getInstance();

    const bool fixedStep = options_.frames >= 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    bool quit = false;
    for (int frame = 0; !quit && (options_.frames < 0 || frame < options_.frames); ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
                    view.setFrameSize(engine::Size(static_cast<float>(drawableW), static_cast<float>(drawableH)));
                } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    app_->applicationDidEnterBackground();
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                    app_->applicationWillEnterForeground();
                }
                break;
            default:
                break;
            }
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // A stalled window (dragged, minimised) must not hand the game one huge step.
        float dt = static_cast<float>((now - last) / ticksPerSecond);
        last = now;
        if (fixedStep || dt <= 0.f) dt = kFixedDelta;
        if (dt > 0.1f) dt = 0.1f;

        glViewport(0, 0, drawableW, drawableH);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        if (director->isAnimating())
            director->mainLoop(dt);
        else
            SDL_Delay(16);
        if (director->isEnding()) quit = true;
    }

    director->reset();
    app_.reset();
    engine::GLView::setSharedOpenGLView(nullptr);
    Audio::destroyInstance();
    engine::SoundPlayer::getInstance().setBackend(nullptr);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

void DesktopHost::shutDown() {
    Audio::destroyInstance();
    PlatformActivity::setCurrent(nullptr);
    activity_.reset();
}
