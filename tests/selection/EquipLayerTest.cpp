// EquipLayerTest.cpp: the equipment screen and its dialogs driven with real touches: the grid
// pages and states of a kind, buying with exactly the price, one gold short and twice, a
// purchase that fails, equipping and the bars, the notifications and the dialog buttons.
#include "selection/SelectionFixture.h"
#include <string>
#include "services/InterNational.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Shared/Tools.h"
#include "data_store/DataStoreFixture.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuFocus.h"
#include "engine/ui/ScrollView.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"
#include "screens/MessageDialog.h"
#include "screens/PlayerView.h"

namespace {

using namespace selectiontest;
using datastore::sqlExec;
using datastore::sqlInt;
using engine::Node;
using engine::Sprite;

// Fixture for the equipment screen. Its helpers open the screen over the choice, act on it through
// taps, and read prices and locks with SQL straight from the database file, so the expected values
// do not pass through the code under test. Item numbers count from 0 while the tables' ID column
// counts from 1, so item 3 is the row with ID 4.
class EquipLayerTest : public SelectionTest {
protected:
    // A function that returns a value cannot use ASSERT_NE, so a screen that failed to open is
    // recorded as a failure and the null pointer still goes back to the caller.
    EquipLayer* openScreen() {
        startSelection();
        EquipLayer* e = openEquip();
        EXPECT_NE(e, nullptr);
        return e;
    }
    // Grey is recognised by the shader program the node draws with, compared by pointer with the
    // shared program in the cache. A null node counts as not grey.
    static bool isGrey(Node* node) {
        return node && node->getShaderProgram() ==
                           engine::ShaderCache::getInstance()->getProgram(engine::ShaderCache::kPositionTextureGray);
    }
    // Needs an open equipment screen. The tab buttons carry their kind as tag, so the kind itself
    // finds the button. A failed ASSERT_NE here leaves this helper, not the test that called it.
    static void pressTab(int kind) {
        Node* tabs = testsupport::findByClass(equip()->getPanel(), "RadioMenu");
        ASSERT_NE(tabs, nullptr);
        tapNode(tabs->getChildByTag(kind));
    }
    // Frames until the gold label shows `text`; false after `frames`.
    static bool goldLabelReaches(const std::string& text, int frames) {
        // The text is compared before each step, so a label that already shows it costs no frame.
        // The comparison after the loop covers a text that arrives with the last step.
        for (int i = 0; i < frames; ++i) {
            if (equip()->getGoldLabel()->getString() == text) return true;
            testsupport::stepFrames(1);
        }
        return equip()->getGoldLabel()->getString() == text;
    }
    int itemPrice(const char* table, int item) const {
        PublicData::sharedCenter();  // the writable copy exists from here on
        return sqlInt(dbPath(), std::string("select price from ") + table + " where ID = " + std::to_string(item + 1) + ";");
    }
    // Returns 1 for a locked item and 0 for an owned one. Unlike itemPrice it does not touch
    // PublicData first, so the writable copy must already exist when it is called.
    int itemLock(const char* table, int item) const {
        return sqlInt(dbPath(), std::string("select lock from ") + table + " where ID = " + std::to_string(item + 1) + ";");
    }
};

TEST_F(EquipLayerTest, AKindWithEquippedOwnedAndLockedItemsOnTwoPages) {
    PublicData::sharedCenter();
    // The lock is addressed by ID but the worn hat by item number, so ID 4 and hat = 3 mean the
    // same item. Both are written before the screen opens, so that the grid is built from them.
    sqlExec(dbPath(), "update hat set lock = 0 where ID = 4; update config set hat = 3;");  // 0 and 3 owned, 3 worn
    EquipLayer* e = openScreen();
    ASSERT_EQ(e->getShownKind(), EQUIP_HAT);
    EXPECT_EQ(e->getPageLabel()->getString(), "1/2");
    EXPECT_TRUE(e->getNextPageButton()->isEnabled());
    EXPECT_GT(e->getNextPageButton()->numberOfRunningActions(), 0u);  // blinking
    EXPECT_FALSE(e->getPreviousPageButton()->isEnabled());
    EXPECT_EQ(e->getGridMenu()->getChildrenCount(), 24u);
    // Item 0 is owned but not worn, 3 is worn, 1 and 23 are locked. Item 23 lies on the second
    // page, so the loop also covers a box that is not in view yet.
    const struct State {
        int item;
        bool marked, grey;
    } states[] = {{0, false, false}, {3, true, false}, {1, false, true}, {23, false, true}};
    for (const State& s : states) {
        SCOPED_TRACE(s.item);
        Sprite* box = e->getItemBox(s.item);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getChildByTag(EquipLayer::kMarkTag) != nullptr, s.marked);
        EXPECT_EQ(box->getChildByTag(EquipLayer::kBadgeTag) != nullptr, s.marked);
        EXPECT_EQ(box->getChildByTag(EquipLayer::kPadlockTag) != nullptr, s.grey);
        EXPECT_EQ(isGrey(box), s.grey);
        EXPECT_EQ(box->getChildByTag(EquipLayer::kItemPictureTag)->inspectFrameName(), EquipLayer::getPropsFileName(EQUIP_HAT, s.item));
    }
    // Pages of 12 in rows of 4, the second page 3000 to the right.
    const struct Place {
        int item;
        float x, y;
    } places[] = {{0, 10, 200}, {5, 110, 100}, {11, 310, 0}, {12, 3010, 200}, {22, 3210, 0}};
    // Within a page x is 10 + 100 * column and y is 200 - 100 * row. Item 22 is the eleventh of
    // page two: 22 - 12 = 10 gives column 2, row 2, hence x = 3000 + 10 + 200 = 3210 and y = 0.
    for (const Place& p : places) EXPECT_EQ(e->getGridMenu()->getChildByTag(p.item)->getPosition(), engine::Vec2(p.x, p.y));

