// DesktopHost.h: runs the game on a desktop: services set up from the options, then either
// a window with a GL ES 2 context and sound, or a headless loop with the null renderer.
// Both loops apply the scripted input (and the dumps and screenshots asked for on the
// command line) at the start of each frame.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "hosts/desktop/AutomationScript.h"
#include "hosts/desktop/DataDirectoryLock.h"
#include "hosts/desktop/HostOptions.h"
#include "hosts/desktop/SkillSheet.h"
#include "app/GameLaunch.h"

class GameApp;
class DesktopActivity;
class InputMapper;
class OnlinePlay;
class DesktopLobby;
struct SDL_Window;
namespace engine {
class GLView;
class Node;
}

class DesktopHost {
public:
    explicit DesktopHost(HostOptions options);
    ~DesktopHost();
    // The process exit code: 0 after a clean end, 2 when no window could be opened, 64 for
    // an unreadable script, 65 for a replay file that is refused, 3 for a replay that went
    // another way than its recording (or stopped before its end); online, 4 when the two
    // games went apart, 5 when the other side left or fell silent (a win by forfeit), 6 when
    // the games differ, 7 when no match came about; 75 when another game holds the data
    // directory.
    int run();
    // Exit status when the data directory is another running game's (as sysexits' EX_TEMPFAIL).
    static constexpr int kDataBusyExit = 75;

    // One frame of 1/60 s: the fixed step of headless runs and of scripted or counted runs.
    static constexpr float kFixedDelta = 1.f / 60.f;

    // After run(): the options of the run that comes next (an online match chosen in the
    // menus, or the menus again after it); false when the program ends.
    bool nextRun(HostOptions& next) const;

    // Called by the window's view between drawing and presenting a frame.
    void beforePresent();

    // --- the window: fitting, fullscreen, input ---
    // Brings the view's frame size (and so the show-all fit) up to the drawable's size;
    // called every frame, so a resize, a fullscreen switch or a move to a screen of another
    // scale is followed whatever events the window system sends.
    void syncDrawableSize();
    void toggleFullscreen();
    // Whether a key event is the fullscreen toggle (F11, Alt+Enter).
    static bool isFullscreenKey(int keycode, unsigned modifiers);
    // Whether the key bindings make a key the Back key (Escape by default).
    bool isBackKey(int keycode) const;

private:
    void setUpServices();
    // --replay: reads the file and takes the run's options from it; false when it is refused.
    bool loadReplay();
    // Records every match (the last one is kept in the data directory), or plays the replay.
    void configureRecorder();
    void keepRecording(const MatchRecording& recording);
    // Prints what the replay came to, once it is known.
    void reportReplay();
    // Writes the dumps asked for at the end of the run (--dump-at end:PATH).
    void writeEndDumps();
    bool prepareScript();
    // --host / --join: this side's player from the saved game, the handshake, then a data
    // directory of the match's own; false (with `code`) when no match was agreed.
    bool prepareOnline(int& code, std::function<bool()> keepWaiting = {},
                       std::function<void(const std::string&)> say = {});
    // The match's own data directory (a fresh copy of the packaged data); false when none.
    bool enterMatchData();
    // The agreed match, through the loading screen.
    void startAgreedMatch();
    // A guest that chooses later: its selection screen, whose choice goes to the host.
    void startOnlineChoice();
    // Each frame while such a guest chooses: sends the choice once made and starts the match;
    // false when the run is to end (the player backed out to the menu).
    bool followOnlineChoice();
    // How long the guest may take to choose its player, seconds.
    static constexpr double kChoiceSeconds = 180.0;
    // A window's wait for the other side: a screen saying what it waits for, kept drawn.
    bool runOnlineWait(int& code);
    // --find: prints the games hosted on the local network; 0, or 7 when there is none.
    int findGames();
    // After an online run: the gold of a win goes to the saved game; the figures are printed.
    void finishOnline();
    // The corner's ping and delay, and how the match ended, over whatever scene runs.
    void showOnlineOverlay();
    // Headless --paced: waits until the frame's time, reading the network meanwhile online.
    void paceFrame(double& nextDue);
    void startGame();
    // The input mapper with the key bindings, made (and SDL loaded) on first use.
    InputMapper& input();
    // Whether the key bindings file is missing or holds the defaults (read without SDL).
    static bool defaultBindingsOnly();
    // Applies the events of `frame`; false when the script says quit.
    bool applyEvents(int frame, bool window);
    // Whether the run follows a script: a script file (even one without events) or events of
    // the command line (dumps, shots at given frames).
    bool scripted() const { return !options_.scriptFile.empty() || !script_.empty(); }
    // True when the run is over after `frame` frames.
    bool finishedAfter(int frames) const;
    // --skill-sheet: keeps the frame being presented when it shows the current skill.
    void catchSkill();
    int runHeadless();
    // The window run, in its steps: the window with its GL ES 2 context (0, or 2 when none
    // opens), the first frame, the gamepads and the sound device, each frame's window events,
    // and the closing.
    int runWindowed();
    int openWindow();
    // The gamepads and the sound device (opened once the first frame is shown), and a missing
    // key bindings file written.
    void openDevices();
    // Hands the window's events to the fullscreen switch, the app and the input; false on quit.
    bool pumpEvents();
    void closeWindow();
    // Hands the window (and its GL context) over to the run that follows instead of closing it.
    void keepWindow();
    struct KeptWindow {
        SDL_Window* window = nullptr;
        void* context = nullptr;
        bool offscreenDriver = false;
    };
    // The window a run has left open for the next one (none: the next opens its own).
    static KeptWindow& keptWindow();
    // Frames an online match that ended without being played out stands before the run goes
    // back to the menus (about 5 s).
    static constexpr int kOnlineEndFrames = 300;
    // Paces a player's window to 60 frames a second by the clock.
    // Online, its waits read the network and the side running ahead waits a little longer.
    struct FramePacer {
        double ticksPerSecond = 0.0, ticksPerFrame = 0.0, nextDue = 0.0;
        OnlinePlay* online = nullptr;
        void start();
        void waitForTurn();
    };
    void shutDown();

