// KeyboardOnlyTest.cpp: the game played without a mouse, through the desktop's input mapper
// and its default keys: every button and grid cell of each screen can be reached with the
// arrows; the equipment screen buys and equips by keys alone; in a match a menu key frames
// nothing; the pause screen opened by Escape shows its focus on resume, takes no playing
// keys into the match, reaches replay and home with the arrows and presses with Enter or
// Space; its first arrow moves the focus however the screen was opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "actors/Player.h"
#include "engine/input/GameKeyDispatcher.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuFocus.h"
#include "engine/ui/MenuItem.h"
#include "hosts/desktop/InputMapper.h"
#include "hosts/desktop/SdlLibrary.h"
#include "match/GamePad.h"
#include "match/GameScene.h"
#include "screens/MatchStarter.h"
#include "screens/PauseLayer.h"
#include "screens/WelcomeScreen.h"
#include "selection/SelectionFixture.h"

namespace {

using engine::FocusDirection;
using engine::MenuItem;

class KeyboardOnlyTest : public selectiontest::SelectionTest {
protected:
    void TearDown() override {
        engine::GameKeyDispatcher::getInstance().removeAllListeners();
        selectiontest::SelectionTest::TearDown();
    }
    static engine::MenuFocus* focus() { return engine::Director::getInstance()->getMenuFocus(); }

