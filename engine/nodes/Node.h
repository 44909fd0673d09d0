// Node.h: the scene-graph node every visible thing derives from.
//
// A node has a position (its anchor point's place in the parent, design points), an anchor
// point (fraction of its content size), scale x / y, rotation (degrees, clockwise), a tag,
// a z-order, visibility, colour and opacity. Children are kept ordered by z-order, then by
// arrival; drawing visits children with negative z first, then the node, then the rest.
// While a node is in the running scene it is "running": its actions and timers run.
// Removing a node with cleanup stops its actions and timers for good.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Types.h"

namespace engine {

class Action;
class Renderer;
class ShaderProgram;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    ~Node() override;

    virtual bool init();
    // The class name shown by scene dumps and tests.
    virtual const char* className() const { return "Node"; }

    // --- tree ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    // Retains the child, records the order, then calls child->setParent(this) (virtual, so a
    // node may attach something else in its place) and enters it when this node is running.
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    // Children in drawing order (z-order, then arrival).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    virtual void setParent(Node* parent) { parent_ = parent; }
    virtual void reorderChild(Node* child, int zOrder);

    int getZOrder() const { return zOrder_; }
    // Changes the z-order and re-sorts the parent's children.
    void setZOrder(int zOrder);
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // --- geometry ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    // Layers and scenes place their origin, not their anchor, at their position.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (the game only reads uniform scales through this).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // Visible itself and every ancestor visible.
    bool isEffectivelyVisible() const;

    // --- colour and opacity; cascading multiplies them into the children ---
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- transforms ---
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The content rectangle in the parent's coordinates.
    Rect boundingBox() const;

    // --- lifecycle ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers of this node and all its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- actions ---
    virtual Action* runAction(Action* action);
    virtual void stopAllActions();
    virtual void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // --- scheduling ---
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // A timer under `key` (see Scheduler::schedule).
    void schedule(const std::string& key, Scheduler::Callback callback, float interval = 0.f,
                  unsigned repeat = Scheduler::kRepeatForever, float delay = 0.f);
    void scheduleOnce(const std::string& key, Scheduler::Callback callback, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    // Whether this node's timers and actions are held (pauseSchedulerAndActions).
    bool isSchedulerAndActionsPaused() const { return paused_; }

    // --- drawing ---
    // Visits the subtree with the parent's world transform; invisible subtrees are skipped.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform);
    // Draws this node alone (nothing for a plain node).
    virtual void draw(Renderer* renderer, const AffineTransform& worldTransform);
    void setShaderProgram(ShaderProgram* program);
    ShaderProgram* getShaderProgram() const { return shaderProgram_; }

    // --- inspection for dumps and tests ---
    // The sprite frame or texture name shown, "" for nodes without a picture.
    virtual std::string inspectFrameName() const { return ""; }
    // The text shown by labels, "" otherwise.
    virtual std::string inspectText() const { return ""; }

    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // A retained object of the owner's choice.
    void setUserObject(Ref* object) { assignRetained(userObject_, object); }
    Ref* getUserObject() const { return userObject_; }

protected:
    Node();
    void sortChildren() const {
        if (childrenDirty_) sortChildrenNow();
    }
    void sortChildrenNow() const;
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, size_t index, bool cleanup);

    // What the drawing of a frame reads of every node comes first, close to the object's
    // start, so that a walk over the scene touches as few memory lines per node as it can.
    bool visible_ = true;
    mutable bool childrenDirty_ = false;
    uint8_t displayedOpacity_ = 255;
    Color3B displayedColor_;
    int zOrder_ = 0;
    mutable std::vector<Node*> children_;
    ShaderProgram* shaderProgram_ = nullptr;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool ignoreAnchor_ = false;
    int tag_ = kInvalidTag;
    unsigned arrival_ = 0;

    Color3B color_;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    Node* parent_ = nullptr;
    // The node-to-parent transform, recomputed only after a change of position, anchor,
    // size, scale or rotation (drawing asks for it every frame).
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    bool running_ = false;
    bool paused_ = false;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;
};

}  // namespace engine
