// GLRendererTest.cpp: the GL ES 2 backend drawing into an offscreen surface: where pixels
// land (transforms, mirroring, the letterbox viewport), their colours (tint, opacity,
// additive blending, the grey program), clipping (stencil, inverted, alpha threshold,
// nesting, the scroll view's scissor), the other nodes, and a recreated context.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EglPbuffer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/core/Director.h"
#include "engine/nodes/DrawNode.h"
#include "engine/io/FileUtils.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/render/gl/GLTexture.h"
#include "engine/render/GLView.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/MotionStreak.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/ui/ScrollView.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

struct Rgba {
    int r, g, b, a;
};

// One EGL context serves the whole suite, while each test gets its own renderer, resource folder
// and empty caches. A test writes pictures with `png()` or `solidPng()`, builds a node tree,
// passes it to `render()`, which fills `pixels_`, and then probes that copy with `at()`. Each
// `render()` overwrites the previous frame, so probes must come before the next one.
class GLTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        context_ = new gltest::EglPbuffer();
        // The result is kept rather than asserted here, so that `SetUp()` reports the reason in
        // each test that needs the context. The surface is larger than the largest frame drawn,
        // 1000 x 640.
        contextOk_ = context_->create(1200, 800);
    }
    static void TearDownTestSuite() {
        delete context_;
        context_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(contextOk_) << "no GL ES 2 context: " << context_->error();
        Director::getInstance()->reset();
        savedPaths_ = FileUtils::getInstance().getSearchPaths();
        // The test's own folder becomes the sole search path, so a bare name such as "red.png"
        // finds the picture this test wrote. `TearDown()` puts the saved paths back.
        FileUtils::getInstance().setSearchPaths({dir_.path()});
        // Several tests write different pictures under the same name, for instance "red.png", so
        // nothing cached may carry over from the test before.
        clearCaches();
        renderer_ = std::make_unique<GLRenderer>();
        ASSERT_EQ(renderer_->getError(), 0u);
    }
    void TearDown() override {
        // Nodes and textures are let go while the renderer that drew them still exists; the
        // renderer follows.
        clearCaches();
        renderer_.reset();
        FileUtils::getInstance().setSearchPaths(savedPaths_);
        Director::getInstance()->reset();
    }
    // The first drain lets go of autoreleased nodes and whatever they hold, before the caches are
    // emptied. The second one covers objects that emptying the caches handed to the pool. Node
    // pointers a test got from `create()` and did not retain must not be used after this.
    static void clearCaches() {
        AutoreleasePool::current().drain();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::current().drain();
    }

    // A PNG in the test's resource folder, `fill(x, y)` giving straight-alpha RGBA per pixel.
    void png(const std::string& name, int w, int h, const std::function<Rgba(int, int)>& fill) {
        std::vector<unsigned char> px(static_cast<size_t>(w * h * 4));
        // Row 0 is the top of the picture, as PNG stores it, so `y` in `fill` counts downwards
        // while `y` in `at()` counts upwards.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgba c = fill(x, y);
                unsigned char* p = &px[static_cast<size_t>((y * w + x) * 4)];
                p[0] = static_cast<unsigned char>(c.r);
                p[1] = static_cast<unsigned char>(c.g);
                p[2] = static_cast<unsigned char>(c.b);
                p[3] = static_cast<unsigned char>(c.a);
            }
        ASSERT_TRUE(stbi_write_png(dir_.file(name).c_str(), w, h, 4, px.data(), w * 4));
    }
    void solidPng(const std::string& name, int w, int h, Rgba c) {
        png(name, w, h, [c](int, int) { return c; });
    }

    // Draws `node` as the scene of a frame of the given size (design 960 x 640, show-all)
    // and reads the frame back.
    void render(Node* node, const Size& frame = Size(960, 640)) {
        // The view works out the letterbox for this frame size, and its viewport and design size
        // go to the renderer. The clear colour is opaque black, which is what the tests expect
        // wherever nothing was drawn.
        GLView view(frame);
        view.setDesignResolutionSize(960, 640, ResolutionPolicy::ShowAll);
        renderer_->beginFrame(frame, view.getViewportRect(), view.getDesignResolutionSize(),
                              Color4F(0, 0, 0, 1));
        // The node is visited directly with the identity transform, without being made the
        // Director's scene. It is not retained here, so it must stay alive through the autorelease
        // pool, which is what lets a test render the same tree twice.
        node->visit(renderer_.get(), AffineTransform::identity());
        renderer_->endFrame();
        ASSERT_EQ(renderer_->getError(), 0u);
        ASSERT_TRUE(renderer_->readPixels(pixels_, width_, height_));
    }
    // The pixel at (x, y) of the frame, y counted upwards from the bottom row.
    Rgba at(int x, int y) const {
        // `pixels_` holds the top row first, so the row is flipped: in a frame 640 high, `y` = 100
        // reads row 640 - 1 - 100 = 539. There is no range check, so a probe must lie inside the
        // last frame rendered.
        const unsigned char* p = &pixels_[static_cast<size_t>(((height_ - 1 - y) * width_ + x) * 4)];
        return {p[0], p[1], p[2], p[3]};
    }
    // Compares red, green and blue but not alpha. The default tolerance of 2 leaves room for
    // rounding in blending and in 8-bit storage.
    static void expectColor(const Rgba& c, int r, int g, int b, const char* where, int tolerance = 2) {
        EXPECT_NEAR(c.r, r, tolerance) << where;
        EXPECT_NEAR(c.g, g, tolerance) << where;
        EXPECT_NEAR(c.b, b, tolerance) << where;
    }

    static gltest::EglPbuffer* context_;
    static bool contextOk_;
    testsupport::TempDir dir_;
    std::vector<std::string> savedPaths_;
    std::unique_ptr<GLRenderer> renderer_;
    std::vector<uint8_t> pixels_;
    int width_ = 0, height_ = 0;
};