    // A key pressed and let go, as SDL hands it in, then a frame. With `gamepad_` the arrows
    // are the first gamepad's d-pad instead.
    void key(SDL_Keycode k) {
        SDL_Event e{};
        const SDL_Keycode arrows[4] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};
        const SDL_GameControllerButton dpad[4] = {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                                  SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
        const auto* arrow = std::find(std::begin(arrows), std::end(arrows), k);
        if (gamepad_ && arrow != std::end(arrows)) {
            e.type = SDL_CONTROLLERBUTTONDOWN;
            e.cbutton.button = static_cast<Uint8>(dpad[arrow - std::begin(arrows)]);
            input_.handle(e, 1136, 640, 1136, 640);
            e.type = SDL_CONTROLLERBUTTONUP;
        } else {
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = k;
            input_.handle(e, 1136, 640, 1136, 640);
            e.type = SDL_KEYUP;
        }
        input_.handle(e, 1136, 640, 1136, 640);
        testsupport::stepFrames(1);
    }
    // A match of characters 0 and 1 past its lessons and tips, run until its pad takes keys
    // (null when no match came up).
    static GameScene* startMatchUntilThePadTakesKeys() {
        engine::UserDefault::getInstance().setBoolForKey("tutorial", false);
        engine::UserDefault::getInstance().setBoolForKey("first_play", false);
        MatchStarter::loadMatchAtlases(0, 1);
        engine::Director::getInstance()->runWithScene(MatchStarter::scene(0, 1, false));
        testsupport::stepFrames(1);
        GameScene* match = MatchStarter::matchIn(engine::Director::getInstance()->getRunningScene());
        for (int i = 0; match && i < 400 && !match->getGamePad()->getEnabled(); ++i) testsupport::stepFrames(1);
        return match;
    }
    static engine::Vec2 centre(const engine::Node* n) {
        const engine::Size s = n->getContentSize();
        return n->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    }
    // Arrows towards `target` until the focus is on it (the first key shows the focus): the
    // arrow of the longer way first, the other one when that keeps the focus where it is.
    bool walkTo(const MenuItem* target) {
        for (int i = 0; i < 40; ++i) {
            MenuItem* at = focus()->focusedItem();
            if (at == target) return true;
            if (!at) {
                key(SDLK_DOWN);
                continue;
            }
            const engine::Vec2 d = centre(target) - centre(at);
            const SDL_Keycode across = d.x > 0 ? SDLK_RIGHT : SDLK_LEFT, upDown = d.y > 0 ? SDLK_UP : SDLK_DOWN;
            const bool acrossFirst = std::fabs(d.x) >= std::fabs(d.y);
            key(acrossFirst ? across : upDown);
            if (focus()->focusedItem() == at && std::fabs(acrossFirst ? d.y : d.x) > 0.5f)
                key(acrossFirst ? upDown : across);
            if (focus()->focusedItem() == at) break;
        }
        return focus()->focusedItem() == target;
    }
    // The items the keys can reach now, on the screen.
    std::vector<MenuItem*> reachableItems() {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        std::vector<MenuItem*> items;
        for (engine::Menu* menu : focus()->reachableMenus())
            for (MenuItem* item : menu->focusableItems())
                if (centre(item).x >= 0 && centre(item).x <= win.width && centre(item).y >= 0 &&
                    centre(item).y <= win.height)
                    items.push_back(item);
        return items;
    }
    // Every item of every menu the keys can reach now is reached by arrows from where the
    // focus starts: the arrows tried from every item reached so far, until no new one comes.
    void expectEveryItemReachable(const char* screen) {
        const std::vector<MenuItem*> items = reachableItems();
        EXPECT_FALSE(items.empty()) << screen;
        key(SDLK_DOWN);  // shows the focus (or moves it from where it was: a start too)
        ASSERT_NE(focus()->focusedItem(), nullptr) << screen;
        std::vector<MenuItem*> reached{focus()->focusedItem()};
        for (size_t next = 0; next < reached.size(); ++next)
            for (SDL_Keycode arrow : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT}) {
                ASSERT_TRUE(focus()->focusOn(reached[next])) << screen;
                key(arrow);
                MenuItem* to = focus()->focusedItem();
                if (to && std::find(reached.begin(), reached.end(), to) == reached.end()) reached.push_back(to);
            }
        for (MenuItem* item : items)
            EXPECT_NE(std::find(reached.begin(), reached.end(), item), reached.end())
                << screen << ": the item at " << centre(item).x << "," << centre(item).y << " (tag " << item->getTag()
                << ") cannot be reached";
    }
    static engine::Size worldSize(const engine::Node* n) {
        const engine::Size s = n->getContentSize();
        const engine::Vec2 a = n->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 b = n->convertToWorldSpace(engine::Vec2(s.width, s.height));
        return engine::Size(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    }
    // Every arrow from every item: the focus stays, or goes to an item straight that way or
    // off on a diagonal, never to one behind or lying mostly to the side.
    void expectArrowsGoTheirWay(const char* screen) {
        const SDL_Keycode arrows[4] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};
        const char* names[4] = {"Up", "Down", "Left", "Right"};
        for (MenuItem* item : reachableItems()) {
            for (int a = 0; a < 4; ++a) {
                ASSERT_TRUE(focus()->focusOn(item)) << screen;
                key(arrows[a]);
                MenuItem* to = focus()->focusedItem();
                ASSERT_NE(to, nullptr);
                if (to == item) continue;
                const engine::Vec2 d = centre(to) - centre(item);
                const bool vertical = a < 2;
                const float ahead = (a == 0 || a == 3 ? 1.f : -1.f) * (vertical ? d.y : d.x);
                const float sideways = std::fabs(vertical ? d.x : d.y);
                // Side by side the two overlap: half their sizes together exceed the centres' distance.
                const engine::Size s0 = worldSize(item), s1 = worldSize(to);
                const bool inLine = sideways < (vertical ? s0.width + s1.width : s0.height + s1.height) / 2.f;
                EXPECT_GT(ahead, 0.f) << screen << ": " << names[a] << " from " << centre(item).x << ","
                                      << centre(item).y << " went back";
                EXPECT_TRUE(inLine || sideways <= 2.f * ahead)
                    << screen << ": " << names[a] << " from " << centre(item).x << "," << centre(item).y << " to "
                    << centre(to).x << "," << centre(to).y << " lies mostly sideways";
            }
        }
    }
    // From `from`, the arrow keeps the focus there (nothing lies that way) or takes it to `to`.
    void expectArrow(MenuItem* from, SDL_Keycode arrow, MenuItem* to) {
        ASSERT_TRUE(focus()->focusOn(from));
        key(arrow);
        EXPECT_EQ(focus()->focusedItem(), to) << sdl().SDL_GetKeyName(arrow) << " from the item at " << centre(from).x << ","
                                              << centre(from).y;
    }

