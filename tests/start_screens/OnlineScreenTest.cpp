// OnlineScreenTest.cpp: the main menu's online entry and its screen, with a lobby that
// records what it is asked: the entry shows only when the platform offers online play; the
// screen offers the saved character and the other unlocked ones, lists the games found as
// they come, hosts, joins a found game or a typed address
// (typed on the keyboard, or put together with a gamepad's keys), refuses what is not an
// address, and Back first stops the typing, then closes the screen and gives the Back key
// back to the menu.
#include <string>
#include <vector>

#include <algorithm>

#include "Shared/TextField.h"
#include "data/EquipType.h"
#include "data/PublicData.h"
#include "engine/io/UserDefault.h"
#include "StartScreensFixture.h"
#include "engine/input/GameKeyDispatcher.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TextInput.h"
#include "engine/ui/Menu.h"
#include "screens/OnlineLayer.h"
#include "screens/WelcomeScreen.h"
#include "services/OnlineLobby.h"

namespace startscreens {
namespace {

class RecordingLobby : public OnlineLobby {
public:
    uint16_t defaultPort() const override { return 27960; }
    void startLooking() override { looking = true; }
    void stopLooking() override { looking = false; }
    std::vector<Game> gamesFound() override { return found; }
    void host(int character) override { asked.push_back("host as " + std::to_string(character)); }
    bool join(const std::string& address, int character) override {
        if (address.find(' ') != std::string::npos || address.back() == ':') return false;
        asked.push_back("join " + address + " as " + std::to_string(character));
        return true;
    }
    bool looking = false;
    std::vector<Game> found;
    std::vector<std::string> asked;
};

class OnlineScreenTest : public StartScreensTest {
protected:
    void TearDown() override {
        OnlineLobby::setCurrent(nullptr);
        StartScreensTest::TearDown();
    }
    WelcomeScreen* showMenu() {
        engine::Director::getInstance()->reset();
        for (const std::string& atlas : LoadRes::atlasesFor(LOADING_MENU))
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas + ".plist", atlas + ".png");
        engine::Director::getInstance()->runWithScene(WelcomeScreen::scene());
        testsupport::stepFrames(160);
        return running<WelcomeScreen>();
    }
    OnlineLayer* openOnline(WelcomeScreen* menu) {
        engine::Node* entry = menu->getMenu()->getChildByTag(WelcomeScreen::kTagOnline);
        EXPECT_NE(entry, nullptr);
        if (!entry) return nullptr;
        static_cast<engine::MenuItem*>(entry)->activate();
        testsupport::stepFrames(1);
        return dynamic_cast<OnlineLayer*>(menu->getChildByTag(WelcomeScreen::kTagOnlineLayer));
    }
    static engine::MenuItem* itemOf(OnlineLayer* layer, int tag) {
        return dynamic_cast<engine::MenuItem*>(layer->getMenu()->getChildByTag(tag));
    }
    RecordingLobby lobby_;
};

TEST_F(OnlineScreenTest, TheEntryShowsOnlyWhenThePlatformOffersOnlinePlay) {
    WelcomeScreen* without = showMenu();
    ASSERT_NE(without, nullptr);
    EXPECT_EQ(without->getMenu()->getChildByTag(WelcomeScreen::kTagOnline), nullptr);
    OnlineLobby::setCurrent(&lobby_);
    WelcomeScreen* with = showMenu();
    ASSERT_NE(with, nullptr);
    EXPECT_NE(with->getMenu()->getChildByTag(WelcomeScreen::kTagOnline), nullptr);
}

TEST_F(OnlineScreenTest, FoundGamesAreListedAsTheyComeAndJoinedOrAGameIsHosted) {
    OnlineLobby::setCurrent(&lobby_);
    WelcomeScreen* menu = showMenu();
    ASSERT_NE(menu, nullptr);
    OnlineLayer* layer = openOnline(menu);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(lobby_.looking);
    testsupport::stepFrames(40);
    EXPECT_TRUE(layer->getListed().empty());
    EXPECT_EQ(itemOf(layer, OnlineLayer::kTagFound), nullptr);
    // Two games answer; the list follows within half a second, and more than four are not shown.
    lobby_.found = {{"192.0.2.7:27960", 3}, {"192.0.2.9:4000", 0}};
    testsupport::stepFrames(40);
    ASSERT_EQ(layer->getListed().size(), 2u);
    ASSERT_NE(itemOf(layer, OnlineLayer::kTagFound + 1), nullptr);
    for (int i = 0; i < 6; ++i) lobby_.found.push_back({"198.51.100." + std::to_string(i) + ":27960", i});
    testsupport::stepFrames(40);
    EXPECT_EQ(layer->getListed().size(), OnlineLayer::kMaxFound);
    EXPECT_EQ(itemOf(layer, OnlineLayer::kTagFound + static_cast<int>(OnlineLayer::kMaxFound)), nullptr);

    itemOf(layer, OnlineLayer::kTagFound + 1)->activate();
    ASSERT_EQ(lobby_.asked, std::vector<std::string>{"join 192.0.2.9:4000 as 0"});
    EXPECT_FALSE(lobby_.looking);
    // Once chosen, the screen takes no second choice.
    itemOf(layer, OnlineLayer::kTagHost)->activate();
    EXPECT_EQ(lobby_.asked.size(), 1u);

    OnlineLayer* again = openOnline(showMenu());
    ASSERT_NE(again, nullptr);
    itemOf(again, OnlineLayer::kTagHost)->activate();
    EXPECT_EQ(lobby_.asked.back(), "host as 0");
}

TEST_F(OnlineScreenTest, AnAddressIsTypedOrPutTogetherWithAGamepadAndJoined) {
    OnlineLobby::setCurrent(&lobby_);
    OnlineLayer* layer = openOnline(showMenu());
    ASSERT_NE(layer, nullptr);
    TextField* field = layer->getAddressField();
    ASSERT_NE(field, nullptr);
    engine::TextInput& text = engine::TextInput::getInstance();
    EXPECT_FALSE(text.typed("x"));  // nothing takes text before the field edits
    field->activate();
    ASSERT_TRUE(field->isEditing());
    // Typed: what an address cannot hold is left out; Backspace erases.
    EXPECT_TRUE(text.typed("192.0.2.7 :4000!"));
    EXPECT_EQ(field->getText(), "192.0.2.7:4000");
    EXPECT_TRUE(text.erase());
    EXPECT_EQ(field->getText(), "192.0.2.7:400");
    // A gamepad: the walk keys move the cursor, jump turns the character before it, hit adds
    // one, power erases; the field takes these keys while it edits.
    engine::GameKeyDispatcher& keys = engine::GameKeyDispatcher::getInstance();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(keys.dispatch(engine::GameKey::Left, true));
    EXPECT_EQ(field->getCursor(), field->getText().size() - 4);  // before ":400"
    EXPECT_TRUE(keys.dispatch(engine::GameKey::Jump, true));  // 7 -> 8
    EXPECT_EQ(field->getText(), "192.0.2.8:400");
    EXPECT_TRUE(keys.dispatch(engine::GameKey::Hit, true));  // a 0 added after the 8
    EXPECT_EQ(field->getText(), "192.0.2.80:400");
    EXPECT_TRUE(keys.dispatch(engine::GameKey::Power, true));  // and erased again
    EXPECT_EQ(field->getText(), "192.0.2.8:400");
    for (int i = 0; i < 10; ++i) keys.dispatch(engine::GameKey::Right, true);
    EXPECT_EQ(field->getCursor(), field->getText().size());
    // Back stops the typing first; the screen stays.
    engine::Director::getInstance()->getKeypadDispatcher()->dispatchBackClicked();
    EXPECT_FALSE(field->isEditing());
    EXPECT_FALSE(text.typed("1"));
    EXPECT_FALSE(keys.dispatch(engine::GameKey::Jump, true));
    EXPECT_TRUE(lobby_.asked.empty());
    // Enter on the keyboard ends the typing and joins what was typed.
    field->activate();
    EXPECT_TRUE(text.typed("0"));
    EXPECT_TRUE(text.enter());
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(lobby_.asked, std::vector<std::string>{"join 192.0.2.8:4000 as 0"});
}

TEST_F(OnlineScreenTest, TheCharacterIsTheSavedOneAndTurnsOnlyThroughUnlockedOnes) {
    OnlineLobby::setCurrent(&lobby_);
    // A fresh game: only the first character is unlocked.
    OnlineLayer* layer = openOnline(showMenu());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getCharacter(), 0);
    itemOf(layer, OnlineLayer::kTagCharacter)->activate();
    EXPECT_EQ(layer->getCharacter(), 0);
    // Three won on the ladder, the third chosen last: it comes first, then round the four.
    engine::UserDefault::getInstance().setIntegerForKey("unlock1", 3);
    PublicData::sharedCenter()->setCheckedEquip(true, EQUIP_HERO, 2);
    layer = openOnline(showMenu());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getCharacter(), 2);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        itemOf(layer, OnlineLayer::kTagCharacter)->activate();
        seen.push_back(layer->getCharacter());
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 0, 1, 2, 3}));
    // The choice goes with the join.
    layer->getAddressField()->setText("host");
    itemOf(layer, OnlineLayer::kTagJoinAddress)->activate();
    ASSERT_EQ(lobby_.asked.size(), 1u);
    EXPECT_EQ(lobby_.asked[0], "join host as " + std::to_string(layer->getCharacter()));
}

