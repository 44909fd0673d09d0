// WebHost.h: runs the game in a browser page. The browser drives the frames
// (emscripten_set_main_loop, one call per animation frame of the page); each call steps the
// game by whole frames of 1/60 s of game time, as many as the time since the last call
// holds (at most kMaxStepsPerCall, so a stalled tab does not rush to catch up), or, with
// the `fast` option, as many as fit in a few milliseconds; only the last frame of a call is
// drawn (the page shows one picture per call). WebGL 1 is the GL ES 2 backend;
// Web Audio plays the sound; the saved game lives in IndexedDB (js/library_saves.js).
//
// The canvas fills the page; its drawing buffer follows the canvas's size on the screen
// times the device's pixel ratio, and the game's show-all fit letterboxes the design area
// in it, as on the desktop. A hidden tab pauses the game (the application's background
// call: the director stops and the sound pauses) and lets go of all held input; a shown tab
// goes on.
//
// Functions for the page and its tests are exported with C names (see WebHost.cpp):
// rallyhawk_dump (the automation dump's JSON: the scene, settings, sounds, platform calls)
// rallyhawk_status (frame count, frame times, the fit, the replay's outcome), rallyhawk_locate
// (where a node is on the page) and rallyhawk_gold (the stored gold).
#pragma once

#include <memory>
#include <string>

#include "hosts/web/WebInput.h"
#include "hosts/web/WebOptions.h"
#include "app/GameLaunch.h"

class GameApp;
class WebActivity;
namespace engine {
class GLView;
}

class WebHost {
public:
    static constexpr float kFixedDelta = 1.f / 60.f;
    static constexpr int kMaxStepsPerCall = 4;
    // The budget of one browser frame in fast runs.
    static constexpr double kFastBudgetMs = 12.0;

    explicit WebHost(WebOptions options);
    ~WebHost();
    // Sets everything up and hands the frame loop to the browser; false when the game cannot
    // run here (no WebGL), after telling the page why.
    bool start();
    // One call of the browser's frame loop.
    void browserFrame();

    std::string status() const;
    std::string dump() const;
    // See rallyhawk_locate in WebHost.cpp.
    std::string locate(const std::string& path) const;
    void visibilityChanged(bool hidden);

    // Where the page puts a replay file before the game starts.
    static const char* replayInputPath() { return "/replay/input.replay"; }

private:
    void setUpServices();
    bool loadReplay();
    void configureRecorder();
    bool createContext();
    void startGame();
    // Brings the drawing buffer (and the view's fit) up to the canvas's size on the screen.
    void syncCanvasSize();
    // One frame of game time, drawn or not.
    void step(bool draw);
    // The mean work of the last kRecentFrames frames, in milliseconds.
    double recentWorkMs() const;
    void afterFrames();

    WebOptions options_;
    WebInput input_;
    std::unique_ptr<engine::GLView> view_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<WebActivity> activity_;
    int context_ = 0;
    int bufferW_ = 0, bufferH_ = 0;
    double cssW_ = 0, cssH_ = 0;
    double lastCallMs_ = -1.0;
    double owedMs_ = 0.0;
    bool hidden_ = false;
    bool readySaid_ = false;
    bool noticeSaid_ = false;
    bool ended_ = false;
    bool replaying_ = false;
    MatchRecording replay_;
    // Frame times: the game's work per frame (update and drawing), over the run and over the
    // last kRecentFrames.
    static constexpr int kRecentFrames = 120;
    double recentMs_[kRecentFrames] = {};
    int framesRun_ = 0;
    double totalWorkMs_ = 0.0;
    double longestMs_ = 0.0;
};
