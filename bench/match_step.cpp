// match_step.cpp: the cost of the whole game frame in a match against the bare physics
// update of the same frames, both measured in the same run.
//
// One iteration plays a whole match headless, with the real content: the built-in bot for
// the user against the computer, seeded, so every iteration plays the same match. Each frame
// is one director frame (actions, the physics engine's update, the figures' steps, the
// match step and the bot, the scene change check, the scene graph drawn into the null
// renderer, the autorelease pool). The physics engine's own per-frame update (world step with
// the air drag, contact dispatch, display sync, deferred deletions) is timed inside the same
// frames by wrapping its scheduled callback, the drawing by a null renderer with a stopwatch.
// Printed: time per frame of the three (frames the machine interrupted left out), the
// frame / physics ratio (goal at most 2.0), the CPU time per frame (all frames; the figure to
// hold against an older build's) and of the whole match. Logging is silenced as a host does, but every log line
// is still formatted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <algorithm>
#include <vector>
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
#include "engine/render/NullRenderer.h"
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

// The headless renderer with a stopwatch: from the start of each frame's drawing to its end
// (the scene walked and counted).
class TimedNullRenderer : public engine::NullRenderer {
public:
    double seconds = 0.0;

protected:
    void onBeginFrame(const engine::Color4F& clear) override {
        start_ = Clock::now();
        NullRenderer::onBeginFrame(clear);
    }
    void onEndFrame() override {
        NullRenderer::onEndFrame();
        seconds += std::chrono::duration<double>(Clock::now() - start_).count();
    }

private:
    Clock::time_point start_;
};

struct MatchRun {
    int frames = 0;
    double frameSeconds = 0.0;    // whole director frames
    double physicsSeconds = 0.0;  // the physics engine's updates within them
    double drawSeconds = 0.0;     // the scene's drawing within them
    double cpuSeconds = 0.0;      // process CPU time of the whole match
    double frameCpuSeconds = 0.0; // process CPU time of its frames (all of them)
    int kept = 0;                 // frames in the three sums above
    int interrupted = 0;          // frames left out of them (the processor taken away)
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
    auto timed = std::make_unique<TimedNullRenderer>();
    TimedNullRenderer* renderer = timed.get();
    director->setRenderer(std::move(timed));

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

    // Each frame's three times; a frame the machine took the processor away from (on a shared
    // machine, a pause of a millisecond or more in a frame of microseconds) is left out of the
    // sums, with its physics and drawing, so the ratio compares the game's own work.
    struct Times {
        double frame, physics, draw;
    };
    std::vector<Times> times;
    times.reserve(kMaxFrames);
    const double loopCpuStart = cpuSeconds();
    while (!match->isMatchOver() && run.frames < kMaxFrames) {
        const double physicsBefore = run.physicsSeconds, drawBefore = renderer->seconds;
        const Clock::time_point t0 = Clock::now();
        director->mainLoop(kDt);
        const double frame = std::chrono::duration<double>(Clock::now() - t0).count();
        times.push_back({frame, run.physicsSeconds - physicsBefore, renderer->seconds - drawBefore});
        ++run.frames;
    }
    run.frameCpuSeconds = cpuSeconds() - loopCpuStart;
    run.over = match->isMatchOver();
    run.cpuSeconds = cpuSeconds() - cpuStart;
    std::vector<double> frames;
    for (const Times& t : times) frames.push_back(t.frame);
    std::nth_element(frames.begin(), frames.begin() + static_cast<long>(frames.size() / 2), frames.end());
    const double limit = frames.empty() ? 0.0 : 10.0 * frames[frames.size() / 2];
    run.physicsSeconds = 0.0;
    for (const Times& t : times) {
        if (t.frame > limit) {
            ++run.interrupted;
            continue;
        }
        run.frameSeconds += t.frame;
        run.physicsSeconds += t.physics;
        run.drawSeconds += t.draw;
        ++run.kept;
    }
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
        total.drawSeconds += run.drawSeconds;
        total.frameCpuSeconds += run.frameCpuSeconds;
        total.kept += run.kept;
        total.interrupted += run.interrupted;
        total.cpuSeconds += run.cpuSeconds;
        ++matches;
    }
    if (!allOver) state.SkipWithError("a match did not end");
    if (matches == 0 || total.frames == 0) return;
    const double kept = total.kept > 0 ? static_cast<double>(total.kept) : 1.0;
    const double frameUs = total.frameSeconds / kept * 1e6;
    const double physicsUs = total.physicsSeconds / kept * 1e6;
    const double drawUs = total.drawSeconds / kept * 1e6;
    const double frameCpuUs = total.frameCpuSeconds / total.frames * 1e6;
    state.counters["frames_per_match"] = static_cast<double>(total.frames) / matches;
    state.counters["frame_us"] = frameUs;
    state.counters["physics_us"] = physicsUs;
    state.counters["ratio"] = physicsUs > 0.0 ? frameUs / physicsUs : 0.0;
    state.counters["match_cpu_ms"] = total.cpuSeconds / matches * 1e3;
    state.counters["draw_us"] = drawUs;
    state.counters["frame_cpu_us"] = frameCpuUs;
    std::printf("match step: %d frames per match; whole frame %.2f us, physics update %.2f us of it, drawing "
                "%.2f us; frame / physics %.2f (goal at most 2.0); frame CPU %.2f us; CPU per match %.0f ms; "
                "%d interrupted frames left out\n",
                total.frames / matches, frameUs, physicsUs, drawUs, physicsUs > 0.0 ? frameUs / physicsUs : 0.0,
                frameCpuUs, total.cpuSeconds / matches * 1e3, total.interrupted);
}

}  // namespace

BENCHMARK(BM_MatchStep)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
