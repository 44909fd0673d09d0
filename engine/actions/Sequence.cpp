// Sequence.cpp: walks through its parts in time order, finishing every part it passes.
#include "engine/actions/Sequence.h"

namespace engine {

// Lays retained actions end to end on one time line and plays them in order. The update turns
// progress into seconds, finishes the parts already passed and positions the current one. An index
// and a started flag carry over between updates, so startWithTarget must reset them before each
// run.
Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    float total = 0.f;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        // Durations 1 and 2 give starts 0 and 1 and a total of 3.
        s->parts_.push_back({a, total});
        total += a->getDuration();
    }
    if (s->parts_.empty()) {
        delete s;
        return nullptr;
    }
    s->initWithDuration(total);
    s->autorelease();
    return s;
}

Sequence::~Sequence() {
    for (const Part& p : parts_) p.action->release();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const Part& p : parts_) copies.push_back(p.action->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    // Both the order and each part are reversed, so the last part is undone first.
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) reversed.push_back(it->action->reverse());
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (current_ < parts_.size() && currentStarted_) parts_[current_].action->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const float now = t * duration_;
    Node* target = target_;
    while (current_ < parts_.size()) {
        FiniteTimeAction* a = parts_[current_].action;
        const float start = parts_[current_].start;
        // Parts start only when reached, so a move, for example, reads the position its
        // predecessor left.
        if (!currentStarted_) {
            a->startWithTarget(target);
            currentStarted_ = true;
        }
        const float d = a->getDuration();
        const float end = start + d;
        if (t < 1.f && now + ActionInterval::kTimeSlack < end) {
            // For a part with start 1 and duration 2, now = 1.5 gives 0.25.
            a->update(d > 0.f ? (now - start) / d : 1.f);
            return;
        }
        a->update(1.f);
        a->stop();
        currentStarted_ = false;
        ++current_;
        // A call inside may have stopped this sequence (its target was removed).
        if (!target_) return;
    }
}

}  // namespace engine
