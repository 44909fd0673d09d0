// NodeTest.cpp: child order, lifecycle hooks, cleanup, transforms and cascading opacity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/actions/MoveBy.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

using namespace engine;

namespace {

// Builds small node trees and checks the engine's effect on them, either at once or after whole
// director frames. Probe nodes append their lifecycle calls to this shared log, so a test can
// compare the exact order of hooks across several nodes. The fixture resets the director and
// empties the log before each test. New nodes belong to the autorelease pool: tests that run no
// frame drain it by hand, the others let a frame do it.
std::vector<std::string> g_events;

class Probe : public Node {
public:
    // The new object's first reference goes to the pool, so a probe that gets neither a parent nor
    // a retain is destroyed at the next drain.
    static Probe* create(const std::string& name) {
        auto* p = new Probe();
        p->init();
        p->name_ = name;
        p->autorelease();
        return p;
    }
    // Logging comes before the base call, which reaches the children, so a parent's line stands
    // ahead of its children's. The other hooks follow the same order.
    void onEnter() override {
        g_events.push_back(name_ + ".enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        g_events.push_back(name_ + ".entered");
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        g_events.push_back(name_ + ".exit");
        Node::onExit();
    }
    void cleanup() override {
        g_events.push_back(name_ + ".cleanup");
        Node::cleanup();
    }
    // The body runs before the base destructor lets go of the children, so a parent logs its end
    // before a child that dies with it.
    ~Probe() override { g_events.push_back(name_ + ".destroyed"); }

private:
    std::string name_;
};

class NodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        // Cleared after the reset, so hooks set off by ending an earlier scene do not count in
        // this test.
        g_events.clear();
    }
    void TearDown() override { Director::getInstance()->reset(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(1.f / 60.f);
    }
};

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1, 10);
    parent->addChild(b, -1, 11);
    parent->addChild(c, 1, 12);
    parent->addChild(d, 0, 13);
    // Z order gives b (-1), d (0), then a and c, which share 1 and keep the order in which they
    // were added.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, a, c}));
    EXPECT_EQ(parent->getChildByTag(12), c);
    parent->reorderChild(a, 1);  // re-ordering counts as a new arrival
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, c, a}));
    c->setZOrder(-5);
    EXPECT_EQ(parent->getChildren().front(), c);
    AutoreleasePool::current().drain();
}

TEST_F(NodeTest, EnterAndExitReachTheWholeTreeParentFirstOnEnter) {
    Scene* scene = Scene::create();
    Probe* layer = Probe::create("layer");
    Probe* child = Probe::create("child");
    layer->addChild(child);
    scene->addChild(layer);
    Director::getInstance()->runWithScene(scene);
    step();
    // The second hook starts only once the whole tree has had the first. The scene is not a Probe,
    // so it leaves no line.
    EXPECT_EQ(g_events, (std::vector<std::string>{"layer.enter", "child.enter", "layer.entered", "child.entered"}));

    g_events.clear();
    Probe* late = Probe::create("late");
    layer->addChild(late);  // joins a running tree: enters at once
    EXPECT_EQ(g_events, (std::vector<std::string>{"late.enter", "late.entered"}));

    g_events.clear();
    // The earlier step drained the pool, so layer and child are held by the tree alone and are
    // destroyed within this call.
    layer->removeFromParentAndCleanup(true);
    // The late child is still in this frame's autorelease pool, so it outlives its parent.
    EXPECT_EQ(g_events, (std::vector<std::string>{"layer.exit", "child.exit", "late.exit", "layer.cleanup",
                                                  "child.cleanup", "late.cleanup", "layer.destroyed",
                                                  "child.destroyed"}));
    g_events.clear();
    step();
    EXPECT_EQ(g_events, std::vector<std::string>{"late.destroyed"});
}

