// ToolsTest.cpp: picture lookup by name, frame animations, the grey switch, thousands
// separators and the two-picture button.
#include <memory>
#include <string>
#include <vector>

#include "Shared/Tools.h"
#include "WidgetFixture.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/nodes/Sprite.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Calls the shared helper functions and inspects what they return. Tests that need pictures first
// put frames or textures of chosen sizes into the caches through WidgetFixture, whose SetUp
// empties the frame cache, so a size or frame name in the result shows where it came from.
// Reported failures are read from the log, so a LogCapture is made before the call that reports.
// The number test uses no fixture because it works on strings alone.
class ToolsTest : public WidgetFixture {};

TEST(NumberWithCommaTest, SeparatesGroupsOfThreeFromTheRight) {
    // Groups are counted from the right: 12345678 splits off 678, then 345, and leaves 12. A full
    // leading group gets no separator before it, and a minus sign is not counted as a digit, so
    // -1234 gives -1/234.
    const std::pair<const char*, const char*> table[] = {
        {"", ""},           {"7", "7"},           {"123", "123"},         {"1000", "1/000"},
        {"1234", "1/234"},  {"100000", "100/000"}, {"1234567", "1/234/567"}, {"12345678", "12/345/678"},
        {"-1234", "-1/234"},
    };
    for (const auto& [in, out] : table) EXPECT_EQ(numberWithComma(in), out) << "input \"" << in << "\"";
}

TEST_F(ToolsTest, CreateSpriteLooksInFramesThenTexturesThenFiles) {
    // The same name is in both caches with different sizes, so a 10 x 10 result proves that the
    // frame was preferred to the 20 x 20 texture.
    addFrame("both.png", 10, 10);
    addTexture("both.png", 20, 20);
    addTexture("texonly.png", 30, 30);
    Sprite* fromFrame = createSprite("both.png");
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(fromFrame->getContentSize(), Size(10, 10));
    EXPECT_EQ(fromFrame->inspectFrameName(), "both.png");
    Sprite* fromTexture = createSprite(std::string("texonly.png"));
    ASSERT_NE(fromTexture, nullptr);
    EXPECT_EQ(fromTexture->getContentSize(), Size(30, 30));
    EXPECT_EQ(fromTexture->inspectFrameName(), "texonly.png");
    testsupport::LogCapture log;
    EXPECT_EQ(createSprite("no_such_picture.png"), nullptr);  // the file is not there either
    EXPECT_FALSE(log.contains("createSprite is param is null"));
}

