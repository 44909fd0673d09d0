// Sprite.cpp: a picture's quad in node space, transformed and tinted at draw time.
#include "engine/nodes/Sprite.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ResourceReporter.h"
#include "engine/render/ShaderCache.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {
// Keeps a textured quad in the node's own space and, when drawn, hands the renderer a transformed
// and tinted copy. The static creators end in make, which runs an initialiser; those given a
// picture go on to setTextureRect or setDisplayFrame. These store the rectangle, rotation, offset
// and frame first and set the content size afterwards, because the setContentSize override calls
// updateQuad, which derives the quad from those fields and the flip flags. The sprite holds
// references to its texture and frame until the destructor releases them.
Sprite* Sprite::create() {
    return make([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename) {
    Texture2D* t = TextureCache::getInstance()->addImage(filename);
    if (!t) return nullptr;
    return createWithTexture(t);
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    Texture2D* t = TextureCache::getInstance()->addImage(filename);
    if (!t) return nullptr;
    return createWithTexture(t, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) return nullptr;
    return make([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    return make([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named %s", name.c_str());
        ResourceReporter::report(ResourceKind::Frame, name);
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
    if (frame_) frame_->release();
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setShaderProgram(ShaderCache::getInstance()->getProgram(ShaderCache::kPositionTextureColor));
    // Without a texture this fills in just the corner positions.
    updateQuad();
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!init()) return false;
    // The texture goes first: setTextureRect makes a frame, and updateQuad texture coordinates,
    // only when one is set.
    assignRetained(texture_, texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setDisplayFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    // Setting the same texture again leaves the current frame in place.
    if (texture == texture_) return;
    // Has to be read before the assignment below replaces the texture.
    const bool hadNone = texture_ == nullptr;
    assignRetained(texture_, texture);
    if (hadNone && texture) {
        setTextureRect(Rect(Vec2(), texture->getContentSize()));
        return;
    }
    // The frame no longer describes what is shown.
    SpriteFrame* f =
        texture_ ? SpriteFrame::createWithTexture(texture_, rect_, rotated_, frameOffset_, contentSize_) : nullptr;
    assignRetained(frame_, f);
    // The rectangle is unchanged, but the new texture may differ in scale or pixel size, which
    // changes the texture coordinates.
    updateQuad();
}

void Sprite::setContentSize(const Size& size) {
    // Runs first so that updateQuad centres the picture in the new size.
    Node::setContentSize(size);
    updateQuad();
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    frameOffset_ = Vec2();
    // What is shown is now this rectangle, not the frame the sprite may have come from.
    SpriteFrame* f = texture_ ? SpriteFrame::createWithTexture(texture_, rect, rotated, Vec2(), untrimmedSize) : nullptr;
    assignRetained(frame_, f);
    // Comes last because it rebuilds the quad from the fields set above.
    setContentSize(untrimmedSize);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Retained before the old one is released, since both may be the same frame and the release
    // could destroy it.
    frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
    assignRetained(texture_, frame->getTexture());
    rect_ = frame->getRect();
    rotated_ = frame->isRotated();
    frameOffset_ = frame->getOffset();
    setContentSize(frame->getOriginalSize());
    updateQuad();
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    if (!frame) return false;
    // Another frame object counts as displayed when texture, rectangle, rotation and offset match;
    // the original size is not compared.
    return frame == frame_ || (frame->getTexture() == texture_ && frame->getRect() == rect_ &&
                               frame->isRotated() == rotated_ && frame->getOffset() == frameOffset_);
}

void Sprite::setFlipX(bool flip) {
    flipX_ = flip;
    updateQuad();
}

void Sprite::setFlipY(bool flip) {
    flipY_ = flip;
    updateQuad();
}

void Sprite::updateQuad() {
    // Where the trimmed picture sits inside the untrimmed content rectangle.
    const Size& size = rect_.size;
    // For content 100 wide, a picture 60 wide and offset 10, x runs from 30 to 90. Flipped, the
    // offset becomes -10 and x runs from 10 to 70, the mirror image about the centre at 50.
    Vec2 offset = frameOffset_;
    if (flipX_) offset.x = -offset.x;
    if (flipY_) offset.y = -offset.y;
    const float x0 = (contentSize_.width - size.width) * 0.5f + offset.x;
    const float y0 = (contentSize_.height - size.height) * 0.5f + offset.y;
    const float x1 = x0 + size.width, y1 = y0 + size.height;
    quad_.bl.position = Vec2(x0, y0);
    quad_.br.position = Vec2(x1, y0);
    quad_.tl.position = Vec2(x0, y1);
    quad_.tr.position = Vec2(x1, y1);

    // The positions above need no texture, but the coordinates below divide by its pixel size.
    if (!texture_) return;
    // The rectangle is in points and the texture size in pixels. At scale 2, origin 16 and width
    // 32 in a texture 128 pixels wide become 32 and 64, so the coordinates run from 0.25 to 0.75.
    const float scale = texture_->getScale();
    const float tw = static_cast<float>(texture_->getPixelsWide());
    const float th = static_cast<float>(texture_->getPixelsHigh());
    const float rx = rect_.origin.x * scale, ry = rect_.origin.y * scale;
    const float rw = size.width * scale, rh = size.height * scale;
    // Texture coordinates of the picture's own corners (before flipping).
    Vec2 tl, bl, tr, br;
    if (!rotated_) {
        // The rectangle's origin is its top-left corner, so the top edge takes the smaller
        // vertical coordinate.
        tl = {rx / tw, ry / th};
        tr = {(rx + rw) / tw, ry / th};
        bl = {rx / tw, (ry + rh) / th};
        br = {(rx + rw) / tw, (ry + rh) / th};
    } else {
        // Stored turned clockwise: the picture's left column is the stored top row.
        tl = {(rx + rh) / tw, ry / th};
        // rect_ keeps the unturned size, so the stored block is rh wide and rw high: a 60 by 40
        // picture occupies 40 by 60. Its bottom-left corner is at the block's top-left.
        bl = {rx / tw, ry / th};
        tr = {(rx + rh) / tw, (ry + rw) / th};
        br = {rx / tw, (ry + rw) / th};
    }
    // Swapping after the rotation is resolved makes flips follow the picture's own axes, however
    // it is stored. The corner positions stay in order and only the texture coordinates change
    // places.
    if (flipX_) {
        std::swap(tl, tr);
        std::swap(bl, br);
    }
    if (flipY_) {
        std::swap(tl, bl);
        std::swap(tr, br);
    }
    quad_.tl.texCoord = tl;
    quad_.tr.texCoord = tr;
    quad_.bl.texCoord = bl;
    quad_.br.texCoord = br;
}

void Sprite::draw(Renderer* renderer, const AffineTransform& world) {
    if (!texture_ || !renderer) return;
    // Computed ahead of the branch because the counting path passes the colour on too.
    const Color4B color = Renderer::premultiply(displayedColor_, displayedOpacity_);
    if (!renderer->buildsGeometry()) {
        renderer->countQuads(texture_, shaderProgram_, blend_, color, 1);
        return;
    }
    // Works on a copy, so quad_ stays in node space for the next draw and for getLocalQuad.
    Quad q = quad_;
    q.bl.position = world.apply(quad_.bl.position);
    q.br.position = world.apply(quad_.br.position);
    q.tl.position = world.apply(quad_.tl.position);
    q.tr.position = world.apply(quad_.tr.position);
    q.bl.color = q.br.color = q.tl.color = q.tr.color = color;
    renderer->drawQuads(texture_, shaderProgram_, blend_, &q, 1);
}

std::string Sprite::inspectFrameName() const {
    // A nameless frame falls through to the texture's key.
    if (frame_ && !frame_->getName().empty()) return frame_->getName();
    return texture_ ? texture_->getKey() : std::string();
}

}  // namespace engine
