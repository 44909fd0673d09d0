// BitmapFontBaker.cpp: each glyph's coverage is dilated into an outline mask; shadow, outline
// and gradient fill are composited per glyph, then the glyphs are packed on shelves into one
// page whose height is the next power of two.
#include "BitmapFontBaker.h"

#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

struct Rgb {
    float r, g, b;
};

// Fill: pale yellow at the top to deep orange at the baseline; outline a dark red-brown that
// still shows on the banner's dark band; shadow near black.
const Rgb kFillTop{1.0f, 0.96f, 0.55f};
const Rgb kFillBottom{1.0f, 0.55f, 0.08f};
const Rgb kOutline{0.55f, 0.13f, 0.02f};
const Rgb kShadow{0.05f, 0.02f, 0.0f};
const float kShadowOpacity = 0.6f;

struct Glyph {
    int codepoint = 0;
    int width = 0, height = 0;  // of the baked picture, padding included
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int x = 0, y = 0;           // place in the page
    std::vector<unsigned char> rgba;
};

float over(float top, float topAlpha, float bottom, float bottomAlpha, float outAlpha) {
    if (outAlpha <= 0.0f) return 0.0f;
    return (top * topAlpha + bottom * bottomAlpha * (1.0f - topAlpha)) / outAlpha;
}

std::string faceName(const stbtt_fontinfo& font) {
    int length = 0;
    const char* name = stbtt_GetFontNameString(&font, &length, STBTT_PLATFORM_ID_MICROSOFT,
                                               STBTT_MS_EID_UNICODE_BMP, STBTT_MS_LANG_ENGLISH, 4);
    std::string out;
    for (int i = 0; name && i + 1 < length; i += 2) {  // UTF-16 big-endian, ASCII names only
        const char c = name[i + 1];
        if (name[i] == 0 && c >= 32 && c < 127 && c != '"') out += c;
    }
    return out.empty() ? "font" : out;
}

