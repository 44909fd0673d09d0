// TintTo.cpp: colour ramps, channel by channel.
#include "engine/actions/TintTo.h"

#include "engine/nodes/Node.h"

namespace engine {

TintTo* TintTo::create(float seconds, uint8_t red, uint8_t green, uint8_t blue) {
    auto* a = new TintTo();
    a->initWithDuration(seconds);
    a->to_ = Color3B(red, green, blue);
    a->autorelease();
    return a;
}

TintTo* TintTo::clone() const { return create(duration_, to_.r, to_.g, to_.b); }
// The colour before the tint is only known once it runs; the reverse tints back to white.
TintTo* TintTo::reverse() const { return create(duration_, 255, 255, 255); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (static_cast<float>(b) - a) * t + 0.5f); };
    target_->setColor(Color3B(mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)));
}

}  // namespace engine