gltest::EglPbuffer* GLTest::context_ = nullptr;
bool GLTest::contextOk_ = false;

}  // namespace

TEST_F(GLTest, SpritesLandWhereTheirTransformsPutThemInTheirColours) {
    solidPng("white.png", 16, 16, {255, 255, 255, 255});
    // Left half red, right half blue; top half of each brighter.
    png("halves.png", 40, 20, [](int x, int y) {
        return x < 20 ? Rgba{y < 10 ? 255 : 128, 0, 0, 255} : Rgba{0, 0, y < 10 ? 255 : 128, 255};
    });
    Node* root = Node::create();
    // A sprite is placed by its centre, so this 16-pixel picture covers x from 92 to 108 and the
    // probe at 110 falls just outside it.
    Sprite* tinted = Sprite::create("white.png");
    tinted->setPosition(100, 100);
    tinted->setColor(Color3B(255, 0, 0));
    root->addChild(tinted);
    Sprite* faint = Sprite::create("white.png");
    faint->setPosition(300, 100);
    // White at 128/255 opacity over the black clear colour gives 128 in each channel.
    faint->setOpacity(128);
    root->addChild(faint);
    Sprite* plain = Sprite::create("halves.png");
    // The 40 x 20 picture covers x 480 to 520 and y 290 to 310, so the probes at 490 and 510 fall
    // in its two halves, and 305 and 295 in its bright and dark rows.
    plain->setPosition(500, 300);
    root->addChild(plain);
    // Mirrored through a parent that is itself moved and scaled.
    Node* parent = Node::create();
    parent->setPosition(700, 300);
    parent->setScale(2.f);
    Sprite* mirrored = Sprite::create("halves.png");
    // The child's mirroring combines with the parent's scale of 2 and its position: 40 x 20
    // becomes 80 x 40 around (700, 300), which is x 660 to 740 and y 280 to 320. The flip puts
    // blue at 665 and red at 735, and 745 is past the edge. Probes at y 310 are in the upper,
    // brighter half.
    mirrored->setScaleX(-1.f);
    parent->addChild(mirrored);
    root->addChild(parent);

    render(root);
    expectColor(at(100, 100), 255, 0, 0, "tinted centre");
    expectColor(at(110, 100), 0, 0, 0, "beside the tinted sprite");
    expectColor(at(300, 100), 128, 128, 128, "half opacity over black");
    expectColor(at(490, 305), 255, 0, 0, "plain: left half, top row of the picture at the top");
    expectColor(at(490, 295), 128, 0, 0, "plain: left half, bottom");
    expectColor(at(510, 305), 0, 0, 255, "plain: right half");
    // Mirrored and doubled: blue on the left, 80 points wide.
    expectColor(at(665, 310), 0, 0, 255, "mirrored: blue on the left");
    expectColor(at(735, 310), 255, 0, 0, "mirrored: red on the right");
    expectColor(at(745, 310), 0, 0, 0, "past the doubled width");
}

