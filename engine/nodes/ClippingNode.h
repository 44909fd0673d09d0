// ClippingNode.h: draws its children only where its stencil node draws (or, inverted,
// everywhere except there). The stencil is a node of its own, not a child: it is placed in
// the clipping node's space, runs its actions while the clipping node is on the stage, and
// is never seen. With an alpha threshold below 1, only stencil pixels whose alpha exceeds
// the threshold cut; at 1 or above the whole of every stencil shape cuts.
#pragma once

#include "engine/nodes/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;
    const char* className() const override { return "ClippingNode"; }

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

protected:
    ClippingNode() = default;
    Node* stencil_ = nullptr;
    bool inverted_ = false;
    float alphaThreshold_ = 1.f;
};

}  // namespace engine
