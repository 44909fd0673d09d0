// SampleScreenTest.cpp: a small screen put together from the shared widgets, driven by
// touches and read back through the headless scene dump.
#include <string>

#include "Shared/MenuScaleItem.h"
#include "Shared/ModalLayer.h"
#include "Shared/RadioMenu.h"
#include "Shared/Tools.h"
#include "WidgetFixture.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/nodes/SceneInspector.h"
#include "engine/nodes/Sprite.h"
#include "engine/input/TouchDispatcher.h"

using namespace engine;

namespace {

// Builds one screen from the shared widgets and checks it through SceneInspector dumps, so layout,
// looks and touch handling are tested together. SetUp caches the pictures, assembles a ModalLayer
// with a panel, a RadioMenu of two tabs and a plain Menu of two buttons, then steps one frame. The
// tests find nodes again by the tags given there. Tab and close callbacks write to lastTab and
// closed, which are compared after touches sent to the positions used in SetUp.
class SampleScreenTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        for (const char* name : {"panel.png", "tab_n.png", "tab_s.png", "close.png", "dialogBtn_BG.png",
                                 "dialogBtn_BG_selected.png", "buyTTF.png", "buyTTF_selected.png"})
            addFrame(name, 100, 60);

        screen = ModalLayer::create();
        screen->setTag(5);
        Sprite* panel = createSprite("panel.png");
        panel->setPosition(480, 320);
        panel->setScale(2);
        screen->addChild(panel, 0, 1);
        auto* gold = LabelTTF::create(numberWithComma("1234567"), "", 22);
        gold->setPosition(70, 26.5f);
        panel->addChild(gold, 1, 2);

        // kind becomes the item's tag, which the callback copies to lastTab. The callback captures
        // only this, because it runs after SetUp's locals are gone.
        auto tab = [&](int kind, float x) {
            auto* item = MenuItemSprite::create(createSprite("tab_n.png"), createSprite("tab_s.png"),
                                                [this](Ref* s) { lastTab = static_cast<Node*>(s)->getTag(); });
            item->setTag(kind);
            item->setPosition(x, 500);
            return item;
        };
        auto* tabs = RadioMenu::create(tab(0, 200), tab(1, 400), nullptr);
        // One below the -128 that RadioMenuTest reads for a menu with no priority set.
        tabs->setTouchPriority(-129);
        screen->addChild(tabs, 2, 3);

        auto* close = MenuScaleItem::create(createSprite("close.png"), [this](Ref*) { closed = true; }, true);
        close->setTag(7);
        close->setPosition(910, 590);
        // The helper builds four file names from the two stems: each stem with .png for the normal
        // look and with _selected.png for the pressed one, so all four must be cached before this
        // call.
        auto* buy = createCCMenuItemSpriteForTwoSpriteWithName("dialogBtn_BG", "buyTTF");
        buy->setTag(8);
        buy->setPosition(480, 100);
        auto* buttons = Menu::create(close, buy, nullptr);
        buttons->setTouchPriority(-129);
        screen->addChild(buttons, 2, 4);
        scene->addChild(screen, 1000);
        testsupport::stepFrames(1);
    }
    ModalLayer* screen = nullptr;
    // Starts at -1 because 0 and 1 are real tab tags, so a test can tell that no tab has fired.
    int lastTab = -1;
    bool closed = false;
};

