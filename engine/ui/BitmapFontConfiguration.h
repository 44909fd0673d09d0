// BitmapFontConfiguration.h: a bitmap font described by an AngelCode BMFont text file
// (".fnt"): lines of a tag followed by key=value pairs, values optionally in quotes:
//   info face="..." size=32 ...
//   common lineHeight=40 base=32 scaleW=256 scaleH=256 pages=1 ...
//   page id=0 file="readyfont.png"
//   chars count=95
//   char id=65 x=0 y=0 width=20 height=30 xoffset=0 yoffset=4 xadvance=22 page=0 chnl=15
//   kerning first=65 second=86 amount=-2
// Glyph rectangles are pixels of the page picture, origin top-left; offsets are from the
// pen position at the top of the line, y down. Page files are relative to the .fnt file's
// folder and must stay inside it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Types.h"

namespace engine {

class BitmapFontConfiguration {
public:
    // Limits that keep a damaged file from asking for absurd amounts of memory.
    static constexpr int kMaxPages = 16;
    static constexpr size_t kMaxChars = 65536;
    static constexpr int kMaxPixels = 8192;

    struct Glyph {
        Rect rect;           // pixels of the page, origin top-left
        float xOffset = 0.f;
        float yOffset = 0.f;  // down from the line's top
        float xAdvance = 0.f;
        int page = 0;
    };

    // Parses a .fnt text from memory; `origin` names it in log lines. False when it has no
    // "common" line, no page or no usable glyph; bad single lines are logged and skipped.
    static bool parse(const char* data, size_t size, const std::string& origin, BitmapFontConfiguration& out);
    // The configuration of a resource file, parsed once and cached; null (with a log line)
    // when it cannot be read or parsed.
    static std::shared_ptr<const BitmapFontConfiguration> load(const std::string& fntFile);
    static void purgeCache();

    float lineHeight = 0.f;
    float base = 0.f;
    // Page file names relative to the .fnt's folder, by page id.
    std::map<int, std::string> pages;
    std::map<char32_t, Glyph> glyphs;
    // Kerning amounts by (first << 32 | second).
    std::map<uint64_t, float> kerning;

    const Glyph* glyph(char32_t c) const;
    float kerningAmount(char32_t first, char32_t second) const;
};

}  // namespace engine