    tapNode(e->getNextPageButton());
    // The content moves left by one page width, which brings item 12 from x = 3010 to 10, the
    // place item 0 had.
    EXPECT_EQ(e->getScrollView()->getContentOffset(), engine::Vec2(-3000, 0));
    EXPECT_EQ(e->getPageLabel()->getString(), "2/2");
    EXPECT_FALSE(e->getNextPageButton()->isEnabled());
    EXPECT_TRUE(e->getPreviousPageButton()->isEnabled());
    // Item 12 now sits where item 0 was and takes the tap.
    tapItem(12);
    ASSERT_NE(details(), nullptr);
    EXPECT_EQ(details()->getItemButton()->getTag(), 12);
    // Closes the details dialog so that the page arrow of the screen below can be tapped.
    testsupport::pressBack();
    tapNode(e->getPreviousPageButton());
    EXPECT_EQ(e->getScrollView()->getContentOffset(), engine::Vec2(0, 0));
    EXPECT_EQ(e->getPageLabel()->getString(), "1/2");
    EXPECT_FALSE(e->getPreviousPageButton()->isEnabled());
}

// A keyboard player turns the pages with Enter on an arrow: the pressed arrow goes off, and
// the frame goes to the other one (not back to the play button, where Enter starts a match).
TEST_F(EquipLayerTest, KeysTurnThePagesThereAndBack) {
    EquipLayer* e = openScreen();
    testsupport::stepFrames(60);
    engine::MenuFocus* focus = engine::Director::getInstance()->getMenuFocus();
    ASSERT_TRUE(focus->focusOn(e->getNextPageButton()));
    ASSERT_TRUE(focus->activate());
    EXPECT_EQ(e->getPageLabel()->getString(), "2/2");
    EXPECT_EQ(focus->focusedItem(), e->getPreviousPageButton());
    ASSERT_TRUE(focus->activate());
    EXPECT_EQ(e->getPageLabel()->getString(), "1/2");
    EXPECT_EQ(focus->focusedItem(), e->getNextPageButton());
}

