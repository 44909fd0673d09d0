// script_events.cpp: reading a long automation script whose lines come in any order, and
// finding each frame's events, against the same script in frame order, both in this run.
// The order of the lines must not matter: the ratio (reversed / in order) stays near 1, where
// sorting on insertion made 200,000 reversed events take minutes.
#include <chrono>
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "hosts/desktop/AutomationScript.h"

namespace {

constexpr int kEvents = 200000;

std::string script(bool reversed) {
    std::string text;
    text.reserve(kEvents * 24);
    for (int i = 0; i < kEvents; ++i) {
        const int frame = reversed ? kEvents - 1 - i : i;
        text += std::to_string(frame) + (i % 2 ? " key hit up\n" : " key hit down\n");
    }
    return text;
}

// Parses the script and asks for every frame's events, as a run does; the events found.
size_t readAndWalk(const std::string& text) {
    AutomationScript s;
    std::string error;
    if (!s.parse(text, error)) return 0;
    size_t found = 0;
    for (int frame = 0; frame <= s.lastFrame(); ++frame) found += s.eventsAt(frame).size();
    return found;
}

void BM_ScriptInFrameOrder(benchmark::State& state) {
    const std::string text = script(false);
    for (auto _ : state) benchmark::DoNotOptimize(readAndWalk(text));
}
BENCHMARK(BM_ScriptInFrameOrder)->Unit(benchmark::kMillisecond);

void BM_ScriptReversed(benchmark::State& state) {
    const std::string text = script(true);
    for (auto _ : state) benchmark::DoNotOptimize(readAndWalk(text));
}
BENCHMARK(BM_ScriptReversed)->Unit(benchmark::kMillisecond);

double seconds(const std::string& text, size_t& found) {
    const auto start = std::chrono::steady_clock::now();
    found = readAndWalk(text);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    size_t inOrderFound = 0, reversedFound = 0;
    const double inOrder = seconds(script(false), inOrderFound);
    const double reversed = seconds(script(true), reversedFound);
    if (inOrderFound != static_cast<size_t>(kEvents) || reversedFound != static_cast<size_t>(kEvents)) {
        std::fprintf(stderr, "script_events: found %zu and %zu events, not %d\n", inOrderFound, reversedFound, kEvents);
        return 1;
    }
    std::printf("script_events ratio (%d events, reversed / in frame order): %.2f (%.3f s / %.3f s)\n", kEvents,
                reversed / inOrder, reversed, inOrder);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
