// DesktopHost.cpp: the desktop frame loops and the automation around them.
#include "hosts/desktop/DesktopHost.h"

#include <SDL.h>
#include <GLES2/gl2.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "services/Audio.h"
#include "hosts/desktop/DesktopActivity.h"
#include "app/GameApp.h"
#include "app/GameLaunch.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/core/Language.h"
#include "engine/core/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/render/Texture2D.h"
#include "engine/input/TouchDispatcher.h"
#include "hosts/desktop/DataDirectoryLock.h"
#include "hosts/desktop/FrameTimeLog.h"
#include "hosts/desktop/HostTestScene.h"
#include "hosts/desktop/InputMapper.h"
#include "hosts/desktop/KeyBindings.h"
#include "hosts/desktop/ReplayFile.h"
#include "hosts/desktop/ResourceLocator.h"
#include "hosts/desktop/SceneDump.h"
#include "hosts/desktop/SdlLibrary.h"
#include "hosts/desktop/SdlMixerAudioBackend.h"
#include "hosts/desktop/StartupChecks.h"
#include "hosts/desktop/WindowIcon.h"
#include "hosts/desktop/online/DesktopLobby.h"
#include "hosts/desktop/online/OnlinePlay.h"
#include "services/OnlineLobby.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/LabelTTF.h"
#ifdef RALLYHAWK_HAVE_GL_RENDERER
#include "engine/render/gl/GLRenderer.h"
#endif

