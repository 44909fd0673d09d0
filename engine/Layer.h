// Layer.h: a window-sized node that groups a screen's content and receives input.
#pragma once

#include "engine/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* className() const override { return "Layer"; }

protected:
    Layer() = default;
};

}  // namespace engine
