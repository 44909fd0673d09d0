// DesktopHostOnline.cpp: the desktop host's side of online play: agreeing on the match
// (in a window, on a screen that says what it waits for), the match's own data directory, the
// menus' choice of an online run and the way back to them, the gold of a win, the corner's
// ping and delay, and the pacing that keeps reading the network while a frame waits its turn.
// The frame loops themselves are in DesktopHost.cpp.
#include "hosts/desktop/DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/GameApp.h"
#include "app/GameLaunch.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/nodes/Scene.h"
#include "engine/render/GLView.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "hosts/desktop/InputMapper.h"
#include "hosts/desktop/ReplayFile.h"
#include "hosts/desktop/ResourceLocator.h"
#include "hosts/desktop/online/ContentHash.h"
#include "hosts/desktop/online/DesktopLobby.h"
#include "hosts/desktop/online/LanDiscovery.h"
#include "hosts/desktop/online/OnlineLink.h"
#include "hosts/desktop/online/OnlinePlay.h"
#include "hosts/desktop/SdlLibrary.h"

namespace {
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}
}  // namespace

void DesktopHost::paceFrame(double& nextDue) {
    using Clock = std::chrono::steady_clock;
    const double now = std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
    // Online, the frame just run may move this one later (see OnlinePlay::paceSlackMs).
    if (online_ && nextDue >= 0.0) nextDue += online_->paceSlackMs();
    if (nextDue < 0.0 || now - nextDue > 250.0) nextDue = now;
    while (true) {
        const double left =
            nextDue - std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
        if (left <= 0.0) break;
        // Online, the wait watches the network.
        if (online_) online_->idle(left);
        else if (left > 2.0) std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>((left - 1.0) * 1000.0)));
    }
    nextDue += kFixedDelta * 1000.0;
}

bool DesktopHost::nextRun(HostOptions& next) const {
    if (windowClosed_) return false;
    // The player's settings go on; automation (a script, a frame count, dumps and shots)
    // belonged to the run that was asked for.
    HostOptions settings = launch_;
    settings.scriptFile.clear();
    settings.frames = -1;
    settings.dumpAt.clear();
    settings.shotAt.clear();
    if (chosen_.asked) {
        next = settings;
        next.onlineHost = chosen_.host;
        next.onlineJoin.clear();
        // The host's character is the online screen's; a guest chooses on its selection
        // screen once it has joined.
        if (chosen_.host && chosen_.character >= 0 && chosen_.character <= 9) next.character = chosen_.character;
        if (!chosen_.host) {
            std::string name;
            uint16_t port = 0;
            if (!OnlineLink::splitAddress(chosen_.address, name, port)) return false;
            next.onlineJoin = name;
            next.onlinePort = port;
        }
        next.fromMenus = true;
        return true;
    }
    // An online match chosen in the menus leads back to them (also when none came about).
    if (options_.fromMenus) {
        next = settings;
        next.onlineHost = false;
        next.onlineJoin.clear();
        next.fromMenus = false;
        return true;
    }
    return false;
}