TEST_F(NodeTest, CleanupStopsActionsAndTimersButPlainRemovalKeepsThem) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    step();
    Node* kept = Node::create();
    Node* cleaned = Node::create();
    // The test's own references keep both nodes usable after the scene drops them; they are given
    // back at the end.
    kept->retain();
    cleaned->retain();
    scene->addChild(kept);
    scene->addChild(cleaned);
    int ticks = 0;
    for (Node* n : {kept, cleaned}) {
        n->runAction(MoveBy::create(1.f, Vec2(60, 0)));
        n->schedule("tick", [&](float) { ++ticks; });
    }
    step(2);
    // Two nodes ticking in two frames make 4.
    EXPECT_EQ(ticks, 4);
    scene->removeChild(kept, false);
    scene->removeChild(cleaned, true);
    EXPECT_EQ(kept->numberOfRunningActions(), 1u);
    EXPECT_EQ(cleaned->numberOfRunningActions(), 0u);
    EXPECT_FALSE(cleaned->isScheduled("tick"));
    step(2);
    EXPECT_EQ(ticks, 4);  // off stage, the kept node waits
    scene->addChild(kept);
    step(1);
    // Joining the running scene again wakes the kept node's timer without a new schedule call; one
    // frame takes 4 to 5.
    EXPECT_EQ(ticks, 5);
    kept->release();
    cleaned->release();
}

TEST_F(NodeTest, TransformsFollowAnchorScaleRotationFlipAndParents) {
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2.f);
    Node* child = Node::create();
    child->setContentSize(Size(20, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 0);
    parent->addChild(child);
    // The anchor (centre) sits at the child's position, scaled by the parent.
    EXPECT_EQ(child->convertToWorldSpace(Vec2(10, 5)), Vec2(120, 50));
    child->setRotation(90.f);  // clockwise: local +x points down
    // The point lies 10 right of the anchor. Turned clockwise it lies 10 below, at (10, -10) in
    // the parent, which gives 100 + 2 * 10 = 120 and 50 - 2 * 10 = 30.
    const Vec2 p = child->convertToWorldSpace(Vec2(20, 5));
    EXPECT_NEAR(p.x, 120.f, 1e-4f);
    EXPECT_NEAR(p.y, 30.f, 1e-4f);
    child->setRotation(0.f);
    child->setScaleX(-1.f);  // a flip mirrors around the anchor
    // Mirrored, the offset of +10 from the anchor becomes -10, so x is 0 in the parent and 100 in
    // the world.
    const Vec2 q = child->convertToWorldSpace(Vec2(20, 5));
    EXPECT_NEAR(q.x, 100.f, 1e-4f);
    // The box is in the parent's space, without the parent's scale, and its width stays positive
    // under a negative scale.
    const Rect box = child->boundingBox();
    EXPECT_NEAR(box.getMinX(), 0.f, 1e-4f);
    EXPECT_NEAR(box.size.width, 20.f, 1e-4f);
    // The way back: the world position of the anchor must give the centre of the 20 by 10 child.
    const Vec2 back = child->convertToNodeSpace(Vec2(120, 50));
    EXPECT_NEAR(back.x, 10.f, 1e-4f);
    EXPECT_NEAR(back.y, 5.f, 1e-4f);
    AutoreleasePool::current().drain();
}

TEST_F(NodeTest, OpacityAndColourCascadeToChildren) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getOpacity(), 128);
    // The shown value is the product of both: 128 * 128 / 255 is about 64. The child's own opacity
    // stays 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
    parent->setCascadeOpacityEnabled(false);
    // Switching the cascade off takes effect at once, without setting any opacity again.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    AutoreleasePool::current().drain();
}

TEST_F(NodeTest, AutoreleasedObjectsLiveUntilTheEndOfTheFrame) {
    Probe* p = Probe::create("temp");
    EXPECT_TRUE(AutoreleasePool::current().contains(p));
    EXPECT_TRUE(g_events.empty());
    step();
    EXPECT_EQ(g_events, std::vector<std::string>{"temp.destroyed"});
}

TEST_F(NodeTest, VisibilityOfAncestorsCounts) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    EXPECT_TRUE(b->isEffectivelyVisible());
    a->setVisible(false);
    // Hiding an ancestor leaves the child's own flag alone; only the effective state looks up the
    // tree.
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(b->isEffectivelyVisible());
    AutoreleasePool::current().drain();
}

}  // namespace
