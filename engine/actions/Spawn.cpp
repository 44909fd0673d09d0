// Spawn.cpp: parallel parts; each one ends at its own duration.
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

// Runs several actions side by side on one target, turning the shared progress into each part's
// own. Creation retains the parts and takes the longest duration as the whole. Starting clears one
// finished flag per part; update sets it when a part ends, and stop reads it to skip the parts
// that already ended.
Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    float longest = 0.f;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        s->actions_.push_back(a);
        longest = std::max(longest, a->getDuration());
    }
    if (s->actions_.empty()) {
        delete s;
        return nullptr;
    }
    s->initWithDuration(longest);
    s->autorelease();
    return s;
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : actions_) a->release();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : actions_) copies.push_back(a->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* a : actions_) reversed.push_back(a->reverse());
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float now = t * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i];
        const float d = a->getDuration();
        // With parts of 1 s and 2 s, t = 0.5 gives now = 1: the first gets its final 1 and stops,
        // the second gets 1 / 2 = 0.5. At t = 1 every remaining part ends, whatever the rounding.
        if (t >= 1.f || now + ActionInterval::kTimeSlack >= d) {
            a->update(1.f);
            a->stop();
            finished_[i] = true;
        } else {
            a->update(d > 0.f ? now / d : 1.f);
        }
        // Once the target is gone, the remaining parts must not run.
        if (!target_) return;
    }
}

}  // namespace engine