// Show-all takes the smaller of the two scale factors and centres the result. For 1000 x 640 that
// is min(1000/960, 640/640) = 1, leaving (1000 - 960) / 2 = 20 pixels at each side. For 480 x 400
// it is min(0.5, 0.625) = 0.5, so the picture is 480 x 320 with (400 - 320) / 2 = 40 pixels above
// and below. The white layer would show in the bars if the viewport were wrong.
TEST_F(GLTest, ShowAllLetterboxKeepsTheBordersClear) {
    Node* root = Node::create();
    root->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    solidPng("dot.png", 4, 4, {255, 0, 0, 255});
    Sprite* corner = Sprite::create("dot.png");
    // With its anchor in the corner the dot spans 0 to 4 from the design origin; centred there,
    // three quarters of it would lie outside the design area.
    corner->setAnchorPoint(Vec2(0, 0));
    root->addChild(corner);

    // 1000 x 640: 20-pixel bars left and right.
    render(root, Size(1000, 640));
    expectColor(at(10, 320), 0, 0, 0, "left bar");
    expectColor(at(989, 320), 0, 0, 0, "right bar");
    expectColor(at(30, 320), 255, 255, 255, "design area");
    expectColor(at(21, 1), 255, 0, 0, "the design origin");

    // 480 x 400: scaled to half, 40-pixel bars above and below.
    render(root, Size(480, 400));
    expectColor(at(240, 20), 0, 0, 0, "bottom bar");
    expectColor(at(240, 380), 0, 0, 0, "top bar");
    expectColor(at(240, 200), 255, 255, 255, "design area");
    // At half scale the dot covers x 0 to 2 and y 40 to 42, so this pixel is red and the one at
    // (3, 43) already shows the layer.
    expectColor(at(0, 40), 255, 0, 0, "the design origin, halved");
    expectColor(at(3, 43), 255, 255, 255, "a 4-point sprite is 2 pixels here");
}