// Checks the page count at its boundary: twelve items fill one page exactly and must not produce
// an empty second one, while a thirteenth opens page two.
TEST_F(EquipLayerTest, OnePageForTwelveItemsTwoForThirteen) {
    PublicData::sharedCenter();
    EquipLayer* e = openScreen();
    pressTab(EQUIP_RACKET);  // the packaged rackets: 12
    EXPECT_EQ(e->getShownKind(), EQUIP_RACKET);
    EXPECT_EQ(e->getPageLabel()->getString(), "1/1");
    EXPECT_FALSE(e->getNextPageButton()->isEnabled());
    EXPECT_FALSE(e->getPreviousPageButton()->isEnabled());
    // The blinking is a running action, so a button with nowhere to go must have none.
    EXPECT_EQ(e->getNextPageButton()->numberOfRunningActions(), 0u);
    EXPECT_EQ(countEffect("sound/normalClick.mp3"), 2u);  // play, then the tab
    pressTab(EQUIP_RACKET);  // the shown tab does nothing
    EXPECT_EQ(countEffect("sound/normalClick.mp3"), 2u);

    sqlExec(dbPath(), "insert into racket values (13, 15, 13, 13, 4000, 1, '测试拍', 'Test Racket');");
    // The new row shows up once the racket grid is rebuilt. Pressing the shown tab does nothing,
    // so the test goes to the hats and back to force that.
    pressTab(EQUIP_HAT);
    pressTab(EQUIP_RACKET);
    EXPECT_EQ(e->getPageLabel()->getString(), "1/2");
    EXPECT_TRUE(e->getNextPageButton()->isEnabled());
    // The row with ID 13 is item 12, the first place of the second page.
    EXPECT_EQ(e->getGridMenu()->getChildByTag(12)->getPosition(), engine::Vec2(3010, 200));
}

TEST_F(EquipLayerTest, TappingTheEquippedItemOnlyClicks) {
    EquipLayer* e = openScreen();
    // Opening the screen has already played the click sound, so the tap is measured against this
    // count rather than against zero.
    const size_t clicks = countEffect("sound/normalClick.mp3");
    tapItem(0);
    EXPECT_EQ(countEffect("sound/normalClick.mp3"), clicks + 1);
    EXPECT_EQ(details(), nullptr);
    // Item 1 is not the worn one, so a click on it would normally open the details. With the
    // screen hidden, the direct call must leave no dialog.
    e->setVisible(false);
    e->clickEquip(1);
    EXPECT_EQ(details(), nullptr);
}

TEST_F(EquipLayerTest, TheDetailsOfALockedAndOfAnOwnedItem) {
    PublicData::sharedCenter();
    sqlExec(dbPath(), "update clothes set lock = 0 where ID = 3;");
    openScreen();
    pressTab(EQUIP_CLOTHES);
    // Item 1 is still locked and must offer buying with a price. Item 2 was unlocked above through
    // ID 3 and must offer equipping with no price node at all.
    const struct Case {
        int item;
        bool locked;
        int buttonTag;
    } cases[] = {{1, true, PropsIntroductionLayer::kBuyTag}, {2, false, PropsIntroductionLayer::kEquipTag}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        tapItem(c.item);
        PropsIntroductionLayer* d = details();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->getZOrder(), PropsIntroductionLayer::kZOrder);
        EXPECT_EQ(d->isLocked(), c.locked);
        EXPECT_EQ(d->getActionButton()->getTag(), c.buttonTag);
        EXPECT_EQ(d->getChildByTag(PropsIntroductionLayer::kPictureTag)->inspectFrameName(), "clothes000" + std::to_string(c.item) + ".png");
        Node* price = testsupport::findByTag(d, PropsIntroductionLayer::kPriceTag);
        EXPECT_EQ(price != nullptr, c.locked);
        if (price) {
            EXPECT_EQ(price->inspectText(), std::to_string(itemPrice("clothes", c.item)));  // no separators
        }
        const std::string attributes = static_cast<engine::LabelTTF*>(d->getChildByTag(PropsIntroductionLayer::kAttributeTag))->getString();
        // rfind with start position 0 can match at the very beginning only, so a result of 0 means
        // the text starts with this heading and the power line. What follows is left unchecked.
        EXPECT_EQ(attributes.rfind(InterNational::getInstance()->localizedText("attribute") + "\n" +
                                       InterNational::getInstance()->localizedText("power") + " +", 0),
                  0u)
            << attributes;
        testsupport::pressBack();
        EXPECT_EQ(details(), nullptr);
    }
    // The names come from the database's column of the language.
    tapItem(1);
    EXPECT_EQ(static_cast<engine::LabelTTF*>(details()->getChildByTag(PropsIntroductionLayer::kNameTag))->getString(),
              datastore::sqlRows(dbPath(), "select ename from clothes where ID = 2;").at(0));
    tapNode(testsupport::findByClass(details(), "MenuScaleItem"));  // close
    EXPECT_EQ(details(), nullptr);
    // The equipment screen stays open across the switch and just the dialog is opened again, so
    // the name has to be looked up in the current language each time a dialog is made.
    setLanguage(true);
    tapItem(1);
    EXPECT_EQ(static_cast<engine::LabelTTF*>(details()->getChildByTag(PropsIntroductionLayer::kNameTag))->getString(),
              datastore::sqlRows(dbPath(), "select cname from clothes where ID = 2;").at(0));
}