    InputMapper input_;
    bool gamepad_ = false;
};

TEST_F(KeyboardOnlyTest, EveryButtonOfTheMenusIsReachedAndTheEquipmentIsBoughtAndEquipped) {
    engine::Director::getInstance()->runWithScene(WelcomeScreen::scene());
    testsupport::stepFrames(200);  // the start sign has swung in
    expectEveryItemReachable("main menu");
    engine::Node* welcome = testsupport::findByClass(engine::Director::getInstance()->getRunningScene(), "WelcomeScreen");
    ASSERT_NE(welcome, nullptr);
    engine::Node* menu = testsupport::findByClass(welcome, "Menu");
    ASSERT_TRUE(walkTo(dynamic_cast<MenuItem*>(menu->getChildByTag(WelcomeScreen::kTagHelp))));
    key(SDLK_RETURN);
    testsupport::stepFrames(30);
    ASSERT_NE(welcome->getChildByTag(WelcomeScreen::kTagHelpLayer), nullptr);
    // No buttons there (a touch anywhere closes it, the keys' way is Escape); nothing below
    // is reached meanwhile.
    EXPECT_TRUE(focus()->reachableMenus().empty());
    key(SDLK_ESCAPE);
    EXPECT_EQ(welcome->getChildByTag(WelcomeScreen::kTagHelpLayer), nullptr);

    // Enter on the start sign: the character selection, after its fade.
    ASSERT_TRUE(walkTo(dynamic_cast<MenuItem*>(menu->getChildByTag(WelcomeScreen::kTagStart))));
    key(SDLK_RETURN);
    for (int i = 0; i < 300 && !choice(); ++i) testsupport::stepFrames(1);
    ASSERT_NE(choice(), nullptr);
    testsupport::stepFrames(60);
    // The keys in use, the new screen shows its focus at once, on play.
    EXPECT_EQ(focus()->focusedItem(), choiceButton(ChoosePlayer::kPlayTag));
    expectEveryItemReachable("character selection");
    ASSERT_TRUE(walkTo(dynamic_cast<MenuItem*>(choiceButton(ChoosePlayer::kPlayTag))));
    key(SDLK_RETURN);
    ASSERT_NE(equip(), nullptr) << "Enter on play did not open the equipment screen";
    testsupport::stepFrames(30);
    expectEveryItemReachable("equipment");
    gamepad_ = true;
    expectEveryItemReachable("equipment, by the gamepad's d-pad");
    gamepad_ = false;

    // Buy the first cap with the keys alone, then equip it.
    const int gold = storedGold();
    const int price = PublicData::sharedCenter()->getEquipInfo(EQUIP_HAT, 1)->price;
    ASSERT_LE(price, gold);
    auto* box = dynamic_cast<MenuItem*>(equip()->getItemBox(1)->getParent());
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(walkTo(box));
    key(SDLK_SPACE);
    ASSERT_NE(details(), nullptr) << "Space on the box did not open its details";
    expectEveryItemReachable("item details");
    ASSERT_TRUE(walkTo(details()->getActionButton()));
    key(SDLK_RETURN);
    testsupport::stepFrames(5);
    EXPECT_EQ(details(), nullptr);
    EXPECT_EQ(storedGold(), gold - price);
    EXPECT_FALSE(PublicData::sharedCenter()->getEquipInfo(EQUIP_HAT, 1)->locked);
    // The dialog gone, the focus is back on the box that opened it.
    EXPECT_EQ(focus()->focusedItem(), box);
    ASSERT_TRUE(walkTo(box));
    key(SDLK_RETURN);
    ASSERT_NE(details(), nullptr);
    ASSERT_TRUE(walkTo(details()->getActionButton()));
    key(SDLK_RETURN);
    testsupport::stepFrames(5);
    EXPECT_EQ(PublicData::sharedCenter()->getCheckedEquip(true, EQUIP_HAT), 1);
}