// A frame whose first draw is an opaque picture over the whole frame needs no colour clear;
// every other frame still clears (the letterbox, a see-through or faded picture, a colour
// layer first).
TEST_F(GLTest, TheColourClearIsLeftOutOnlyUnderAnOpaqueFullFramePicture) {
    solidPng("opaque.png", 48, 32, {0, 0, 255, 255});
    png("holed.png", 48, 32, [](int x, int y) { return x == 5 && y == 5 ? Rgba{0, 0, 255, 254} : Rgba{0, 0, 255, 255}; });
    auto cover = [](const char* file, uint8_t opacity) {
        Sprite* s = Sprite::create(file);
        s->setPosition(480, 320);
        s->setScaleX(-20.f);  // mirrored: still the whole frame
        s->setScaleY(20.f);
        s->setOpacity(opacity);
        return s;
    };
    struct Case {
        const char* what;
        Node* node;
        Size frame;
        bool clears;
        Rgba corner;  // the bottom-left pixel: the bar, or the picture over black
    } cases[] = {
        {"an opaque picture over the whole frame", cover("opaque.png", 255), Size(960, 640), false, {0, 0, 255, 255}},
        {"the same picture, letterboxed", cover("opaque.png", 255), Size(1000, 640), true, {0, 0, 0, 255}},
        {"a picture with one see-through pixel", cover("holed.png", 255), Size(960, 640), true, {0, 0, 255, 255}},
        {"the opaque picture faded", cover("opaque.png", 200), Size(960, 640), true, {0, 0, 200, 255}},
        {"a colour layer first", LayerColor::create(Color4B(0, 0, 255, 255)), Size(960, 640), true, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        // Something else in the frame first, so a missing clear would show.
        render(LayerColor::create(Color4B(0, 255, 0, 255)));
        const unsigned before = renderer_->colourClears();
        render(c.node, c.frame);
        EXPECT_EQ(renderer_->colourClears() - before, c.clears ? 1u : 0u) << c.what;
        expectColor(at(1, 1), c.corner.r, c.corner.g, c.corner.b, c.what);
    }
}

// The renderer's pixel shortcuts (blending off for opaque batches, the plain program for white
// ones, nearest sampling texel for pixel, triangles of clear texels left out) leave every pixel
// as it was: each scene is drawn
// with and without them and compared pixel by pixel, over a coloured layer so that a wrong
// blend would show, with pictures of noise so that a wrong filter would.
TEST_F(GLTest, PixelShortcutsLeaveEveryPixelAsItWas) {
    auto noise = [](int x, int y, int salt) {
        const unsigned h = (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u) ^
                           (static_cast<unsigned>(salt) * 83492791u);
        return static_cast<int>((h * 2654435761u) >> 24);
    };
    png("noise.png", 64, 48, [&](int x, int y) { return Rgba{noise(x, y, 1), noise(x, y, 2), noise(x, y, 3), 255}; });
    // Clear borders, then alpha rising across the picture.
    png("noisy-alpha.png", 64, 48, [&](int x, int y) {
        const bool border = x < 4 || y < 4 || x >= 60 || y >= 44;
        return border ? Rgba{0, 0, 0, 0} : Rgba{noise(x, y, 1), noise(x, y, 2), noise(x, y, 3), 60 + 3 * x};
    });
    struct Case {
        const char* what;
        const char* file;
        Vec2 position;  // of the centre; (232, 224) puts the corners on whole pixels
        float scaleX, scaleY, rotation;
        Color3B color;
        uint8_t opacity;
        bool nearest;  // sampled nearest with the shortcuts
        Rect rect;     // of the picture; empty: all of it
    } cases[] = {
        {"an opaque picture texel for pixel", "noise.png", {232, 224}, 1, 1, 0, {255, 255, 255}, 255, true, Rect()},
        {"the same picture mirrored both ways", "noise.png", {232, 224}, -1, -1, 0, {255, 255, 255}, 255, true, Rect()},
        {"half a pixel off the grid", "noise.png", {232.5f, 224}, 1, 1, 0, {255, 255, 255}, 255, false, Rect()},
        {"a quarter of a pixel off upwards", "noise.png", {232, 224.25f}, 1, 1, 0, {255, 255, 255}, 255, false, Rect()},
        {"scaled by 1.5", "noise.png", {232, 224}, 1.5f, 1.5f, 0, {255, 255, 255}, 255, false, Rect()},
        {"turned by 30 degrees", "noise.png", {232, 224}, 1, 1, 30, {255, 255, 255}, 255, false, Rect()},
        {"turned by 90 degrees", "noise.png", {232, 224}, 1, 1, 90, {255, 255, 255}, 255, false, Rect()},
        {"tinted", "noise.png", {232, 224}, 1, 1, 0, {200, 100, 50}, 255, true, Rect()},
        {"faded", "noise.png", {232, 224}, 1, 1, 0, {255, 255, 255}, 128, true, Rect()},
        {"a see-through picture", "noisy-alpha.png", {232, 224}, 1, 1, 0, {255, 255, 255}, 255, true, Rect()},
        {"a see-through picture mirrored", "noisy-alpha.png", {232, 224}, -1, 1, 0, {255, 255, 255}, 200, true, Rect()},
        {"a see-through picture scaled", "noisy-alpha.png", {232, 224}, 2, 0.75f, 0, {255, 255, 255}, 255, false, Rect()},
        // Clear texels only, but the filter reaches the coloured column beside them: drawn.
        {"a clear strip beside colour, scaled", "noisy-alpha.png", {232, 224}, 3, 3, 0, {255, 255, 255}, 255, false,
         Rect(0, 10, 4, 20)},
        {"a clear strip", "noisy-alpha.png", {232, 224}, 1, 1, 0, {255, 255, 255}, 255, true, Rect(0, 10, 2, 20)},
    };
    for (const Case& c : cases) {
        Node* root = Node::create();
        root->addChild(LayerColor::create(Color4B(40, 80, 120, 255)));
        Sprite* picture = c.rect.size.width > 0 ? Sprite::create(c.file, c.rect) : Sprite::create(c.file);
        ASSERT_NE(picture, nullptr);
        picture->setPosition(c.position);
        picture->setScaleX(c.scaleX);
        picture->setScaleY(c.scaleY);
        picture->setRotation(c.rotation);
        picture->setColor(c.color);
        picture->setOpacity(c.opacity);
        root->addChild(picture);
        // An opaque colour layer drawn over part of the picture (blending off for it).
        LayerColor* bar = LayerColor::create(Color4B(250, 10, 10, 255), 30, 400);
        bar->setPosition(240, 0);
        root->addChild(bar);

        renderer_->setPixelShortcuts(false);
        render(root);
        const std::vector<uint8_t> without = pixels_;
        renderer_->setPixelShortcuts(true);
        render(root);
        size_t differing = 0;
        for (size_t i = 0; i < pixels_.size(); ++i) differing += pixels_[i] != without[i];
        EXPECT_EQ(differing, 0u) << c.what;
        // The picture was drawn the short way where its texels meet the pixels one for one.
        GLint filter = 0;
        glBindTexture(GL_TEXTURE_2D, GLTexture::of(*picture->getTexture())->name());
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
        EXPECT_EQ(filter, c.nearest ? GL_NEAREST : GL_LINEAR) << c.what;
    }
}

TEST_F(GLTest, GreyProgramShowsLumaAndIgnoresTintAndOpacity) {
    solidPng("red.png", 20, 20, {255, 0, 0, 255});
    solidPng("green.png", 20, 20, {0, 255, 0, 255});
    ShaderProgram* grey = ShaderCache::getInstance()->getProgram(ShaderCache::kPositionTextureGray);
    ASSERT_NE(grey, nullptr);
    // The steps the game's grey switch takes, which must leave no GL error behind.
    grey->addAttribute("a_position", ShaderProgram::kAttribPosition);
    grey->addAttribute("a_color", ShaderProgram::kAttribColor);
    grey->addAttribute("a_texCoord", ShaderProgram::kAttribTexCoord);
    EXPECT_TRUE(grey->link());
    // Checked here and again after `updateUniforms()`, so a GL error is pinned to the step that
    // raised it rather than turning up in `render()`.
    EXPECT_EQ(renderer_->getError(), 0u);
    grey->updateUniforms();
    EXPECT_EQ(renderer_->getError(), 0u);

    Node* root = Node::create();
    Sprite* red = Sprite::create("red.png");
    red->setPosition(100, 100);
    red->setShaderProgram(grey);
    // The tint and opacity are chosen to show if they were applied: a blue tint would turn the red
    // picture black, and opacity 100 would dim 76 to about 30.
    red->setColor(Color3B(0, 0, 255));
    red->setOpacity(100);
    root->addChild(red);
    Sprite* green = Sprite::create("green.png");
    green->setPosition(200, 100);
    green->setShaderProgram(grey);
    root->addChild(green);
    // The same picture as the grey one beside it but with the standard program, so the renderer
    // has to change programs within one frame.
    Sprite* normal = Sprite::create("green.png");
    normal->setPosition(300, 100);
    root->addChild(normal);
    render(root);
    // Grey is the luma of the colour: 0.299 x 255 = 76 for red, and 0.587 x 255 = 150 for green
    // below.
    expectColor(at(100, 100), 76, 76, 76, "red in grey");
    expectColor(at(200, 100), 150, 150, 150, "green in grey");
    expectColor(at(300, 100), 0, 255, 0, "the standard program next to it");
}

TEST_F(GLTest, InvertedStencilLeavesAHoleInTheCover) {
    // Builds the same scene for both modes: a white layer over the whole design area, clipped by a
    // rectangle from (400, 250) to (560, 390). Inverting must swap exactly which probes are white
    // and which are black.
    auto mask = [](bool inverted) {
        DrawNode* hole = DrawNode::create();
        const Vec2 square[4] = {{400, 250}, {560, 250}, {560, 390}, {400, 390}};
        // An opaque red stencil must not show itself, only cut.
        hole->drawPolygon(square, 4, Color4F(1, 0, 0, 1), 0, Color4F(0, 0, 0, 0));
        Node* stencil = Node::create();
        stencil->addChild(hole);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setInverted(inverted);
        // Alpha ends at 1, so a threshold this large is no real cut-off; it turns the alpha test
        // off and the stencil cuts by its shape alone.
        clip->setAlphaThreshold(1000.5f);
        clip->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
        return clip;
    };
    render(mask(true));
    expectColor(at(480, 320), 0, 0, 0, "inside the hole");
    expectColor(at(100, 100), 255, 255, 255, "the cover around it");
    expectColor(at(405, 320), 0, 0, 0, "just inside the hole's edge");
    expectColor(at(395, 320), 255, 255, 255, "just outside");

    render(mask(false));
    expectColor(at(480, 320), 255, 255, 255, "plain clipping shows the inside");
    expectColor(at(100, 100), 0, 0, 0, "and nothing else");

    // A transparent stencil cuts as well when the threshold disables the alpha test.
    DrawNode* clear = DrawNode::create();
    const Vec2 square[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // Fill and border both have alpha 0, so the 100 x 100 square can cut only through its
    // geometry. The probe at (50, 50) lies inside it.
    clear->drawPolygon(square, 4, Color4F(0, 0, 0, 0), 0, Color4F(0, 0, 0, 0));
    ClippingNode* clip = ClippingNode::create(clear);
    clip->setInverted(true);
    clip->setAlphaThreshold(1000.5f);
    clip->addChild(LayerColor::create(Color4B(0, 0, 0, 190)));
    Node* scene = LayerColor::create(Color4B(255, 255, 255, 255));
    scene->addChild(clip);
    render(scene);
    expectColor(at(50, 50), 255, 255, 255, "the hole shows the scene unchanged");
    // Black at alpha 190 leaves 255 x (255 - 190) / 255 = 65 of the white scene below.
    expectColor(at(200, 200), 65, 65, 65, "the dark cover elsewhere");
}

TEST_F(GLTest, AlphaThresholdAndNestedClipping) {
    // Left half transparent, right half opaque: with a threshold only the right half cuts.
    png("half.png", 100, 100, [](int x, int) { return x < 50 ? Rgba{0, 0, 0, 0} : Rgba{255, 255, 255, 255}; });
    Sprite* stencil = Sprite::create("half.png");
    // The stencil spans 150 to 250 both ways with its transparent half ending at x 200, so the
    // probes at 175 and 225 sit in the middle of each half.
    stencil->setPosition(200, 200);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.5f);
    clip->addChild(LayerColor::create(Color4B(0, 255, 0, 255)));
    render(clip);
    expectColor(at(175, 200), 0, 0, 0, "transparent part of the stencil");
    expectColor(at(225, 200), 0, 255, 0, "opaque part of the stencil");

    // Two nested clips: only their overlap shows.
    auto square = [](float x, float y) {
        DrawNode* d = DrawNode::create();
        const Vec2 v[4] = {{x, y}, {x + 100, y}, {x + 100, y + 100}, {x, y + 100}};
        d->drawPolygon(v, 4, Color4F(1, 1, 1, 1), 0, Color4F());
        return d;
    };
    ClippingNode* outer = ClippingNode::create(square(100, 100));
    ClippingNode* inner = ClippingNode::create(square(150, 150));
    inner->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    outer->addChild(inner);
    // Added after the inner clip so that it is drawn once that clip has ended. It covers x 0 to
    // 20, wholly outside the outer square, and would show as blue at (10, 120) if ending the inner
    // clip had also dropped the outer one.
    outer->addChild(LayerColor::create(Color4B(0, 0, 255, 128), 20, 960));
    render(outer);
    expectColor(at(175, 175), 255, 0, 0, "in both");
    // Black although it is inside the outer square: the red layer belongs to the inner clip and
    // the blue strip does not reach this far.
    expectColor(at(125, 125), 0, 0, 0, "in the outer only");
    expectColor(at(225, 225), 0, 0, 0, "in the inner only");
    expectColor(at(10, 120), 0, 0, 0, "the outer clip still holds after the inner one ends");
}

TEST_F(GLTest, AdditiveBlendingAddsUp) {
    solidPng("glow.png", 40, 40, {100, 0, 0, 255});
    Node* root = Node::create();
    // The 40-pixel pictures cover 80 to 120 and 100 to 140, so x 90 sees one of them and x 110
    // sees both, giving 100 + 100 = 200. Ordinary blending of these opaque pictures would leave
    // 100 there.
    for (float x : {100.f, 120.f}) {
        Sprite* s = Sprite::create("glow.png");
        s->setPosition(x, 100);
        s->setBlendFunc(BlendFunc::additive());
        root->addChild(s);
    }
    render(root);
    expectColor(at(90, 100), 100, 0, 0, "one glow");
    expectColor(at(110, 100), 200, 0, 0, "two glows");
}

// A colour layer drawn through the picture's white spot and an additive picture joined to the
// batch before it give the pixels the separate draw calls give.
TEST_F(GLTest, JoinedColourLayersAndAdditivePicturesKeepTheirPixels) {
    // A picture with a 4 x 4 white block in its top-left corner, orange elsewhere, half opaque.
    png("sheet.png", 32, 32, [](int x, int y) { return x < 4 && y < 4 ? Rgba{255, 255, 255, 255} : Rgba{240, 120, 0, 128}; });
    // Two orange pictures 64 points wide around x 200 and 400, then a translucent band over x 100
    // to 700 and y 270 to 330, then an additive picture 128 points wide around (300, 300). The
    // z-orders 0, 1 and 2 fix this drawing order, on which the blended colours depend.
    auto scene = [] {
        Node* root = Node::create();
        for (float x : {200.f, 400.f}) {
            Sprite* under = Sprite::create("sheet.png", Rect(8, 8, 16, 16));
            under->setPosition(x, 300);
            under->setScale(4.f);
            root->addChild(under, 0);
        }
        LayerColor* band = LayerColor::create(Color4B(10, 120, 200, 170), 600, 60);
        band->setPosition(100, 270);
        root->addChild(band, 1);
        Sprite* glow = Sprite::create("sheet.png", Rect(8, 8, 16, 16));
        glow->setPosition(300, 300);
        glow->setScale(8.f);
        glow->setBlendFunc(BlendFunc::additive());
        root->addChild(glow, 2);
        return root;
    };
    std::vector<Rgba> apart, joined;
    // In order: band over the first picture, glow over the band twice, band over the second
    // picture, band over black, glow over black below the band, and black just above the band. The
    // checks at the end refer to these by index.
    const int probes[][2] = {{200, 300}, {260, 300}, {300, 300}, {400, 320}, {650, 290}, {300, 250}, {150, 330}};
    for (std::vector<Rgba>* out : {&apart, &joined}) {
        // The second pass must load the sheet afresh and build a new scene, so nothing from the
        // first pass affects its draw calls.
        clearCaches();
        Texture2D* sheet = TextureCache::getInstance()->addImage("sheet.png");
        ASSERT_NE(sheet, nullptr);
        // The point (2/32, 2/32) is the middle of the 4 x 4 white block. With it the
        // plain-coloured band can sample the sheet like the pictures do, so the frame needs one
        // draw call; without it pictures, band and glow take one each, three in all.
        if (out == &joined) sheet->setSolidTexel(Vec2(2.f / 32.f, 2.f / 32.f));
        render(scene());
        EXPECT_EQ(renderer_->lastFrameStats().drawCalls, out == &joined ? 1u : 3u);
        for (const auto& p : probes) out->push_back(at(p[0], p[1]));
    }
    // Both passes are compared with each other and not with fixed colours, with a tolerance of 1.
    // That alone would pass for two blank frames, which is why the checks after the loop look at
    // the colours themselves.
    for (size_t i = 0; i < apart.size(); ++i) {
        SCOPED_TRACE(std::to_string(probes[i][0]) + "," + std::to_string(probes[i][1]));
        expectColor(joined[i], apart[i].r, apart[i].g, apart[i].b, "joined against apart", 1);
    }
    // The probes see the band over black and over the picture, and the glow on top of both.
    EXPECT_GT(apart[2].r, apart[4].r + 40) << "the glow over the band";
    // The picture over black has red 240 x 128/255 = 120. The band lets a third of that through,
    // 40, and adds 10 x 170/255 = 7, giving about 47 against 7 where the band lies over black.
    EXPECT_GT(apart[0].r, apart[4].r + 20) << "the band over the picture";
    // The band's blue over black is 200 x 170/255 = 133.
    EXPECT_GT(apart[4].b, 100) << "the band over black";
}

TEST_F(GLTest, DrawCallsAreCountedAsTheNullBackendCountsThem) {
    solidPng("a.png", 8, 8, {255, 0, 0, 255});
    solidPng("b.png", 8, 8, {0, 0, 255, 255});
    // Lays out 300 sprites in 10 rows of 30, either all from one picture or taking turns between
    // two.
    auto field = [](bool alternate) {
        Node* root = Node::create();
        for (int i = 0; i < 300; ++i) {
            Sprite* s = Sprite::create(alternate && i % 2 ? "b.png" : "a.png");
            // Columns are 30 points apart and rows 60. Sprite 1 lands at (40, 10), and the last,
            // 299, at 29 x 30 + 10 = 880 and 9 x 60 + 10 = 550, which are the places probed below.
            s->setPosition(static_cast<float>(i % 30) * 30.f + 10.f, static_cast<float>(i / 30) * 60.f + 10.f);
            // The index as z-order fixes the drawing order, so the alternating pictures really do
            // follow one another.
            root->addChild(s, i);
        }
        return root;
    };
    render(field(false));
    // One picture and one blend mode join into a single call, with two triangles for each of the
    // 300 sprites.
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 1u);
    EXPECT_EQ(renderer_->lastFrameStats().triangles, 600u);
    expectColor(at(10, 10), 255, 0, 0, "first sprite");
    expectColor(at(880, 550), 255, 0, 0, "last sprite");
    render(field(true));
    // Each sprite uses a different picture from the one before it, so no two neighbours can share
    // a call.
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 300u);
    expectColor(at(40, 10), 0, 0, 255, "second sprite from the other picture");
}

