// SpriteTest.cpp: where a sprite's corners land in the world (anchor, position, scale,
// rotation, mirroring, parent chains), which part of the texture they show, and the colour
// and blending they are drawn with.
#include <string>

#include "GraphicsFixture.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/Texture2D.h"

using namespace engine;
using graphics_test::GraphicsTest;

namespace {

// The same absolute tolerance serves positions in points and texture coordinates from 0 to 1.
void expectNear(const Vec2& actual, const Vec2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

class SpriteTest : public GraphicsTest {
protected:
    // The data file and the picture must both be in place before the frames are loaded. At 32 x
    // 32, pixel 8 is texture coordinate 0.25, which the expected values build on.
    void SetUp() override {
        GraphicsTest::SetUp();
        copyData("atlas.plist");
        ASSERT_TRUE(graphics_test::writePng(file("atlas.png"), 32, 32, graphics_test::solid(255, 255, 255)));
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.plist"));
    }
    // The four world corners of the only quad drawn: bl, br, tl, tr.
    std::vector<Vertex> corners(Node* root) {
        const auto& calls = draw(root);
        // A function that returns a value cannot use ASSERT, so a wrong draw is recorded as a
        // failure and four default vertices are returned. Callers can then index 0 to 3 without a
        // check.
        if (calls.size() != 1 || calls[0].vertices.size() != 4) {
            ADD_FAILURE() << "expected one quad";
            return std::vector<Vertex>(4);
        }
        return calls[0].vertices;
    }
};

}  // namespace

TEST_F(SpriteTest, WorldCornersFollowAnchorScaleRotationMirrorAndParents) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        bool inParent;
        Vec2 bl, br, tl, tr;
    };
    // The 16 x 8 frame at (100, 50); the parent, when used, sits at (200, 100) turned 90
    // degrees clockwise, which takes the child's x axis to the world's -y.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, 1, 1, 0, false, {92, 46}, {108, 46}, {92, 54}, {108, 54}},
        {"anchor at the corner", {0, 0}, 1, 1, 0, false, {100, 50}, {116, 50}, {100, 58}, {116, 58}},
        {"scaled", {0.5f, 0.5f}, 2, 0.5f, 0, false, {84, 48}, {116, 48}, {84, 52}, {116, 52}},
        {"mirrored by negative x scale", {0.5f, 0.5f}, -1, 1, 0, false, {108, 46}, {92, 46}, {108, 54}, {92, 54}},
        {"mirrored upside down", {0.5f, 0.5f}, 1, -1, 0, false, {92, 54}, {108, 54}, {92, 46}, {108, 46}},
        {"turned clockwise", {0.5f, 0.5f}, 1, 1, 90, false, {96, 58}, {96, 42}, {104, 58}, {104, 42}},
        {"in a turned parent", {0.5f, 0.5f}, 1, 1, 0, true, {246, 8}, {246, -8}, {254, 8}, {254, -8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite* s = Sprite::createWithSpriteFrameName("red.png");
        ASSERT_NE(s, nullptr);
        s->setAnchorPoint(c.anchor);
        s->setPosition(100, 50);
        s->setScaleX(c.scaleX);
        s->setScaleY(c.scaleY);
        s->setRotation(c.rotation);
        // Drawing starts from the topmost node, or the parent's turn and position would be left
        // out.
        Node* root = s;
        if (c.inParent) {
            root = Node::create();
            root->setPosition(200, 100);
            root->setRotation(90);
            root->addChild(s);
        }
        const auto v = corners(root);
        expectNear(v[0].position, c.bl, "bl");
        expectNear(v[1].position, c.br, "br");
        expectNear(v[2].position, c.tl, "tl");
        expectNear(v[3].position, c.tr, "tr");
    }
}

TEST_F(SpriteTest, TexturePartsOfPlainTurnedTrimmedAndFlippedFrames) {
    Sprite* turned = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(turned, nullptr);
    // The size is that of the upright picture, although the atlas holds it as 8 wide and 24 high.
    EXPECT_EQ(turned->getContentSize(), Size(24, 8));
    // Stored turned clockwise in (0, 8)-(8, 32) of the 32 x 32 atlas.
    const Quad& q = turned->getLocalQuad();
    // Turning clockwise moves the picture's top-left corner to the top right of the stored area,
    // pixel (8, 8), hence (0.25, 0.25).
    expectNear(q.tl.texCoord, {0.25f, 0.25f}, "tl");
    expectNear(q.bl.texCoord, {0.f, 0.25f}, "bl");
    expectNear(q.tr.texCoord, {0.25f, 1.f}, "tr");
    expectNear(q.br.texCoord, {0.f, 1.f}, "br");

    // Trimmed: 8 x 8 of a 20 x 12 picture, centre moved by (2, -1.5).
    Sprite* trimmed = Sprite::createWithSpriteFrameName("trimmed.png");
    EXPECT_EQ(trimmed->getContentSize(), Size(20, 12));
    // The content size is the untrimmed 20 x 12, with its centre at (10, 6). Moved by (2, -1.5)
    // that is (12, 4.5), and half of 8 on each side gives (8, 0.5) to (16, 8.5).
    expectNear(trimmed->getLocalQuad().bl.position, {8.f, 0.5f}, "trimmed bl");
    expectNear(trimmed->getLocalQuad().tr.position, {16.f, 8.5f}, "trimmed tr");

    Sprite* red = Sprite::createWithSpriteFrameName("red.png");
    red->setFlipX(true);
    // Flipping swaps only u between left and right; v stays at 8 / 32 = 0.25.
    expectNear(red->getLocalQuad().bl.texCoord, {0.5f, 0.25f}, "flipped bl shows the right edge");
    expectNear(red->getLocalQuad().br.texCoord, {0.f, 0.25f}, "flipped br shows the left edge");
}

