// Animate.cpp: frame animations counted in 1/60 s frames.
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/core/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* a = new Animate();
    a->initWithAnimation(animation);
    a->autorelease();
    return a;
}

bool Animate::initWithAnimation(Animation* animation) {
    assignRetained(animation_, animation);
    // A delay of 0.1 s gives 6 ticks, 0.02 s gives 1.2, rounded to 1, and a zero delay is raised
    // to 1.
    ticksPerPicture_ = std::max(1, static_cast<int>(std::lround(animation->getDelayPerUnit() * kFrameRate)));
    const size_t pictures = animation->getFrames().size();
    // Computed from the rounded ticks, not from the animation's own duration: 3 pictures of 0.02 s
    // last 3 / 60 = 0.05 s, not 0.06 s.
    return initWithDuration(static_cast<float>(pictures) * static_cast<float>(ticksPerPicture_) / kFrameRate);
}

Animate::~Animate() {
    if (animation_) animation_->release();
    if (original_) original_->release();
}

Animate* Animate::clone() const { return create(animation_); }

Animate* Animate::reverse() const {
    // The list is copied in reverse into a new Animation, so the one shared with this action keeps
    // its order.
    std::vector<SpriteFrame*> frames(animation_->getFrames().rbegin(), animation_->getFrames().rend());
    Animation* back = Animation::createWithSpriteFrames(frames, animation_->getDelayPerUnit());
    back->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(back);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No picture has index -1, so the first update always sets one, even on a restart.
    shown_ = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    startedOn_ = target;
    sprite_ = sprite;
    if (!sprite) {
        log("Animate: the target is not a sprite; the animation shows nothing");
        return;
    }
    // Without the restore flag this stays null, which is how stop() knows to leave the last
    // picture in place.
    assignRetained(original_, animation_->getRestoreOriginalFrame() ? sprite->displayFrame() : nullptr);
}

void Animate::stop() {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) {
        if (original_) sprite->setDisplayFrame(original_);
    }
    assignRetained(original_, static_cast<SpriteFrame*>(nullptr));
    startedOn_ = nullptr;
    sprite_ = nullptr;
    // Comes last because Action::stop() clears target_, which the restore above needs.
    ActionInterval::stop();
}

void Animate::update(float t) {
    // The cast made at the start is reused while the target is the same; if target_ has changed,
    // it is cast again.
    auto* sprite = target_ == startedOn_ ? sprite_ : dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    const int total = static_cast<int>(frames.size()) * ticksPerPicture_;
    // t is elapsed / duration, so t * total is the frame count; the small bias absorbs the
    // rounding of summed 1/60 s deltas (5.99999 frames are 6).
    const int ticks = std::clamp(static_cast<int>(std::floor(t * static_cast<float>(total) + 1e-3f)), 0, total);
    // With 3 pictures of 6 ticks, tick 7 gives index 1. At t = 1 tick 18 gives index 3, one past
    // the end, so the last picture is held.
    const int index = std::min(ticks / ticksPerPicture_, static_cast<int>(frames.size()) - 1);
    // The picture is set only when it changes, not on every frame it stays visible.
    if (index == shown_) return;
    shown_ = index;
    sprite->setDisplayFrame(frames[static_cast<size_t>(index)]);
}

}  // namespace engine
