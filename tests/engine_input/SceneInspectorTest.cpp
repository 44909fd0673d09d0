// SceneInspectorTest.cpp: the headless scene records and their JSON form.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SceneInspector.h"
#include "support/SceneTestHelpers.h"

using namespace engine;

namespace {

// Stand-ins for pictures and labels: they report a frame name and a text.
class FakePicture : public Node {
public:
    // The node is initialised before its frame, size and anchor are set, then handed to the
    // autorelease pool. The caller therefore owns no reference, and a picture lives on only if a
    // parent takes it.
    static FakePicture* create(const std::string& frame, float w, float h) {
        auto* n = new FakePicture();
        n->init();
        n->frame_ = frame;
        n->setContentSize(Size(w, h));
        n->setAnchorPoint(Vec2(0.5f, 0.5f));
        n->autorelease();
        return n;
    }
    const char* className() const override { return "FakePicture"; }
    std::string inspectFrameName() const override { return frame_; }

private:
    std::string frame_;
};

class FakeLabel : public Node {
public:
    static FakeLabel* create(const std::string& text) {
        auto* n = new FakeLabel();
        n->init();
        n->text_ = text;
        n->autorelease();
        return n;
    }
    const char* className() const override { return "FakeLabel"; }
    std::string inspectText() const override { return text_; }

private:
    std::string text_;
};

class SceneInspectorTest : public ::testing::Test {
protected:
    // Each test gets its own running scene, and the pointer is good only until the director is
    // reset.
    void SetUp() override { scene = testsupport::runFreshScene(); }
    void TearDown() override { Director::getInstance()->reset(); }
    Scene* scene = nullptr;
};

TEST_F(SceneInspectorTest, OneNodeAsCompactJson) {
    // The quote and the newline are there to be escaped: in the expected JSON they appear as a
    // backslash with a quote and a backslash with an n.
    auto* label = FakeLabel::create("say \"hi\"\n");
    label->setTag(3);
    label->setZOrder(2);
    label->setPosition(12.5f, -4);
    // 0.9 has no exact float form, so the expected "sx":0.9 also checks that numbers are written
    // short and not as 0.899999976.
    label->setScaleX(0.9f);
    label->setRotation(-90);
    label->setOpacity(128);
    label->setVisible(false);
    // The whole string is compared, so key order and number format are part of what is fixed here.
    // Without a parent the label's window position equals its own: wx 12.5 and wy -4.
    EXPECT_EQ(SceneInspector::toJson(SceneInspector::inspect(label)),
              "{\"class\":\"FakeLabel\",\"tag\":3,\"z\":2,\"x\":12.5,\"y\":-4,\"wx\":12.5,\"wy\":-4,\"sx\":0.9,\"sy\":1,"
              "\"rot\":-90,\"visible\":false,\"effectiveVisible\":false,\"opacity\":128,\"frame\":\"\","
              "\"text\":\"say \\\"hi\\\"\\n\",\"children\":[]}");
}

TEST_F(SceneInspectorTest, WindowPositionAndEffectiveVisibilityComeFromTheAncestors) {
    auto* panel = Node::create();
    panel->setPosition(100, 50);
    panel->setScale(2);
    // The picture has a size and a centred anchor so that a corner and the anchor point give
    // different window positions.
    auto* pic = FakePicture::create("box.png", 40, 20);
    pic->setPosition(10, 10);
    panel->addChild(pic);
    scene->addChild(panel);
    // Only the panel is hidden. The picture keeps its own flag, and its record is still found, so
    // hidden branches are part of the dump.
    panel->setVisible(false);
    const NodeRecord r = SceneInspector::inspectRunningScene();
    const NodeRecord* p = r.findByClass("FakePicture");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->position, Vec2(10, 10));
    // The parent's scale applies before its offset: 100 + 2 * 10 = 120 and 50 + 2 * 10 = 70. This
    // is the anchor point; the lower-left corner of the 40 x 20 picture would be at (80, 50).
    EXPECT_EQ(p->worldPosition, Vec2(120, 70));
    EXPECT_EQ(p->frame, "box.png");
    EXPECT_TRUE(p->visible);
    EXPECT_FALSE(p->effectiveVisible);
}

