// TextGen.cpp: the build's text generator.
//   rallyhawk_textgen strings <strings.txt> <output dir>   the localised string tables
//   rallyhawk_textgen font <font.ttf> <cjk font> <strings.txt> <output .fnt>
//                                                          the round banner's bitmap font
#include <cstdio>
#include <string>
#include <vector>

#include <set>

#include "BitmapFontBaker.h"
#include "StringTable.h"

namespace {
// The string table key of the round banner's text, the one text the bitmap font letters.
const char* const kBannerKey = "round_banner";

// The code points of UTF-8 text (the string table has checked nothing about them; a stray
// byte is taken as it stands and then fails the bake as a missing glyph).
std::vector<int> codePoints(const std::string& text) {
    std::vector<int> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        int cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
        for (int k = 1; k <= extra && i + static_cast<size_t>(k) < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}
}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "strings" && argc == 4) || (mode == "font" && argc == 6))) {
        std::fprintf(stderr, "usage: %s strings <strings.txt> <dir> | font <font.ttf> <cjk font> <strings.txt> <out.fnt>\n",
                     argv[0]);
        return 2;
    }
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
        // Printable ASCII keeps the font useful; the banner's own texts in every language
        // add the rest (the Chinese "round" characters come from the Chinese font).
        std::set<int> codepoints;
        for (int c = 32; c < 127; ++c) codepoints.insert(c);
        StringTable table;
        if (!table.load(argv[4], error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        bool found = false;
        for (const StringTable::Entry& e : table.entries()) {
            if (e.key != kBannerKey) continue;
            found = true;
            for (const auto& text : e.texts)
                for (int c : codePoints(text.second))
                    if (c != '\n') codepoints.insert(c);
        }
        if (!found) {
            std::fprintf(stderr, "%s: no \"%s\" text for the banner\n", argv[4], kBannerKey);
            return 1;
        }
        if (!BitmapFontBaker::bake(argv[2], argv[3], std::vector<int>(codepoints.begin(), codepoints.end()),
                                   BitmapFontBaker::Style(), argv[5], error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
    return 2;
}
