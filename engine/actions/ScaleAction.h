// ScaleAction.h: the two scaling actions as one template. ScaleTo scales the target to given x
// and y factors over a duration; ScaleBy multiplies the target's scale by them. Scaling back to
// where a ScaleTo started needs the start, which only a running action knows, so its reverse
// returns to 1; a ScaleBy's reverse divides by the same factors.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/nodes/Node.h"

namespace engine {

enum class ScaleMode { To, By };

template <ScaleMode Mode>
class ScaleAction : public ActionInterval {
public:
    static ScaleAction* create(float seconds, float scale) { return create(seconds, scale, scale); }
    static ScaleAction* create(float seconds, float scaleX, float scaleY) {
        auto* a = new ScaleAction();
        a->initWithDuration(seconds);
        a->x_ = scaleX;
        a->y_ = scaleY;
        a->autorelease();
        return a;
    }
    ScaleAction* clone() const override { return create(duration_, x_, y_); }
    ScaleAction* reverse() const override {
        if (Mode == ScaleMode::To) return create(duration_, 1.f, 1.f);
        return create(duration_, x_ != 0.f ? 1.f / x_ : 0.f, y_ != 0.f ? 1.f / y_ : 0.f);
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        startX_ = target->getScaleX();
        startY_ = target->getScaleY();
        if (Mode == ScaleMode::To) {
            deltaX_ = x_ - startX_;
            deltaY_ = y_ - startY_;
        } else {
            deltaX_ = startX_ * x_ - startX_;
            deltaY_ = startY_ * y_ - startY_;
        }
    }
    void update(float t) override {
        if (!target_) return;
        target_->setScaleX(startX_ + deltaX_ * t);
        target_->setScaleY(startY_ + deltaY_ * t);
    }

private:
    float x_ = 1.f, y_ = 1.f;  // ScaleTo: the end factors; ScaleBy: the factors to multiply by
    float startX_ = 1.f, startY_ = 1.f;
    float deltaX_ = 0.f, deltaY_ = 0.f;
};

}  // namespace engine
