// LabelBMFont.cpp: bitmap-font glyph quads.
#include "engine/ui/LabelBMFont.h"

#include <algorithm>
#include <set>

#include "engine/ui/BitmapFontConfiguration.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceReporter.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/core/Utf8.h"

namespace engine {

// Turns text into one textured quad per visible glyph of a bitmap font. initWithFont loads the
// shared font configuration and retains a texture for each of its pages, then layOut walks the
// code points with a pen and fills quads_ and quadTextures_, two parallel lists that must stay the
// same length. setString repeats the layout for changed text. draw relies on the parallel lists to
// group neighbouring glyphs of one page into a single submission.
LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile) {
    return initAutoreleased(new LabelBMFont(), &LabelBMFont::initWithFont, text, fntFile);
}

LabelBMFont::~LabelBMFont() {
    for (auto& [id, t] : pages_) t->release();
}

namespace {
// Keeps the slash so a page name can be appended directly: "fonts/title.fnt" gives "fonts/", and
// "title.fnt" gives an empty folder.
std::string folderOf(const std::string& file) {
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}
}  // namespace

std::vector<std::string> LabelBMFont::pagePictures(const std::string& fntFile) {
    std::vector<std::string> out;
    const std::shared_ptr<const BitmapFontConfiguration> config = BitmapFontConfiguration::load(fntFile);
    if (!config) return out;
    // Must build the same path as initWithFont, or pictures decoded ahead would be cached under
    // names the label never asks for.
    for (const auto& [id, file] : config->pages) out.push_back(folderOf(fntFile) + file);
    return out;
}

bool LabelBMFont::initWithFont(const std::string& text, const std::string& fntFile) {
    if (!Node::init()) return false;
    config_ = BitmapFontConfiguration::load(fntFile);
    if (!config_) return false;
    const std::string folder = folderOf(fntFile);
    for (const auto& [id, file] : config_->pages) {
        Texture2D* t = TextureCache::getInstance()->addImage(folder + file);
        if (!t) {
            logError("LabelBMFont: %s: page %d picture %s is missing", fntFile.c_str(), id, file.c_str());
            ResourceReporter::report(ResourceKind::Font, folder + file);
            return false;
        }
        // Each stored page holds one reference, which the destructor gives back; after a later
        // page fails, pages_ still lists exactly those to release.
        t->retain();
        pages_.emplace_back(id, t);
    }
    fntFile_ = fntFile;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setShaderProgram(ShaderCache::getInstance()->getProgram(ShaderCache::kPositionTextureColor));
    text_ = text;
    layOut();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layOut();
}

// Lines are placed downwards in a y-up space whose zero is the bottom of the last line. With a
// line height of 40, two lines make a height of 80 and start at tops 80 and 40; a glyph with
// yOffset 4 and height 30 on the first line spans y 46 to 76. A trailing newline counts as a
// further line.
void LabelBMFont::layOut() {
    quads_.clear();
    quadTextures_.clear();
    const std::vector<char32_t> chars = utf8ToCodePoints(text_);
    const float lineHeight = config_->lineHeight;
    const int lineCount = 1 + static_cast<int>(std::count(chars.begin(), chars.end(), U'\n'));
    const float height = lineHeight * static_cast<float>(lineCount);
    float pen = 0.f, widest = 0.f, top = height;
    char32_t prev = 0;
    static std::set<std::pair<std::string, char32_t>> reported;
    for (char32_t c : chars) {
        if (c == '\n') {
            widest = std::max(widest, pen);
            pen = 0.f;
            top -= lineHeight;
            // Zero marks a line start, so no kerning is applied across the break.
            prev = 0;
            continue;
        }
        if (c == '\r') continue;
        const BitmapFontConfiguration::Glyph* g = config_->glyph(c);
        if (!g) {
            if (reported.insert({fntFile_, c}).second)
                log("LabelBMFont: %s has no glyph for U+%04X", fntFile_.c_str(), static_cast<unsigned>(c));
            // prev is left alone, so the glyphs on either side of a skipped character are kerned
            // as neighbours.
            continue;
        }
        // Kerning moves the pen before the glyph is placed: after an advance of 22, an amount of
        // -2 puts the next glyph's origin at 20.
        if (prev) pen += config_->kerningAmount(prev, c);
        prev = c;
        Texture2D* texture = nullptr;
        for (auto& [id, t] : pages_)
            if (id == g->page) texture = t;
        // A glyph with an empty rectangle, as a space may have, gets no quad but still advances
        // the pen below.
        if (texture && g->rect.size.width > 0.f && g->rect.size.height > 0.f) {
            const float x0 = pen + g->xOffset, y1 = top - g->yOffset;
            const float x1 = x0 + g->rect.size.width, y0 = y1 - g->rect.size.height;
            const float tw = static_cast<float>(texture->getPixelsWide());
            const float th = static_cast<float>(texture->getPixelsHigh());
            const float u0 = g->rect.getMinX() / tw, u1 = g->rect.getMaxX() / tw;
            const float v0 = g->rect.getMinY() / th, v1 = g->rect.getMaxY() / th;
            Quad q;
            q.bl = {{x0, y0}, {}, {u0, v1}};
            q.br = {{x1, y0}, {}, {u1, v1}};
            q.tl = {{x0, y1}, {}, {u0, v0}};
            q.tr = {{x1, y1}, {}, {u1, v0}};
            quads_.push_back(q);
            quadTextures_.push_back(texture);
            // A glyph's picture can reach past its advance, so its right edge counts towards the
            // width as well as the pen.
            widest = std::max(widest, x1);
        }
        pen += g->xAdvance;
    }
    widest = std::max(widest, pen);
    setContentSize(Size(widest, chars.empty() ? 0.f : height));
}

void LabelBMFont::draw(Renderer* renderer, const AffineTransform& world) {
    if (!renderer || quads_.empty()) return;
    const Color4B color = Renderer::premultiply(displayedColor_, displayedOpacity_);
    const bool geometry = renderer->buildsGeometry();
    if (geometry) Renderer::placeQuads(quads_, world, color, world_);
    // One submission per run of glyphs on the same page.
    size_t start = 0;
    // The loop runs one step past the last quad to submit the final run; the size test comes first
    // so quadTextures_ is not read out of range. For pages A, A, B it submits two quads from index
    // 0, then one from index 2, which keeps text order.
    for (size_t i = 1; i <= quads_.size(); ++i) {
        if (i == quads_.size() || quadTextures_[i] != quadTextures_[start]) {
            if (geometry)
                renderer->drawQuads(quadTextures_[start], shaderProgram_, blend_, world_.data() + start, i - start);
            else
                renderer->countQuads(quadTextures_[start], shaderProgram_, blend_, color, i - start);
            start = i;
        }
    }
}

}  // namespace engine