TEST_F(SampleScreenTest, DumpShowsWhatWasBuilt) {
    const NodeRecord r = SceneInspector::inspectRunningScene();
    const NodeRecord* layer = r.findByTag(5);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->className, "ModalLayer");
    EXPECT_EQ(layer->zOrder, 1000);
    EXPECT_EQ(layer->opacity, 0);
    // The panel has z 0 and comes first; the two menus share z 2 and keep the order in which they
    // were added.
    ASSERT_EQ(layer->children.size(), 3u);
    EXPECT_EQ(layer->children[0].className, "Sprite");
    EXPECT_EQ(layer->children[1].className, "RadioMenu");
    EXPECT_EQ(layer->children[2].className, "Menu");

    const NodeRecord& panel = layer->children[0];
    EXPECT_EQ(panel.frame, "panel.png");
    EXPECT_EQ(panel.worldPosition, Vec2(480, 320));
    EXPECT_FLOAT_EQ(panel.scaleX, 2.f);
    ASSERT_EQ(panel.children.size(), 1u);
    EXPECT_EQ(panel.children[0].className, "LabelTTF");
    EXPECT_EQ(panel.children[0].text, "1/234/567");
    // The panel's lower-left corner is at (380, 260); the label sits at 2 x (70, 26.5) from it.
    EXPECT_EQ(panel.children[0].worldPosition, Vec2(520, 313));

    const NodeRecord& tabs = layer->children[1];
    ASSERT_EQ(tabs.children.size(), 2u);
    auto showing = [](const NodeRecord& item) {
        for (const NodeRecord& look : item.children)
            if (look.visible) return look.frame;
        return std::string();
    };
    // No touch has been sent yet: RadioMenu highlights its first item when it is created.
    EXPECT_EQ(showing(tabs.children[0]), "tab_s.png");
    EXPECT_EQ(showing(tabs.children[1]), "tab_n.png");

    const NodeRecord* close = r.findByTag(7);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->className, "MenuScaleItem");
    EXPECT_EQ(close->worldPosition, Vec2(910, 590));
    ASSERT_EQ(close->children.size(), 1u);
    EXPECT_EQ(close->children[0].frame, "close.png");
    // The picture is centred in its item: a 100 x 60 item at (910, 590) starts at (860, 560), and
    // adding (50, 30) gives (910, 590) again.
    EXPECT_EQ(close->children[0].worldPosition, Vec2(910, 590));

    const NodeRecord* buy = r.findByTag(8);
    ASSERT_NE(buy, nullptr);
    ASSERT_EQ(buy->children.size(), 2u);
    EXPECT_EQ(buy->children[0].frame, "dialogBtn_BG.png");
    ASSERT_EQ(buy->children[0].children.size(), 1u);
    EXPECT_EQ(buy->children[0].children[0].frame, "buyTTF.png");
    EXPECT_EQ(buy->children[0].children[0].worldPosition, Vec2(480, 100));
    EXPECT_FALSE(buy->children[1].visible);

    const std::string json = SceneInspector::toJson(r);
    // x and y are in the panel's own unscaled units, while wx and wy include its scale of 2. The
    // match is on literal text, so key order and number format matter too.
    EXPECT_NE(json.find("\"class\":\"LabelTTF\",\"tag\":2,\"z\":1,\"x\":70,\"y\":26.5,\"wx\":520,\"wy\":313,"),
              std::string::npos);
}

TEST_F(SampleScreenTest, TouchesChangeWhatTheDumpShows) {
    testsupport::touchDown(1, 400, 500);  // the second tab
    testsupport::touchDown(2, 910, 590);  // a second finger on close: another menu takes it
    NodeRecord r = SceneInspector::inspectRunningScene();
    EXPECT_FLOAT_EQ(r.findByTag(7)->children[0].scaleX, 0.9f);
    // The fingers lift in the reverse order of their presses; each menu follows its own touch, so
    // both callbacks still run.
    testsupport::touchUp(2, 910, 590);
    testsupport::touchUp(1, 400, 500);
    EXPECT_EQ(lastTab, 1);
    EXPECT_TRUE(closed);
    r = SceneInspector::inspectRunningScene();
    const NodeRecord* tabs = r.findByClass("RadioMenu");
    ASSERT_NE(tabs, nullptr);
    EXPECT_FALSE(tabs->children[0].children[1].visible);  // first tab's pressed look gone
    EXPECT_TRUE(tabs->children[1].children[1].visible);   // second tab's shown
    EXPECT_FLOAT_EQ(r.findByTag(7)->children[0].scaleX, 1.f);
}

TEST_F(SampleScreenTest, TouchesBesideTheButtonsStayOnTheScreen) {
    class Below : public TouchDelegate {
    public:
        bool touchBegan(Touch*) override { return ++reached > 0; }
        int reached = 0;
    } below;
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(&below, 0, true);
    // This point is clear of the panel, tabs and buttons, so the ModalLayer itself has to keep the
    // touch from the delegate at priority 0. The next tap lands on the second tab, which must
    // still work.
    testsupport::tap(700, 300);
    testsupport::tap(400, 500);
    EXPECT_EQ(below.reached, 0);
    EXPECT_EQ(lastTab, 1);
}

}  // namespace
