// SoakMatch.cc: one unattended, seeded, headless match for the soak run (scripts/soak.sh).
//
//   rallyhawk_soak USER OPPONENT SEED DATA_DIR
//
// Plays USER's character (driven by the built-in bot) against the computer's OPPONENT with
// the real content, exactly as `rallyhawk --headless --seed SEED --match USER:OPPONENT
// --autoplay` does, and prints one line:
//
//   soak user=U opponent=O seed=S over=1 winner=2 rounds=1:2 points=13 frames=9512
//        longest_point_s=11.93 longest_point_end=4410 hang=0 result=1 after=select
//        draws_start=24 draws_end=21 texbytes_start=... texbytes_end=... rss_start_kb=...
//        rss_end_kb=...
//
// After the match the run goes on through the real screens as a player would: the result
// screen (and the unlock screen before it when the win unlocks a character) until its
// buttons are in, then the next match through the loading layer after a win (its first
// second is played), or back to the character selection through the loading screen after a
// loss ("after=next" or "after=select"; "after=none" when that screen never came). The
// renderer's draw calls and resident texture bytes, and the process's resident memory, are
// read on the match's first frame and at the very end.
//
// A point is the time from the match start or the last decided point to the next one (the
// frame it ended at is given too, to look at it with --dump-at); a
// point longer than 60 s of game time counts as a hang and ends the match there (exit
// status 3). The exit status is 0 for a finished match.
#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <string>

#include "services/Audio.h"
#include "hosts/desktop/DesktopActivity.h"
#include "app/GameApp.h"
#include "services/PlatformActivity.h"
#include "engine/core/Director.h"
#include "engine/ui/MenuItem.h"
#include "engine/render/Renderer.h"
#include "engine/nodes/Scene.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/core/Language.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "match/GameScene.h"
#include "Shared/GameRandom.h"
#include "screens/MatchStarter.h"
#include "screens/OverLayer.h"

namespace {

constexpr float kDelta = 1.f / 60.f;
constexpr int kHangFrames = 60 * 60;        // 60 s of game time without a point
constexpr int kMaxFrames = 60 * 60 * 30;    // half an hour of game time in all

bool parse(const char* text, long low, long high, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end && *end == '\0' && out >= low && out <= high;
}

// Depth-first, the root included.
engine::Node* findByClass(engine::Node* node, const std::string& className) {
    if (!node) return nullptr;
    if (className == node->className()) return node;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = findByClass(child, className)) return found;
    return nullptr;
}

// A finger down and up on a button's position, as the player's tap.
void tapButton(engine::Node* button) {
    const engine::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
    const engine::TouchPoint p{0, at};
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->touchesBegan(&p, 1, engine::TouchSpace::DesignPoints);
    touches->touchesEnded(&p, 1, engine::TouchSpace::DesignPoints);
}

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * 4;
}

struct Counters {
    unsigned draws = 0;
    size_t textureBytes = 0;
    long rssKb = 0;
};

