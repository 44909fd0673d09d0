// BitmapFontBaker.cpp: every glyph is lettered on a canvas of its own (the pictures' canvas:
// FreeType outlines drawn by cairo with shadow, outline and gradient), the glyphs are packed
// (RectPacker) into one page whose height is the next power of two, and the page and the
// ".fnt" file are written atomically.
#include "BitmapFontBaker.h"

#include "Canvas.h"
#include "FontSet.h"
#include "common/RectPacker.h"
#include "engine/io/AtomicFile.h"

#include <cmath>
#include <memory>
#include <sstream>

namespace {

// Fill: pale yellow at the top to deep orange at the baseline; outline a dark red-brown that
// still shows on the banner's dark band; shadow near black.
const Rgba kFillTop{1.0, 0.96, 0.55, 1.0};
const Rgba kFillBottom{1.0, 0.55, 0.08, 1.0};
const Rgba kOutline{0.55, 0.13, 0.02, 1.0};
const Rgba kShadow{0.05, 0.02, 0.0, 0.6};

struct Glyph {
    int codepoint = 0;
    int width = 0, height = 0;  // of the baked picture, padding included
    int xoffset = 0, yoffset = 0, xadvance = 0;
    std::unique_ptr<Canvas> picture;
};

std::string utf8(int cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Quotes would end the field in the .fnt line.
std::string faceName(const FontSet* fonts) {
    std::string out;
    for (char c : fonts ? fonts->latinName() : std::string())
        if (c >= 32 && c < 127 && c != '"') out += c;
    return out.empty() ? "font" : out;
}

}  // namespace

bool BitmapFontBaker::bake(const std::string& ttfPath, const std::string& cjkPath, const std::vector<int>& codepoints,
                           const Style& style, const std::string& fntPath, std::string& error) {
    // The Latin face letters every glyph it has; the Chinese face (when given) the rest, at
    // the Latin face's size so both share one line.
    FontSet::setFontFiles(ttfPath, cjkPath.empty() ? ttfPath : cjkPath);
    const Canvas probe(1, 1);
    cairo_font_extents_t unit;
    cairo_text_extents_t ignored;
    if (!probe.measure(" ", Face::Latin, 1.0, unit, ignored) || unit.ascent + unit.descent <= 0) {
        error = "cannot read the font " + ttfPath;
        return false;
    }
    // pixelHeight is ascent to descent; cairo sizes the em square.
    const double size = style.pixelHeight / (unit.ascent + unit.descent);
    const int base = static_cast<int>(std::lround(unit.ascent * size)) + style.outline;
    const int lineHeight = static_cast<int>(std::lround(unit.height * size)) + 2 * style.outline;
    const int pad = style.outline + style.shadow + 1;
    const double capTop = base - 0.72 * style.pixelHeight;

    std::vector<Glyph> glyphs;
    for (int cp : codepoints) {
        const std::string text = utf8(cp);
        cairo_font_extents_t font{};
        cairo_text_extents_t ext{};
        Face face = Face::Latin;
        if (!probe.measure(text, face, size, font, ext) && cp != ' ') {
            face = Face::Chinese;
            if (cjkPath.empty() || !probe.measure(text, face, size, font, ext)) {
                error = "the font has no glyph for U+" + std::to_string(cp);
                return false;
            }
        }
        Glyph g;
        g.codepoint = cp;
        // The outline widens every letter, so the pen moves on by its thickness as well.
        g.xadvance = static_cast<int>(std::lround(ext.x_advance)) + style.outline;
        const int x0 = static_cast<int>(std::floor(ext.x_bearing));
        const int y0 = static_cast<int>(std::floor(ext.y_bearing));
        const int x1 = static_cast<int>(std::ceil(ext.x_bearing + ext.width));
        const int y1 = static_cast<int>(std::ceil(ext.y_bearing + ext.height));
        if (ext.width <= 0 || ext.height <= 0 || x1 <= x0 || y1 <= y0) {  // the space: nothing to draw
            glyphs.push_back(std::move(g));
            continue;
        }
        g.width = x1 - x0 + 2 * pad;
        g.height = y1 - y0 + 2 * pad;
        g.xoffset = x0 - pad + style.outline;
        g.yoffset = base + y0 - pad;
        g.picture = std::make_unique<Canvas>(g.width, g.height);
        // The gradient runs over the line's height, not the glyph's, so all capitals share
        // one ramp: in the glyph's picture the line's y is y + yoffset.
        Canvas::Lettering look;
        look.fillTop = kFillTop;
        look.fillBottom = kFillBottom;
        look.gradientTop = capTop - g.yoffset;
        look.gradientBottom = base - g.yoffset;
        look.outline = kOutline;
        look.outlineWidth = style.outline;
        look.shadow = kShadow;
        look.shadowOffset = style.shadow;
        g.picture->lettering(text, face, size, pad - x0, pad - y0, look);
        glyphs.push_back(std::move(g));
    }

    std::vector<RectPacker::Box> boxes;
    for (const Glyph& g : glyphs) boxes.push_back({g.width, g.height});
    // Margin of half the spacing: glyphs stand `spacing` apart.
    const int margin = (style.spacing + 1) / 2;
    int pageHeight = 1;
    while (!RectPacker::pack(boxes, style.pageWidth, pageHeight, margin)) {
        if (pageHeight >= 8192) {
            error = "the glyphs do not fit a page " + std::to_string(style.pageWidth) + " pixels wide";
            return false;
        }
        pageHeight *= 2;
    }
    Canvas page(style.pageWidth, pageHeight);
    cairo_set_operator(page.cr(), CAIRO_OPERATOR_SOURCE);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (!glyphs[i].picture) continue;
        cairo_set_source_surface(page.cr(), glyphs[i].picture->surface(), boxes[i].x, boxes[i].y);
        cairo_rectangle(page.cr(), boxes[i].x, boxes[i].y, glyphs[i].width, glyphs[i].height);
        cairo_fill(page.cr());
    }

    const size_t slash = fntPath.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "" : fntPath.substr(0, slash + 1);
    std::string stem = fntPath.substr(dir.size());
    stem = stem.substr(0, stem.find_last_of('.'));
    const std::string pngName = stem + ".png";
    if (!page.writePng(dir + pngName, error)) return false;

    std::ostringstream fnt;
    fnt << "info face=\"" << faceName(FontSet::forThisThread()) << "\" size=" << style.pixelHeight
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing="
        << style.spacing << "," << style.spacing << " outline=" << style.outline << "\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << style.pageWidth
        << " scaleH=" << pageHeight << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << pngName << "\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        fnt << "char id=" << g.codepoint << " x=" << boxes[i].x << " y=" << boxes[i].y << " width=" << g.width
            << " height=" << g.height << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset
            << " xadvance=" << g.xadvance << " page=0 chnl=15\n";
    }
    return engine::AtomicFile::write(fntPath, fnt.str(), error);
}
