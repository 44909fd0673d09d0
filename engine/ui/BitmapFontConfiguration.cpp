// BitmapFontConfiguration.cpp: reading BMFont text files.
#include "engine/ui/BitmapFontConfiguration.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "engine/io/FileUtils.h"
#include "engine/render/FrameList.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceReporter.h"

namespace engine {
namespace {

using Fields = std::map<std::string, std::string>;

// Carriage return counts as blank because parse splits at '\n' only: in files with CRLF line ends
// it would otherwise stick to the last value, and intField would reject it.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits "tag key=value key="quoted value"" into the tag and its fields.
std::string splitLine(std::string_view line, Fields& fields) {
    // One index walks the line once. For "char id=65 x=10" the tag is "char" and the fields are id
    // "65" and x "10". When a key is repeated, the last value wins.
    size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    std::string tag(line.substr(start, i - start));
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        start = i;
        while (i < line.size() && line[i] != '=' && !isBlank(line[i])) ++i;
        std::string key(line.substr(start, i - start));
        // A word without '=' is dropped. The index has already moved past it, so the loop still
        // advances.
        if (i >= line.size() || line[i] != '=') continue;
        ++i;
        std::string value;
        // Quotes let a value hold blanks, as in file="my font.png". There are no escapes, and a
        // missing closing quote makes the value run to the end of the line.
        if (i < line.size() && line[i] == '"') {
            ++i;
            start = i;
            while (i < line.size() && line[i] != '"') ++i;
            value = std::string(line.substr(start, i - start));
            if (i < line.size()) ++i;
        } else {
            start = i;
            while (i < line.size() && !isBlank(line[i])) ++i;
            value = std::string(line.substr(start, i - start));
        }
        // A stray "=value" has an empty key; its text is consumed above and then ignored.
        if (!key.empty()) fields[key] = value;
    }
    return tag;
}

// An integer field within [lo, hi]; false when absent or malformed.
bool intField(const Fields& f, const char* key, long lo, long hi, long& out) {
    auto it = f.find(key);
    // An empty value needs its own test, since strtol would stop at once on the terminator and it
    // would pass as 0.
    if (it == f.end() || it->second.empty()) return false;
    // strtol sets errno on overflow but does not clear it, so an old error would make a good
    // number fail.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(it->second.c_str(), &end, 10);
    // The whole text must be a number: "12a" leaves end at 'a' and is refused. out is written only
    // on success, so callers keep their initial value on failure.
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

// A malformed or out-of-range value also gives the fallback, so optional fields never make a line
// count as bad.
long intFieldOr(const Fields& f, const char* key, long lo, long hi, long fallback) {
    long v = fallback;
    return intField(f, key, lo, hi, v) ? v : fallback;
}

}  // namespace

// Reads the text line by line into out. A bad line is counted and skipped without storing anything
// from it; the result is false only when the common line, the pages or the usable glyphs are
// missing. On false, out may be partly filled and should be dropped, as load does.
bool BitmapFontConfiguration::parse(const char* data, size_t size, const std::string& origin,
                                    BitmapFontConfiguration& out) {
    out = BitmapFontConfiguration();
    if (!data || size == 0) {
        log("BitmapFont: %s is empty", origin.c_str());
        return false;
    }
    const long P = kMaxPixels;
    bool haveCommon = false;
    size_t badLines = 0;
    const std::string_view text(data, size);
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        // The last line may lack a newline; pos then becomes size + 1, which ends the loop.
        if (nl == std::string_view::npos) nl = text.size();
        const std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        Fields f;
        const std::string tag = splitLine(line, f);
        if (tag == "common") {
            long lh = 0;
            if (!intField(f, "lineHeight", 1, P, lh)) {
                ++badLines;
                continue;
            }
            out.lineHeight = static_cast<float>(lh);
            // Without a usable base the line height stands in: lineHeight=32 alone gives base 32.
            out.base = static_cast<float>(intFieldOr(f, "base", 0, P, lh));
            haveCommon = true;
        } else if (tag == "page") {
            long id = 0;
            auto file = f.find("file");
            if (!intField(f, "id", 0, kMaxPages - 1, id) || file == f.end() ||
                !FrameList::isSafeRelativePath(file->second)) {
                ++badLines;
                continue;
            }
            out.pages[static_cast<int>(id)] = file->second;
        } else if (tag == "char") {
            long id = 0, x = 0, y = 0, w = 0, h = 0, xo = 0, yo = 0, xa = 0, page = 0;
            // All these fields are required, while the offsets and page below have defaults of 0.
            // The size test comes before storing, so the map never holds more than kMaxChars
            // glyphs.
            if (!intField(f, "id", 0, 0x10FFFF, id) || !intField(f, "x", 0, P, x) || !intField(f, "y", 0, P, y) ||
                !intField(f, "width", 0, P, w) || !intField(f, "height", 0, P, h) ||
                !intField(f, "xadvance", -P, P, xa) || out.glyphs.size() >= kMaxChars) {
                ++badLines;
                continue;
            }
            xo = intFieldOr(f, "xoffset", -P, P, 0);
            yo = intFieldOr(f, "yoffset", -P, P, 0);
            page = intFieldOr(f, "page", 0, kMaxPages - 1, 0);
            Glyph g;
            g.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
            g.xOffset = static_cast<float>(xo);
            g.yOffset = static_cast<float>(yo);
            g.xAdvance = static_cast<float>(xa);
            g.page = static_cast<int>(page);
            out.glyphs[static_cast<char32_t>(id)] = g;
        } else if (tag == "kerning") {
            long a = 0, b = 0, amount = 0;
            if (!intField(f, "first", 0, 0x10FFFF, a) || !intField(f, "second", 0, 0x10FFFF, b) ||
                !intField(f, "amount", -P, P, amount) || out.kerning.size() >= kMaxChars) {
                ++badLines;
                continue;
            }
            // The first character fills the high 32 bits, the second the low ones: 65 then 86
            // gives 0x0000004100000056. kerningAmount must build the key the same way.
            out.kerning[(static_cast<uint64_t>(a) << 32) | static_cast<uint64_t>(b)] = static_cast<float>(amount);
        }
        // "info", "chars", "kernings" and unknown tags carry nothing the labels need.
    }
    if (badLines > 0) log("BitmapFont: %s: %zu lines could not be read", origin.c_str(), badLines);
    if (!haveCommon || out.pages.empty() || out.glyphs.empty()) {
        log("BitmapFont: %s lacks its common line, a page or any glyph", origin.c_str());
        return false;
    }
    // Done after the whole text is read, because a page line may follow the char lines that use
    // it. Afterwards each remaining glyph's page is a key of pages, so users can look it up
    // without a miss.
    for (auto it = out.glyphs.begin(); it != out.glyphs.end();) {
        if (!out.pages.count(it->second.page)) {
            it = out.glyphs.erase(it);
        } else {
            ++it;
        }
    }
    if (out.glyphs.empty()) {
        log("BitmapFont: %s has no glyph on a known page", origin.c_str());
        return false;
    }
    return true;
}