// The boundary where the gold equals the price: the purchase must go through and leave 0. The gold
// is set before the screen opens, so the label starts at the full price.
TEST_F(EquipLayerTest, BuyingWithExactlyThePriceCountsTheGoldDown) {
    const int price = itemPrice("hat", 1);
    PublicData::sharedCenter()->setGold(price);
    EquipLayer* e = openScreen();
    tapItem(1);
    tapDialogAction();
    EXPECT_EQ(details(), nullptr);
    EXPECT_EQ(storedGold(), 0);
    EXPECT_EQ(itemLock("hat", 1), 0);
    EXPECT_EQ(countEffect("sound/buyEquip.mp3"), 1u);
    Sprite* box = e->getItemBox(1);
    EXPECT_FALSE(isGrey(box));
    // The box and the picture inside it have shaders of their own, so both must lose the grey.
    EXPECT_FALSE(isGrey(static_cast<Sprite*>(box->getChildByTag(EquipLayer::kItemPictureTag))));
    EXPECT_EQ(box->getChildByTag(EquipLayer::kPadlockTag), nullptr);
    // Bought, not worn: the mark stays on item 0.
    EXPECT_NE(e->getItemBox(0)->getChildByTag(EquipLayer::kMarkTag), nullptr);
    EXPECT_EQ(box->getChildByTag(EquipLayer::kMarkTag), nullptr);
    EXPECT_EQ(PublicData::sharedCenter()->getCheckedEquip(true, EQUIP_HAT), 0);
    // The label rolls from the old gold down to the new.
    const int shown = std::stoi(e->getGoldLabel()->getString());
    // The stored gold is already 0 here while the label is still on its way, which is why
    // storedGold() and the label are checked separately.
    EXPECT_GT(shown, 0);
    EXPECT_LE(shown, price);
    EXPECT_TRUE(goldLabelReaches("0", 120));
    // Back on the choice, its gold panel shows what is left.
    testsupport::pressBack();
    EXPECT_EQ(choice()->getChildByTag(ChoosePlayer::kGoldPanelTag)->getChildren().at(0)->inspectText(), "0");
}

TEST_F(EquipLayerTest, OneGoldShortShowsTheMessageOverTheDialogAndChangesNothing) {
    const int price = itemPrice("hat", 2);
    // One below the price is the largest amount that must still be refused.
    PublicData::sharedCenter()->setGold(price - 1);
    openScreen();
    tapItem(2);
    tapDialogAction();
    PropsIntroductionLayer* d = details();
    ASSERT_NE(d, nullptr);
    auto* message = dynamic_cast<MessageDialog*>(d->getChildByTag(PropsIntroductionLayer::kMessageTag));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getLabel()->getString(), InterNational::getInstance()->localizedText("no_money"));
    EXPECT_EQ(message->getTouchPriority(), -130);
    EXPECT_EQ(storedGold(), price - 1);
    EXPECT_EQ(itemLock("hat", 2), 1);
    // Only the message's button works while it shows.
    tapDialogAction();
    // The pointer is compared with the first message, so a buy tap that got through and replaced
    // the message would be noticed as well.
    EXPECT_EQ(d->getChildByTag(PropsIntroductionLayer::kMessageTag), message);
    tapNode(message->getButton());
    EXPECT_EQ(d->getChildByTag(PropsIntroductionLayer::kMessageTag), nullptr);
    EXPECT_EQ(details(), d);
    // Back with the message open takes both away.
    tapDialogAction();
    // This message is a child of the dialog, so one Back removes both. The failure message of a
    // purchase hangs on the screen instead and takes a Back of its own.
    testsupport::pressBack();
    EXPECT_EQ(details(), nullptr);
    ASSERT_NE(equip(), nullptr);
}