TEST_F(SpriteTest, SubRectangleOfAFileAndFrameChanges) {
    ASSERT_TRUE(graphics_test::writePng(file("sheet.png"), 10, 10, graphics_test::solid(0, 0, 0)));
    Sprite* part = Sprite::create("sheet.png", Rect(2, 3, 4, 5));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize(), Size(4, 5));
    // The rectangle counts from the top of the picture: tl is (2, 3) / 10 and br is (2 + 4, 3 + 5)
    // / 10.
    expectNear(part->getLocalQuad().tl.texCoord, {0.2f, 0.3f}, "tl");
    expectNear(part->getLocalQuad().br.texCoord, {0.6f, 0.8f}, "br");
    EXPECT_EQ(part->inspectFrameName(), "sheet.png");

    Sprite* s = Sprite::createWithSpriteFrameName("red.png");
    SpriteFrame* trimmed = SpriteFrameCache::getInstance()->getSpriteFrameByName("trimmed.png");
    // Changing the frame must also replace the size, here from 16 x 8 to the untrimmed 20 x 12.
    s->setDisplayFrame(trimmed);
    EXPECT_TRUE(s->isFrameDisplayed(trimmed));
    EXPECT_EQ(s->inspectFrameName(), "trimmed.png");
    EXPECT_EQ(s->getContentSize(), Size(20, 12));

    // A sprite made empty shows the whole texture it is given, and says so as its frame.
    Sprite* empty = Sprite::create();
    EXPECT_EQ(empty->displayFrame(), nullptr);
    // This lookup finds the texture only because the sub-rectangle sprite above has already loaded
    // the file.
    empty->setTexture(TextureCache::getInstance()->getTextureForKey("sheet.png"));
    ASSERT_NE(empty->displayFrame(), nullptr);
    EXPECT_EQ(empty->displayFrame()->getRect(), Rect(0, 0, 10, 10));
    EXPECT_EQ(empty->getContentSize(), Size(10, 10));

    testsupport::LogCapture logs;
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);
    EXPECT_EQ(Sprite::create("nope.png"), nullptr);
    EXPECT_TRUE(logs.contains("nope.png"));
}

TEST_F(SpriteTest, ColourAndOpacityCascadeIntoPremultipliedVertexColours) {
    Node* parent = Node::create();
    // Opacity and colour multiply down the tree: green is 255 * 128 / 255 = 128 and opacity
    // likewise 128. Premultiplying then takes 200 to 100 and 128 to 64.
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 128, 255));
    Sprite* s = Sprite::createWithSpriteFrameName("red.png");
    s->setColor(Color3B(200, 255, 0));
    parent->addChild(s);
    const auto v = corners(parent);
    // Displayed colour (200, 128, 0) at opacity 128, premultiplied.
    EXPECT_EQ(v[0].color, Color4B(100, 64, 0, 128));
    EXPECT_EQ(v[3].color, v[0].color);

    // Only opacity stops cascading. The sprite is opaque again, so premultiplying changes nothing,
    // but the parent's colour still brings green down to 128.
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(corners(parent)[0].color, Color4B(200, 128, 0, 255));
}

TEST_F(SpriteTest, BlendFunctionAndProgramTravelWithTheQuad) {
    Sprite* s = Sprite::createWithSpriteFrameName("red.png");
    EXPECT_EQ(draw(s)[0].blend, BlendFunc::alphaPremultiplied());
    EXPECT_EQ(draw(s)[0].program, "ShaderPositionTextureColor");
    s->setBlendFunc(BlendFunc::additive());
    // Additive uses a source factor of one, because the vertex colours already carry their alpha;
    // multiplying by it again would darken the sprite.
    EXPECT_EQ(draw(s)[0].blend, (BlendFunc{kBlendOne, kBlendOne}));
    s->setVisible(false);
    EXPECT_TRUE(draw(s).empty());
}
