// CallFunc.cpp: the call at the end of a timer.
#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> fn) {
    return create([fn](Node*, Ref*) { if (fn) fn(); }, nullptr);
}

CallFunc* CallFunc::create(std::function<void(Node*)> fn) {
    return create([fn](Node* target, Ref*) { if (fn) fn(target); }, nullptr);
}

CallFunc* CallFunc::create(std::function<void(Node*, Ref*)> fn, Ref* value) {
    auto* a = new CallFunc();
    a->fn_ = std::move(fn);
    assignRetained(a->value_, value);
    a->autorelease();
    return a;
}

CallFunc::~CallFunc() {
    if (value_) value_->release();
}

CallFunc* CallFunc::clone() const { return create(fn_, value_); }
CallFunc* CallFunc::reverse() const { return clone(); }

void CallFunc::execute() {
    if (!fn_) return;
    // The call may stop this action (for example by removing its target): keep it alive.
    retain();
    auto fn = fn_;
    fn(target_, value_);
    release();
}

}  // namespace engine
