// AnimateTest.cpp: frame animations counted in frames of 1/60 s, the restore flag, and the
// shader cache's programs as the null renderer records them.
#include <string>
#include <vector>

#include "GraphicsFixture.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/nodes/Scene.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/Texture2D.h"

using namespace engine;
using graphics_test::GraphicsTest;

namespace {

// Plays frame animations on a sprite through the director and reads back the name of the picture
// shown after each frame. SetUp writes one 40 by 10 picture, cuts four frames of 10 by 10 from it
// and registers them by name. The play helper shows the first on a sprite and animates through the
// other three, so a return to the first picture can be told apart. The last test turns to shader
// programs and follows one from the cache to the recorded draw call.
class AnimateTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        ASSERT_TRUE(graphics_test::writePng(file("fx.png"), 40, 10, graphics_test::solid(255, 255, 255)));
        Texture2D* t = TextureCache::getInstance()->addImage("fx.png");
        ASSERT_NE(t, nullptr);
        for (int i = 0; i < 4; ++i) {
            const std::string name = "fx0" + std::to_string(i) + ".png";
            // Frame i starts at x = i * 10, so fx03.png covers x from 30 to 40, the right end of
            // the picture.
            SpriteFrameCache::getInstance()->addSpriteFrame(
                SpriteFrame::createWithTexture(t, Rect(static_cast<float>(i) * 10.f, 0, 10, 10)), name);
        }
    }
    static SpriteFrame* frame(int i) {
        return SpriteFrameCache::getInstance()->getSpriteFrameByName("fx0" + std::to_string(i) + ".png");
    }
    // Runs the animation on a sprite on stage and returns the frame name after each step.
    std::vector<std::string> play(float delay, bool restore, int steps) {
        Scene* scene = Scene::create();
        Sprite* s = Sprite::createWithSpriteFrame(frame(0));
        scene->addChild(s);
        Director::getInstance()->runWithScene(scene);
        // This frame puts the scene on stage before the action starts, so each later frame is
        // exactly one step of the animation.
        Director::getInstance()->mainLoop(1.f / 60.f);
        Animation* a = Animation::createWithSpriteFrames({frame(1), frame(2), frame(3)}, delay);
        a->setRestoreOriginalFrame(restore);
        s->runAction(Animate::create(a));
        std::vector<std::string> seen;
        for (int i = 0; i < steps; ++i) {
            Director::getInstance()->mainLoop(1.f / 60.f);
            // Read after the frame, so entry i tells what is shown once step i + 1 is done.
            seen.push_back(s->inspectFrameName());
        }
        return seen;
    }
};

}  // namespace

TEST_F(AnimateTest, EachPictureStaysForItsDelayInWholeFrames) {
    // 0.1 s = 6 frames a picture; the first picture shows on the first step.
    const auto seen = play(0.1f, false, 20);
    // The first picture is seen only 5 times because step 1 already counts as one frame of
    // progress: step 6 reaches 6 of 18 and shows the second picture, step 12 the third. The action
    // ends at step 18, and without the restore flag the last picture stays.
    const std::vector<std::string> expected = {
        "fx01.png", "fx01.png", "fx01.png", "fx01.png", "fx01.png", "fx02.png", "fx02.png",
        "fx02.png", "fx02.png", "fx02.png", "fx02.png", "fx03.png", "fx03.png", "fx03.png",
        "fx03.png", "fx03.png", "fx03.png", "fx03.png", "fx03.png", "fx03.png"};
    EXPECT_EQ(seen, expected);
    Animate* a = Animate::create(Animation::createWithSpriteFrames({frame(1)}, 1.f / 6.f));
    // 1/6 s times 60 frames a second gives 10 ticks; with a single picture that is also the whole
    // duration.
    EXPECT_EQ(a->getTicksPerPicture(), 10);
    EXPECT_FLOAT_EQ(a->getDuration(), 10.f / 60.f);
}

TEST_F(AnimateTest, RestoreFlagBringsTheFirstLookBack) {
    const auto seen = play(0.05f, true, 12);
    // 3 frames a picture, 9 in all; the original comes back when the action ends.
    EXPECT_EQ(seen[7], "fx03.png");
    // Index 8 is the ninth step: the original returns within the step that ends the action, not
    // one later.
    EXPECT_EQ(seen[8], "fx00.png");
    EXPECT_EQ(seen.back(), "fx00.png");
}

TEST_F(AnimateTest, EmptyAnimationsAndNonSpritesDoNothing) {
    // An animation without pictures still gives a usable action of zero length, while a null
    // animation gives no action at all.
    Animate* empty = Animate::create(Animation::create());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getDuration(), 0.f);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    Sprite* s = Sprite::createWithSpriteFrame(frame(0));
    // Start and update are called directly, without a scene or director, so the action alone is
    // tested.
    empty->startWithTarget(s);
    empty->update(1.f);
    EXPECT_EQ(s->inspectFrameName(), "fx00.png");
    // The capture must exist before the action meets the plain node, or the message would be
    // missed.
    testsupport::LogCapture logs;
    Animate* a = Animate::create(Animation::createWithSpriteFrames({frame(1)}, 0.1f));
    Node* plain = Node::create();
    a->startWithTarget(plain);
    a->update(0.5f);
    EXPECT_TRUE(logs.contains("not a sprite"));
}

// Uses the base fixture, since this test needs none of the animation frames.
TEST_F(GraphicsTest, GreyProgramIsCachedAndRecordedOnTheSprite) {
    ShaderCache* cache = ShaderCache::getInstance();
    ShaderProgram* grey = cache->getProgram("ShaderPositionTextureGray");
    ASSERT_NE(grey, nullptr);
    ASSERT_NE(cache->getProgram("ShaderPositionTextureColor"), nullptr);
    EXPECT_EQ(cache->getProgram("NoSuchProgram"), nullptr);
    // The grey stage: NTSC luma of the sample, the vertex colour left out.
    EXPECT_NE(grey->getFragmentSource().find("0.299, 0.587, 0.114"), std::string::npos);
    EXPECT_NE(grey->getFragmentSource().find("precision mediump float"), std::string::npos);
    EXPECT_EQ(grey->getFragmentSource().find("v_fragmentColor *"), std::string::npos);

    ASSERT_TRUE(graphics_test::writePng(file("box.png"), 4, 4, graphics_test::solid(255, 0, 0)));
    Sprite* s = Sprite::create("box.png");
    s->setShaderProgram(grey);
    // The cached program may have been linked before, so the count is compared with its value here
    // rather than with a fixed number.
    const unsigned links = grey->getLinkCount();
    grey->addAttribute("a_position", 0);
    grey->addAttribute("a_color", 1);
    grey->addAttribute("a_texCoord", 2);
    EXPECT_TRUE(grey->link());
    grey->updateUniforms();
    EXPECT_EQ(grey->getLinkCount(), links + 1);
    EXPECT_EQ(grey->getAttributes().size(), 3u);
    EXPECT_EQ(draw(s)[0].program, "ShaderPositionTextureGray");
    EXPECT_EQ(renderer_.getError(), 0u);

    // Reloading keeps the very same program object, so greyed sprites stay grey.
    cache->reloadDefaultShaders();
    // The addresses are compared: a sprite that holds the program would not notice a new object
    // put in the cache.
    EXPECT_EQ(cache->getProgram("ShaderPositionTextureGray"), grey);
    EXPECT_EQ(draw(s)[0].program, "ShaderPositionTextureGray");
}