namespace {
std::map<std::string, std::shared_ptr<const BitmapFontConfiguration>>& configCache() {
    static std::map<std::string, std::shared_ptr<const BitmapFontConfiguration>> cache;
    return cache;
}
}  // namespace

// Returns one shared configuration per path string. Failures are not cached, so a later call reads
// the file again; success hands out const pointers, since all holders see the same object.
std::shared_ptr<const BitmapFontConfiguration> BitmapFontConfiguration::load(const std::string& fntFile) {
    auto& cache = configCache();
    auto it = cache.find(fntFile);
    if (it != cache.end()) return it->second;
    const std::string text = FileUtils::getInstance().getStringFromFile(fntFile);
    if (text.empty()) {
        logError("BitmapFont: cannot read %s", fntFile.c_str());
        ResourceReporter::report(ResourceKind::Font, fntFile);
        return nullptr;
    }
    auto config = std::make_shared<BitmapFontConfiguration>();
    if (!parse(text.data(), text.size(), fntFile, *config)) return nullptr;
    cache.emplace(fntFile, config);
    return config;
}

// Configurations still held elsewhere stay alive through their shared pointers; the next load of
// the same path parses a fresh copy.
void BitmapFontConfiguration::purgeCache() { configCache().clear(); }

// The pointer leads into this configuration's map, so it must not outlive the configuration. Null
// means the font has no such glyph.
const BitmapFontConfiguration::Glyph* BitmapFontConfiguration::glyph(char32_t c) const {
    auto it = glyphs.find(c);
    return it == glyphs.end() ? nullptr : &it->second;
}

// Order matters: the pair (A, V) is a different key from (V, A). An unlisted pair gives 0, meaning
// no adjustment.
float BitmapFontConfiguration::kerningAmount(char32_t first, char32_t second) const {
    auto it = kerning.find((static_cast<uint64_t>(first) << 32) | static_cast<uint64_t>(second));
    return it == kerning.end() ? 0.f : it->second;
}

}  // namespace engine