    HostOptions options_;
    // The window run's pieces (null in headless runs), and the sizes input is mapped with.
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;        // the window's GL context
    bool offscreenDriver_ = false;   // SDL's offscreen or dummy video driver: no one sees the frames
    engine::GLView* view_ = nullptr;
    std::unique_ptr<InputMapper> input_;
    std::string bindingsToWrite_;  // the default key bindings' file, written after the first frame
    int drawableW_ = 0, drawableH_ = 0, windowW_ = 0, windowH_ = 0;
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } windowedRect_;  // the window's place before fullscreen

    AutomationScript script_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<DesktopActivity> activity_;
    std::string pendingShot_;
    // --skill-sheet: the skill on the court now, and the pictures caught so far.
    int sheetSkill_ = -1;
    bool sheetDone_ = false;
    SkillSheet sheet_;
    // --replay: the recording, and the temporary data directory the replay runs in (so the
    // player's own saved data stays as it is).
    bool replaying_ = false;
    MatchRecording replay_;
    std::string replayDataDir_;
    bool replayReported_ = false;
    std::string dataDir_;
    // Held from the start of the run to the end of the process.
    DataDirectoryLock dataLock_;
    // --host / --join: the match, and its temporary data directory.
    std::unique_ptr<OnlinePlay> online_;
    // The menus' online screen asks here; what it chose, and the options the run began with.
    std::unique_ptr<DesktopLobby> lobby_;
    struct {
        bool asked = false;
        bool host = false;
        std::string address;
        int character = -1;
    } chosen_;
    HostOptions launch_;
    bool windowClosed_ = false;
    std::string onlineDataDir_;
    // The guest's choice on its selection screen, waiting to be sent.
    GameLaunch::Player choiceToSend_;
    bool choiceWaiting_ = false;
    std::string onlineError_;  // why no online match came about, to show in the window
    engine::Node* onlineCorner_ = nullptr;
    engine::Node* onlineBanner_ = nullptr;
};
