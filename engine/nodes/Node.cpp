// Node.cpp: the scene graph: child order, transforms, lifecycle, actions and timers.
#include "engine/nodes/Node.h"

#include <algorithm>
#include <cmath>
#include <portable_math.h>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"

namespace engine {
namespace {
// Keeps a tree in which a parent holds a reference to each child and the child has a plain pointer
// back. Order and transforms are lazy: changes only set a dirty flag, and the work is done when
// someone asks. Displayed colour and opacity are instead pushed down to the children at once.
// Entering and leaving the running scene resumes and pauses the node's timers and actions, which
// the Director's scheduler and action manager hold by target. This counter is shared by all nodes
// and stamps each insertion, so that equal z-orders have a definite order.
unsigned g_arrivalCounter = 0;
constexpr float kDegToRad = 0.017453292519943295f;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actionManager() { return Director::getInstance()->getActionManager(); }
}  // namespace

Node::Node() = default;

Node* Node::create() {
    return initAutoreleased(new Node(), &Node::init);
}

// A child may outlive its parent through another reference, so its back pointer is cleared before
// the release. Timers and actions must go too, since they are registered under this address and
// the update callback captures it.
Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    actionManager()->removeAllActionsFromTarget(this);
    scheduler()->unscheduleAllForTarget(this);
    if (shaderProgram_) shaderProgram_->release();
    if (userObject_) userObject_->release();
}

// Both cascades are off until this runs, so a subclass that sets up its own init has to call it
// for its tint and fade to reach the children.
bool Node::init() {
    cascadeOpacity_ = true;
    cascadeColor_ = true;
    return true;
}

// --- tree -----------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kInvalidTag); }

// A child that still has a parent is refused, not moved; detach it first.
void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this) return;
    if (child->parent_) {
        log("Node::addChild: child already has a parent");
        return;
    }
    child->tag_ = tag;
    insertChild(child, zOrder);
    child->setParent(this);
    // Until now the displayed values were not based on this parent, so they are recomputed before
    // the child enters. Opacity 128 under a displayed 128 gives 128 * 128 / 255 = 64.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Appends without sorting; the dirty flag leaves that to the next reader. The retain is matched by
// the release in detachChild.
void Node::insertChild(Node* child, int zOrder) {
    child->retain();
    child->zOrder_ = zOrder;
    child->arrival_ = ++g_arrivalCounter;
    children_.push_back(child);
    childrenDirty_ = true;
}

// Exit and cleanup run while the child is still attached, so its handlers can reach the parent.
// The release comes last because it may destroy the child.
void Node::detachChild(Node* child, size_t index, bool cleanup) {
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
    // setParent is virtual and an override may not clear the field, so it is cleared here as well.
    child->parent_ = nullptr;
    children_.erase(children_.begin() + static_cast<long>(index));
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    // Searches the list as it stands, without sorting, so the index matches the element; a node
    // that is not a direct child is ignored.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Keep the list alive while exits run: an exit may remove further children.
    while (!children_.empty()) detachChild(children_.back(), children_.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Looks at direct children only; when several share the tag, the first in drawing order wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren())
        if (child->tag_ == tag) return child;
    return nullptr;
}

// Callable from const readers because list and flag are mutable. Z-orders 1, 0, 0 with arrivals 1,
// 2, 3 come out as arrivals 2, 3, 1.
void Node::sortChildrenNow() const {
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

// Returns the live list, not a copy: adding or removing children while walking it invalidates the
// iterators, which is why the lifecycle methods copy it first.
const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child) return;
    child->zOrder_ = zOrder;
    // A fresh stamp puts the child behind its siblings of equal z-order; setZOrder keeps the old
    // stamp and so the old place among equals.
    child->arrival_ = ++g_arrivalCounter;
    childrenDirty_ = true;
}

void Node::setZOrder(int zOrder) {
    zOrder_ = zOrder;
    if (parent_) parent_->childrenDirty_ = true;
}

// --- geometry -------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
    transformDirty_ = true;
}
void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    transformDirty_ = true;
}
Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    // The anchor is a fraction of the size, so a resize shifts the node's origin as well.
    transformDirty_ = true;
}
void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformDirty_ = true;
}
void Node::setScale(float scale) {
    scaleX_ = scale;
    scaleY_ = scale;
    transformDirty_ = true;
}
void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    transformDirty_ = true;
}
void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    transformDirty_ = true;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}
void Node::setVisible(bool visible) { visible_ = visible; }

bool Node::isEffectivelyVisible() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// --- colour and opacity ---------------------------------------------------------------

void Node::setColor(const Color3B& color) {
    color_ = color;
    // The child's own colour is kept apart from the displayed one, so the product is always
    // rebuilt from the parent's current value, or from white when nothing cascades.
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::white());
}

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    // Needed in both directions: once cascading is off, later updates no longer reach the
    // children, so they are set back to full here.
    for (Node* child : children_) child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    for (Node* child : children_) child->updateDisplayedColor(enabled ? displayedColor_ : Color3B::white());
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int and cannot overflow; the division rounds down.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    if (cascadeOpacity_)
        for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = Color3B(static_cast<uint8_t>(color_.r * parentColor.r / 255),
                              static_cast<uint8_t>(color_.g * parentColor.g / 255),
                              static_cast<uint8_t>(color_.b * parentColor.b / 255));
    if (cascadeColor_)
        for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

