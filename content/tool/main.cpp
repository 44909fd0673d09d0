// main.cpp: the content tool. Draws the game's pictures from the picture table into the
// Resources tree, or writes a contact sheet of the figures, heads, items and effects.
//
//   rallyhawk_content --manifest content/art/manifest.txt --out build/Resources
//                     --latin-font DejaVuSans-Bold.ttf --cjk-font wqy-microhei.ttc
//                     [--threads N] [--stamp FILE] [--contact-sheet OUT.png] [--help]
#include "ContactSheet.h"
#include "ContentBuilder.h"
#include "FontSet.h"
#include "Manifest.h"
#include "ToolOptions.h"
#include "engine/io/AtomicFile.h"

#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    ToolOptions options;
    std::string error;
    switch (options.parse(argc, argv, error)) {
        case ToolOptions::Outcome::Help:
            std::fputs(ToolOptions::usage(argv[0]).c_str(), stdout);
            return 0;
        case ToolOptions::Outcome::Error:
            std::fprintf(stderr, "content tool: %s\n", error.c_str());
            return 2;
        case ToolOptions::Outcome::Run: break;
    }
    FontSet::setFontFiles(options.latinFont, options.cjkFont);
    auto start = std::chrono::steady_clock::now();

    if (!options.contactSheet.empty()) {
        if (!ContactSheet::write(options.contactSheet)) return 1;
        std::printf("content tool: contact sheet written to %s\n", options.contactSheet.c_str());
        return 0;
    }
    Manifest manifest;
    if (!manifest.load(options.manifest, error)) {
        std::fprintf(stderr, "content tool: %s\n", error.c_str());
        return 1;
    }
    ContentBuilder builder(manifest, options.outDir, options.threads);
    if (!builder.build()) return 1;
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("content tool: %zu pictures drawn into %s in %.1f s\n", manifest.placements().size(),
                options.outDir.c_str(), secs);
    if (!options.stamp.empty() &&
        !engine::AtomicFile::write(options.stamp, "pictures " + std::to_string(manifest.placements().size()) + "\n",
                                   error)) {
        std::fprintf(stderr, "content tool: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
