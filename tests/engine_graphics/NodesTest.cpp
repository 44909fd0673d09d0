// NodesTest.cpp: the other drawing nodes: progress timers, the motion streak, draw nodes,
// clipping nodes, scroll views, colour layers and the fade transition's cover.
#include <cmath>
#include <memory>

#include "GraphicsFixture.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/MotionStreak.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TransitionFade.h"

using namespace engine;
using graphics_test::GraphicsTest;

namespace {

// Adds half the absolute cross product of each index triple, so winding does not matter, but
// overlapping triangles count twice. The i + 2 < size() form gives 0 for an empty list, where
// size() - 2 would wrap round.
float area(const std::vector<Vertex>& v, const std::vector<uint16_t>& idx) {
    float a = 0.f;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vec2 p = v[idx[i]].position, q = v[idx[i + 1]].position, r = v[idx[i + 2]].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

// The starting extremes are inside out, so the first vertex replaces all four. An empty list gives
// a rectangle with a size of -2e9, not a zero one, so check that there are vertices first.
Rect bounds(const std::vector<Vertex>& v) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vertex& p : v) {
        x0 = std::min(x0, p.position.x);
        y0 = std::min(y0, p.position.y);
        x1 = std::max(x1, p.position.x);
        y1 = std::max(y1, p.position.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

class NodesTest : public GraphicsTest {
protected:
    // The 100 x 20 size is behind the expected numbers of the timer tests: 30 % across is 30
    // points, 50 % upwards is 10. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        GraphicsTest::SetUp();
        ASSERT_TRUE(graphics_test::writePng(file("bar.png"), 100, 20, graphics_test::solid(0, 255, 0)));
    }
    // The rate picks the axis that changes with the percentage, and the midpoint's part along that
    // axis picks the end that stays put: with rate (1, 0), midpoint x 0 keeps the left end and x 1
    // the right.
    ProgressTimer* bar(const Vec2& midpoint, const Vec2& rate, float percent) {
        ProgressTimer* p = ProgressTimer::create(Sprite::create("bar.png"));
        p->setType(ProgressTimerType::Bar);
        p->setMidpoint(midpoint);
        p->setBarChangeRate(rate);
        p->setPercentage(percent);
        return p;
    }
};

}  // namespace

TEST_F(NodesTest, ProgressTimerPercentageIsClamped) {
    ProgressTimer* p = bar({0, 1}, {1, 0}, 0);
    // NaN has its own row because its comparisons are all false, so a clamp built only on
    // less-than and greater-than could let it through. It must read back as 0.
    const float cases[][2] = {{-5.f, 0.f}, {150.f, 100.f}, {NAN, 0.f}, {42.5f, 42.5f}, {100.f, 100.f}};
    for (const auto& c : cases) {
        p->setPercentage(c[0]);
        EXPECT_EQ(p->getPercentage(), c[1]) << c[0];
    }
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST_F(NodesTest, BarTimerShowsTheRightPartOfItsPicture) {
    struct Case {
        const char* what;
        Vec2 midpoint, rate;
        float percent;
        Rect shown;
        float u0, u1;
    };
    // Worked for "fills from the right": 30 % of 100 is 30 points, kept at the right end, so x
    // runs from 70 to 100 and u from 0.7 to 1. A vertical bar cuts only the height and keeps the
    // full u range.
    const Case cases[] = {
        {"fills from the left", {0, 1}, {1, 0}, 30, Rect(0, 0, 30, 20), 0.f, 0.3f},
        {"fills from the right", {1, 0}, {1, 0}, 30, Rect(70, 0, 30, 20), 0.7f, 1.f},
        {"shrinks towards its left end", {0, 0}, {1, 0}, 75, Rect(0, 0, 75, 20), 0.f, 0.75f},
        {"grows upwards", {0.5f, 0}, {0, 1}, 50, Rect(0, 0, 100, 10), 0.f, 1.f},
        {"full", {0, 1}, {1, 0}, 100, Rect(0, 0, 100, 20), 0.f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressTimer* p = bar(c.midpoint, c.rate, c.percent);
        // The content size stays that of the whole picture at any of these percentages; only the
        // vertices shrink.
        EXPECT_EQ(p->getContentSize(), Size(100, 20));
        const auto& v = p->getLocalVertices();
        ASSERT_EQ(v.size(), 4u);
        const Rect b = bounds(v);
        EXPECT_NEAR(b.getMinX(), c.shown.getMinX(), 1e-3f);
        EXPECT_NEAR(b.getMaxX(), c.shown.getMaxX(), 1e-3f);
        EXPECT_NEAR(b.getMinY(), c.shown.getMinY(), 1e-3f);
        EXPECT_NEAR(b.getMaxY(), c.shown.getMaxY(), 1e-3f);
        // The first vertex carries the left edge's u and the last the right edge's. They must be
        // cut along with the positions, or a part-filled bar would squeeze the whole picture into
        // the smaller rectangle.
        EXPECT_NEAR(v[0].texCoord.x, c.u0, 1e-4f);
        EXPECT_NEAR(v[3].texCoord.x, c.u1, 1e-4f);
    }
    // Nothing at all is drawn at 0 %.
    EXPECT_TRUE(draw(bar({0, 1}, {1, 0}, 0)).empty());
    EXPECT_EQ(draw(bar({0, 1}, {1, 0}, 50))[0].triangles, 2u);
}

TEST_F(NodesTest, RadialTimerSweepsClockwiseFromTwelve) {
    ProgressTimer* p = ProgressTimer::create(Sprite::create("bar.png"));
    const float full = 100.f * 20.f;
    // These are whole eighths on purpose. At 12.5 % the expected 250 of 2000 is the triangle of
    // centre, top middle and top-right corner, so the angle is measured on a unit square and then
    // stretched; 45 degrees in points would cover only 50. Between eighths, area does not grow
    // evenly with the angle, so a value such as 6.25 % would not fit this formula.
    for (float percent : {12.5f, 25.f, 50.f, 100.f}) {
        SCOPED_TRACE(percent);
        p->setPercentage(percent);
        EXPECT_NEAR(area(p->getLocalVertices(), p->getLocalIndices()), full * percent / 100.f, 0.5f);
    }
    // A quarter from twelve o'clock covers the top-right quadrant only.
    p->setPercentage(25.f);
    const Rect b = bounds(p->getLocalVertices());
    EXPECT_NEAR(b.getMinX(), 50.f, 1e-3f);
    EXPECT_NEAR(b.getMinY(), 10.f, 1e-3f);
    // The percentage is not set again, so the change of direction alone must lead to new vertices:
    // the quarter now lies left of the centre line at x = 50.
    p->setReverseDirection(true);
    EXPECT_NEAR(bounds(p->getLocalVertices()).getMaxX(), 50.f, 1e-3f);
}

TEST_F(NodesTest, MotionStreakTrailsFadesAndResets) {
    ASSERT_TRUE(graphics_test::writePng(file("tail.png"), 8, 8, graphics_test::solid(255, 255, 255)));
    // A fade time of 0.2 seconds, a minimum segment of 14 points and a stroke 20 wide; the checks
    // below depend on all three.
    MotionStreak* streak = MotionStreak::create(0.2f, 14, 20, Color3B(255, 255, 255), "tail.png");
    ASSERT_NE(streak, nullptr);
    streak->setBlendFunc(BlendFunc::additive());
    Node* parent = Node::create();
    // The offset of 100 tells parent space from world space: points at 0 to 40 must be drawn at
    // 100 to 140.
    parent->setPosition(100, 0);
    parent->addChild(streak);

    const float dt = 1.f / 60.f;
    // The position is set before each update, which samples it. The point at 5 is skipped, 20 is
    // measured from 0 and kept, and 40 is 20 further on. Four frames take about 0.07 seconds, so
    // no point has faded out yet.
    for (float x : {0.f, 5.f, 20.f, 40.f}) {
        streak->setPosition(x, 0);
        streak->update(dt);
    }
    EXPECT_EQ(streak->getPointCount(), 3u) << "the 5-point move is under the minimum segment";
    const auto& calls = draw(parent);
    ASSERT_EQ(calls.size(), 1u);
    // Three points make two segments, each a quad of two triangles.
    EXPECT_EQ(calls[0].triangles, 4u);
    EXPECT_EQ(calls[0].blend, BlendFunc::additive());
    // The strip lies in the parent's space, as wide as the stroke.
    const Rect b = bounds(calls[0].vertices);
    EXPECT_NEAR(b.getMinX(), 100.f, 1e-3f);
    EXPECT_NEAR(b.getMaxX(), 140.f, 1e-3f);
    EXPECT_NEAR(b.size.height, 20.f, 1e-3f);
    // Older points are fainter.
    EXPECT_LT(calls[0].vertices.front().color.a, calls[0].vertices.back().color.a);

    // Past the fade time only the newest point is left: nothing to draw.
    streak->update(0.25f);
    EXPECT_EQ(streak->getPointCount(), 1u);
    EXPECT_TRUE(draw(parent).empty());
    streak->setPosition(300, 0);
    // The streak has jumped without an update. With the last point dropped too, no segment can
    // join the old place to x = 300.
    streak->reset();
    EXPECT_EQ(streak->getPointCount(), 0u);
}

TEST_F(NodesTest, DrawNodeKeepsTheThousandVertexHole) {
    DrawNode* d = DrawNode::create();
    // The angle step is 2 pi / 1000, so the ring goes round once without repeating its first
    // point.
    std::vector<Vec2> ring(1000);
    for (int i = 0; i < 1000; ++i)
        ring[static_cast<size_t>(i)] =
            Vec2(480, 320) + Vec2(std::cos(i * 0.0062831854f), std::sin(i * 0.0062831854f)) * 100.f;
    // Fill and border are fully transparent, yet the geometry must be kept, because a stencil
    // needs the shape and not the colour.
    ASSERT_TRUE(d->drawPolygon(ring.data(), 1000, Color4F(0, 0, 0, 0), 0, Color4F(0, 0, 0, 0)));
    EXPECT_EQ(d->getLocalVertices().size(), 1000u);
    const auto& calls = draw(d);
    ASSERT_EQ(calls.size(), 1u);
    // A polygon of n points fills with n - 2 triangles. Since area() adds absolute values, the
    // area check below would also show triangles that overlap.
    EXPECT_EQ(calls[0].triangles, 998u);
    EXPECT_EQ(calls[0].program, "ShaderPositionColor");
    EXPECT_NEAR(area(calls[0].vertices, calls[0].indices), 3.14159f * 100.f * 100.f, 50.f);

    d->drawPolygon(ring.data(), 1000, Color4F(1, 0, 0, 1), 2, Color4F(0, 0, 1, 1));
    // Polygons pile up until clear(): 998 from the first, 998 for the second fill, and two for
    // each of the 1000 border edges.
    EXPECT_EQ(draw(d)[0].triangles, 998u + 998u + 2000u);
    d->clear();
    EXPECT_TRUE(draw(d).empty());
    testsupport::LogCapture logs;
    EXPECT_FALSE(d->drawPolygon(ring.data(), 2, Color4F(), 0, Color4F()));
}

TEST_F(NodesTest, InvertedClippingCutsTheStencilOutOfTheCover) {
    // The tutorial mask: a dark cover clipped by a transparent polygon, inverted.
    DrawNode* hole = DrawNode::create();
    const Vec2 square[4] = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    hole->drawPolygon(square, 4, Color4F(0, 0, 0, 0), 0, Color4F(0, 0, 0, 0));
    Node* stencil = Node::create();
    stencil->addChild(hole);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    // Far above any alpha between 0 and 1, while the hole's own alpha is 0. The stencil's two
    // triangles are still expected, so the cut comes from the shape, not from its alpha.
    clip->setAlphaThreshold(1000.5f);
    clip->addChild(LayerColor::create(Color4B(0, 0, 0, 190)));

    const auto& calls = draw(clip);
    ASSERT_EQ(calls.size(), 2u);
    // Order matters: the stencil shape is written first, then the cover is drawn against it at
    // depth 1.
    EXPECT_TRUE(calls[0].stencilWriting);
    EXPECT_EQ(calls[0].triangles, 2u);
    EXPECT_FALSE(calls[1].stencilWriting);
    EXPECT_EQ(calls[1].stencilDepth, 1);
    EXPECT_EQ(calls[1].vertices[0].color, Color4B(0, 0, 0, 190));
    EXPECT_EQ(renderer_.lastFrameStencilEvents(), (std::vector<std::string>{"begin inverted", "use", "end"}));

    // Without a stencil an inverted clip shows everything, a plain one nothing.
    clip->setStencil(nullptr);
    EXPECT_EQ(draw(clip).size(), 1u);
    clip->setInverted(false);
    EXPECT_TRUE(draw(clip).empty());
}

TEST_F(NodesTest, ClippingDeeperThanTheStencilBufferDrawsUnclippedWithALogLine) {
    Node* root = Node::create();
    Node* parent = root;
    // One clip more than the stencil depth allows, each nested in the one before.
    for (int i = 0; i < Renderer::kMaxStencilDepth + 1; ++i) {
        DrawNode* d = DrawNode::create();
        const Vec2 tri[3] = {{0, 0}, {10, 0}, {0, 10}};
        d->drawPolygon(tri, 3, Color4F(1, 1, 1, 1), 0, Color4F());
        ClippingNode* c = ClippingNode::create(d);
        parent->addChild(c);
        parent = c;
    }
    parent->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 10, 10));
    testsupport::LogCapture logs;
    const auto& calls = draw(root);
    EXPECT_TRUE(logs.contains("unclipped"));
    ASSERT_FALSE(calls.empty());
    // Only the innermost clip is given up: the layer is still drawn, at the maximum depth, so the
    // outer clips go on applying to it.
    EXPECT_EQ(calls.back().stencilDepth, Renderer::kMaxStencilDepth);
    EXPECT_FALSE(calls.back().stencilWriting);
}

namespace {
struct ScrollCounter : ScrollViewDelegate {
    int scrolls = 0;
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(ScrollView*) override {}
};
}  // namespace

TEST_F(NodesTest, ScrollViewShiftsItsContainerAndClipsToItsView) {
    Node* grid = Node::create();
    grid->setContentSize(Size(6000, 300));
    Sprite* item = Sprite::create("bar.png");
    // At 3100 the item lies beyond the 3000-wide view until the container shifts by -3000. It then
    // sits at 100 in the view, and at 573 in the world with the panel's 473.
    item->setPosition(3100, 50);
    grid->addChild(item);
    ScrollView* view = ScrollView::create(Size(3000, 300), grid);
    ASSERT_NE(view, nullptr);
    ScrollCounter counter;
    view->setDelegate(&counter);
    Node* panel = Node::create();
    panel->setPosition(473, 113);
    panel->addChild(view);

    view->setContentOffset(Vec2(-3000, 0));
    EXPECT_EQ(view->getContentOffset(), Vec2(-3000, 0));
    EXPECT_EQ(counter.scrolls, 1);
    const auto& calls = draw(panel);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].scissored);
    // The scissor is in world coordinates: the panel's position with the view's size.
    EXPECT_EQ(calls[0].scissor, Rect(473, 113, 3000, 300));
    EXPECT_NEAR(bounds(calls[0].vertices).getMidX(), 473.f + 100.f, 1e-3f);

    view->setClippingToBounds(false);
    EXPECT_FALSE(draw(panel)[0].scissored);
}

