// TextGen.cpp: the build's text generator.
//   rallyhawk_textgen strings <strings.txt> <output dir>   the localised string tables
//   rallyhawk_textgen font <font.ttf> <output .fnt>         the round banner's bitmap font
#include <cstdio>
#include <string>
#include <vector>

#include "BitmapFontBaker.h"
#include "StringTable.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s strings <strings.txt> <dir> | font <font.ttf> <out.fnt>\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    std::string error;
    if (mode == "strings") {
        StringTable table;
        if (!table.load(argv[2], error) || !table.write(argv[3], error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (mode == "font") {
        // Printable ASCII: the banner shows "Round %d", and the rest keeps the font useful.
        std::vector<int> codepoints;
        for (int c = 32; c < 127; ++c) codepoints.push_back(c);
        if (!BitmapFontBaker::bake(argv[2], codepoints, BitmapFontBaker::Style(), argv[3], error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
    return 2;
}
