// FadeOut.cpp: a fade that always starts from the opaque end.
#include "engine/actions/FadeOut.h"

#include "engine/actions/FadeIn.h"
#include "engine/nodes/Node.h"

namespace engine {

FadeOut* FadeOut::create(float seconds) {
    auto* a = new FadeOut();
    a->initWithDuration(seconds);
    a->to_ = 0;
    a->autorelease();
    return a;
}

FadeOut* FadeOut::clone() const { return create(duration_); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

void FadeOut::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    from_ = 255;
    target->setOpacity(from_);
}

}  // namespace engine