TEST_F(GLTest, ScrollViewClipsToItsViewThroughTheLetterbox) {
    solidPng("wide.png", 200, 40, {255, 255, 0, 255});
    ScrollView* view = ScrollView::create(Size(100, 100));
    view->setPosition(300, 300);
    Sprite* s = Sprite::create("wide.png");
    s->setPosition(100, 50);  // from 0 to 200 in the container, half outside the view
    view->getContainer()->addChild(s);
    // The shift leaves yellow on both sides of the view: the sprite spans design x 250 to 450
    // while the view spans 300 to 400. The two outer probes are therefore black only because of
    // the clipping.
    view->setContentOffset(Vec2(-50, 0));  // now from -50 to 150
    render(view, Size(1000, 640));
    // The viewport starts 20 pixels in.
    expectColor(at(20 + 300 + 50, 350), 255, 255, 0, "inside the view");
    // Pixel 310 is design x 290. A scissor that left out the 20-pixel bar would span pixels 300 to
    // 400 and show yellow here.
    expectColor(at(20 + 300 - 10, 350), 0, 0, 0, "left of the view");
    expectColor(at(20 + 300 + 110, 350), 0, 0, 0, "right of the view");
}

TEST_F(GLTest, ProgressBarStreakAndPolygonGeometry) {
    solidPng("bar.png", 200, 20, {255, 255, 255, 255});
    solidPng("tail.png", 8, 8, {255, 255, 255, 255});
    Node* root = Node::create();
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("bar.png"));
    bar->setType(ProgressTimerType::Bar);
    // A midpoint x of 0 makes the bar grow from its left edge, and the change rate below lets only
    // the width vary. At 50 percent, the 200-point bar around x 200 is filled from 100 to 200.
    bar->setMidpoint(Vec2(0, 1));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(50);
    bar->setPosition(200, 100);
    root->addChild(bar);

    MotionStreak* streak = MotionStreak::create(0.5f, 14, 20, Color3B(0, 255, 0), "tail.png");
    root->addChild(streak);
    // The streak gathers its points as it is updated, so each move needs its own `update()`. Steps
    // of 50 exceed the 14 given as its minimum segment, and the three updates take 0.05 s of its
    // 0.5 s fade.
    for (float x : {500.f, 550.f, 600.f}) {
        streak->setPosition(x, 400);
        streak->update(1.f / 60.f);
    }

    DrawNode* d = DrawNode::create();
    const Vec2 tri[3] = {{700, 100}, {800, 100}, {750, 200}};
    d->drawPolygon(tri, 3, Color4F(0, 0, 1, 1), 4, Color4F(1, 0, 0, 1));
    root->addChild(d);
    render(root);

    expectColor(at(150, 100), 255, 255, 255, "the filled half of the bar");
    expectColor(at(250, 100), 0, 0, 0, "the empty half");
    // Only a lower bound, because the ribbon is fading at this point between the second and third
    // positions.
    EXPECT_GT(at(560, 400).g, 100) << "the streak's ribbon";
    // A 20-point stroke reaches 10 points to either side of y 400, so 420 is clear of it.
    EXPECT_EQ(at(560, 420).g, 0) << "outside the 20-point stroke";
    expectColor(at(750, 130), 0, 0, 255, "the polygon's fill");
    // The probe is on the bottom edge of the triangle, where the border is narrow, hence the wider
    // tolerance.
    expectColor(at(750, 100), 255, 0, 0, "its border", 30);
}

