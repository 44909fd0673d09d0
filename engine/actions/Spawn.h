// Spawn.h: runs actions at the same time; the duration is the longest of theirs.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    // Null entries are skipped; an empty list gives null.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<bool> finished_;
};

}  // namespace engine