bool DesktopHost::runOnlineWait(int& code) {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::sharedOpenGLView();
    director->setOpenGLView(view);
    const engine::Size frame = view->getFrameSize();
    const engine::Size design = GameApp::designResolutionFor(frame.width, frame.height);
    view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ShowAll);
    engine::Scene* waiting = engine::Scene::create();
    const std::string what =
        options_.onlineHost ? "Waiting for a player on UDP port " + std::to_string(options_.onlinePort) + "..."
                            : "Joining " + (options_.joinLan ? std::string("a game on this network")
                                                             : options_.onlineJoin + ":" + std::to_string(options_.onlinePort)) +
                                  "...";
    engine::LabelTTF* line = nullptr;
    engine::LabelTTF* hint = nullptr;
    bool cancelled = false;
    if (waiting) {
        line = engine::LabelTTF::create(what, "", 34.f);
        if (line) {
            line->setPosition(engine::Vec2(design.width / 2.f, design.height / 2.f + 40.f));
            waiting->addChild(line);
        }
        hint = engine::LabelTTF::create(" ", "", 22.f);
        if (hint) {
            hint->setPosition(engine::Vec2(design.width / 2.f, design.height / 2.f - 20.f));
            hint->setColor(engine::Color3B(180, 190, 210));
            waiting->addChild(hint);
        }
        // Cancel: a click, Enter on it, Escape or closing the window.
        engine::LabelTTF* normal = engine::LabelTTF::create("Cancel", "", 32.f);
        engine::LabelTTF* chosen = engine::LabelTTF::create("Cancel", "", 32.f);
        if (normal && chosen) {
            chosen->setColor(engine::Color3B(255, 214, 64));
            if (engine::MenuItemSprite* cancel =
                    engine::MenuItemSprite::create(normal, chosen, [&cancelled](engine::Ref*) { cancelled = true; })) {
                cancel->setPosition(engine::Vec2(design.width / 2.f, design.height / 2.f - 110.f));
                if (engine::Menu* menu = engine::Menu::create(cancel, nullptr)) {
                    menu->setPosition(engine::Vec2());
                    menu->setFocusStart(cancel);
                    waiting->addChild(menu);
                }
            }
        }
        director->runWithScene(waiting);
    }
    // Every wait is bounded: the hint counts down what is left of it.
    using Clock = std::chrono::steady_clock;
    const double firstWait = options_.onlineWait > 0 ? options_.onlineWait : 300.0;
    auto waitEnds = Clock::now() + std::chrono::duration<double>(firstWait);
    int shownLeft = -1;
    auto say = [&](const std::string& text) {
        if (line) line->setString(text);
        // The other player's choice has a wait of its own.
        waitEnds = Clock::now() + std::chrono::duration<double>(kChoiceSeconds);
    };
    // Drawn, and the window's events read (the Cancel among them), every few milliseconds
    // while the network waits.
    const bool agreed = prepareOnline(
        code,
        [&] {
            SDL_Event event;
            while (sdl().SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) {
                    windowClosed_ = true;
                    return false;
                }
                if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) {
                    cancelled = true;
                    return false;
                }
                if (event.type == SDL_WINDOWEVENT) syncDrawableSize();
                else input().handle(event, drawableW_, drawableH_, windowW_, windowH_);
            }
            if (cancelled) return false;
            const int left = static_cast<int>(std::chrono::duration<double>(waitEnds - Clock::now()).count());
            if (hint && left != shownLeft && left >= 0) {
                shownLeft = left;
                char text[96];
                std::snprintf(text, sizeof text, "gives up in %d:%02d  -  Escape or Cancel stops", left / 60, left % 60);
                hint->setString(text);
            }
            director->mainLoop(kFixedDelta);
            return true;
        },
        say);
    // No match: the window says why for a few seconds (any key or click goes on at once),
    // unless the player stopped the wait.
    if (!agreed && !windowClosed_ && !cancelled && !onlineError_.empty() && waiting) {
        waiting->removeAllChildren();
        if (engine::LabelTTF* why = engine::LabelTTF::create(onlineError_, "", 28.f)) {
            why->setPosition(engine::Vec2(design.width / 2.f, design.height / 2.f));
            waiting->addChild(why);
        }
        for (int frames = 0; frames < 240; ++frames) {
            SDL_Event event;
            bool onward = false;
            while (sdl().SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) windowClosed_ = true;
                if (event.type == SDL_QUIT || event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN ||
                    event.type == SDL_CONTROLLERBUTTONDOWN)
                    onward = true;
            }
            if (onward) break;
            director->mainLoop(kFixedDelta);
            sdl().SDL_Delay(16);
        }
    }
    director->reset();
    if (agreed) configureRecorder();
    return agreed;
}

