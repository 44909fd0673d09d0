// Sequence.h: runs actions one after the other; the duration is the sum of theirs. An
// instant action inside fires in the frame its moment is reached, so "delay then call" is
// the game's timer.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // Null entries are skipped; an empty list gives null.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    // Each part with its start in seconds, side by side: one block the frame reads.
    struct Part {
        FiniteTimeAction* action;
        float start;
    };
    std::vector<Part> parts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace engine