bool writeFile(const std::string& path, const std::string& content) {
    const std::string temporary = path + ".part";
    std::ofstream out(temporary, std::ios::binary);
    out << content;
    out.close();
    if (!out || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool BitmapFontBaker::bake(const std::string& ttfPath, const std::vector<int>& codepoints, const Style& style,
                           const std::string& fntPath, std::string& error) {
    std::ifstream in(ttfPath, std::ios::binary);
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo font;
    if (data.empty() || !stbtt_InitFont(&font, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        error = "cannot read the font " + ttfPath;
        return false;
    }
    const float scale = stbtt_ScaleForPixelHeight(&font, static_cast<float>(style.pixelHeight));
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    const int base = static_cast<int>(std::lround(ascent * scale)) + style.outline;
    const int lineHeight = static_cast<int>(std::lround((ascent - descent + lineGap) * scale)) + 2 * style.outline;
    const int pad = style.outline + style.shadow + 1;

    std::vector<Glyph> glyphs;
    for (int cp : codepoints) {
        if (cp != ' ' && stbtt_FindGlyphIndex(&font, cp) == 0) {
            error = "the font has no glyph for U+" + std::to_string(cp);
            return false;
        }
        Glyph g;
        g.codepoint = cp;
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font, cp, &advance, &bearing);
        // The outline widens every letter, so the pen moves on by its thickness as well.
        g.xadvance = static_cast<int>(std::lround(advance * scale)) + style.outline;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBox(&font, cp, scale, scale, &x0, &y0, &x1, &y1);
        const int cw = x1 - x0, ch = y1 - y0;
        if (cw <= 0 || ch <= 0) {  // the space: nothing to draw
            glyphs.push_back(g);
            continue;
        }
        std::vector<unsigned char> coverage(static_cast<size_t>(cw) * ch);
        stbtt_MakeCodepointBitmap(&font, coverage.data(), cw, ch, cw, scale, scale, cp);
        g.width = cw + 2 * pad;
        g.height = ch + 2 * pad;
        g.xoffset = x0 - pad + style.outline;
        g.yoffset = base + y0 - pad;
        const int w = g.width, h = g.height;
        std::vector<float> fill(static_cast<size_t>(w) * h, 0.0f), ring(fill.size(), 0.0f);
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x) fill[(y + pad) * w + x + pad] = coverage[y * cw + x] / 255.0f;
        // Outline: the coverage dilated by a disc, with a soft edge of one pixel.
        const int r = style.outline;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float best = 0.0f;
                for (int dy = -r - 1; dy <= r + 1; ++dy) {
                    for (int dx = -r - 1; dx <= r + 1; ++dx) {
                        const int sx = x + dx, sy = y + dy;
                        if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                        const float c = fill[sy * w + sx];
                        if (c <= best) continue;
                        const float reach = std::clamp(r + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
                        best = std::max(best, c * reach);
                    }
                }
                ring[y * w + x] = best;
            }
        }
        g.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
        const float capTop = base - 0.72f * style.pixelHeight, bottom = static_cast<float>(base);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int sx = x - style.shadow, sy = y - style.shadow;
                const float shadowA =
                    (sx >= 0 && sy >= 0) ? ring[sy * w + sx] * kShadowOpacity : 0.0f;
                const float ringA = ring[y * w + x];
                const float fillA = fill[y * w + x];
                // The gradient runs over the glyph's own height in line coordinates, so all
                // capitals share one ramp.
                const float lineY = static_cast<float>(g.yoffset + y);
                const float t = std::clamp((lineY - capTop) / std::max(1.0f, bottom - capTop), 0.0f, 1.0f);
                const Rgb f{kFillTop.r + (kFillBottom.r - kFillTop.r) * t, kFillTop.g + (kFillBottom.g - kFillTop.g) * t,
                            kFillTop.b + (kFillBottom.b - kFillTop.b) * t};
                // Composite: shadow, then outline over it, then fill over that.
                float a = ringA + shadowA * (1.0f - ringA);
                Rgb c{over(kOutline.r, ringA, kShadow.r, shadowA, a), over(kOutline.g, ringA, kShadow.g, shadowA, a),
                      over(kOutline.b, ringA, kShadow.b, shadowA, a)};
                const float a2 = fillA + a * (1.0f - fillA);
                c = Rgb{over(f.r, fillA, c.r, a, a2), over(f.g, fillA, c.g, a, a2), over(f.b, fillA, c.b, a, a2)};
                unsigned char* px = &g.rgba[(static_cast<size_t>(y) * w + x) * 4];
                px[0] = static_cast<unsigned char>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
                px[1] = static_cast<unsigned char>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
                px[2] = static_cast<unsigned char>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
                px[3] = static_cast<unsigned char>(std::lround(std::clamp(a2, 0.0f, 1.0f) * 255));
            }
        }
        glyphs.push_back(std::move(g));
    }

    // Shelf packing, tallest glyphs first.
    std::vector<Glyph*> order;
    for (Glyph& g : glyphs) order.push_back(&g);
    std::stable_sort(order.begin(), order.end(), [](const Glyph* a, const Glyph* b) { return a->height > b->height; });
    int x = style.spacing, y = style.spacing, shelf = 0;
    for (Glyph* g : order) {
        if (g->width == 0) continue;
        if (g->width + 2 * style.spacing > style.pageWidth) {
            error = "a glyph is wider than the page";
            return false;
        }
        if (x + g->width + style.spacing > style.pageWidth) {
            x = style.spacing;
            y += shelf + style.spacing;
            shelf = 0;
        }
        g->x = x;
        g->y = y;
        x += g->width + style.spacing;
        shelf = std::max(shelf, g->height);
    }
    int pageHeight = 1;
    while (pageHeight < y + shelf + style.spacing) pageHeight *= 2;
    std::vector<unsigned char> page(static_cast<size_t>(style.pageWidth) * pageHeight * 4, 0);
    for (const Glyph& g : glyphs)
        for (int row = 0; row < g.height; ++row)
            std::copy_n(&g.rgba[static_cast<size_t>(row) * g.width * 4], g.width * 4,
                        &page[(static_cast<size_t>(g.y + row) * style.pageWidth + g.x) * 4]);

    const size_t slash = fntPath.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "" : fntPath.substr(0, slash + 1);
    std::string stem = fntPath.substr(dir.size());
    stem = stem.substr(0, stem.find_last_of('.'));
    const std::string pngName = stem + ".png";
    const std::string pngTemporary = dir + pngName + ".part";
    if (!stbi_write_png(pngTemporary.c_str(), style.pageWidth, pageHeight, 4, page.data(), style.pageWidth * 4) ||
        std::rename(pngTemporary.c_str(), (dir + pngName).c_str()) != 0) {
        std::remove(pngTemporary.c_str());
        error = "cannot write " + dir + pngName;
        return false;
    }

    std::ostringstream fnt;
    fnt << "info face=\"" << faceName(font) << "\" size=" << style.pixelHeight
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing="
        << style.spacing << "," << style.spacing << " outline=" << style.outline << "\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << style.pageWidth
        << " scaleH=" << pageHeight << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << pngName << "\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs) {
        fnt << "char id=" << g.codepoint << " x=" << g.x << " y=" << g.y << " width=" << g.width
            << " height=" << g.height << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset
            << " xadvance=" << g.xadvance << " page=0 chnl=15\n";
    }
    if (!writeFile(fntPath, fnt.str())) {
        error = "cannot write " + fntPath;
        return false;
    }
    return true;
}
