// CallFunc.h: calls a function once. The function may receive the action's target; a
// value it needs travels boxed in an engine object, retained by the action until it ends.
#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    static CallFunc* create(std::function<void(Node* target)> fn);
    static CallFunc* create(std::function<void(Node* target, Ref* value)> fn, Ref* value);
    ~CallFunc() override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

protected:
    void execute() override;

private:
    std::function<void(Node*, Ref*)> fn_;
    Ref* value_ = nullptr;
};

}  // namespace engine
