// main.cpp: the content tool. Draws the game's pictures from the picture table into the
// Resources tree, or writes a contact sheet of the figures, heads, items and effects.
//
//   rallyhawk_content --manifest content/art/manifest.txt --out build/Resources
//                     --latin-font DejaVuSans-Bold.ttf --cjk-font wqy-microhei.ttc
//                     [--threads N] [--stamp FILE] [--contact-sheet OUT.png]
#include "ContactSheet.h"
#include "ContentBuilder.h"
#include "FontSet.h"
#include "Manifest.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    std::string manifestPath, outDir, latin, cjk, stamp, sheet;
    int threads = 3;
    for (int i = 1; i < argc; ++i) {
        auto next = [&](std::string& into) {
            if (i + 1 < argc) into = argv[++i];
        };
        std::string a = argv[i];
        if (a == "--manifest") next(manifestPath);
        else if (a == "--out") next(outDir);
        else if (a == "--latin-font") next(latin);
        else if (a == "--cjk-font") next(cjk);
        else if (a == "--stamp") next(stamp);
        else if (a == "--contact-sheet") next(sheet);
        else if (a == "--threads" && i + 1 < argc) threads = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "content tool: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    if (latin.empty() || cjk.empty()) {
        std::fprintf(stderr, "content tool: --latin-font and --cjk-font are required\n");
        return 2;
    }
    FontSet::setFontFiles(latin, cjk);
    auto start = std::chrono::steady_clock::now();

    if (!sheet.empty()) {
        if (!ContactSheet::write(sheet)) return 1;
        std::printf("content tool: contact sheet written to %s\n", sheet.c_str());
        return 0;
    }
    if (manifestPath.empty() || outDir.empty()) {
        std::fprintf(stderr, "content tool: --manifest and --out are required\n");
        return 2;
    }
    Manifest manifest;
    std::string error;
    if (!manifest.load(manifestPath, error)) {
        std::fprintf(stderr, "content tool: %s\n", error.c_str());
        return 1;
    }
    ContentBuilder builder(manifest, outDir, threads);
    if (!builder.build()) return 1;
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("content tool: %zu pictures drawn into %s in %.1f s\n", manifest.placements().size(), outDir.c_str(), secs);
    if (!stamp.empty()) {
        std::ofstream s(stamp, std::ios::trunc);
        s << "pictures " << manifest.placements().size() << "\n";
    }
    return 0;
}
