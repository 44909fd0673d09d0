// FadeIn.cpp: a fade that always starts from the transparent end.
#include "engine/actions/FadeIn.h"

#include "engine/actions/FadeOut.h"
#include "engine/nodes/Node.h"

namespace engine {

FadeIn* FadeIn::create(float seconds) {
    auto* a = new FadeIn();
    a->initWithDuration(seconds);
    a->to_ = 255;
    a->autorelease();
    return a;
}

FadeIn* FadeIn::clone() const { return create(duration_); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

void FadeIn::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    from_ = 0;
    target->setOpacity(from_);
}

}  // namespace engine