TEST_F(EquipLayerTest, TwoTapsAndARepeatedNotificationBuyOnce) {
    const int price = itemPrice("hat", 1);
    // Enough for three purchases, so a repeated one could not fail for lack of gold. A remainder
    // of 2 * price therefore proves a single payment.
    PublicData::sharedCenter()->setGold(3 * price);
    EquipLayer* e = openScreen();
    tapItem(1);
    PropsIntroductionLayer* d = details();
    // The first tap takes the dialog off the screen. The extra reference keeps it and its button
    // alive for the direct menuCallback below, until the release after the frame.
    d->retain();
    Node* buy = d->getActionButton();
    // The second tap comes before the frame the first one's dialog went in.
    const engine::Vec2 p = buy->convertToWorldSpace(engine::Vec2(buy->getContentSize().width / 2, buy->getContentSize().height / 2));
    // The point is worked out once, before the dialog goes, and no frame is stepped between the
    // two taps.
    testsupport::tap(p.x, p.y);
    testsupport::tap(p.x, p.y);
    d->menuCallback(buy);  // and once more straight at the handler
    testsupport::stepFrames(1);
    d->release();
    EXPECT_EQ(storedGold(), 2 * price);
    // The notification once more, as a stale dialog would post it: owned, nothing to pay.
    engine::NotificationCenter::getInstance().postNotification("pay_success", e->getGridMenu()->getChildByTag(1));
    EXPECT_EQ(storedGold(), 2 * price);
    EXPECT_EQ(countEffect("sound/buyEquip.mp3"), 1u);
    // Asking again for an owned item is passed over silently, not reported as a failed purchase.
    EXPECT_EQ(e->getChildByTag(EquipLayer::kMessageTag), nullptr);
}

TEST_F(EquipLayerTest, APurchaseThatCannotBeStoredIsShownAsAFailure) {
    const int price = itemPrice("hat", 1);
    PublicData::sharedCenter()->setGold(price + 10);
    EquipLayer* e = openScreen();
    // The trigger makes each update of the gold abort. It is created after setGold, which has to
    // store its value first, and the price is covered, so the refusal can come from the database
    // alone.
    sqlExec(dbPath(), "create trigger no_pay before update of gold on config begin select raise(abort, 'full'); end;");
    tapItem(1);
    tapDialogAction();
    auto* message = dynamic_cast<MessageDialog*>(e->getChildByTag(EquipLayer::kMessageTag));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getLabel()->getString(), InterNational::getInstance()->localizedText("buy_failed"));
    EXPECT_FALSE(message->getLabel()->getString().empty());
    EXPECT_EQ(storedGold(), price + 10);
    // Gold and lock have to change together: with the payment refused, the item must still be
    // locked in the table and look locked in the grid.
    EXPECT_EQ(itemLock("hat", 1), 1);
    EXPECT_TRUE(isGrey(e->getItemBox(1)));
    EXPECT_NE(e->getItemBox(1)->getChildByTag(EquipLayer::kPadlockTag), nullptr);
    EXPECT_EQ(countEffect("sound/buyEquip.mp3"), 0u);
    EXPECT_TRUE(goldLabelReaches(std::to_string(price + 10), 5));
    // Back closes the message first, then the screen.
    testsupport::pressBack();
    EXPECT_EQ(e->getChildByTag(EquipLayer::kMessageTag), nullptr);
    EXPECT_EQ(equip(), e);
}

