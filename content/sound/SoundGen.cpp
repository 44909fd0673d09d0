// SoundGen.cpp: the build's sound generator. Reads the sound table, synthesises every effect
// and music loop in it on a few threads, and writes them as MP3 files into the resource tree.
//
//   rallyhawk_soundgen <sounds.txt> <resource dir> [--only <file>]...
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EffectSynth.h"
#include "MusicSynth.h"
#include "Mp3Writer.h"
#include "Score.h"
#include "SoundTable.h"

namespace {

// Loads the sound table, turns the wanted entries into a work list and lets a pool of threads
// synthesise and write them. The threads share a counter that hands out list positions, and each
// stores its outcome in the result slot of the same position. The main thread reads those slots
// only after joining the pool, so the report follows list order whichever sound finishes first.
// One failed sound does not stop the others, but it makes the exit code 1.
const int kSampleRate = 44100;

struct Result {
    bool ok = false;
    std::string message;
    size_t samples = 0;
    double seconds = 0.0;  // wall time spent
};

Result make(const SoundEntry& entry, const std::filesystem::path& tableDir, const std::filesystem::path& outDir) {
    Result result;
    const auto started = std::chrono::steady_clock::now();
    std::vector<float> left, right;
    std::string error;
    Mp3Writer::Settings settings;
    settings.sampleRate = kSampleRate;
    if (entry.kind == "music") {
        Score score;
        if (!score.load((tableDir / entry.score).string(), error) ||
            !MusicSynth(kSampleRate).render(score, left, right, error)) {
            result.message = entry.file + ": " + error;
            return result;
        }
        // 128 kbit/s holds the synthesised loops without audible loss, and keeps a first visit of
        // the web version (where the two loops are most of what does not compress) under 8 MB.
        settings.kbps = 128;
    } else {
        if (!EffectSynth(kSampleRate).render(entry, left, error)) {
            result.message = entry.file + ": " + error;
            return result;
        }
        settings.kbps = 128;
    }
    const std::filesystem::path target = outDir / entry.file;
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    if (!Mp3Writer::write(target.string(), left, right, settings, error)) {
        result.message = entry.file + ": " + error;
        return result;
    }
    result.ok = true;
    result.samples = left.size();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <sounds.txt> <resource dir> [--only <file>]...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path tablePath = argv[1];
    const std::filesystem::path outDir = argv[2];
    std::vector<std::string> only;
    for (int i = 3; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--only") only.push_back(argv[i + 1]);

    SoundTable table;
    std::string error;
    if (!table.load(tablePath.string(), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // These pointers refer to elements inside the table, so it must stay loaded and unchanged
    // until the report is done.
    std::vector<const SoundEntry*> work;
    // Music first: the loops take longest, so they start while the effects fill the gaps.
    for (const char* kind : {"music", "effect"})
        for (const SoundEntry& e : table.entries())
            if (e.kind == kind && (only.empty() || std::find(only.begin(), only.end(), e.file) != only.end()))
                work.push_back(&e);

    const auto started = std::chrono::steady_clock::now();
    // Sized before any thread starts: workers write to separate elements and the vector never
    // reallocates, so no lock is needed.
    std::vector<Result> results(work.size());
    std::atomic<size_t> next{0};
    // hardware_concurrency may return 0 when the count is unknown; the lower bound then gives 2
    // threads, while 16 cores give 8.
    const unsigned threads = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            // fetch_add returns the old value, so no index is handed out twice. With 3 sounds and
            // 2 threads, claims 0 to 2 do work, and claims 3 and 4 end the threads.
            for (size_t i; (i = next.fetch_add(1)) < work.size();)
                results[i] = make(*work[i], tablePath.parent_path(), outDir);
        });
    }
    for (std::thread& t : pool) t.join();

    int failures = 0;
    for (size_t i = 0; i < work.size(); ++i) {
        const Result& r = results[i];
        if (!r.ok) {
            std::fprintf(stderr, "error: %s\n", r.message.c_str());
            ++failures;
            continue;
        }
        std::printf("%-28s %8.3f s  (%zu samples, made in %.2f s)\n", work[i]->file.c_str(),
                    static_cast<double>(r.samples) / kSampleRate, r.samples, r.seconds);
    }
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%zu sounds in %.2f s on %u threads\n", work.size() - failures, total, threads);
    return failures == 0 ? 0 : 1;
}
