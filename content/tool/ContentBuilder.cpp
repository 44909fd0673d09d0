// ContentBuilder.cpp: the parallel drawing and writing of the Resources tree.
#include "ContentBuilder.h"

#include "AtlasWriter.h"
#include "InterfacePainter.h"
#include "PictureBook.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Runs job(i) for i in [0, count) on `threads` threads; the results land in slots chosen by
// index, so the output does not depend on which thread did what.
void parallelFor(int threads, size_t count, const std::function<void(size_t)>& job) {
    // The atomic counter hands every index to exactly one thread, so slow jobs do not hold up a
    // fixed share of the work. Each thread stops at the first index that is not below count; with
    // count 0 all of them stop at once.
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            for (size_t i = next++; i < count; i = next++) job(i);
        });
    }
    // The threads use next, count and job by reference, so all of them must be joined before this
    // call returns.
    for (auto& th : pool) th.join();
}

// Says what went wrong, from any thread.
using Report = std::function<void(const std::string&)>;

bool ensureParent(const std::string& path, const Report& report) {
    std::error_code ec;
    // create_directories also returns false when the folder is already there, so success is judged
    // by ec and not by the return value.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (ec) report("cannot create the folder of " + path + ": " + ec.message());
    return !ec;
}

bool written(const Canvas* pic, const std::string& path, const Report& report) {
    std::string error;
    if (pic->writePng(path, error)) return true;
    report(error);
    return false;
}

}  // namespace

// The manifest is kept by reference and must outlive the builder. A thread count below 1 becomes
// 1, because parallelFor with no threads would return without running any job.
ContentBuilder::ContentBuilder(const Manifest& manifest, std::string outDir, int threads)
    : manifest_(manifest), outDir_(std::move(outDir)), threads_(threads < 1 ? 1 : threads) {}

bool ContentBuilder::build() {
    const PictureBook& book = PictureBook::standard();
    const auto& places = manifest_.placements();
    bool ok = true;
    // All patterns are checked before anything is drawn, so one run reports every unknown name
    // instead of stopping at the first.
    for (const auto& p : places) {
        if (!book.find(p.pattern)) {
            std::fprintf(stderr, "content tool: manifest line %d: nothing draws '%s'\n", p.line, p.pattern.c_str());
            ok = false;
        }
    }
    if (!ok) return false;

    // Draw every placement once.
    std::vector<Picture> pictures(places.size());
    std::mutex errMutex;
    parallelFor(threads_, places.size(), [&](size_t i) {
        const Placement& p = places[i];
        PaintRequest req{p.name, p.number, p.first, p.last, p.language};
        // pictures already has its full size, so each thread fills only its own slot and needs no
        // lock; the lock below guards ok and the message.
        pictures[i] = book.paint(p.pattern, req);
        if (!pictures[i]) {
            std::lock_guard<std::mutex> lock(errMutex);
            std::fprintf(stderr, "content tool: drawing '%s' failed\n", p.name.c_str());
            ok = false;
        }
    });
    if (!ok) return false;

    // Group by container; files are written one by one, atlases packed.
    const Report report = [&errMutex](const std::string& message) {
        std::lock_guard<std::mutex> lock(errMutex);
        std::fprintf(stderr, "content tool: %s\n", message.c_str());
    };
    // Number strips are drawn first: a strip may also be a frame of an atlas.
    std::vector<Picture> strips(manifest_.glyphStrips().size());
    for (size_t i = 0; i < strips.size(); ++i) {
        const GlyphStrip& s = manifest_.glyphStrips()[i];
        strips[i] = InterfacePainter::glyphStrip(s.glyphWidth, s.glyphHeight, s.firstChar, s.file);
        if (!strips[i]) {
            std::fprintf(stderr, "content tool: drawing the number strip %s failed\n", s.file.c_str());
            return false;
        }
    }
    // Both containers hold plain Canvas pointers into pictures and strips, which own the canvases.
    // Neither vector may change until the last parallelFor has returned.
    std::map<std::string, std::vector<std::pair<std::string, const Canvas*>>> atlases;
    std::vector<std::function<bool()>> writes;
    for (size_t i = 0; i < places.size(); ++i) {
        const Placement& p = places[i];
        const Canvas* pic = pictures[i].get();
        if (p.container == "file") {
            std::string path = outDir_ + "/" + p.name;
            writes.push_back([path, pic, &report] { return ensureParent(path, report) && written(pic, path, report); });
        } else {
            atlases[p.container].push_back({p.name, pic});
        }
    }
    for (size_t i = 0; i < strips.size(); ++i) {
        const GlyphStrip& s = manifest_.glyphStrips()[i];
        const Canvas* pic = strips[i].get();
        // A strip that names an atlas goes out twice, as a frame of that atlas and as a file of
        // its own.
        if (!s.atlas.empty()) atlases[s.atlas].push_back({s.file, pic});
        std::string path = outDir_ + "/" + s.file;
        writes.push_back([path, pic, &report] { return ensureParent(path, report) && written(pic, path, report); });
    }
    for (const auto& [name, frames] : atlases) {
        const std::string atlas = name;
        // The pointer refers to the vector inside the map, so atlases must not be altered once
        // these jobs are queued.
        const auto* list = &frames;
        writes.push_back([this, atlas, list, &report] {
            std::string error;
            if (AtlasWriter::write(outDir_, atlas, *list, error)) return true;
            report(error);
            return false;
        });
    }
    std::atomic<bool> allWritten{true};
    // A failed write only clears the flag; the remaining jobs still run, so every failure is
    // reported.
    parallelFor(threads_, writes.size(), [&](size_t i) {
        if (!writes[i]()) allWritten = false;
    });
    if (!allWritten) std::fprintf(stderr, "content tool: some files could not be written\n");
    return allWritten;
}
