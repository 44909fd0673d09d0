// DesktopHost.h: runs the game on a desktop: services set up from the options, then either
// a window with a GL ES 2 context and sound, or a headless loop with the null renderer.
#pragma once

#include <memory>

#include "hosts/desktop/HostOptions.h"

class GameApp;
class DesktopActivity;

class DesktopHost {
public:
    explicit DesktopHost(HostOptions options);
    ~DesktopHost();
    // The process exit code: 0 after a clean end, 2 when no window could be opened.
    int run();

    // One frame of 1/60 s: the fixed step of headless runs and of scripted or counted runs.
    static constexpr float kFixedDelta = 1.f / 60.f;

private:
    void setUpServices();
    int runHeadless();
    int runWindowed();
    void shutDown();

    HostOptions options_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<DesktopActivity> activity_;
};
