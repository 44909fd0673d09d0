// SoakMatch.cc: one unattended, seeded, headless match for the soak run (scripts/soak.sh).
//
//   rallyhawk_soak USER OPPONENT SEED DATA_DIR
//
// Plays USER's character (driven by the built-in bot) against the computer's OPPONENT with
// the real content, exactly as `rallyhawk --headless --seed SEED --match USER:OPPONENT
// --autoplay` does, and prints one line:
//
//   soak user=U opponent=O seed=S over=1 winner=2 rounds=1:2 points=13 frames=9512
//        longest_point_s=11.93 longest_point_end=4410 hang=0
//
// A point is the time from the match start or the last decided point to the next one (the
// frame it ended at is given too, to look at it with --dump-at); a
// point longer than 60 s of game time counts as a hang and ends the match there (exit
// status 3). The exit status is 0 for a finished match.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Audio.h"
#include "app/DesktopActivity.h"
#include "app/GameApp.h"
#include "app/PlatformActivity.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Language.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "match/GameScene.h"
#include "screens/MatchStarter.h"

namespace {

constexpr float kDelta = 1.f / 60.f;
constexpr int kHangFrames = 60 * 60;        // 60 s of game time without a point
constexpr int kMaxFrames = 60 * 60 * 30;    // half an hour of game time in all

bool parse(const char* text, long low, long high, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end && *end == '\0' && out >= low && out <= high;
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
    std::srand(static_cast<unsigned>(seed));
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
    bool over = false;
    {
        GameApp app;
        app.applicationDidFinishLaunching();
        engine::Director* director = engine::Director::getInstance();
        if (engine::Scene* match = MatchStarter::scene(static_cast<int>(user), static_cast<int>(opponent), true,
                                                       static_cast<unsigned>(seed)))
            director->replaceScene(match);
        for (; frames < kMaxFrames; ++frames) {
            director->mainLoop(kDelta);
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
        centre.removeAllObservers(&marker);
        director->reset();
    }
    engine::GLView::setSharedOpenGLView(nullptr);
    Audio::destroyInstance();
    PlatformActivity::setCurrent(nullptr);

    const int winner = !over ? 0 : rounds1 > rounds2 ? 1 : 2;
    std::printf("soak user=%ld opponent=%ld seed=%ld over=%d winner=%d rounds=%d:%d points=%d frames=%d "
                "longest_point_s=%.2f longest_point_end=%d hang=%d\n",
                user, opponent, seed, over ? 1 : 0, winner, rounds1, rounds2, points, frames,
                static_cast<double>(longest) * kDelta, longestEnd, hang ? 1 : 0);
    return over ? 0 : 3;
}