Counters readCounters() {
    Counters c;
    if (const engine::Renderer* r = engine::Director::getInstance()->getRenderer()) {
        c.draws = r->lastFrameStats().drawCalls;
        c.textureBytes = r->residentTextureBytes();
    }
    c.rssKb = residentKb();
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    long user = 0, opponent = 0, seed = 0;
    if (argc != 5 || !parse(argv[1], 0, 9, user) || !parse(argv[2], 0, 9, opponent) ||
        !parse(argv[3], 0, 2147483647L, seed)) {
        std::fprintf(stderr, "usage: %s USER OPPONENT SEED DATA_DIR (characters 0 to 9)\n", argv[0]);
        return 64;
    }
    engine::setLogQuiet(true);
    GameRandom::seedAll(static_cast<unsigned>(seed));
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSearchPaths({RALLYHAWK_RESOURCES_DIR "/"});
    files.setWritablePath(argv[4]);
    engine::setCurrentLanguage(engine::LanguageType::English);
    DesktopActivity activity;
    PlatformActivity::setCurrent(&activity);

    int frames = 0, points = 0, sincePoint = 0, longest = 0, longestEnd = 0;
    bool hang = false;
    int marker = 0;
    auto onPoint = [&](engine::Ref*) {
        ++points;
        if (sincePoint > longest) {
            longest = sincePoint;
            longestEnd = frames;
        }
        sincePoint = 0;
    };
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    centre.addObserver(&marker, "PLAYER1WIN", onPoint);
    centre.addObserver(&marker, "PLAYER2WIN", onPoint);

    engine::GLView view(engine::Size(1136.f, 640.f));
    engine::GLView::setSharedOpenGLView(&view);
    int rounds1 = 0, rounds2 = 0;
    bool over = false, result = false;
    const char* after = "none";
    Counters startCounters, endCounters;
    {
        GameApp app;
        app.applicationDidFinishLaunching();
        engine::Director* director = engine::Director::getInstance();
        if (engine::Scene* match = MatchStarter::scene(static_cast<int>(user), static_cast<int>(opponent), true,
                                                       static_cast<unsigned>(seed)))
            director->replaceScene(match);
        Counters start, end;
        for (; frames < kMaxFrames; ++frames) {
            director->mainLoop(kDelta);
            if (frames == 60) start = readCounters();  // the match drawn, its first second in
            if (MatchStarter::isMatchOver()) {
                over = true;
                break;
            }
            if (++sincePoint > kHangFrames) {
                hang = true;
                break;
            }
        }
        if (GameScene* match = MatchStarter::matchIn(director->getRunningScene())) {
            rounds1 = match->getRounds1();
            rounds2 = match->getRounds2();
        }
        if (sincePoint > longest) {
            longest = sincePoint;
            longestEnd = frames;
        }
        // On through the result screen (the unlock screen first after an unlocking win).
        GameScene* ended = MatchStarter::matchIn(director->getRunningScene());
        if (over && ended) {
            constexpr int kScreenFrames = 60 * 30;
            for (int i = 0; i < kScreenFrames && !result; ++i) {
                director->mainLoop(kDelta);
                auto* layer = dynamic_cast<OverLayer*>(findByClass(director->getRunningScene(), "OverLayer"));
                if (layer && layer->getBackButton() && layer->getBackButton()->getScale() == 1.f) {
                    result = true;
                    engine::Node* button = layer->getNextButton() ? static_cast<engine::Node*>(layer->getNextButton())
                                                                  : layer->getBackButton();
                    const bool next = layer->getNextButton() != nullptr;
                    tapButton(button);
                    bool loadingSeen = false;
                    for (int j = 0; j < kScreenFrames; ++j) {
                        director->mainLoop(kDelta);
                        engine::Scene* running = director->getRunningScene();
                        GameScene* match = MatchStarter::matchIn(running);
                        if (findByClass(running, "LoadingLayer")) loadingSeen = true;
                        if (next && loadingSeen && match && !match->isMatchOver()) {
                            for (int k = 0; k < 60; ++k) director->mainLoop(kDelta);
                            after = "next";
                            break;
                        }
                        if (!next && findByClass(running, "ChangePlayer")) {
                            for (int k = 0; k < 60; ++k) director->mainLoop(kDelta);
                            after = "select";
                            break;
                        }
                    }
                }
            }
        }
        end = readCounters();
        startCounters = start;
        endCounters = end;
        centre.removeAllObservers(&marker);
        director->reset();
    }
    engine::GLView::setSharedOpenGLView(nullptr);
    Audio::destroyInstance();
    PlatformActivity::setCurrent(nullptr);

    const int winner = !over ? 0 : rounds1 > rounds2 ? 1 : 2;
    std::printf("soak user=%ld opponent=%ld seed=%ld over=%d winner=%d rounds=%d:%d points=%d frames=%d "
                "longest_point_s=%.2f longest_point_end=%d hang=%d result=%d after=%s draws_start=%u draws_end=%u "
                "texbytes_start=%zu texbytes_end=%zu rss_start_kb=%ld rss_end_kb=%ld\n",
                user, opponent, seed, over ? 1 : 0, winner, rounds1, rounds2, points, frames,
                static_cast<double>(longest) * kDelta, longestEnd, hang ? 1 : 0, result ? 1 : 0, after,
                startCounters.draws, endCounters.draws, startCounters.textureBytes, endCounters.textureBytes,
                startCounters.rssKb, endCounters.rssKb);
    if (!over) return 3;
    return std::string(after) == "none" ? 4 : 0;
}
