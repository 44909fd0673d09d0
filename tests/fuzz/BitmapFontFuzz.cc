// BitmapFontFuzz.cc: libFuzzer target for bitmap-font (.fnt) files. Any bytes must give a
// refused font or one whose glyphs all sit on declared pages with names inside the font's
// folder, a positive line height, and lookups that never fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/ui/BitmapFontConfiguration.h"
#include "engine/render/FrameList.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool silenced = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)silenced;

    engine::BitmapFontConfiguration font;
    if (!engine::BitmapFontConfiguration::parse(reinterpret_cast<const char*>(data), size, "fuzz.fnt", font))
        return 0;
    if (font.lineHeight <= 0 || font.pages.empty() || font.glyphs.empty()) std::abort();
    for (const auto& [id, file] : font.pages)
        if (id < 0 || id >= engine::BitmapFontConfiguration::kMaxPages || !engine::FrameList::isSafeRelativePath(file))
            std::abort();
    char32_t previous = 0;
    for (const auto& [c, g] : font.glyphs) {
        if (!font.pages.count(g.page) || g.rect.size.width < 0 || g.rect.size.height < 0) std::abort();
        if (font.glyph(c) != &g) std::abort();
        (void)font.kerningAmount(previous, c);
        previous = c;
    }
    return 0;
}
