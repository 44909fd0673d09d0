// SceneTestHelpers.cpp: frame stepping, injected input, node search and drawn boxes for tests.
#include "support/SceneTestHelpers.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/input/TouchDispatcher.h"

namespace testsupport {
namespace {

// Drives the engine's single Director from a test and inspects the node tree it runs. Input
// helpers wrap design-space points and hand them to the director's touch or keypad dispatcher,
// without stepping a frame themselves. Time moves only through stepFrames, which runFreshScene
// also uses to bring its new scene up. The find functions share one recursive walk and differ in
// the predicate and in whether they stop at the first match.
engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }

// Tests a node before its children, so matches come out parent first. With firstOnly, `out` must
// be empty on entry: the check after each child reads a non-empty list as "found" and unwinds the
// recursion. A null root adds nothing.
template <typename Pred>
void collect(engine::Node* node, const Pred& pred, std::vector<engine::Node*>& out, bool firstOnly) {
    if (!node) return;
    if (pred(node)) {
        out.push_back(node);
        if (firstOnly) return;
    }
    for (engine::Node* child : node->getChildren()) {
        collect(child, pred, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

}  // namespace

void stepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(dt);
}

void touchDown(int id, float x, float y) {
    const engine::TouchPoint p{id, engine::Vec2(x, y)};
    touches()->touchesBegan(&p, 1, engine::TouchSpace::DesignPoints);
}

void touchMove(int id, float x, float y) {
    const engine::TouchPoint p{id, engine::Vec2(x, y)};
    touches()->touchesMoved(&p, 1, engine::TouchSpace::DesignPoints);
}

void touchUp(int id, float x, float y) {
    const engine::TouchPoint p{id, engine::Vec2(x, y)};
    touches()->touchesEnded(&p, 1, engine::TouchSpace::DesignPoints);
}

void touchCancel(int id, float x, float y) {
    const engine::TouchPoint p{id, engine::Vec2(x, y)};
    touches()->touchesCancelled(&p, 1, engine::TouchSpace::DesignPoints);
}

// No frame runs between the two events. To hold a finger over several frames, call touchDown,
// stepFrames and touchUp separately.
void tap(float x, float y, int id) {
    touchDown(id, x, y);
    touchUp(id, x, y);
}

// The whole vector goes out in one dispatcher call; an empty one still makes the call, with a
// count of 0.
void touchesDown(const std::vector<engine::TouchPoint>& fingers) {
    touches()->touchesBegan(fingers.data(), fingers.size(), engine::TouchSpace::DesignPoints);
}

void touchesMove(const std::vector<engine::TouchPoint>& fingers) {
    touches()->touchesMoved(fingers.data(), fingers.size(), engine::TouchSpace::DesignPoints);
}

void touchesUp(const std::vector<engine::TouchPoint>& fingers) {
    touches()->touchesEnded(fingers.data(), fingers.size(), engine::TouchSpace::DesignPoints);
}

void touchesCancel(const std::vector<engine::TouchPoint>& fingers) {
    touches()->touchesCancelled(fingers.data(), fingers.size(), engine::TouchSpace::DesignPoints);
}

bool pressBack() { return engine::Director::getInstance()->getKeypadDispatcher()->dispatchBackClicked(); }

engine::Node* findByTag(engine::Node* root, int tag) {
    std::vector<engine::Node*> found;
    collect(root, [&](engine::Node* n) { return n->getTag() == tag; }, found, true);
    return found.empty() ? nullptr : found.front();
}

engine::Node* findByClass(engine::Node* root, const std::string& className) {
    std::vector<engine::Node*> found;
    collect(root, [&](engine::Node* n) { return className == n->className(); }, found, true);
    return found.empty() ? nullptr : found.front();
}

// Keeps descending below a match, so nested nodes of the same class are listed too.
std::vector<engine::Node*> findAllByClass(engine::Node* root, const std::string& className) {
    std::vector<engine::Node*> found;
    collect(root, [&](engine::Node* n) { return className == n->className(); }, found, false);
    return found;
}

engine::Rect drawnBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    float minX = 0.f, maxX = 0.f, minY = 0.f, maxY = 0.f;
    bool first = true;
    // All four corners are needed because rotation can make any of them the extreme: a 10 by 20
    // node turned a quarter covers 20 by 10.
    for (const engine::Vec2& corner : {engine::Vec2(0.f, 0.f), engine::Vec2(size.width, 0.f),
                                       engine::Vec2(0.f, size.height), engine::Vec2(size.width, size.height)}) {
        const engine::Vec2 at = node->convertToWorldSpace(corner);
        // The first corner replaces the starting zeros; otherwise a box spanning 100 to 150 would
        // stretch back to 0.
        minX = first ? at.x : std::min(minX, at.x);
        maxX = first ? at.x : std::max(maxX, at.x);
        minY = first ? at.y : std::min(minY, at.y);
        maxY = first ? at.y : std::max(maxY, at.y);
        first = false;
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

bool boxesOverlap(const engine::Rect& a, const engine::Rect& b) {
    // Strict comparisons keep touching edges apart: for x ranges 0 to 10 and 10 to 20, 10 < 10 is
    // false.
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

engine::Scene* runFreshScene() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    // The scene is entered during a frame, so one must run before the director is asked for its
    // running scene.
    stepFrames(1);
    return director->getRunningScene();
}

}  // namespace testsupport