TEST_F(GLTest, LabelsAreTexturesToo) {
    // Three glyph cells "012", each its own colour.
    png("digits.png", 30, 10, [](int x, int) {
        return x < 10 ? Rgba{255, 0, 0, 255} : x < 20 ? Rgba{0, 255, 0, 255} : Rgba{0, 0, 255, 255};
    });
    // Cells are 10 x 10 and the first one stands for '0', so '2' takes the cell at x 20 to 30,
    // blue, and '1' the green one. The text "21" puts blue at x 100 to 110 and green at 110 to
    // 120, the reverse of their order in the picture.
    LabelAtlas* atlas = LabelAtlas::create("21", "digits.png", 10, 10, '0');
    ASSERT_NE(atlas, nullptr);
    atlas->setPosition(100, 100);
    Node* root = Node::create();
    root->addChild(atlas);

    const std::string latin = RALLYHAWK_TEST_LATIN_FONT;
    LabelTTF* text = nullptr;
    // The font path comes from the build and may be empty; `text` then stays null and the pixel
    // count below is skipped. The font is copied into the searched folder before the label is
    // made.
    if (!latin.empty()) {
        std::filesystem::create_directories(dir_.file("fonts"));
        testsupport::writeFile(dir_.file("fonts/default.ttf"), testsupport::readFile(latin));
        text = LabelTTF::create("MMMM", "", 40);
        text->setPosition(480, 320);
        text->setColor(Color3B(255, 0, 255));
        root->addChild(text);
    }
    render(root);
    expectColor(at(105, 105), 0, 0, 255, "the glyph of '2'");
    expectColor(at(115, 105), 0, 255, 0, "the glyph of '1'");
    if (text) {
        // Counts strongly coloured pixels in a 160 x 40 box around the label instead of probing
        // one, since the exact glyph outlines and their soft edges depend on the font.
        int magenta = 0;
        for (int x = 400; x < 560; ++x)
            for (int y = 300; y < 340; ++y) {
                const Rgba c = at(x, y);
                if (c.r > 200 && c.b > 200 && c.g < 40) ++magenta;
            }
        EXPECT_GT(magenta, 200) << "the TrueType text shows in its colour";
    }
}

TEST_F(GLTest, EverythingComesBackAfterTheContextIsRecreated) {
    solidPng("red.png", 20, 20, {255, 0, 0, 255});
    Node* root = Node::create();
    Sprite* s = Sprite::create("red.png");
    s->setPosition(100, 100);
    root->addChild(s);
    Sprite* g = Sprite::create("red.png");
    g->setPosition(200, 100);
    g->setShaderProgram(ShaderCache::getInstance()->getProgram(ShaderCache::kPositionTextureGray));
    root->addChild(g);
    // A first frame is needed so that the picture and both programs are in use before the context
    // is declared lost.
    render(root);
    expectColor(at(100, 100), 255, 0, 0, "before");

    // The EGL context stays the same here; the renderer is just told to treat its GL objects as
    // gone. The node tree is kept as it is, so its sprites still point at the same texture and
    // program objects, and those must work again without the caller loading anything.
    renderer_->contextRecreated();
    EXPECT_EQ(renderer_->getError(), 0u);
    render(root);
    expectColor(at(100, 100), 255, 0, 0, "after: the picture uploaded again");
    expectColor(at(200, 100), 76, 76, 76, "after: the grey program rebuilt");
}