TEST_F(EquipLayerTest, EquippingMovesTheMarkAndChangesTabPreviewAndBarsByTheBonuses) {
    PublicData* data = PublicData::sharedCenter();
    sqlExec(dbPath(), "update shoes set lock = 0 where ID = 6;");
    const PublicData::PlayerProperty before = *data->getPlayerProperty(true);
    const EquipInfo oldShoes = *data->getEquipInfo(EQUIP_SHOES, 0);
    const EquipInfo newShoes = *data->getEquipInfo(EQUIP_SHOES, 5);
    EquipLayer* e = openScreen();
    testsupport::stepFrames(30);  // the opening bar animation
    EXPECT_NEAR(e->getPowerBar()->getScaleX(), before.y / 50.f, 1e-5);
    EXPECT_NEAR(e->getSpeedBar()->getScaleX(), before.x / 16.f, 1e-5);
    EXPECT_NEAR(e->getHandlingBar()->getScaleX(), before.z / 50.f, 1e-5);
    // The bars' numbers: the equipped items' values added up.
    const float shown[3] = {std::stof(e->getValueLabel(0)->getString()), std::stof(e->getValueLabel(1)->getString()),
                            std::stof(e->getValueLabel(2)->getString())};
    EXPECT_NEAR(shown[0], before.y, 0.051);
    EXPECT_NEAR(shown[1], before.x / 0.18f, 0.051);
    EXPECT_NEAR(shown[2], before.z, 0.051);
    pressTab(EQUIP_SHOES);
    tapItem(5);
    ASSERT_NE(details(), nullptr);
    EXPECT_FALSE(details()->isLocked());
    // The details say what wearing it changes against the shoes worn now.
    auto tenths = [](float v) {
        char t[16];
        const float r = std::round(v * 10.f) / 10.f;
        std::snprintf(t, sizeof t, r > 0.f ? "+%.1f" : "%.1f", static_cast<double>(r == 0.f ? 0.f : r));
        return std::string(t);
    };
    auto* gains = dynamic_cast<engine::LabelTTF*>(details()->getChildByTag(PropsIntroductionLayer::kGainTag));
    ASSERT_NE(gains, nullptr);
    const std::string promised = gains->getString();
    tapDialogAction();
    EXPECT_EQ(details(), nullptr);
    EXPECT_EQ(data->getCheckedEquip(true, EQUIP_SHOES), 5);
    // The numbers change at once and the change shows beside them for a moment. Both numbers
    // are shown in tenths, so each may be off the exact total by half a tenth.
    EXPECT_NEAR(std::stof(e->getValueLabel(0)->getString()), shown[0] + newShoes.power - oldShoes.power, 0.101);
    EXPECT_NEAR(std::stof(e->getValueLabel(1)->getString()), shown[1] + newShoes.speed - oldShoes.speed, 0.101);
    // What the details promised is what the shown numbers did.
    std::string moved = InterNational::getInstance()->localizedText("gain");
    for (int i = 0; i < 3; ++i) moved += "\n" + tenths(std::stof(e->getValueLabel(i)->getString()) - shown[i]);
    EXPECT_EQ(promised, moved);
    const float powerMove = std::stof(e->getValueLabel(0)->getString()) - shown[0];
    if (std::fabs(powerMove) >= 0.05f) {
        auto* gain = dynamic_cast<engine::LabelTTF*>(e->getPanel()->getChildByTag(EquipLayer::kGainLabelTag));
        ASSERT_NE(gain, nullptr);
        EXPECT_EQ(gain->getString(), tenths(powerMove));
    }
    EXPECT_EQ(countEffect("sound/equip.mp3"), 1u);
    EXPECT_NE(e->getItemBox(5)->getChildByTag(EquipLayer::kMarkTag), nullptr);
    EXPECT_NE(e->getItemBox(5)->getChildByTag(EquipLayer::kBadgeTag), nullptr);
    EXPECT_EQ(e->getItemBox(0)->getChildByTag(EquipLayer::kMarkTag), nullptr);
    EXPECT_EQ(e->getItemBox(0)->getChildByTag(EquipLayer::kBadgeTag), nullptr);
    EXPECT_EQ(e->getTabIcon(EQUIP_SHOES)->inspectFrameName(), "shoes0005.png");
    EXPECT_EQ(e->getPlayerView()->getPart(EQUIP_SHOES)->inspectFrameName(), "s0005.png");
    // The bars move over 0.3 s to the totals with the new item's bonuses in place of the old.
    testsupport::stepFrames(9);
    EXPECT_LT(e->getPowerBar()->getScaleX(), (before.y + newShoes.power - oldShoes.power) / 50.f);
    testsupport::stepFrames(30);
    EXPECT_NEAR(e->getPowerBar()->getScaleX(), (before.y + newShoes.power - oldShoes.power) / 50.f, 1e-5);
    EXPECT_NEAR(e->getSpeedBar()->getScaleX(), (before.x + 0.18f * (newShoes.speed - oldShoes.speed)) / 16.f, 1e-5);
    EXPECT_NEAR(e->getHandlingBar()->getScaleX(), (before.z + newShoes.handling - oldShoes.handling) / 50.f, 1e-5);
    EXPECT_FLOAT_EQ(e->getPowerBar()->getScaleY(), 1.f);
    testsupport::stepFrames(static_cast<int>((EquipLayer::kGainSeconds + 0.5f) * 60.f));
    EXPECT_EQ(e->getPanel()->getChildByTag(EquipLayer::kGainLabelTag), nullptr);
}