namespace {

// The window's GL view: presenting takes any pending screenshot, then swaps the window.
// Every frame ends with the GL queue bounded: a swap that presents to a window system
// waits for its frame, but the offscreen driver's swap does nothing, and without a finish
// the driver would queue frame after frame (memory growing, then long stalls).
class SdlGLView : public engine::GLView {
public:
    SdlGLView(SDL_Window* window, const engine::Size& frame, DesktopHost* host, bool finishAfterSwap)
        : GLView(frame), window_(window), host_(host), finishAfterSwap_(finishAfterSwap) {}
    void swapBuffers() override {
        host_->beforePresent();
        sdl().SDL_GL_SwapWindow(window_);
        if (finishAfterSwap_) glFinish();
    }

private:
    SDL_Window* window_;
    DesktopHost* host_;
    bool finishAfterSwap_;
};

// What a frame showed, for the log: the running scene's first layer (scenes are plain
// holders of one layer), or the scene itself.
const char* shownScreen(const engine::Director* director) {
    const engine::Scene* scene = director->getRunningScene();
    if (!scene) return "no scene";
    const auto& children = scene->getChildren();
    return children.empty() ? scene->className() : children.front()->className();
}

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    // The directory part of the path: "shots/a.png" gives "shots". Both "a.png" and "/a.png" give
    // an empty string, and then no directory is made.
    std::string dir = path.substr(0, path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/'));
    if (!dir.empty()) engine::FileUtils::createDirectories(dir);
    // Four bytes per pixel in tightly packed rows, hence the stride of width * 4. stb returns 0 on
    // failure.
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace

DesktopHost::DesktopHost(HostOptions options) : options_(std::move(options)), launch_(options_) {}

DesktopHost::~DesktopHost() = default;

void DesktopHost::setUpServices() {
    // The game's streams start from the run's seed. Where the rules seed again "with the
    // current time" (the character choice, an unseeded recorded match) a seeded run gives its
    // seed again, so it repeats exactly; otherwise the clock gives a new one.
    if (options_.seedGiven)
        GameLaunch::seedRun(options_.seed);
    else
        GameLaunch::seedFromClock(
            [] { return static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()); });

    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string resources = options_.resourcesDir.empty() ? ResourceLocator::defaultResources() : options_.resourcesDir;
    files.setSearchPaths({withSlash(resources)});
    engine::log("resources: %s", resources.c_str());
    const std::string data = !replayDataDir_.empty()      ? replayDataDir_
                             : options_.dataDir.empty() ? HostOptions::defaultDataDir()
                                                        : options_.dataDir;
    dataDir_ = data;
    if (!engine::FileUtils::createDirectories(data))
        engine::logWarning("cannot create the data directory %s; saving will fail", data.c_str());
    files.setWritablePath(withSlash(data));

    const std::string lang = options_.lang.empty() ? HostOptions::languageFromEnvironment() : options_.lang;
    engine::setCurrentLanguage(lang == "zh" ? engine::LanguageType::Chinese : engine::LanguageType::English);

    activity_ = std::make_unique<DesktopActivity>();
    PlatformActivity::setCurrent(activity_.get());
    if (!options_.online() && !replaying_) {
        // The menus' online screen: a choice ends this run, and the online one follows.
        lobby_ = std::make_unique<DesktopLobby>(options_.lanBroadcast, static_cast<uint16_t>(options_.onlinePort),
                                                HostOptions::versionNumber(),
                                                [this](bool host, const std::string& address, int character) {
                                                    chosen_.asked = true;
                                                    chosen_.host = host;
                                                    chosen_.address = address;
                                                    chosen_.character = character;
                                                    engine::Director::getInstance()->end();
                                                });
        OnlineLobby::setCurrent(lobby_.get());
    }

    // The game names the bound keys in its hints and its help; they are read from the key
    // bindings when first asked for (a headless match never asks, and never loads SDL).
    activity_->setControlNamesSource([this] { input(); });
}

bool DesktopHost::defaultBindingsOnly() {
    const std::string configDir = KeyBindings::configDir();
    if (configDir.empty()) return true;
    const std::string path = configDir + "/" + KeyBindings::fileName();
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return true;  // written with the defaults
    if (!S_ISREG(st.st_mode)) return false;            // the full reading says what is wrong
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return in.good() || in.eof() ? text == KeyBindings().text() : false;
}

InputMapper& DesktopHost::input() {
    if (input_) return *input_;
    // Key names are SDL's; without SDL2 (a headless run on a machine without it) the
    // defaults apply and no file is read. A headless run whose bindings are the defaults
    // names them without loading it.
    std::string why;
    const bool haveSdl = !window_ && defaultBindingsOnly() ? true : SdlLibrary::load(&why);
    if (!haveSdl) engine::logWarning("key bindings: %s; the default keys apply", why.c_str());
    const std::string configDir = haveSdl ? KeyBindings::configDir() : std::string();
    // A window writes a missing file once its first frame is shown (the write waits for the disk).
    input_ = std::make_unique<InputMapper>(
        KeyBindings::load(configDir.empty() ? std::string() : configDir + "/" + KeyBindings::fileName(),
                          window_ ? &bindingsToWrite_ : nullptr));
    const KeyBindings& keys = input_->bindings();
    const std::pair<ControlAction, BoundAction> named[] = {
        {ControlAction::Left, BoundAction::Left},   {ControlAction::Right, BoundAction::Right},
        {ControlAction::Jump, BoundAction::Jump},   {ControlAction::Hit, BoundAction::Hit},
        {ControlAction::Power, BoundAction::Power}, {ControlAction::Back, BoundAction::Back},
        {ControlAction::Select, BoundAction::MenuSelect}, {ControlAction::AutoMove, BoundAction::AutoMove}};
    if (haveSdl)
        for (const auto& [action, bound] : named)
            activity_->setControlNames(action, ControlNames{keys.keyNames(bound), keys.buttonNames(bound)});
    return *input_;
}

bool DesktopHost::prepareScript() {
    if (!options_.scriptFile.empty()) {
        std::string error;
        if (!script_.load(options_.scriptFile, error)) {
            std::fprintf(stderr, "rallyhawk: %s\n", error.c_str());
            return false;
        }
        if (script_.empty())
            std::fprintf(stderr, "rallyhawk: warning: the script %s holds no events; the run ends at once\n",
                         options_.scriptFile.c_str());
    }
    for (const auto& d : options_.dumpAt) {
        if (d.frame < 0) continue;  // written after the last frame
        ScriptEvent e;
        e.frame = d.frame;
        e.kind = ScriptEvent::Kind::Dump;
        e.path = d.path;
        script_.add(e);
    }
    for (const auto& s : options_.shotAt) {
        ScriptEvent e;
        e.frame = s.frame;
        e.kind = ScriptEvent::Kind::Shot;
        e.path = s.path;
        script_.add(e);
    }
    return true;
}

int DesktopHost::run() {
    engine::setLogVerbose(options_.verbose);
    if (!options_.replayFile.empty() && !loadReplay()) return 65;
    if (!prepareScript()) return 64;
    setUpServices();
    // One game on a data directory at a time: a second one would undo the first one's progress.
    if (dataLock_.acquire(dataDir_) == DataDirectoryLock::Result::Busy) {
        const int pid = dataLock_.holderPid();
        std::fprintf(stderr,
                     "rallyhawk: the data directory %s is in use by another Rally Hawk%s; close that game first, "
                     "or give this one another folder with --data\n",
                     dataDir_.c_str(), pid > 0 ? (" (process " + std::to_string(pid) + ")").c_str() : "");
        shutDown();
        return kDataBusyExit;
    }
    // Nothing is drawn headless, so pictures are decoded only where something reads pixels
    // (from the start-up checks on).
    engine::Texture2D::setDecodeOnDemand(options_.headless && !options_.decodePixels);
    // Start-up checks and strict mode: no window opens for content the game cannot play.
    const std::string resources = options_.resourcesDir.empty() ? ResourceLocator::defaultResources() : options_.resourcesDir;
    const std::string data = engine::FileUtils::getInstance().getWritablePath();
    if (const int failed = StartupChecks::beforeStart(options_, resources, data); failed != 0) {
        shutDown();
        if (!replayDataDir_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(replayDataDir_, ec);
        }
        return failed;
    }
    if (options_.strict) StartupChecks::enableStrict();
    if (options_.findGames) {
        const int found = findGames();
        shutDown();
        return found;
    }
    if (options_.online() && options_.headless) {
        int refused = 0;
        if (!prepareOnline(refused)) {
            online_.reset();
            shutDown();
            return refused;
        }
    }
    configureRecorder();
    int code = options_.headless ? runHeadless() : runWindowed();
    if (options_.strict) {
        if (StartupChecks::strictFailed()) code = StartupChecks::kStrictExit;
        StartupChecks::disableStrict();
    }
    shutDown();
    if (online_) {
        finishOnline();
        if (code == 0) code = online_->exitCode();
        online_.reset();
    }
    if (replaying_) {
        const GameLaunch::ReplayOutcome outcome = GameLaunch::replayOutcome();
        std::error_code ec;
        std::filesystem::remove_all(replayDataDir_, ec);
        reportReplay();
        if (outcome.diverged) {
            if (code == 0) code = 3;
        } else if (!outcome.ended && code == 0) {
            // Not as recorded: the run ended before the replay reached the recording's end.
            std::fprintf(stderr, "rallyhawk: replay: stopped before the end of the recording\n");
            code = 3;
        }
    }
    GameLaunch::configureRecorder(GameLaunch::Recorder());
    return code;
}

bool DesktopHost::loadReplay() {
    std::string error;
    if (!ReplayFile::load(options_.replayFile, HostOptions::versionNumber(), replay_, error)) {
        std::fprintf(stderr, "rallyhawk: cannot replay %s\n", error.c_str());
        return false;
    }
    // The recording says how the run went: the seed, the characters, who played, the size.
    replaying_ = true;
    options_.seed = replay_.seed;
    options_.seedGiven = true;
    options_.matchUser = replay_.user;
    options_.matchOpponent = replay_.opponent;
    options_.autoplay = replay_.autoplay;
    options_.versus = replay_.versus;
    options_.width = replay_.width;
    options_.height = replay_.height;
    // A data directory of its own, so the player's saved game stays as it is.
    std::string base = engine::FileUtils::temporaryDirectory() + "/rallyhawk-replay-XXXXXX";
    std::vector<char> name(base.begin(), base.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        std::fprintf(stderr, "rallyhawk: cannot replay: no temporary directory (%s)\n", base.c_str());
        return false;
    }
    replayDataDir_ = name.data();
    return true;
}

void DesktopHost::reportReplay() {
    // Said once, as soon as it is known (a window stays open on the result afterwards).
    const GameLaunch::ReplayOutcome outcome = GameLaunch::replayOutcome();
    if (replayReported_ || !outcome.ended) return;
    replayReported_ = true;
    if (outcome.diverged) std::fprintf(stderr, "rallyhawk: %s\n", outcome.message.c_str());
    else std::fprintf(stdout, "%s\n", outcome.message.c_str());
    std::fflush(outcome.diverged ? stderr : stdout);
}

void DesktopHost::configureRecorder() {
    GameLaunch::Recorder setup;
    if (replaying_) {
        setup.mode = GameLaunch::RecorderMode::Replay;
        setup.replay = replay_;
    } else if (online_) {
        // Both games record the same match: seeded as it begins with the agreed seed, the
        // other player as player 2.
        setup.mode = GameLaunch::RecorderMode::Record;
        setup.runSeeded = true;
        setup.runSeed = online_->match().seed;
        setup.directStart = false;
        setup.versus = true;
        setup.onRecorded = [this](const MatchRecording& recording) { keepRecording(recording); };
    } else if (!options_.testScene && !options_.court && options_.skillSheet.empty()) {
        setup.mode = GameLaunch::RecorderMode::Record;
        setup.runSeeded = options_.seedGiven;
        setup.runSeed = options_.seed;
        setup.directStart = options_.matchUser >= 0 || options_.autoplay || options_.versus;
        setup.autoplay = options_.autoplay;
        setup.botSeed = options_.seedGiven ? options_.seed : 1u;
        setup.versus = options_.versus;
        setup.onRecorded = [this](const MatchRecording& recording) { keepRecording(recording); };
    }
    GameLaunch::configureRecorder(std::move(setup));
}

// Called through onRecorded with a finished recording. It goes to a fixed file name in the data
// directory and, if asked for, to a second file. The two saves are independent, so a failure of
// the first does not prevent the second.
void DesktopHost::keepRecording(const MatchRecording& recording) {
    if (recording.frames <= 0) return;  // a match left before it began is not worth keeping
    std::string error;
    const std::string version = HostOptions::versionNumber();
    const std::string last = withSlash(dataDir_) + ReplayFile::lastMatchName();
    if (ReplayFile::save(last, recording, version, error))
        engine::log("replay: the last match (%d frames) is kept in %s", recording.frames, last.c_str());
    else
        engine::logWarning("replay: %s; the last match is not kept", error.c_str());
    if (options_.recordFile.empty()) return;
    if (ReplayFile::save(options_.recordFile, recording, version, error))
        engine::log("replay: recorded %d frames to %s", recording.frames, options_.recordFile.c_str());
    else
        engine::logError("replay: %s", error.c_str());
}

// Writes the dumps whose frame is negative, which prepareScript() left out. It has to run before
// the director is reset, while the last scene is still there to describe.
void DesktopHost::writeEndDumps() {
    for (const auto& d : options_.dumpAt)
        if (d.frame < 0) SceneDump::write(d.path, engine::Director::getInstance()->getTotalFrames(), activity_->calls());
}

void DesktopHost::startGame() {
    app_ = std::make_unique<GameApp>();
    app_->applicationDidFinishLaunching();
    engine::Director* director = engine::Director::getInstance();
    if (!options_.skillSheet.empty()) {
        sheetSkill_ = 0;
        GameLaunch::startSkillShowcase(sheetSkill_);
    } else if (options_.testScene) {
        director->replaceScene(HostTestScene::create());
    } else if (options_.court) {
        GameLaunch::startCourt(options_.courtBodies);
    } else if (online_) {
        // The agreed match, or first the guest's own choice of its player.
        if (online_->choiceMade()) startAgreedMatch();
        else startOnlineChoice();
    } else if (options_.matchUser >= 0 || options_.autoplay || options_.versus) {
        GameLaunch::Match match;
        match.user = options_.matchUser >= 0 ? options_.matchUser : 0;
        match.opponent = options_.matchUser >= 0 ? options_.matchOpponent : 1;
        match.autoplay = options_.autoplay;
        // The bot's own choices follow the run's seed, so a seeded run repeats exactly.
        match.botSeed = replaying_ ? replay_.botSeed : options_.seedGiven ? options_.seed : 1u;
        match.versus = options_.versus;
        GameLaunch::startMatch(match);
    }
}

bool DesktopHost::applyEvents(int frame, bool window) {
    for (const ScriptEvent& e : script_.eventsAt(frame)) {
        switch (e.kind) {
        case ScriptEvent::Kind::TouchDown: InputMapper::touchDown(e.touchId, e.x, e.y, true); break;
        case ScriptEvent::Kind::TouchMove: InputMapper::touchMove(e.touchId, e.x, e.y, true); break;
        case ScriptEvent::Kind::TouchUp: InputMapper::touchUp(e.touchId, e.x, e.y, true); break;
        case ScriptEvent::Kind::Key: InputMapper::gameKey(e.key, e.down); break;
        case ScriptEvent::Kind::Dump:
            SceneDump::write(e.path, engine::Director::getInstance()->getTotalFrames(), activity_->calls());
            break;
        case ScriptEvent::Kind::Shot:
            if (window)
                pendingShot_ = e.path;
            else
                engine::log("shot %s skipped: screenshots need a window mode (no --headless)", e.path.c_str());
            break;
        case ScriptEvent::Kind::MouseDown:
        case ScriptEvent::Kind::MouseUp: {
            SDL_Event ev{};
            ev.type = e.kind == ScriptEvent::Kind::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.x = static_cast<Sint32>(e.x);
            ev.button.y = static_cast<Sint32>(e.y);
            input().handle(ev, drawableW_, drawableH_, windowW_, windowH_);
            break;
        }
        case ScriptEvent::Kind::Keyboard:
        case ScriptEvent::Kind::Button: {
            SDL_Event ev{};
            if (e.kind == ScriptEvent::Kind::Keyboard) {
                const SDL_Keycode key = sdl().SDL_GetKeyFromName(e.path.c_str());
                if (key == SDLK_UNKNOWN) {
                    engine::logWarning("script: unknown keyboard key '%s'", e.path.c_str());
                    break;
                }
                if (window && e.down && isFullscreenKey(key, 0)) {
                    toggleFullscreen();
                    break;
                }
                ev.type = e.down ? SDL_KEYDOWN : SDL_KEYUP;
                ev.key.keysym.sym = key;
            } else {
                const SDL_GameControllerButton b = sdl().SDL_GameControllerGetButtonFromString(e.path.c_str());
                if (b == SDL_CONTROLLER_BUTTON_INVALID) {
                    engine::logWarning("script: unknown gamepad button '%s'", e.path.c_str());
                    break;
                }
                ev.type = e.down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
                ev.cbutton.button = static_cast<Uint8>(b);
            }
            input().handle(ev, drawableW_, drawableH_, windowW_, windowH_);
            break;
        }
        case ScriptEvent::Kind::Text: {
            SDL_Event ev{};
            ev.type = SDL_TEXTINPUT;
            std::snprintf(ev.text.text, sizeof ev.text.text, "%s", e.path.c_str());
            input().handle(ev, drawableW_, drawableH_, windowW_, windowH_);
            break;
        }
        case ScriptEvent::Kind::Resize:
            if (window_) {
                sdl().SDL_SetWindowFullscreen(window_, 0);
                sdl().SDL_SetWindowSize(window_, static_cast<int>(e.x), static_cast<int>(e.y));
                syncDrawableSize();
            }
            break;
        case ScriptEvent::Kind::Fullscreen:
            if (window_) toggleFullscreen();
            break;
        case ScriptEvent::Kind::Quit: return false;
        }
    }
    return true;
}

bool DesktopHost::finishedAfter(int frames) const {
    if (!options_.skillSheet.empty()) return sheetDone_;
    if (options_.frames >= 0) return frames >= options_.frames;
    // A scripted run ends after its last event's frame; a plain window runs until closed.
    if (scripted()) return frames > script_.lastFrame();
    return false;
}

// Called by the view between drawing and swapping, while the finished frame can still be read
// back.
void DesktopHost::beforePresent() {
    catchSkill();
    if (pendingShot_.empty()) return;
    const std::string path = pendingShot_;
    // Cleared before the attempt, so a shot that fails is reported once and not tried again on
    // later frames.
    pendingShot_.clear();
#ifdef RALLYHAWK_HAVE_GL_RENDERER
    // With no renderer, or one of another type, the cast gives null and the code falls through to
    // the warning.
    auto* gl = dynamic_cast<engine::GLRenderer*>(engine::Director::getInstance()->getRenderer());
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (gl && gl->readPixels(rgba, w, h) && writePng(path, rgba, w, h)) {
        engine::log("shot: %s (%dx%d)", path.c_str(), w, h);
        return;
    }
#endif
    engine::logWarning("shot: cannot write %s", path.c_str());
}

void DesktopHost::catchSkill() {
    if (sheetSkill_ < 0 || sheetDone_) return;
    if (!GameLaunch::skillShowcaseReady(sheetSkill_)) return;
    engine::Director* director = engine::Director::getInstance();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
#ifdef RALLYHAWK_HAVE_GL_RENDERER
    auto* gl = dynamic_cast<engine::GLRenderer*>(director->getRenderer());
    if (!gl || !gl->readPixels(rgba, w, h)) w = h = 0;
#endif
    if (w == 0 || !sheet_.addTile(rgba, w, h)) {
        engine::logError("skill sheet: cannot read the picture of skill %d", sheetSkill_);
        sheetDone_ = true;
        return;
    }
    engine::log("skill sheet: skill %d (%s) caught", sheetSkill_, GameLaunch::skillName(sheetSkill_));
    if (++sheetSkill_ < GameLaunch::kSkillCount) {
        GameLaunch::startSkillShowcase(sheetSkill_);
        return;
    }
    sheetDone_ = true;
    if (sheet_.write(options_.skillSheet)) engine::log("skill sheet: %s", options_.skillSheet.c_str());
    else engine::logError("skill sheet: cannot write %s", options_.skillSheet.c_str());
}

int DesktopHost::runHeadless() {
    if (!options_.skillSheet.empty()) {
        std::fprintf(stderr, "rallyhawk: --skill-sheet needs a window (SDL_VIDEODRIVER=offscreen works)\n");
        return 2;
    }
    engine::GLView view(engine::Size(static_cast<float>(options_.width), static_cast<float>(options_.height)));
    engine::GLView::setSharedOpenGLView(&view);
    // Clicks of a script land in a window of the frame's size.
    drawableW_ = windowW_ = options_.width;
    drawableH_ = windowH_ = options_.height;
    startGame();
    engine::Director* director = engine::Director::getInstance();
    // An unattended match with no frame count ends a second after the match does (until then
    // the court stays frozen and nothing else would end the run).
    // A replay ends a second after its match (or its recording) does.
    const bool untilMatchEnds = (options_.autoplay || replaying_ || online_) && options_.frames < 0 && !scripted();
    int framesAfterMatch = 0;
    double nextDue = -1.0;
    for (int frame = 0; !finishedAfter(frame) && !StartupChecks::strictFailed(); ++frame) {
        GameLaunch::beforeFrame();
        if (!applyEvents(frame, false)) break;
        // The frame's time first: a wait for the other side's keys after it is a stall.
        if (options_.paced) paceFrame(nextDue);
        if (online_) {
            // Waits (bounded) for the other side's keys of the match's next frame.
            online_->beforeFrame(true);
            const OnlinePlay::Ending ending = online_->ending();
            if (ending != OnlinePlay::Ending::None && ending != OnlinePlay::Ending::Finished) break;
        }
        GameLaunch::frameStarts();
        director->mainLoop(kFixedDelta);
        if (online_) online_->afterFrame();
        if (director->isEnding()) break;
        const bool over = replaying_ ? GameLaunch::replayOutcome().ended : GameLaunch::isMatchOver();
        if (untilMatchEnds && over && ++framesAfterMatch >= 60) break;
    }
    writeEndDumps();
    // A replay left before its end stops there: taking the match down is no verdict on it.
    if (replaying_) GameLaunch::stopReplay();
    director->reset();
    app_.reset();
    engine::GLView::setSharedOpenGLView(nullptr);
    return 0;
}

int DesktopHost::openWindow() {
    std::string missing;
    if (!SdlLibrary::load(&missing)) {
        std::fprintf(stderr, "rallyhawk: cannot open a window: %s\nTo run without one, use --headless.\n",
                     missing.c_str());
        return 2;
    }
    KeptWindow& kept = keptWindow();
    if (kept.window) {
        // The window of the run before, as the player left it (its size, fullscreen or not).
        window_ = kept.window;
        context_ = kept.context;
        offscreenDriver_ = kept.offscreenDriver;
        kept = KeptWindow();
        sdl().SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
        sdl().SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
        sdl().SDL_GetWindowSize(window_, &windowW_, &windowH_);
        return 0;
    }
    // Gamepads join after the first frame (openDevices): what the first frame needs comes first.
    if (sdl().SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr,
                     "rallyhawk: cannot open a window: %s\n"
                     "Is a display available (DISPLAY or WAYLAND_DISPLAY)? To run without one, use --headless.\n",
                     sdl().SDL_GetError());
        return 2;
    }
    // SDL falls back to its offscreen driver when there is no display; a player who did not
    // ask for that would get an invisible game, so say what is wrong instead.
    const char* driver = sdl().SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    offscreenDriver_ = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (offscreenDriver_ && !(asked && *asked)) {
        std::fprintf(stderr,
                     "rallyhawk: no display found (no X11 or Wayland session). To run without a window, use\n"
                     "--headless; to render without a display, set SDL_VIDEODRIVER=offscreen.\n");
        sdl().SDL_Quit();
        return 2;
    }
    sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    sdl().SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    sdl().SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = options_.width, h = options_.height;
    SDL_Rect screen;
    if (options_.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Made at the screen's size as well: without a window manager (a kiosk, a virtual X
        // server) nobody else would make the window cover the screen.
        if (sdl().SDL_GetDisplayBounds(0, &screen) == 0) {
            x = screen.x;
            y = screen.y;
            w = screen.w;
            h = screen.h;
        }
    }
    SDL_Window* window = sdl().SDL_CreateWindow("Rally Hawk", x, y, w, h, flags);
    // Leaving a fullscreen start gives the window the size asked for, centred.
    windowedRect_ = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width, options_.height};
    SDL_GLContext context = window ? sdl().SDL_GL_CreateContext(window) : nullptr;
    if (!window || !context) {
        std::fprintf(stderr,
                     "rallyhawk: cannot open a window with OpenGL ES 2: %s\n"
                     "Is a display available? To run without one, use --headless.\n",
                     sdl().SDL_GetError());
        if (window) sdl().SDL_DestroyWindow(window);
        sdl().SDL_Quit();
        return 2;
    }
    sdl().SDL_GL_SetSwapInterval(1);
    WindowIcon::apply(window);
    window_ = window;
    context_ = context;
    sdl().SDL_GL_GetDrawableSize(window, &drawableW_, &drawableH_);
    sdl().SDL_GetWindowSize(window, &windowW_, &windowH_);
    return 0;
}