TEST_F(SceneInspectorTest, NothingRunningGivesAnEmptyRecord) {
    // Drops the scene that SetUp started, so the inspector finds nothing running and has to return
    // a record with an empty class name instead of failing.
    Director::getInstance()->reset();
    const NodeRecord r = SceneInspector::inspectRunningScene();
    EXPECT_EQ(r.className, "");
    EXPECT_TRUE(r.children.empty());
}

// A tiny screen built from menus and items: the dump shows what was built, in drawing order.
TEST_F(SceneInspectorTest, SampleScreenDumpMatchesWhatWasBuilt) {
    auto* screen = Layer::create();
    screen->setTag(6);
    auto* title = FakeLabel::create("Rally Hawk");
    title->setPosition(480, 600);
    // The title goes in first but with the higher z, so insertion order and drawing order differ
    // and the check on the layer's children can tell them apart.
    screen->addChild(title, 5);
    auto* play = MenuItemSprite::create(FakePicture::create("play.png", 120, 60),
                                        FakePicture::create("play_s.png", 120, 60));
    play->setTag(1);
    play->setPosition(480, 320);
    // The toggle gets an empty callback and a null-terminated list of two items, "on" at index 0
    // and "off" at index 1.
    auto* sound = MenuItemToggle::createWithCallback(MenuCallback(), MenuItemSprite::create(FakePicture::create("on.png", 50, 50)),
                                                     MenuItemSprite::create(FakePicture::create("off.png", 50, 50)), nullptr);
    sound->setTag(5);
    sound->setPosition(900, 560);
    // Choosing index 1 makes the "off" item the toggle's only child, which is why "on.png" must be
    // missing from the records and the JSON below.
    sound->setSelectedIndex(1);
    auto* menu = Menu::create(play, sound, nullptr);
    screen->addChild(menu, 1);
    scene->addChild(screen);
    testsupport::tap(480, 320);  // a press leaves the picture as it was
    testsupport::stepFrames(1);

    const NodeRecord r = SceneInspector::inspectRunningScene();
    EXPECT_EQ(r.className, "Scene");
    EXPECT_EQ(r.countNodes(), 10u);  // scene, layer, menu, 2 items, 2 + 1 pictures, toggle's item, label
    const NodeRecord* layer = r.findByTag(6);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->children.size(), 2u);
    EXPECT_EQ(layer->children[0].className, "Menu");  // z 1 before the title's z 5
    EXPECT_EQ(layer->children[1].text, "Rally Hawk");
    EXPECT_EQ(layer->children[1].worldPosition, Vec2(480, 600));

    const NodeRecord* playRec = r.findByTag(1);
    ASSERT_NE(playRec, nullptr);
    EXPECT_EQ(playRec->className, "MenuItemSprite");
    EXPECT_EQ(playRec->worldPosition, Vec2(480, 320));
    // Both pictures of the item stay attached as children, and the visible flag alone tells which
    // one shows.
    ASSERT_EQ(playRec->children.size(), 2u);
    EXPECT_EQ(playRec->children[0].frame, "play.png");
    EXPECT_TRUE(playRec->children[0].visible);
    EXPECT_EQ(playRec->children[1].frame, "play_s.png");
    EXPECT_FALSE(playRec->children[1].visible);
    // Pictures sit with their origin on the item's: the item's lower-left corner.
    EXPECT_EQ(playRec->children[0].worldPosition, Vec2(420, 290));

    const NodeRecord* soundRec = r.findByTag(5);
    ASSERT_NE(soundRec, nullptr);
    EXPECT_EQ(soundRec->className, "MenuItemToggle");
    ASSERT_EQ(soundRec->children.size(), 1u);
    ASSERT_EQ(soundRec->children[0].children.size(), 1u);
    EXPECT_EQ(soundRec->children[0].children[0].frame, "off.png");
    // The two matches are the play item and the toggle's "off" item. The class name must match in
    // full, so MenuItemToggle is not among them.
    EXPECT_EQ(r.findAllByClass("MenuItemSprite").size(), 2u);

    const std::string json = SceneInspector::toJson(r, 2);
    // With an indent the writer puts a space after each colon, unlike the compact form. Both
    // searches need that space; without it the check for "on.png" would pass whatever the dump
    // held.
    EXPECT_NE(json.find("\"frame\": \"off.png\""), std::string::npos);
    EXPECT_EQ(json.find("\"frame\": \"on.png\""), std::string::npos);
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(json.back(), '}');
}

}  // namespace