// From fresh data the cotton cap adds 0.03 power to a total of about 0.33: the power number
// goes from 0.3 to 0.4, so the details must say "+0.1" there, not "0.0".
TEST_F(EquipLayerTest, TheDetailsPromiseTheMoveOfTheShownNumbers) {
    PublicData::sharedCenter();  // the writable copy exists from here on
    sqlExec(dbPath(), "update hat set lock = 0 where ID = 2;");
    EquipLayer* e = openScreen();
    testsupport::stepFrames(30);
    std::string before[3];
    for (int i = 0; i < 3; ++i) before[i] = e->getValueLabel(i)->getString();
    pressTab(EQUIP_HAT);
    tapItem(1);
    ASSERT_NE(details(), nullptr);
    auto* gains = dynamic_cast<engine::LabelTTF*>(details()->getChildByTag(PropsIntroductionLayer::kGainTag));
    ASSERT_NE(gains, nullptr);
    const std::string promised = gains->getString();
    tapDialogAction();
    ASSERT_EQ(PublicData::sharedCenter()->getCheckedEquip(true, EQUIP_HAT), 1);
    std::string moved = InterNational::getInstance()->localizedText("gain");
    bool someNumberMoved = false;
    for (int i = 0; i < 3; ++i) {
        const float move = std::stof(e->getValueLabel(i)->getString()) - std::stof(before[i]);
        char t[16];
        const float r = std::round(move * 10.f) / 10.f;
        std::snprintf(t, sizeof t, r > 0.f ? "+%.1f" : "%.1f", static_cast<double>(r == 0.f ? 0.f : r));
        moved += std::string("\n") + t;
        someNumberMoved = someNumberMoved || r != 0.f;
    }
    EXPECT_TRUE(someNumberMoved);
    EXPECT_EQ(promised, moved) << "before: " << before[0] << " " << before[1] << " " << before[2];
}

// The rises and falls shown beside the bars read on the tan track under them: measured on
// the panel picture's own pixels under each label, the contrast is at least 4.5 : 1 (the
// usual floor for small text), in both languages, for a rise (the cotton cap on) and a fall
// (the plain cap back).
TEST_F(EquipLayerTest, TheBarsChangesReadOnTheirTrack) {
    // Relative luminance of an sRGB colour, and the contrast ratio of two.
    auto luminance = [](double r, double g, double b) {
        auto linear = [](double v) {
            v /= 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
    };
    auto contrast = [](double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); };
    PublicData::sharedCenter();  // the writable copy exists from here on
    sqlExec(dbPath(), "update hat set lock = 0 where ID = 2;");
    for (const bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "zh" : "en");
        setLanguage(chinese);
        loadMenuAtlases();
        EquipLayer* e = openScreen();
        testsupport::stepFrames(30);
        Sprite* panel = e->getPanel();
        ASSERT_NE(panel->getTexture(), nullptr);
        ASSERT_FALSE(panel->isTextureRectRotated());
        const engine::Rect frame = panel->getTextureRect();
        const engine::Texture2D* texture = panel->getTexture();
        const std::vector<uint8_t>& pixels = texture->getPixels();
        ASSERT_EQ(pixels.size(), size_t(texture->getPixelsWide()) * size_t(texture->getPixelsHigh()) * 4u);
        pressTab(EQUIP_HAT);
        for (const int item : {1, 0}) {
            SCOPED_TRACE(item == 1 ? "a rise" : "a fall");
            tapItem(item);
            ASSERT_NE(details(), nullptr);
            tapDialogAction();
            ASSERT_EQ(PublicData::sharedCenter()->getCheckedEquip(true, EQUIP_HAT), item);
            int labels = 0;
            for (int row = 0; row < 3; ++row) {
                auto* gain = dynamic_cast<engine::LabelTTF*>(panel->getChildByTag(EquipLayer::kGainLabelTag + row));
                if (!gain) continue;
                ++labels;
                const engine::Color3B colour = gain->getColor();
                const double text = luminance(colour.r, colour.g, colour.b);
                const engine::Size size = gain->getContentSize();
                const float left = gain->getPositionX() - gain->getAnchorPoint().x * size.width;
                const float bottom = gain->getPositionY() - gain->getAnchorPoint().y * size.height;
                // The middle half of the label's height: where its figures stand.
                double worst = 100.0;
                for (int y = int(bottom + size.height / 4.f); y < int(bottom + size.height * 3.f / 4.f); ++y) {
                    for (int x = int(left); x < int(left + size.width); ++x) {
                        const int px = int(frame.getMinX()) + x;
                        const int py = int(frame.getMinY() + frame.size.height) - 1 - y;
                        ASSERT_TRUE(px >= 0 && py >= 0 && px < texture->getPixelsWide() && py < texture->getPixelsHigh());
                        const uint8_t* p = &pixels[(size_t(py) * size_t(texture->getPixelsWide()) + size_t(px)) * 4u];
                        ASSERT_EQ(p[3], 255) << "the panel is not opaque under the label";
                        worst = std::min(worst, contrast(text, luminance(p[0], p[1], p[2])));
                    }
                }
                EXPECT_GE(worst, 4.5) << gain->getString() << " in " << int(colour.r) << "," << int(colour.g) << ","
                                      << int(colour.b);
            }
            EXPECT_GT(labels, 0);
            testsupport::stepFrames(static_cast<int>((EquipLayer::kGainSeconds + 0.5f) * 60.f));
        }
        engine::Director::getInstance()->reset();
    }
}