void DesktopHost::openDevices() {
    KeyBindings::writeDefaults(bindingsToWrite_);
    bindingsToWrite_.clear();
    // Pads already plugged in arrive as device events, which the input mapper opens.
    if (sdl().SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::logWarning("gamepads: %s; playing with the keyboard and the mouse", sdl().SDL_GetError());
    if (sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        auto backend = std::make_unique<SdlMixerAudioBackend>();
        if (backend->open()) engine::SoundPlayer::getInstance().setBackend(std::move(backend));
    } else {
        engine::logWarning("sound: %s; playing silently", sdl().SDL_GetError());
    }
}

bool DesktopHost::pumpEvents() {
    SDL_Event event;
    bool quit = false;
    while (sdl().SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            quit = true;
            windowClosed_ = true;
        } else if (event.type == SDL_KEYDOWN && !event.key.repeat &&
                   isFullscreenKey(event.key.keysym.sym, event.key.keysym.mod)) {
            toggleFullscreen();
        } else if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                syncDrawableSize();
            } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                engine::Director::getInstance()->getTouchDispatcher()->cancelAllTouches();
                app_->applicationDidEnterBackground();
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                app_->applicationWillEnterForeground();
            }
        } else if (!replaying_ || GameLaunch::replayOutcome().ended) {
            // A replay takes no input while the recording plays; once it has ended, its
            // result screen answers again (its arrows end the replay).
            input().handle(event, drawableW_, drawableH_, windowW_, windowH_);
        } else if (event.type == SDL_KEYDOWN && !event.key.repeat && isBackKey(event.key.keysym.sym)) {
            // The Back key leaves a replay at any moment, as its sign says.
            quit = true;
        }
    }
    syncDrawableSize();
    return !quit;
}