TEST_F(ToolsTest, CreateSpriteReportsAMissingName) {
    testsupport::LogCapture log;
    EXPECT_EQ(createSprite(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(createSprite(""), nullptr);
    EXPECT_EQ(log.count("Assert failed: createSprite is param is null"), 2u);
    EXPECT_TRUE(log.contains("Classes/Shared/Tools function:createSprite"));
}

TEST_F(ToolsTest, CreateAnimateNamesFramesWithTwoDigits) {
    for (const char* name : {"fx01.png", "fx02.png", "fx03.png", "fx09.png", "fx10.png", "power0000.png", "power0001.png"})
        addFrame(name, 8, 8);
    auto names = [](Animate* animate) {
        std::vector<std::string> out;
        for (SpriteFrame* f : animate->getAnimation()->getFrames()) out.push_back(f->getName());
        return out;
    };
    Animate* a = createAnimate("fx", 1, 3, 0.1f, true);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(names(a), (std::vector<std::string>{"fx01.png", "fx02.png", "fx03.png"}));
    EXPECT_FLOAT_EQ(a->getAnimation()->getDelayPerUnit(), 0.1f);
    EXPECT_TRUE(a->getAnimation()->getRestoreOriginalFrame());
    // The second number is how many frames to take, not the last index: starting at 9 with a count
    // of 2 gives 09 and 10.
    Animate* b = createAnimate("fx", 9, 2, 0.5f, false);
    EXPECT_EQ(names(b), (std::vector<std::string>{"fx09.png", "fx10.png"}));
    EXPECT_FALSE(b->getAnimation()->getRestoreOriginalFrame());
    // Only two digits are added here, so the prefix carries the other zeros: power00 plus 00 makes
    // power0000.
    EXPECT_EQ(names(createAnimate("power00", 0, 2, 0.5f, false)),
              (std::vector<std::string>{"power0000.png", "power0001.png"}));
    Animate* none = createAnimate("fx", 1, 0, 0.1f, false);
    // A count of zero still returns an Animate, one with no frames, rather than null.
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->getAnimation()->getFrames().empty());
}

TEST_F(ToolsTest, CreateAnimateSkipsMissingAndOverlongNames) {
    addFrame("fx01.png", 8, 8);
    testsupport::LogCapture log;
    Animate* a = createAnimate("fx", 1, 2, 0.1f, false);
    EXPECT_EQ(a->getAnimation()->getFrames().size(), 1u);
    EXPECT_TRUE(log.contains("fx02.png"));
    // 25 characters of prefix + "01.png" needs 32 bytes: more than the 30 allowed.
    Animate* b = createAnimate("abcdefghijklmnopqrstuvwxy", 1, 1, 0.1f, false);
    // No frame of this name was cached, so an empty list would also follow from a plain miss; the
    // log text shows that the length limit was what stopped it.
    EXPECT_TRUE(b->getAnimation()->getFrames().empty());
    EXPECT_TRUE(log.contains("too long"));
}

TEST_F(ToolsTest, GreyLookSwitchesTheProgramAndRelinksIt) {
    addFrame("lock.png", 8, 8);
    Sprite* s = createSprite("lock.png");
    ShaderProgram* gray = ShaderCache::getInstance()->getProgram(ShaderCache::kPositionTextureGray);
    ASSERT_NE(gray, nullptr);
    // The grey program is shared through ShaderCache and may already have been linked, so the test
    // compares against the count before addGray instead of a fixed number.
    const unsigned linksBefore = gray->getLinkCount();
    addGray(s);
    ASSERT_NE(s->getShaderProgram(), nullptr);
    EXPECT_EQ(s->getShaderProgram()->getKey(), "ShaderPositionTextureGray");
    EXPECT_EQ(gray->getLinkCount(), linksBefore + 1);
    const auto& attributes = gray->getAttributes();
    auto slot = [&](const std::string& name) {
        for (const auto& a : attributes)
            if (a.first == name) return static_cast<int>(a.second);
        // -1 keeps an attribute that was not bound apart from slot 0, which is a valid slot.
        return -1;
    };
    EXPECT_EQ(slot("a_position"), 0);
    EXPECT_EQ(slot("a_color"), 1);
    EXPECT_EQ(slot("a_texCoord"), 2);
    removeGray(s);
    EXPECT_EQ(s->getShaderProgram()->getKey(), "ShaderPositionTextureColor");
}

// A renderer whose graphics state holds one pending error.
class ErrorRenderer : public NullRenderer {
public:
    // Reading clears the error, so a second call returns 0 and one pending error is handed out
    // only once.
    unsigned getError() override {
        const unsigned e = pending;
        pending = 0;
        return e;
    }
    unsigned pending = 0x0502;
};

TEST_F(ToolsTest, GreyLookReportsAPendingGraphicsError) {
    addFrame("lock.png", 8, 8);
    Sprite* s = createSprite("lock.png");
    auto renderer = std::make_unique<ErrorRenderer>();
    // Installed after the sprite exists, so nothing in createSprite can use up the single pending
    // error before addGray reads it.
    Director::getInstance()->setRenderer(std::move(renderer));
    testsupport::LogCapture log;
    addGray(s);
    // The renderer is taken out before the assertions, since a failed ASSERT leaves the test at
    // once.
    Director::getInstance()->setRenderer(nullptr);
    ASSERT_EQ(log.count("OpenGL error"), 1u);
    EXPECT_TRUE(log.contains("OpenGL error 0x0502 in Classes/Shared/Tools addGray "));
    EXPECT_EQ(s->getShaderProgram()->getKey(), "ShaderPositionTextureGray");  // nothing else happens
}

TEST_F(ToolsTest, TwoPictureButtonStacksForegroundOnBackground) {
    addFrame("dialogBtn_BG.png", 120, 50);
    addFrame("dialogBtn_BG_selected.png", 120, 50);
    addFrame("buyTTF.png", 60, 20);
    addFrame("buyTTF_selected.png", 60, 20);
    int fired = 0;
    MenuItemSprite* item = createCCMenuItemSpriteForTwoSpriteWithName("dialogBtn_BG", "buyTTF", [&](Ref*) { ++fired; });
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(120, 50));
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    // A failed ASSERT in here leaves only the lambda, so the second look is still checked after
    // the first one fails.
    auto check = [](Node* look, const std::string& back, const std::string& front) {
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->inspectFrameName(), back);
        ASSERT_EQ(look->getChildrenCount(), 1u);
        Node* caption = look->getChildren()[0];
        EXPECT_EQ(caption->inspectFrameName(), front);
        // Half of the 120 x 50 background: the caption is centred on its parent.
        EXPECT_EQ(caption->getPosition(), Vec2(60, 25));
    };
    check(item->getNormalImage(), "dialogBtn_BG.png", "buyTTF.png");
    check(item->getSelectedImage(), "dialogBtn_BG_selected.png", "buyTTF_selected.png");
    item->activate();
    EXPECT_EQ(fired, 1);
}

TEST_F(ToolsTest, TwoPictureButtonWithoutItsBackgroundIsNull) {
    testsupport::LogCapture log;
    // Without a background the helper returns null instead of a partly built button, so callers
    // must check the result.
    EXPECT_EQ(createCCMenuItemSpriteForTwoSpriteWithName("missing_BG", "buyTTF"), nullptr);
}

}  // namespace
