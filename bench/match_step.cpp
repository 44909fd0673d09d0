// match_step.cpp: the cost of the whole game frame in a match against the bare physics
// update of the same frames, both measured in the same run.
//
// One iteration plays a whole match headless, with the real content: the built-in bot for
// the user against the computer, seeded, so every iteration plays the same match. Each frame
// is one director frame (actions, the physics engine's update, the figures' steps, the
// match step and the bot, the scene change check, the scene graph drawn into the null
// renderer, the autorelease pool). The physics engine's own per-frame update (world step with
// the air drag, contact dispatch, display sync, deferred deletions) is timed inside the same
// frames by wrapping its scheduled callback. Printed: time per frame of both, their ratio,
// and the CPU time of the whole match. Logging is silenced as a host does, but every log line
// is still formatted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "BenchGame.h"
#include "GBox2d/GB2Engine.h"
#include "services/Audio.h"
#include "app/GameApp.h"
#include "services/InterNational.h"
#include "data/PublicData.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/core/Log.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Scheduler.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/io/UserDefault.h"
#include "match/GameScene.h"
#include "screens/MatchStarter.h"
#include "Shared/GameRandom.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.f / 60.f;
constexpr unsigned kSeed = 7;
constexpr int kMaxFrames = 60 * 60 * 15;

double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

struct MatchRun {
    int frames = 0;
    double frameSeconds = 0.0;    // whole director frames
    double physicsSeconds = 0.0;  // the physics engine's updates within them
    double cpuSeconds = 0.0;      // process CPU time of the whole match
    bool over = false;
};

MatchRun playMatch() {
    MatchRun run;
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    PublicData::deleteMe();
    engine::UserDefault::getInstance().setIntegerForKey("unlock1", 0);
    engine::UserDefault::getInstance().setIntegerForKey("unlock2", 0);
    GameRandom::seedAll(kSeed);

    const double cpuStart = cpuSeconds();
    director->runWithScene(MatchStarter::scene(3, 5, true, kSeed));
    director->mainLoop(kDt);  // the match enters the stage and builds its world
    GameScene* match = MatchStarter::matchIn(director->getRunningScene());
    gbox2d::GB2Engine* physics = gbox2d::GB2Engine::sharedInstance();
    if (!match || !physics) return run;
    // Same target and priority: the wrapper takes the engine's place in the frame order.
    director->getScheduler()->scheduleUpdate(physics, 0, false, [physics, &run](float dt) {
        const Clock::time_point t0 = Clock::now();
        physics->update(dt);
        run.physicsSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
    });

    while (!match->isMatchOver() && run.frames < kMaxFrames) {
        const Clock::time_point t0 = Clock::now();
        director->mainLoop(kDt);
        run.frameSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        ++run.frames;
    }
    run.over = match->isMatchOver();
    run.cpuSeconds = cpuSeconds() - cpuStart;
    return run;
}

void BM_MatchStep(benchmark::State& state) {
    static BenchGame environment(1136.f, 640.f, "bench");
    MatchRun total;
    int matches = 0;
    bool allOver = true;
    for (auto _ : state) {
        const MatchRun run = playMatch();
        allOver = allOver && run.over;
        total.frames += run.frames;
        total.frameSeconds += run.frameSeconds;
        total.physicsSeconds += run.physicsSeconds;
        total.cpuSeconds += run.cpuSeconds;
        ++matches;
    }
    if (!allOver) state.SkipWithError("a match did not end");
    if (matches == 0 || total.frames == 0) return;
    const double frameUs = total.frameSeconds / total.frames * 1e6;
    const double physicsUs = total.physicsSeconds / total.frames * 1e6;
    state.counters["frames_per_match"] = static_cast<double>(total.frames) / matches;
    state.counters["frame_us"] = frameUs;
    state.counters["physics_us"] = physicsUs;
    state.counters["ratio"] = physicsUs > 0.0 ? frameUs / physicsUs : 0.0;
    state.counters["match_cpu_ms"] = total.cpuSeconds / matches * 1e3;
    std::printf("match step: %d frames per match; whole frame %.1f us, physics update %.1f us of it, "
                "ratio %.2f (goal at most 3); CPU per match %.0f ms (goal under 1000)\n",
                total.frames / matches, frameUs, physicsUs, physicsUs > 0.0 ? frameUs / physicsUs : 0.0,
                total.cpuSeconds / matches * 1e3);
}

}  // namespace

BENCHMARK(BM_MatchStep)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
