// Touch.h: one finger on the screen as the touch handlers see it, in design points.
//
// The dispatcher owns every Touch from the finger's down to its up or cancel; a handler may
// keep the pointer only that long. Locations are converted from window pixels once, when the
// event enters the dispatcher.
#pragma once

#include "engine/core/Types.h"

namespace engine {

class Touch {
public:
    Touch(int id, const Vec2& designPoint) : id_(id), location_(designPoint), previous_(designPoint), start_(designPoint) {}

    // The host's finger id; unique among the fingers down at the same time.
    int getId() const { return id_; }
    // Where the finger is now (design points, origin bottom-left).
    const Vec2& getLocation() const { return location_; }
    // Where it was before the last move (the down point until it first moves).
    const Vec2& getPreviousLocation() const { return previous_; }
    // Where it went down.
    const Vec2& getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // Called by the dispatcher when the finger moves or lifts.
    void moveTo(const Vec2& designPoint) {
        previous_ = location_;
        location_ = designPoint;
    }

private:
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace engine
