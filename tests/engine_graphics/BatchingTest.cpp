// BatchingTest.cpp: which submissions share a draw call, as both backends count them.
#include <memory>

#include "GraphicsFixture.h"
#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/ShaderCache.h"
#include "engine/Sprite.h"

using namespace engine;
using graphics_test::GraphicsTest;

namespace {

class BatchingTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        ASSERT_TRUE(graphics_test::writePng(file("a.png"), 8, 8, graphics_test::solid(255, 0, 0)));
        ASSERT_TRUE(graphics_test::writePng(file("b.png"), 8, 8, graphics_test::solid(0, 0, 255)));
    }
    // 300 sprites; with `alternate` every other one comes from the second picture.
    Node* field(bool alternate) {
        Node* root = Node::create();
        for (int i = 0; i < 300; ++i) {
            Sprite* s = Sprite::create(alternate && i % 2 ? "b.png" : "a.png");
            s->setPosition(static_cast<float>(i % 30) * 30.f, static_cast<float>(i / 30) * 60.f);
            root->addChild(s, i);
        }
        return root;
    }
};

}  // namespace

TEST_F(BatchingTest, ThreeHundredSpritesOfOneTextureAreOneDrawCall) {
    Node* root = field(false);
    const auto& calls = draw(root);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].triangles, 600u);
    EXPECT_EQ(renderer_.lastFrameStats().drawCalls, 1u);
    EXPECT_EQ(renderer_.lastFrameStats().triangles, 600u);
}

TEST_F(BatchingTest, AlternatingTexturesBreakEveryBatchAndGroupingMendsIt) {
    Node* root = field(true);
    EXPECT_EQ(draw(root).size(), 300u);
    EXPECT_EQ(renderer_.lastFrameStats().triangles, 600u);
    EXPECT_EQ(renderer_.lastFrameStats().vertices, 1200u);
    EXPECT_EQ(renderer_.lastFrameStats().textureSwitches, 300u);
    // The same sprites ordered by picture: one call per picture.
    for (Node* child : std::vector<Node*>(root->getChildren())) {
        auto* s = static_cast<Sprite*>(child);
        root->reorderChild(s, s->inspectFrameName() == "a.png" ? 0 : 1);
    }
    EXPECT_EQ(draw(root).size(), 2u);
    EXPECT_EQ(renderer_.lastFrameStats().textureSwitches, 2u);
    EXPECT_EQ(renderer_.lastFrameStats().vertices, 1200u);
}

TEST_F(BatchingTest, BlendProgramAndClippingChangesStartNewCalls) {
    Node* root = Node::create();
    auto add = [&](const BlendFunc& blend, const char* program) {
        Sprite* s = Sprite::create("a.png");
        s->setBlendFunc(blend);
        s->setShaderProgram(ShaderCache::getInstance()->getProgram(program));
        root->addChild(s);
    };
    add(BlendFunc::alphaPremultiplied(), ShaderCache::kPositionTextureColor);
    add(BlendFunc::alphaPremultiplied(), ShaderCache::kPositionTextureColor);
    add(BlendFunc::additive(), ShaderCache::kPositionTextureColor);
    add(BlendFunc::additive(), ShaderCache::kPositionTextureGray);
    add(BlendFunc::additive(), ShaderCache::kPositionTextureGray);
    const auto& calls = draw(root);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].triangles, 4u);
    EXPECT_EQ(calls[2].program, "ShaderPositionTextureGray");
    EXPECT_EQ(calls[2].triangles, 4u);
    EXPECT_EQ(renderer_.lastFrameStats().textureSwitches, 1u) << "one picture, bound once";

    // Clipped content never joins a batch from outside the clip.
    Node* scene = Node::create();
    scene->addChild(Sprite::create("a.png"));
    DrawNode* hole = DrawNode::create();
    const Vec2 square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    hole->drawPolygon(square, 4, Color4F(0, 0, 0, 0), 0, Color4F(0, 0, 0, 0));
    ClippingNode* clip = ClippingNode::create(hole);
    clip->addChild(Sprite::create("a.png"));
    scene->addChild(clip);
    scene->addChild(Sprite::create("a.png"));
    const auto& clipped = draw(scene);
    ASSERT_EQ(clipped.size(), 4u);
    EXPECT_EQ(clipped[1].stencilWriting, true);
    EXPECT_EQ(clipped[2].stencilDepth, 1);
    EXPECT_EQ(clipped[3].stencilDepth, 0);
}

TEST_F(BatchingTest, DirectorFramesReportTheirFigures) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    scene->addChild(field(false));
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 100)));
    director->runWithScene(scene);
    director->mainLoop(1.f / 60.f);
    // The sprites, then the colour layer's two triangles in a call of their own.
    EXPECT_EQ(director->getRenderer()->lastFrameStats().drawCalls, 2u);
    EXPECT_EQ(director->getRenderer()->lastFrameStats().triangles, 602u);
    // The untextured colour layer binds no texture.
    EXPECT_EQ(director->getRenderer()->lastFrameStats().textureSwitches, 1u);
}
