// LabelAtlas.cpp: fixed-size glyph cells from a character atlas.
#include "engine/ui/LabelAtlas.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/render/ShaderCache.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

// Draws text by cutting one fixed-size cell per byte out of a strip picture. The factory finds the
// strip through resolvePicture and fills the fields layOut reads, the retained texture among them,
// before calling it. layOut asks glyphRect for each byte's cell and stores local quads plus the
// content size; setString runs it again when the text differs. draw then places and colours the
// stored quads, so moving or tinting the label needs no new layout.
LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, unsigned startCharMap) {
    // glyphRect divides by both sizes, so zero must be refused before an object exists.
    if (itemWidth <= 0 || itemHeight <= 0) {
        logError("LabelAtlas: %s: glyphs of %d x %d points", charMapFile.c_str(), itemWidth, itemHeight);
        return nullptr;
    }
    Texture2D* texture = nullptr;
    Rect strip;
    if (!resolvePicture(charMapFile, texture, strip)) return nullptr;
    auto* l = new LabelAtlas();
    // texture_ is still null here, so the destructor has nothing to release on this path.
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    assignRetained(l->texture_, texture);
    l->strip_ = strip;
    l->charMapName_ = charMapFile;
    l->itemWidth_ = itemWidth;
    l->itemHeight_ = itemHeight;
    l->startChar_ = startCharMap;
    l->setAnchorPoint(Vec2(0.f, 0.f));
    l->setShaderProgram(ShaderCache::getInstance()->getProgram(ShaderCache::kPositionTextureColor));
    l->text_ = text;
    l->layOut();
    l->autorelease();
    return l;
}

bool LabelAtlas::resolvePicture(const std::string& name, Texture2D*& texture, Rect& strip) {
    // A frame without a texture also falls through to the file. Either way the texture is returned
    // without a reference taken here; create retains it.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        // Glyph cells are laid out unturned; a turned frame is left to the file.
        if (!frame->isRotated() && frame->getTexture()) {
            texture = frame->getTexture();
            strip = frame->getRect();
            return true;
        }
    }
    texture = TextureCache::getInstance()->addImage(name);
    if (!texture) return false;
    strip = Rect(Vec2(), texture->getContentSize());
    return true;
}

LabelAtlas::~LabelAtlas() {
    if (texture_) texture_->release();
}

void LabelAtlas::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layOut();
}

// Cells count row by row from the strip's top left. With 20 x 32 cells in an 80 x 64 strip
// starting at '/' (47), '5' (53) has index 6: column 2, row 1, so its cell starts 40 right and 32
// down from the strip's origin. The first-character test must precede the unsigned subtraction,
// which would wrap for lower bytes.
bool LabelAtlas::glyphRect(unsigned char c, Rect& out) const {
    if (!texture_ || c < startChar_) return false;
    const int columns = static_cast<int>(strip_.size.width) / itemWidth_;
    const int rows = static_cast<int>(strip_.size.height) / itemHeight_;
    const int index = static_cast<int>(c - startChar_);
    // A strip smaller than one cell leaves here, before the modulo and division by columns.
    if (columns <= 0 || rows <= 0 || index >= columns * rows) return false;
    out = Rect(strip_.origin.x + static_cast<float>((index % columns) * itemWidth_),
               strip_.origin.y + static_cast<float>((index / columns) * itemHeight_), static_cast<float>(itemWidth_),
               static_cast<float>(itemHeight_));
    return true;
}

void LabelAtlas::layOut() {
    quads_.clear();
    const float w = static_cast<float>(itemWidth_), h = static_cast<float>(itemHeight_);
    const float scale = texture_->getScale();
    const float tw = static_cast<float>(texture_->getPixelsWide()), th = static_cast<float>(texture_->getPixelsHigh());
    static std::set<std::pair<std::string, unsigned char>> reported;
    for (size_t i = 0; i < text_.size(); ++i) {
        const auto c = static_cast<unsigned char>(text_[i]);
        Rect r;
        if (!glyphRect(c, r)) {
            if (reported.insert({charMapName_, c}).second)
                log("LabelAtlas: %s has no glyph for character %u", charMapName_.c_str(), c);
            continue;
        }
        // Position follows the byte index, not the quad count, so a missing glyph leaves a gap:
        // with 20-point cells the third byte spans 40 to 60.
        const float x0 = static_cast<float>(i) * w, x1 = x0 + w;
        // The cell is in points and the divisor in pixels, hence the scale: x = 20 at scale 2 in a
        // 256-pixel texture gives 40 / 256 = 0.15625.
        const float u0 = r.getMinX() * scale / tw, u1 = r.getMaxX() * scale / tw;
        const float v0 = r.getMinY() * scale / th, v1 = r.getMaxY() * scale / th;
        Quad q;
        q.bl = {{x0, 0.f}, {}, {u0, v1}};
        q.br = {{x1, 0.f}, {}, {u1, v1}};
        q.tl = {{x0, h}, {}, {u0, v0}};
        q.tr = {{x1, h}, {}, {u1, v0}};
        quads_.push_back(q);
    }
    setContentSize(Size(w * static_cast<float>(text_.size()), h));
}

void LabelAtlas::draw(Renderer* renderer, const AffineTransform& world) {
    if (!renderer || quads_.empty()) return;
    if (!renderer->buildsGeometry()) {
        renderer->countQuads(texture_, shaderProgram_, blend_, Renderer::premultiply(displayedColor_, displayedOpacity_),
                             quads_.size());
        return;
    }
    Renderer::placeQuads(quads_, world, Renderer::premultiply(displayedColor_, displayedOpacity_), world_);
    renderer->drawQuads(texture_, shaderProgram_, blend_, world_.data(), world_.size());
}

std::string LabelAtlas::inspectFrameName() const { return texture_ ? charMapName_ : std::string(); }

}  // namespace engine
