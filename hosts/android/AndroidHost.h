// AndroidHost.h: the native half of the Android GL surface host. The activity's GL surface
// calls these, through the JNI entry points beside this file, on its render thread, which is
// therefore the game thread: start once the surface has a size, one frame per draw, touches
// and Back queued onto that thread, pause and resume with the activity.
//
// It stands where the desktop host's window loop stands: no SDL here, the surface is the
// window, the activity's files directory holds the extracted resources and the saves.
#pragma once

#include <chrono>
#include <memory>
#include <string>

class GameApp;

namespace engine {
class GLView;
}

class AndroidHost {
public:
    static AndroidHost& getInstance();

    // The surface's first size: sets the resource and writable directories and the language
    // ("zh..." is Chinese, anything else English), installs the GL ES 2 renderer and starts the
    // game. A second call only resizes.
    void start(int widthPixels, int heightPixels, const std::string& resourceDir, const std::string& dataDir,
               const std::string& language);
    void resize(int widthPixels, int heightPixels);
    // The surface came back with a new GL context (after a pause): GL objects are rebuilt.
    void contextRecreated();
    // One frame with the real time since the last one (at most 0.1 s).
    void frame();
    // phase 0 down, 1 move, 2 up, 3 cancelled; x, y in surface pixels from the top-left.
    void touch(int phase, int id, float x, float y);
    void back();
    void pause();
    void resume();
    bool started() const { return app_ != nullptr; }

private:
    AndroidHost();
    ~AndroidHost();
    std::unique_ptr<engine::GLView> view_;
    std::unique_ptr<GameApp> app_;
    std::chrono::steady_clock::time_point last_;
    bool paused_ = false;
};
