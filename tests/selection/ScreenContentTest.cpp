// ScreenContentTest.cpp: the selection screens and their dialogs built at every design
// resolution in both languages, with real content: no missing picture, frame or text, and
// every button inside the window.
#include "selection/SelectionFixture.h"

#include "data_store/DataStoreFixture.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "screens/HelpLayer.h"
#include "screens/MessageDialog.h"
#include "Shared/Tools.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/LabelAtlas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using namespace selectiontest;
using engine::Node;

class ScreenContentTest : public SelectionTest {
protected:
    // Every sprite of the running scene shows a picture, every button lies in the window,
    // every text label has a text.
    static void checkScene(const std::string& where) {
        SCOPED_TRACE(where);
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        for (Node* n : testsupport::findAllByClass(scene, "Sprite"))
            EXPECT_FALSE(n->inspectFrameName().empty()) << "a sprite without a picture under " << n->getParent()->className();
        for (Node* n : testsupport::findAllByClass(scene, "LabelTTF"))
            EXPECT_FALSE(static_cast<engine::LabelTTF*>(n)->getString().empty());
        // The search takes one class name at a time, so both button classes are gathered into one
        // list and share the position check.
        std::vector<Node*> buttons = testsupport::findAllByClass(scene, "MenuScaleItem");
        for (Node* n : testsupport::findAllByClass(scene, "MenuItemSprite")) buttons.push_back(n);
        for (Node* b : buttons) {
            if (!b->isEffectivelyVisible()) continue;
            // Grid items of the second page lie beyond the window on purpose.
            if (b->getParent() == (equip() ? static_cast<Node*>(equip()->getGridMenu()) : nullptr) && b->getTag() >= 12) continue;
            // The middle of the button is tested, not its edges. An unscaled button 100 wide with
            // its centre at x = 10 passes although its left edge is at -40; a centre exactly on
            // the window's border fails.
            const engine::Vec2 c = b->convertToWorldSpace(engine::Vec2(b->getContentSize().width / 2, b->getContentSize().height / 2));
            EXPECT_TRUE(c.x > 0 && c.x < win.width && c.y > 0 && c.y < win.height)
                << b->className() << " " << b->getTag() << " at " << c.x << "," << c.y;
        }
    }

    // The widest line of a label's text, in points, as the label lays it out.
    static float widestLine(engine::LabelTTF* label) {
        const engine::TextLayout layout(label->getString(), engine::LabelTTF::facesFor(label->getFontName()),
                                        label->getFontSize(), engine::Size(label->getDimensions().width, 0.f),
                                        label->getHorizontalAlignment(), label->getVerticalAlignment());
        float widest = 0.f;
        for (const auto& line : layout.lines()) widest = std::max(widest, line.width);
        return widest;
    }
    // A node's box in its parent's coordinates: left, right.
    static std::pair<float, float> span(Node* n) {
        const float w = n->getContentSize().width * std::fabs(n->getScaleX());
        const float left = n->getPositionX() - w * n->getAnchorPoint().x;
        return {left, left + w};
    }
    // Gold and prices at a readable size inside their boxes, with a coin beside the price;
    // the change column of the details clear of the attribute lines.
    static void checkReadable(const std::string& where) {
        SCOPED_TRACE(where);
        engine::Node* gold = equip()->getGoldLabel();
        ASSERT_NE(gold, nullptr);
        EXPECT_GE(gold->getScale(), 1.3f);
        EXPECT_LE(span(gold).second, gold->getParent()->getContentSize().width);
        PropsIntroductionLayer* d = details();
        ASSERT_NE(d, nullptr);
        engine::Node* price = nullptr;
        for (Node* n : testsupport::findAllByClass(d, "LabelAtlas"))
            if (n->getTag() == PropsIntroductionLayer::kPriceTag) price = n;
        if (d->isLocked()) {
            ASSERT_NE(price, nullptr);
            EXPECT_GE(price->getScale(), 1.3f);
            EXPECT_NE(price->getParent()->getChildByTag(PropsIntroductionLayer::kPriceCoinTag), nullptr);
            EXPECT_GE(span(price).first, span(price->getParent()->getChildByTag(PropsIntroductionLayer::kPriceCoinTag)).second);
            EXPECT_LE(span(price).second, price->getParent()->getContentSize().width);
        }
        auto* attributes = dynamic_cast<engine::LabelTTF*>(d->getChildByTag(PropsIntroductionLayer::kAttributeTag));
        auto* gains = dynamic_cast<engine::LabelTTF*>(d->getChildByTag(PropsIntroductionLayer::kGainTag));
        ASSERT_NE(attributes, nullptr);
        ASSERT_NE(gains, nullptr);
        EXPECT_LE(attributes->getPositionX() + widestLine(attributes) + 4.f, gains->getPositionX() - widestLine(gains))
            << attributes->getString() << " | " << gains->getString();
        // Line for line beside the attributes: neither column wraps.
        for (engine::LabelTTF* column : {attributes, gains}) {
            const engine::TextLayout layout(column->getString(), engine::LabelTTF::facesFor(column->getFontName()),
                                            column->getFontSize(), engine::Size(column->getDimensions().width, 0.f),
                                            column->getHorizontalAlignment(), column->getVerticalAlignment());
            const std::string& text = column->getString();
            EXPECT_EQ(layout.lines().size(), static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1) << text;
        }
    }
};