// The character selection and the equipment screen at every design size: every item is
// reached, every arrow from every item goes that way; from the play buttons in the bottom
// right corner, the close button and the first tab at the top, an arrow with nothing that
// way keeps the focus (Right from play used to climb to the close button, Up from the tab
// to cross the whole screen to it).
TEST_F(KeyboardOnlyTest, EveryArrowOfTheSelectionScreensGoesItsWayAtEveryDesignSize) {
    for (const engine::Size size : {engine::Size(960, 640), engine::Size(1024, 768), engine::Size(1066, 640),
                                    engine::Size(1136, 640)}) {
        const std::string name = std::to_string(int(size.width)) + "x" + std::to_string(int(size.height));
        SCOPED_TRACE(name);
        setDesignSize(size);
        startSelection();
        testsupport::stepFrames(60);
        expectEveryItemReachable(("character selection " + name).c_str());
        expectArrowsGoTheirWay(("character selection " + name).c_str());
        auto* choicePlay = dynamic_cast<MenuItem*>(choiceButton(ChoosePlayer::kPlayTag));
        expectArrow(choicePlay, SDLK_RIGHT, choicePlay);
        expectArrow(choicePlay, SDLK_DOWN, choicePlay);
        ASSERT_TRUE(focus()->focusOn(choicePlay));
        key(SDLK_RETURN);
        ASSERT_NE(equip(), nullptr);
        testsupport::stepFrames(30);
        expectEveryItemReachable(("equipment " + name).c_str());
        expectArrowsGoTheirWay(("equipment " + name).c_str());
        MenuItem* play = nullptr;
        MenuItem* close = nullptr;
        MenuItem* firstTab = nullptr;
        for (MenuItem* item : reachableItems()) {
            if (item->getParent() == equip()->getGridMenu()) continue;
            if (item->getTag() == EquipLayer::kPlayTag) play = item;
            if (item->getTag() == EquipLayer::kCloseTag) close = item;
            if (item->getTag() == EQUIP_HAT && !firstTab) firstTab = item;
        }
        ASSERT_NE(play, nullptr);
        ASSERT_NE(close, nullptr);
        ASSERT_NE(firstTab, nullptr);
        for (SDL_Keycode k : {SDLK_RIGHT, SDLK_DOWN}) expectArrow(play, k, play);
        for (SDL_Keycode k : {SDLK_UP, SDLK_RIGHT}) expectArrow(close, k, close);
        for (SDL_Keycode k : {SDLK_UP, SDLK_LEFT}) expectArrow(firstTab, k, firstTab);
        key(SDLK_ESCAPE);  // back to the choice
        testsupport::stepFrames(30);
    }
}

