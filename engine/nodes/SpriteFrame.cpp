// SpriteFrame.cpp: a picture's place in its texture.
#include "engine/nodes/SpriteFrame.h"

#include "engine/render/Texture2D.h"

namespace engine {

// Builds autoreleased frames that share a texture by reference; the short overload fills in the
// plain case, with the rectangle's own size as the original size.
SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    if (!texture) return nullptr;
    auto* f = new SpriteFrame();
    // Paired with the release in the destructor, so the texture lives at least as long as the
    // frame.
    texture->retain();
    f->texture_ = texture;
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    f->autorelease();
    return f;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

}  // namespace engine