TEST_F(EquipLayerTest, NotificationsReachTheOpenScreenOnlyAndOnlyForItsOwnButtons) {
    PublicData::sharedCenter();
    // Frees items 2 and 3. Item 3 has to be owned so that the attempts to equip it below cannot
    // fail merely because it is locked.
    sqlExec(dbPath(), "update pants set lock = 0 where ID = 3; update pants set lock = 0 where ID = 4;");
    EquipLayer* e = openScreen();
    pressTab(EQUIP_PANTS);
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    centre.postNotification("checked", e->getGridMenu()->getChildByTag(2));
    EXPECT_EQ(PublicData::sharedCenter()->getCheckedEquip(true, EQUIP_PANTS), 2);
    EXPECT_NE(e->getItemBox(2)->getChildByTag(EquipLayer::kMarkTag), nullptr);
    // Something that is not a button of the shown grid is ignored.
    engine::Node* stranger = engine::Node::create();
    // The tag is that of an owned item, so the screen must tell its buttons by identity and not by
    // tag.
    stranger->setTag(3);
    centre.postNotification("checked", stranger);
    centre.postNotification("pay_success", nullptr);
    EXPECT_EQ(PublicData::sharedCenter()->getCheckedEquip(true, EQUIP_PANTS), 2);
    // A locked item cannot be worn through the notification either: shown as a failure.
    centre.postNotification("checked", e->getGridMenu()->getChildByTag(7));
    EXPECT_EQ(PublicData::sharedCenter()->getCheckedEquip(true, EQUIP_PANTS), 2);
    EXPECT_NE(e->getChildByTag(EquipLayer::kMessageTag), nullptr);
    // Closed, the screen no longer observes.
    const size_t observers = centre.observerCount();
    Node* button = e->getGridMenu()->getChildByTag(3);
    // Removing the screen drops the grid with its buttons. This reference keeps the button valid
    // as the object of the notification posted afterwards.
    button->retain();
    e->removeFromParent();
    // The screen gives up two registrations, in line with the two notifications used here,
    // "checked" and "pay_success". One left behind would still be called after the screen is gone.
    EXPECT_EQ(centre.observerCount(), observers - 2);
    centre.postNotification("checked", button);
    button->release();
    EXPECT_EQ(PublicData::sharedCenter()->getCheckedEquip(true, EQUIP_PANTS), 2);
}

// Opening the screen must move the banner once and closing it must put it back once. The button
// menu is found through its play button, and both buttons are placed relative to the window's
// right edge.
TEST_F(EquipLayerTest, TheScreenMovesTheBannerAndItsButtons) {
    EquipLayer* e = openScreen();
    EXPECT_EQ(platform_.count("changeBannerPosition"), 1u);
    Node* menu = nullptr;
    for (Node* child : e->getChildren())
        if (child->getChildByTag(EquipLayer::kPlayTag)) menu = child;
    ASSERT_NE(menu, nullptr);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    EXPECT_EQ(menu->getChildByTag(EquipLayer::kCloseTag)->getPosition(), engine::Vec2(win.width - 50, win.height - 50));
    EXPECT_EQ(menu->getChildByTag(EquipLayer::kPlayTag)->getPosition(), engine::Vec2(win.width - 80, 42));
    tapNode(menu->getChildByTag(EquipLayer::kCloseTag));
    EXPECT_EQ(equip(), nullptr);
    EXPECT_EQ(platform_.count("resetBannerPosition"), 1u);
    EXPECT_NE(choice(), nullptr);
}

}  // namespace
