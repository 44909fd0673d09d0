// match_draw_calls.cpp: the draw calls of every frame of a whole match with the real content,
// against the draws the same frames hand the renderer (what they would cost with no batching
// at all), both counted in the same run by the renderer's per-frame figures.
//
// The match is the desktop host's `--seed 7 --match 3:5 --autoplay` with the first-match tip,
// played headless by the bot. Frames are split into those under the round banner and the
// others (rally frames, serves and point ends). Printed per kind: mean and largest draw calls,
// mean draws handed in, their ratio, and the goal (a rally frame at most 8 calls, a banner
// frame at most 10).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "BenchGame.h"
#include "engine/core/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/Renderer.h"
#include "engine/io/UserDefault.h"
#include "match/GameScene.h"
#include "screens/MatchStarter.h"
#include "Shared/GameRandom.h"

namespace {

constexpr int kWidth = 1136, kHeight = 640;

struct Tally {
    long frames = 0;
    long calls = 0;
    long submissions = 0;
    unsigned worst = 0;
    void add(const engine::Renderer::FrameStats& s) {
        ++frames;
        calls += s.drawCalls;
        submissions += s.submissions;
        worst = std::max(worst, s.drawCalls);
    }
    void print(const char* kind, unsigned goal) const {
        if (frames == 0) {
            std::printf("%-14s no frames\n", kind);
            return;
        }
        const double meanCalls = static_cast<double>(calls) / static_cast<double>(frames);
        const double meanDraws = static_cast<double>(submissions) / static_cast<double>(frames);
        std::printf("%-14s %6ld frames: %5.2f draw calls per frame (largest %u, goal at most %u: %s), "
                    "%5.2f draws handed in, ratio %.3f\n",
                    kind, frames, meanCalls, worst, goal, worst <= goal ? "met" : "missed", meanDraws,
                    meanDraws > 0 ? meanCalls / meanDraws : 0.0);
    }
};

bool bannerShown(GameScene* match) {
    for (engine::Node* child : match->getChildren())
        if (child->getZOrder() == 1002 && dynamic_cast<engine::LayerColor*>(child) && child->isVisible()) return true;
    return false;
}

}  // namespace

int main() {
    BenchGame game(static_cast<float>(kWidth), static_cast<float>(kHeight), "drawcalls");
    if (!game.ok()) return 1;
    engine::Director* director = engine::Director::getInstance();
    GameRandom::seedAll(7);

    director->runWithScene(MatchStarter::scene(3, 5, true, 7));
    Tally rally, banner;
    for (int f = 0; f < 60 * 60 * 15; ++f) {
        director->mainLoop(1.f / 60.f);
        GameScene* match = MatchStarter::matchIn(director->getRunningScene());
        if (!match) {
            std::printf("match_draw_calls: the match did not start\n");
            return 1;
        }
        if (match->isMatchOver()) break;
        if (f == 0) continue;  // the frame the match enters the stage in
        (bannerShown(match) ? banner : rally).add(director->getRenderer()->lastFrameStats());
    }
    std::printf("match_draw_calls: seed 7, characters 3 against 5, %dx%d, a whole match\n", kWidth, kHeight);
    rally.print("rally frames", 8);
    banner.print("banner frames", 10);
    return 0;
}
