// GameApp.h: the game's application object: the start-up sequence (screen fitting,
// language, first scene), background / foreground, and the end of the game data.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/Types.h"

// The window size in design points, set once at start; half of it is the screen centre.
extern engine::Size g_winSize;

class GameApp : public engine::Application {
public:
    GameApp() = default;
    ~GameApp() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The design resolution for a frame of the given pixel size: the first of 1024 x 768,
    // 960 x 640, 1066 x 640 whose width / height + 0.01 is at least the frame's ratio,
    // else 1136 x 640.
    static engine::Size designResolutionFor(float frameWidth, float frameHeight);

    // The frame whose shape picks the design resolution at start, in pixels: the view's own,
    // unless a host sets another (two games of one online match play at the hosting game's
    // design resolution whatever their windows are). (0, 0) clears it.
    static void setDesignFrame(float width, float height);
    // The set frame, or the view's frame size when none is set.
    static engine::Size designFrame();
};