bool DesktopHost::prepareOnline(int& code, std::function<bool()> keepWaiting, std::function<void(const std::string&)> say) {
    code = OnlinePlay::kExitNoMatch;
    // This side's player as the saved game has it (the saved game is not touched after this).
    OnlineMessage::Side mine;
    {
        const GameLaunch::Player saved = GameLaunch::savedPlayer();
        mine.character = static_cast<uint8_t>(options_.character >= 0 ? options_.character : std::clamp(saved.character, 0, 9));
        for (int kind = 0; kind < 5; ++kind) mine.equip[kind] = static_cast<uint8_t>(std::clamp(saved.equip[kind], 0, 99));
        GameLaunch::closeGameData();
    }
    const std::string resources = options_.resourcesDir.empty() ? ResourceLocator::defaultResources() : options_.resourcesDir;
    OnlinePlay::Setup setup;
    std::string error;
    if (!ContentHash::ofTree(resources, setup.contentHash, error)) {
        std::fprintf(stderr, "rallyhawk: online: %s\n", error.c_str());
        onlineError_ = error;
        return false;
    }
    setup.hosting = options_.onlineHost;
    setup.address = options_.onlineJoin;
    setup.port = static_cast<uint16_t>(options_.onlinePort);
    if (options_.joinLan) {
        // The first game of this version that answers.
        const std::vector<LanDiscovery::Game> games =
            LanDiscovery::find(options_.lanBroadcast, setup.port, 1500, error);
        const auto same = std::find_if(games.begin(), games.end(), [](const LanDiscovery::Game& g) {
            return g.gameVersion == HostOptions::versionNumber();
        });
        if (same == games.end()) {
            onlineError_ = !error.empty()    ? error
                           : games.empty() ? "no game is hosted on the local network"
                                           : "the games hosted on the local network are of other versions";
            std::fprintf(stderr, "rallyhawk: online: %s\n", onlineError_.c_str());
            return false;
        }
        setup.address = same->address;
        setup.port = same->port;
    }
    setup.gameVersion = HostOptions::versionNumber();
    setup.replayFormat = ReplayFile::kFormat;
    setup.mine = mine;
    // A guest in a window chooses its player on its own selection screen once it has joined,
    // unless the command line gave the character (or the bot plays).
    setup.chooseLater = !options_.headless && !options_.onlineHost && !options_.autoplay && options_.character < 0;
    setup.seed = options_.seedGiven ? options_.seed
                                    : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    setup.frameWidth = options_.width;
    setup.frameHeight = options_.height;
    setup.waitSeconds = options_.onlineWait > 0 ? options_.onlineWait : options_.headless ? 60 : 300;
    setup.choiceSeconds = kChoiceSeconds;
    // A host in a window shows the other player's choice a moment before the match.
    setup.showChoiceMs = options_.headless ? 0.0 : 1500.0;
    setup.keepWaiting = std::move(keepWaiting);
    setup.say = std::move(say);
    setup.bot = options_.autoplay;
    setup.botSeed = setup.seed ^ (setup.hosting ? 0x51u : 0xA7u);
    online_ = std::make_unique<OnlinePlay>();
    std::string message;
    if (!online_->agree(setup, message, code)) {
        std::fprintf(stderr, "rallyhawk: online: %s\n", message.c_str());
        onlineError_ = message;
        return false;
    }
    // Both games play at the hosting game's design resolution.
    const OnlineMessage& m = online_->match();
    GameApp::setDesignFrame(m.frameWidth, m.frameHeight);
    if (options_.headless) {
        options_.width = m.frameWidth;
        options_.height = m.frameHeight;
    }
    input().setKeyTap([this](engine::GameKey key, bool down) { return online_ && online_->key(key, down); });
    input().setTouchGate([this](float x, float y) { return !online_ || online_->touchesOpen(x, y); });
    // A guest that chooses on its selection screen does so on its own saved game; the match
    // data follows the choice.
    if (!online_->choiceMade()) return true;
    if (!enterMatchData()) {
        online_->leave();
        return false;
    }
    return true;
}

bool DesktopHost::enterMatchData() {
    // The match runs in a data directory of its own: nothing of it reaches the saved game
    // but the gold of a win and the replay.
    std::string base = engine::FileUtils::temporaryDirectory() + "/rallyhawk-online-XXXXXX";
    std::vector<char> name(base.begin(), base.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        std::fprintf(stderr, "rallyhawk: online: no temporary directory (%s)\n", base.c_str());
        onlineError_ = "no temporary directory for the match";
        return false;
    }
    GameLaunch::closeGameData();
    onlineDataDir_ = name.data();
    engine::FileUtils::getInstance().setWritablePath(withSlash(onlineDataDir_));
    engine::UserDefault::reset();
    return true;
}

void DesktopHost::startAgreedMatch() {
    // The agreed match, in the match's own data directory, through the loading screen: the
    // host's player on the left in what it wears, the guest's on the right in what it wears.
    const OnlineMessage& m = online_->match();
    GameLaunch::Player left, right;
    left.character = m.host.character;
    right.character = m.guest.character;
    for (int kind = 0; kind < 5; ++kind) {
        left.equip[kind] = m.host.equip[kind];
        right.equip[kind] = m.guest.equip[kind];
    }
    GameLaunch::startOnlineMatch(left, right, m.score, m.firstPlay);
}

void DesktopHost::startOnlineChoice() {
    GameLaunch::startOnlineChoice(online_->match().host.character, [this](const GameLaunch::Player& player) {
        // Taken up at the next frame, outside the screen's own call.
        choiceToSend_ = player;
        choiceWaiting_ = true;
    });
}