TEST_F(ScreenContentTest, EveryScreenAtEveryResolutionInBothLanguages) {
    const engine::Size sizes[] = {{1024, 768}, {960, 640}, {1066, 640}, {1136, 640}};
    for (const bool chinese : {false, true}) {
        for (const engine::Size& size : sizes) {
            const std::string where = std::string(chinese ? "zh " : "en ") + std::to_string(int(size.width)) + "x" +
                                      std::to_string(int(size.height));
            SCOPED_TRACE(where);
            setDesignSize(size);
            setLanguage(chinese);
            loadMenuAtlases();
            testsupport::LogCapture log;
            PublicData::sharedCenter()->setGold(0);
            startSelection();
            checkScene("choice");
            pressChoice(ChoosePlayer::kOpponentNextTag);
            pressChoice(ChoosePlayer::kPlayTag);
            checkScene("lock message");
            testsupport::pressBack();
            pressChoice(ChoosePlayer::kOpponentPreviousTag);
            ASSERT_NE(openEquip(), nullptr);
            for (int kind = EQUIP_RACKET; kind >= EQUIP_HAT; --kind) {
                equip()->switchEquipView(kind);
                testsupport::stepFrames(1);
                checkScene("equipment kind " + std::to_string(kind));
                tapItem(1);
                ASSERT_NE(details(), nullptr);
                checkScene("details of kind " + std::to_string(kind));
                checkReadable("details of kind " + std::to_string(kind));
                tapDialogAction();  // no gold: the message
                ASSERT_NE(details(), nullptr);
                ASSERT_NE(details()->getChildByTag(PropsIntroductionLayer::kMessageTag), nullptr);
                checkScene("no gold");
                testsupport::pressBack();
            }
            tapItem(0);  // owned: the equip look (but it is the worn one: nothing opens)
            PublicData::sharedCenter()->setGold(1000000);
            tapItem(1);
            tapDialogAction();
            testsupport::stepFrames(60);
            checkScene("bought");
            tapItem(1);
            checkScene("details of an owned item");
            tapDialogAction();
            testsupport::stepFrames(30);
            checkScene("equipped");
            for (const char* missing : {"cannot read", "no sprite frame", "createSprite is param is null", "no texture",
                                        "The MenuItem BackGround", "no frame"})
                EXPECT_FALSE(log.contains(missing)) << missing;
            // Undo the purchase for the next round.
            engine::Director::getInstance()->reset();
            datastore::sqlExec(dbPath(), "update hat set lock = 1 where ID = 2; update config set hat = 0;");
        }
    }
}

// Covers messages such as buy_failed that a successful walk has no cause to show. Only an empty
// text fails, not a wrong one.
TEST_F(ScreenContentTest, EveryTextOfTheScreensIsInBothStringTables) {
    for (const bool chinese : {false, true}) {
        setLanguage(chinese);
        for (const char* key : {"lock", "no_money", "attribute", "power", "speed", "handing", "buy_failed", "equip_failed"})
            EXPECT_FALSE(InterNational::getInstance()->localizedText(key).empty()) << key << (chinese ? " zh" : " en");
    }
}

}  // namespace

namespace {

// Texts shown in a box of fixed width break only where the text says ("\n"): a line the box
// wraps by itself leaves a lone word or character on the next line ("获 / 胜！"). Each case:
// the key, the label's font size and the box its screen gives it (height 0: unbounded).
TEST_F(ScreenContentTest, BoxedTextsBreakOnlyWhereTheyAreWritten) {
    engine::Sprite* box = createSprite("DialogBG.png");
    ASSERT_NE(box, nullptr);
    const engine::Size dialog = box->getContentSize();
    ASSERT_GT(dialog.width, 100.f);
    struct Case {
        const char* key;
        float size;
        engine::Size box;
    };
    const engine::Size message(dialog.width - 50.f, dialog.height - 100.f);
    const std::vector<Case> cases = {
        {"first_play_tips", 22.f, engine::Size(147.f, 60.f)}, {"lock", 27.f, message},
        {"no_money", 27.f, message},   {"buy_failed", 27.f, message}, {"equip_failed", 27.f, message},
        // The help's rows: a Chinese row wrapped by the box began its second line with "：".
        {"help_power", HelpLayer::kWordsSize, engine::Size(HelpLayer::kFieldWidth, 0.f)},
        {"help_auto", HelpLayer::kWordsSize, engine::Size(HelpLayer::kFieldWidth, 0.f)},
        {"help_power_keys", HelpLayer::kWordsSize, engine::Size(HelpLayer::kFieldWidth, 0.f)},
        {"help_auto_keys", HelpLayer::kWordsSize, engine::Size(HelpLayer::kFieldWidth, 0.f)},
    };
    const auto faces = engine::LabelTTF::facesFor("");
    ASSERT_FALSE(faces.empty());
    for (const bool chinese : {false, true}) {
        setLanguage(chinese);
        for (const Case& c : cases) {
            const std::string text = InterNational::getInstance()->localizedText(c.key);
            SCOPED_TRACE(std::string(c.key) + (chinese ? " zh: " : " en: ") + text);
            const engine::TextLayout layout(text, faces, c.size, engine::Size(c.box.width, 0.f),
                                            engine::TextHAlignment::Center, engine::TextVAlignment::Top);
            const size_t written = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
            std::string shown;  // each line's width and its number of characters
            for (const engine::TextLayout::Line& line : layout.lines())
                shown += " " + std::to_string(int(line.width)) + "pt/" + std::to_string(line.glyphs.size());
            EXPECT_EQ(layout.lines().size(), written) << "the box wraps a line by itself:" << shown;
            if (c.box.height > 0.f) {
                EXPECT_LE(layout.lineHeight() * static_cast<float>(layout.lines().size()), c.box.height)
                    << "taller than its box";
            }
        }
    }
}

}  // namespace