void DesktopHost::FramePacer::start() {
    ticksPerSecond = static_cast<double>(sdl().SDL_GetPerformanceFrequency());
    ticksPerFrame = ticksPerSecond * kFixedDelta;
    nextDue = static_cast<double>(sdl().SDL_GetPerformanceCounter());
}

void DesktopHost::FramePacer::waitForTurn() {
    // A window that stalled (dragged, minimised) starts counting again instead of rushing to
    // catch up.
    // Online, the frame just run may move this one later (see OnlinePlay::paceSlackMs).
    if (online) nextDue += online->paceSlackMs() * ticksPerSecond / 1000.0;
    const double now = static_cast<double>(sdl().SDL_GetPerformanceCounter());
    if (now - nextDue > ticksPerSecond / 4.0) nextDue = now;
    while (static_cast<double>(sdl().SDL_GetPerformanceCounter()) < nextDue) {
        const double waitMs = (nextDue - static_cast<double>(sdl().SDL_GetPerformanceCounter())) * 1000.0 / ticksPerSecond;
        // Online, the wait watches the network.
        if (online) online->idle(waitMs);
        else sdl().SDL_Delay(waitMs > 2.0 ? static_cast<Uint32>(waitMs - 1.0) : 0);
    }
    nextDue += ticksPerFrame;
}