TEST_F(KeyboardOnlyTest, APausedMatchTakesNoKeysAndItsButtonsAreReachedAndPressed) {
    GameScene* match = startMatchUntilThePadTakesKeys();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(match->getGamePad()->getEnabled());

    // A menu key in the match frames nothing (the pause button has its key: Escape).
    key(SDLK_DOWN);
    key(SDLK_s);
    EXPECT_FALSE(focus()->isShown());

    key(SDLK_ESCAPE);
    auto* pause = dynamic_cast<PauseLayer*>(testsupport::findByClass(match, "PauseLayer"));
    ASSERT_NE(pause, nullptr);
    for (int i = 0; i < 120 && !pause->isReady(); ++i) testsupport::stepFrames(1);
    ASSERT_TRUE(pause->isReady());
    // Opened by a key: the focus shows at once, on resume.
    EXPECT_EQ(focus()->focusedItem(), pause->getButton(PauseLayer::kTagResume));

    // The playing keys reach the pause screen, not the match.
    const b2Vec2 stood = match->getPlayer1()->physicsPosition();
    for (SDL_Keycode k : {SDLK_a, SDLK_d, SDLK_w, SDLK_j}) key(k);
    EXPECT_EQ(match->getServeState(), 0);
    EXPECT_EQ(match->getPlayer1()->physicsPosition().x, stood.x);
    // (A and D are the menu's left and right too, W its up: the focus went and came back.)
    EXPECT_EQ(focus()->focusedItem(), pause->getButton(PauseLayer::kTagResume));
    // Arrows: Left reaches replay and home, Right comes back.
    key(SDLK_LEFT);
    EXPECT_EQ(focus()->focusedItem(), pause->getButton(PauseLayer::kTagReplay));
    key(SDLK_LEFT);
    EXPECT_EQ(focus()->focusedItem(), pause->getButton(PauseLayer::kTagHome));
    key(SDLK_RIGHT);
    EXPECT_EQ(focus()->focusedItem(), pause->getButton(PauseLayer::kTagReplay));
    key(SDLK_RIGHT);
    EXPECT_EQ(focus()->focusedItem(), pause->getButton(PauseLayer::kTagResume));
    // Enter presses resume: the match goes on.
    key(SDLK_RETURN);
    EXPECT_EQ(testsupport::findByClass(match, "PauseLayer"), nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    EXPECT_EQ(match->getServeState(), 0);  // Enter is the hit key too: nothing was served

    // Again, and Space presses replay.
    key(SDLK_ESCAPE);
    pause = dynamic_cast<PauseLayer*>(testsupport::findByClass(match, "PauseLayer"));
    ASSERT_NE(pause, nullptr);
    for (int i = 0; i < 120 && !pause->isReady(); ++i) testsupport::stepFrames(1);
    key(SDLK_LEFT);
    EXPECT_EQ(focus()->focusedItem(), pause->getButton(PauseLayer::kTagReplay));
    testsupport::LogCapture log;
    key(SDLK_SPACE);
    EXPECT_EQ(testsupport::findByClass(match, "PauseLayer"), nullptr);
    EXPECT_TRUE(log.contains("show round"));
}

// The first arrow after the pause screen opens moves its focus, however it opened and
// however soon the arrow comes: by Escape with the arrow while the buttons still fly in (it
// brings them in at once), by a click on the pause button with the arrow after they came.
TEST_F(KeyboardOnlyTest, TheFirstArrowOnThePauseScreenMovesItsFocus) {
    GameScene* match = startMatchUntilThePadTakesKeys();
    ASSERT_NE(match, nullptr);
    auto* pauseButton = dynamic_cast<MenuItem*>(testsupport::findByTag(match, GameScene::kTagPauseButton));
    ASSERT_NE(pauseButton, nullptr);
    const struct Case {
        const char* how;
        bool click;
        int framesBeforeArrow;
    } cases[] = {{"Escape, an arrow at once", false, 0},
                 {"Escape, an arrow halfway through the fly-in", false, 25},
                 {"Escape, an arrow once the buttons are there", false, 70},
                 {"a click, an arrow at once", true, 0},
                 {"a click, an arrow once the buttons are there", true, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        if (c.click) {
            // Window pixels, origin top-left: the window is the design size here.
            const engine::Vec2 at = centre(pauseButton);
            SDL_Event e{};
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<Sint32>(at.x);
            e.button.y = static_cast<Sint32>(640.f - at.y);
            input_.handle(e, 1136, 640, 1136, 640);
            e.type = SDL_MOUSEBUTTONUP;
            input_.handle(e, 1136, 640, 1136, 640);
            testsupport::stepFrames(1);
        } else {
            key(SDLK_ESCAPE);
        }
        auto* pause = dynamic_cast<PauseLayer*>(testsupport::findByClass(match, "PauseLayer"));
        ASSERT_NE(pause, nullptr);
        testsupport::stepFrames(c.framesBeforeArrow);
        key(SDLK_LEFT);
        EXPECT_TRUE(pause->isReady());
        EXPECT_EQ(focus()->focusedItem(), pause->getButton(PauseLayer::kTagReplay));
        // The buttons stand where the fly-in ends, in a row.
        EXPECT_EQ(pause->getButton(PauseLayer::kTagReplay)->getPositionX(), 568.f);
        EXPECT_EQ(pause->getButton(PauseLayer::kTagHome)->getPositionX(), 318.f);
        key(SDLK_RIGHT);
        key(SDLK_RETURN);  // resume
        ASSERT_EQ(testsupport::findByClass(match, "PauseLayer"), nullptr);
        EXPECT_EQ(match->getServeState(), 0);
    }
}

}  // namespace