TEST_F(NodesTest, AnimatedScrollReachesItsOffset) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    ScrollView* view = ScrollView::create(Size(300, 100));
    scene->addChild(view);
    director->runWithScene(scene);
    // One frame runs first, so the scroll starts in a scene that is already on stage.
    director->mainLoop(1.f / 60.f);
    view->setContentOffset(Vec2(-120, 0), true);
    // Ten frames are about 0.17 seconds, and the animation must finish within them. The exact
    // comparison means its last step lands on the target itself.
    for (int i = 0; i < 10; ++i) director->mainLoop(1.f / 60.f);
    EXPECT_EQ(view->getContentOffset(), Vec2(-120, 0));
}

TEST_F(NodesTest, ColourLayerIsARectangleOfItsColourAndOpacity) {
    LayerColor* layer = LayerColor::create(Color4B(10, 20, 30, 128), 100, 50);
    layer->setPosition(5, 5);
    const auto& calls = draw(layer);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].texture, nullptr);
    // Premultiplied by 128 / 255: 10, 20 and 30 become 5, 10 and 15, while alpha stays 128.
    EXPECT_EQ(calls[0].vertices[0].color, Color4B(5, 10, 15, 128));
    EXPECT_EQ(bounds(calls[0].vertices), Rect(5, 5, 100, 50));
    EXPECT_EQ(layer->getOpacity(), 128);
    // A fully transparent layer (the modal layers' base) costs no draw call.
    EXPECT_TRUE(draw(LayerColor::create()).empty());
}