int DesktopHost::runWindowed() {
    // --frame-times: every frame's time, with the gap since the frame before ended.
    FrameTimeLog frameTimes;
    if (!options_.frameTimesFile.empty()) {
        std::string error;
        if (!frameTimes.open(options_.frameTimesFile, error)) {
            std::fprintf(stderr, "rallyhawk: %s\n", error.c_str());
            return 64;
        }
    }
    if (const int failed = openWindow(); failed != 0) return failed;
    input();  // the key bindings, read (and their warnings shown) as the window opens

    engine::Director* director = engine::Director::getInstance();
    director->setFrameCostTiming(true);  // for the report of slow frames
#ifdef RALLYHAWK_HAVE_GL_RENDERER
    director->setRenderer(std::make_unique<engine::GLRenderer>());
    const bool hostClears = false;
#else
    const bool hostClears = true;
#endif

    // Only a window system's swap waits for the frame it presents.
    SdlGLView view(window_, engine::Size(static_cast<float>(drawableW_), static_cast<float>(drawableH_)), this,
                   offscreenDriver_);
    view_ = &view;
    engine::GLView::setSharedOpenGLView(&view);
    int onlineRefused = 0;
    // The wait for the other player takes a pad's button too.
    bool devicesOpen = false;
    if (options_.online()) {
        devicesOpen = true;
        openDevices();
    }
    const bool onlineAgreed = !options_.online() || runOnlineWait(onlineRefused);
    if (onlineAgreed) startGame();
    // Every frame is 1/60 s of game time, so every match can be replayed exactly. A player's
    // window is paced by the clock to 60 frames a second whatever the screen's refresh rate;
    // automated runs (a frame count, a script, the skill sheet) and windows no one looks at
    // (the offscreen driver) go as fast as they can.
    const bool automated = options_.frames >= 0 || scripted() || !options_.skillSheet.empty();
    const bool paced = !automated && !offscreenDriver_;
    // A replay no one watches ends a second after its match; on a screen it stays until closed.
    const bool untilMatchEnds = replaying_ && !paced && options_.frames < 0;
    int framesAfterMatch = 0;
    FramePacer pacer;
    pacer.online = online_.get();
    pacer.start();
    const double ticksPerSecond = pacer.ticksPerSecond;
    Uint64 lastFrameEnd = 0;
    // The longest frame after the first (which loads the game), for the log's summary.
    double longestMs = 0.0;
    int longestFrame = -1, framesRun = 0;
    bool menuShown = false;
    bool quit = !onlineAgreed;
    int eventsApplied = -1, pacedFrame = -1;
    int framesSinceOnlineEnd = 0;
    for (int frame = 0; !quit && !finishedAfter(frame) && !StartupChecks::strictFailed(); ++frame) {
        // Everything delivered from here to the frame's update is the frame's host input
        // (a replay presses its own here).
        GameLaunch::beforeFrame();
        if (!pumpEvents()) break;
        // A frame held back online is tried again: its events are applied once.
        if (frame != eventsApplied && !applyEvents(frame, true)) break;
        eventsApplied = frame;
        // The frame's time first (once, however often the frame is tried).
        if (paced && pacedFrame != frame) pacer.waitForTurn();
        pacedFrame = frame;
        if (online_) {
            // A guest choosing its player: the choice goes to the host and the match begins.
            if (!followOnlineChoice()) break;
            showOnlineOverlay();
            // Not before the other side's keys for the match's next frame are in; the loop
            // goes round (reading the window's events) without counting a frame.
            if (!online_->beforeFrame(false)) {
                online_->idle(1.0, false);
                --frame;
                continue;
            }
        }
        GameLaunch::frameStarts();
        const Uint64 now = sdl().SDL_GetPerformanceCounter();

        if (hostClears) {
            glViewport(0, 0, drawableW_, drawableH_);
            glClearColor(0.f, 0.f, 0.f, 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        if (director->isAnimating())
            director->mainLoop(kFixedDelta);
        else
            sdl().SDL_Delay(16);
        // The first frame is on the screen: now the sound device and the gamepads, well before
        // the loading screen's first step preloads the sounds.
        if (!devicesOpen) {
            devicesOpen = true;
            openDevices();
        }
        if (online_) {
            online_->afterFrame();
            // Once the online match has ended and its screens are left, the run closes: what
            // follows would be played on the match's own data.
            const OnlinePlay::Ending ending = online_->ending();
            const bool present = GameLaunch::matchState().present;
            if (ending != OnlinePlay::Ending::None && online_->matchBegan() && !present) quit = true;
            // A match that ends otherwise (the other side gone, the two games apart) stands
            // still behind its message; chosen in the menus, or before the match began, the
            // run goes back after a few seconds.
            if (ending != OnlinePlay::Ending::None && ending != OnlinePlay::Ending::Finished &&
                (options_.fromMenus || !online_->matchBegan()) && ++framesSinceOnlineEnd > kOnlineEndFrames)
                quit = true;
        }
        if (!menuShown && GameLaunch::mainMenuShowing()) {
            menuShown = true;
            // What start-up benchmarks wait for: the main menu's first frame is on the screen.
            engine::log("first menu frame drawn (frame %d)", frame);
        }
        if (director->isEnding()) quit = true;
        if (replaying_) reportReplay();
        if (untilMatchEnds && GameLaunch::replayOutcome().ended && ++framesAfterMatch >= 60) quit = true;
        // From the frame's clock reading to its end: update, draw, present and the finish.
        const Uint64 end = sdl().SDL_GetPerformanceCounter();
        const double ms = (end - now) * 1000.0 / ticksPerSecond;
        ++framesRun;
        if (frameTimes.isOpen()) {
            const engine::Director::FrameCost& cost = director->getLastFrameCost();
            const double gapMs = lastFrameEnd ? (end - lastFrameEnd) * 1000.0 / ticksPerSecond : -1.0;
            frameTimes.frame(frame, shownScreen(director), ms, cost.updateMs, cost.drawMs, cost.presentMs, gapMs);
        }
        lastFrameEnd = end;
        if (frame > 0 && ms > 50.0) {
            const engine::Director::FrameCost& cost = director->getLastFrameCost();
            engine::log("slow frame %d: %.1f ms (%s: update %.1f, draw %.1f, present %.1f)", frame, ms,
                        shownScreen(director), cost.updateMs, cost.drawMs, cost.presentMs);
        }
        if (frame > 0 && ms > longestMs) {
            longestMs = ms;
            longestFrame = frame;
        }
    }
    engine::log("frame times: %d frames, longest %.1f ms at frame %d", framesRun, longestMs, longestFrame);
    writeEndDumps();

    // A replay left before its end stops there: taking the match down is no verdict on it.
    if (replaying_) GameLaunch::stopReplay();
    director->reset();
    app_.reset();
    director->setRenderer(nullptr);
    engine::GLView::setSharedOpenGLView(nullptr);
    view_ = nullptr;
    for (engine::Node** node : {&onlineCorner_, &onlineBanner_})
        if (*node) {
            (*node)->release();
            *node = nullptr;
        }
    // A run that another follows (the menus' online match, and the menus after it) leaves
    // its window open for it.
    HostOptions following;
    if (nextRun(following) && !following.headless) keepWindow();
    else closeWindow();
    return onlineAgreed ? 0 : onlineRefused;
}

DesktopHost::KeptWindow& DesktopHost::keptWindow() {
    static KeptWindow kept;
    return kept;
}

void DesktopHost::keepWindow() {
    Audio::destroyInstance();
    engine::SoundPlayer::getInstance().setBackend(nullptr);
    sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    KeptWindow& kept = keptWindow();
    kept.window = window_;
    kept.context = context_;
    kept.offscreenDriver = offscreenDriver_;
    window_ = nullptr;
    context_ = nullptr;
}

void DesktopHost::closeWindow() {
    Audio::destroyInstance();
    engine::SoundPlayer::getInstance().setBackend(nullptr);
    sdl().SDL_GL_DeleteContext(context_);
    sdl().SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    sdl().SDL_Quit();
}

void DesktopHost::syncDrawableSize() {
    if (!window_ || !view_) return;
    int dw = 0, dh = 0, ww = 0, wh = 0;
    sdl().SDL_GL_GetDrawableSize(window_, &dw, &dh);
    sdl().SDL_GetWindowSize(window_, &ww, &wh);
    windowW_ = ww;
    windowH_ = wh;
    if (dw <= 0 || dh <= 0 || (dw == drawableW_ && dh == drawableH_ &&
                               view_->getFrameSize().width == static_cast<float>(dw) &&
                               view_->getFrameSize().height == static_cast<float>(dh)))
        return;
    drawableW_ = dw;
    drawableH_ = dh;
    view_->setFrameSize(engine::Size(static_cast<float>(dw), static_cast<float>(dh)));
    engine::log("window: drawable %dx%d, window %dx%d", dw, dh, ww, wh);
}

bool DesktopHost::isFullscreenKey(int keycode, unsigned modifiers) {
    if (keycode == SDLK_F11) return true;
    // KMOD_ALT covers the left and the right Alt key.
    return (keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) != 0;
}

bool DesktopHost::isBackKey(int keycode) const {
    if (!input_) return false;
    const std::vector<BoundAction> actions = input_->bindings().actionsForKey(keycode);
    return std::find(actions.begin(), actions.end(), BoundAction::Back) != actions.end();
}

void DesktopHost::toggleFullscreen() {
    if (!window_) return;
    const bool full = (sdl().SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!full) {
        // Remember the window's place, and cover the screen even without a window manager.
        sdl().SDL_GetWindowPosition(window_, &windowedRect_.x, &windowedRect_.y);
        sdl().SDL_GetWindowSize(window_, &windowedRect_.w, &windowedRect_.h);
        SDL_Rect screen;
        if (sdl().SDL_GetDisplayBounds(std::max(0, sdl().SDL_GetWindowDisplayIndex(window_)), &screen) == 0) {
            sdl().SDL_SetWindowPosition(window_, screen.x, screen.y);
            sdl().SDL_SetWindowSize(window_, screen.w, screen.h);
        }
    }
    if (sdl().SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        engine::logWarning("cannot %s fullscreen: %s", full ? "leave" : "enter", sdl().SDL_GetError());
    if (full && windowedRect_.w > 0) {
        sdl().SDL_SetWindowSize(window_, windowedRect_.w, windowedRect_.h);
        sdl().SDL_SetWindowPosition(window_, windowedRect_.x, windowedRect_.y);
    }
    syncDrawableSize();
}

void DesktopHost::shutDown() {
    OnlineLobby::setCurrent(nullptr);
    lobby_.reset();
    Audio::destroyInstance();
    PlatformActivity::setCurrent(nullptr);
    activity_.reset();
}