// --- transforms -----------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    // Every setter that feeds the matrix must set transformDirty_, or this returns a stale one.
    if (!transformDirty_) return transform_;
    const float rad = rotation_ * kDegToRad;
    const float cs = pmath::cos(rad), sn = pmath::sin(rad);
    // Clockwise rotation in a y-up space, then scale, around the anchor point.
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = position_;
    // Shifts the pivot by the unscaled anchor: at scale 1 without rotation the content's origin
    // lands on the position, while scale and rotation still turn around the anchor.
    if (ignoreAnchor_) origin += anchor;
    // Chosen so that the anchor lands on origin. Position (10, 20), size 200 x 100, anchor (0.5,
    // 0.5) and scale 2 give the offset (-190, -80), and the anchor (100, 50) maps back to (10,
    // 20).
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    transform_ = t;
    transformDirty_ = false;
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor is put in front, so a point passes through the node's own transform first and
    // the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

// With rotation or a negative scale any corner can be the extreme one, so all four are compared. A
// 100 x 50 node turned by 90 degrees around its origin gives a box 50 wide and 100 high.
Rect Node::boundingBox() const {
    const AffineTransform t = nodeToParentTransform();
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}), t.apply({0, contentSize_.height}),
                             t.apply({contentSize_.width, contentSize_.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// --- lifecycle ------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter: a child added meanwhile is entered by addChild, and it is
    // missing from the copy below, so it does not enter twice.
    running_ = true;
    // A node held by pauseSchedulerAndActions stays held when it enters.
    if (!paused_) {
        scheduler()->resumeTarget(this);
        actionManager()->resumeTarget(this);
    }
    // Copy: an entering child may add or remove siblings.
    const std::vector<Node*> kids = getChildren();
    for (Node* child : kids) {
        // Keeps a child alive that removes itself during its own onEnter.
        child->retain();
        if (child->parent_ == this || child->parent_ == nullptr) child->onEnter();
        child->release();
    }
}

void Node::onEnterTransitionDidFinish() {
    const std::vector<Node*> kids = getChildren();
    for (Node* child : kids) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    const std::vector<Node*> kids = getChildren();
    for (Node* child : kids) child->onExitTransitionDidStart();
}

// Children leave first, then this node stops running. Timers and actions are only paused, so a
// node taken out without cleanup can continue when it enters again.
void Node::onExit() {
    const std::vector<Node*> kids = getChildren();
    for (Node* child : kids) {
        child->retain();
        child->onExit();
        child->release();
    }
    running_ = false;
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    const std::vector<Node*> kids = getChildren();
    for (Node* child : kids) child->cleanup();
}

// --- actions --------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // On a node that is not running or is held, the action is added paused and waits for onEnter
    // or a resume.
    actionManager()->addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, const_cast<Node*>(this)); }
size_t Node::numberOfRunningActions() const {
    return actionManager()->getNumberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// --- scheduling -----------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) {
    // The callback captures this node and calls the virtual update, so it must not outlive the
    // node; the destructor unschedules it.
    scheduler()->scheduleUpdate(this, priority, !running_ || paused_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }
void Node::update(float) {}

void Node::schedule(const std::string& key, Scheduler::Callback callback, float interval, unsigned repeat,
                    float delay) {
    scheduler()->schedule(this, key, std::move(callback), interval, repeat, delay, !running_ || paused_);
}

// An ordinary keyed timer with no repeats, so unschedule with the same key can still cancel it.
void Node::scheduleOnce(const std::string& key, Scheduler::Callback callback, float delay) {
    schedule(key, std::move(callback), 0.f, 0, delay);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(const_cast<Node*>(this), key); }
void Node::unscheduleAllSelectors() { scheduler()->unscheduleAllForTarget(this); }

// Affects this node alone, not its children. The flag outlasts leaving and entering the scene.
void Node::pauseSchedulerAndActions() {
    paused_ = true;
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    paused_ = false;
    // Outside the running scene clearing the flag is enough; the next onEnter does the resuming.
    if (!running_) return;
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

// --- drawing --------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!visible_) return;
    sortChildren();
    // A frame that is only counted needs no places: the transforms wait until someone asks.
    const AffineTransform world = renderer && !renderer->buildsGeometry()
                                      ? parentTransform
                                      : parentTransform.concat(nodeToParentTransform());
    // The index carries on from the first loop to the second: with z-orders -1, 0, 2 the first
    // child is drawn, then this node, then the other two. This needs the list sorted beforehand.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

void Node::draw(Renderer*, const AffineTransform&) {}

// Holds a reference to the program, which the destructor releases.
void Node::setShaderProgram(ShaderProgram* program) { assignRetained(shaderProgram_, program); }

}  // namespace engine