bool DesktopHost::followOnlineChoice() {
    if (!online_ || online_->choiceMade()) return true;
    // The other side gone while this one chooses: its message stands over the selection a
    // few seconds (the frame loop ends the run then); a choice made now goes nowhere.
    if (online_->ending() != OnlinePlay::Ending::None) choiceWaiting_ = false;
    if (choiceWaiting_) {
        choiceWaiting_ = false;
        OnlineMessage::Side side;
        side.character = static_cast<uint8_t>(std::clamp(choiceToSend_.character, 0, 9));
        for (int kind = 0; kind < 5; ++kind) side.equip[kind] = static_cast<uint8_t>(std::clamp(choiceToSend_.equip[kind], 0, 99));
        online_->choose(side);
        if (!enterMatchData()) {
            online_->leave();
            return false;
        }
        startAgreedMatch();
        return true;
    }
    // Back out of the selection screen (to the menu): the other player is told, and the run
    // goes back to the menus.
    if (GameLaunch::mainMenuShowing()) {
        std::fprintf(stdout, "online: you left before the match began\n");
        std::fflush(stdout);
        return false;
    }
    return true;
}

int DesktopHost::findGames() {
    std::string error;
    const uint16_t port = static_cast<uint16_t>(options_.onlinePort);
    const int waitMs = options_.onlineWait > 0 ? options_.onlineWait * 1000 : 1500;
    const std::vector<LanDiscovery::Game> games = LanDiscovery::find(options_.lanBroadcast, port, waitMs, error);
    if (!error.empty()) {
        std::fprintf(stderr, "rallyhawk: %s\n", error.c_str());
        return OnlinePlay::kExitNoMatch;
    }
    for (const LanDiscovery::Game& g : games)
        std::printf("%s:%u  Rally Hawk %s  character %d%s\n", g.address.c_str(), static_cast<unsigned>(g.port),
                    g.gameVersion.c_str(), g.character,
                    g.gameVersion == HostOptions::versionNumber() ? "" : "  (another version)");
    if (games.empty()) std::printf("no game is hosted on the local network\n");
    std::fflush(stdout);
    return games.empty() ? OnlinePlay::kExitNoMatch : 0;
}

void DesktopHost::finishOnline() {
    online_->leave();
    GameLaunch::stopOnlineChoice();
    const bool headless = options_.headless;
    if (headless) std::fprintf(stdout, "%s\n", online_->statsReport().c_str());
    else engine::log("%s", online_->statsReport().c_str());
    std::error_code ec;
    if (!onlineDataDir_.empty()) std::filesystem::remove_all(onlineDataDir_, ec);
    onlineDataDir_.clear();
    engine::FileUtils::getInstance().setWritablePath(withSlash(dataDir_));
    engine::UserDefault::reset();
    GameApp::setDesignFrame(0.f, 0.f);
    if (!online_->localWon()) return;
    // A win pays gold as a match of the ladder does; nothing else of the saved game changes.
    const unsigned mix = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    const int gold = 75 + static_cast<int>(mix % 25u);
    int total = 0;
    if (GameLaunch::payGold(gold, total)) std::fprintf(stdout, "online: you won %d gold (now %d)\n", gold, total);
    else std::fprintf(stderr, "rallyhawk: online: the %d gold of the win could not be saved\n", gold);
    std::fflush(stdout);
    GameLaunch::closeGameData();
}

void DesktopHost::showOnlineOverlay() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    auto place = [scene](engine::Node*& node, float size) {
        if (!node) {
            node = engine::LabelTTF::create("", "", size);
            if (!node) return false;
            node->retain();
        }
        if (node->getParent() != scene) {
            node->removeFromParent();
            scene->addChild(node, 100000);
        }
        return true;
    };
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (place(onlineCorner_, 18.f)) {
        auto* label = static_cast<engine::LabelTTF*>(onlineCorner_);
        label->setString(online_->cornerText());
        label->setAnchorPoint(engine::Vec2(0.f, 0.f));
        label->setPosition(engine::Vec2(8.f, 6.f));
    }
    const OnlinePlay::Ending ending = online_->ending();
    if (ending != OnlinePlay::Ending::None && ending != OnlinePlay::Ending::Finished && place(onlineBanner_, 30.f)) {
        auto* label = static_cast<engine::LabelTTF*>(onlineBanner_);
        label->setString(online_->endMessage());
        label->setPosition(engine::Vec2(win.width / 2.f, win.height / 2.f));
    }
}

