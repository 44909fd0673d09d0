// atlas_packing.cpp: the texture area the atlas writer's packer (RectPacker, stb_rect_pack)
// needs for the game's atlases against the shelf packer it replaced, both run in this run on
// the frame sizes of the atlases the build wrote; and the time each takes to find its page.
// Prints one ratio line per atlas and one for all (new area / shelf area: at most 1).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/RectPacker.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "support/ShelfPacking.h"

namespace {

constexpr int kPadding = 2;  // the atlas writer's clear space around a frame
constexpr int kMaxSide = 2048;

struct Atlas {
    std::string name;
    std::vector<std::pair<int, int>> sizes;
};

std::vector<Atlas> gameAtlases() {
    std::vector<Atlas> out;
    const std::string dir = std::string(RALLYHAWK_RESOURCES_DIR) + "/";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".plist") continue;
        const engine::ValueMap plist = engine::dictionaryFromFile(entry.path().string());
        const engine::ValueMap& frames = engine::valueForKey(plist, "frames").asValueMap();
        if (frames.empty()) continue;
        Atlas a{entry.path().stem().string(), {}};
        for (const auto& [name, f] : frames)
            a.sizes.emplace_back(engine::valueForKey(f.asValueMap(), "width").asInt(),
                                 engine::valueForKey(f.asValueMap(), "height").asInt());
        out.push_back(std::move(a));
    }
    std::sort(out.begin(), out.end(), [](const Atlas& x, const Atlas& y) { return x.name < y.name; });
    return out;
}

long packedArea(const Atlas& a) {
    std::vector<RectPacker::Box> boxes;
    for (const auto& [w, h] : a.sizes) boxes.push_back({w, h});
    int width = 0, height = 0;
    return RectPacker::packSmallest(boxes, kPadding, 64, kMaxSide, width, height) ? long(width) * height : 0;
}

const std::vector<Atlas>& atlases() {
    static const std::vector<Atlas> all = gameAtlases();
    return all;
}

void BM_RectPackerAllAtlases(benchmark::State& state) {
    for (auto _ : state)
        for (const Atlas& a : atlases()) benchmark::DoNotOptimize(packedArea(a));
}
BENCHMARK(BM_RectPackerAllAtlases)->Unit(benchmark::kMillisecond);

void BM_ShelvesAllAtlases(benchmark::State& state) {
    for (auto _ : state)
        for (const Atlas& a : atlases())
            benchmark::DoNotOptimize(testsupport::shelfPackedArea(a.sizes, kPadding, kMaxSide));
}
BENCHMARK(BM_ShelvesAllAtlases)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::setLogQuiet(true);
    if (atlases().empty()) {
        std::fprintf(stderr, "atlas_packing: no atlases under %s (build the content first)\n", RALLYHAWK_RESOURCES_DIR);
        return 1;
    }
    long packedTotal = 0, shelfTotal = 0;
    for (const Atlas& a : atlases()) {
        const long packed = packedArea(a), shelves = testsupport::shelfPackedArea(a.sizes, kPadding, kMaxSide);
        packedTotal += packed;
        shelfTotal += shelves;
        std::printf("atlas_packing %-10s %3zu frames: %8ld px against %8ld px on shelves, ratio %.3f\n", a.name.c_str(),
                    a.sizes.size(), packed, shelves, shelves ? double(packed) / shelves : 0.0);
    }
    std::printf("atlas_packing ratio (texture area, RectPacker / shelves) over %zu atlases: %.3f (%ld px / %ld px)\n",
                atlases().size(), double(packedTotal) / shelfTotal, packedTotal, shelfTotal);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