TEST_F(NodesTest, FadeTransitionDrawsItsCoverOverTheShownScene) {
    Director* director = Director::getInstance();
    director->setRenderer(std::make_unique<NullRenderer>());
    // The cast holds because the NullRenderer was installed just above. The pointer is borrowed
    // from the director.
    auto* recorder = static_cast<NullRenderer*>(director->getRenderer());
    recorder->setRecording(true);
    Scene* first = Scene::create();
    first->addChild(Sprite::create("bar.png"));
    director->runWithScene(first);
    director->mainLoop(1.f / 60.f);
    ASSERT_EQ(recorder->lastFrameCalls().size(), 1u);

    director->replaceScene(TransitionFade::create(1.f, Scene::create()));
    // Thirty frames are half of the one-second fade, where the cover is at its densest. A linear
    // rise to 255 gains 8.5 a frame, so the limit of 240 allows for being one frame off.
    for (int i = 0; i < 30; ++i) director->mainLoop(1.f / 60.f);
    const auto& calls = recorder->lastFrameCalls();
    ASSERT_FALSE(calls.empty());
    // The last call is drawn on top, so the cover must be there.
    const auto& cover = calls.back();
    EXPECT_EQ(cover.texture, nullptr);
    EXPECT_EQ(bounds(cover.vertices), Rect(0, 0, 960, 640));
    EXPECT_GT(cover.vertices[0].color.a, 240);
    // The director is shared, so the recorder is taken out again. This comes last because the
    // cover is read from the recorder's calls.
    director->setRenderer(nullptr);
}
