// ScrollView.h: a window of a given view size onto a larger container node. The content
// offset is the container's position inside the view; with clipping on (the default) only
// what lies inside the view rectangle is drawn, through the renderer's scissor. Touch
// scrolling is not provided: owners move the content with setContentOffset.
#pragma once

#include "engine/nodes/Node.h"

namespace engine {

class ScrollViewDelegate;

enum class ScrollViewDirection { Horizontal, Vertical, Both };

class ScrollView : public Node {
public:
    static constexpr float kAnimationSeconds = 0.15f;

    // A container is made (an empty node of the view size) when none is given.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    const char* className() const override { return "ScrollView"; }

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    // Replaces the container (the old one is removed with cleanup); it keeps its position.
    void setContainer(Node* container);
    Node* getContainer() const { return container_; }

    // Moves the container to `offset`, at once or over kAnimationSeconds.
    void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getContentOffset() const;

    void setDirection(ScrollViewDirection direction) { direction_ = direction; }
    ScrollViewDirection getDirection() const { return direction_; }
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    bool isClippingToBounds() const { return clipping_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

protected:
    ScrollView() = default;
    bool initWithViewSize(const Size& viewSize, Node* container);

    Size viewSize_;
    Node* container_ = nullptr;  // a child
    ScrollViewDirection direction_ = ScrollViewDirection::Both;
    bool clipping_ = true;
    ScrollViewDelegate* delegate_ = nullptr;
};

}  // namespace engine
