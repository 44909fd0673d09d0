// Animation.cpp: the frame list of a frame animation.
#include "engine/actions/Animation.h"

#include "engine/nodes/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    Animation* a = create();
    // addSpriteFrame drops nulls and retains the rest, so the caller's list may go away
    // afterwards.
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->delay_ = delayPerUnit;
    return a;
}

Animation::~Animation() {
    // A frame listed twice was retained twice, so one release per entry balances it.
    for (SpriteFrame* f : frames_) f->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();
    frames_.push_back(frame);
}

bool Animation::addSpriteFrameWithFileName(const std::string& filename) {
    Texture2D* t = TextureCache::getInstance()->addImage(filename);
    if (!t) return false;
    // The rectangle starts at the origin and uses the content size, in points rather than pixels,
    // to cover the whole picture.
    addSpriteFrame(SpriteFrame::createWithTexture(t, Rect(Vec2(), t->getContentSize())));
    return true;
}

}  // namespace engine
