// TrueTypeFont.h: one TrueType face read from a font file (.ttf, or the first face of a
// .ttc collection), measured and drawn with stb_truetype. Sizes are in design points:
// a font size is the em size. Faces are loaded once per file and kept for the run.
#pragma once

#include <stb/stb_truetype.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class TrueTypeFont {
public:
    // The face of a resource file, from the cache after the first load; null (with a log
    // line) when the file is missing or not a font.
    static std::shared_ptr<const TrueTypeFont> load(const std::string& path);
    // A face from font data in memory (`origin` names it in log lines); null when unusable.
    static std::shared_ptr<const TrueTypeFont> fromData(std::vector<unsigned char> data, const std::string& origin);

    const std::string& getOrigin() const { return origin_; }
    // The face's glyph for a code point, 0 when it has none.
    int glyphIndex(char32_t codePoint) const;
    // Points per font unit at a font size.
    float scaleForSize(float size) const;
    // Ascent (up, positive), descent (down, negative) and line gap in points.
    void verticalMetrics(float size, float& ascent, float& descent, float& lineGap) const;
    float advance(int glyph, float size) const;
    float kerning(int left, int right, float size) const;
    // Draws a glyph's coverage into `out` (w x h, `stride` bytes a row) with its pen at
    // (penX, baselineY) pixels, `pixelsPerPoint` times the point size; coverage is max-merged.
    void drawGlyph(int glyph, float size, float pixelsPerPoint, float penX, float baselineY, unsigned char* out, int w,
                   int h, int stride) const;

private:
    TrueTypeFont() = default;
    std::string origin_;
    std::vector<unsigned char> data_;
    stbtt_fontinfo info_{};
};

}  // namespace engine
