// ScrollView.cpp: the container's offset and the scissor around its drawing.
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/actions/MoveTo.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace engine {
namespace {
// Moves a container child inside a fixed-size view and restricts drawing to the view's rectangle.
// setContentOffset either places the container directly or runs a tagged MoveTo on it, and the tag
// lets the next call stop a move still under way. visit wraps the ordinary node traversal in a
// push and pop of the renderer's scissor.
constexpr int kOffsetActionTag = 0x5C011;
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return initAutoreleased(new ScrollView(), &ScrollView::initWithViewSize, viewSize, container);
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Node::init()) return false;
    if (!container) {
        container = Node::create();
        container->setContentSize(viewSize);
        container->setPosition(Vec2());
    }
    setViewSize(viewSize);
    setContainer(container);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    // Passing the current container again must stop here: going on would remove it with cleanup
    // before adding it back.
    if (!container || container == container_) return;
    if (container_) removeChild(container_, true);
    container_ = container;
    // With the anchor at the container's own origin, its position alone is the content offset,
    // whatever anchor it came with.
    container_->ignoreAnchorPointForPosition(false);
    container_->setAnchorPoint(Vec2());
    addChild(container_);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (!container_) return;
    // An earlier animated move would go on writing positions over the new offset, so it is stopped
    // even when the new offset applies at once.
    container_->stopActionByTag(kOffsetActionTag);
    if (animated) {
        Action* move = MoveTo::create(kAnimationSeconds, offset);
        move->setTag(kOffsetActionTag);
        container_->runAction(move);
    } else {
        container_->setPosition(offset);
    }
    // Called once per offset change. For an animated one that is when the move is started, not
    // when it arrives.
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2(); }

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!visible_) return;
    if (!clipping_ || !renderer) {
        Node::visit(renderer, parentTransform);
        return;
    }
    if (!renderer->buildsGeometry()) {
        // Counted only: the scissor's place changes no figure, its batch boundaries do.
        renderer->pushScissor(Rect());
        Node::visit(renderer, parentTransform);
        renderer->popScissor();
        return;
    }
    // The scissor is axis-aligned: a turned view clips to its bounding box.
    const AffineTransform world = parentTransform.concat(nodeToParentTransform());
    const Vec2 c[4] = {world.apply({0, 0}), world.apply({viewSize_.width, 0}), world.apply({0, viewSize_.height}),
                       world.apply({viewSize_.width, viewSize_.height})};
    // Takes the smallest upright rectangle around the four corners. A 100 x 50 view under a
    // quarter turn that sends (100, 0) to (0, 100) and (0, 50) to (-50, 0) gives x from -50 to 0
    // and y from 0 to 100.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    renderer->pushScissor(Rect(x0, y0, x1 - x0, y1 - y0));
    Node::visit(renderer, parentTransform);
    renderer->popScissor();
}

}  // namespace engine
