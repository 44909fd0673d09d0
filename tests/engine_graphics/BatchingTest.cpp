// BatchingTest.cpp: which submissions share a draw call, as both backends count them.
#include <functional>
#include <memory>
#include <string>

#include "GraphicsFixture.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/render/ShaderCache.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"

using namespace engine;
using graphics_test::GraphicsTest;

namespace {

// Draws small node trees and compares the draw calls, triangles, vertices and texture switches
// that the renderer reports. Submissions that follow each other share a call while their texture,
// blend, program and stencil state agree, so the drawing order decides how many calls come out.
// The first tests build one large batch, break it and mend it by sorting. The later ones cover
// draws whose state differs but which may still join, because the result on screen is equal.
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
            // The condition groups as (alternate && i % 2), so only odd sprites can take the
            // second picture.
            Sprite* s = Sprite::create(alternate && i % 2 ? "b.png" : "a.png");
            // Thirty sprites to a row: number 31 lands in column 1 of row 1, at (30, 60).
            s->setPosition(static_cast<float>(i % 30) * 30.f, static_cast<float>(i / 30) * 60.f);
            // The index is the z order, so the pictures are drawn strictly in turn when they
            // alternate.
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
    // A sprite is a quad of two triangles, so 300 sprites make 600.
    EXPECT_EQ(calls[0].triangles, 600u);
    EXPECT_EQ(renderer_.lastFrameStats().drawCalls, 1u);
    EXPECT_EQ(renderer_.lastFrameStats().triangles, 600u);
}

TEST_F(BatchingTest, AlternatingTexturesBreakEveryBatchAndGroupingMendsIt) {
    Node* root = field(true);
    EXPECT_EQ(draw(root).size(), 300u);
    EXPECT_EQ(renderer_.lastFrameStats().triangles, 600u);
    // Four vertices a sprite. Breaking the batches changes the number of calls, not the amount of
    // geometry.
    EXPECT_EQ(renderer_.lastFrameStats().vertices, 1200u);
    EXPECT_EQ(renderer_.lastFrameStats().textureSwitches, 300u);
    // The same sprites ordered by picture: one call per picture.
    for (Node* child : std::vector<Node*>(root->getChildren())) {
        // The loop walks a copy of the child list, because reorderChild changes the live one. The
        // cast holds since field adds nothing but sprites.
        auto* s = static_cast<Sprite*>(child);
        // Two z values split the field into 150 sprites of each picture, drawn one group after the
        // other.
        root->reorderChild(s, s->inspectFrameName() == "a.png" ? 0 : 1);
    }
    EXPECT_EQ(draw(root).size(), 2u);
    EXPECT_EQ(renderer_.lastFrameStats().textureSwitches, 2u);
    EXPECT_EQ(renderer_.lastFrameStats().vertices, 1200u);
}

TEST_F(BatchingTest, BlendProgramAndClippingChangesStartNewCalls) {
    Node* root = Node::create();
    // All the sprites get the same z order, so they are drawn in the order of the calls to add.
    auto add = [&](const BlendFunc& blend, const char* program) {
        Sprite* s = Sprite::create("a.png");
        s->setBlendFunc(blend);
        s->setShaderProgram(ShaderCache::getInstance()->getProgram(program));
        root->addChild(s);
    };
    add(BlendFunc::alphaPremultiplied(), ShaderCache::kPositionTextureColor);
    add(BlendFunc::alphaPremultiplied(), ShaderCache::kPositionTextureColor);
    add(BlendFunc::alphaNonPremultiplied(), ShaderCache::kPositionTextureColor);
    add(BlendFunc::additive(), ShaderCache::kPositionTextureGray);
    add(BlendFunc::additive(), ShaderCache::kPositionTextureGray);
    const auto& calls = draw(root);
    // The five sprites form runs of 2, 1 and 2: a new blend ends the first run, a new blend and
    // program together end the second. At two triangles a sprite, the calls hold 4, 2 and 4.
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
    // The shape is fully transparent, yet it serves as the clip: the stencil records the area it
    // covers, not its colour.
    hole->drawPolygon(square, 4, Color4F(0, 0, 0, 0), 0, Color4F(0, 0, 0, 0));
    ClippingNode* clip = ClippingNode::create(hole);
    clip->addChild(Sprite::create("a.png"));
    scene->addChild(clip);
    scene->addChild(Sprite::create("a.png"));
    const auto& clipped = draw(scene);
    // The sprite before, the stencil shape, the clipped sprite and the sprite after. The three
    // sprites agree in texture, blend and program, so only the stencil state keeps them apart.
    ASSERT_EQ(clipped.size(), 4u);
    EXPECT_EQ(clipped[1].stencilWriting, true);
    EXPECT_EQ(clipped[2].stencilDepth, 1);
    // The depth is back to 0, so clipping does not reach siblings drawn after the clipping node.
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
    // 600 for the sprites and 2 for the layer.
    EXPECT_EQ(director->getRenderer()->lastFrameStats().triangles, 602u);
    // The untextured colour layer binds no texture.
    EXPECT_EQ(director->getRenderer()->lastFrameStats().textureSwitches, 1u);
}