TEST_F(OnlineScreenTest, WhatIsNotAnAddressIsRefusedAndBackClosesTheScreen) {
    OnlineLobby::setCurrent(&lobby_);
    WelcomeScreen* menu = showMenu();
    OnlineLayer* layer = openOnline(menu);
    ASSERT_NE(layer, nullptr);
    // Nothing typed: the join button does nothing.
    itemOf(layer, OnlineLayer::kTagJoinAddress)->activate();
    EXPECT_TRUE(lobby_.asked.empty());
    layer->getAddressField()->setText("host:");
    itemOf(layer, OnlineLayer::kTagJoinAddress)->activate();
    EXPECT_TRUE(lobby_.asked.empty());
    // The screen is still there to try again.
    layer->getAddressField()->setText("host:27960");
    itemOf(layer, OnlineLayer::kTagJoinAddress)->activate();
    EXPECT_EQ(lobby_.asked, std::vector<std::string>{"join host:27960 as 0"});

    OnlineLayer* other = openOnline(menu = showMenu());
    ASSERT_NE(other, nullptr);
    engine::Director::getInstance()->getKeypadDispatcher()->dispatchBackClicked();
    testsupport::stepFrames(1);
    EXPECT_EQ(menu->getChildByTag(WelcomeScreen::kTagOnlineLayer), nullptr);
    EXPECT_FALSE(lobby_.looking);
    // The menu has its Back key again (the next press asks to leave the game), not before.
    EXPECT_FALSE(menu->isLeaving());
    EXPECT_TRUE(menu->isStartAllowed());
    engine::Director::getInstance()->getKeypadDispatcher()->dispatchBackClicked();
    EXPECT_FALSE(menu->isStartAllowed());
}

}  // namespace
}  // namespace startscreens
