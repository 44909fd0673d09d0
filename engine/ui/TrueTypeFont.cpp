// TrueTypeFont.cpp: face loading and glyph drawing through stb_truetype.
#include "engine/ui/TrueTypeFont.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/io/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {

// Loads font files into shared, read-only faces and answers measuring and drawing requests through
// stb_truetype. load looks in a cache that lasts for the process, then reads the bytes and hands
// them to fromData, which checks them and sets up the library's font info. Measurements come back
// in font units and are multiplied by scaleForSize, the same scale drawGlyph starts from, so
// laid-out positions and drawn glyphs agree.
std::shared_ptr<const TrueTypeFont> TrueTypeFont::load(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const TrueTypeFont>> cache;
    // Keyed by the file found, so another resource folder gets its own fonts.
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    auto it = cache.find(full);
    if (it != cache.end()) return it->second;
    std::vector<unsigned char> data = FileUtils::getInstance().getDataFromFile(path);
    if (data.empty()) {
        logError("TrueTypeFont: cannot read %s", path.c_str());
        return nullptr;
    }
    auto font = fromData(std::move(data), path);
    // A failed load is not cached, so the next call for that path tries the file again.
    if (font) cache.emplace(full, font);
    return font;
}

std::shared_ptr<const TrueTypeFont> TrueTypeFont::fromData(std::vector<unsigned char> data, const std::string& origin) {
    // The smallest font directory; stb_truetype trusts the tables it finds after it.
    if (data.size() < 12) {
        logError("TrueTypeFont: %s is not a font", origin.c_str());
        return nullptr;
    }
    std::shared_ptr<TrueTypeFont> font(new TrueTypeFont());
    font->origin_ = origin;
    // The bytes must be in their final place before stbtt_InitFont, because info_ keeps a pointer
    // into them. data_ must not be resized or replaced afterwards.
    font->data_ = std::move(data);
    const int offset = stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
    // In a collection the first face may start well into the file, so the room for its directory
    // is checked again at that offset. stbtt_InitFont reads there and must come last in the
    // condition.
    if (offset < 0 || static_cast<size_t>(offset) + 12 > font->data_.size() ||
        !stbtt_InitFont(&font->info_, font->data_.data(), offset)) {
        logError("TrueTypeFont: %s is not a font", origin.c_str());
        return nullptr;
    }
    return font;
}

int TrueTypeFont::glyphIndex(char32_t codePoint) const {
    return stbtt_FindGlyphIndex(&info_, static_cast<int>(codePoint));
}

// The size divided by the font's units per em: at size 16 with 2048 units, an advance of 1024
// units becomes 8 points.
float TrueTypeFont::scaleForSize(float size) const { return stbtt_ScaleForMappingEmToPixels(&info_, size); }

void TrueTypeFont::verticalMetrics(float size, float& ascent, float& descent, float& lineGap) const {
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&info_, &a, &d, &g);
    const float s = scaleForSize(size);
    ascent = a * s;
    descent = d * s;
    lineGap = g * s;
}

float TrueTypeFont::advance(int glyph, float size) const {
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info_, glyph, &adv, &lsb);
    return adv * scaleForSize(size);
}

float TrueTypeFont::kerning(int left, int right, float size) const {
    return stbtt_GetGlyphKernAdvance(&info_, left, right) * scaleForSize(size);
}

void TrueTypeFont::drawGlyph(int glyph, float size, float pixelsPerPoint, float penX, float baselineY,
                             unsigned char* out, int w, int h, int stride) const {
    const float scale = scaleForSize(size) * pixelsPerPoint;
    // The whole pixels place the bitmap and the fraction is rasterised into the glyph. floor keeps
    // the fraction from 0 up to 1 for negative pens too: -0.25 splits into -1 and 0.75.
    const float ix = std::floor(penX);
    const float shiftX = penX - ix;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&info_, glyph, scale, scale, shiftX, 0.f, &x0, &y0, &x1, &y1);
    const int gw = x1 - x0, gh = y1 - y0;
    // A glyph without an outline has an empty box and leaves the picture untouched.
    if (gw <= 0 || gh <= 0 || gw > 4096 || gh > 4096) return;
    std::vector<unsigned char> bitmap(static_cast<size_t>(gw) * static_cast<size_t>(gh));
    stbtt_MakeGlyphBitmapSubpixel(&info_, bitmap.data(), gw, gh, gw, scale, scale, shiftX, 0.f, glyph);
    const int left = static_cast<int>(ix) + x0;
    // The baseline is rounded to a whole row, so glyphs of one line share it. y0 is negative above
    // the baseline: a baseline of 20.4 with y0 = -9 starts at row 11.
    const int top = static_cast<int>(std::lround(baselineY)) + y0;
    for (int y = 0; y < gh; ++y) {
        const int ty = top + y;
        if (ty < 0 || ty >= h) continue;
        for (int x = 0; x < gw; ++x) {
            const int tx = left + x;
            if (tx < 0 || tx >= w) continue;
            unsigned char& dst = out[static_cast<size_t>(ty) * static_cast<size_t>(stride) + static_cast<size_t>(tx)];
            // Neighbouring glyph boxes can overlap; keeping the larger value stops a later glyph's
            // empty pixels from erasing an earlier one: 200 then 0 stays 200.
            dst = std::max(dst, bitmap[static_cast<size_t>(y) * static_cast<size_t>(gw) + static_cast<size_t>(x)]);
        }
    }
}

}  // namespace engine
