// ClippingNode.cpp: the stencil pass around the children's visit.
#include "engine/nodes/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

// Holds one retained stencil node outside the child list and forwards lifecycle calls to it by
// hand. visit() brackets the drawing in a fixed order: beginStencil, the stencil's visit,
// useStencil, the children, endStencil. setStencil() keeps a swapped stencil in step with whether
// this node is running.
ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* c = new ClippingNode();
    if (!c->init()) {
        delete c;
        return nullptr;
    }
    c->setStencil(stencil);
    c->autorelease();
    return c;
}

ClippingNode::~ClippingNode() {
    if (stencil_) stencil_->release();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
    // The old stencil exits while it is still held, before assignRetained gives it up. When this
    // node is not running, neither exits nor enters here; onEnter() starts the new one later.
    if (stencil_ && running_) {
        stencil_->onExitTransitionDidStart();
        stencil_->onExit();
    }
    assignRetained(stencil_, stencil);
    if (stencil_ && running_) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (stencil_) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!visible_) return;
    if (!renderer) return;
    if (!stencil_ || !stencil_->isVisible()) {
        // Nothing to clip with: an inverted clip hides nothing, a plain one everything.
        if (inverted_) Node::visit(renderer, parentTransform);
        return;
    }
    // When the pass cannot begin, the children are drawn unclipped and endStencil is not called.
    if (!renderer->beginStencil(inverted_, alphaThreshold_)) {
        Node::visit(renderer, parentTransform);
        return;
    }
    // The stencil is no child, so this node's own transform is added here; Node::visit gets the
    // parent's transform untouched.
    const AffineTransform world =
        renderer->buildsGeometry() ? parentTransform.concat(nodeToParentTransform()) : parentTransform;
    stencil_->visit(renderer, world);
    renderer->useStencil();
    Node::visit(renderer, parentTransform);
    renderer->endStencil();
}

}  // namespace engine
