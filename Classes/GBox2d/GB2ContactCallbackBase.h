// GB2ContactCallbackBase.h: what the collision registry stores under a handler name.
#pragma once

namespace gbox2d {

class GB2Collision;
class GB2Node;

class GB2ContactCallbackBase {
public:
    virtual ~GB2ContactCallbackBase();
    // Runs the handler on `self` with the node it touched.
    virtual void collide(GB2Node* self, GB2Node* other, GB2Collision* collision) = 0;

protected:
    GB2ContactCallbackBase() = default;
};

}  // namespace gbox2d
