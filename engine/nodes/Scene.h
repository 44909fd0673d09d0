// Scene.h: the root of what is on screen; fills the window, origin at the bottom-left.
#pragma once

#include "engine/nodes/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* className() const override { return "Scene"; }

protected:
    Scene() = default;
};

}  // namespace engine