// What may join the batch of the pictures before it without changing a pixel: a colour layer
// through the texture's white spot, an additive draw of the same picture at zero alpha, and a
// faded-out picture that draws nothing at all. Each only where the pixels stay the same.
TEST_F(BatchingTest, ColourFadedAndAdditiveDrawsJoinOnlyWhereThePixelsStayTheSame) {
    Texture2D* a = TextureCache::getInstance()->addImage("a.png");
    ASSERT_NE(a, nullptr);
    const Vec2 white(0.5f, 0.5f);
    // Puts the draw under test between two plain sprites of one picture. If it joins them, or
    // draws nothing, one call comes out; if it cannot, it splits them and three do.
    auto scene = [&](const std::function<void(Node*)>& middle) {
        Node* root = Node::create();
        root->addChild(Sprite::create("a.png"), 0);
        middle(root);
        root->addChild(Sprite::create("a.png"), 2);
        return root;
    };
    auto colourLayer = [](Node* root) { root->addChild(LayerColor::create(Color4B(10, 20, 30, 200), 50, 50), 1); };
    auto sprite = [](BlendFunc blend, const char* program, uint8_t opacity) {
        // Captures by value, since the returned function runs later from the case table, when the
        // arguments of this call are gone.
        return [=](Node* root) {
            Sprite* s = Sprite::create("a.png");
            s->setBlendFunc(blend);
            s->setShaderProgram(ShaderCache::getInstance()->getProgram(program));
            s->setOpacity(opacity);
            root->addChild(s, 1);
        };
    };
    const char* plain = ShaderCache::kPositionTextureColor;
    const char* grey = ShaderCache::kPositionTextureGray;
    struct Case {
        const char* what;
        bool whiteSpot;
        std::function<void(Node*)> middle;
        size_t calls;
    } cases[] = {
        {"a colour layer through the white spot", true, colourLayer, 1},
        {"a colour layer, no white spot", false, colourLayer, 3},
        {"an additive picture", false, sprite(BlendFunc::additive(), plain, 255), 1},
        {"an additive grey picture", false, sprite(BlendFunc::additive(), grey, 255), 3},
        {"a faded-out picture", false, sprite(BlendFunc::alphaPremultiplied(), plain, 0), 1},
        {"a faded-out grey picture (grey ignores opacity)", false, sprite(BlendFunc::alphaPremultiplied(), grey, 0), 3},
        {"a faded-out picture that multiplies", false, sprite(BlendFunc{kBlendDstColor, kBlendZero}, plain, 0), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before drawing, because the layer can join the sprites' batch only if their texture
        // has a known white spot to sample.
        if (c.whiteSpot) a->setSolidTexel(white);
        const auto& calls = draw(scene(c.middle));
        a = TextureCache::getInstance()->addImage("a.png");
        // An assertion that ends the test here also guards the reads of calls[0] and its vertices
        // below.
        ASSERT_EQ(calls.size(), c.calls);
        if (c.calls == 1) {
            EXPECT_EQ(calls[0].texture, a);
            // A draw that joined must have taken on the blend of its neighbours, not kept its own.
            EXPECT_EQ(calls[0].blend, BlendFunc::alphaPremultiplied());
        }
        // Wrapped in a string so that the text is compared, not the address of the literal.
        if (std::string(c.what) == "a colour layer through the white spot") {
            // The layer's corners sample the white spot and keep their premultiplied colour.
            ASSERT_EQ(calls[0].vertices.size(), 12u);
            // Three quads of four vertices are in the call; 4 to 7 belong to the middle one.
            for (size_t i = 4; i < 8; ++i) {
                EXPECT_EQ(calls[0].vertices[i].texCoord, white);
                EXPECT_EQ(calls[0].vertices[i].color, Renderer::premultiply(Color4B(10, 20, 30, 200)));
            }
        }
        if (std::string(c.what) == "an additive picture") {
            // Premultiplied blending gives source + destination * (1 - alpha). With a vertex alpha
            // of 0 the destination stays whole and the source is added, just as additive blending
            // does with this opaque picture.
            for (size_t i = 4; i < 8; ++i) EXPECT_EQ(calls[0].vertices[i].color, Color4B(255, 255, 255, 0));
        }
        // Dropping the texture also drops its white spot, so the next case starts without one. The
        // pointer is fetched anew, as the old one belonged to the cleared cache.
        clearCaches();
        a = TextureCache::getInstance()->addImage("a.png");
    }

    // Inside a stencil every fragment counts: a faded-out picture still marks it.
    Sprite* faded = Sprite::create("a.png");
    faded->setOpacity(0);
    // The faded sprite is the clip shape here. Skipping it as invisible would leave the stencil
    // unmarked and hide the clipped child.
    ClippingNode* clip = ClippingNode::create(faded);
    clip->addChild(Sprite::create("a.png"));
    const auto& clipped = draw(clip);
    ASSERT_EQ(clipped.size(), 2u);
    EXPECT_TRUE(clipped[0].stencilWriting);

    // An additive picture after pictures of another texture keeps its own blend.
    Node* apart = Node::create();
    apart->addChild(Sprite::create("b.png"), 0);
    // The helper's function is called at once and adds its sprite at z order 1, after the other
    // picture.
    sprite(BlendFunc::additive(), plain, 255)(apart);
    const auto& separate = draw(apart);
    // The textures differ, so nothing can be joined, and turning additive into zero alpha would
    // gain nothing.
    ASSERT_EQ(separate.size(), 2u);
    EXPECT_EQ(separate[1].blend, BlendFunc::additive());
}
